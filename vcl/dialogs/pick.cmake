# Included from dialogs.cmake: the colour, font, find, replace and printer set-up dialogs.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/colorgrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colorplane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colorform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colordialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fontform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fontdialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/findform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/finddialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printersetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_pick.cpp)
