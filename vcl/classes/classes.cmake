# Included from vcl/core.cmake: the classes unit's folder (string lists, collections).
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/strings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collection.cpp)
