# A build never rewrites the kuptol.mdb beside the programs: it is the user's.
# Builds the database target of this source tree in a scratch folder, uses the
# placed database, remakes the shipped one (as a change of the schema or of a
# catalogue does) and builds again.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -P rebuild_keeps_db.cmake
file(REMOVE_RECURSE "${WORK_DIR}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
endfunction()
function(build)
  run(${CMAKE_COMMAND} --build "${WORK_DIR}" --target kuptol_db)
endfunction()
function(expect_content path expected what)
  file(READ "${path}" content HEX)
  file(READ "${expected}" wanted HEX)
  if(NOT content STREQUAL wanted)
    message(FATAL_ERROR "${what}: ${path} differs from ${expected}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
    -DKUPTOL_TESTS=OFF -DKUPTOL_EDITION=4 -DCMAKE_BUILD_TYPE=Debug)
set(user "${WORK_DIR}/bin/kuptol.mdb")
set(shipped "${WORK_DIR}/share/kuptol.mdb")
set(used "${WORK_DIR}/used.mdb")

# The first build places the shipped database beside the programs.
build()
if(NOT EXISTS "${shipped}")
  message(FATAL_ERROR "the build made no shipped database at ${shipped}")
endif()
expect_content("${user}" "${shipped}" "first build")
file(GLOB left "${WORK_DIR}/bin/kuptol.mdb?*")
if(left)
  message(FATAL_ERROR "the build left ${left} beside the programs")
endif()

# The user works on it; the shipped database is then remade.
file(WRITE "${used}" "an agent stored, the schema upgraded")
file(COPY_FILE "${used}" "${user}")
file(REMOVE "${shipped}")
build()
if(NOT EXISTS "${shipped}")
  message(FATAL_ERROR "the rebuild did not remake the shipped database")
endif()
expect_content("${user}" "${used}" "after a rebuild")

# A second build with nothing to remake keeps it too.
build()
expect_content("${user}" "${used}" "after a build with nothing to do")

# A link there (even a broken one) is the user's as well.
file(REMOVE "${user}")
file(CREATE_LINK "${WORK_DIR}/elsewhere.mdb" "${user}" SYMBOLIC)
build()
if(NOT IS_SYMLINK "${user}" OR EXISTS "${WORK_DIR}/elsewhere.mdb")
  message(FATAL_ERROR "the build replaced or followed a link in place of kuptol.mdb")
endif()

# Without one, the next build places the shipped database again.
file(REMOVE "${user}")
build()
expect_content("${user}" "${shipped}" "after the user removed it")

file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "A rebuild keeps the user's kuptol.mdb.")
