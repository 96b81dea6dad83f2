# cmake -DWORDS=<one word a line, UTF-8> -DOUTPUT=<file> -P EnglishWordList.cmake
# Makes the spell checker's main word list from a system word list: one lower-case word a line, CR LF, sorted,
# no repeats. The checker reads a word as a run of the letters A to Z, so an entry with an apostrophe is kept as
# the runs a text holding it is checked as (don't gives don and t), and an entry with any other character (an
# accented letter) is left out whole: no part of it is a word.
cmake_policy(SET CMP0007 NEW)
file(STRINGS ${WORDS} entries ENCODING UTF-8)
list(LENGTH entries read)
list(FILTER entries INCLUDE REGEX "^[A-Za-z']+$")
string(REPLACE "'" ";" entries "${entries}")
list(FILTER entries EXCLUDE REGEX "^$")
string(TOLOWER "${entries}" entries)
list(REMOVE_DUPLICATES entries)
list(SORT entries)
list(LENGTH entries kept)
list(JOIN entries "\r\n" text)
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${OUTPUT} "${text}\r\n")
message(STATUS "Word list ${OUTPUT}: ${kept} words from the ${read} entries of ${WORDS}")
