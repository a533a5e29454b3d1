# dfmconv: converts form descriptions between the text and binary forms, or checks them.
# The conversion needs only the formats; --check --classes loads into the registered classes.
add_library(dfmconv_classes STATIC dfmconv_classes.cpp)
target_link_libraries(dfmconv_classes PUBLIC vcl_dfm PRIVATE outllook outbox_warnings)
add_executable(dfmconv dfmconv.cpp dfmconv_files.cpp)
target_link_libraries(dfmconv PRIVATE vcl_dfm dfmconv_classes outbox_warnings)
target_compile_definitions(dfmconv PRIVATE OUTBOX_VERSION_STRING="${PROJECT_VERSION}")
