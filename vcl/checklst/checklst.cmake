# Included from vcl/core.cmake: the check list unit's folder and the registration of its class.
target_sources(vcl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/checklistbox.cpp ${CMAKE_CURRENT_LIST_DIR}/register.cpp)
