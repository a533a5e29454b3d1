# `cmake --install` puts the toolkit (vcl, vcl_base, vcl_gfx, vcl_dfm) and the component (outllook), with
# their headers, under the prefix, and an outboxConfig.cmake so that a program of one's own can
# say find_package(outbox) and link outbox::vcl and outbox::outllook.
include(CMakePackageConfigHelpers)

set(OUTBOX_CMAKE_DIR lib/cmake/outbox)
set(_outbox_installed vcl vcl_base vcl_gfx vcl_dfm)
if(TARGET outllook)
  list(APPEND _outbox_installed outllook)
endif()
# The warning flags are linked privately everywhere; a static library names them in its link
# interface all the same, so the empty interface target travels with the package.
install(TARGETS ${_outbox_installed} outbox_warnings EXPORT outboxTargets
        ARCHIVE DESTINATION lib LIBRARY DESTINATION lib RUNTIME DESTINATION bin
        INCLUDES DESTINATION include)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/vcl DESTINATION include
        FILES_MATCHING PATTERN "*.h" PATTERN "*.inl")
if(EXISTS ${PROJECT_SOURCE_DIR}/outllook/outllook.h)
  install(FILES ${PROJECT_SOURCE_DIR}/outllook/outllook.h DESTINATION include/outllook)
endif()
install(EXPORT outboxTargets NAMESPACE outbox:: DESTINATION ${OUTBOX_CMAKE_DIR})

set(OUTBOX_WITH_SDL OFF)
if(OUTBOX_SDL AND EXISTS ${PROJECT_SOURCE_DIR}/vcl/backend/sdl/sdl.cpp)
  set(OUTBOX_WITH_SDL ON)
endif()
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/outboxConfig.cmake.in
  ${CMAKE_BINARY_DIR}/outboxConfig.cmake INSTALL_DESTINATION ${OUTBOX_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/outboxConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/outboxConfig.cmake ${CMAKE_BINARY_DIR}/outboxConfigVersion.cmake
        DESTINATION ${OUTBOX_CMAKE_DIR})
