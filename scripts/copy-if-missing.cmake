# Puts the shipped database beside the programs when none is there:
#   cmake -DFROM=<shipped kuptol.mdb> -DTO=<bin/kuptol.mdb> -P copy-if-missing.cmake
# An existing file (or a link, even a broken one) is the user's and is never
# touched. The copy is made under a temporary name and put in place whole.
if(EXISTS "${TO}" OR IS_SYMLINK "${TO}")
  return()
endif()
set(partial "${TO}.partial")
file(REMOVE "${partial}")
file(COPY_FILE "${FROM}" "${partial}")
# Never over a file that another build put there in the meantime: that one
# stays. (CMake may make the new name a second link to the copy, so the
# temporary name is removed in any case.)
file(RENAME "${partial}" "${TO}" NO_REPLACE RESULT renamed)
file(REMOVE "${partial}")
if(renamed STREQUAL "0")
  message(STATUS "Placed the shipped kuptol.mdb in ${TO}")
endif()
