# Small helpers shared by the module CMakeLists files.

# nautilex_library(NAME SOURCES ... [DEPS ...]): a static library of one module,
# its headers reached from the source root ("common/text/FieldReader.h").
function(nautilex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# nautilex_test(NAME SOURCES ... [DEPS ...]): a GoogleTest program under build/tests,
# each of its tests registered with CTest. Its main (tests/TestMain.cpp) sets the
# headless defaults SDL_AUDIODRIVER=dummy and QT_QPA_PLATFORM=offscreen.
function(nautilex_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  # A missing test source stops the configure: a test never disappears unnoticed.
  foreach(source IN LISTS ARG_SOURCES)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "test ${name}: ${source} does not exist")
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/TestMain.cpp)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    NAUTILEX_BUILD_DIR="${CMAKE_BINARY_DIR}"
    NAUTILEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 30)
endfunction()

# nautilex_module(NAME [DEPS ...]): a module library of every .cpp in the calling folder.
function(nautilex_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    nautilex_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)  # headers only, so far
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# nautilex_fuzzer(NAME SOURCES ... [DEPS ...] [CORPUS dir]): a libFuzzer target
# (LLVMFuzzerTestOneInput) when NAUTILEX_FUZZ is on; otherwise a plain program that
# runs every file of its seed corpus once, registered as a test, so the handlers
# stay exercised in every build.
function(nautilex_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(NAUTILEX_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/CorpusDriver.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(ARG_CORPUS AND NOT NAUTILEX_FUZZ)
    add_test(NAME fuzz-corpus.${name} COMMAND ${name} ${ARG_CORPUS})
  endif()
  # ./nautilex fuzz reads the list of targets and their seed corpora.
  set_property(GLOBAL APPEND PROPERTY NAUTILEX_FUZZ_TARGETS "${name} ${ARG_CORPUS}")
endfunction()

# nautilex_e2e_program(NAME SOURCES ... [DEPS ...] [NEEDS target ...]): a program that
# drives whole programs (GoogleTest's own main), in build/tests, told the build folder;
# NEEDS are the programs it runs.
function(nautilex_e2e_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;NEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest_main ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE NAUTILEX_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(ARG_NEEDS)
    add_dependencies(${name} ${ARG_NEEDS})
  endif()
endfunction()

# nautilex_x_cases(PROGRAM SUITE PREFIX [SCREEN WxH] [TIMEOUT s] [ENVIRONMENT ...]
#                  CASES ...): each case SUITE.CASE of PROGRAM as the test PREFIX.CASE, in
# an X server of its own (so cases run side by side), skipped when the case skips.
function(nautilex_x_cases program suite prefix)
  cmake_parse_arguments(ARG "" "SCREEN;TIMEOUT" "ENVIRONMENT;CASES" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1024x768)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  foreach(case IN LISTS ARG_CASES)
    add_test(NAME ${prefix}.${case}
      COMMAND ${NAUTILEX_WITH_XVFB} -s "-screen 0 ${ARG_SCREEN}x24" $<TARGET_FILE:${program}>
              --gtest_filter=${suite}.${case})
    set_tests_properties(${prefix}.${case} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    if(ARG_ENVIRONMENT)
      set_tests_properties(${prefix}.${case} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
    endif()
  endforeach()
endfunction()
