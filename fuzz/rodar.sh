#!/usr/bin/env bash
# A short, bounded fuzzing run of every reader of outside bytes: builds the
# libFuzzer targets of fuzz/CMakeLists.txt with clang (sanitizers on) in a
# folder of their own, seeds them from sementes.py (with its dictionary of
# the module's JSON keys) and runs them side by side, as many at a time as
# the machine has cores (at most 4), each for ZELVAR_TEMPO_FUZZ seconds (20
# by default). Exits non-zero when a target crashes, leaks, disagrees with
# its oracle or reads a record back changed; the input that did it is left
# in the build folder's "artefatos". The inputs of fuzz/achados/<target>,
# what the fuzzers found once (each mended, with its test), run first.
#
# A longer run, e.g. ten minutes each, of some targets only:
#   ZELVAR_TEMPO_FUZZ=600 ZELVAR_ALVOS_FUZZ="fuzz_servico fuzz_armazens" fuzz/rodar.sh
# The corpus grown by a run stays in the build folder's "corpus" for the next.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVAR_BUILD_FUZZ:-$raiz/build-fuzz}
tempo=${ZELVAR_TEMPO_FUZZ:-20}
alvos=(${ZELVAR_ALVOS_FUZZ:-fuzz_inflate fuzz_zip fuzz_orcamento fuzz_kml fuzz_armazens fuzz_servico fuzz_backup})

if ! command -v clang++ >/dev/null 2>&1; then
    # In continuous integration the fuzzers are part of the check.
    if [ "${CI:-}" = true ]; then
        echo "fuzz: clang++ ausente; a integração contínua precisa dele (scripts/dependencias.sh)" >&2
        exit 1
    fi
    echo "fuzz: clang++ ausente, nada executado" >&2
    exit 0
fi

# The optimisation and debug information fuzzing services build with (-O1,
# line tables only) and LLVM's linker: a crash's frames keep their file and
# line, and the build takes a good part less time than at -O2 with full
# debug information.
cmake -S "$raiz/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${alvos[@]}"

rm -rf "$build/sementes"
/usr/bin/python3 "$raiz/fuzz/sementes.py" "$build/sementes"
mkdir -p "$build/artefatos"

juntos=$(nproc)
[ "$juntos" -gt 4 ] && juntos=4

# The leaks the toolkit keeps for the process, as the tests know them.
export LSAN_OPTIONS=suppressions=$raiz/tests/apoio/lsan.supp

rodar() {
    local alvo=$1
    mkdir -p "$build/corpus/$alvo"
    # What the fuzzers once found, each input run again first.
    if [ -d "$raiz/fuzz/achados/$alvo" ]; then
        "$build/$alvo" "$raiz/fuzz/achados/$alvo"/* >"$build/$alvo.log" 2>&1 || return 1
    fi
    "$build/$alvo" "$build/corpus/$alvo" "$build/sementes/$alvo" -dict="$build/sementes/chaves.dict" \
        -max_total_time="$tempo" -rss_limit_mb=2048 -timeout=20 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$build/artefatos/$alvo-" >"$build/$alvo.log" 2>&1
}

falhou=0
declare -A pids
for alvo in "${alvos[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$juntos" ]; do
        wait -n || true
    done
    rodar "$alvo" &
    pids[$alvo]=$!
done
for alvo in "${alvos[@]}"; do
    if wait "${pids[$alvo]}"; then
        echo "fuzz: $alvo sem falhas ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/$alvo.log" | grep -o '[0-9]*$') execuções)"
    else
        echo "fuzz: $alvo FALHOU; veja $build/$alvo.log e $build/artefatos" >&2
        tail -n 40 "$build/$alvo.log" >&2
        falhou=1
    fi
done
exit $falhou
