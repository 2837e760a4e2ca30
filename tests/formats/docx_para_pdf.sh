#!/usr/bin/env bash
# Converts DOCX files to PDF with LibreOffice, the way a word processor has
# to read them: docx_para_pdf.sh PASTA_SAIDA ARQUIVO.docx...
# Each ARQUIVO.docx becomes PASTA_SAIDA/ARQUIVO.pdf. LibreOffice runs with a
# throw-away home and profile, so the user's own is never touched.
# Exits 77 (skipped) when soffice is not installed, 1 when a PDF is missing.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "uso: $0 PASTA_SAIDA ARQUIVO.docx..." >&2
    exit 2
fi
if ! command -v soffice >/dev/null 2>&1; then
    echo "soffice ausente: conversão não testada" >&2
    exit 77
fi

saida=$1
shift
mkdir -p "$saida"
perfil=$(mktemp -d)
trap 'rm -rf "$perfil"' EXIT

HOME="$perfil" timeout 120 soffice -env:UserInstallation="file://$perfil/perfil" \
    --headless --norestore --convert-to pdf --outdir "$saida" "$@" >/dev/null 2>&1 || true

falhou=0
for docx in "$@"; do
    pdf="$saida/$(basename "${docx%.*}").pdf"
    if [ -s "$pdf" ]; then
        echo "ok: $pdf"
    else
        echo "não convertido: $docx" >&2
        falhou=1
    fi
done
exit $falhou
