#!/usr/bin/env bash
# The short run of the benchmarks: every benchmark program of
# bench/CMakeLists.txt, as the test command built it (in build-testes, with
# the sanitizers), run once with ZELVAR_BENCH_CURTO=1, which makes each
# measure its inputs at a small size and each benchmark once; as many at a
# time as the machine has cores (at most 4). Exits non-zero when a program
# is missing or ends with an error (a benchmark stopped with one, a
# sanitizer report), its output shown: a benchmark that cannot measure is
# found here, not when someone measures. Prints each program's time and the
# whole run's.
#
#   bench/rodar.sh [build folder, default build-testes]
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-testes}
programas=$(sed -n 's/^add_executable(\(bench_[a-z0-9_]*\) .*/\1/p' "$raiz/bench/CMakeLists.txt")
saidas=$(mktemp -d)
trap 'rm -rf "$saidas"' EXIT

juntos=$(nproc)
[ "$juntos" -gt 4 ] && juntos=4

# One program in a folder of its own (its temporary files too), which goes
# with it; a failure leaves its output in $saidas/<program>.falhou.
rodar() {
    local programa=$1 antes pasta
    antes=$(date +%s%N)
    pasta=$(mktemp -d)
    if (cd "$pasta" && ZELVAR_BENCH_CURTO=1 TMPDIR="$pasta" "$build/bench/$programa") >"$saidas/$programa" 2>&1; then
        printf 'bench: %-28s %5d ms\n' "$programa" $((($(date +%s%N) - antes) / 1000000))
    else
        mv "$saidas/$programa" "$saidas/$programa.falhou"
    fi
    rm -rf "$pasta"
}

# Every program is looked for before any runs: leaving with runs still
# going would let them write into folders already removed.
for programa in $programas; do
    if [ ! -x "$build/bench/$programa" ]; then
        echo "bench: $programa não foi construído ($build/bench/$programa)" >&2
        exit 1
    fi
done

inicio=$(date +%s%N)
for programa in $programas; do
    while [ "$(jobs -rp | wc -l)" -ge "$juntos" ]; do
        wait -n || true
    done
    rodar "$programa" &
done
wait

falhou=0
for saida in "$saidas"/*.falhou; do
    [ -e "$saida" ] || continue
    cat "$saida" >&2
    echo "bench: $(basename "$saida" .falhou) falhou na rodada curta" >&2
    falhou=1
done
printf 'bench: rodada curta de todos em %d ms\n' $((($(date +%s%N) - inicio) / 1000000))
exit "$falhou"
