# The resource functions of the installed package, for a program of one's own:
#   outbox_embed(TARGET NAME FILE)            FILE's bytes as the resource NAME
#                                             (vcl::FindResource(NAME) at run time)
#   outbox_form_resource(TARGET NAME DFM)     a text form description, converted to the binary
#                                             form at build time by the installed dfmconv
#                                             (vcl::ReadComponentResource(root, NAME) at run time)
include(${CMAKE_CURRENT_LIST_DIR}/Embed.cmake)

function(outbox_form_resource target resname file)
  get_filename_component(src "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  string(MAKE_C_IDENTIFIER "${resname}" ident)
  set(bin "${CMAKE_CURRENT_BINARY_DIR}/form_${ident}.bin")
  add_custom_command(OUTPUT "${bin}"
    COMMAND outbox::dfmconv --to-binary "${src}" "${bin}"
    DEPENDS "${src}" outbox::dfmconv
    COMMENT "Converting form description ${resname} to binary"
    VERBATIM)
  outbox_embed(${target} ${resname} "${bin}")
endfunction()
