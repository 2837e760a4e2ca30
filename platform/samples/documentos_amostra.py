#!/usr/bin/python3
"""Writes the sample documents of the Fazenda Boa Esperança, the property of
the sample drawing fazenda-boa-esperanca.json, into documentos/ beside this
script, and the stand-in service's reading of each one into
servico/ler.<arquivo>.json: the owners' and the spouse's identity
documents, the marriage certificate, the final excerpt of each neighbour's
deed, the neighbours' identity documents and one phone photo whose name says
nothing, all in one folder as an engineer receives them (../README.md lists
them). Images are PNG written through zlib with a small font drawn here;
PDFs are one A4 page of Helvetica text. Every page says "AMOSTRA — documento
fictício"; none copies an official layout or emblem.

The readings agree with the sample drawing except in two planted places:
Ana Beatriz's CNH is read with one CPF digit wrong (the card shows the right
one), and Sebastião's deed excerpt calls him "casado" where the drawing
says "viúvo" (the deed was never told of his wife's death). José Antônio's RG
is read by the existing servico/ler.rg-jose-antonio-ribeiro.json, which this
script reads and never writes.
    python3 platform/samples/documentos_amostra.py"""
import json
import math
import os
import re
import struct
import zlib

from matricula_pdf import pdf_de_uma_pagina, texto_pdf

AQUI = os.path.dirname(os.path.abspath(__file__))
PASTA = os.path.join(AQUI, "documentos")
SERVICO = os.path.join(AQUI, "servico")
MARCA = "AMOSTRA — documento fictício"

# --------------------------------------------------------------- the font
# 5 × 7 capitals, digits and signs; accents are drawn above the letter and
# the cedilla below it, so every text is written in capitals.
GLIFOS = {
    "A": ".###." "#...#" "#...#" "#####" "#...#" "#...#" "#...#",
    "B": "####.#...##...#####.#...##...#####.",
    "C": ".###.#...##....#....#....#...#.###.",
    "D": "###..#..#.#...##...##...##..#.###..",
    "E": "######....#....####.#....#....#####",
    "F": "######....#....####.#....#....#....",
    "G": ".###.#...##....#.####...##...#.####",
    "H": "#...##...##...#######...##...##...#",
    "I": ".###...#....#....#....#....#...###.",
    "J": "..###...#....#....#....#.#..#..##..",
    "K": "#...##..#.#.#..##...#.#..#..#.#...#",
    "L": "#....#....#....#....#....#....#####",
    "M": "#...###.###.#.##.#.##...##...##...#",
    "N": "#...##...###..##.#.##..###...##...#",
    "O": ".###.#...##...##...##...##...#.###.",
    "P": "####.#...##...#####.#....#....#....",
    "Q": ".###.#...##...##...##.#.##..#..##.#",
    "R": "####.#...##...#####.#.#..#..#.#...#",
    "S": ".#####....#.....###.....#....#####.",
    "T": "#####..#....#....#....#....#....#..",
    "U": "#...##...##...##...##...##...#.###.",
    "V": "#...##...##...##...##...#.#.#...#..",
    "W": "#...##...##...##.#.##.#.##.#.#.#.#.",
    "X": "#...##...#.#.#...#...#.#.#...##...#",
    "Y": "#...##...#.#.#...#....#....#....#..",
    "Z": "#####....#...#...#...#...#....#####",
    "0": ".###.#...##..###.#.###..##...#.###.",
    "1": "..#...##....#....#....#....#...###.",
    "2": ".###.#...#....#...#...#...#...#####",
    "3": "#####" "...#." "..#.." "...#." "....#" "#...#" ".###.",
    "4": "...#...##..#.#.#..#.#####...#....#.",
    "5": "######....####.....#....##...#.###.",
    "6": "..##..#...#....####.#...##...#.###.",
    "7": "#####....#...#...#...#....#....#...",
    "8": ".###.#...##...#.###.#...##...#.###.",
    "9": ".###.#...##...#.####....#...#..##..",
    " ": "." * 35,
    ".": "..........................##...##..",
    ",": ".....................##....#...#...",
    "-": "....." "....." "....." ".###." "....." "....." ".....",
    "/": ".........#...#...#...#...#.........",
    ":": ".......##...##.........##...##.....",
    ";": ".......##...##.........##....#...#.",
    "(": "...#...#...#....#....#.....#.....#.",
    ")": ".#.....#.....#....#....#...#...#...",
    "º": ".##..#..#..##......................",
    "ª": ".##..#..#..###.....................",
    "°": ".##..#..#..##......................",
    "—": "...............#####...............",
    "'": "..#....#...........................",
    "+": ".......#....#..#####..#....#.......",
    "=": "..........#####.....#####..........",
    "·": "..............##...##..............",
}
ACENTOS = {
    "Á": ("A", "agudo"), "À": ("A", "grave"), "Â": ("A", "circunflexo"), "Ã": ("A", "til"),
    "É": ("E", "agudo"), "Ê": ("E", "circunflexo"), "Í": ("I", "agudo"), "Ó": ("O", "agudo"),
    "Ô": ("O", "circunflexo"), "Õ": ("O", "til"), "Ú": ("U", "agudo"), "Ü": ("U", "trema"),
    "Ç": ("C", "cedilha"),
}
MARCAS = {  # two rows above the letter (the cedilla: below)
    "agudo": ["...#.", "..#.."],
    "grave": [".#...", "..#.."],
    "circunflexo": ["..#..", ".#.#."],
    "til": [".##.#", "#..#."],
    "trema": [".#.#.", "....."],
    "cedilha": ["..#..", ".##.."],
}
LARGURA, ALTURA = 5, 7  # the glyph; a cell is 6 × 11 with the marks


def pontos_do_caractere(c):
    """The lit cells (column, row) of a character, rows 0-1 for the accent,
    2-8 for the letter and 9-10 for the cedilla."""
    base, marca = ACENTOS.get(c, (c, None))
    desenho = GLIFOS.get(base, GLIFOS["-"])
    desenho = desenho.ljust(35, ".")
    pontos = [(i % 5, 2 + i // 5) for i, p in enumerate(desenho[:35]) if p == "#"]
    if marca:
        linhas = MARCAS[marca]
        topo = 9 if marca == "cedilha" else 0
        for r, linha in enumerate(linhas):
            pontos += [(x, topo + r) for x, p in enumerate(linha) if p == "#"]
    return pontos


# ------------------------------------------------------------- the picture
BRANCO, PRETO, CINZA, CLARO, VERMELHO, MESA, SOMBRA, FAIXA = range(8)
PALETA = [
    (255, 255, 255), (25, 25, 30), (110, 112, 118), (236, 240, 244),
    (196, 30, 36), (92, 70, 52), (60, 45, 34), (225, 232, 222),
]


class Imagem:
    def __init__(self, largura, altura, fundo=BRANCO):
        self.largura, self.altura = largura, altura
        self.px = bytearray([fundo]) * (largura * altura)

    def retangulo(self, x, y, l, a, cor):
        for yy in range(max(0, y), min(self.altura, y + a)):
            inicio = yy * self.largura
            self.px[inicio + max(0, x):inicio + min(self.largura, x + l)] = bytes([cor]) * (
                min(self.largura, x + l) - max(0, x))

    def moldura(self, x, y, l, a, cor, espessura=2):
        self.retangulo(x, y, l, espessura, cor)
        self.retangulo(x, y + a - espessura, l, espessura, cor)
        self.retangulo(x, y, espessura, a, cor)
        self.retangulo(x + l - espessura, y, espessura, a, cor)

    @staticmethod
    def largura_do_texto(texto, escala):
        return len(texto) * 6 * escala

    def texto(self, x, y, texto, escala=2, cor=PRETO):
        """Writes texto in capitals with its top-left at (x, y)."""
        for i, c in enumerate(texto.upper()):
            for cx, cy in pontos_do_caractere(c):
                self.retangulo(x + (i * 6 + cx) * escala, y + cy * escala, escala, escala, cor)

    def centrado(self, y, texto, escala=2, cor=PRETO):
        self.texto((self.largura - self.largura_do_texto(texto, escala)) // 2, y, texto, escala, cor)

    def png(self):
        def bloco(tipo, dados):
            return struct.pack(">I", len(dados)) + tipo + dados + struct.pack(">I", zlib.crc32(tipo + dados))
        linhas = b"".join(b"\x00" + bytes(self.px[y * self.largura:(y + 1) * self.largura])
                          for y in range(self.altura))
        return (b"\x89PNG\r\n\x1a\n"
                + bloco(b"IHDR", struct.pack(">IIBBBBB", self.largura, self.altura, 8, 3, 0, 0, 0))
                + bloco(b"PLTE", b"".join(bytes(c) for c in PALETA))
                + bloco(b"tEXt", b"Description\x00" + MARCA.replace("—", "-").encode("latin-1"))
                + bloco(b"IDAT", zlib.compress(linhas, 9))
                + bloco(b"IEND", b""))


def quebrar(texto, largura):
    """The text in lines of at most largura characters, broken at spaces."""
    linhas, atual = [], ""
    for palavra in texto.split():
        if atual and len(atual) + 1 + len(palavra) > largura:
            linhas.append(atual)
            atual = palavra
        else:
            atual = (atual + " " + palavra).strip()
    if atual:
        linhas.append(atual)
    return linhas


def cartao(titulo, campos):
    """A plain card: the sample mark above and below, the title and each
    field's label over its value."""
    img = Imagem(720, 470)
    img.moldura(0, 0, 720, 470, CINZA, 3)
    img.retangulo(3, 3, 714, 34, FAIXA)
    img.centrado(11, MARCA, 2, VERMELHO)
    img.texto(24, 52, titulo, 3, PRETO)
    y = 100
    for rotulo, valor in campos:
        img.texto(24, y, rotulo, 1, CINZA)
        y += 14
        for linha in quebrar(valor, 55):
            img.texto(24, y, linha, 2, PRETO)
            y += 24
        y += 4
    img.retangulo(3, 433, 714, 34, FAIXA)
    img.centrado(441, MARCA, 2, VERMELHO)
    return img


def fotografado(img, graus=-4.0):
    """The card as a phone photo of it lying on a table: turned a little,
    with a shadow, on a dark background."""
    foto = Imagem(860, 620, MESA)
    cx, cy = foto.largura / 2, foto.altura / 2
    cos, sen = math.cos(math.radians(graus)), math.sin(math.radians(graus))
    meio_l, meio_a = img.largura / 2, img.altura / 2
    for sombra, cor in ((10, SOMBRA), (0, None)):
        for y in range(foto.altura):
            for x in range(foto.largura):
                dx, dy = x - cx - sombra, y - cy - sombra
                u = cos * dx + sen * dy + meio_l
                v = -sen * dx + cos * dy + meio_a
                if 0 <= u < img.largura and 0 <= v < img.altura:
                    foto.px[y * foto.largura + x] = cor if cor is not None else img.px[
                        int(v) * img.largura + int(u)]
    return foto


# ---------------------------------------------------------------- the PDFs
def pagina_pdf(titulo, blocos, moldura=False):
    """One A4 page: a light diagonal AMOSTRA behind, the sample mark at the
    top and at the foot, the title, then blocks of (label, text): a label in
    bold over its text, or a plain paragraph when the label is empty."""
    partes = [b"q 0.90 g BT /F2 110 Tf 0.819 0.574 -0.574 0.819 120 230 Tm (AMOSTRA) Tj ET Q"]

    def linha(fonte, tamanho, x, y, texto, cor=b"0 g"):
        partes.append(b"BT " + cor + b" /" + fonte + b" %d Tf %d %d Td (" % (tamanho, x, y)
                      + texto_pdf(texto) + b") Tj ET")

    linha(b"F2", 11, 56, 806, MARCA, b"0.77 0.12 0.14 rg")
    linha(b"F2", 11, 56, 28, MARCA, b"0.77 0.12 0.14 rg")
    linha(b"F2", 14, 56, 770, titulo)
    y = 740
    topo = y + 16
    for rotulo, texto in blocos:
        if rotulo:
            linha(b"F2", 9, 64, y, rotulo, b"0.35 g")
            y -= 14
        for parte in quebrar(texto, 92):
            linha(b"F1", 10, 64, y, parte)
            y -= 14
        y -= 8
    if moldura:
        partes.append(b"0.4 G 1 w 52 %d 491 %d re S" % (y + 6, topo - y - 6))
    return b"\n".join(partes)


def pdf(conteudo, titulo):
    return pdf_de_uma_pagina(conteudo, titulo, 9)


def data_br(iso):
    a, m, d = iso.split("-")
    return "%s/%s/%s" % (d, m, a)


def jose():
    """José Antônio's values, as the existing reading of his RG has them."""
    with open(os.path.join(SERVICO, "ler.rg-jose-antonio-ribeiro.json"), encoding="utf-8") as f:
        leitura = json.load(f)
    c = leitura["campos"]
    return dict(nome=c["nome"], cpf=c["cpf"], rg=c["rg"], nascimento=c["nascimento"], filiacao=c["filiacao"],
                expedicao=leitura["data"], naturalidade="Silvânia/GO")


JOSE = jose()
MARIA = dict(nome="Maria Aparecida Ribeiro", cpf="527.318.946-28", rg="3.456.789 SSP/GO", nascimento="22/05/1965",
             filiacao="João Batista Moreira e Terezinha de Jesus Moreira", expedicao="2016-07-04",
             naturalidade="Vianópolis/GO")
ANA = dict(nome="Ana Beatriz Ribeiro Costa", cpf="639.402.715-43", rg="5.678.901 SSP/GO", nascimento="03/02/1990",
           filiacao="José Antônio Ribeiro e Maria Aparecida Ribeiro", expedicao="2021-02-10",
           naturalidade="Silvânia/GO")
# The one digit the reading gets wrong: 715 read as 718.
CPF_LIDO_DA_ANA = "639.402.718-43"
CARLOS = dict(nome="Carlos Eduardo Ribeiro", cpf="274.159.863-00", rg="5.912.334 SSP/GO", nascimento="27/10/1988",
              filiacao="José Antônio Ribeiro e Maria Aparecida Ribeiro", expedicao="2012-09-17",
              naturalidade="Silvânia/GO")
SEBASTIAO = dict(nome="Sebastião Pereira de Almeida", cpf="815.263.704-17", rg="1.987.654 SSP/GO",
                 nascimento="09/03/1948", filiacao="Benedito Pereira de Almeida e Ana Rosa de Almeida",
                 expedicao="2010-05-20", naturalidade="Silvânia/GO")
RAIMUNDO = dict(nome="Raimundo Nonato Ferreira", cpf="932.640.518-42", rg="4.321.098 SSP/GO",
                nascimento="30/11/1955", filiacao="Francisco Nonato Ferreira e Joana Maria Ferreira",
                expedicao="2014-01-08", naturalidade="Leopoldo de Bulhões/GO")
ANTONIO = dict(nome="Antônio Carlos Mendes", cpf="701.583.629-77", rg="2.109.876 SSP/GO", nascimento="15/04/1955",
               filiacao="João Mendes Filho e Rosa Carvalho Mendes", expedicao="2009-08-12",
               naturalidade="Silvânia/GO")
LUCIA = dict(nome="Lúcia Helena Mendes", cpf="356.902.184-05", rg="2.210.987 SSP/GO", nascimento="02/12/1957",
             filiacao="Olavo Pires da Silva e Helena Pires da Silva", expedicao="2017-03-29",
             naturalidade="Bela Vista de Goiás/GO")
CNS = "025478"
CARTORIO = "Registro de Imóveis de Silvânia/GO (CNS 02.547-8)"


def campos_de_identidade(p, cpf=None):
    return {"nome": p["nome"], "cpf": cpf or p["cpf"], "rg": p["rg"], "nascimento": p["nascimento"],
            "filiacao": p["filiacao"]}


def leitura_de_identidade(tipo, p, cpf=None):
    return {"tipo": tipo, "campos": campos_de_identidade(p, cpf), "duvidosos": [], "alertas": [],
            "data": p["expedicao"]}


def linhas_do_rg(p, com_cpf):
    linhas = [("Nome", p["nome"]), ("Filiação", p["filiacao"]),
              ("Data de nascimento", p["nascimento"]), ("Naturalidade", p["naturalidade"]),
              ("Registro geral (RG)", p["rg"])]
    if com_cpf:
        linhas.append(("CPF", p["cpf"]))
    linhas.append(("Data de expedição", data_br(p["expedicao"])))
    return linhas


# ------------------------------------------------------------- the deeds
def trecho_da_matricula(numero, denominacao, area, registros):
    """The blocks of a deed's final excerpt: where it comes from, the
    property, then its last entries."""
    return [
        ("", "%s. Certidão do trecho final da matrícula nº %s (folhas finais), extraída a pedido do "
             "interessado." % (CARTORIO, numero)),
        ("Imóvel", "%s, zona rural do município de Silvânia/GO, com a área de %s hectares." % (denominacao, area)),
    ] + registros + [("", "Nada mais consta nas folhas certificadas. Silvânia/GO.")]


def leitura_de_matricula(numero, denominacao, area, titular, analise):
    """A final excerpt read: the deed, its holder (with the spouse's values
    under the spouse keys) and, as the record cards ask, the holder's values
    among the fields too."""
    campos = {"imovelNumero": numero, "cns": CNS, "denominacao": denominacao, "municipio": "Silvânia", "uf": "GO",
              "area": area}
    for chave in ("nome", "cpf", "rg", "nacionalidade", "profissao", "estadoCivil", "regimeBens", "conjugeNome",
                  "endereco"):
        if titular.get(chave):
            campos[chave] = titular[chave]
    return {"tipo": "matricula", "campos": campos, "titulares": [titular], "analise": analise, "duvidosos": [],
            "alertas": []}


SEBASTIAO_NA_MATRICULA = dict(nome=SEBASTIAO["nome"], cpf=SEBASTIAO["cpf"], rg=SEBASTIAO["rg"],
                              nacionalidade="brasileiro", profissao="pecuarista",
                              # The drawing says "viúvo": the deed still has him married.
                              estadoCivil="casado",
                              endereco="Fazenda Santa Luzia, zona rural, Silvânia/GO")
MENDES_NA_MATRICULA = dict(nome=ANTONIO["nome"], cpf=ANTONIO["cpf"], rg=ANTONIO["rg"], nacionalidade="brasileiro",
                           profissao="agricultor", estadoCivil="casado", regimeBens="comunhão universal de bens",
                           endereco="Fazenda Água Limpa, zona rural, Silvânia/GO", conjugeNome=LUCIA["nome"],
                           conjugeCpf=LUCIA["cpf"], conjugeRg=LUCIA["rg"], conjugeNacionalidade="brasileira",
                           conjugeProfissao="comerciante")
EMPRESA_NA_MATRICULA = dict(nome="Agropecuária Vale do Corumbá Ltda.", cpf="34.567.890/0001-30",
                            endereco="Rodovia GO-010, km 12, zona rural, Silvânia/GO")


# ---------------------------------------------------------- the documents
def documentos():
    """(file name, its bytes, the reading or None) of every sample document."""
    docs = []

    def imagem(nome, titulo, linhas, leitura, foto=False):
        img = cartao(titulo, linhas)
        docs.append((nome, (fotografado(img) if foto else img).png(), leitura))

    def pagina(nome, titulo, blocos, leitura, moldura=False):
        docs.append((nome, pdf(pagina_pdf(titulo, blocos, moldura), titulo), leitura))

    # The owners: José Antônio (married), his wife Maria Aparecida, Ana Beatriz and Carlos Eduardo.
    imagem("rg-jose-antonio-ribeiro.png", "Documento de identidade (RG)", linhas_do_rg(JOSE, True), None)
    pagina("rg-cpf-maria-aparecida-ribeiro.pdf", "Documento de identidade (RG) e CPF",
           linhas_do_rg(MARIA, True), leitura_de_identidade("rg_cpf", MARIA), moldura=True)
    imagem("cnh-ana-beatriz-ribeiro-costa.png", "Carteira de habilitação (CNH)",
           [("Nome", ANA["nome"]), ("CPF", ANA["cpf"]), ("Documento de identidade", ANA["rg"]),
            ("Data de nascimento", ANA["nascimento"]), ("Filiação", ANA["filiacao"]),
            ("Categoria · registro · validade", "B · 04512378903 · 03/02/2031")],
           leitura_de_identidade("cnh", ANA, CPF_LIDO_DA_ANA))
    pagina("rg-carlos-eduardo-ribeiro.pdf", "Documento de identidade (RG)", linhas_do_rg(CARLOS, True),
           leitura_de_identidade("rg", CARLOS), moldura=True)
    casamento = {
        "tipo": "casamento",
        "campos": {
            "nome": JOSE["nome"], "estadoCivil": "casado", "regimeBens": "comunhão parcial de bens",
            "conjugeNome": MARIA["nome"], "dataCasamento": "1986-06-21", "pactoAntenupcial": "não há",
            "nacionalidade": "brasileiro", "profissao": "produtor rural", "conjugeNacionalidade": "brasileira",
            "conjugeProfissao": "professora",
            "conjuges": [{"nome": JOSE["nome"], "filiacao": JOSE["filiacao"]},
                         {"nome": "Maria Aparecida Moreira", "filiacao": MARIA["filiacao"]}],
            "averbacoes": "",
        },
        "duvidosos": [], "alertas": [], "data": "2024-05-06",
    }
    pagina("certidao-casamento-jose-antonio-e-maria-aparecida.pdf", "Certidão de casamento", [
        ("", "Cartório de Registro Civil das Pessoas Naturais de Silvânia/GO. Certidão extraída do livro de "
             "registro de casamentos em 06/05/2024."),
        ("Contraentes", "JOSÉ ANTÔNIO RIBEIRO, brasileiro, produtor rural, nascido em 14/08/1962, filho de %s; "
                        "e MARIA APARECIDA MOREIRA, brasileira, professora, nascida em 22/05/1965, filha de %s."
                        % (JOSE["filiacao"], MARIA["filiacao"])),
        ("Data do casamento", "21/06/1986"),
        ("Regime de bens", "Comunhão parcial de bens. Não houve pacto antenupcial."),
        ("Nome adotado", "A contraente passou a assinar MARIA APARECIDA RIBEIRO."),
        ("Averbações", "Nenhuma."),
    ], casamento)

    # The neighbours. Segment 1 (a municipal road) asks nothing.
    pagina("matricula-12.345-trecho-final.pdf", "Matrícula 12.345 — trecho final", trecho_da_matricula(
        "12.345", "Fazenda Santa Luzia", "182,4000", [
            ("R-3/12.345 — compra e venda (12/03/1991)",
             "Adquirente: SEBASTIÃO PEREIRA DE ALMEIDA, brasileiro, casado, pecuarista, CPF %s, RG %s, residente "
             "na Fazenda Santa Luzia, zona rural de Silvânia/GO." % (SEBASTIAO["cpf"], SEBASTIAO["rg"])),
            ("AV-4/12.345 — cadastro (05/08/2002)", "Averba-se o CCIR nº 950.041.210.377-2 do imóvel."),
        ]), leitura_de_matricula("12.345", "Fazenda Santa Luzia", 182.4, SEBASTIAO_NA_MATRICULA, [
            {"nivel": "info", "texto": "R-3 (1991): Sebastião Pereira de Almeida adquiriu o imóvel por compra e venda."},
            {"nivel": "ok", "texto": "Sem ônus nem gravames em aberto nas folhas lidas."}]))
    imagem("rg-sebastiao-pereira-de-almeida.png", "Documento de identidade (RG)", linhas_do_rg(SEBASTIAO, True),
           leitura_de_identidade("rg", SEBASTIAO))
    # Raimundo holds his land by possession: no deed.
    imagem("rg-raimundo-nonato-ferreira.png", "Documento de identidade (RG) e CPF", linhas_do_rg(RAIMUNDO, True),
           leitura_de_identidade("rg_cpf", RAIMUNDO))
    pagina("matricula-8.910-trecho-final.pdf", "Matrícula 8.910 — trecho final", trecho_da_matricula(
        "8.910", "Fazenda Água Limpa", "96,8000", [
            ("R-2/8.910 — partilha (23/09/1994)",
             "Adquirente: ANTÔNIO CARLOS MENDES, brasileiro, agricultor, CPF %s, RG %s, casado sob o regime da "
             "comunhão universal de bens, antes da Lei nº 6.515/1977, com LÚCIA HELENA MENDES, brasileira, "
             "comerciante, CPF %s, RG %s, residentes na Fazenda Água Limpa, zona rural de Silvânia/GO."
             % (ANTONIO["cpf"], ANTONIO["rg"], LUCIA["cpf"], LUCIA["rg"])),
        ]), leitura_de_matricula("8.910", "Fazenda Água Limpa", 96.8, MENDES_NA_MATRICULA, [
            {"nivel": "info", "texto": "R-2 (1994): partilha a Antônio Carlos Mendes, casado com Lúcia Helena "
                                      "Mendes em comunhão universal — a anuência é dos dois."}]))
    # Antônio Carlos's RG came as a phone photo whose name says nothing.
    imagem("IMG_20240611_093512.png", "Documento de identidade (RG)", linhas_do_rg(ANTONIO, True),
           leitura_de_identidade("rg", ANTONIO), foto=True)
    pagina("rg-lucia-helena-mendes.pdf", "Documento de identidade (RG)", linhas_do_rg(LUCIA, True),
           leitura_de_identidade("rg", LUCIA), moldura=True)
    # The company: its deed, and no identity document.
    pagina("matricula-15.872-trecho-final.pdf", "Matrícula 15.872 — trecho final", trecho_da_matricula(
        "15.872", "Fazenda Vale do Corumbá", "412,5500", [
            ("R-7/15.872 — compra e venda (18/11/2003)",
             "Adquirente: AGROPECUÁRIA VALE DO CORUMBÁ LTDA., CNPJ %s, com sede na Rodovia GO-010, km 12, zona "
             "rural de Silvânia/GO." % EMPRESA_NA_MATRICULA["cpf"]),
        ]), leitura_de_matricula("15.872", "Fazenda Vale do Corumbá", 412.55, EMPRESA_NA_MATRICULA, [
            {"nivel": "info", "texto": "R-7 (2003): a proprietária é pessoa jurídica — a anuência é do "
                                      "representante legal."}]))
    return docs


def nome_da_leitura(arquivo):
    """servico/ler.<arquivo>.json, as the stand-in service looks it up: the
    name without its last suffix, every character but letters, digits, "_"
    and "-" made "_"."""
    base = arquivo.rsplit(".", 1)[0]
    return "ler.%s.json" % re.sub(r"[^A-Za-z0-9_-]", "_", base)


def main():
    os.makedirs(PASTA, exist_ok=True)
    for nome, conteudo, leitura in documentos():
        with open(os.path.join(PASTA, nome), "wb") as f:
            f.write(conteudo)
        if leitura is not None:
            with open(os.path.join(SERVICO, nome_da_leitura(nome)), "w", encoding="utf-8") as f:
                json.dump(leitura, f, ensure_ascii=False, indent=2)
                f.write("\n")


if __name__ == "__main__":
    main()
