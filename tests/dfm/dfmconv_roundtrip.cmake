# cmake -DDFMCONV=... -DDATA=tests/data/dfm -DOUT=dir -P dfmconv_roundtrip.cmake
function(run want_rc)
  execute_process(COMMAND ${DFMCONV} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL "${want_rc}")
    message(FATAL_ERROR "dfmconv ${ARGN}: exit ${rc}, expected ${want_rc}\n${out}${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

function(same a b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "${a} differs from ${b}")
  endif()
endfunction()

function(says text)
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${text}\" in:\n${output}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${OUT})

# text -> binary -> text
run(0 --to-binary ${DATA}/sample.txt ${OUT}/from_text.bin)
same(${OUT}/from_text.bin ${DATA}/sample.bin)
run(0 --to-text ${OUT}/from_text.bin ${OUT}/back.txt)
same(${OUT}/back.txt ${DATA}/sample.txt)

# binary -> text -> binary
run(0 --to-text ${DATA}/sample.bin ${OUT}/from_bin.txt)
run(0 --to-binary ${OUT}/from_bin.txt ${OUT}/back.bin)
same(${OUT}/back.bin ${DATA}/sample.bin)

run(0 --check ${DATA}/sample.bin)
says("sample.bin: well formed (binary), 6 objects")
run(0 --check ${DATA}/sample.txt)
says("sample.txt: well formed (text), 6 objects")

run(1 --check ${DATA}/broken.txt)
says("dfmconv: ${DATA}/broken.txt: line 2, column 13: unterminated string")
run(1 --to-binary ${DATA}/broken.txt ${OUT}/broken.bin)
run(1 --check ${OUT}/no-such-file)

run(2 --to-text ${DATA}/sample.txt)
says("usage: dfmconv")
run(2)
