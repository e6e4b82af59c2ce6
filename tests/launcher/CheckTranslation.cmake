# cmake -DLUPDATE=... -DINCLUDE=root -DTS=launcher_en.ts -DSOURCES="a.cpp;b.h" -DWORK=dir -P CheckTranslation.cmake
# Fails when a text of the sources is missing from the translation: lupdate, run on a
# copy, would have to add it.
file(MAKE_DIRECTORY "${WORK}")
configure_file("${TS}" "${WORK}/check.ts" COPYONLY)
execute_process(COMMAND "${LUPDATE}" -I "${INCLUDE}" -locations none -no-obsolete ${SOURCES} -ts "${WORK}/check.ts"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${err}")
endif()
if(NOT out MATCHES "\\(0 new and")
  message(FATAL_ERROR "texts of the launcher without an English form:\n${out}\n"
                      "run: cmake --build build --target nx_launcher_lupdate, then translate them")
endif()
file(READ "${WORK}/check.ts" after)
file(READ "${TS}" before)
if(NOT after STREQUAL before)
  message(FATAL_ERROR "launcher_en.ts is not as lupdate keeps it: run the nx_launcher_lupdate target")
endif()
