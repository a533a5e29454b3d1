# outbox_embed(TARGET NAME FILE): links FILE's bytes into TARGET as the resource NAME,
# found at run time through vcl::FindResource(NAME). A relative FILE is taken from the current
# source folder.
set(OUTBOX_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)
function(outbox_embed target name file)
  get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  string(MAKE_C_IDENTIFIER "${name}" ident)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/res_${ident}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DNAME=${name} -DIDENT=${ident} -P ${OUTBOX_EMBED_SCRIPT}
    DEPENDS ${file} ${OUTBOX_EMBED_SCRIPT}
    COMMENT "Embedding resource ${name}")
  target_sources(${target} PRIVATE ${out})
endfunction()
