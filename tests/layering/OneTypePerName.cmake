# Fails when two files define a class or struct of the same name in the same namespace.
#
#   cmake -DSOURCE_DIR=<src> [-DSKIP=<file;file>] -P OneTypePerName.cmake
#
# Two such definitions break the one-definition rule without a word from the compiler or the
# linker: each translation unit sees its own type, and the linker keeps one of the two sets of
# out-of-line members (a destructor, say) for both, so one type's objects are destroyed as the
# other's. An optimised build may inline the right one and hide it; a debug build crashes.
#
# The scan reads the definitions that start a line (namespace-scope types, the house style)
# and the namespace lines around them (`namespace a::b {` ... `}  // namespace a::b`); types in
# an anonymous namespace belong to their file and are left out. One file may define a name more
# than once (the branches of an #if). SKIP names files (below SOURCE_DIR) that stand in for
# another file's in another build and are never linked with it (the browser's font reader).
cmake_minimum_required(VERSION 3.20)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "OneTypePerName.cmake: give -DSOURCE_DIR=<folder to scan>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(SORT sources)

set(names "")
list(REMOVE_ITEM sources ${SKIP})
foreach(source IN LISTS sources)
  # Only the lines that open or close a namespace or start a type; a ';' in a line would split
  # it into two list items, which the patterns below do not mind.
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^(namespace|}|class |struct )")
  set(stack "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^namespace ([A-Za-z0-9_:]*) *{")
      set(ns "${CMAKE_MATCH_1}")
      if(ns STREQUAL "")
        set(ns "<anonymous>")
      endif()
      list(APPEND stack "${ns}")
    elseif(line MATCHES "^}  // namespace")
      if(stack)
        list(POP_BACK stack)
      endif()
    elseif(line MATCHES "^(class|struct) ([A-Za-z0-9_:]+)( final)? *(:[^:]|{|$)")
      set(type "${CMAKE_MATCH_2}")
      if(line MATCHES "^(class|struct) [A-Za-z0-9_:]+ *$")
        continue()  # the name alone on its line: the definition's brace may follow, or not
      endif()
      if("<anonymous>" IN_LIST stack)
        continue()
      endif()
      string(REPLACE ";" "::" scope "${stack}")
      set(qualified "${scope}::${type}")
      string(MAKE_C_IDENTIFIER "${qualified}" key)
      if(DEFINED where_${key})
        if(NOT where_${key} STREQUAL source)
          string(APPEND found "\n  ${qualified}: ${where_${key}} and ${source}")
        endif()
      else()
        set(where_${key} "${source}")
      endif()
    endif()
  endforeach()
endforeach()

if(found)
  message(FATAL_ERROR "types defined twice in one namespace (rename one):${found}")
endif()
message(STATUS "every namespace-scope type of ${SOURCE_DIR} is defined in one file")
