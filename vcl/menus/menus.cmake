# Included from vcl/core.cmake: the menus unit's folder, one class a file, and the
# registration of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/shortcut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menuitem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/describe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
