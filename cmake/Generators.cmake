# Bison and re2c run at build time; their output stays in the build tree. The grammars need
# GNU Bison 3.8 (the --header option below is new in it), the lexers re2c 3.0 (the settings of
# frame/scanner.re and frame/scanner_local.re are written for it): an older one stops the
# configure step with the version needed, rather than the build with a generator's error.
# -DBISON_EXECUTABLE=<path> and -DRE2C_EXECUTABLE=<path> choose others than those on the PATH.
find_package(BISON 3.8 REQUIRED)

find_program(RE2C_EXECUTABLE re2c)
if(NOT RE2C_EXECUTABLE)
  message(FATAL_ERROR "re2c 3.0 or later is needed to generate the lexers, and none was found "
                      "(Debian: re2c; -DRE2C_EXECUTABLE=<path> names one that is not on the PATH).")
endif()
execute_process(COMMAND ${RE2C_EXECUTABLE} --version
                OUTPUT_VARIABLE QUORVEL_RE2C_VERSION_OUTPUT ERROR_QUIET RESULT_VARIABLE QUORVEL_RE2C_RESULT)
if(QUORVEL_RE2C_RESULT EQUAL 0 AND QUORVEL_RE2C_VERSION_OUTPUT MATCHES "re2c ([0-9]+(\\.[0-9]+)*)")
  set(QUORVEL_RE2C_VERSION ${CMAKE_MATCH_1})
else()
  message(FATAL_ERROR "re2c 3.0 or later is needed to generate the lexers; ${RE2C_EXECUTABLE} "
                      "did not tell its version (re2c --version).")
endif()
if(QUORVEL_RE2C_VERSION VERSION_LESS 3.0)
  message(FATAL_ERROR "re2c 3.0 or later is needed to generate the lexers; ${RE2C_EXECUTABLE} "
                      "is re2c ${QUORVEL_RE2C_VERSION}.")
endif()

# quorvel_bison(<target> <grammar.y>): generates <name>.cpp and <name>.hpp in the
# target's binary directory and adds them to the target.
function(quorvel_bison target grammar)
  get_filename_component(name ${grammar} NAME_WE)
  set(out_cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  set(out_hpp ${CMAKE_CURRENT_BINARY_DIR}/${name}.hpp)
  add_custom_command(
    OUTPUT ${out_cpp} ${out_hpp}
    COMMAND ${BISON_EXECUTABLE} -Wall ${QUORVEL_GENERATOR_WERROR} --language=c++ -o ${out_cpp} --header=${out_hpp}
            ${CMAKE_CURRENT_SOURCE_DIR}/${grammar}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${grammar}
    COMMENT "bison ${grammar}")
  target_sources(${target} PRIVATE ${out_cpp} ${out_hpp})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# quorvel_re2c(<target> <lexer.re> [DEPENDS files...]): 16-bit code units, conditions on.
function(quorvel_re2c target lexer)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  get_filename_component(name ${lexer} NAME_WE)
  set(out_cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  add_custom_command(
    OUTPUT ${out_cpp}
    COMMAND ${RE2C_EXECUTABLE} --wide-chars --conditions -W ${QUORVEL_GENERATOR_WERROR} --no-generation-date
            --no-version -I ${CMAKE_SOURCE_DIR} -o ${out_cpp} ${CMAKE_CURRENT_SOURCE_DIR}/${lexer}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${lexer} ${CMAKE_SOURCE_DIR}/frame/scanner.re ${CMAKE_SOURCE_DIR}/frame/scanner_local.re ${ARG_DEPENDS}
    COMMENT "re2c ${lexer}")
  target_sources(${target} PRIVATE ${out_cpp})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# quorvel_program(<name> SOURCES ... GRAMMARS ... LEXERS ...): one program of the suite. Every
# source but main.cpp, with the generated lexers and parsers, goes into the library
# <name>_core, so a test can build the program's lexer on a text; main.cpp makes the program.
function(quorvel_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;GRAMMARS;LEXERS" ${ARGN})
  set(core_sources ${ARG_SOURCES})
  list(REMOVE_ITEM core_sources main.cpp)
  add_library(${name}_core STATIC ${core_sources})
  foreach(grammar IN LISTS ARG_GRAMMARS)
    quorvel_bison(${name}_core ${grammar})
  endforeach()
  set(grammar_headers "")
  foreach(grammar IN LISTS ARG_GRAMMARS)
    get_filename_component(gname ${grammar} NAME_WE)
    list(APPEND grammar_headers ${CMAKE_CURRENT_BINARY_DIR}/${gname}.hpp)
  endforeach()
  foreach(lexer IN LISTS ARG_LEXERS)
    quorvel_re2c(${name}_core ${lexer} DEPENDS ${grammar_headers})
  endforeach()
  target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC quorvel_frame)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_core)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The program's fuzz target, in fuzzing builds.
  if(QUORVEL_FUZZ AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz.cpp)
    add_executable(${name}_fuzz fuzz.cpp ${CMAKE_SOURCE_DIR}/tests/fuzz/sanitizer_options.cpp)
    target_link_libraries(${name}_fuzz PRIVATE ${name}_core)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
    add_dependencies(quorvel_fuzz_targets ${name}_fuzz)
  endif()
  quorvel_link_time_optimised(${name}_core)
  quorvel_link_time_optimised(${name})
endfunction()

# quorvel_link_time_optimised(<target>): a library the programs link, or a program, in a build
# with link-time optimisation (QUORVEL_IPO); a library's objects are fat where the tests or
# benchmarks link it too (QUORVEL_FAT_OBJECTS).
function(quorvel_link_time_optimised target)
  if(NOT QUORVEL_IPO)
    return()
  endif()
  set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
  get_target_property(type ${target} TYPE)
  if(QUORVEL_FAT_OBJECTS AND NOT type STREQUAL "EXECUTABLE")
    target_compile_options(${target} PRIVATE -ffat-lto-objects)
  endif()
endfunction()
