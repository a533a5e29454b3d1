# Included from vcl/core.cmake: the picture dialogs unit's folder.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/openpicturedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/savepicturedialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picturedialogform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
