#!/usr/bin/env bash
# A short, bounded fuzzing run of the DEFLATE decoder and the ZIP reader:
# builds the two libFuzzer targets with clang (sanitizers on) in a folder of
# their own, seeds them from sementes.py and runs both side by side for
# ZELVAR_TEMPO_FUZZ seconds (45 by default). Exits non-zero when a target
# crashes, leaks or disagrees with the reference decoder; the input that did
# it is left in the build folder's "artefatos".
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELVAR_BUILD_FUZZ:-$raiz/build-fuzz}
tempo=${ZELVAR_TEMPO_FUZZ:-45}

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang++ ausente, nada executado" >&2
    exit 0
fi

cmake -S "$raiz/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

rm -rf "$build/sementes"
/usr/bin/python3 "$raiz/fuzz/sementes.py" "$build/sementes"
mkdir -p "$build/artefatos"

pids=()
for alvo in fuzz_inflate fuzz_zip; do
    mkdir -p "$build/corpus/$alvo"
    "$build/$alvo" "$build/corpus/$alvo" "$build/sementes/$alvo" \
        -max_total_time="$tempo" -rss_limit_mb=2048 -timeout=20 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$build/artefatos/$alvo-" \
        >"$build/$alvo.log" 2>&1 &
    pids+=($!)
done

falhou=0
for i in 0 1; do
    alvo=$([ "$i" -eq 0 ] && echo fuzz_inflate || echo fuzz_zip)
    if wait "${pids[$i]}"; then
        echo "fuzz: $alvo sem falhas ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/$alvo.log" | grep -o '[0-9]*$') execuções)"
    else
        echo "fuzz: $alvo FALHOU; veja $build/$alvo.log e $build/artefatos" >&2
        tail -n 40 "$build/$alvo.log" >&2
        falhou=1
    fi
done
exit $falhou
