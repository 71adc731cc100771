# The tests: GoogleTest suites in tests/, and checks of the installed tree, the
# packaging files and the Debian package. -DBUILD_TESTING=OFF builds the programs
# alone, without GoogleTest.
option(BUILD_TESTING "Build the tests (needs GoogleTest)" ON)
if(NOT BUILD_TESTING)
  return()
endif()

enable_testing()
add_subdirectory(${PROJECT_SOURCE_DIR}/tests ${PROJECT_BINARY_DIR}/tests)

set(edrive_checks ${PROJECT_SOURCE_DIR}/tests/install)
# Installs into a scratch DESTDIR and runs the installed programs with the source and
# build trees out of reach.
add_test(NAME InstallTree
         COMMAND sh ${edrive_checks}/check-install ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
# desktop-file-validate and man --warnings on every entry and page.
add_test(NAME DesktopEntriesAndManPages
         COMMAND sh ${edrive_checks}/check-desktop-man ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
set_tests_properties(DesktopEntriesAndManPages PROPERTIES SKIP_RETURN_CODE 77)
# The 48 px icons stand out on dark and light panels.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME IconsReadAtSmallSize COMMAND Python3::Interpreter ${edrive_checks}/check-icons ${PROJECT_SOURCE_DIR})
if(NOT EDRIVE_SANITIZE)
  # cpack -G DEB, the package's fields and files, lintian.
  add_test(NAME DebPackage
           COMMAND sh ${edrive_checks}/check-package ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
  set_tests_properties(DebPackage PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL ON)
endif()
# A sweep on a real Slurm started for the test (slurm-wlm and munge, as root):
# a job array of shards merged, and a cancelled shard submitted again.
add_test(NAME SlurmSweep COMMAND bash ${PROJECT_SOURCE_DIR}/tests/cluster/slurm-sweep-test
                                 ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
set_tests_properties(SlurmSweep PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
