# Included from vcl/core.cmake: the dialogs unit's folder, one class a file, and the
# registration of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/messageicon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messageform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/messagedlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commondialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/opendialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/savedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/pick.cmake)
