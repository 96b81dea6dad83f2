# Build helpers shared by every folder: libraries split into portable and Win32 halves, and their test programs.

# Warnings for the project's own targets (third-party code keeps its own flags). Batched builds include each
# source into a batch file, and GCC then takes a source's file-local types for a header's and warns about their
# linkage; that warning says nothing about the sources as written (clang has no such warning).
function(quill_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Moves a program's debug sections into NAME.debug beside it, linked by name for the debuggers: Wine reads the
# whole program file at every start, and the debug sections are most of it.
function(quill_split_debug target)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${target}> $<TARGET_FILE_BASE_NAME:${target}>.debug
        COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE_BASE_NAME:${target}>.debug
                $<TARGET_FILE_NAME:${target}>
        WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
        VERBATIM)
endfunction()

# quill_delay_import(<library>): the target <library>_delayed, the system library <library> imported at its first
# call instead of at the start of the program. Loading some system libraries costs a start dearly under Wine (the
# spooler's reads its printers into the registry, the multimedia one reads every time zone), and a start calls
# nothing in them. The linker makes the delayed imports from an import library of the short kind, which
# llvm-dlltool makes when configuring from the functions of the toolchain's own import library.
function(quill_delay_import library)
    find_library(import_lib lib${library}.a NO_CACHE REQUIRED)
    # LLVM's nm reads an import library in a fraction of the time the toolchain's own takes.
    find_program(llvm_nm_tool NAMES llvm-nm llvm-nm-14 REQUIRED)
    find_program(dlltool_tool ${QUILL_MINGW_TRIPLE}-dlltool REQUIRED)
    find_program(llvm_dlltool_tool NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)
    execute_process(COMMAND ${dlltool_tool} --identify ${import_lib} OUTPUT_VARIABLE dll
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${llvm_nm_tool} -g --defined-only ${import_lib} OUTPUT_VARIABLE symbols
                    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "I __imp_[A-Za-z0-9_@]+" imports "${symbols}")
    list(TRANSFORM imports REPLACE "^I __imp_" "")
    list(REMOVE_DUPLICATES imports)
    list(JOIN imports "\n" exports)
    set(folder ${CMAKE_BINARY_DIR}/delay-imports)
    set(definition "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
    # Made again only when its exports change: a new library would relink every program that uses it, and a
    # configure during a test run (tools/run configures before it starts the program) would replace programs
    # that other tests are starting.
    set(written "")
    if(EXISTS ${folder}/${library}.def AND EXISTS ${folder}/lib${library}.a)
        file(READ ${folder}/${library}.def written)
    endif()
    if(NOT written STREQUAL definition)
        file(MAKE_DIRECTORY ${folder})
        file(WRITE ${folder}/${library}.def "${definition}")
        execute_process(COMMAND ${llvm_dlltool_tool} -m i386:x86-64 -d ${folder}/${library}.def
                                -l ${folder}/lib${library}.a
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    add_library(${library}_delayed STATIC IMPORTED GLOBAL)
    set_target_properties(${library}_delayed PROPERTIES IMPORTED_LOCATION ${folder}/lib${library}.a
                                                        INTERFACE_LINK_LIBRARIES delayimp
                                                        INTERFACE_LINK_OPTIONS -Wl,--delayload=${dll})
endfunction()

# The native build is also the fuzz build: its libraries carry libFuzzer's coverage instrumentation, the fuzz
# targets link libFuzzer and the test programs link as any other (the sanitizer runtime answers the coverage hooks).
option(QUILL_FUZZ "Instrument the libraries for libFuzzer and link the fuzz targets with it (clang only)" OFF)

# Keeps the Win32-only part of a source list when building for Windows; the portable part always.
function(quill_select_sources out)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "PORTABLE;WIN32")
    set(sources ${ARG_PORTABLE})
    if(QUILL_WIN32)
        list(APPEND sources ${ARG_WIN32})
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# quill_library(<name> PORTABLE <srcs...> WIN32 <srcs...> DEPENDS <libs...> [WIN32_DEPENDS <libs...>])
# A static library of the sources this build uses. When a build has none of them (a Win32-only library in the
# native build, say) the name still exists as an interface target, so dependants link unchanged.
function(quill_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "PORTABLE;WIN32;DEPENDS;WIN32_DEPENDS")
    quill_select_sources(sources PORTABLE ${ARG_PORTABLE} WIN32 ${ARG_WIN32})
    set(depends ${ARG_DEPENDS})
    if(QUILL_WIN32)
        list(APPEND depends ${ARG_WIN32_DEPENDS})
    endif()
    if(sources)
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
        quill_warnings(${name})
        if(QUILL_FUZZ)
            target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
        endif()
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} ${scope} ${depends})
endfunction()

# quill_tests(<exe> PORTABLE <srcs...> WIN32 <srcs...> DEPENDS <libs...> [WINE_SECONDS <s>] [WINE_SHARDS <n>])
# One GoogleTest program registered as one CTest test of the same name, run in its own build folder
# (under Wine in the Win32 build, through CMAKE_CROSSCOMPILING_EMULATOR). Nothing is made without sources.
# WINE_SECONDS: about how long the program runs alone under Wine.
# WINE_SHARDS: under Wine the program runs as that many tests (<exe>.1 ...), each a share of its tests with a Wine
# server of its own, so that no one of them runs near the time limit on a slow machine and a parallel ctest spreads
# them over its processors.
function(quill_tests exe)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "WINE_SECONDS;WINE_SHARDS" "PORTABLE;WIN32;DEPENDS")
    quill_select_sources(sources PORTABLE ${ARG_PORTABLE} WIN32 ${ARG_WIN32})
    if(NOT sources)
        return()
    endif()
    add_executable(${exe} ${sources})
    quill_warnings(${exe})
    # A test program spends its time in the libraries it tests, which keep the build's optimisation; its own code
    # compiles unoptimised, in about half the time (three fifths of each build's compiling is test code).
    target_compile_options(${exe} PRIVATE -O0)
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${exe} PRIVATE ${ARG_DEPENDS} gmock gtest_main)
    if(QUILL_WIN32 AND ARG_WINE_SHARDS)
        quill_wine_shards(${exe} ${ARG_WINE_SHARDS} "${ARG_WINE_SECONDS}")
        return()
    endif()
    add_test(NAME ${exe} COMMAND ${exe} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${exe} PROPERTIES TIMEOUT 600)
    # A parallel ctest starts the tests of highest cost first. It learns the times of a build folder's runs, but a
    # fresh build folder (every CI run) has none and starts them in the order they were declared: a long program
    # declared late would run alone at the end while the other processors idle.
    if(QUILL_WIN32 AND ARG_WINE_SECONDS)
        set_tests_properties(${exe} PROPERTIES COST ${ARG_WINE_SECONDS})
    endif()
endfunction()

# The shards of a test program under Wine: GoogleTest runs the share the environment names. Each shard runs in a
# copy of the prefix of its own (the emulator's copy is named after the program, which all shards share).
function(quill_wine_shards exe shards seconds)
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(name ${exe}.${number})
        add_test(NAME ${name}
                 COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-run --copy-to ${QUILL_WINE_PREFIX}.programs/${name}
                         --prefix ${QUILL_WINE_PREFIX} $<TARGET_FILE:${exe}>
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${name} PROPERTIES TIMEOUT 600
                             ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
        if(seconds)
            math(EXPR cost "(${seconds} + ${shards} - 1) / ${shards}")
            set_tests_properties(${name} PROPERTIES COST ${cost})
        endif()
    endforeach()
endfunction()

# quill_batch_by_family(<target> <regex>): compiles a target's sources in one batch per family instead of in
# batches of a fixed size, for targets whose families name their file-local helpers alike. A source's family is
# the first group <regex> matches in its file name; sources that match nothing form one family of their own.
function(quill_batch_by_family target regex)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        get_filename_component(name ${source} NAME)
        set(family shared)
        if(name MATCHES "${regex}")
            set(family ${CMAKE_MATCH_1})
        endif()
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${family})
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# quill_batch_sources(): compiles the sources of every target of this project that asks for batches (the
# UNITY_BUILD property, with UNITY_BUILD_MODE, UNITY_GROUP and CMAKE_UNITY_BUILD_BATCH_SIZE as CMake reads them)
# in batch files written here instead of CMake's own. CMake's batch files name each source by its absolute path,
# so a clone in another folder hashes different text and the compiler cache has to preprocess every batch to find
# its entry; these name each source relative to the batch file, which is the same text in every clone. Call it
# once, after every folder has made its targets.
function(quill_batch_sources)
    quill_targets_below(${PROJECT_SOURCE_DIR} targets)
    set(batched_targets "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(batched ${target} UNITY_BUILD)
        get_target_property(source_dir ${target} SOURCE_DIR)
        # Third-party targets (the test framework) keep CMake's batches, whose paths lie outside every clone.
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source_dir} ours)
        if(ours AND batched AND type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
            quill_batch_target(${target} members_${target})
            list(APPEND batched_targets ${target})
        endif()
    endforeach()
    # Sources are taken out of the compile only once every target has chosen its batches: one source in two
    # targets of a folder (a test host, a measuring helper) is a single source file there, and marking it for the
    # first target would hide it from the second.
    foreach(target IN LISTS batched_targets)
        set_source_files_properties(${members_${target}} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
        set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    endforeach()
endfunction()

# Every build-system target made in Folder and the folders below it, into Out.
function(quill_targets_below folder out)
    get_directory_property(found DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
    get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        quill_targets_below(${subfolder} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# A source CMake would compile on its own in a batched target: not C++, or with flags of its own.
function(quill_batchable target source out)
    set(${out} FALSE PARENT_SCOPE)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
        return()
    endif()
    foreach(property SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
                     INCLUDE_DIRECTORIES)
        get_source_file_property(value ${source} TARGET_DIRECTORY ${target} ${property})
        if(value)
            return()
        endif()
    endforeach()
    set(${out} TRUE PARENT_SCOPE)
endfunction()

# Writes Target's batch files and adds them to it; Out receives the sources they hold.
function(quill_batch_target target out)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(binary_dir ${target} BINARY_DIR)
    get_target_property(mode ${target} UNITY_BUILD_MODE)
    get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
    set(folder ${binary_dir}/CMakeFiles/${target}.dir/Batches)
    set(groups "")
    set(count 0)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
        quill_batchable(${target} ${source} batchable)
        if(NOT batchable)
            continue()
        endif()
        if(mode STREQUAL "GROUP")
            get_source_file_property(group ${source} TARGET_DIRECTORY ${target} UNITY_GROUP)
            if(NOT group)
                continue()
            endif()
        else()
            math(EXPR group "${count} / ${size}")
            math(EXPR count "${count} + 1")
        endif()
        if(NOT group IN_LIST groups)
            list(APPEND groups ${group})
            set(members_${group} "")
        endif()
        list(APPEND members_${group} ${source})
    endforeach()
    set(batched "")
    set(batch_files "")
    foreach(group IN LISTS groups)
        set(text "")
        foreach(source IN LISTS members_${group})
            cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${folder} OUTPUT_VARIABLE included)
            string(APPEND text "#include \"${included}\"\n")
        endforeach()
        # Written only when the text changes, so a configure leaves unchanged batches unbuilt.
        file(CONFIGURE OUTPUT ${folder}/batch_${group}.cpp CONTENT "${text}" @ONLY)
        list(APPEND batch_files ${folder}/batch_${group}.cpp)
        list(APPEND batched ${members_${group}})
    endforeach()
    # Last batch first, as CMake links its own: the order of the static constructors, and with it the order in
    # which a test program registers and runs its tests, stays what it was with CMake's batches.
    list(REVERSE batch_files)
    target_sources(${target} PRIVATE ${batch_files})
    set(${out} ${batched} PARENT_SCOPE)
endfunction()

# Adds each listed folder that has a CMakeLists.txt; folders appear as their owners create them.
function(quill_add_folders)
    foreach(folder IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# quill_benchmarks(<exe> PORTABLE <srcs...> DEPENDS <libs...>)
# A Google Benchmark program of portable code, native build only. It is built with everything else, so it keeps
# compiling, but it is no test: run it by hand from an optimised build for meaningful figures.
function(quill_benchmarks exe)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "PORTABLE;DEPENDS")
    if(QUILL_WIN32 OR NOT ARG_PORTABLE)
        return()
    endif()
    find_package(benchmark REQUIRED)
    add_executable(${exe} ${ARG_PORTABLE})
    quill_warnings(${exe})
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${exe} PRIVATE ${ARG_DEPENDS} benchmark::benchmark_main)
endfunction()
