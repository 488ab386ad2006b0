# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (the posix thread model, which
# gives std::thread and std::mutex). Only the std-only targets build this way: configure with
# -DFILTER_CFG_GUI=OFF. Every program is linked statically, so a test .exe runs under Wine
# without any DLL beside it; ctest starts each one through Wine (set WINEPREFIX and
# WINEDEBUG=-all in the environment, as scripts/windows_test.sh does).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(FILTER_CFG_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${FILTER_CFG_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FILTER_CFG_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FILTER_CFG_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FILTER_CFG_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 package puts its 64-bit loader outside PATH.
find_program(FILTER_CFG_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(FILTER_CFG_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FILTER_CFG_WINE})
endif()
