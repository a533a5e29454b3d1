# Included from vcl/core.cmake: the image list unit's folder, one class a file, and the
# registration of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/imagelist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
