# What `cmake --install` lays out, and the Debian package CPack builds from
# it (`cpack -G DEB` in the build folder).
#   bin/                          quillet, quillet-cli
#   share/quillet/                Media/ and Skin/ as the build folder has them
#                                 beside the executables (ProgramFilesDir finds them)
#   share/applications, metainfo, mime/packages, icons/hicolor, man/man1, doc/quillet,
#   lintian/overrides

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(app_id com.torvane.Quillet)

install(TARGETS quillet quillet-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Whole folders, so whatever the build writes into them is installed too.
foreach(folder Media Skin Texture)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/${folder} DESTINATION ${QUILLET_INSTALL_DATADIR} OPTIONAL)
endforeach()

install(FILES ${packaging_dir}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging_dir}/${app_id}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${app_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_dir}/${app_id}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${app_id}.xml)
install(FILES ${packaging_dir}/icons/${app_id}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${packaging_dir}/icons/${app_id}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${app_id}.png)
endforeach()
install(FILES ${packaging_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillet)
# What `lintian --pedantic` says of the package and is meant so.
install(FILES ${packaging_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME quillet)

# The manual pages and the Debian changelog carry the version and are
# installed compressed, as Debian wants.
set(gzipped_files)
function(install_gzipped name destination)
  set(text ${CMAKE_BINARY_DIR}/packaging/text/${name})
  set(gzipped ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  configure_file(${packaging_dir}/${name} ${text} @ONLY)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND gzip -9nc ${text} > ${gzipped}
    DEPENDS ${text}
    COMMENT "Compressing ${name}")
  install(FILES ${gzipped} DESTINATION ${destination})
  set(gzipped_files ${gzipped_files} ${gzipped} PARENT_SCOPE)
endfunction()
install_gzipped(quillet.1 ${CMAKE_INSTALL_MANDIR}/man1)
install_gzipped(quillet-cli.1 ${CMAKE_INSTALL_MANDIR}/man1)
install_gzipped(changelog.Debian ${CMAKE_INSTALL_DATADIR}/doc/quillet)
add_custom_target(quillet_packaging_texts ALL DEPENDS ${gzipped_files})

# The Debian package. dpkg-shlibdeps finds the libraries the executables
# link; the TIFF reader is a Qt plug-in it cannot see. The fonts keep
# Chinese texts readable; xdg-utils opens links and folders.
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VENDOR Torvane)
set(CPACK_PACKAGE_CONTACT "Torvane <quillet@torvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture editor for annotating screenshots and photos")
set(CPACK_PACKAGE_DESCRIPTION
    "Arrows, boxes, text, callouts, free shapes and stickers stay editable as
objects over the pixels; painting, selections, effects, frames and geometry
work on the pixels. A document saved beside the picture keeps the objects
editable. Includes screen capture by hot keys, a picture gallery and
quillet-cli, a command line over the same engine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, xdg-utils, qt6-translations-l10n")
include(CPack)
