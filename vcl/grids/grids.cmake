# Included from vcl/core.cmake: the grids unit's folder, one class a file, and the registration
# of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/customgrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stringgrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gridbars.cpp ${CMAKE_CURRENT_LIST_DIR}/inplaceedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
