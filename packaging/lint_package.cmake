# Makes the .deb as `make package` does, into a scratch folder, and runs lintian on it: fails on
# any error, prints the warnings it reports.
# cmake -DCPACK=... -DLINTIAN=... -DBUILD_DIR=... -DSCRATCH=... -P lint_package.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(failed)
    message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB debs ${SCRATCH}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages, not one: ${debs}")
endif()
# --fail-on error: warnings stay reported but pass. The package's payload must hold the copyright
# file, which lintian itself checks (no-copyright-file is an error).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8
                        ${LINTIAN} --fail-on error ${debs}
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT failed EQUAL 0)
    message(FATAL_ERROR "lintian reports errors on ${debs}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
