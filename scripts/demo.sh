#!/usr/bin/env bash
# Installs what is missing, builds, and starts the stand-in Quarvel host with
# the Zelvar plug-in loaded on the sample drawing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencias.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVAR_TESTES=OFF
cmake --build build -j"$(nproc)" --target quarvel_demo

demo=build/platform/quarvel_demo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$demo" "$@"
fi
echo "Sem tela gráfica: a demonstração foi aberta fora da tela e a imagem salva em demo.png."
echo "Para usar a janela, rode sob um servidor X virtual: xvfb-run -a $demo"
QT_QPA_PLATFORM=offscreen "$demo" --captura demo.png "$@"
