#!/usr/bin/python3
"""Reads a reconstitution study DOCX with python-docx, as a word processor
would, and prints what it found as JSON: python3 estudo_docx.py ARQUIVO.docx"""
import json
import sys

import docx
from docx.oxml.ns import qn


def larguras(tabela):
    grade = tabela._tbl.find(qn("w:tblGrid"))
    return [int(c.get(qn("w:w"))) for c in grade.findall(qn("w:gridCol"))]


def main(caminho):
    d = docx.Document(caminho)
    secao = d.sections[0]
    print(json.dumps({
        "paginaMm": [round(secao.page_width.mm), round(secao.page_height.mm)],
        "colunaTexto": secao.page_width.twips - secao.left_margin.twips - secao.right_margin.twips,
        "paragrafos": [p.text for p in d.paragraphs],
        "tabelas": [[[c.text for c in linha.cells] for linha in t.rows] for t in d.tables],
        "larguras": [larguras(t) for t in d.tables],
        "imagens": [[s.width, s.height] for s in d.inline_shapes],
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
