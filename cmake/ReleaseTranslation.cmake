# cmake -DLRELEASE=<lrelease> -DTS=<ts> -DQM=<qm> -DSOURCE_TS=<the translation's source> -P:
# compiles TS into QM and fails, leaving no QM, when any text is left untranslated.
execute_process(COMMAND ${LRELEASE} ${TS} -qm ${QM}
  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE result)
set(missing "")
if(NOT result EQUAL 0)
  set(missing "lrelease failed:\n${report}")
elseif(report MATCHES "([0-9]+) unfinished" AND NOT CMAKE_MATCH_1 EQUAL 0)
  set(missing "${CMAKE_MATCH_1} text(s) unfinished")
elseif(report MATCHES "Ignored ([0-9]+) untranslated")
  set(missing "${CMAKE_MATCH_1} text(s) untranslated")
endif()
if(missing)
  file(REMOVE ${QM})
  message(FATAL_ERROR "${SOURCE_TS}: ${missing}. Run `cmake --build <build> --target update_translations`, "
    "translate the texts marked unfinished (Qt Linguist, or by hand), and build again.\n${report}")
endif()
