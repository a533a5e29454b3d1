# Included from vcl/core.cmake: the standard controls unit's folder, one class a file, and
# the registration of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/checkbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radiobutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groupbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/statictext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
# The edit and the memo.
target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/customedit.cpp ${CMAKE_CURRENT_LIST_DIR}/customedit_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memo.cpp ${CMAKE_CURRENT_LIST_DIR}/register_edits.cpp)
# The lists: list boxes and combo boxes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/listbox_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combobox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combobox_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_dropdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register_lists.cpp)
