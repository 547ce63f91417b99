# SimpleIni for the Windows build: Debian's header (libsimpleini-dev), header-only.
# The sources name the ICU converter, which the Linux library uses; a small wrapper header of the same
# name swaps it for the Win32 one and compiles the implementation in. Only the wrapper's folder is on
# the include path, never the host's /usr/include.
# SI_NO_MBCS: section and key names then compare with the same ASCII-only fold as on Linux, not with
# _mbsicmp, whose folding depends on the user's code page and is not meant for UTF-8 text.
set(PK_SIMPLEINI_HOST_HEADER /usr/include/SimpleIni.h CACHE FILEPATH "Debian's SimpleIni.h")
if(NOT EXISTS ${PK_SIMPLEINI_HOST_HEADER})
    message(FATAL_ERROR "SimpleIni.h not found (install libsimpleini-dev)")
endif()
set(pk_simpleini_dir ${CMAKE_BINARY_DIR}/simpleini-win)
configure_file(${PK_SIMPLEINI_HOST_HEADER} ${pk_simpleini_dir}/SimpleIniDebian.h COPYONLY)
file(WRITE ${pk_simpleini_dir}/SimpleIni.h.in [=[
#pragma once
#undef SI_CONVERT_ICU
#undef SI_CONVERT_GENERIC
#define SI_CONVERT_WIN32
#define SI_NO_MBCS
#define SI_IMPLEMENTATION
#include "SimpleIniDebian.h"
]=])
configure_file(${pk_simpleini_dir}/SimpleIni.h.in ${pk_simpleini_dir}/SimpleIni.h COPYONLY)
add_library(pk_simpleini_header INTERFACE)
target_include_directories(pk_simpleini_header SYSTEM INTERFACE ${pk_simpleini_dir})
