# Cross build for 32-bit Windows with MinGW-w64 (i686-w64-mingw32). The program is linked
# statically (libgcc, libstdc++, winpthread) so that the .exe runs without any DLL of the
# compiler, under Windows or Wine alike.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(OUTBOX_MINGW_PREFIX i686-w64-mingw32 CACHE STRING "Prefix of the MinGW-w64 tools")
# The posix thread model gives std::thread and std::this_thread; take it where installed.
find_program(OUTBOX_MINGW_CXX NAMES ${OUTBOX_MINGW_PREFIX}-g++-posix ${OUTBOX_MINGW_PREFIX}-g++ REQUIRED)
find_program(OUTBOX_MINGW_CC NAMES ${OUTBOX_MINGW_PREFIX}-gcc-posix ${OUTBOX_MINGW_PREFIX}-gcc REQUIRED)
find_program(OUTBOX_MINGW_RC NAMES ${OUTBOX_MINGW_PREFIX}-windres REQUIRED)
set(CMAKE_C_COMPILER ${OUTBOX_MINGW_CC})
set(CMAKE_CXX_COMPILER ${OUTBOX_MINGW_CXX})
set(CMAKE_RC_COMPILER ${OUTBOX_MINGW_RC})

set(CMAKE_FIND_ROOT_PATH /usr/${OUTBOX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
