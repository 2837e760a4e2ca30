#!/usr/bin/env bash
# The budget editor's road on the sample drawing, played by itself: a new
# budget (ORCAMENTO), the property's polygon picked in the drawing, cut into
# four sections at four of its vertices, and the proposal written as PDF and
# opened. Arguments join the demo's road after that: --clicar zelOrcDocx
# writes the proposal as DOCX too. The office data live in a data folder of the demonstration's own
# (demo-orcamento/zelvar), so the user's settings are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencias.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVAR_TESTES=OFF
cmake --build build -j"$(nproc)" --target quarvel_demo

saida="$PWD/demo-orcamento"
rm -rf "$saida"
mkdir -p "$saida/zelvar"
# The proposal needs the office's name and its technical manager.
cat >"$saida/zelvar/escritorio.json" <<'JSON'
{
    "empresa": "Terra Firme Agrimensura",
    "documento": "12.345.678/0001-95",
    "cidadeUf": "Silvânia/GO",
    "telefone": "(62) 3332-0000",
    "email": "contato@terrafirme.com.br",
    "prefixo": "TF",
    "proximoNumero": 1,
    "responsavel": "Maria Souza",
    "titulo": "Engenheira Agrimensora",
    "crea": "1012345678",
    "credenciamento": "ABCD"
}
JSON
export QUARVEL_ZELVAR_DIR="$saida/zelvar"

# The sample's perimeter, vertex by vertex; the boundary changes type at
# the first, third, fifth and seventh.
vertices=ABCD-M-0001,ABCD-M-0002,ABCD-P-0003,ABCD-P-0004,ABCD-V-0005,ABCD-M-0006,ABCD-P-0007,ABCD-V-0008
cortes=ABCD-M-0001,ABCD-P-0003,ABCD-V-0005,ABCD-P-0007
roteiro=(--comando ORCAMENTO
    --escolher "$vertices" --clicar zelOrcPoligono
    --escolher "$cortes" --clicar zelOrcDividir
    --clicar zelOrcPdf --salvar-em "$saida"
    "$@") # more steps of the road: --clicar zelOrcDocx writes the DOCX too

demo=build/platform/quarvel_demo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "A proposta será gravada em $saida e aberta no leitor de PDF."
    exec "$demo" "${roteiro[@]}"
fi

QT_QPA_PLATFORM=offscreen "$demo" "${roteiro[@]}" --captura "$saida/orcamento.png"
pdf=$(find "$saida" -maxdepth 1 -name 'Proposta *.pdf' -print -quit)
if [ -z "$pdf" ]; then
    echo "A proposta não foi gravada; veja $saida/orcamento.png." >&2
    exit 1
fi
echo "Sem tela gráfica: o editor foi aberto fora da tela."
echo "  editor do orçamento: $saida/orcamento.png"
echo "  proposta:            $pdf"
if command -v pdftoppm >/dev/null; then
    pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "$saida/proposta"
    echo "  primeira página:     $saida/proposta.png"
fi
