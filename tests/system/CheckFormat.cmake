# Fails, naming the files, when clang-format would change a tracked C++ file.
#   cmake -DCLANG_FORMAT=<program> -DSOURCE_DIR=<checkout> -P CheckFormat.cmake
# The version is checked too: another clang-format formats some lines differently.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version RESULT_VARIABLE failed)
if(failed OR NOT version MATCHES "version 14\\.")
    message(FATAL_ERROR "clang-format 14 is needed (scripts/setup.sh installs it); found: ${CLANG_FORMAT} ${version}")
endif()

execute_process(COMMAND git ls-files -- "*.cpp" "*.h"
    WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE tracked RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}: the check reads the tracked files")
endif()
string(REPLACE "\n" ";" files "${tracked}")
list(REMOVE_ITEM files "")
list(LENGTH files count)
if(count EQUAL 0)
    message(FATAL_ERROR "no tracked .cpp or .h file in ${SOURCE_DIR}")
endif()

# One clang-format for all files; its complaints name each file it would change.
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
    WORKING_DIRECTORY ${SOURCE_DIR} ERROR_VARIABLE complaints RESULT_VARIABLE failed)
if(failed)
    string(REGEX MATCHALL "[^\n:]+:[0-9]+:[0-9]+: error:" places "${complaints}")
    set(unformatted "")
    foreach(place IN LISTS places)
        string(REGEX REPLACE ":[0-9]+:[0-9]+: error:$" "" file "${place}")
        list(APPEND unformatted "${file}")
    endforeach()
    list(REMOVE_DUPLICATES unformatted)
    list(JOIN unformatted "\n    " named)
    message(FATAL_ERROR "clang-format would change these files (`clang-format --dry-run FILE` shows "
        "where; `clang-format -i FILE` formats it, `cmake --build build --target format` formats all):"
        "\n    ${named}")
endif()
message(STATUS "${count} tracked files formatted")
