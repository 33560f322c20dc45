# The Windows build's tests: GoogleTest compiled from Debian's source package
# with the same cross toolchain, and every test program run under Wine.

set(JESTOMAT_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's source tree, compiled into the Windows test programs")
if(NOT EXISTS ${JESTOMAT_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "The Windows tests need GoogleTest's source in "
                        "${JESTOMAT_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()

# The runtime is linked statically, GoogleTest's included; the tests run on
# one thread.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${JESTOMAT_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# ctest starts each test program through Wine, in the prefix that
# scripts/wine-prefix makes.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run)
