# corpus-load: what stops form descriptions from loading, for scripts/corpus-report.sh.
add_executable(corpus-load corpusload.cpp dfmconv_files.cpp)
target_link_libraries(corpus-load PRIVATE vcl_dfm dfmconv_classes outbox_warnings)
