# Included from vcl/core.cmake: the class registry, the form-description reader and writer.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vcl_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loader.cpp)
target_link_libraries(vcl PUBLIC vcl_dfm)

# outbox_form_resource(TARGET RESNAME DFM_TEXT_FILE): converts a text form description to the
# binary form at build time (with dfmconv) and links it into TARGET as the resource RESNAME,
# read at run time with vcl::ReadComponentResource(root, RESNAME).
function(outbox_form_resource target resname file)
  get_filename_component(src "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  string(MAKE_C_IDENTIFIER "${resname}" ident)
  set(bin "${CMAKE_CURRENT_BINARY_DIR}/form_${ident}.bin")
  add_custom_command(OUTPUT "${bin}"
    COMMAND $<TARGET_FILE:dfmconv> --to-binary "${src}" "${bin}"
    DEPENDS "${src}" dfmconv
    COMMENT "Converting form description ${resname} to binary"
    VERBATIM)
  outbox_embed(${target} ${resname} "${bin}")
endfunction()
