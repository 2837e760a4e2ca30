#!/usr/bin/env bash
# Pictures of the registry and document-bank windows in the light and the
# dark theme, for review: tests/dados/record_windows/<comando>-<tema>.png.
# The registry holds the sample drawing's owners and neighbours, brought by
# "Trazer do desenho aberto"; the bank holds a few versions, one of them a
# deed certificate past its validity, in a throw-away data folder.
#
#   tests/record_windows/capturas_cadastro.sh [pasta-do-build]    (default: build-testes)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$raiz/build-testes}
demo=$build/platform/quarvel_demo
saida=$raiz/tests/dados/record_windows
[ -x "$demo" ] || { echo "Compile o alvo quarvel_demo em $build primeiro." >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/casa" XDG_CONFIG_HOME="$tmp/casa/config" QUARVEL_ZELVAR_DIR="$tmp/zelvar"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$QUARVEL_ZELVAR_DIR/banco"
antiga=$(date -d '-200 days' +%Y-%m-%d)
recente=$(date -d '-10 days' +%Y-%m-%d)
cat >"$QUARVEL_ZELVAR_DIR/banco/indice.json" <<FIM
{"documentos": [
 {"id": "d1", "tipo": "matricula", "uf": "GO", "comarca": "Silvânia", "cartorio": "Cartório de Registro de Imóveis de Silvânia",
  "cns": "02.547-8", "numero": "23.456", "descricao": "inteiro teor", "data": "$recente", "arquivo": "",
  "campos": {"proprietarios": "José Antônio Ribeiro"}, "projetos": ["p1"], "adicionado": "$recente"},
 {"id": "d2", "tipo": "matricula", "uf": "GO", "comarca": "Silvânia", "cartorio": "Cartório de Registro de Imóveis de Silvânia",
  "cns": "02.547-8", "numero": "23456", "descricao": "certidão antiga", "data": "$antiga", "arquivo": "",
  "campos": {}, "projetos": [], "adicionado": "$antiga"},
 {"id": "d3", "tipo": "ccir", "uf": "GO", "comarca": "Silvânia", "cartorio": "", "cns": "", "numero": "950.041.123.456-7",
  "descricao": "CCIR 2024", "data": "$antiga", "arquivo": "", "campos": {}, "projetos": [], "adicionado": "$antiga"},
 {"id": "d4", "tipo": "matricula", "uf": "", "comarca": "Silvânia", "cartorio": "", "cns": "025478", "numero": "8.910",
  "descricao": "de uma ficha", "data": "$recente", "arquivo": "", "campos": {}, "projetos": [], "adicionado": "$recente"}
]}
FIM

mkdir -p "$saida"
for tema in claro escuro; do
    "$demo" --tema "$tema" --comando CADASTRO --clicar zelCadDoDesenho --captura "$saida/CADASTRO-$tema.png" 2>/dev/null
    echo "$saida/CADASTRO-$tema.png"
    "$demo" --tema "$tema" --comando DOCUMENTOS --captura "$saida/DOCUMENTOS-$tema.png" 2>/dev/null
    echo "$saida/DOCUMENTOS-$tema.png"
done
