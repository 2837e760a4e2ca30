#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencias.sh
nucleos=$(nproc)

# Every C++ file in the one code format, before anything is built.
bash scripts/formato.sh

cmake -S . -B build-testes -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVAR_SANITIZADORES=ON
cmake --build build-testes -j"$nucleos"

# A short, bounded run of the fuzz targets (clang with libFuzzer).
if [ -x fuzz/rodar.sh ]; then
    fuzz/rodar.sh
fi

# Last, so that its summary closes the output. A failed test runs once more:
# on a loaded machine the leak checker itself now and then crashes at exit
# ("Tracer caught signal 11", reading the toolkit's thread-local storage)
# after the test has passed; a real failure fails twice.
ctest --test-dir build-testes -j"$nucleos" --output-on-failure --timeout 600 --repeat until-pass:2
