# Cross toolchain for 64-bit Windows with Debian's MinGW-w64 (posix threads, so std::thread and
# std::mutex work). Used for Qt's own Windows build and for the game's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KALV_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KALV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KALV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KALV_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${KALV_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KALV_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Headers and libraries come from the MinGW sysroot and from prefixes given on the command line
# (CMAKE_PREFIX_PATH, the Qt for Windows tree); programs always from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KALV_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Prefixes named on the command line (the Qt for Windows tree) are Windows trees too: searching
# them as roots keeps ONLY above from hiding them, and keeps the build machine's own Qt out.
foreach(prefix IN LISTS CMAKE_PREFIX_PATH QT_ADDITIONAL_PACKAGES_PREFIX_PATH)
  list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
