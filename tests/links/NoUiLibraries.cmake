# cmake -DPROGRAMS="a;b" -DDIRECTORIES="..." -P NoUiLibraries.cmake
# Fails when any of the programs needs, directly or through its libraries, SDL, SQLite or
# fribidi: the puzzle tools are built on the generator and the core alone.
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${PROGRAMS}
  DIRECTORIES ${DIRECTORIES}
  RESOLVED_DEPENDENCIES_VAR resolved
  UNRESOLVED_DEPENDENCIES_VAR unresolved)
set(found "")
foreach(lib IN LISTS resolved unresolved)
  get_filename_component(name "${lib}" NAME)
  if(name MATCHES "^lib(SDL2|sqlite3|fribidi)")
    list(APPEND found "${name}")
  endif()
endforeach()
if(unresolved)
  message(STATUS "not found on disk (checked by name only): ${unresolved}")
endif()
if(found)
  message(FATAL_ERROR "needs ${found}")
endif()
message(STATUS "${PROGRAMS}: no SDL, SQLite or fribidi among ${resolved}")
