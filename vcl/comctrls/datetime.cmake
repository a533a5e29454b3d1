# Included from comctrls.cmake: the date and time controls and the date arithmetic they use.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dateutils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datefields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monthcalendar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monthcalendar_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datetimepicker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datetimepicker_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datetimepicker_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pickerdropdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_datetime.cpp)
