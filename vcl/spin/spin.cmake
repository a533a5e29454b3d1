# Included from vcl/core.cmake: the spin unit's folder, one class a file, and the registration
# of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/spinedit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
