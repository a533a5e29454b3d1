# Included from comctrls.cmake: the header control and the list view, one class a file.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/headerstrip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headersection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headercontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listcolumn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listitem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listitems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listitems_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/iconoptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview_select.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listview_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_listview.cpp)
