#include "juiz/leitura/LimitesDoJuiz.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

namespace Zelvar {

namespace {

// The bytes this process has mapped: the first number of /proc/self/statm,
// in pages; 0 when it cannot be read.
rlim_t bytesMapeados()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> numeros = statm.readAll().split(' ');
    return rlim_t(numeros.constFirst().toULongLong()) * rlim_t(sysconf(_SC_PAGESIZE));
}

// Moves a bound's soft limit, never above its hard one.
bool limitar(int recurso, rlim_t valor)
{
    rlimit limite{};
    if (getrlimit(recurso, &limite) != 0)
        return false;
    limite.rlim_cur = limite.rlim_max == RLIM_INFINITY ? valor : std::min(valor, limite.rlim_max);
    return setrlimit(recurso, &limite) == 0;
}

} // namespace

bool limitarOJuiz()
{
    const rlim_t mapeados = bytesMapeados();
    return mapeados > 0 && limitar(RLIMIT_AS, mapeados + rlim_t(kMegabytesAlemDaPartida) * 1024 * 1024)
           && limitar(RLIMIT_CORE, 0);
}

bool darTempoAoArquivo()
{
    rusage uso{};
    if (getrusage(RUSAGE_SELF, &uso) != 0)
        return false;
    return limitar(RLIMIT_CPU, rlim_t(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + 1 + kSegundosDeCpuPorArquivo));
}

} // namespace Zelvar
