#!/usr/bin/env bash
# Renders the budget settings windows, in the dark and in the light theme,
# to the reference pictures in tests/dados/budget_windows/. Look at them
# after any change to a window's layout, and commit them when every label
# still reads whole and every field shows its figure.
#   tests/budget_windows/renderizar_janelas.sh [PASTA_DE_BUILD]
set -euo pipefail

raiz=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$raiz/build}
destino=$raiz/tests/dados/budget_windows

cmake --build "$build" --target teste_budget_windows
mkdir -p "$destino"
rm -f "$destino"/*.png
QT_QPA_PLATFORM=offscreen ZELVAR_JANELAS_SAIDA="$destino" "$build/tests/teste_budget_windows" \
    --gtest_filter='*.retratoNosDoisTemas'
ls -l "$destino"
