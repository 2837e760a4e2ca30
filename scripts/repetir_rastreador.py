#!/usr/bin/env python3
"""Which failed tests of a ctest JUnit result (--output-junit) run once more.

On a loaded machine the leak checker's own tracer now and then crashes at exit
("Tracer caught signal 11", reading the toolkit's thread-local storage) after
the test has passed. A failed test is run again only when its own output says
so: googletest's "[  PASSED  ] N test" line, N at least 1, before the tracer's
line, and no failed assertion, no failed test and no sanitizer report anywhere
in it. Then this prints the ctest -R expression naming those tests and exits 0;
when any failure is of another kind it names them on stderr and exits 1, so that
a crash at exit never hides a broken assertion."""
import re
import sys
import xml.etree.ElementTree as ET

RASTREADOR = "Tracer caught signal"
PASSOU = re.compile(r"^\[  PASSED  \] [1-9][0-9]* tests?\.", re.M)
# An assertion ("arquivo.cpp:12: Failure"), a test googletest counts as failed,
# or a sanitizer's report (the tracer's own crash is not one: it says "has
# encountered a fatal error").
FALHOU = re.compile(r"Failure|^\[  FAILED  \]|==[0-9]+==ERROR:|runtime error:", re.M)


def passouAntesDoRastreador(saida):
    """Whether the output shows a passed test and then only the tracer's crash."""
    rastreador = saida.find(RASTREADOR)
    if rastreador < 0 or FALHOU.search(saida):
        return False
    passou = PASSOU.search(saida)
    return passou is not None and passou.start() < rastreador


def main(resultados):
    outras, repetir = [], []
    for caso in ET.parse(resultados).iter("testcase"):
        if caso.find("failure") is None:
            continue
        saida = caso.findtext("system-out") or ""
        (repetir if passouAntesDoRastreador(saida) else outras).append(caso.get("name"))
    if outras or not repetir:
        print("testes: falharam " + " ".join(outras), file=sys.stderr)
        return 1
    print("testes: repetidos pelo travamento do rastreador de vazamentos: " + " ".join(repetir), file=sys.stderr)
    print("^(" + "|".join(re.escape(n) for n in repetir) + ")$")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
