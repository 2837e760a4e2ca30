#include "service/ui/ZelvarUi.h"

namespace Zelvar {

namespace {

// One module is installed into one host per process; the shell sets these
// once, at installation, on the user-interface thread.
OutrasJanelas& guardadas()
{
    static OutrasJanelas janelas;
    return janelas;
}

} // namespace

void definirOutrasJanelas(const OutrasJanelas& janelas)
{
    guardadas() = janelas;
}

OutrasJanelas outrasJanelas()
{
    return guardadas();
}

} // namespace Zelvar
