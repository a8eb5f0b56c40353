# Installs the build into a scratch folder, as the .deb's payload is made, and checks that
# everything the desktop needs is there: `zorvel` on the PATH leading to the real executable,
# the content beside it, the menu entry, the icons, the AppStream entry, and the copyright file
# and changelog a Debian package carries.
# cmake -DBUILD_DIR=... -DSCRATCH=... -DBINDIR=... -DPROGRAM_DIR=... -DDATADIR=... -P check_install.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH}/usr
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(root ${SCRATCH}/usr)
set(link ${root}/${BINDIR}/zorvel)
if(NOT IS_SYMLINK ${link})
    message(FATAL_ERROR "${BINDIR}/zorvel is not a link")
endif()
file(READ_SYMLINK ${link} target)
if(IS_ABSOLUTE "${target}")
    message(FATAL_ERROR "${BINDIR}/zorvel leads to an absolute path (${target}); it would not hold inside a package")
endif()
file(REAL_PATH ${link} real)
file(REAL_PATH ${root}/${PROGRAM_DIR}/zorvel expected)
if(NOT real STREQUAL expected)
    message(FATAL_ERROR "${BINDIR}/zorvel leads to ${real}, not ${expected}")
endif()

set(missing "")
foreach(path
        ${PROGRAM_DIR}/zorvel ${PROGRAM_DIR}/data.dll ${PROGRAM_DIR}/123.htm ${PROGRAM_DIR}/help.rcc
        ${DATADIR}/applications/org.zorvel.Zorvel.desktop
        ${DATADIR}/metainfo/org.zorvel.Zorvel.metainfo.xml
        ${DATADIR}/icons/hicolor/scalable/apps/org.zorvel.Zorvel.svg
        ${DATADIR}/icons/hicolor/48x48/apps/org.zorvel.Zorvel.png
        ${DATADIR}/icons/hicolor/256x256/apps/org.zorvel.Zorvel.png
        ${DATADIR}/doc/zorvel/copyright ${DATADIR}/doc/zorvel/changelog.gz)
    if(NOT EXISTS ${root}/${path} OR IS_DIRECTORY ${root}/${path})
        list(APPEND missing ${path})
    endif()
endforeach()
foreach(folder ${PROGRAM_DIR}/123_files ${PROGRAM_DIR}/games)
    file(GLOB entries ${root}/${folder}/*.htm ${root}/${folder}/*.html)
    if(NOT entries)
        list(APPEND missing "${folder}/ (no pages)")
    endif()
endforeach()
file(GLOB drawings ${root}/${PROGRAM_DIR}/pictures/*.rgb)
if(NOT drawings)
    list(APPEND missing "${PROGRAM_DIR}/pictures/ (no drawings)")
endif()
if(missing)
    message(FATAL_ERROR "not installed: ${missing}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
