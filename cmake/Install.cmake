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
# Public headers only: the internal ones stay with the sources.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/vcl DESTINATION include
        FILES_MATCHING PATTERN "*.h"
        PATTERN "*_internal.h" EXCLUDE PATTERN "dib.h" EXCLUDE PATTERN "int128.h" EXCLUDE
        PATTERN "win32" EXCLUDE PATTERN "sdl" EXCLUDE)
install(FILES ${OUTBOX_GENERATED_INCLUDE}/vcl/version.h DESTINATION include/vcl)
install(FILES ${PROJECT_SOURCE_DIR}/outllook/outllook.h DESTINATION include/outllook)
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
  set(OUTBOX_PC_REQUIRES "freetype2 fontconfig libpng libjpeg")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/outbox.pc.in ${CMAKE_BINARY_DIR}/outbox.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/outbox.pc DESTINATION lib/pkgconfig)
endif()

# What a developer reads, and the example as source.
set(OUTBOX_DOC_DIR share/doc/outbox)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${OUTBOX_DOC_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${OUTBOX_DOC_DIR}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${OUTBOX_DOC_DIR}/examples)
