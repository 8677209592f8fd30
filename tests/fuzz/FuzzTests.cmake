# CTest entries of the game's build: one builds this folder as its own project with
# clang++ into <build>/fuzz, then each fuzz target runs over its seed corpus for a bounded
# number of inputs. A crash, a sanitizer report or a failed check fails the entry; without
# clang++ the entries are skipped.
set(kalv_fuzz_build ${CMAKE_BINARY_DIR}/fuzz)
set(kalv_fuzz_runner ${CMAKE_CURRENT_LIST_DIR}/RunFuzz.sh)

add_test(NAME fuzz.build
         COMMAND sh ${kalv_fuzz_runner} build ${CMAKE_COMMAND} ${CMAKE_CURRENT_LIST_DIR} ${kalv_fuzz_build})
set_tests_properties(fuzz.build PROPERTIES SKIP_RETURN_CODE 77 FIXTURES_SETUP kalv_fuzzers TIMEOUT 900)

foreach(target language_file settings_file)
  add_test(NAME fuzz.${target}
           COMMAND sh ${kalv_fuzz_runner} run ${kalv_fuzz_build}/fuzz_${target}
                   ${CMAKE_CURRENT_LIST_DIR}/corpus/${target} ${kalv_fuzz_build}/work/${target})
  set_tests_properties(fuzz.${target} PROPERTIES SKIP_RETURN_CODE 77 FIXTURES_REQUIRED kalv_fuzzers TIMEOUT 300)
endforeach()
