# Included from vcl/core.cmake: the application events unit's folder.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/applicationevents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
