# Compiler flags of a fuzzing build: the whole core under AddressSanitizer and
# UndefinedBehaviorSanitizer, with libFuzzer's coverage. Clang only; elsewhere the option is off.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "KORIMBO_FUZZ needs clang (CXX=clang++); the fuzz targets are left out")
    set(KORIMBO_FUZZ OFF)
    return()
endif()
# -O1 with line tables only, the usual flags of a fuzzing build: a sanitizer's report still names
# file and line, and the whole core builds in about half the time of -O2 -g.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                    -O1 -gline-tables-only)
add_link_options(-fsanitize=address,undefined)
