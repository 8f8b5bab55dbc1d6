# Debian packages GoogleTest built for the build machine only, so a cross build compiles it
# from Debian's source package (googletest, /usr/src/googletest) and names its targets as
# find_package(GTest) would.

set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS ${GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources at ${GOOGLETEST_SOURCE_DIR}: apt-get install googletest")
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# WebAssembly threads need SharedArrayBuffer and a separate build of everything; the tests run
# on one thread.
if(EMSCRIPTEN)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
else()
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
endif()
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# GoogleTest's own code is not held to the project's warning flags.
foreach(target gtest gtest_main gmock gmock_main)
  target_compile_options(${target} PRIVATE -w)
endforeach()

# Newer GoogleTest sources define the namespaced names themselves.
foreach(pair gtest:gtest gtest_main:gtest_main gmock:gmock gmock_main:gmock_main GTest:gtest Main:gtest_main)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 alias)
  list(GET pair 1 target)
  if(NOT TARGET GTest::${alias})
    add_library(GTest::${alias} ALIAS ${target})
  endif()
endforeach()
