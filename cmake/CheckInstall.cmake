# Run by CTest: installs the build into a scratch prefix and checks that exactly the program's files
# land where a desktop expects them.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=bin -DDATADIR=share -P CheckInstall.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    "${BINDIR}/parlokeeper"
    "${DATADIR}/applications/parlokeeper.desktop"
    "${DATADIR}/icons/hicolor/scalable/apps/parlokeeper.svg"
    "${DATADIR}/parlokeeper/langues.ini")
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
    message(FATAL_ERROR "installed files:\n  ${installed}\nexpected:\n  ${expected}")
endif()

find_program(program parlokeeper PATHS "${PREFIX}/${BINDIR}" NO_DEFAULT_PATH NO_CACHE)
if(NOT program)
    message(FATAL_ERROR "the installed program is not executable")
endif()

# The menu entry must start the installed program and show the installed icon.
file(STRINGS "${PREFIX}/${DATADIR}/applications/parlokeeper.desktop" entry)
foreach(line "Type=Application" "Exec=parlokeeper" "Icon=parlokeeper")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "parlokeeper.desktop lacks the line ${line}")
    endif()
endforeach()

file(READ "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/parlokeeper.svg" icon LIMIT 400)
if(NOT icon MATCHES "<svg")
    message(FATAL_ERROR "parlokeeper.svg is not an SVG image")
endif()
file(REMOVE_RECURSE "${PREFIX}")
