# The Debian package: `cpack -G DEB` in the build tree. Its run-time dependencies
# come from dpkg-shlibdeps, its version from the project.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME edrive)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "edrive developers")
set(CPACK_PACKAGE_CONTACT ${EDRIVE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "transients of DC-motor electric drives")
set(CPACK_PACKAGE_DESCRIPTION
  "A desktop engineering package that calculates and plots the transients of a\n"
  "DC-motor drive with an elastic two-mass mechanism: start through resistor\n"
  "stages, braking and load changes. tulem-98 calculates drives with a\n"
  "series-excitation motor, kasin-98 drives with a separately excited motor and\n"
  "field weakening, and edrive-intro shows their title in an animated fire. The\n"
  "screens are the classic 640x480 16-colour kind with Russian texts, shown in a\n"
  "window, and a headless mode runs key scripts and writes PNG screenshots.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The plots ask fontconfig for DejaVu Sans; dpkg-shlibdeps adds the libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
