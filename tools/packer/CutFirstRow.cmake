# Writes OUT/locale_en.json: SRC without its first row (so one key is missing).
file(READ ${SRC} doc)
string(JSON n LENGTH "${doc}")
if(n LESS 2)
  message(FATAL_ERROR "${SRC} has too few rows to cut one")
endif()
string(JSON doc REMOVE "${doc}" 0)
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/locale_en.json "${doc}")
