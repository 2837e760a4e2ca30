#!/usr/bin/env bash
# Installs what is missing, builds, and starts the stand-in Quarvel host with
# the Zelvar plug-in loaded on the sample drawing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencias.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVAR_TESTES=OFF
cmake --build build -j"$(nproc)" --target quarvel_demo

# Without a display the demo opens offscreen itself and saves a picture of
# its window in demo.png.
exec build/platform/quarvel_demo "$@"
