# `cpack -G DEB` in a release build directory makes the Debian package; `lintian` on it
# reports no error.
set(DUVUVED_DEB_RELEASE 1)
set(DUVUVED_DEB_VERSION "${PROJECT_VERSION}-${DUVUVED_DEB_RELEASE}")

set(CPACK_PACKAGE_NAME "duvuved")
set(CPACK_PACKAGE_VENDOR "Duvuved")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Seabed quadrat photograph analysis")
set(CPACK_PACKAGE_DESCRIPTION
    "Duvuved is a desktop program for marine field scientists who analyse
photographs of seabed quadrats. In one window they lay a grid over the
quadrat and give every cell a cover category, click every animal to count
it per species, or calibrate the image scale and outline every plant or
alga to measure its area in square centimetres. The work is saved to an
analysis file, loaded again later, and exported as tab-separated text files
for R. The interface speaks French and English.")
set(CPACK_PACKAGE_CONTACT "Duvuved developers <duvuved@users.noreply.invalid>")
set(CPACK_GENERATOR "DEB")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DUVUVED_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
# The libraries the program links (the C and C++ libraries, Qt) come from dpkg-shlibdeps;
# the rest is loaded at run time: image plugins (libqt6svg6 draws the SVG window icon), Qt's
# own translations (its dialogs follow the program's language) and the colour emoji font of
# the tips' glyphs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6svg6, qt6-image-formats-plugins, qt6-translations-l10n, fonts-noto-color-emoji")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)

# Debian's documents: the copyright file, the package's changelog and the manual page, the
# last two compressed the way Debian wants them (gzip -9, no name or time stamp).
if(UNIX AND NOT APPLE)
  include(GNUInstallDirs)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}")
  set(pkg_dir "${PROJECT_BINARY_DIR}/packaging")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog.in" "${pkg_dir}/changelog.Debian"
                 @ONLY)
  add_custom_command(
    OUTPUT "${pkg_dir}/changelog.Debian.gz"
    COMMAND "${GZIP_PROGRAM}" -9 -n -f -k "${pkg_dir}/changelog.Debian"
    DEPENDS "${pkg_dir}/changelog.Debian"
    COMMENT "Compressing the Debian changelog")
  add_custom_command(
    OUTPUT "${pkg_dir}/duvuved.1.gz"
    COMMAND "${GZIP_PROGRAM}" -9 -n -c "${PROJECT_SOURCE_DIR}/packaging/duvuved.1" >
            "${pkg_dir}/duvuved.1.gz"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/duvuved.1"
    COMMENT "Compressing the manual page")
  add_custom_target(duvuved_package_docs ALL DEPENDS "${pkg_dir}/changelog.Debian.gz"
                                                     "${pkg_dir}/duvuved.1.gz")
  # The release build makes only the program, and the package installs these with it: building
  # the program makes them too, so `cpack` never finds them missing.
  add_dependencies(duvuved duvuved_package_docs)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${pkg_dir}/changelog.Debian.gz"
          DESTINATION "${doc_dir}")
  install(FILES "${pkg_dir}/duvuved.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endif()
