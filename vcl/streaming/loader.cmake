# Included from vcl/core.cmake: the class registry, the form-description reader and writer.
target_sources(vcl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vcl_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_class.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lenient.cpp ${CMAKE_CURRENT_LIST_DIR}/placeholder.cpp)
target_link_libraries(vcl PUBLIC vcl_dfm)

# outbox_form_resource(TARGET RESNAME DFM_TEXT_FILE): converts a text form description to the
# binary form at build time (with dfmconv) and links it into TARGET as the resource RESNAME,
# read at run time with vcl::ReadComponentResource(root, RESNAME).
function(outbox_form_resource target resname file)
  get_filename_component(src "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  string(MAKE_C_IDENTIFIER "${resname}" ident)
  if(WIN32)
    # Windows: the program's resource script takes the form (see outbox_windows_resources).
    # The anchor that the embedded table's source defines elsewhere, so that callers link alike.
    set_property(GLOBAL APPEND PROPERTY OUTBOX_WINDOWS_FORMS "${resname}" "${src}")
    set(anchor "${CMAKE_CURRENT_BINARY_DIR}/res_${ident}_win.cpp")
    file(CONFIGURE OUTPUT "${anchor}" CONTENT
         "// Generated: ${resname} is a Windows resource of the program.\nextern \"C\" void outbox_resource_${ident}() {}\n")
    target_sources(${target} PRIVATE "${anchor}")
    return()
  endif()
  set(bin "${CMAKE_CURRENT_BINARY_DIR}/form_${ident}.bin")
  outbox_dfm_to_binary("${src}" "${bin}" ${resname})
  outbox_embed(${target} ${resname} "${bin}")
endfunction()

# A cross build cannot run the dfmconv it builds: it takes one built for the build machine.
if(CMAKE_CROSSCOMPILING)
  set(OUTBOX_HOST_DFMCONV "" CACHE FILEPATH "dfmconv built for the build machine (needed by a cross build)")
  if(NOT OUTBOX_HOST_DFMCONV OR NOT EXISTS "${OUTBOX_HOST_DFMCONV}")
    message(FATAL_ERROR "a cross build needs OUTBOX_HOST_DFMCONV, a dfmconv that runs here "
                        "(got '${OUTBOX_HOST_DFMCONV}'; scripts/build-windows.sh builds one)")
  endif()
endif()

# Adds the build step that writes the binary form of the text description src to bin.
function(outbox_dfm_to_binary src bin resname)
  if(CMAKE_CROSSCOMPILING)
    set(conv "${OUTBOX_HOST_DFMCONV}")
    set(dep "${OUTBOX_HOST_DFMCONV}")
  else()
    set(conv $<TARGET_FILE:dfmconv>)
    set(dep dfmconv)
  endif()
  add_custom_command(OUTPUT "${bin}"
    COMMAND ${conv} --to-binary "${src}" "${bin}"
    DEPENDS "${src}" ${dep}
    COMMENT "Converting form description ${resname} to binary"
    VERBATIM)
endfunction()

# outbox_windows_resources(TARGET ICON): the Windows resources of a program: ICON as its main
# icon (ID 1) and every form given to outbox_form_resource as RCDATA under its name, compiled
# with the resource compiler and found through the Windows resource functions.
function(outbox_windows_resources target icon)
  get_property(forms GLOBAL PROPERTY OUTBOX_WINDOWS_FORMS)
  get_filename_component(icon "${icon}" ABSOLUTE)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_res")
  file(MAKE_DIRECTORY "${dir}")
  configure_file("${icon}" "${dir}/outbox.ico" COPYONLY)
  set(rc "1 ICON \"outbox.ico\"\n")
  set(deps "${dir}/outbox.ico")
  while(forms)
    list(POP_FRONT forms resname src)
    string(MAKE_C_IDENTIFIER "${resname}" ident)
    get_filename_component(base "${src}" NAME_WE)
    set(bin "${dir}/${base}.bin")
    outbox_dfm_to_binary("${src}" "${bin}" ${resname})
    string(APPEND rc "${resname} RCDATA \"${base}.bin\"\n")
    list(APPEND deps "${bin}")
  endwhile()
  file(CONFIGURE OUTPUT "${dir}/${target}.rc" CONTENT "${rc}")
  set_source_files_properties("${dir}/${target}.rc" PROPERTIES OBJECT_DEPENDS "${deps}")
  target_sources(${target} PRIVATE "${dir}/${target}.rc")
  # windres finds the files the script names next to it.
  set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS "$<$<COMPILE_LANGUAGE:RC>:-I${dir}>")
endfunction()
