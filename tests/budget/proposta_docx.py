#!/usr/bin/python3
"""Reads a proposal DOCX with python-docx, as a word processor would, and
prints what it found as JSON: python3 proposta_docx.py ARQUIVO.docx"""
import json
import sys

import docx
from docx.oxml.ns import qn


def main(caminho):
    d = docx.Document(caminho)
    rodape = d.sections[0].footer
    campos = [t.text for t in rodape._element.iter(qn("w:instrText"))]
    secao = d.sections[0]
    print(json.dumps({
        "paginaMm": [round(secao.page_width.mm), round(secao.page_height.mm)],
        "paragrafos": [p.text for p in d.paragraphs],
        "estilos": [p.style.name for p in d.paragraphs],
        "tabelas": [[[c.text for c in linha.cells] for linha in t.rows] for t in d.tables],
        "imagens": [[s.width, s.height] for s in d.inline_shapes],
        "rodape": [p.text for p in rodape.paragraphs],
        "camposRodape": campos,
        "tabRodape": [t.position.twips for t in rodape.paragraphs[0].paragraph_format.tab_stops],
        "colunaTexto": secao.page_width.twips - secao.left_margin.twips - secao.right_margin.twips,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
