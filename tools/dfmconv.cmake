# dfmconv: converts form descriptions between the text and binary forms, or checks one.
add_executable(dfmconv dfmconv.cpp)
target_link_libraries(dfmconv PRIVATE vcl_dfm outbox_warnings)
