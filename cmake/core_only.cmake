# The core's own test: a program that links the core library and nothing else,
# runs both programs' example sets unattended and checks their figures; and a
# check of the program's NEEDED entries that none of SDL2, libpng or cairo is
# among them. Built in the whole build and with -DEDRIVE_CORE_ONLY=ON, where it
# needs no GoogleTest.
option(BUILD_TESTING "Build the tests (needs GoogleTest outside the core)" ON)
if(EMSCRIPTEN OR NOT BUILD_TESTING)
  return()
endif()
enable_testing()
add_executable(edrive_core_examples ${PROJECT_SOURCE_DIR}/tests/core/core_examples.cpp)
target_link_libraries(edrive_core_examples PRIVATE edrive_core)
edrive_warnings(edrive_core_examples)
add_test(NAME CoreExamples COMMAND edrive_core_examples)
add_test(NAME CoreLinksNoScreenLibraries
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/core/check-needed $<TARGET_FILE:edrive_core_examples>)
