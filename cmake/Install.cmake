# `cmake --install` puts under the prefix:
#   lib/            the toolkit (vcl, vcl_base, vcl_gfx, vcl_dfm) and the component (outllook)
#   lib/outbox/     the window backend module, opened by programs when they open a window
#   include/        their public headers, with the generated vcl/version.h
#   bin/            outbox-demo, outbox-form and dfmconv
#   lib/cmake/outbox/  outboxConfig.cmake: find_package(outbox) gives outbox::vcl,
#                   outbox::outllook, outbox::dfmconv and the functions outbox_embed and
#                   outbox_form_resource
#   lib/pkgconfig/outbox.pc
#   share/doc/outbox/  README.md, LICENSE, the guide and its pictures, examples/ as source
include(CMakePackageConfigHelpers)

set(OUTBOX_CMAKE_DIR lib/cmake/outbox)
set(_outbox_installed vcl vcl_base vcl_gfx vcl_dfm outllook)
# The headers use C++20: every program that includes them needs it, not only this build.
foreach(t ${_outbox_installed})
  target_compile_features(${t} PUBLIC cxx_std_20)
endforeach()
# The warning flags are linked privately everywhere; a static library names them in its link
# interface all the same, so the empty interface target travels with the package.
install(TARGETS ${_outbox_installed} outbox_warnings EXPORT outboxTargets
        ARCHIVE DESTINATION lib LIBRARY DESTINATION lib RUNTIME DESTINATION bin
        INCLUDES DESTINATION include)
# dfmconv is exported too: the installed outbox_form_resource runs it at build time.
install(TARGETS dfmconv EXPORT outboxTargets RUNTIME DESTINATION bin)
install(TARGETS outbox-demo RUNTIME DESTINATION bin)
# The window backend's module exists where SDL2 is the backend.
if(TARGET outbox_sdl)
  install(TARGETS outbox_sdl LIBRARY DESTINATION lib/outbox)
endif()
if(TARGET outbox_atspi)
  install(TARGETS outbox_atspi LIBRARY DESTINATION lib/outbox)
endif()
if(TARGET outbox_portal)
  install(TARGETS outbox_portal LIBRARY DESTINATION lib/outbox)
endif()
# The public headers: what a program of one's own may include, and what those include. Only
# these are installed; every other header stays with the sources. A new public header is one
# more line here, in its folder's place (the package test checks that every installed header
# includes only installed ones).
set(OUTBOX_PUBLIC_HEADERS
  outllook/outllook.h
  vcl/access.h
  vcl/appevnts.h
  vcl/access/description.h
  vcl/automation/dump.h
  vcl/automation/input.h
  vcl/automation/program.h
  vcl/automation/script.h
  vcl/backend/backend.h
  vcl/backend/headless/headless.h
  vcl/base/console.h
  vcl/base/files.h
  vcl/base/keys.h
  vcl/base/pointer.h
  vcl/base/scoped.h
  vcl/base/text.h
  vcl/buttons.h
  vcl/cachecheck.h
  vcl/classes.h
  vcl/clipbrd.h
  vcl/comctrls.h
  vcl/comctrls/datefields.h
  vcl/comctrls/datetimepicker.h
  vcl/comctrls/dateutils.h
  vcl/comctrls/monthcalendar.h
  vcl/comctrls/treeview.h
  vcl/comctrls/listview.h
  vcl/comctrls/headerstrip.h
  vcl/controls.h
  vcl/controls/accel.h
  vcl/controls/autorepeat.h
  vcl/controls/caption.h
  vcl/dialogs.h
  vcl/extdlgs.h
  vcl/dialogs/colordialog.h
  vcl/dialogs/finddialog.h
  vcl/dialogs/fontdialog.h
  vcl/extctrls.h
  vcl/extctrls/controlbar.h
  vcl/extctrls/notebook.h
  vcl/extctrls/timer.h
  vcl/extctrls/trayicon.h
  vcl/forms.h
  vcl/forms/popup.h
  vcl/gfx/codecs.h
  vcl/gfx/damage.h
  vcl/gfx/font.h
  vcl/gfx/framebuffer.h
  vcl/gfx/geometry.h
  vcl/gfx/painter.h
  vcl/gfx/picture.h
  vcl/gfx/region.h
  vcl/gfx/text/cache.h
  vcl/gfx/text/layout.h
  vcl/graphics.h
  vcl/grids.h
  vcl/imglist.h
  vcl/pngimage.h
  vcl/valedit.h
  vcl/look.h
  vcl/resources.h
  vcl/spin.h
  vcl/stdctrls.h
  vcl/stdctrls/combo_edit.h
  vcl/stdctrls/combobox.h
  vcl/stdctrls/edit.h
  vcl/stdctrls/listbox.h
  vcl/streaming/dfm.h
  vcl/streaming/lenient.h
  vcl/streaming/loader.h
  vcl/streaming/placeholder.h
  vcl/streaming/registry.h
  vcl/timers.h
)
# The labeled, buttoned and link edits, colour boxes, extended combo boxes, check list boxes.
list(APPEND OUTBOX_PUBLIC_HEADERS vcl/checklst.h vcl/comctrls/comboboxex.h vcl/extctrls/colorbox.h
     vcl/extctrls/edits.h vcl/extctrls/linklabel.h vcl/extctrls/linkmarkup.h)
foreach(header ${OUTBOX_PUBLIC_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION include/${folder})
endforeach()
install(FILES ${OUTBOX_GENERATED_INCLUDE}/vcl/version.h DESTINATION include/vcl)
install(EXPORT outboxTargets NAMESPACE outbox:: DESTINATION ${OUTBOX_CMAKE_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/outboxConfig.cmake.in
  ${CMAKE_BINARY_DIR}/outboxConfig.cmake INSTALL_DESTINATION ${OUTBOX_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/outboxConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/outboxConfig.cmake ${CMAKE_BINARY_DIR}/outboxConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/outboxFunctions.cmake ${CMAKE_CURRENT_LIST_DIR}/Embed.cmake
              ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake
        DESTINATION ${OUTBOX_CMAKE_DIR})

# pkg-config: the libraries are static, so their own requirements are private ones
# (pkg-config --static --libs outbox names them).
if(NOT WIN32)
  # The window library is no link dependency: the backend module opens it at run time.
  set(OUTBOX_PC_REQUIRES "freetype2 fontconfig harfbuzz fribidi libunibreak libpng libjpeg")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/outbox.pc.in ${CMAKE_BINARY_DIR}/outbox.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/outbox.pc DESTINATION lib/pkgconfig)
endif()

# What a developer reads, and the example as source.
set(OUTBOX_DOC_DIR share/doc/outbox)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${OUTBOX_DOC_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${OUTBOX_DOC_DIR}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${OUTBOX_DOC_DIR}/examples)
