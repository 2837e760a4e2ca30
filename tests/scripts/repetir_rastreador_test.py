#!/usr/bin/env python3
"""The test command's rerun rule (scripts/repetir_rastreador.py) on made-up
ctest results: a test is run once more only when its output says it passed
before the leak checker's tracer crashed. Arguments: the rule's script and the
folder of the results."""
import subprocess
import sys
from pathlib import Path

script, dados = sys.argv[1], Path(sys.argv[2])

# Result file, exit code, what stdout must be, what stderr must hold.
CASOS = [
    # Passed, then the tracer crashed at exit: run again, by its name only.
    ("perdoado.xml", 0, "^(shell\\.Janelas\\.Abre)$\n", "shell.Janelas.Abre"),
    # A failed assertion is a failure whatever crashed after it.
    ("afirmacao.xml", 1, "", "falharam shell.Janelas.Abre"),
    # The child's passed test, printed by the parent's failed assertion, is
    # not the parent's pass.
    ("afirmacao_com_filho.xml", 1, "", "falharam shell.Aparencias.Notebook"),
    # A filter that ran nothing passed nothing.
    ("nada_rodou.xml", 1, "", "falharam shell.Janelas.Abre"),
    ("sem_rastreador.xml", 1, "", "falharam shell.Janelas.Abre"),
    # One true failure fails the command, and the crash beside it is not
    # what is named.
    ("misturado.xml", 1, "", "falharam shell.Janelas.Fecha\n"),
]

falhas = []
for arquivo, codigo, saida, erro in CASOS:
    r = subprocess.run([sys.executable, script, str(dados / arquivo)], capture_output=True, text=True)
    if r.returncode != codigo or r.stdout != saida or erro not in r.stderr:
        falhas.append(f"{arquivo}: saiu {r.returncode} (esperado {codigo}), stdout {r.stdout!r} "
                      f"(esperado {saida!r}), stderr {r.stderr!r} (deveria conter {erro!r})")
for f in falhas:
    print(f, file=sys.stderr)
sys.exit(1 if falhas else 0)
