# Makes the help pages from the project's documents: every docs/*.md is
# copied as it is (the pages link to each other by these names), and
# index.md lists them by their first heading.
#   cmake -DDOCS=<docs folder> -DOUT=<help folder> -P HelpPages.cmake
file(MAKE_DIRECTORY ${OUT})
file(GLOB pages RELATIVE ${DOCS} ${DOCS}/*.md)
list(SORT pages)
set(index "# Tallowmere Help\n\nThe pages of this help are the program's own documents.\n\n")
foreach(page IN LISTS pages)
    configure_file(${DOCS}/${page} ${OUT}/${page} COPYONLY)
    file(STRINGS ${DOCS}/${page} headings REGEX "^# " LIMIT_COUNT 1)
    string(REGEX REPLACE "^# " "" title "${headings}")
    if(title STREQUAL "")
        set(title ${page})
    endif()
    string(APPEND index "- [${title}](${page})\n")
endforeach()
file(WRITE ${OUT}/index.md.new "${index}")
configure_file(${OUT}/index.md.new ${OUT}/index.md COPYONLY)
file(REMOVE ${OUT}/index.md.new)
