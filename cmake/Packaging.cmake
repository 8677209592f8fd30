# Installation beside the program itself (games/ and share/kalvorine/ come from shell/ and data/):
# the desktop entry, the icons in every size the menus use, the AppStream metainfo, the manual
# page, the copyright and changelog, and the Debian package made by CPack.

set(KALVORINE_APP_ID "example.veltrano.Kalvorine")
set(kalv_desktop_dir ${PROJECT_SOURCE_DIR}/data/desktop)
set(kalv_pictures_dir ${PROJECT_SOURCE_DIR}/data/pictures)

install(FILES ${kalv_desktop_dir}/${KALVORINE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${kalv_desktop_dir}/${KALVORINE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${kalv_pictures_dir}/icon.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${KALVORINE_APP_ID}.svg)

# The manual page and the changelog are installed compressed, as Debian wants them: gzip -9n,
# so that the archive holds no time stamp and the package builds the same every time.
find_program(KALV_GZIP gzip REQUIRED)
set(kalv_doc_dir ${PROJECT_SOURCE_DIR}/data/doc)
set(kalv_doc_build ${CMAKE_BINARY_DIR}/doc)
set(kalv_doc_files)
foreach(name changelog kalvorine.6)
  add_custom_command(OUTPUT ${kalv_doc_build}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${kalv_doc_dir}/${name} ${kalv_doc_build}/${name}
    COMMAND ${KALV_GZIP} -9nf ${kalv_doc_build}/${name}
    DEPENDS ${kalv_doc_dir}/${name}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND kalv_doc_files ${kalv_doc_build}/${name}.gz)
endforeach()
add_custom_target(kalv_docs ALL DEPENDS ${kalv_doc_files})
install(FILES ${kalv_doc_build}/kalvorine.6.gz DESTINATION share/man/man6)
install(FILES ${kalv_doc_dir}/copyright ${kalv_doc_build}/changelog.gz DESTINATION share/doc/kalvorine)

# The sized icons are rendered from the pictures at build time by a small tool of ours, so the
# PNG files never drift from the SVG and no image converter is needed. A picture drawn for one
# size (icon-16.svg, ...) is used for that size; otherwise the scalable one.
add_executable(kalv_render_icon ${PROJECT_SOURCE_DIR}/tools/render-icon.cpp)
target_link_libraries(kalv_render_icon PRIVATE Qt6::Gui Qt6::Svg kalv_warnings)
set_target_properties(kalv_render_icon PROPERTIES
  OUTPUT_NAME render-icon RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# Listing the pictures makes the build look again when a sized one is added.
file(GLOB kalv_icon_pictures CONFIGURE_DEPENDS ${kalv_pictures_dir}/icon*.svg)
set(kalv_icon_files)
foreach(size 16 32 48 64)
  set(source ${kalv_pictures_dir}/icon-${size}.svg)
  if(NOT source IN_LIST kalv_icon_pictures)
    set(source ${kalv_pictures_dir}/icon.svg)
  endif()
  set(output ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${KALVORINE_APP_ID}.png)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:kalv_render_icon> ${source} ${size} ${output}
    DEPENDS kalv_render_icon ${source}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND kalv_icon_files ${output})
  install(FILES ${output} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(kalv_icons ALL DEPENDS ${kalv_icon_files})

# The Debian package: cpack in the build folder writes kalvorine_<version>_<arch>.deb.
# Its library dependencies are found by dpkg-shlibdeps from the installed program.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvorine)
set(CPACK_PACKAGE_VERSION ${KALVORINE_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR Veltrano)
set(CPACK_PACKAGE_CONTACT "Veltrano <support@veltrano.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mine-finding puzzle game with Classic, Logic and Crazy modes")
# Debian shows the description as it is: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Kalvorine is a single-player mine-finding puzzle: uncover the safe cells\n"
  "of a square field and win by marking every mine. In Logic mode a hint grid\n"
  "replaces the numbers; in Crazy mode special mines count twice. Best times\n"
  "are kept for every mode and field size.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Veltrano <support@veltrano.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KALVORINE_SUPPORT_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The dialogs' texts are measured for Liberation Sans Narrow (see common/DialogFonts.cpp).
# The pictures are drawn through Qt's SVG image plugin, which the program loads at run time
# rather than links, so the package that holds it is named here: shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libqt6svg6")
# Wayland sessions get a native window through Qt's Wayland plugin; without it Qt uses X11.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
