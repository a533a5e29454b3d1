# The toolkit: object model, graphics objects, controls, forms, the message loop, backends.
set(VCL_CORE_SOURCES
  classes.cpp graphics.cpp pngimage.cpp resources.cpp cachecheck.cpp timers.cpp extctrls/timer.cpp
  controls/control.cpp controls/wincontrol.cpp controls/invalidate.cpp controls/mouse.cpp controls/customcontrol.cpp
  forms/scrollbar.cpp forms/scrollingwincontrol.cpp forms/customform.cpp forms/frame.cpp forms/paint.cpp forms/application.cpp forms/listeners.cpp forms/clipboard.cpp forms/popup.cpp forms/popup_input.cpp forms/modal.cpp forms/placement.cpp forms/menupopup.cpp forms/hint.cpp
  extctrls.cpp stdctrls.cpp buttons.cpp automation/dump.cpp automation/input.cpp automation/program.cpp automation/script.cpp
  controls/focus.cpp controls/keyboard.cpp controls/accel.cpp controls/layout.cpp controls/caption.cpp forms/focus.cpp forms/keyboard.cpp
  access/tree.cpp access/classes.cpp access/watcher.cpp access/service.cpp access/probe.cpp
  backend/headless/headless.cpp)
list(APPEND VCL_CORE_SOURCES forms/menubar.cpp forms/menubar_input.cpp)  # the form's menu bar
list(APPEND VCL_CORE_SOURCES buttons/bitbtn.cpp)
if(WIN32)
  list(APPEND VCL_CORE_SOURCES backend/win32/win32.cpp)  # the window backend: Windows API only
  list(APPEND VCL_CORE_SOURCES access/uia/adaptor.cpp access/uia/provider.cpp)  # UI Automation
elseif(OUTBOX_SDL)
  list(APPEND VCL_CORE_SOURCES backend/sdl/sdl_loader.cpp)  # opens the module below on demand
else()
  list(APPEND VCL_CORE_SOURCES backend/sdl/sdl_none.cpp)
endif()
if(NOT WIN32)
  list(APPEND VCL_CORE_SOURCES backend/modules.cpp)  # where the modules are looked for
endif()
add_library(vcl STATIC ${VCL_CORE_SOURCES})
target_include_directories(vcl PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include>)
target_link_libraries(vcl PUBLIC vcl_gfx PRIVATE outbox_warnings)
if(WIN32)
  target_link_libraries(vcl PUBLIC user32 gdi32 ole32 oleaut32 comdlg32 imm32)
elseif(OUTBOX_SDL)
  # The window backend is a module of its own, opened when the first window is asked for: a
  # headless run never loads the window library. It lands next to the programs of this build
  # and goes to lib/outbox/ when installed.
  add_library(outbox_sdl MODULE backend/sdl/sdl.cpp backend/sdl/sdl_module.cpp backend/sdl/sdl_handle.cpp)
  set_target_properties(outbox_sdl PROPERTIES PREFIX "" OUTPUT_NAME outbox-sdl SUFFIX ".so"
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(outbox_sdl PRIVATE vcl_gfx SDL2::SDL2 ${CMAKE_DL_LIBS} outbox_warnings)
  # Only what the module really calls becomes its dependency, and it exports its entry alone.
  # (Unresolved symbols are allowed: a sanitizer's runtime comes with the program.)
  target_link_options(outbox_sdl PRIVATE -Wl,--as-needed -Wl,--exclude-libs,ALL)
  target_link_libraries(vcl PRIVATE ${CMAKE_DL_LIBS})
  target_compile_definitions(vcl PRIVATE OUTBOX_INSTALL_LIBDIR="${CMAKE_INSTALL_PREFIX}/lib")
  # Whatever links the toolkit can open a window, so the module is built with it.
  add_dependencies(vcl outbox_sdl)
endif()
if(OUTBOX_ACCESSIBILITY AND NOT WIN32)
  # The accessibility adaptor is a module too, opened only when a real window shows on a desktop
  # whose accessibility is on: no other run loads the bus library.
  add_library(outbox_atspi MODULE access/atspi/adaptor.cpp access/atspi/objects.cpp access/atspi/events.cpp
              access/atspi/numbers.cpp)
  set_target_properties(outbox_atspi PROPERTIES PREFIX "" OUTPUT_NAME outbox-atspi SUFFIX ".so"
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(outbox_atspi PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(outbox_atspi PRIVATE PkgConfig::DBUS Threads::Threads outbox_warnings)
  target_link_options(outbox_atspi PRIVATE -Wl,--as-needed -Wl,--exclude-libs,ALL)
  target_link_libraries(vcl PRIVATE ${CMAKE_DL_LIBS})
  target_compile_definitions(vcl PRIVATE OUTBOX_INSTALL_LIBDIR="${CMAKE_INSTALL_PREFIX}/lib")
  add_dependencies(vcl outbox_atspi)
endif()
include(streaming/loader.cmake)
include(classes/classes.cmake)
include(stdctrls/stdctrls.cmake)
include(extctrls/extctrls.cmake)
include(comctrls/comctrls.cmake)
include(spin/spin.cmake)
include(grids/grids.cmake)
include(valedit/valedit.cmake)
include(dialogs/dialogs.cmake)
include(extdlgs/extdlgs.cmake)
include(imglist/imglist.cmake)
include(menus/menus.cmake)
include(actnlist/actnlist.cmake)
target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/controls/autorepeat.cpp)  # held-button repeats
include(appevnts/appevnts.cmake)
include(checklst/checklst.cmake)
