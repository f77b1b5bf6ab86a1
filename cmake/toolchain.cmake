# Compiler flags, ccache and the precompiled headers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Zub Zorph needs clang 19 or later (try: cmake --preset dev). "
                        "GCC 12 destroys the temporaries of a co_await expression twice.")
endif()

set(FLAVOUR dev CACHE STRING "dev, release, sanitize or fuzz")
set(SANITIZERS -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
set(FLAGS_dev -O0 -gline-tables-only -DDEVELOPMENT_BUILD)
set(FLAGS_release -O2 -DNDEBUG)
set(FLAGS_sanitize -O1 -gline-tables-only -fno-omit-frame-pointer -DDEVELOPMENT_BUILD -D_GLIBCXX_ASSERTIONS ${SANITIZERS})
# The sanitizers, and the coverage that guides libFuzzer. Only the fuzzers link its driver.
set(FLAGS_fuzz ${FLAGS_sanitize} -fsanitize=fuzzer-no-link)

# No fused multiply-add: a seed must replay exactly on every machine.
set(COMMON_FLAGS -std=c++20 -pthread -ffp-contract=off -DGLM_FORCE_CTOR_INIT ${FLAGS_${FLAVOUR}})
add_compile_options(${COMMON_FLAGS} -fdebug-compilation-dir=. -Wall -Wextra -Werror
    -Wno-unused-parameter -Wno-range-loop-construct -Wno-missing-field-initializers -Wno-missing-designated-field-initializers)
# The standard library of Debian 12 trips this warning itself, inside std::stable_sort.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-pthread -fuse-ld=lld)
if(FLAVOUR STREQUAL sanitize OR FLAVOUR STREQUAL fuzz)
    add_link_options(${SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

if(DEFINED ENV{XDG_CACHE_HOME})
    set(USER_CACHE $ENV{XDG_CACHE_HOME}/zubzorph)
else()
    set(USER_CACHE $ENV{HOME}/.cache/zubzorph)
endif()

# Precompiles the given files of cmake/pch/ into one header and sets `result` to the options that use it.
# CMake's own precompiled headers lie in the build folder, which makes ccache miss between checkouts. These lie in the
# user's cache folder, under a key made of everything that they depend on.
function(precompile result)
    set(text "")
    foreach(name ${ARGN})
        file(READ ${CMAKE_SOURCE_DIR}/cmake/pch/${name} part)
        string(APPEND text "${part}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/pch/${name})
    endforeach()
    execute_process(COMMAND dpkg-query -W libc6-dev libstdc++-12-dev linux-libc-dev libfmt-dev libglm-dev libgtest-dev
        nlohmann-json3-dev OUTPUT_VARIABLE versions ERROR_QUIET)
    string(MD5 key "${text} ${COMMON_FLAGS} ${CMAKE_CXX_COMPILER_VERSION} ${versions}")
    set(header ${USER_CACHE}/pch/${key}.h)

    file(LOCK ${header}.lock GUARD FUNCTION)
    if(NOT EXISTS ${header}.pch OR NOT EXISTS ${header})
        file(WRITE ${header} "${text}")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${COMMON_FLAGS} -Xclang -fno-pch-timestamp
            -fpch-instantiate-templates -x c++-header ${header} -o ${header}.pch COMMAND_ERROR_IS_FATAL ANY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header}.pch)
    set(${result} -include-pch ${header}.pch PARENT_SCOPE)
endfunction()

precompile(PCH_COMMON common.h)
precompile(PCH_JSON common.h json.h)
precompile(PCH_TESTS common.h tests.h)
