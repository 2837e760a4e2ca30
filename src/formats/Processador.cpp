#include "formats/Processador.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace Processador {
namespace {

Recursos sondar()
{
    Recursos r;
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        r.pclmul = c & (1u << 1);
        r.sse41 = c & (1u << 19);
    }
    // Leaf 7 exists only on processors that report it; __get_cpuid_count
    // asks the highest leaf first.
    if (__get_cpuid_count(7, 0, &a, &b, &c, &d)) {
        r.bmi2 = b & (1u << 8);
    }
#endif
    return r;
}

} // namespace

const Recursos& recursos()
{
    static const Recursos r = sondar();
    return r;
}

} // namespace Processador
