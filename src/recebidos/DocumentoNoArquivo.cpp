#include "recebidos/DocumentoNoArquivo.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <memory>

#include "formats/GravacaoAoLado.h"
#include "recebidos/FormatosLidos.h"
#include "recebidos/GuardaDasCopias.h"
#include "recebidos/Impressao.h"
#include "recebidos/JuizDeArquivos.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "recebidos/porta/Limites.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

// The files received in this process's life, by path, with the metadata
// they had then: the host's thread alone touches it. It holds no copy: a
// copy lives while a window, a reading or a card refers to it, and an
// unchanged file whose copy went meanwhile is read again at its door.
struct Conhecido
{
    IdentidadeDeArquivo identidade;
    ArquivoRecebido arquivo;
};
QHash<QString, Conhecido>& conhecidos()
{
    static QHash<QString, Conhecido> h;
    return h;
}

// The file as its metadata tells it: refused, known already, or to be read.
struct Visto
{
    ArquivoRecebido arquivo;
    IdentidadeDeArquivo identidade;
    bool aLer = false;
};

QString recusaDaFalha(const QString& nome, FalhaNaPorta falha)
{
    return falha == FalhaNaPorta::Grande ? recusaPeloTamanho(nome) : recusaNaPorta(nome, falha);
}

// Whether a known file's copy is still in the data folder, held into
// seguros first: a refused file has none to look for.
bool copiaAindaGuardada(const ArquivoRecebido& arquivo, std::vector<std::shared_ptr<const void>>* seguros)
{
    if (arquivo.copia.isEmpty())
        return true;
    seguros->push_back(seguroDaCopia(arquivo.copia));
    return QFileInfo::exists(arquivo.copia);
}

// seguros takes the hold of a known file's copy, taken before the copy is
// looked for, so that nothing removes it before the reception tells.
Visto ver(const QString& caminho, std::vector<std::shared_ptr<const void>>* seguros)
{
    Visto v;
    v.arquivo.caminho = caminho;
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    v.arquivo.tipo = info.suffix().toLower();
    if (!extensaoAceita(caminho)) {
        v.arquivo.recusa = QStringLiteral("%1: o Zelvar lê %2").arg(nome, QString::fromUtf8(kFormatosLidos));
        return v;
    }
    v.identidade = identidadeDe(caminho);
    v.arquivo.tamanho = v.identidade.existe ? v.identidade.tamanho : -1;
    // Only regular files: reading a pipe or a device named x.pdf would never end.
    if (const FalhaNaPorta falha = olharNaPorta(caminho, kTamanhoMaximoDoArquivo); falha != FalhaNaPorta::Nenhuma)
        v.arquivo.recusa = recusaDaFalha(nome, falha);
    else if (v.identidade.tamanho == 0)
        v.arquivo.recusa = QStringLiteral("%1: arquivo vazio").arg(nome);
    else if (const auto it = conhecidos().constFind(caminho); it != conhecidos().constEnd()
                                                              && it->identidade == v.identidade
                                                              && copiaAindaGuardada(it->arquivo, seguros))
        v.arquivo = it->arquivo;
    else
        v.aLer = true;
    return v;
}

QString recusaDoJulgamento(const Julgamento& j, const QString& caminho)
{
    const QString nome = QFileInfo(caminho).fileName();
    switch (j.veredito) {
    case Veredito::Documento:
        return QString();
    case Veredito::ComSenha:
        return QStringLiteral("%1: protegido por senha: abra-o e salve uma cópia sem senha").arg(nome);
    case Veredito::SemPaginas:
        return QStringLiteral("%1: PDF sem nenhuma página").arg(nome);
    case Veredito::NaoImagem:
        return QStringLiteral("%1 não é uma imagem que se possa abrir").arg(nome);
    case Veredito::Pequena:
        return QStringLiteral("%1: imagem pequena demais para conter uma página legível").arg(nome);
    case Veredito::Lisa:
        return QStringLiteral("%1: imagem de uma cor só, sem nada para ler").arg(nome);
    case Veredito::Travou:
        return QStringLiteral("%1: não foi possível abrir: o arquivo travou o leitor de documentos").arg(nome);
    case Veredito::Caiu:
        return QStringLiteral("%1: não foi possível abrir: o arquivo derrubou o leitor de documentos").arg(nome);
    case Veredito::SemJuiz:
        return QStringLiteral("%1: não foi possível conferir o arquivo: o leitor de documentos do Zelvar "
                              "(zelvar_juiz) não pôde ser iniciado")
            .arg(nome);
    case Veredito::LeitorFalhou:
        return QStringLiteral("%1: não foi possível conferir o arquivo: o leitor de documentos do Zelvar "
                              "(zelvar_juiz) falhou; solte o arquivo de novo")
            .arg(nome);
    case Veredito::Danificado:
        break;
    }
    return QStringLiteral("%1: arquivo incompleto ou danificado").arg(nome);
}

// A file read at its door: the identity of what was opened, its
// fingerprint and its private copy, or the refusal naming it.
struct Copiado
{
    IdentidadeDeArquivo identidade;
    ConteudoDoArquivo conteudo;
    QString copia;
    QString recusa;
    std::shared_ptr<const void> seguro; // the copy held until the reception told
};

// The copy of those bytes named by their fingerprint and the file's kind
// (the judge reads it by its suffix, the bank keeps it by it): one content is
// one copy, whatever drops and names brought it. Held (seguro) before it is
// written, so that no clean-up removes it between.
QString gravarCopia(const QString& impressao, const QString& tipo, const QByteArray& bytes,
                    std::shared_ptr<const void>* seguro, QString* motivo)
{
    const QString pasta = pastaDasCopias();
    const QString copia = pasta + QLatin1Char('/') + impressao + QLatin1Char('.') + tipo;
    if (!QDir().mkpath(pasta)) {
        *motivo = QStringLiteral("a pasta de dados não aceita gravação");
        return QString();
    }
    *seguro = seguroDaCopia(copia);
    // Written anew each time, a new file in the folder's place: a copy left
    // by an earlier session is never trusted for the bytes just read.
    if (!gravarInteiro(copia, bytes, motivo)) {
        seguro->reset();
        return QString();
    }
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return copia;
}

// Runs on a thread of the pool: the file opened once, read to the cap and
// no further, its bytes fingerprinted and written to its copy.
Copiado copiar(const QString& caminho)
{
    Copiado c;
    const QString nome = QFileInfo(caminho).fileName();
    QFile arquivo;
    QByteArray bytes;
    FalhaNaPorta falha = abrirNaPorta(arquivo, caminho, kTamanhoMaximoDoArquivo);
    if (falha == FalhaNaPorta::Nenhuma) {
        c.identidade = identidadeDoAberto(arquivo.handle());
        falha = lerAteOLimite(arquivo, kTamanhoMaximoDoArquivo, [&bytes](const char* p, qint64 n) {
            bytes.append(p, qsizetype(n));
            return true;
        });
    }
    // Written while it was read: its bytes are what was read, but its name
    // is not known to hold them.
    const bool inteiro = falha == FalhaNaPorta::Nenhuma && identidadeDoAberto(arquivo.handle()) == c.identidade;
    if (falha != FalhaNaPorta::Nenhuma) {
        c.recusa = recusaDaFalha(nome, falha);
        return c;
    }
    if (bytes.isEmpty()) { // emptied since it was looked at
        c.recusa = QStringLiteral("%1: arquivo vazio").arg(nome);
        return c;
    }
    c.conteudo = conteudoDosBytes(bytes);
    if (inteiro)
        lembrarImpressao(c.identidade, c.conteudo.impressao);
    QString motivo;
    c.copia = gravarCopia(c.conteudo.impressao, QFileInfo(caminho).suffix().toLower(), bytes, &c.seguro, &motivo);
    if (c.copia.isEmpty())
        c.recusa = QStringLiteral("%1: não foi possível guardar a cópia lida: %2").arg(nome, motivo);
    else
        lembrarImpressao(identidadeDe(c.copia), c.conteudo.impressao); // the judge's key, the copy not read again
    return c;
}

// One call's files, from their metadata to their verdicts; it deletes
// itself once aoReceber was told.
class Recepcao : public QObject
{
public:
    Recepcao(const QStringList& caminhos, QObject* contexto,
             std::function<void(const QList<ArquivoRecebido>&)> aoReceber)
        : contexto(contexto), comContexto(contexto != nullptr), aoReceber(std::move(aoReceber))
    {
        for (const QString& caminho : caminhos) {
            vistos.push_back(ver(caminho, &seguros));
            if (vistos.back().aLer)
                aLer.append(caminho);
        }
    }

    ~Recepcao() override
    {
        if (cursorPosto)
            QGuiApplication::restoreOverrideCursor();
    }

    // Told from the event loop even when the metadata settled every file:
    // no caller is ever answered before receberArquivos returns.
    void comecar()
    {
        if (aLer.isEmpty())
            QMetaObject::invokeMethod(
                this, [this] { responder(); }, Qt::QueuedConnection);
        else
            ler();
    }

private:
    QList<ArquivoRecebido> resultado() const
    {
        QList<ArquivoRecebido> r;
        for (const Visto& v : vistos)
            r.append(v.arquivo);
        return r;
    }

    // The files read at their doors into their copies on a thread of the
    // pool, then their copies judged from the host's thread.
    void ler()
    {
        // The pointer stays usable: the windows take input while their files
        // are checked, and say which.
        cursorPosto = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (cursorPosto)
            QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        // What a session long gone left, once per process.
        static const bool limpa = (limparCopiasAntigas(), true);
        Q_UNUSED(limpa);
        QThreadPool::globalInstance()->start([this, caminhos = aLer] {
            std::vector<Copiado> copiados;
            for (const QString& caminho : caminhos)
                copiados.push_back(copiar(caminho));
            QMetaObject::invokeMethod(
                this, [this, copiados] { julgar(copiados); }, Qt::QueuedConnection);
        });
    }

    void julgar(const std::vector<Copiado>& copiados)
    {
        QStringList aJulgar;
        size_t i = 0;
        for (Visto& v : vistos) {
            if (!v.aLer)
                continue;
            const Copiado& c = copiados.at(i++);
            v.identidade = c.identidade; // what was read, whatever the name said before
            v.arquivo.tamanho = c.identidade.tamanho;
            v.arquivo.impressao = c.conteudo.impressao;
            v.arquivo.resumo = c.conteudo.resumo;
            v.arquivo.copia = c.copia;
            v.arquivo.recusa = c.recusa;
            seguros.push_back(c.seguro);
            if (v.arquivo.recusa.isEmpty())
                aJulgar.append(v.arquivo.copia);
        }
        julgarArquivos(aJulgar, this, [this](const QList<Julgamento>& julgamentos) { julgados(julgamentos); });
    }

    void julgados(const QList<Julgamento>& julgamentos)
    {
        qsizetype i = 0;
        for (Visto& v : vistos) {
            if (!v.aLer || !v.arquivo.recusa.isEmpty())
                continue;
            v.arquivo.julgamento = julgamentos.at(i++);
            v.arquivo.recusa = recusaDoJulgamento(v.arquivo.julgamento, v.arquivo.caminho);
            // A refused file leaves no copy: no one holds it past this reception.
            if (!v.arquivo.recusa.isEmpty())
                v.arquivo.copia.clear();
            if (!vereditoDoLeitor(v.arquivo.julgamento.veredito))
                conhecidos().insert(v.arquivo.caminho, {v.identidade, v.arquivo});
        }
        responder();
    }

    // Tells aoReceber, unless its context is gone; the context holds the
    // copies of the files it is told of while it lives. Then it goes.
    void responder()
    {
        if (!comContexto || contexto) {
            const QList<ArquivoRecebido> r = resultado();
            for (const ArquivoRecebido& a : r)
                if (a.recusa.isEmpty())
                    segurarCopia(a.copia, contexto);
            aoReceber(r);
        }
        seguros.clear(); // a refused file's copy goes now
        deleteLater();
    }

    std::vector<Visto> vistos;
    std::vector<std::shared_ptr<const void>> seguros; // the copies read or known, held until told
    QStringList aLer;
    QPointer<QObject> contexto;
    const bool comContexto;
    std::function<void(const QList<ArquivoRecebido>&)> aoReceber;
    bool cursorPosto = false;
};

} // namespace

QString recusaNaPorta(const QString& nome, FalhaNaPorta falha)
{
    return QStringLiteral("%1 não pôde ser aberto: %2").arg(nome, motivoNaPorta(falha));
}

QString textoDaVerificacao(const QStringList& caminhos)
{
    QStringList nomes;
    for (const QString& c : caminhos)
        nomes << QFileInfo(c).fileName();
    if (nomes.size() == 1)
        return QStringLiteral("Verificando %1...").arg(nomes.constFirst());
    return QStringLiteral("Verificando %1 arquivos: %2...").arg(nomes.size()).arg(nomes.join(QStringLiteral(", ")));
}

void receberArquivos(const QStringList& caminhos, QObject* contexto,
                     std::function<void(const QList<ArquivoRecebido>&)> aoReceber)
{
    (new Recepcao(caminhos, contexto, std::move(aoReceber)))->comecar(); // it deletes itself once told
}

QString impressaoDasPortas(const QStringList& caminhos)
{
    for (const QString& caminho : caminhos) {
        const auto it = conhecidos().constFind(caminho);
        if (it == conhecidos().constEnd())
            continue;
        const IdentidadeDeArquivo agora = identidadeDe(caminho);
        if (!(agora == it->identidade) && agora.regular && !conteudoConhecido(agora).valido())
            return QString();
    }
    return impressaoDosArquivos(caminhos);
}

QString arquivoParaGuardar(const QString& caminho)
{
    // What was read is what is kept, whatever the path holds by now; a copy
    // gone from the data folder is named gone, never replaced by the path.
    const auto it = conhecidos().constFind(caminho);
    if (it != conhecidos().constEnd() && it->arquivo.recusa.isEmpty() && !it->arquivo.copia.isEmpty())
        return it->arquivo.copia;
    return caminho;
}

QString motivoDaCopiaPerdida()
{
    return QStringLiteral("a cópia lida dele não está mais na pasta de dados do Zelvar; solte-o de novo");
}

void copiaDoQueFoiLido(
    const QString& caminho, const QString& impressao,
    std::function<void(const QString& origem, const QString& motivo, std::shared_ptr<const void> seguro)> aoTer)
{
    const auto it = conhecidos().constFind(caminho);
    const bool conhecido = it != conhecidos().constEnd() && it->arquivo.recusa.isEmpty() && !it->arquivo.copia.isEmpty()
                           && (impressao.isEmpty() || it->arquivo.impressao == impressao);
    std::vector<std::shared_ptr<const void>> seguros;
    if (conhecido && copiaAindaGuardada(it->arquivo, &seguros)) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [copia = it->arquivo.copia, seguro = seguros.front(), aoTer] { aoTer(copia, QString(), seguro); },
            Qt::QueuedConnection);
        return;
    }
    const QString esperada = conhecido ? it->arquivo.impressao : impressao;
    receberArquivos({caminho}, nullptr, [caminho, esperada, aoTer](const QList<ArquivoRecebido>& r) {
        const ArquivoRecebido& a = r.constFirst();
        if (a.recusa.isEmpty() && (esperada.isEmpty() || a.impressao == esperada))
            return aoTer(a.copia, QString(), seguroDaCopia(a.copia));
        const FalhaNaPorta falha = olharNaPorta(caminho, kTamanhoMaximoDoArquivo);
        aoTer(QString(), falha == FalhaNaPorta::Nenhuma ? motivoDaCopiaPerdida() : motivoNaPorta(falha), nullptr);
    });
}

} // namespace Zelvar
