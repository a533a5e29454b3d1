# picgen: draws the demo's two page pictures and keeps them in the form description.
add_executable(picgen picgen.cpp)
target_link_libraries(picgen PRIVATE vcl_gfx vcl_dfm outbox_warnings)
