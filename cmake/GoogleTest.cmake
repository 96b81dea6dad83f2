# GoogleTest and GoogleMock built from the distribution's sources with this build's own compiler.
set(QUILL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${QUILL_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${QUILL_GOOGLETEST_SOURCE}: run tools/setup")
endif()

# The framework is not under test: it is built without sanitizer instrumentation (the test programs that link
# it still are instrumented), which saves much of the sanitizer build's time. The function scope keeps the
# changed flags to the framework's folder.
function(quill_add_googletest)
    foreach(flags CMAKE_C_FLAGS CMAKE_CXX_FLAGS)
        string(REGEX REPLACE "-f(no-)?sanitize[^ ]*" "" ${flags} "${${flags}}")
    endforeach()
    # The framework looks for Python only to run its own tests, which this build does not make; the search starts
    # every interpreter on the path and is most of a configure's time.
    set(CMAKE_DISABLE_FIND_PACKAGE_Python ON)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${QUILL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endfunction()
quill_add_googletest()
