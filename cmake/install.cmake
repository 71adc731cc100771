# Install rules: the programs into bin, their modules into lib/edrive/modules, the
# co-simulation units into share/edrive/fmu, the man pages, desktop entries and
# icons, the user guide with its pictures and the copyright file, all under the
# prefix.
# The programs read nothing installed but their modules: the other files are for
# the user and the desktop.
# Every installed name is the package's own: the title program `intro` is
# installed as `edrive-intro` (the name `intro` is taken on Debian: intro(1) is
# the manual's own introduction), with its page, entry and icons named alike.
include(GNUInstallDirs)

set(EDRIVE_PACKAGE_MAINTAINER "edrive maintainers <maintainers@edrive.example.org>"
    CACHE STRING "Maintainer named by the package and its changelog")

set(edrive_targets tulem-98 kasin-98)
if(TARGET drive-plot)
  list(APPEND edrive_targets drive-plot)
endif()
set(edrive_programs ${edrive_targets} edrive-intro)
set(edrive_desktop_programs tulem-98 kasin-98 edrive-intro)

install(TARGETS ${edrive_targets} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The package's modules, which the programs load from there (backends/package_module.h);
# not executables, so read-only as Debian keeps shared objects.
foreach(module edrive_window edrive_plots)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION ${EDRIVE_MODULE_DIR}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
# A target keeps its own file name when installed: the title program is copied
# under its installed name and, where the install strips (cpack), stripped as
# the targets are.
install(PROGRAMS $<TARGET_FILE:intro> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME edrive-intro)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/edrive-intro\"
                    RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"strip of edrive-intro failed\")
    endif()
  endif()")

# The desktop entries start the programs in the package's data directory
# (packaging/start-in-data-dir). The paths in them are those of the prefix the
# install goes to, so the entries are made when it runs.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/start-in-data-dir
        DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/edrive)

# The co-simulation units, for other simulation tools to import.
if(TARGET fmu)
  install(FILES ${PROJECT_BINARY_DIR}/tulem-98.fmu ${PROJECT_BINARY_DIR}/kasin-98.fmu
          DESTINATION ${CMAKE_INSTALL_DATADIR}/edrive/fmu)
endif()

# Man pages get the version and the documentation folder filled in, then are
# compressed as Debian keeps them.
set(edrive_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(edrive_generated ${PROJECT_BINARY_DIR}/packaging)
set(edrive_compressed)
foreach(program ${edrive_programs})
  if(EXISTS ${edrive_packaging}/man/${program}.1)
    configure_file(${edrive_packaging}/man/${program}.1 ${edrive_generated}/man/${program}.1 @ONLY)
    list(APPEND edrive_compressed ${edrive_generated}/man/${program}.1)
  endif()
endforeach()

# The changelog's date follows SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP EDRIVE_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
configure_file(${edrive_packaging}/changelog.in ${edrive_generated}/changelog @ONLY)
list(APPEND edrive_compressed ${edrive_generated}/changelog)

set(edrive_gz_files)
foreach(file ${edrive_compressed})
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND edrive_gz_files ${file}.gz)
endforeach()
add_custom_target(edrive_packaging_files ALL DEPENDS ${edrive_gz_files})

foreach(program ${edrive_programs})
  if(EXISTS ${edrive_generated}/man/${program}.1)
    install(FILES ${edrive_generated}/man/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()

foreach(program ${edrive_desktop_programs})
  set(entry ${edrive_generated}/desktop/${program}.desktop)
  install(CODE "
    set(EDRIVE_START_IN_DATA_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/edrive/start-in-data-dir\")
    set(EDRIVE_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    configure_file(\"${edrive_packaging}/desktop/${program}.desktop.in\" \"${entry}\" @ONLY)")
  install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 48 256)
    install(FILES ${edrive_packaging}/icons/${program}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${program}.png)
  endforeach()
  install(FILES ${edrive_packaging}/icons/${program}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${edrive_packaging}/copyright ${edrive_generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
file(GLOB edrive_guide_pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png ${PROJECT_SOURCE_DIR}/docs/*.txt)
install(FILES ${edrive_guide_pictures} DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
