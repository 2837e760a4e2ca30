#!/usr/bin/env bash
# Pictures of the registry (after "Trazer do desenho aberto" on the sample)
# and of the document bank (a few versions, one deed certificate past its
# validity) in the light and the dark theme, by scripts/capturas.sh: into
# PASTA (default build/capturas) with its index.
#
#   tests/record_windows/capturas_cadastro.sh [PASTA]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
exec bash "$raiz/scripts/capturas.sh" "${1:-}" CADASTRO DOCUMENTOS
