# GoogleTest for the Windows build, compiled from the source that Debian's libgtest-dev ships.
# The tests are listed when ctest runs, not at build time, since the programs only run under Wine.
set(PK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source (libgtest-dev)")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${PK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# GoogleTest's own CMake names these since 1.11; older sources do not.
if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
