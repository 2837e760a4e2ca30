#!/usr/bin/env bash
# bench/rodar.sh over a build folder of stand-in programs, one for each
# benchmark program that bench/CMakeLists.txt defines (the configure names
# them, as CMake knows them; the script finds them by reading that file):
# each program runs once, at the small size, and the run ends well; it
# fails, naming the program, when one ends with an error (its output shown)
# or one was not built.
#
#   bench_rodar_test.sh PROGRAMA...
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
if [ "$#" -eq 0 ]; then
    echo "FALHA: nenhum programa de benchmark dado pelo configure" >&2
    exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export ZELVAR_TESTE_REGISTRO=$tmp/rodados
ultimo=${!#}

# A stand-in for each program given but the one named in $1: it writes its
# name and the size asked for, says a word and fails when it is the one
# ZELVAR_TESTE_FALHA names.
construir() {
    rm -rf "$tmp/build"
    mkdir -p "$tmp/build/bench"
    local programa
    for programa in "${@:2}"; do
        [ "$programa" = "$1" ] && continue
        cat >"$tmp/build/bench/$programa" <<'FIM'
#!/usr/bin/env bash
nome=$(basename "$0")
echo "$nome ${ZELVAR_BENCH_CURTO:-}" >>"$ZELVAR_TESTE_REGISTRO"
echo "saída de $nome"
[ "$nome" != "${ZELVAR_TESTE_FALHA:-}" ]
FIM
        chmod +x "$tmp/build/bench/$programa"
    done
}

rodar() {
    rm -f "$ZELVAR_TESTE_REGISTRO"
    bash "$raiz/bench/rodar.sh" "$tmp/build" >"$tmp/saida.log" 2>&1
}

falhas=0
falhar() {
    echo "FALHA: $*" >&2
    falhas=$((falhas + 1))
}

construir "" "$@"
if ! rodar; then
    falhar "com todos construídos e sem erro, a rodada falhou: $(cat "$tmp/saida.log")"
fi
esperados=$(printf '%s 1\n' "$@" | sort)
rodados=$(sort "$ZELVAR_TESTE_REGISTRO" 2>/dev/null || true)
if [ "$rodados" != "$esperados" ]; then
    # Left: expected and not run so; right: run and not expected ("programa ZELVAR_BENCH_CURTO").
    falhar "cada programa uma vez com ZELVAR_BENCH_CURTO=1; diferenças: $(comm -3 <(echo "$esperados") <(echo "$rodados"))"
fi

if ZELVAR_TESTE_FALHA=$ultimo rodar; then
    falhar "com $ultimo terminando em erro, a rodada terminou bem: $(cat "$tmp/saida.log")"
elif ! grep -q "bench: $ultimo falhou na rodada curta" "$tmp/saida.log" \
    || ! grep -q "saída de $ultimo" "$tmp/saida.log"; then
    falhar "com $ultimo terminando em erro, a saída não o nomeia nem mostra o que ele disse: $(cat "$tmp/saida.log")"
fi

construir "$ultimo" "$@"
if rodar; then
    falhar "sem $ultimo construído, a rodada terminou bem: $(cat "$tmp/saida.log")"
elif ! grep -q "bench: $ultimo não foi construído" "$tmp/saida.log"; then
    falhar "sem $ultimo construído, a saída não o nomeia: $(cat "$tmp/saida.log")"
fi
[ "$falhas" -eq 0 ] && echo "bench/rodar.sh: roda cada um dos $# programas uma vez e falha com um que falha ou falta"
exit $((falhas != 0))
