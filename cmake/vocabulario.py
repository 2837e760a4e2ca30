#!/usr/bin/env python3
"""Writes the Portuguese vocabulary the anonymiser reads as C++ source.

From Debian's hunspell-pt-br (pt_BR.dic and pt_BR.aff): the stems in lower
case with the flags of the inflections kept (number, gender, verb forms,
participles, adverbs in -mente), those flags' suffix rules, and the proper
nouns (the entries written with a capital), and the prefixes. Every word in the comparison
form of the rules (capitals without accents), so that text written in
capitals, with or without its accents, meets it.

The dictionary holds many first names as ordinary words too ("maria",
"antônio", "dito"): the first names and nicknames of the anonymiser's own
lists (anonimizar-palavras.txt, "[prenomes]" and "[apelidos]") are taken
out of the ordinary words and counted among the proper nouns, so that no
first name passes for a word of the language.

The country's municipalities come from the data file municipios.tsv (IBGE's
list: code, state and name, separated by tabs), not from the dictionary,
whose "Nome-UF" entries give only the last word of each name ("Paulo-SP" for
São Paulo) and miss some towns; those entries, written with a hyphen, are
no word of the vocabulary either. Each whole name is written in the
comparison form, with the states it names a municipality in.

    vocabulario.py pt_BR.dic pt_BR.aff anonimizar-palavras.txt municipios.tsv saida.cpp
"""
import re
import sys
import unicodedata

# Plurals and gender (A-G), adverbs (J, K), participles (L, b) and the verbs'
# conjugations: what an ordinary word of a note is written as. Diminutives,
# augmentatives, superlatives and derivations are left out: they multiply
# the forms and a note seldom writes them.
FLAGS = set("ABCDEFGJKLabcdefghituw")


def dobrar(palavra):
    sem = unicodedata.normalize("NFKD", palavra)
    return "".join(c for c in sem if not unicodedata.combining(c)).upper()


def simples(palavra):
    return palavra.isascii() and palavra.isalpha()


def ler(caminho):
    with open(caminho, encoding="utf-8-sig") as f:
        return f.read().splitlines()


UFS = set("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO".split())


def prenomes(palavras):
    """The words of the lists of first names and nicknames of the anonymiser's
    word file."""
    nomes = set()
    lista = None
    for linha in ler(palavras):
        t = linha.strip()
        if t.startswith("["):
            lista = t[1:-1]
        elif t and not t.startswith("#") and lista in ("prenomes", "apelidos"):
            nomes.update(t.split())
    return nomes


def municipios(caminho):
    """The whole names of the data file's municipalities in comparison form,
    each with its states ("SAO PAULO": {"SP"}, "BOM JESUS": {"GO", "PB", ...});
    a line of another shape stops the build."""
    nomes = {}
    for numero, linha in enumerate(ler(caminho), 1):
        if not linha.strip() or linha.startswith("#"):
            continue
        campos = linha.split("\t")
        forma = " ".join(dobrar(campos[-1]).split())
        if (len(campos) != 3 or len(campos[0]) != 7 or not campos[0].isdigit() or campos[1] not in UFS
                or not forma.isascii() or not all(simples(p) for p in re.split("[ '-]", forma))):
            raise SystemExit(f"{caminho}:{numero}: não é \"código<TAB>UF<TAB>nome\": {linha!r}")
        nomes.setdefault(forma, set()).add(campos[1])
    return nomes


def main(dic, aff, palavras, lista, saida):
    radicais = {}
    nomes = prenomes(palavras)
    proprios = set(nomes)
    for linha in ler(dic)[1:]:
        palavra, _, flags = linha.strip().partition("/")
        forma = dobrar(palavra)
        if not simples(forma):
            continue
        if palavra[:1].isupper():
            proprios.add(forma)
        elif forma not in nomes:
            radicais.setdefault(forma, set()).update(c for c in flags if c in FLAGS)
    regras = set()
    prefixos = set()
    for linha in ler(aff):
        campos = linha.split()
        # The prefixes ("re", "des", "in"...), which the dictionary joins to
        # its stems: "reconhecida" is "conhecida" with one.
        if len(campos) >= 4 and campos[0] == "PFX" and campos[2] not in ("Y", "N"):
            prefixo = dobrar(campos[3].split("/")[0])
            if len(prefixo) > 1 and simples(prefixo):
                prefixos.add(prefixo)
            continue
        if len(campos) < 4 or campos[0] != "SFX" or campos[1] not in FLAGS or campos[2] in ("Y", "N"):
            continue
        tira = "" if campos[2] == "0" else dobrar(campos[2])
        poe = "" if campos[3].startswith("0") else dobrar(campos[3].split("/")[0])
        if (tira == "" or simples(tira)) and (poe == "" or simples(poe)):
            regras.add(f"{campos[1]} {tira or '0'} {poe or '0'}")

    def literal(nome, linhas):
        corpo = "\n".join('    "' + l.replace("\t", "\\t") + '\\n"' for l in linhas)
        return f"extern const char* const {nome};\nconst char* const {nome} =\n{corpo};\n"

    with open(saida, "w", encoding="ascii") as f:
        f.write("// Generated by cmake/vocabulario.py from hunspell-pt-br (MPL) and IBGE's list of\n")
        f.write("// municipalities (municipios.tsv): do not edit.\n")
        f.write("namespace Zelvar {\n")
        f.write(literal("kVocabularioRadicais", [f"{r}/{''.join(sorted(radicais[r]))}" for r in sorted(radicais)]))
        f.write(literal("kVocabularioRegras", sorted(regras)))
        f.write(literal("kVocabularioProprios", sorted(proprios)))
        f.write(literal("kVocabularioPrefixos", sorted(prefixos)))
        cidades = municipios(lista)
        f.write(literal("kVocabularioMunicipios", [f"{m}\t{' '.join(sorted(cidades[m]))}" for m in sorted(cidades)]))
        f.write("} // namespace Zelvar\n")


if __name__ == "__main__":
    main(*sys.argv[1:6])
