# `cpack -G DEB` in a release build directory makes the Debian package.
set(CPACK_PACKAGE_NAME "duvuved")
set(CPACK_PACKAGE_VENDOR "Duvuved")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Seabed quadrat photograph analysis")
set(CPACK_PACKAGE_CONTACT "Duvuved developers <duvuved@localhost>")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
# Qt's own dialogs follow the program's language; the tips' glyphs need a colour emoji font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libqt6svg6, qt6-image-formats-plugins, qt6-translations-l10n, fonts-noto-color-emoji")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
