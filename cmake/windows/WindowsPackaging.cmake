# The game for Windows players: a folder that runs from anywhere (build/<tree>/Kalvorine), its zip
# and an installer made with NSIS. Targets: windows_folder, windows_zip, windows_installer.

set_target_properties(kalvorine PROPERTIES WIN32_EXECUTABLE ON)

# The program's icon, which Explorer, the Start menu and Apps show, from the window icon's
# pictures packed into one .ico file.
find_program(KALV_CONVERT convert)
set(KALV_ICON_FILE "")
if(KALV_CONVERT)
  set(kalv_icon_pngs)
  foreach(size 16 32 48 64)
    list(APPEND kalv_icon_pngs ${PROJECT_SOURCE_DIR}/data/pictures/icon-${size}.png)
  endforeach()
  set(KALV_ICON_FILE ${CMAKE_BINARY_DIR}/windows-icon/kalvorine.ico)
  add_custom_command(OUTPUT ${KALV_ICON_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows-icon
    COMMAND ${KALV_CONVERT} ${kalv_icon_pngs} ${KALV_ICON_FILE}
    DEPENDS ${kalv_icon_pngs}
    COMMENT "Packing the program's icon"
    VERBATIM)
  add_custom_target(kalv_windows_icon DEPENDS ${KALV_ICON_FILE})
  file(WRITE ${CMAKE_BINARY_DIR}/windows-icon/kalvorine.rc "1 ICON \"${KALV_ICON_FILE}\"\n")
  target_sources(kalvorine PRIVATE ${CMAKE_BINARY_DIR}/windows-icon/kalvorine.rc)
  add_dependencies(kalvorine kalv_windows_icon)
endif()

set(KALV_PACKAGE_NAME Kalvorine-${PROJECT_VERSION}-windows-x64)
set(kalv_folder ${CMAKE_BINARY_DIR}/Kalvorine)
set(kalv_programs $<TARGET_FILE:kalvorine>)
set(kalv_program_targets kalvorine)
if(TARGET kalv_sound_module)
  list(APPEND kalv_programs $<TARGET_FILE:kalv_sound_module>)
  list(APPEND kalv_program_targets kalv_sound_module)
endif()
# The window system, the pictures (SVG) and their icon engine, and the native style.
set(kalv_plugins platforms/qwindows.dll imageformats/qsvg.dll iconengines/qsvgicon.dll)
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.7)
  list(APPEND kalv_plugins styles/qmodernwindowsstyle.dll)
else()
  list(APPEND kalv_plugins styles/qwindowsvistastyle.dll)
endif()
file(GLOB kalv_help_files ${PROJECT_SOURCE_DIR}/data/kalvhlp*.hlp)
# licenses/ holds the licence texts of the Qt and MinGW runtime DLLs shipped beside the game.
set(kalv_data ${PROJECT_SOURCE_DIR}/data/languages ${PROJECT_SOURCE_DIR}/data/sounds ${kalv_help_files}
    ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/licenses)

find_program(KALV_OBJDUMP ${KALV_MINGW_TRIPLE}-objdump REQUIRED)
find_program(KALV_STRIP ${KALV_MINGW_TRIPLE}-strip REQUIRED)
add_custom_target(windows_folder
  COMMAND ${CMAKE_COMMAND} "-DDEST=${kalv_folder}" "-DPROGRAMS=${kalv_programs}"
          "-DPLUGINS=${kalv_plugins}" "-DQT_PLUGINS=${KALV_QT_PREFIX}/plugins"
          "-DDATA=${kalv_data}" "-DDLL_DIRS=${KALV_WINDOWS_DLL_DIRS}" "-DOBJDUMP=${KALV_OBJDUMP}" "-DSTRIP=${KALV_STRIP}"
          -P ${CMAKE_CURRENT_LIST_DIR}/Deploy.cmake
  DEPENDS ${kalv_program_targets}
  COMMENT "Putting the game, its DLLs, plugins and data into ${kalv_folder}"
  VERBATIM)

find_program(KALV_ZIP zip)
if(KALV_ZIP)
  add_custom_target(windows_zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${KALV_PACKAGE_NAME} ${KALV_PACKAGE_NAME}.zip
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${kalv_folder} ${KALV_PACKAGE_NAME}
    COMMAND ${KALV_ZIP} -q -r -9 -X ${KALV_PACKAGE_NAME}.zip ${KALV_PACKAGE_NAME}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${KALV_PACKAGE_NAME}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    COMMENT "Packing ${KALV_PACKAGE_NAME}.zip"
    VERBATIM)
  add_dependencies(windows_zip windows_folder)
endif()

find_program(KALV_MAKENSIS makensis)
if(KALV_MAKENSIS)
  add_custom_target(windows_installer
    COMMAND ${KALV_MAKENSIS} -V2 -INPUTCHARSET UTF8
            "-DVERSION=${PROJECT_VERSION}" "-DVERSION_TEXT=${KALVORINE_VERSION_TEXT}"
            "-DSOURCE_DIR=${kalv_folder}" "-DFILES_NSH=${kalv_folder}.files.nsh"
            "-DOUT_FILE=${CMAKE_BINARY_DIR}/${KALV_PACKAGE_NAME}-setup.exe"
            "-DICON_FILE=${KALV_ICON_FILE}"
            ${CMAKE_CURRENT_LIST_DIR}/installer.nsi
    COMMENT "Making the installer ${KALV_PACKAGE_NAME}-setup.exe"
    VERBATIM)
  add_dependencies(windows_installer windows_folder)
endif()
