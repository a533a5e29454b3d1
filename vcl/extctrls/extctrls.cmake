# Included from vcl/core.cmake: the extra controls unit's folder, one class a file, and the
# registration of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paintbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radiogroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/trayicon.cpp ${CMAKE_CURRENT_LIST_DIR}/register_trayicon.cpp)
