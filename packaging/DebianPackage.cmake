# `cmake --build build --target package`: a Debian package of what `cmake
# --install` puts in place, veltrane_<version>_<arch>.deb, its Depends worked
# out by dpkg-shlibdeps from the libraries the programs link.

# Debian's documentation of the package: the licence in the machine-readable
# copyright format, and the changelog gzipped as policy asks.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/veltrane)
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\n\n(Permission)" "\\1" terms "${licence}")
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
file(WRITE "${PROJECT_BINARY_DIR}/packaging/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Veltrane\n"
  "Source: ${VELTRANE_HOMEPAGE}\n\n"
  "Files: *\n"
  "Copyright: ${holder}\n"
  "License: MIT\n ${terms}\n")
veltrane_gzip(debian_changelog "${PROJECT_SOURCE_DIR}/packaging/changelog"
  "${PROJECT_BINARY_DIR}/packaging/changelog.gz")
install(FILES "${PROJECT_BINARY_DIR}/packaging/copyright"
              "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
  DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT "Veltrane maintainers <maintainers@veltrane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "paint program for geometric patterns")
set(CPACK_PACKAGE_DESCRIPTION
  "Drag across the canvas and the chosen brush stamps a figure at every movement
of the mouse: a rotated line, a fan of lines, a circle, a regular or a star
polygon, or a line of text, with sizes and tilts fixed or drawn at random.
A 16-colour palette, one level of undo, BMP files, printing and the clipboard
complete it. The interface is in Japanese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELTRANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A Japanese gothic font, without which every caption is empty boxes; the
# libraries found by dpkg-shlibdeps join it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
# The mincho font for the text brush, the toolkit's own Japanese texts, and the
# platform plugin for Wayland sessions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-mincho, qt6-translations-l10n, qt6-wayland")
include(CPack)
