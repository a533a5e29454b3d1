# Included from vcl/core.cmake: the common controls unit's folder, one class a file, and the
# registration of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/customtabcontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tabcontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tabsheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pagecontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statuspanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statusbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progressbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trackbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/updown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/treenode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/treenodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/treeview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/treeview_bars.cpp ${CMAKE_CURRENT_LIST_DIR}/treeview_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/datetime.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/listview.cmake)
# Extended combo boxes.
target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/comboboxex.cpp ${CMAKE_CURRENT_LIST_DIR}/register_comboex.cpp)
