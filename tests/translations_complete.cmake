# Every text of the program has its English translation: lupdate, run over the sources
# into a copy of the committed translation, must find nothing unfinished.
# Arguments: -DLUPDATE=... -DSOURCE_DIR=... -DTS_FILE=... -DWORK_DIR=...
file(MAKE_DIRECTORY "${WORK_DIR}")
set(copy "${WORK_DIR}/duocula_en.ts")
configure_file("${TS_FILE}" "${copy}" COPYONLY)
execute_process(
    COMMAND "${LUPDATE}" -silent -no-obsolete -locations none -source-language de_DE
            -target-language en_GB "${SOURCE_DIR}/src" -ts "${copy}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result})")
endif()
file(READ "${copy}" ts)
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<[a-z]*comment>[^<]*</[a-z]*comment>[^<]*)*<translation type=\"unfinished\"" missing "${ts}")
list(LENGTH missing count)
if(count GREATER 0)
    string(REPLACE ";" "\n" listed "${missing}")
    message(FATAL_ERROR "${count} texts have no English translation:\n${listed}")
endif()
file(READ "${TS_FILE}" committed)
if(NOT committed STREQUAL ts)
    message(FATAL_ERROR "translations/duocula_en.ts is not up to date with the sources; run scripts/update-translations")
endif()
message(STATUS "every text is translated")
