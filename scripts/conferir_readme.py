#!/usr/bin/env python3
"""Checks that the README still maps the tree: every path it names in
backquotes exists, and its tool table lists every typed command the plug-in
registers (the catalogue's codes and the settings' ZELCONFIG)."""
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

for f in falhas:
    print(f)
sys.exit(1 if falhas else 0)
