#pragma once

#include <cstdlib>
#include <cstring>

// The short run: bench/rodar.sh, which the test command runs, starts every
// benchmark program once with ZELVAR_BENCH_CURTO=1, and each then measures
// its inputs at a small size and each benchmark once, so that a benchmark
// that cannot run fails the command within seconds. The sizes the budgets
// speak of are measured without it, in a Release build.
inline bool benchCurto()
{
    const char* valor = std::getenv("ZELVAR_BENCH_CURTO");
    return valor && std::strcmp(valor, "1") == 0;
}

// The size of an input: completo when measuring, curto in the short run.
template <typename T> T medida(T completo, T curto)
{
    return benchCurto() ? curto : completo;
}
