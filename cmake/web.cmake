# The browser and node builds (emcmake, tools/build-web). Nothing here looks for
# SDL2, libpng or cairo: PNGs are written with stb. How the page's program waits
# for the browser's turn is chosen per build tree (EDRIVE_WEB_WAITS):
#   asyncify  for every browser: ASYNCIFY instruments the code that can wait,
#             exceptions are emulated in JavaScript. Every program is linked twice
#             from the same libraries:
#               <name>.js/.wasm       the page's program: canvas backend, E: in IndexedDB
#               node/<name>.js/.wasm  the headless program under node, on the host's files
#   jspi      for browsers that suspend WebAssembly on a promise: no instrumentation,
#             WebAssembly's own exceptions; the page's programs only.

set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(EDRIVE_WEB_WAITS asyncify CACHE STRING "How the page's programs wait: asyncify or jspi")
set_property(CACHE EDRIVE_WEB_WAITS PROPERTY STRINGS asyncify jspi)
if(EDRIVE_WEB_WAITS STREQUAL "jspi")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
elseif(EDRIVE_WEB_WAITS STREQUAL "asyncify")
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
else()
  message(FATAL_ERROR "EDRIVE_WEB_WAITS is asyncify or jspi, not ${EDRIVE_WEB_WAITS}")
endif()

# Debian's header-only libraries, seen without the rest of the host's headers.
set(edrive_host_include ${PROJECT_BINARY_DIR}/host-include)
foreach(dir fmt fast_float stb toml++)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (tools/setup-debian --web)")
  endif()
  file(MAKE_DIRECTORY ${edrive_host_include})
  file(CREATE_LINK /usr/include/${dir} ${edrive_host_include}/${dir} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${edrive_host_include})

set(edrive_web_dir ${PROJECT_SOURCE_DIR}/src/backends/web)

# Functions that never wait, nor call anything that might: ASYNCIFY leaves them
# as they are. Among them are the run's arithmetic and drawing, whose preparation
# for an unwind that never comes cost an eighth of a run in the page. The screens
# and the models hold no backend; of the text screen only the writers are here.
# One list a program (a name the program lacks, or has inlined, gives a warning).
set(edrive_never_waits_screen "edrive::ScreenBuffer::*")
set(edrive_never_waits_drive ${edrive_never_waits_screen}
  "edrive::GraphScreen::*" "edrive::TextScreen::write*" "edrive::TextScreen::moveTo*"
  "edrive::TextScreen::setColour*" "edrive::raiseCheckedError*" "edrive::evaluateDerivatives*")
set(edrive_never_waits_series ${edrive_never_waits_drive}
  "edrive::SeriesDriveModel::integrateStep*" "edrive::SeriesDriveModel::accumulateFigures*"
  "edrive::SeriesDriveModel::readings*")
set(edrive_never_waits_separate ${edrive_never_waits_drive}
  "edrive::SeparateDriveModel::integrateStep*" "edrive::SeparateDriveModel::accumulateFigures*"
  "edrive::SeparateDriveModel::readings*")
foreach(list screen series separate)
  list(JOIN edrive_never_waits_${list} "\n" lines)
  file(WRITE ${PROJECT_BINARY_DIR}/never-waits-${list}.txt "${lines}\n")
endforeach()

function(edrive_web_programs)
  add_library(edrive_no_window STATIC ${PROJECT_SOURCE_DIR}/src/backends/window_fallback.cpp)
  target_link_libraries(edrive_no_window PUBLIC edrive_backends)
  file(GLOB canvas_sources CONFIGURE_DEPENDS ${edrive_web_dir}/*.cpp)
  add_library(edrive_web_canvas STATIC ${canvas_sources})
  target_link_libraries(edrive_web_canvas PUBLIC edrive_backends)
  edrive_warnings(edrive_no_window)
  edrive_warnings(edrive_web_canvas)

  set(common -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=1048576)
  # The page waits for keys, frames and the step delay by giving the browser its
  # turn; it starts main itself once E: is loaded from IndexedDB.
  set(page -sENVIRONMENT=web -sINVOKE_RUN=0 -sMODULARIZE=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
      "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain]"
      --js-library ${edrive_web_dir}/canvas_library.js)
  set(page_depends ${edrive_web_dir}/canvas_library.js)
  if(EDRIVE_WEB_WAITS STREQUAL "jspi")
    # The start script finds the wait import and main by their names: unminified.
    list(APPEND page -lexports.js --pre-js ${edrive_web_dir}/suspending_start.js)
    list(APPEND page_depends ${edrive_web_dir}/suspending_start.js)
  else()
    list(APPEND page -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_IMPORTS=[edrive_web_wait]")
  endif()
  set(node -sENVIRONMENT=node -sNODERAWFS=1)

  foreach(spec "tulem-98;series;src/series/screens/main.cpp;edrive_series_screens;edrive_shell"
               "kasin-98;separate;src/separate/screens/main.cpp;edrive_separate_screens;edrive_shell"
               "intro;screen;src/intro/main.cpp;edrive_intro")
    list(POP_FRONT spec name never_waits main)
    string(REPLACE "-" "_" factory "${name}")
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${spec} edrive_web_canvas)
    target_link_options(${name} PRIVATE ${common} ${page} -sEXPORT_NAME=edrive_${factory})
    if(EDRIVE_WEB_WAITS STREQUAL "asyncify")
      target_link_options(${name} PRIVATE -sASYNCIFY_REMOVE=@${PROJECT_BINARY_DIR}/never-waits-${never_waits}.txt)
    endif()
    set_target_properties(${name} PROPERTIES SUFFIX .js LINK_DEPENDS "${page_depends}")
    edrive_warnings(${name})
    if(EDRIVE_WEB_WAITS STREQUAL "jspi")
      continue()
    endif()

    add_executable(${name}-node ${main})
    target_link_libraries(${name}-node PRIVATE ${spec} edrive_no_window)
    target_link_options(${name}-node PRIVATE ${common} ${node})
    set_target_properties(${name}-node PROPERTIES SUFFIX .js OUTPUT_NAME ${name}
      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/node)
    edrive_warnings(${name}-node)
  endforeach()
endfunction()
