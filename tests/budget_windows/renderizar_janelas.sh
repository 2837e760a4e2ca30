#!/usr/bin/env bash
# The budget windows in the dark and the light theme, tab by tab, as their
# tests picture them (the test build's teste_budget_windows), with the saved
# budgets and the profiles window the demo opens, by scripts/capturas.sh:
# into PASTA (default build/capturas) with its index. Look at them after
# any change to a window's layout: every label reads whole and every field
# shows its figure.
#
#   tests/budget_windows/renderizar_janelas.sh [PASTA]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
exec bash "$raiz/scripts/capturas.sh" "${1:-}" orcamento-abas ORCAMENTO PERFILREGIAO REALPREVISTO
