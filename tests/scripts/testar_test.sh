#!/usr/bin/env bash
# scripts/testar.sh in a copy of the tree whose set-up, format check, build,
# benchmarks and fuzzing are stand-ins; ctest is the real one. The stand-in
# configure gives the build folder a test only when the tests are asked for
# by name, as a folder reused from a configure with them off would: the
# command turns them on and passes. A configure that gives no test at all
# must fail the command, where ctest alone ends "No tests were found!!!" with
# success; and so must a test that fails.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZELVAR_TESTE_TMP=$tmp

mkdir -p "$tmp/bin" "$tmp/arvore/scripts" "$tmp/arvore/fuzz" "$tmp/arvore/bench"
cp "$raiz/scripts/testar.sh" "$raiz/scripts/repetir_rastreador.py" "$tmp/arvore/scripts/"
for parte in scripts/dependencias.sh scripts/formato.sh bench/rodar.sh fuzz/rodar.sh; do
    printf '#!/usr/bin/env bash\nexit 0\n' >"$tmp/arvore/$parte"
done
# The configure writes the build folder's test list; the build does nothing.
cat >"$tmp/bin/cmake" <<'FIM'
#!/usr/bin/env bash
[ "$1" = -S ] || exit 0
mkdir -p build-testes
: >build-testes/CTestTestfile.cmake
for argumento in "$@"; do
    if [ "$argumento" = -DZELVAR_TESTES=ON ] && [ -z "${ZELVAR_TESTE_NENHUM:-}" ]; then
        echo 'add_test(passa true)' >build-testes/CTestTestfile.cmake
        [ -z "${ZELVAR_TESTE_FALHA:-}" ] || echo 'add_test(falha false)' >>build-testes/CTestTestfile.cmake
    fi
done
FIM
chmod +x "$tmp/bin/cmake"

falhas=0
falhar() {
    echo "FALHA: $*" >&2
    falhas=$((falhas + 1))
}

rodar() {
    rm -rf "$tmp/arvore/build-testes"
    PATH="$tmp/bin:$PATH" bash "$tmp/arvore/scripts/testar.sh" >"$tmp/saida.log" 2>&1
}

if ! rodar; then
    falhar "com os testes pedidos pelo nome, o comando falhou: $(cat "$tmp/saida.log")"
elif ! grep -q "100% tests passed, 0 tests failed out of 1" "$tmp/saida.log"; then
    falhar "o teste da pasta não rodou: $(cat "$tmp/saida.log")"
fi
if ZELVAR_TESTE_NENHUM=1 rodar; then
    falhar "sem nenhum teste, o comando terminou bem: $(cat "$tmp/saida.log")"
fi
if ZELVAR_TESTE_FALHA=1 rodar; then
    falhar "com um teste que falha, o comando terminou bem: $(cat "$tmp/saida.log")"
elif ! grep -q "falha (Failed)" "$tmp/saida.log"; then
    falhar "com um teste que falha, a saída não o nomeia: $(cat "$tmp/saida.log")"
fi
[ "$falhas" -eq 0 ] && echo "testar.sh: liga os testes e falha quando não roda nenhum ou um falha"
exit $((falhas != 0))
