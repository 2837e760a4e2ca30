#!/usr/bin/python3
"""Reads the reply letter DOCX with python-docx, as a word processor would,
and prints each paragraph's text and format as JSON:
python3 resposta_docx.py ARQUIVO.docx"""
import json
import sys

import docx


def formato(p):
    tamanhos = sorted({r.font.size.pt for r in p.runs if r.font.size is not None})
    return {
        "texto": p.text,
        "alinhamento": str(p.paragraph_format.alignment),
        "depoisPt": p.paragraph_format.space_after.pt if p.paragraph_format.space_after is not None else None,
        "tamanhos": tamanhos,
        "negrito": any(bool(r.bold) for r in p.runs),
    }


def main(caminho):
    d = docx.Document(caminho)
    secao = d.sections[0]
    print(json.dumps({
        "paginaMm": [round(secao.page_width.mm), round(secao.page_height.mm)],
        "paragrafos": [formato(p) for p in d.paragraphs],
        "tabelas": len(d.tables),
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
