#!/usr/bin/env bash
# Pictures of the settings, pending-items and SIGEF-explanation windows in
# the light and the dark theme, with a balance and one return note, by
# scripts/capturas.sh: into PASTA (default build/capturas) with its index.
#
#   tests/service/ui/capturas.sh [PASTA]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../../.." && pwd)
exec bash "$raiz/scripts/capturas.sh" "${1:-}" ZELCONFIG PENDENTES EXPLICARSIGEF
