# Compiler flags of a fuzzing build: the whole core under AddressSanitizer and
# UndefinedBehaviorSanitizer, with libFuzzer's coverage. Clang only; elsewhere the option is off.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "KORIMBO_FUZZ needs clang (CXX=clang++); the fuzz targets are left out")
    set(KORIMBO_FUZZ OFF)
    return()
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
