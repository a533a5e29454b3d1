# vcl/version.h from project(VERSION ...), the one place the version number is written.
set(OUTBOX_GENERATED_INCLUDE ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/vcl/version.h.in ${OUTBOX_GENERATED_INCLUDE}/vcl/version.h @ONLY)
target_include_directories(vcl_gfx PUBLIC $<BUILD_INTERFACE:${OUTBOX_GENERATED_INCLUDE}>)
