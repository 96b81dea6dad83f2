# cmake -DSOURCE=<dir> -DDESTINATION=<dir> -P CopyData.cmake
# Copies every file under SOURCE to DESTINATION where the copy there is missing or older. Placeholder files
# (.keep) only make their folder exist.
file(GLOB_RECURSE files RELATIVE ${SOURCE} LIST_DIRECTORIES false ${SOURCE}/*)
foreach(file IN LISTS files)
    get_filename_component(folder ${DESTINATION}/${file} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    get_filename_component(name ${file} NAME)
    if(name STREQUAL ".keep")
        continue()
    endif()
    if(${SOURCE}/${file} IS_NEWER_THAN ${DESTINATION}/${file})
        file(COPY_FILE ${SOURCE}/${file} ${DESTINATION}/${file})
    endif()
endforeach()
