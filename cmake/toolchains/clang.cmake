# Clang for the libFuzzer targets: the one scripts/install-deps.sh installs on
# this Debian release (16 on Debian 12, 19 on Debian 13). Clang 14, Debian
# 12's default, cannot compile GCC 12's <ranges>.
#
# A machine may hold a newer clang than the one installed for us without its
# sanitizer runtimes (clang-19 from bookworm's updates, say, with no
# libclang-rt-19-dev), so the newest clang whose libFuzzer runtime is present
# is taken, not merely the newest clang.
set(_pimask_clang_versions 19 16)
foreach(_version IN LISTS _pimask_clang_versions)
    file(GLOB _runtime "/usr/lib/llvm-${_version}/lib/clang/*/lib/*/libclang_rt.fuzzer*.a")
    if(_runtime)
        find_program(CMAKE_CXX_COMPILER NAMES clang++-${_version}
            DOC "Clang C++ compiler with libFuzzer")
        if(CMAKE_CXX_COMPILER)
            break()
        endif()
    endif()
endforeach()
# None with its runtime: take any, and let the compiler check say what is missing.
list(TRANSFORM _pimask_clang_versions PREPEND clang++- OUTPUT_VARIABLE _names)
find_program(CMAKE_CXX_COMPILER NAMES ${_names} REQUIRED DOC "Clang C++ compiler with libFuzzer")
