#include "recebidos/GuardaDasCopias.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <QSysInfo>
#include <QTimer>

#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

constexpr qint64 kMsPorDia = qint64(24) * 60 * 60 * 1000;
// How often a process touches its holds, so that another host sees it runs.
constexpr int kRenovarMs = 60 * 60 * 1000;

const QString kMarcaDoUso = QStringLiteral(".uso-");

// This process's hold of copies: its lock file beside each, and how many
// holders of the process share it.
struct Segura
{
    std::unique_ptr<QLockFile> trava;
    int quantos = 0;
};

QMutex travaDasSeguras;
std::map<QString, Segura>& seguras()
{
    static std::map<QString, Segura> m;
    return m;
}

// The copies each holder of the host's thread holds.
QHash<QObject*, QSet<QString>>& porDono()
{
    static QHash<QObject*, QSet<QString>> h;
    return h;
}

// The name of this process's hold of the copy: the host's name (in letters,
// digits, "." and "-") and its process id.
QString nomeDoUso(const QString& copia)
{
    static const QString quem = [] {
        QString maquina = QSysInfo::machineHostName();
        for (QChar& c : maquina)
            if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
                c = QLatin1Char('_');
        return maquina + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
    }();
    return copia + kMarcaDoUso + quem;
}

// Runs mudar under the lock of the copies' folder, one thread of the
// process at a time: a hold taken and a copy removed never cross. False,
// mudar not run, when the lock is not had (a process stuck on it for
// seconds).
bool comAPasta(const std::function<void()>& mudar)
{
    static QMutex doProcesso;
    const QMutexLocker travado(&doProcesso);
    return comTrava(
        pastaDasCopias() + QStringLiteral("/.guarda"),
        [&] {
            mudar();
            return true;
        },
        nullptr);
}

// Whether the hold at that path still holds: its process runs (on this
// host) or touched it within kDiasDasCopias (on another). A hold let go is
// removed.
bool usoVivo(const QString& uso)
{
    QLockFile trava(uso);
    trava.setStaleLockTime(int(kDiasDasCopias * kMsPorDia));
    if (trava.tryLock(0)) {
        trava.unlock(); // taken over from a process gone: removed
        return false;
    }
    return true; // held, or unreadable: kept, never guessed away
}

// copiaSegura without the folder's lock: the caller holds it.
bool seguraNaPasta(const QString& copia)
{
    const QFileInfo info(copia);
    const QString prefixo = info.fileName() + kMarcaDoUso;
    bool viva = false;
    for (const QString& nome : QDir(info.absolutePath()).entryList({prefixo + QLatin1Char('*')}, QDir::Files))
        viva = usoVivo(info.absolutePath() + QLatin1Char('/') + nome) || viva;
    return viva;
}

// Touches every hold of this process, so that another host sees it runs.
void renovarUsos()
{
    const QMutexLocker travado(&travaDasSeguras);
    for (const auto& [copia, s] : seguras())
        if (s.trava)
            ::utimensat(AT_FDCWD, QFile::encodeName(s.trava->fileName()).constData(), nullptr, 0);
}

void renovarAsHoras()
{
    static QPointer<QTimer> relogio;
    if (relogio || !QCoreApplication::instance())
        return;
    relogio = new QTimer(QCoreApplication::instance());
    QObject::connect(relogio, &QTimer::timeout, relogio, &renovarUsos);
    relogio->start(kRenovarMs);
}

void tomar(const QString& copia)
{
    const QMutexLocker travado(&travaDasSeguras);
    Segura& s = seguras()[copia];
    if (s.quantos++ > 0)
        return;
    s.trava = std::make_unique<QLockFile>(nomeDoUso(copia));
    s.trava->setStaleLockTime(0);
    // A hold under this process's own name is one a process of the same id
    // left: this one's now.
    if (!s.trava->tryLock(0)) {
        QFile::remove(s.trava->fileName());
        s.trava->tryLock(0);
    }
}

// Lets one holder of the process go; true when it was the last.
bool soltar(const QString& copia)
{
    const QMutexLocker travado(&travaDasSeguras);
    const auto it = seguras().find(copia);
    if (it == seguras().end() || --it->second.quantos > 0)
        return false;
    seguras().erase(it); // its lock file goes with it
    return true;
}

// A hold taken without the folder's lock when it is not had: the copy is
// better held than lost.
void tomarNaPasta(const QString& copia)
{
    if (!comAPasta([&copia] { tomar(copia); }))
        tomar(copia);
}

// Without the folder's lock the copy is kept: a copy too many costs space,
// one too few a document.
void largar(const QString& copia)
{
    if (!comAPasta([&copia] {
            if (soltar(copia) && !seguraNaPasta(copia))
                QFile::remove(copia);
        }))
        soltar(copia);
}

// A hold for as long as it lives.
struct Seguro
{
    explicit Seguro(const QString& copia) : copia(copia) { tomarNaPasta(copia); }
    ~Seguro() { largar(copia); }
    Seguro(const Seguro&) = delete;
    Seguro& operator=(const Seguro&) = delete;
    const QString copia;
};

// Only the copies' own folder is ever held or cleaned: a path elsewhere
// (the engineer's own file, never received) is no copy.
bool eCopia(const QString& copia)
{
    return !copia.isEmpty() && QFileInfo(copia).absolutePath() == QDir(pastaDasCopias()).absolutePath();
}

} // namespace

QString pastaDasCopias()
{
    const QString pasta = sub(QString::fromLatin1(kPastaDosRecebidos));
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

void segurarCopia(const QString& copia, QObject* dono)
{
    if (!dono || !eCopia(copia))
        return;
    const bool novo = !porDono().contains(dono);
    QSet<QString>& copias = porDono()[dono];
    if (copias.contains(copia))
        return;
    if (novo) // its first: let go when it goes
        QObject::connect(dono, &QObject::destroyed, [dono] {
            for (const QString& c : porDono().take(dono))
                largar(c);
        });
    copias.insert(copia);
    tomarNaPasta(copia);
    renovarAsHoras();
}

void largarCopia(const QString& copia, QObject* dono)
{
    const auto it = porDono().find(dono);
    if (it == porDono().end() || !it->remove(copia))
        return;
    largar(copia);
}

std::shared_ptr<const void> seguroDaCopia(const QString& copia)
{
    if (!eCopia(copia))
        return nullptr;
    return std::make_shared<const Seguro>(copia);
}

bool copiaSegura(const QString& copia)
{
    bool segura = true; // the folder's lock not had: taken as held
    comAPasta([&] { segura = seguraNaPasta(copia); });
    return segura;
}

bool apagarCopiasDosConteudos(const QStringList& impressoes, QString* erro)
{
    QSet<QString> conteudos(impressoes.begin(), impressoes.end());
    conteudos.remove(QString()); // no content names no copy
    QStringList restantes;
    const bool travada =
        conteudos.isEmpty() || comAPasta([&] {
            for (const QFileInfo& f :
                 QDir(pastaDasCopias()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
                // "<impressao>.<tipo>", or an older version's folder of that name
                if (f.fileName().contains(kMarcaDoUso)
                    || !conteudos.contains(f.fileName().section(QLatin1Char('.'), 0, 0)))
                    continue;
                const bool foi = f.isDir() ? QDir(f.filePath()).removeRecursively()
                                           : seguraNaPasta(f.filePath()) || QFile::remove(f.filePath());
                if (!foi)
                    restantes << QDir::toNativeSeparators(f.filePath());
            }
        });
    if (!travada)
        restantes << QDir::toNativeSeparators(pastaDasCopias());
    if (erro)
        *erro = restantes.isEmpty()
                    ? QString()
                    : QStringLiteral("Não foi possível apagar %1.").arg(restantes.join(QStringLiteral(", ")));
    return restantes.isEmpty();
}

void limparCopiasAntigas()
{
    const QString pasta = pastaDasCopias();
    const QDateTime velha = QDateTime::currentDateTime().addDays(-kDiasDasCopias);
    comAPasta([&] {
        for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (f.lastModified() >= velha || f.fileName().startsWith(QLatin1Char('.')))
                continue;
            if (f.isDir()) // an older version's folder of one content
                QDir(f.filePath()).removeRecursively();
            else if (f.fileName().contains(kMarcaDoUso))
                usoVivo(f.filePath()); // a hold of a process gone goes
            else if (!seguraNaPasta(f.filePath()))
                QFile::remove(f.filePath());
        }
    });
}

} // namespace Zelvar
