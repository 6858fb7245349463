# ql_translation(<target> <language>): compiles the interface translation
# assets/translations/qinglan-player_<language>.ts into <target>'s resources as
# ":/i18n/qinglan-player_<language>.qm".
#
# The build reads every source text of the interface again (lupdate, into a copy of the
# translation in the build tree), so a text added or changed in the code and not yet
# translated fails the build instead of showing up in Chinese. The target
# `update_translations` writes those texts into the translation beside the sources, for a
# translator to finish.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

function(ql_translation target language)
  set(ts_source ${PROJECT_SOURCE_DIR}/assets/translations/qinglan-player_${language}.ts)
  set(work ${CMAKE_BINARY_DIR}/translations)
  set(ts_build ${work}/qinglan-player_${language}.ts)
  set(qm ${work}/qinglan-player_${language}.qm)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.ui
    ${PROJECT_SOURCE_DIR}/player/*.cpp ${PROJECT_SOURCE_DIR}/player/*.h
    ${PROJECT_SOURCE_DIR}/windows/*.cpp ${PROJECT_SOURCE_DIR}/windows/*.h ${PROJECT_SOURCE_DIR}/windows/*.ui
    ${PROJECT_SOURCE_DIR}/platform/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.h
    ${PROJECT_SOURCE_DIR}/skin/*.cpp ${PROJECT_SOURCE_DIR}/skin/*.h)
  list(JOIN texts "\n" text_list)
  set(list_file ${work}/interface_sources.lst)
  file(WRITE ${list_file}.new "${text_list}\n")
  file(COPY_FILE ${list_file}.new ${list_file} ONLY_IF_DIFFERENT)

  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E copy ${ts_source} ${ts_build}
    COMMAND Qt6::lupdate -silent -I ${PROJECT_SOURCE_DIR} -locations none -no-obsolete @${list_file} -ts ${ts_build}
    COMMAND ${CMAKE_COMMAND} -DLRELEASE=$<TARGET_FILE:Qt6::lrelease> -DTS=${ts_build} -DQM=${qm}
      -DSOURCE_TS=${ts_source} -P ${PROJECT_SOURCE_DIR}/cmake/ReleaseTranslation.cmake
    DEPENDS ${ts_source} ${texts} ${list_file} ${PROJECT_SOURCE_DIR}/cmake/ReleaseTranslation.cmake
    COMMENT "Checking and compiling the ${language} translation" VERBATIM)
  qt_add_resources(${target} "qinglan_translation_${language}" PREFIX "/i18n" BASE ${work} FILES ${qm})

  if(NOT TARGET update_translations)
    add_custom_target(update_translations)
  endif()
  add_custom_target(update_translation_${language}
    COMMAND Qt6::lupdate -I ${PROJECT_SOURCE_DIR} -locations none -no-obsolete @${list_file} -ts ${ts_source}
    DEPENDS ${list_file} VERBATIM)
  add_dependencies(update_translations update_translation_${language})
endfunction()
