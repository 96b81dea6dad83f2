# The data folders beside the program file, laid out in <build>/bin in both builds (so the tests of the shipped
# files run under the sanitizers too): the files of data/, and the spell checker's English word list made from
# the system's word list (Debian's wamerican, installed by tools/setup).
# Expects QUILL_BIN_DIR; defines the target quill_data.

# Data files are copied only where the build folder's copy is missing or older, so settings the program
# wrote in its build folder survive a rebuild.
add_custom_target(quill_data ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/data -DDESTINATION=${QUILL_BIN_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/CopyData.cmake
    COMMENT "Laying out the data folders beside the program")

set(QUILL_WORDS /usr/share/dict/american-english CACHE FILEPATH "The system's English word list that the spell checker's list is made from")
set(QUILL_WORD_LIST ${QUILL_BIN_DIR}/dic/quillverse.dic)
if(EXISTS ${QUILL_WORDS})
    add_custom_command(OUTPUT ${QUILL_WORD_LIST}
        COMMAND ${CMAKE_COMMAND} -DWORDS=${QUILL_WORDS} -DOUTPUT=${QUILL_WORD_LIST}
                -P ${PROJECT_SOURCE_DIR}/cmake/EnglishWordList.cmake
        DEPENDS ${QUILL_WORDS} ${PROJECT_SOURCE_DIR}/cmake/EnglishWordList.cmake
        COMMENT "Making the English word list")
    add_custom_target(quill_word_list DEPENDS ${QUILL_WORD_LIST})
    add_dependencies(quill_data quill_word_list)
else()
    message(WARNING "The English word list ${QUILL_WORDS} is missing (Debian's wamerican): run tools/setup; "
                    "until then the program ships without its spell checker's word list")
endif()
