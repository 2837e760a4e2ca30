#!/usr/bin/env bash
# scripts/testar.sh in a copy of the tree whose set-up, format check, build,
# benchmarks and fuzzing are stand-ins; ctest is the real one. The stand-in
# configure gives the build folder a test only when the tests are asked for
# by name, as a folder reused from a configure with them off would: the
# command turns them on and passes. A configure that gives no test at all
# must fail the command, where ctest alone ends "No tests were found!!!" with
# success; and so must a test that fails. The benchmarks' short run
# (bench/rodar.sh, tested by bench_rodar_test.sh) runs once the build is
# done, and a benchmark that fails there fails the command.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZELVAR_TESTE_TMP=$tmp

mkdir -p "$tmp/bin" "$tmp/arvore/scripts" "$tmp/arvore/fuzz" "$tmp/arvore/bench"
cp "$raiz/scripts/testar.sh" "$raiz/scripts/repetir_rastreador.py" "$tmp/arvore/scripts/"
for parte in scripts/dependencias.sh scripts/formato.sh fuzz/rodar.sh; do
    printf '#!/usr/bin/env bash\nexit 0\n' >"$tmp/arvore/$parte"
done
# The build and the benchmarks' run write down that they ran, in order; the
# run fails when ZELVAR_TESTE_BENCH_FALHA is set.
cat >"$tmp/arvore/bench/rodar.sh" <<'FIM'
#!/usr/bin/env bash
echo bench >>"$ZELVAR_TESTE_TMP/passos"
[ -z "${ZELVAR_TESTE_BENCH_FALHA:-}" ]
FIM
# The configure writes the build folder's test list; the build only says it ran.
cat >"$tmp/bin/cmake" <<'FIM'
#!/usr/bin/env bash
[ "$1" = --build ] && echo construir >>"$ZELVAR_TESTE_TMP/passos"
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
    rm -rf "$tmp/arvore/build-testes" "$tmp/passos"
    PATH="$tmp/bin:$PATH" bash "$tmp/arvore/scripts/testar.sh" >"$tmp/saida.log" 2>&1
}

if ! rodar; then
    falhar "com os testes pedidos pelo nome, o comando falhou: $(cat "$tmp/saida.log")"
elif ! grep -q "100% tests passed, 0 tests failed out of 1" "$tmp/saida.log"; then
    falhar "o teste da pasta não rodou: $(cat "$tmp/saida.log")"
fi
if [ "$(cat "$tmp/passos" 2>/dev/null | tr '\n' ' ')" != "construir bench " ]; then
    falhar "a rodada dos benchmarks não veio uma vez, depois da construção: $(cat "$tmp/passos" 2>/dev/null)"
fi
if ZELVAR_TESTE_BENCH_FALHA=1 rodar; then
    falhar "com um benchmark que falha, o comando terminou bem: $(cat "$tmp/saida.log")"
fi
if ZELVAR_TESTE_NENHUM=1 rodar; then
    falhar "sem nenhum teste, o comando terminou bem: $(cat "$tmp/saida.log")"
fi
if ZELVAR_TESTE_FALHA=1 rodar; then
    falhar "com um teste que falha, o comando terminou bem: $(cat "$tmp/saida.log")"
elif ! grep -q "falha (Failed)" "$tmp/saida.log"; then
    falhar "com um teste que falha, a saída não o nomeia: $(cat "$tmp/saida.log")"
fi
[ "$falhas" -eq 0 ] && echo "testar.sh: liga os testes, roda os benchmarks e falha quando não roda nenhum teste ou um falha"
exit $((falhas != 0))
