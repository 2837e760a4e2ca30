#!/usr/bin/env python3
"""Checks that the README still maps the tree: every path it names in
backquotes exists, and its tool table lists every typed command the plug-in
registers (the catalogue's codes and the settings' ZELCONFIG). That its
walkthrough still runs as written: every button it clicks has that object
name in src/, every sample file it drops exists, and both faces' planted
conflicts are pictured (a picture taken with the conflict dialog open). And
that the headers say where their code is: a header that several sources of
src/ include first names at least one source file, so that its reader finds
the code of each section."""
import re
import sys
from pathlib import Path

raiz = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
readme = (raiz / "README.md").read_text(encoding="utf-8")
falhas = []

for caminho in sorted(set(re.findall(r"`([A-Za-z0-9_.\-]+(?:/[A-Za-z0-9_.\-]*)+)`", readme))):
    if caminho.startswith("build") or caminho.startswith("https:"):
        continue  # made by a build, or an address
    if not (raiz / caminho).exists() and not (raiz / "src" / caminho).exists():
        falhas.append(f"o README cita {caminho}, que não existe")

tabela = set(re.findall(r"^\| ([A-Z]{4,}) \|", readme, re.M))
catalogo = (raiz / "src/shell/ZelvarCatalogo.cpp").read_text(encoding="utf-8")
modulo = (raiz / "src/shell/ZelvarModule.cpp").read_text(encoding="utf-8")
comandos = set(re.findall(r'\{"zel\w+",\s*"[^"]*",\s*"[^"]*",\s*"([A-Z]+)"', catalogo))
comandos |= set(re.findall(r'registrarComando\(\{QStringLiteral\("([A-Z]+)"\)', modulo))
if len(comandos) < 18:
    falhas.append(f"só {len(comandos)} comandos achados no código: o padrão de busca ficou velho")
for c in sorted(comandos - tabela):
    falhas.append(f"o comando {c} falta na tabela de ferramentas do README")

# The walkthrough: the shell blocks, their continued lines joined.
comandos = []
for bloco in re.findall(r"```sh\n(.*?)```", readme, re.S):
    comandos += [c.strip() for c in re.sub(r"\\\n\s*", " ", bloco).splitlines()]
documentos = "platform/samples/documentos"
nomesNoCodigo = set()
for fonte in (raiz / "src").rglob("*.cpp"):
    nomesNoCodigo |= set(re.findall(r'"(zel[A-Za-z]+)"', fonte.read_text(encoding="utf-8")))
for botao in sorted({b.split(":")[0] for c in comandos for b in re.findall(r"--clicar (zel\w+(?::\d+)?)", c)}):
    if botao not in nomesNoCodigo:
        falhas.append(f"o README clica {botao}, que nenhuma janela de src/ tem")
for arquivo in sorted({a for c in comandos for a in re.findall(r"\$d/(\S+)", c)}):
    if not (raiz / documentos / arquivo).exists():
        falhas.append(f"o README solta {documentos}/{arquivo}, que não existe")
for face in ("donos", "vizinhos"):
    conflito = [c for c in comandos if f'"${{{face}[@]}}"' in c and "--clicar zelMaisInserir" in c
                and "zelMaisConflitosOk" not in c and "--captura" in c]
    if not conflito:
        falhas.append(f"o passo a passo não fotografa o conflito dos {face} (Inserir sem Continuar)")

# The sources that open with each header of src/.
fontes = sorted((raiz / "src").rglob("*.cpp"))
primeiraInclusao = {}
for fonte in fontes:
    m = re.search(r'^\s*#\s*include\s*"([^"]+\.h)"', fonte.read_text(encoding="utf-8"), re.M)
    if m:
        primeiraInclusao.setdefault(m.group(1), []).append(fonte)
nomesDeFontes = {f.name for f in fontes}
for cabecalho, quem in sorted(primeiraInclusao.items()):
    caminho = raiz / "src" / cabecalho
    if len(quem) < 2 or not caminho.exists():
        continue  # one source, named after it; or a host interface outside src/
    nomeados = set(re.findall(r"([A-Za-z0-9_]+\.cpp)", caminho.read_text(encoding="utf-8"))) & nomesDeFontes
    if not nomeados:
        falhas.append(f"src/{cabecalho} abre {len(quem)} fontes e não diz em qual está o código de cada parte")

for f in falhas:
    print(f)
sys.exit(1 if falhas else 0)
