# What a Windows build needs besides the toolchain file: test libraries built from source (there
# are none for MinGW on the build machine), resources any rcc can read, and test programs that run
# under Wine when the build machine is not Windows.

# -O2 as on Linux: GCC 12 at -O3 warns falsely inside std::string (restrict, maybe-uninitialized).
string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

# Qt's resource compiler of the build machine may compress with zstd; plain zlib reads everywhere.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)

# The benchmarks measure the Linux game; their library has no MinGW build here.
set(KALVORINE_BUILD_BENCH OFF CACHE BOOL "Build the benchmark programs" FORCE)

if(KALVORINE_BUILD_TESTS)
  # GoogleTest from Debian's source package, compiled with the cross compiler.
  set(KALV_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(${KALV_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set(GTest_FOUND TRUE)
  # Listing a program's cases means running it: under Wine that waits for the test run, not the build.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

# Finds the folder holding a MinGW runtime DLL (libstdc++, libgcc, winpthread).
function(kalv_mingw_dll_dir out dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    find_file(path ${dll} PATHS /usr/${KALV_MINGW_TRIPLE}/lib /usr/lib/gcc/${KALV_MINGW_TRIPLE}
              PATH_SUFFIXES 12-posix NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  endif()
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${dll} of the MinGW runtime was not found")
  endif()
  get_filename_component(dir "${path}" DIRECTORY)
  get_filename_component(dir "${dir}" REALPATH)
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

# The folders a program of this build takes its DLLs from, before it is deployed.
get_target_property(kalv_qtcore_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT kalv_qtcore_dll)
  get_target_property(kalv_qtcore_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(KALV_QT_BIN_DIR "${kalv_qtcore_dll}" DIRECTORY)
get_filename_component(KALV_QT_PREFIX "${KALV_QT_BIN_DIR}/.." ABSOLUTE)
kalv_mingw_dll_dir(kalv_stdcxx_dir libstdc++-6.dll)
kalv_mingw_dll_dir(kalv_pthread_dir libwinpthread-1.dll)
set(KALV_WINDOWS_DLL_DIRS ${KALV_QT_BIN_DIR} ${kalv_stdcxx_dir} ${kalv_pthread_dir})
list(REMOVE_DUPLICATES KALV_WINDOWS_DLL_DIRS)

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_HOST_WIN32)
  # Every program of the build (tests, build-time tools) runs through this wrapper: Wine in a
  # prefix of the build tree's own, with the DLL folders above on its PATH.
  find_program(KALV_WINE wine REQUIRED)
  set(KALV_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(kalv_winepath)
  foreach(dir IN LISTS KALV_WINDOWS_DLL_DIRS)
    string(REPLACE "/" "\\" dir "Z:${dir}")
    list(APPEND kalv_winepath "${dir}")
  endforeach()
  list(JOIN kalv_winepath ";" KALV_WINEPATH)
  # Qt's offscreen platform on Windows reads fonts from one folder: the Linux tests' faces, so that
  # texts measure the same under Wine.
  find_path(KALV_TEST_FONT_DIR LiberationSansNarrow-Regular.ttf PATHS /usr/share/fonts/truetype/liberation
            NO_CMAKE_FIND_ROOT_PATH)
  if(NOT KALV_TEST_FONT_DIR)
    message(FATAL_ERROR "The tests under Wine need the Liberation fonts: install fonts-liberation")
  endif()
  string(REPLACE "/" "\\" KALV_TEST_FONT_WINDIR "Z:${KALV_TEST_FONT_DIR}")
  set(KALV_QT_PLUGIN_DIR ${KALV_QT_PREFIX}/plugins)
  string(REPLACE "/" "\\" KALV_QT_PLUGIN_WINDIR "Z:${KALV_QT_PLUGIN_DIR}")
  configure_file(${PROJECT_SOURCE_DIR}/tools/windows/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                 WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
