# libjpeg(-turbo) cross-built for the target by tools/setup, linked statically as the target `jpeg`.
set(QUILL_LIBJPEG_DIR ${PROJECT_SOURCE_DIR}/build/deps/libjpeg-win CACHE PATH "libjpeg built for the target")
find_library(QUILL_LIBJPEG_LIBRARY NAMES libjpeg.a PATHS ${QUILL_LIBJPEG_DIR}/lib NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUILL_LIBJPEG_LIBRARY OR NOT EXISTS ${QUILL_LIBJPEG_DIR}/include/jpeglib.h)
    message(FATAL_ERROR "libjpeg for the target is missing in ${QUILL_LIBJPEG_DIR}: run tools/setup")
endif()
add_library(jpeg STATIC IMPORTED GLOBAL)
set_target_properties(jpeg PROPERTIES IMPORTED_LOCATION ${QUILL_LIBJPEG_LIBRARY}
                                      INTERFACE_INCLUDE_DIRECTORIES ${QUILL_LIBJPEG_DIR}/include)
