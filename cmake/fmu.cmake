# The two drive models as FMI 2.0 co-simulation units, tulem-98.fmu and kasin-98.fmu
# in the build directory (target `fmu`, part of every build): each a zip of the
# modelDescription.xml that edrive-describe-unit writes from the program's tables
# and the binary binaries/linux64/<id>.so, which carries the C++ run time inside it
# and shows an importer its fmi2 functions alone.

# The glue beside the model: the session on the core, the variables, the
# description and the instance. The unit's binary links the core alone; only the
# describer reads the programs' menus (for the entries' texts), and it writes those
# texts as a source the binary compiles.
add_library(edrive_fmu_glue STATIC
  ${PROJECT_SOURCE_DIR}/fmu/model_session.cpp
  ${PROJECT_SOURCE_DIR}/fmu/unit_variables.cpp
  ${PROJECT_SOURCE_DIR}/fmu/model_description.cpp
  ${PROJECT_SOURCE_DIR}/fmu/drive_unit.cpp)
target_include_directories(edrive_fmu_glue PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(edrive_fmu_glue PUBLIC edrive_core)
set_target_properties(edrive_fmu_glue PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
edrive_warnings(edrive_fmu_glue)

add_executable(edrive-describe-unit ${PROJECT_SOURCE_DIR}/fmu/describe_unit_main.cpp
  ${PROJECT_SOURCE_DIR}/fmu/menu_entry_texts.cpp)
target_link_libraries(edrive-describe-unit PRIVATE edrive_fmu_glue edrive_series_screens edrive_separate_screens)
edrive_warnings(edrive-describe-unit)

set(edrive_fmu_files)
foreach(program tulem-98 kasin-98)
  string(REPLACE "-" "_" id ${program})
  string(SUBSTRING ${program} 0 5 stem)
  set(stage ${PROJECT_BINARY_DIR}/fmu/${program})
  add_library(${id} SHARED ${PROJECT_SOURCE_DIR}/fmu/fmi2_functions.cpp ${PROJECT_SOURCE_DIR}/fmu/${stem}_unit.cpp
    ${stage}/entry_texts.cpp)
  target_link_libraries(${id} PRIVATE edrive_fmu_glue)
  set_target_properties(${id} PROPERTIES
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${stage}/binaries/linux64
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/fmu/exports.map)
  # The unit loads into any process: its own C++ run time, hidden with every other
  # symbol but the fmi2 functions, and no library it does not call.
  target_link_options(${id} PRIVATE -static-libstdc++ -static-libgcc
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/fmu/exports.map -Wl,--exclude-libs,ALL -Wl,--as-needed)
  if(NOT EDRIVE_SANITIZE AND NOT EDRIVE_FUZZ)
    # Under the sanitizers their run time comes from the importer.
    target_link_options(${id} PRIVATE -Wl,-z,defs)
  endif()
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    # What is handed to other tools carries no debug information (nor the build's paths).
    target_link_options(${id} PRIVATE -Wl,--strip-debug)
  endif()
  edrive_warnings(${id})

  add_custom_command(OUTPUT ${stage}/modelDescription.xml ${stage}/entry_texts.cpp
    COMMAND edrive-describe-unit ${program} ${stage}/modelDescription.xml ${stage}/entry_texts.cpp
    DEPENDS edrive-describe-unit
    VERBATIM)
  # The same unit from the same build, byte for byte: a fixed time stamp in the zip.
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${program}.fmu
    COMMAND ${CMAKE_COMMAND} -E rm -f ${PROJECT_BINARY_DIR}/${program}.fmu
    COMMAND ${CMAKE_COMMAND} -E tar cf ${PROJECT_BINARY_DIR}/${program}.fmu --format=zip "--mtime=2000-01-01 00:00:00Z"
            modelDescription.xml binaries/linux64/${id}.so
    WORKING_DIRECTORY ${stage}
    DEPENDS ${stage}/modelDescription.xml ${id}
    VERBATIM)
  list(APPEND edrive_fmu_files ${PROJECT_BINARY_DIR}/${program}.fmu)
endforeach()
add_custom_target(fmu ALL DEPENDS ${edrive_fmu_files})
