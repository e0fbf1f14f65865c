# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/package: a Debian package of everything `cmake --install` puts in place. Its
# dependencies are the libraries' packages that dpkg-shlibdeps finds for the two programs, and
# those it cannot find.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Varnel developers")
# Whoever builds the package (desktop/CMakeLists.txt says why).
set(CPACK_PACKAGE_CONTACT ${VARNEL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "give many files new names at once")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[Varnel renames many files at once. Files and folders dropped onto its window,
or opened with it from a file manager, become rows of a list; all new names
are edited together (delete or replace what a wildcard pattern matches, insert
text, number the names) and then applied, each file in its own folder.
Nothing is ever overwritten, and the original names can always be brought
back. varnel-cli does the same from a shell.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs Qt's plugin for the X and Wayland displays, which Qt only recommends; the
# Korean captions want a Korean font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-nanum | fonts-noto-cjk")
include(CPack)
