# Included from vcl/core.cmake: the action list unit's folder, one class a file, and the
# registration of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/action.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actionlist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
