#pragma once

// The memory an import takes, measured in a child process, for the tests
// that hold a hostile backup against a bound: sizes, never times.

#include <QFile>

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace ApoioBackupMemoria {

// This process's resident memory now, in MiB.
inline long residenteMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLong() * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// Runs corpo in a child process; its exit code and its peak resident memory
// in MiB (the pages shared with this process at the fork count too).
inline std::pair<int, long> emFilho(const std::function<int()>& corpo)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(corpo());
    int estado = 0;
    rusage uso{};
    ::wait4(pid, &estado, 0, &uso);
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, uso.ru_maxrss / 1024};
}

} // namespace ApoioBackupMemoria
