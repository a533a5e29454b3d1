# Included from vcl/core.cmake: the value list editor unit's folder and its registration.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/valuelisteditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
