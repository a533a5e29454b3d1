# icongen: draws the program's icon (Unit1/outbox.ico).
add_executable(icongen icongen.cpp)
target_link_libraries(icongen PRIVATE vcl_gfx outbox_warnings)
