# Test programs of the Win32 build run under Wine, each build folder with a Wine prefix of its own, and each
# test program with a Wine server of its own so programs running side by side share no desktop or input.
set(QUILL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH "Wine prefix for the test programs")
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-run --own-server --prefix ${QUILL_WINE_PREFIX})
