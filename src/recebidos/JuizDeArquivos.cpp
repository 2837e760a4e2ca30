#include "recebidos/JuizDeArquivos.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <signal.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "recebidos/Impressao.h"

namespace Zelvar {

namespace {

// The judgements of this process's life, by a file's bytes and suffix (the
// judge reads a file by its kind: PDF, or the image format its suffix names).
QHash<QString, Julgamento>& julgados()
{
    static QHash<QString, Julgamento> h;
    return h;
}

// The verdicts' key of a file: its bytes and its kind; empty when it is no
// regular file that can be read (the fingerprint's own look).
QString chaveDoConteudo(const QString& caminho)
{
    const QString impressao = impressaoDoConteudo(caminho);
    return impressao.isEmpty() ? QString() : impressao + QLatin1Char('.') + QFileInfo(caminho).suffix().toLower();
}

struct Pendente
{
    QString caminho;
    QString chave;
    bool deNovo = false; // a judge already failed on it: this is its last judge
};

// One judge process and the file it is on.
struct Juiz
{
    QString programa;
    QProcess processo;
    QTimer relogio;
    qint64 pid = 0; // its process, which leads a process group of its own; 0 before it started
    std::optional<Pendente> atual;
    bool pronto = false;    // it said it started: the bound runs on its files
    bool passou = false;    // ended by the bound: it spent the bound's processor time on its file
    bool quebrou = false;   // it broke its protocol, was found stopped or was too slow: the reader failed
    qint64 cpuNoInicio = 0; // its processor time, in milliseconds, when it was given its file
    qint64 cpuVisto = 0;    // its processor time when it was last seen to spend some
    QElapsedTimer desde;    // since it was given its file
    QElapsedTimer parado;   // since it was last seen to spend processor time
    bool terminado = false; // its process ended: it takes no other file
    bool ocioso = false;    // it answered its files and waits for more
};

// The state letter of a process in /proc/<pid>/stat ('R' running, 'S'
// sleeping, 'T' stopped, 'Z' ended and not yet reaped...); 0 when there is
// no such process.
char estadoDoProcesso(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray linha = stat.readAll();
    // The state follows the program's name in parentheses, which may hold
    // spaces and parentheses of its own.
    const qsizetype fim = linha.lastIndexOf(')');
    return fim >= 0 && fim + 2 < linha.size() ? linha.at(fim + 2) : 0;
}

// The processor time the process and the children it waited for spent, in
// milliseconds; 0 when there is no such process.
qint64 cpuDoProcesso(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray linha = stat.readAll();
    // After the name: state, then ten fields, then utime, stime, cutime and
    // cstime in clock ticks.
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 15)
        return 0;
    qint64 ticks = 0;
    for (int i = 11; i <= 14; ++i)
        ticks += campos.at(i).toLongLong();
    static const long porSegundo = ::sysconf(_SC_CLK_TCK);
    return porSegundo > 0 ? ticks * 1000 / porSegundo : 0;
}

// How many times its bound a judge may spend no processor time at all on its
// file (waiting on something else: a stopped disk, a lock) before it is
// given up, and how many times its bound the clock may run while it spends
// less than the bound (a busy machine starves it): then it is the reader's
// failure, never the file's.
constexpr int kVezesDoLimiteParado = 4;
constexpr int kVezesDoLimiteNoRelogio = 20;

// Whether a signal that ended the judge is one it raised on itself working
// on its file: a fault of the reading (a crash, an abort). Any other came
// from outside (the desktop's SIGTERM at logout, an administrator, the
// out-of-memory killer) and says nothing of the file; SIGXCPU is the
// processor bound the judge sets on its own process, as the host's.
bool sinalDoArquivo(int sinal)
{
    switch (sinal) {
    case SIGSEGV:
    case SIGBUS:
    case SIGFPE:
    case SIGILL:
    case SIGABRT:
    case SIGSYS:
    case SIGTRAP:
    case SIGXFSZ:
        return true;
    default:
        return false;
    }
}

// Whether the process can still answer: neither ended nor stopped. Its
// QProcess learns of an end only when the event loop runs, so a judge that
// died while kept ready still looks started to it.
bool respondeAinda(qint64 pid)
{
    const char estado = estadoDoProcesso(pid);
    return estado != 0 && estado != 'Z' && estado != 'X' && estado != 'T' && estado != 't';
}

// Ends the judge and whatever it started: a stand-in or a broken judge may
// leave children, and its group holds them all.
void encerrar(Juiz& juiz)
{
    if (juiz.pid > 0)
        ::kill(pid_t(-juiz.pid), SIGKILL);
    juiz.processo.kill();
}

// The judges kept ready between drops, so that a drop starts none while
// one waits: a judge loads the toolkit at its start, which costs far more
// than a file. One ended (by the bound, or by a crash) is not kept; the next
// drop starts another. Ended with the host's application.
class Reserva : public QObject
{
public:
    explicit Reserva(QObject* pai) : QObject(pai) {}
    ~Reserva() override
    {
        // Its input closed, a judge ends by itself.
        for (const std::unique_ptr<Juiz>& j : juizes)
            j->processo.closeWriteChannel();
        for (const std::unique_ptr<Juiz>& j : juizes)
            if (!j->processo.waitForFinished(1000))
                encerrar(*j);
    }

    // One past the number kept (several drops judged at once) is ended; it
    // is deleted when a judge is next taken, never while the handler of its
    // own answer that hands it over is still running.
    void guardar(std::unique_ptr<Juiz> juiz)
    {
        if (qsizetype(juizes.size()) < QThread::idealThreadCount()) {
            juizes.push_back(std::move(juiz));
            return;
        }
        encerrar(*juiz);
        sobrando.push_back(std::move(juiz));
    }

    // A ready judge of that program that still answers; null when none
    // is. One that died or was stopped while it waited, or a judge of
    // another program (another build, a test's stand-in), is ended.
    std::unique_ptr<Juiz> tomar(const QString& programa)
    {
        sobrando.clear();
        while (!juizes.empty()) {
            std::unique_ptr<Juiz> j = std::move(juizes.back());
            juizes.pop_back();
            if (j->programa == programa && j->processo.state() == QProcess::Running && respondeAinda(j->pid))
                return j;
            encerrar(*j);
            j->processo.waitForFinished(1000);
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<Juiz>> juizes;
    std::vector<std::unique_ptr<Juiz>> sobrando; // ended, not kept
};

Reserva& reserva()
{
    static QPointer<Reserva> r;
    if (!r)
        r = new Reserva(QCoreApplication::instance());
    return *r;
}

// One call's files, judged by its judges; it deletes itself once the last
// of them ended and aoJulgar was told.
class Julgamentos : public QObject
{
public:
    Julgamentos(const QStringList& caminhos, QObject* contexto, std::function<void(const QList<Julgamento>&)> aoJulgar)
        : caminhos(caminhos),
          chaves(caminhos.size()),
          contexto(contexto),
          comContexto(contexto != nullptr),
          aoJulgar(std::move(aoJulgar))
    {
    }

    // Judges at once what needs no judge; the rest goes to pendentes.
    void separar(QList<Pendente>* pendentes)
    {
        for (qsizetype i = 0; i < caminhos.size(); ++i) {
            const QString& caminho = caminhos.at(i);
            chaves[i] = chaveDoConteudo(caminho);
            if (chaves[i].isEmpty()) {
                chaves[i] = QStringLiteral("!") + QString::number(i);
                deste.insert(chaves[i], Julgamento{});
                continue;
            }
            const bool ja = julgados().contains(chaves[i])
                            || std::any_of(pendentes->cbegin(), pendentes->cend(),
                                           [&](const Pendente& p) { return p.chave == chaves[i]; });
            if (!ja)
                pendentes->append({caminho, chaves[i]});
        }
    }

    // As many judges as the machine has cores, each taking the next file
    // of the queue as it answers the one before: a file that hangs one
    // judge keeps the others going. With none to judge, told from the
    // event loop all the same: no caller is answered before it returns.
    void comecar(const QList<Pendente>& pendentes)
    {
        if (pendentes.isEmpty()) {
            QMetaObject::invokeMethod(
                this, [this] { responder(); }, Qt::QueuedConnection);
            return;
        }
        fila = pendentes;
        const qsizetype juntos = std::clamp<qsizetype>(QThread::idealThreadCount(), 1, fila.size());
        for (qsizetype i = 0; i < juntos && !fila.isEmpty(); ++i)
            chamarJuiz();
    }

    QList<Julgamento> resultado() const
    {
        QList<Julgamento> r;
        for (const QString& chave : chaves)
            r.append(deste.contains(chave) ? deste.value(chave) : julgados().value(chave));
        return r;
    }

private:
    void guardar(const QString& chave, const Julgamento& j)
    {
        if (vereditoDoLeitor(j.veredito))
            deste.insert(chave, j); // the next judge may read it
        else
            julgados().insert(chave, j);
    }

    // A judge kept ready when there is one, else one started.
    void chamarJuiz()
    {
        const QString programa = programaDoJuiz();
        if (std::unique_ptr<Juiz> pronto = reserva().tomar(programa))
            adotar(std::move(pronto));
        else
            iniciar(programa);
    }

    void iniciar(const QString& programa)
    {
        auto* juiz = new Juiz;
        juiz->programa = programa;
        juizes.emplace_back(juiz);
        juiz->relogio.setSingleShot(true);
        ligar(juiz);
        // Its warnings (and a sanitiser's report) go where the host's go.
        juiz->processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A group of its own, so that ending it ends what it started.
        juiz->processo.setChildProcessModifier([] { ::setpgid(0, 0); });
        ++ativos;
        juiz->processo.start(programa, {});
        juiz->pid = juiz->processo.processId();
        proximo(*juiz);
    }

    // A ready judge taken from the reserve, given this call's files.
    void adotar(std::unique_ptr<Juiz> juiz)
    {
        juiz->ocioso = false;
        ligar(juiz.get());
        ++ativos;
        Juiz& j = *juiz;
        juizes.push_back(std::move(juiz));
        proximo(j);
    }

    void ligar(Juiz* juiz)
    {
        QObject::connect(&juiz->relogio, &QTimer::timeout, this, [this, juiz] { passouDoRelogio(*juiz); });
        QObject::connect(&juiz->processo, &QProcess::readyReadStandardOutput, this, [this, juiz] { ler(*juiz); });
        QObject::connect(&juiz->processo, &QProcess::finished, this, [this, juiz] {
            juiz->terminado = true;
            if (!juiz->passou)
                ler(*juiz); // the answers it gave before it ended
            terminou(*juiz);
        });
        QObject::connect(&juiz->processo, &QProcess::errorOccurred, this, [this, juiz](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart)
                return; // a crash or a kill: finished follows
            juiz->relogio.stop();
            // No judge can be started: this file and every one still queued.
            juiz->terminado = true;
            for (const Pendente& p : std::exchange(fila, {}))
                guardar(p.chave, {Veredito::SemJuiz});
            if (juiz->atual)
                guardar(std::exchange(juiz->atual, std::nullopt)->chave, {Veredito::SemJuiz});
            if (--ativos == 0)
                concluir();
        });
    }

    // Its clock ran out. Before it said it started, the start's bound: it
    // never will, and no other judge of this drop is started to wait as
    // long. On its file, the bound counts the processor time it spent on
    // it: only a judge that spent it all hung on the file. One starved by a
    // busy machine, still spending some, is looked at again, up to
    // kVezesDoLimiteNoRelogio times the bound on the clock; one that spends
    // none for kVezesDoLimiteParado times the bound waits on something
    // else. Both, and a stopped judge at once, are the reader's failure.
    void passouDoRelogio(Juiz& juiz)
    {
        if (!juiz.pronto) {
            partidaFalhou = true;
            juiz.quebrou = true;
            encerrar(juiz);
            return;
        }
        const qint64 limite = limiteDoJuizMs();
        const qint64 cpu = cpuDoProcesso(juiz.pid);
        if (cpu > juiz.cpuVisto) {
            juiz.cpuVisto = cpu;
            juiz.parado.restart();
        }
        const qint64 gasto = cpu - juiz.cpuNoInicio;
        const qint64 resta = std::min(limite * kVezesDoLimiteParado - juiz.parado.elapsed(),
                                      limite * kVezesDoLimiteNoRelogio - juiz.desde.elapsed());
        if (estadoDoProcesso(juiz.pid) == 'T' || (gasto < limite && resta <= 0)) {
            juiz.quebrou = true;
        } else if (gasto < limite) {
            juiz.relogio.start(int(std::clamp<qint64>(limite - gasto, 1, resta)));
            return;
        } else {
            juiz.passou = true;
        }
        encerrar(juiz);
    }

    // The file starts its bound: its processor time and its clock.
    static void comecarOArquivo(Juiz& juiz)
    {
        juiz.cpuNoInicio = juiz.cpuVisto = cpuDoProcesso(juiz.pid);
        juiz.desde.start();
        juiz.parado.start();
        juiz.relogio.start(limiteDoJuizMs());
    }

    // The next file of the queue for this judge, its path ended by a NUL;
    // with none left it waits, kept ready for the next drop.
    void proximo(Juiz& juiz)
    {
        juiz.atual.reset();
        if (juiz.terminado)
            return; // the queue waits for another judge
        if (fila.isEmpty()) {
            juiz.relogio.stop();
            juiz.ocioso = true;
            if (--ativos == 0)
                concluir();
            return;
        }
        juiz.atual = fila.takeFirst();
        juiz.processo.write(QFile::encodeName(juiz.atual->caminho) + '\0');
        if (juiz.pronto)
            comecarOArquivo(juiz);
        else
            juiz.relogio.start(limiteDaPartidaDoJuizMs());
    }

    // Its first line says it started; each whole line after it is the answer
    // on its file; anything else is a judge gone wrong, ended as the
    // reader's failure.
    void ler(Juiz& juiz)
    {
        while (juiz.atual && !juiz.passou && !juiz.quebrou && juiz.processo.canReadLine()) {
            const QByteArray linha = juiz.processo.readLine().chopped(1);
            if (!juiz.pronto && linha == kJuizPronto) {
                juiz.pronto = true;
                comecarOArquivo(juiz);
                continue;
            }
            const std::optional<Julgamento> j = juiz.pronto ? julgamentoDaLinha(linha) : std::nullopt;
            if (!j) {
                juiz.quebrou = true;
                juiz.terminado = true;
                encerrar(juiz);
                return;
            }
            guardar(juiz.atual->chave, *j);
            proximo(juiz);
        }
    }

    void terminou(Juiz& juiz)
    {
        juiz.relogio.stop();
        // What it started and left running (it led their group).
        if (juiz.pid > 0)
            ::kill(pid_t(-juiz.pid), SIGKILL);
        if (juiz.ocioso)
            return; // it had answered all its files: counted then
        if (juiz.atual)
            falhou(*std::exchange(juiz.atual, std::nullopt), falhaDoJuiz(juiz));
        if (partidaFalhou) // no judge of this drop waits its start bound again
            for (const Pendente& p : std::exchange(fila, {}))
                guardar(p.chave, {Veredito::LeitorFalhou});
        if (!fila.isEmpty())
            chamarJuiz(); // another judge for the files still queued: each judge takes at least one
        if (--ativos == 0)
            concluir();
    }

    // What a judge that ended without answering on its file says of it. Only
    // a judge that worked on the file to the end speaks of it: one that spent
    // its bound's processor time on it, or crashed by a fault of its own
    // (sinalDoArquivo). One ended from outside by any other signal, one that
    // exited without an answer, one that broke its protocol, never started
    // or was starved past the clock is the reader's failure.
    static Veredito falhaDoJuiz(const Juiz& juiz)
    {
        if (juiz.quebrou || !juiz.pronto)
            return Veredito::LeitorFalhou;
        const bool noLimite = juiz.processo.exitStatus() == QProcess::CrashExit && juiz.processo.exitCode() == SIGXCPU;
        if (juiz.passou || noLimite)
            return Veredito::Travou;
        const bool caiuNoArquivo =
            juiz.processo.exitStatus() == QProcess::CrashExit && sinalDoArquivo(juiz.processo.exitCode());
        return caiuNoArquivo ? Veredito::Caiu : Veredito::LeitorFalhou;
    }

    // A judge failed on the file: it goes to the head of the queue, for a
    // judge started afresh or kept ready, once; a second failure in a row is
    // its verdict (the file, not the machine's moment, brings judges down).
    // A judge that never started costs its file no second wait.
    void falhou(const Pendente& pendente, Veredito veredito)
    {
        if (pendente.deNovo || partidaFalhou)
            guardar(pendente.chave, {veredito});
        else
            fila.prepend({pendente.caminho, pendente.chave, true});
    }

    void concluir()
    {
        for (std::unique_ptr<Juiz>& juiz : juizes)
            if (juiz->ocioso && !juiz->terminado) {
                QObject::disconnect(&juiz->processo, nullptr, this, nullptr);
                QObject::disconnect(&juiz->relogio, nullptr, this, nullptr);
                reserva().guardar(std::move(juiz));
            }
        responder();
    }

    void responder()
    {
        if (!comContexto || contexto)
            aoJulgar(resultado());
        deleteLater();
    }

    const QStringList caminhos;
    QStringList chaves;               // each file's key: its content's, or its own when it needs no judge
    QHash<QString, Julgamento> deste; // what this call judged and keeps for no other
    QPointer<QObject> contexto;
    const bool comContexto;
    std::function<void(const QList<Julgamento>&)> aoJulgar;
    QList<Pendente> fila;                      // the files no judge took yet
    std::vector<std::unique_ptr<Juiz>> juizes; // every judge of this call, ended ones too (null: kept ready)
    int ativos = 0;
    bool partidaFalhou = false; // a judge of this call never said it started
};

} // namespace

int limiteDoJuizMs()
{
    const int ms = qEnvironmentVariableIntValue("ZELVAR_JUIZ_LIMITE_MS");
    return ms > 0 ? ms : kLimiteDoJuizPadraoMs;
}

int limiteDaPartidaDoJuizMs()
{
    const int ms = qEnvironmentVariableIntValue("ZELVAR_JUIZ_PARTIDA_MS");
    return ms > 0 ? ms : kLimiteDaPartidaDoJuizMs;
}

QString programaDoJuiz()
{
    const QString escolhido = qEnvironmentVariable("ZELVAR_JUIZ");
    if (!escolhido.isEmpty())
        return escolhido;
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&programaDoJuiz), &info) != 0 && info.dli_fname) {
        const QString aoLado =
            QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QStringLiteral("/zelvar_juiz");
        if (QFileInfo(aoLado).isExecutable())
            return aoLado;
    }
    return QStringLiteral(ZELVAR_JUIZ_CONSTRUIDO);
}

void julgarArquivos(const QStringList& caminhos, QObject* contexto,
                    std::function<void(const QList<Julgamento>&)> aoJulgar)
{
    auto* julgamentos = new Julgamentos(caminhos, contexto, std::move(aoJulgar)); // it deletes itself once told
    QList<Pendente> pendentes;
    julgamentos->separar(&pendentes);
    julgamentos->comecar(pendentes);
}

} // namespace Zelvar
