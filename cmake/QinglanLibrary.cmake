# ql_folder_library(<target> LIBS <deps...>): a static library of every .cpp/.ui in the
# calling folder (not its subfolders), so adding a file needs no edit here.
function(ql_folder_library target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# What every test runs with. Resume positions and screenshots of the players a test runs stay
# in the build tree (the test home's user-dirs.dirs names its Pictures folder). Every test
# sees the player's own (Chinese) texts, whatever the locale of the machine; a test of another
# language sets its locale itself. The session bus address
# reaches no bus: without one, libdbus (in the web engine, say) would fork to start a bus,
# and a fork in a process of many threads can stop the child for good under AddressSanitizer
# (an allocator lock taken by another thread at the fork), leaving the test hanging at exit.
# A test that needs a bus starts its own.
file(WRITE ${CMAKE_BINARY_DIR}/test-home/config/user-dirs.dirs
  "XDG_PICTURES_DIR=\"${CMAKE_BINARY_DIR}/test-home/pictures\"\n")
set(QL_TEST_ENVIRONMENT "QINGLAN_BUILD_DIR=${CMAKE_BINARY_DIR};QINGLAN_SOURCE_DIR=${CMAKE_SOURCE_DIR};XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-home/state;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config;LANG=C.UTF-8;LC_ALL=;LC_MESSAGES=;LANGUAGE=;DBUS_SESSION_BUS_ADDRESS=unix:path=${CMAKE_BINARY_DIR}/test-home/no-session-bus")

# Every test runs on a display and in a runtime folder of its own, so ctest may run them side by side.
set(QL_TEST_LAUNCHER ${CMAKE_SOURCE_DIR}/tests/support/with-display)

# ql_add_test(<name> <sources...> LIBS <deps...>): one Qt Test executable, registered with CTest.
function(ql_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE Qt6::Test ql_testsupport ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${QL_TEST_LAUNCHER} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "${QL_TEST_ENVIRONMENT}")
endfunction()

# ql_link_as_program(<target>): links target as the program is linked: every library of its
# own whole, with their symbols exported, for the browser module (windows/) to call into.
function(ql_link_as_program target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  target_link_libraries(${target} PRIVATE "-Wl,--whole-archive" ql_app ql_windows_base ql_player ql_platform
    ql_skin ql_skin_crystal ql_skin_engine ql_gfx ql_assets "-Wl,--no-whole-archive")
  add_dependencies(${target} qinglan-player-web)
endfunction()
