# The toolkit: object model, graphics objects, controls, forms, the message loop, backends.
set(VCL_CORE_SOURCES
  classes.cpp graphics.cpp resources.cpp cachecheck.cpp
  controls/control.cpp controls/wincontrol.cpp controls/invalidate.cpp controls/mouse.cpp controls/customcontrol.cpp
  forms/scrollbar.cpp forms/scrollingwincontrol.cpp forms/customform.cpp forms/paint.cpp forms/application.cpp
  extctrls.cpp stdctrls.cpp buttons.cpp automation/dump.cpp automation/script.cpp
  controls/focus.cpp controls/keyboard.cpp controls/accel.cpp forms/focus.cpp forms/keyboard.cpp
  backend/headless/headless.cpp)
if(WIN32)
  list(APPEND VCL_CORE_SOURCES backend/win32/win32.cpp)  # the window backend: Windows API only
elseif(OUTBOX_SDL)
  list(APPEND VCL_CORE_SOURCES backend/sdl/sdl.cpp)
else()
  list(APPEND VCL_CORE_SOURCES backend/sdl/sdl_none.cpp)
endif()
add_library(vcl STATIC ${VCL_CORE_SOURCES})
target_include_directories(vcl PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include>)
target_link_libraries(vcl PUBLIC vcl_gfx PRIVATE outbox_warnings)
if(WIN32)
  target_link_libraries(vcl PUBLIC user32 gdi32)
elseif(OUTBOX_SDL)
  target_link_libraries(vcl PRIVATE SDL2::SDL2 ${CMAKE_DL_LIBS})
endif()
include(streaming/loader.cmake)
