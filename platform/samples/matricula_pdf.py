#!/usr/bin/python3
"""Writes the sample deed certificate of the Fazenda Boa Esperança,
matricula-23456.pdf beside this script: one A4 page of plain text in
Helvetica, the boundary description in the magnetic bearings, braças and
metres of an old deed. The stand-in service reads it as
servico/lances_matricula.matricula-23456.json says.
    python3 platform/samples/matricula_pdf.py"""
import os
import zlib

LINHAS = [
    ("B", "REGISTRO DE IMÓVEIS DA COMARCA DE SILVÂNIA - GO"),
    ("B", "CERTIDÃO DE INTEIRO TEOR - MATRÍCULA Nº 23.456"),
    ("", ""),
    ("", "IMÓVEL: Fazenda Boa Esperança, zona rural do município de Silvânia/GO, com a área de"),
    ("", "duzentos e dezoito hectares (218,00 ha), dentro das seguintes divisas e confrontações:"),
    ("", "Começa no marco cravado à margem da Estrada Municipal SLV-040, junto à porteira da sede;"),
    ("", "daí segue com o rumo S 83°32' E e 387,5 braças pela estrada; daí SE 37°33' e 741,3 m"),
    ("", "confrontando com Sebastião Pereira de Almeida; daí S 07°34' W e 291,5 braças com o mesmo;"),
    ("", "daí 59°58' SW e 670,0 m com Raimundo Nonato Ferreira; daí N 81°21' W e 312,5 braças com"),
    ("", "os herdeiros de João Mendes; daí NO 32°53' e 654,6 m com a Fazenda Vale do Corumbá; daí"),
    ("", "N 02°57' E e 271 braças com a mesma; daí rumo nordeste 42 graus e 18 minutos e 550,2 m"),
    ("", "com a mesma; e daí, pela cerca, até o marco inicial, fechando o perímetro."),
    ("", ""),
    ("", "Rumos magnéticos da época do registro. Medidas em braças de 2,20 m e em metros."),
    ("", ""),
    ("", "Silvânia, 14 de março de 1968. O Oficial."),
]


def texto_pdf(s):
    b = s.encode("cp1252")
    return b.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)")


def conteudo():
    partes = [b"BT", b"/F1 10 Tf", b"13 TL", b"56 780 Td"]
    for estilo, linha in LINHAS:
        fonte = b"/F2 11 Tf" if estilo == "B" else b"/F1 10 Tf"
        partes += [fonte, b"(" + texto_pdf(linha) + b") Tj", b"T*"]
    partes.append(b"ET")
    return b"\n".join(partes)


def pdf_de_uma_pagina(conteudo, titulo, nivel=-1):
    """One A4 page with Helvetica and Helvetica-Bold (/F1, /F2) drawing the
    content stream given, compressed at zlib's level nivel."""
    fluxo = zlib.compress(conteudo, nivel)
    objetos = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
        b"/Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> /Contents 6 0 R >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
        b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(fluxo) + fluxo + b"\nendstream",
        b"<< /Title (" + texto_pdf(titulo) + b") /Producer (Quarvel Zelvar - amostra) >>",
    ]
    saida = b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"
    posicoes = []
    for i, corpo in enumerate(objetos, 1):
        posicoes.append(len(saida))
        saida += b"%d 0 obj\n" % i + corpo + b"\nendobj\n"
    xref = len(saida)
    saida += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objetos) + 1)
    for p in posicoes:
        saida += b"%010d 00000 n \n" % p
    saida += b"trailer\n<< /Size %d /Root 1 0 R /Info 7 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objetos) + 1, xref)
    return saida


def main():
    destino = os.path.join(os.path.dirname(os.path.abspath(__file__)), "matricula-23456.pdf")
    with open(destino, "wb") as f:
        f.write(pdf_de_uma_pagina(conteudo(), "Matricula 23.456"))


if __name__ == "__main__":
    main()
