#!/usr/bin/env bash
# Renders the sample proposal, as PDF and as DOCX through LibreOffice, to the
# reference pages in tests/dados/budget/proposta/. Look at them after any
# change to the proposal's layout, and commit them when they still read as
# something an office would send to its client.
#   tests/budget/renderizar_proposta.sh [PASTA_DE_BUILD]
set -euo pipefail

raiz=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$raiz/build}
destino=$raiz/tests/dados/budget/proposta
dpi=70

cmake --build "$build" --target teste_budget
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

ZELVAR_PROPOSTA_SAIDA="$trabalho" "$build/tests/teste_budget" \
    --gtest_filter='PropostaPdf.amostraComLogoPassaNosLeitoresDePdf:PropostaDocx.abreNoPythonDocxComTabelasRodapeECampoDePagina'
bash "$raiz/tests/formats/docx_para_pdf.sh" "$trabalho/docx" "$trabalho/proposta.docx"

mkdir -p "$destino"
rm -f "$destino"/pdf-*.png "$destino"/docx-*.png
pdftoppm -r "$dpi" -png "$trabalho/proposta.pdf" "$destino/pdf"
pdftoppm -r "$dpi" -png "$trabalho/docx/proposta.pdf" "$destino/docx"
ls -l "$destino"
