# Included from vcl/core.cmake: the extra controls unit's folder, one class a file, and the
# registration of its classes.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paintbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radiogroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/notebook.cpp ${CMAKE_CURRENT_LIST_DIR}/controlbar.cpp ${CMAKE_CURRENT_LIST_DIR}/register_books.cpp
  ${CMAKE_CURRENT_LIST_DIR}/access_books.cpp)
target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/trayicon.cpp ${CMAKE_CURRENT_LIST_DIR}/register_trayicon.cpp)
# Labeled and buttoned edits, the colour box, the link label.
target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/labelededit.cpp ${CMAKE_CURRENT_LIST_DIR}/buttonededit.cpp ${CMAKE_CURRENT_LIST_DIR}/colorbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linkmarkup.cpp ${CMAKE_CURRENT_LIST_DIR}/linklabel.cpp ${CMAKE_CURRENT_LIST_DIR}/register_stdclasses.cpp)
