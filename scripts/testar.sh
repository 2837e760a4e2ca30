#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencias.sh
nucleos=$(nproc)

# Every C++ file in the one code format, before anything is built.
bash scripts/formato.sh

# The benchmarks are built with the tests and each run once at a small size
# (bench/rodar.sh, after the build): a change that stops one compiling, or
# measuring, fails this command.
# Line tables are all a sanitizer's report reads (the file and line of each
# frame): full debug information made every object a quarter larger and
# each compile a fifth slower. LLVM's linker links these large programs in a
# third of the time of the default one. The programs are linked at a fixed
# address (-no-pie): a position-independent test program carried 2.3 million
# relocations that every one of the ~1,400 test processes applied at start,
# 40% of a short test's time.
ligador=-fuse-ld=lld
# The tests on by name: a build folder reused from a configure without them
# would otherwise keep them off.
cmake -S . -B build-testes -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVAR_TESTES=ON -DZELVAR_SANITIZADORES=ON \
    -DZELVAR_BENCHMARKS=ON \
    -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 "-DCMAKE_EXE_LINKER_FLAGS=$ligador -no-pie" \
    -DCMAKE_SHARED_LINKER_FLAGS=$ligador -DCMAKE_MODULE_LINKER_FLAGS=$ligador
cmake --build build-testes -j"$nucleos"

# Every benchmark program once, at a small size; through bash, as the fuzzing.
bash bench/rodar.sh

# A short, bounded run of the fuzz targets (clang with libFuzzer).
# Run through bash, so that a lost run bit cannot skip it.
bash fuzz/rodar.sh

# Last, so that its summary closes the output. On a loaded machine the leak
# checker's own tracer now and then crashes at exit ("Tracer caught signal 11",
# reading the toolkit's thread-local storage) after the test has passed: only
# a test whose own output shows its pass and then that crash runs once more,
# and its name is printed; any other failure fails the command at once
# (scripts/repetir_rastreador.py decides). A run that finds no test fails:
# ctest alone says "No tests were found!!!" and ends as if all had passed.
resultados=$PWD/build-testes/resultados.xml
if ctest --test-dir build-testes -j"$nucleos" --no-tests=error --output-on-failure --timeout 600 \
    --test-output-size-failed 10000000 --output-junit "$resultados"; then
    exit 0
fi
repetir=$(/usr/bin/python3 scripts/repetir_rastreador.py "$resultados")
ctest --test-dir build-testes -j"$nucleos" --no-tests=error --output-on-failure --timeout 600 -R "$repetir"
