# cmake -DDFMCONV=... -DDATA=tests/data/dfm -DFORM=Unit1/Unit1.dfm -DVERSION=x.y.z -DOUT=dir -P dfmconv_roundtrip.cmake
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
says("dfmconv: ${DATA}/broken.txt: read as text: line 2, column 13: unterminated string")
run(1 --to-binary ${DATA}/broken.txt ${OUT}/broken.bin)
run(1 --check ${OUT}/no-such-file)
says("dfmconv: cannot open '${OUT}/no-such-file': No such file or directory")
run(1 --check ${OUT})
says("dfmconv: ${OUT}: not a regular file")

# The command line: help and version on standard output, bad usage with status 2.
run(0 --help)
says("usage: dfmconv")
run(0 -h)
run(0 --version)
says("dfmconv ${VERSION}")
run(2 --to-text ${DATA}/sample.txt)
says("dfmconv: give an input and an output (or -o OUTDIR and the inputs) (see --help)")
run(2)
run(2 --to-text --bogus=1 a b)
says("dfmconv: unknown option --bogus (see --help)")
run(2 --check -o)
says("dfmconv: -o needs a value (see --help)")
# Output that cannot be written is an error, help and version included.
if(EXISTS /dev/full)
  foreach(opt --help --version)
    execute_process(COMMAND ${DFMCONV} ${opt} OUTPUT_FILE /dev/full RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "^dfmconv: write error")
      message(FATAL_ERROR "dfmconv ${opt} >/dev/full: exit ${rc}, ${err}")
    endif()
  endforeach()
endif()
run(2 --to-text --resource-header a b)

# The demo's form as a binary file with a resource header, to text and back to the same bytes.
run(0 --to-binary --resource-header ${FORM} ${OUT}/form.res)
run(0 --to-binary ${FORM} ${OUT}/form.bin)
run(0 --check ${OUT}/form.res)
says("form.res: well formed (binary with resource header), 14 objects")
run(0 --to-text ${OUT}/form.res ${OUT}/form_res.txt)
run(0 --to-text ${OUT}/form.bin ${OUT}/form_bin.txt)
same(${OUT}/form_res.txt ${OUT}/form_bin.txt)
run(0 --to-binary --resource-header ${OUT}/form_res.txt ${OUT}/form_again.res)
same(${OUT}/form_again.res ${OUT}/form.res)
file(READ ${OUT}/form.res head LIMIT 16 HEX)
if(NOT head MATCHES "^ff0a0054464f524d310030")
  message(FATAL_ERROR "form.res starts with ${head}")
endif()

# Standard input and output in a pipe: --to-text - - and --to-binary - -.
execute_process(COMMAND ${DFMCONV} --to-text - - COMMAND ${DFMCONV} --to-binary --resource-header - -
                INPUT_FILE ${OUT}/form.res OUTPUT_FILE ${OUT}/piped.res RESULT_VARIABLE rcs)
if(NOT rcs STREQUAL "0")
  message(FATAL_ERROR "pipe through '-': ${rcs}")
endif()
same(${OUT}/piped.res ${OUT}/form.res)
execute_process(COMMAND ${DFMCONV} --check - INPUT_FILE ${DATA}/sample.txt OUTPUT_VARIABLE output RESULT_VARIABLE rc)
says("-: well formed (text), 6 objects")

# Onto itself: the file is replaced whole. Bytes of 128 and above as #n on request.
configure_file(${DATA}/sample.txt ${OUT}/self.txt COPYONLY)
run(0 --to-text ${OUT}/self.txt ${OUT}/self.txt)
same(${OUT}/self.txt ${DATA}/sample.txt)
run(0 --to-text --escape-high-bytes ${DATA}/sample.txt -)
says("Title = 'caf'#195#169")

# Many files into a folder: one line for each that failed, status 1 when any did.
file(REMOVE_RECURSE ${OUT}/many)
file(MAKE_DIRECTORY ${OUT}/many)
run(1 --to-text --output-dir=${OUT}/many ${DATA}/sample.bin ${OUT}/missing.dfm ${OUT}/form.res ${DATA}/broken.txt)
says("cannot open '${OUT}/missing.dfm'")
says("broken.txt: read as text: line 2, column 13")
same(${OUT}/many/sample.bin ${DATA}/sample.txt)
same(${OUT}/many/form.res ${OUT}/form_bin.txt)
run(0 --to-binary -o ${OUT}/many ${DATA}/sample.txt)
same(${OUT}/many/sample.txt ${DATA}/sample.bin)

# Loading into the registered classes reports what the loader refuses.
run(0 --check --classes ${FORM})
says("loads into the registered classes (TForm1 is not registered")
file(WRITE ${OUT}/colr.txt "object Form1: TForm\n  object Panel3: TPanel\n    Colr = 1\n  end\nend\n")
run(1 --check --classes ${OUT}/colr.txt)
says("colr.txt: Panel3.Colr: unknown property")
