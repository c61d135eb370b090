# `make deb`: a Debian package of the installed tree. Its dependencies are worked out from
# the libraries the binaries link (dpkg-shlibdeps), plus what no linker sees: the fonts that
# Pango falls back to for the twelve interface languages, libcurl, which the app opens only
# when it first goes on the network, and the certificates its https probe checks against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plectaro)
set(CPACK_PACKAGE_VENDOR "Orvane Ltd")
set(CPACK_PACKAGE_CONTACT "Orvane Ltd <apps@orvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Learn every note of the guitar neck")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core, libcurl4 (>= 7.87), ca-certificates")
include(CPack)
