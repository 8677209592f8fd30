# Builds the Debian package into a folder of its own and runs lintian on it: any error or
# warning fails, and the whole report is printed either way. Then each plugin the game loads
# at run time (RUNTIME_PLUGINS, a list of files) must belong to a package the package depends
# on: the linker's dependencies do not show plugins, so nothing else would notice one missing.
#
# cmake -DCPACK=... -DLINTIAN=... -DBUILD_DIR=... -DWORK_DIR=... -DRUNTIME_PLUGINS=... -P Lintian.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB packages ${WORK_DIR}/*.deb)
if(NOT result EQUAL 0 OR NOT packages)
  message(FATAL_ERROR "cpack made no package (${result}):\n${output}")
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 ${packages}
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
message("${report}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lintian found errors or warnings in ${packages}")
endif()

execute_process(COMMAND dpkg-deb --field ${packages} Depends
                RESULT_VARIABLE result OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read the Depends field of ${packages}")
endif()
# "a (>= 1), b | c" -> the package names a;b;c
string(REGEX REPLACE "\\([^)]*\\)|:[a-z0-9]+" "" names "${depends}")
string(REGEX REPLACE "[ \t]*[,|][ \t]*" ";" names "${names}")
string(STRIP "${names}" names)
foreach(plugin IN LISTS RUNTIME_PLUGINS)
  file(REAL_PATH ${plugin} plugin)
  execute_process(COMMAND dpkg-query --search ${plugin}
                  RESULT_VARIABLE result OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(STATUS "${plugin} belongs to no Debian package here (Qt not from Debian?): not checked")
    continue()
  endif()
  string(REGEX REPLACE "^([^:,]+).*" "\\1" owner "${owner}")
  if(NOT owner IN_LIST names)
    message(FATAL_ERROR "the game loads ${plugin} at run time, but the package does not depend on "
                        "${owner}, which holds it (Depends: ${depends})")
  endif()
  message(STATUS "${plugin}: from ${owner}, which the package depends on")
endforeach()
