# Included from vcl/core.cmake: the dialogs unit's folder, one class a file, and the
# registration of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/messageicon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messageform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messagedlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commondialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/opendialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/savedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inputquery.cpp ${CMAKE_CURRENT_LIST_DIR}/filedialogform.cpp ${CMAKE_CURRENT_LIST_DIR}/filelisting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/portalclient.cpp ${CMAKE_CURRENT_LIST_DIR}/portal/uri.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)

if(OUTBOX_PORTAL AND NOT WIN32)
  # The desktop portal's file chooser is spoken to by a module of its own, opened when a file
  # dialog runs on a real display: no other run loads the bus library.
  add_library(outbox_portal MODULE ${CMAKE_CURRENT_LIST_DIR}/portal/module.cpp ${CMAKE_CURRENT_LIST_DIR}/portal/messages.cpp
              ${CMAKE_CURRENT_LIST_DIR}/portal/uri.cpp)
  set_target_properties(outbox_portal PROPERTIES PREFIX "" OUTPUT_NAME outbox-portal SUFFIX ".so"
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
                        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(outbox_portal PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(outbox_portal PRIVATE PkgConfig::DBUS outbox_warnings)
  target_link_options(outbox_portal PRIVATE -Wl,--as-needed -Wl,--exclude-libs,ALL)
  target_link_libraries(vcl PRIVATE ${CMAKE_DL_LIBS})
  target_compile_definitions(vcl PRIVATE OUTBOX_PORTAL_MODULE=1 OUTBOX_INSTALL_LIBDIR="${CMAKE_INSTALL_PREFIX}/lib")
  add_dependencies(vcl outbox_portal)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/pick.cmake)
