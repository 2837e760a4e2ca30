#!/usr/bin/env bash
# Pictures of the settings, pending-items and SIGEF-explanation windows in
# the light and the dark theme, for review:
# tests/dados/service_ui/<comando>-<tema>.png. The windows are opened by
# their typed commands in the demo, on the sample drawing, with a balance
# and one return note in a throw-away data folder.
#
#   tests/service/ui/capturas.sh [pasta-do-build]    (default: build-testes)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$raiz/build-testes}
demo=$build/platform/quarvel_demo
saida=$raiz/tests/dados/service_ui
[ -x "$demo" ] || { echo "Compile o alvo quarvel_demo em $build primeiro." >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A screen as large as a desk's, so every window opens at its natural size.
cat >"$tmp/tela.json" <<'FIM'
{"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}]}
FIM
export HOME="$tmp/casa" XDG_CONFIG_HOME="$tmp/casa/config" QUARVEL_ZELVAR_DIR="$tmp/zelvar"
export QT_QPA_PLATFORM="offscreen:configfile=$tmp/tela.json"
mkdir -p "$QUARVEL_ZELVAR_DIR/devolutivas"
cat >"$QUARVEL_ZELVAR_DIR/config.json" <<'FIM'
{"servidor": "https://servico.zelvar.invalid/v1", "bancoColetivo": true, "validadeMatriculaDias": 30,
 "creditosRestantes": 2500, "creditosPlano": 5000}
FIM
cat >"$QUARVEL_ZELVAR_DIR/devolutivas/20240315-080000-1000.json" <<'FIM'
{"formato": "QuarvelZelvarDevolutiva", "id": "20240315-080000-1000", "uf": "GO", "comarca": "Silvânia",
 "cartorio": "Cartório de Registro de Imóveis de Silvânia", "prenotacao": "12.345",
 "exigencias": [
  {"texto": "Apresentar a anuência do confrontante Sebastião Pereira de Almeida com firma reconhecida.",
   "categoria": 1, "responsavel": 1, "resolvida": false},
  {"texto": "Retificar a área do memorial descritivo.", "categoria": 0, "responsavel": 0, "resolvida": true}]}
FIM

mkdir -p "$saida"
for tema in claro escuro; do
    for comando in ZELCONFIG PENDENTES EXPLICARSIGEF; do
        "$demo" --tema "$tema" --comando "$comando" --captura "$saida/$comando-$tema.png" 2>/dev/null
        echo "$saida/$comando-$tema.png"
    done
done
