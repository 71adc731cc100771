# The Debian packages: `cpack -G DEB` in the build tree makes edrive (the programs)
# and, when the Python package is built, python3-edrive beside it, one a component
# of the install. Their run-time libraries come from dpkg-shlibdeps, the version
# from the project; dpkg-shlibdeps reads the modules in lib/edrive/modules too, so
# SDL2 and cairo, which the programs load only through them, stay in Depends
# (tests/install/check-package holds that).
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
math(EXPR edrive_python_next_minor "${Python_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The plots ask fontconfig for DejaVu Sans; dpkg-shlibdeps adds the libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL edrive)
set(CPACK_DEBIAN_EDRIVE_PACKAGE_NAME edrive)
set(CPACK_DEBIAN_EDRIVE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
if(EDRIVE_PYTHON)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-edrive)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  # The module is built for this python3's version: Debian's python3 of that version.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), python3 (<< ${Python_VERSION_MAJOR}.${edrive_python_next_minor}), python3-numpy, python3-pandas")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "python3-xarray, python3-matplotlib")
  # Debian prefixes the summary shared by both packages.
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
    "The Python package edrive: the calculations of tulem-98 and kasin-98\n"
    "from Python and Jupyter. Runs and sweeps come back as pandas DataFrames\n"
    "and xarray Datasets with the same numbers as the programs' batch\n"
    "results, and parameter files and result directories are read and written.")
  string(JOIN "" CPACK_DEBIAN_PYTHON_DESCRIPTION ${CPACK_DEBIAN_PYTHON_DESCRIPTION})
endif()

include(CPack)
