# Clang for the libFuzzer targets: the one scripts/install-deps.sh installs on
# this Debian release (16 on Debian 12, 19 on Debian 13). Clang 14, Debian
# 12's default, cannot compile GCC 12's <ranges>.
find_program(CMAKE_CXX_COMPILER NAMES clang++-19 clang++-16 REQUIRED
    DOC "Clang C++ compiler with libFuzzer")
