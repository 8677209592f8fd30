# Installs the build into an empty prefix and starts the installed game once, offscreen, in
# private folders, for two seconds. It must find its data in <prefix>/share/kalvorine, write its
# settings file, write nothing else, load no sound output before the first sound, and still be
# running when it is told to stop.
#
# cmake -DBUILD_DIR=... -DCONFIG=... -DWORK_DIR=... -DDATA_DIR=... -DTIMEOUT=... -DSTRACE=...
#       -P InstallAndRun.cmake

cmake_minimum_required(VERSION 3.25)

set(prefix ${WORK_DIR}/prefix)
set(home ${WORK_DIR}/home)
set(config_home ${WORK_DIR}/config)
set(runtime_dir ${WORK_DIR}/runtime)
set(app_id example.veltrano.Kalvorine)

if(NOT STRACE)
  message(FATAL_ERROR "strace was not found: install the strace package; it shows which data "
                      "files the installed program reads")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${home} ${config_home} ${runtime_dir} ${WORK_DIR}/cache)
# Qt accepts a runtime folder only when it is private to its owner.
file(CHMOD ${runtime_dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(config_args)
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} ${config_args}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${prefix} failed: ${result}")
endif()

# Everything a desktop and the program itself look for.
set(expected
  games/kalvorine
  lib/games/kalvorine/kalvorine-sound.so
  share/kalvorine/kalvhlp.hlp
  share/man/man6/kalvorine.6.gz
  share/doc/kalvorine/copyright
  share/doc/kalvorine/changelog.gz
  share/applications/${app_id}.desktop
  share/metainfo/${app_id}.metainfo.xml
  share/icons/hicolor/scalable/apps/${app_id}.svg)
foreach(size 16 32 48 64)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${app_id}.png)
endforeach()
file(GLOB data_files RELATIVE ${DATA_DIR} ${DATA_DIR}/languages/*.lng ${DATA_DIR}/sounds/*.wav
     ${DATA_DIR}/kalvhlp*.hlp)
foreach(file IN LISTS data_files)
  list(APPEND expected share/kalvorine/${file})
endforeach()
set(missing)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

file(GLOB_RECURSE hidden LIST_DIRECTORIES true RELATIVE ${prefix} ${prefix}/*)
list(FILTER hidden INCLUDE REGEX "(^|/)\\.")
if(hidden)
  message(FATAL_ERROR "hidden files were installed: ${hidden}")
endif()
# With no data beside the executable, only the share folder can satisfy the program folder rule.
if(EXISTS ${prefix}/games/languages)
  message(FATAL_ERROR "${prefix}/games/languages must not be installed")
endif()

# The desktop entry and the metainfo must name what was installed.
file(STRINGS ${prefix}/share/applications/${app_id}.desktop desktop_lines)
foreach(line "Exec=kalvorine" "Icon=${app_id}")
  if(NOT line IN_LIST desktop_lines)
    message(FATAL_ERROR "the desktop entry lacks the line ${line}")
  endif()
endforeach()
file(READ ${prefix}/share/metainfo/${app_id}.metainfo.xml metainfo)
string(FIND "${metainfo}" "<launchable type=\"desktop-id\">${app_id}.desktop</launchable>" launchable)
if(launchable EQUAL -1)
  message(FATAL_ERROR "the metainfo does not launch ${app_id}.desktop")
endif()

# The trace shows which files the program opens. A crash ends the traced timeout with the
# crash's signal; a program still running after two seconds ends it with 124.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES LANG=C.UTF-8
          HOME=${home} XDG_CONFIG_HOME=${config_home} XDG_RUNTIME_DIR=${runtime_dir}
          XDG_CACHE_HOME=${WORK_DIR}/cache QT_QPA_PLATFORM=offscreen
          ${STRACE} -f -qq -e trace=openat -o ${WORK_DIR}/trace
          ${TIMEOUT} -s TERM 2 ${prefix}/games/kalvorine
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 124)
  message(FATAL_ERROR "the installed program did not keep running until stopped "
                      "(result: ${result}):\n${output}")
endif()

set(settings ${config_home}/Veltrano/Kalvorine.toml)
if(NOT EXISTS ${settings})
  message(FATAL_ERROR "the installed program wrote no ${settings}:\n${output}")
endif()
file(SIZE ${settings} settings_size)
if(settings_size EQUAL 0)
  message(FATAL_ERROR "${settings} is empty")
endif()
file(GLOB_RECURSE in_home LIST_DIRECTORIES true ${home}/*)
if(in_home)
  message(FATAL_ERROR "the program wrote into the home folder: ${in_home}")
endif()

file(READ ${WORK_DIR}/trace trace)
string(REGEX MATCH "\"${prefix}/share/kalvorine/languages/english\\.lng\", [^\n]*= [0-9]+\n"
       language_read "${trace}")
if(NOT language_read)
  message(FATAL_ERROR "the installed program did not read "
                      "${prefix}/share/kalvorine/languages/english.lng; files it opened:\n"
                      "${trace}")
endif()

# The sound module and QtMultimedia under it wait for the first sound.
string(REGEX MATCH "[^\n]*(libQt6Multimedia|kalvorine-sound)[^\n]*= [0-9]+\n" multimedia_read "${trace}")
if(multimedia_read)
  message(FATAL_ERROR "the installed program loaded its sound output at start:\n${multimedia_read}")
endif()
