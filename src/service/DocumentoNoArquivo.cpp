/*
 * Turns paths into received files, each with either a refusal text or a fingerprint and a verdict.
 * Metadata is looked at first and settles what it can: bad formats, unusable files, and files
 * already judged whose metadata has not changed. The rest go through a Recepcao, which
 * fingerprints them on a pool thread, has them judged and remembers the outcome in conhecidos()
 * for the next call. The semDocumento functions keep just the refusal texts of that result.
 * conhecidos() has no lock, so the entry points belong on the host's thread.
 */
#include "service/DocumentoNoArquivo.h"

#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QThreadPool>
#include <memory>

#include "records/FormatosLidos.h"
#include "service/IaProtocolo.h"
#include "service/JuizDeArquivos.h"
#include "storage/pasta/IdentidadeDeArquivo.h"
#include "storage/pasta/Impressao.h"

namespace Zelvar {

namespace {

// The files received in this process's life, by path, with the metadata
// they had then: the host's thread alone touches it.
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
    // Set only when the metadata refused nothing and no remembered result matches.
    bool aLer = false;
};

Visto ver(const QString& caminho)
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
    // Taken before the content is read and stored with the result: a file whose metadata changes
    // afterwards no longer matches its entry and is read again. A match copies the whole
    // remembered entry, refusal included, so a file refused by its verdict is refused again
    // without the judge.
    v.identidade = identidadeDe(caminho);
    v.arquivo.tamanho = v.identidade.existe ? v.identidade.tamanho : -1;
    // Only regular files: reading a pipe or a device named x.pdf would never end.
    if (!v.identidade.regular || !info.isReadable())
        v.arquivo.recusa = QStringLiteral("%1 não pôde ser aberto").arg(nome);
    else if (v.identidade.tamanho == 0)
        v.arquivo.recusa = QStringLiteral("%1: arquivo vazio").arg(nome);
    else if (v.identidade.tamanho > kTamanhoMaximoDoArquivo)
        v.arquivo.recusa = recusaPeloTamanho(nome);
    else if (const auto it = conhecidos().constFind(caminho);
             it != conhecidos().constEnd() && it->identidade == v.identidade)
        v.arquivo = it->arquivo;
    else
        v.aLer = true;
    return v;
}

// Danificado leaves the switch for the last return, which also serves a value that no case names.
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

// One call's files, from their metadata to their verdicts; it deletes
// itself once aoReceber was told.
class Recepcao : public QObject
{
public:
    // Runs ver on the caller's thread. aLer keeps the order of vistos, which julgar relies on to
    // pair the fingerprints. A path given twice is read twice, since conhecidos() is filled only
    // at the end.
    Recepcao(const QStringList& caminhos, QObject* contexto,
             std::function<void(const QList<ArquivoRecebido>&)> aoReceber)
        : contexto(contexto), comContexto(contexto != nullptr), aoReceber(std::move(aoReceber))
    {
        for (const QString& caminho : caminhos) {
            vistos.push_back(ver(caminho));
            if (vistos.back().aLer)
                aLer.append(caminho);
        }
    }

    bool tudoVisto() const { return aLer.isEmpty(); }

    QList<ArquivoRecebido> resultado() const
    {
        QList<ArquivoRecebido> r;
        for (const Visto& v : vistos)
            r.append(v.arquivo);
        return r;
    }

    // The files read for their fingerprints on a thread of the pool, then
    // judged from the host's thread.
    void ler()
    {
        // The thread works on its own copy of the paths and leaves vistos alone. The object
        // outlives it because only julgados schedules the deletion.
        QThreadPool::globalInstance()->start([this, caminhos = aLer] {
            QStringList impressoes;
            for (const QString& caminho : caminhos)
                impressoes.append(impressaoDoConteudo(caminho));
            // Queued, so that julgar runs on the thread this object lives in; that thread needs a
            // running event loop.
            QMetaObject::invokeMethod(
                this, [this, impressoes] { julgar(impressoes); }, Qt::QueuedConnection);
        });
    }

private:
    // impressoes has one entry per file with aLer set, so i advances only on those: with a known,
    // b and c to read, b takes entry 0 and c entry 1.
    void julgar(const QStringList& impressoes)
    {
        QStringList aJulgar;
        qsizetype i = 0;
        for (Visto& v : vistos) {
            if (!v.aLer)
                continue;
            v.arquivo.impressao = impressoes.at(i++);
            if (v.arquivo.impressao.isEmpty()) // it changed into something unreadable meanwhile
                v.arquivo.recusa =
                    QStringLiteral("%1 não pôde ser aberto").arg(QFileInfo(v.arquivo.caminho).fileName());
            else
                aJulgar.append(v.arquivo.caminho);
        }
        julgarArquivos(aJulgar, this, [this](const QList<Julgamento>& julgamentos) { julgados(julgamentos); });
    }

    // The skip must match what julgar left out of aJulgar, or verdicts go to the wrong files: if
    // b's fingerprint came back empty, c takes julgamentos[0].
    void julgados(const QList<Julgamento>& julgamentos)
    {
        qsizetype i = 0;
        for (Visto& v : vistos) {
            if (!v.aLer || v.arquivo.impressao.isEmpty())
                continue;
            v.arquivo.julgamento = julgamentos.at(i++);
            v.arquivo.recusa = recusaDoJulgamento(v.arquivo.julgamento, v.arquivo.caminho);
            // A verdict that vereditoDoLeitor picks out is not remembered, so the same unchanged
            // file goes to the judge again next time.
            if (!vereditoDoLeitor(v.arquivo.julgamento.veredito))
                conhecidos().insert(v.arquivo.caminho, {v.identidade, v.arquivo});
        }
        if (!comContexto || contexto)
            aoReceber(resultado());
        deleteLater();
    }

    std::vector<Visto> vistos;
    QStringList aLer;
    QPointer<QObject> contexto;
    // A QPointer whose object died reads as null, just like one never given; this flag tells the
    // two apart, so that only a destroyed context silences the callback.
    const bool comContexto;
    std::function<void(const QList<ArquivoRecebido>&)> aoReceber;
};

// One entry per file in the same order, empty for an accepted one, so callers can match by
// position.
QStringList recusas(const QList<ArquivoRecebido>& arquivos)
{
    QStringList r;
    for (const ArquivoRecebido& a : arquivos)
        r.append(a.recusa);
    return r;
}

} // namespace

QString recusaPeloTamanho(const QString& nome)
{
    // The limit is written out in the text, not taken from kTamanhoMaximoDoArquivo: change both
    // together.
    return QStringLiteral("%1 tem mais de 12 MB — reduza a resolução ou separe as páginas").arg(nome);
}

void receberArquivos(const QStringList& caminhos, QObject* contexto,
                     std::function<void(const QList<ArquivoRecebido>&)> aoReceber)
{
    // aoReceber is copied, not moved, because the next lines may still call it. In that case it
    // runs before this function returns.
    auto recepcao = std::make_unique<Recepcao>(caminhos, contexto, aoReceber);
    if (recepcao->tudoVisto())
        return aoReceber(recepcao->resultado());
    recepcao.release()->ler(); // it deletes itself once told
}

QList<ArquivoRecebido> receberArquivos(const QStringList& caminhos)
{
    QList<ArquivoRecebido> r;
    esperarOJuiz([&](QObject* contexto, const std::function<void()>& pronto) {
        // r is filled before pronto reports the end of the wait; with nothing to read, both happen
        // inside this call.
        receberArquivos(caminhos, contexto, [&r, pronto](const QList<ArquivoRecebido>& a) {
            r = a;
            pronto();
        });
    });
    return r;
}

void semDocumentos(const QStringList& caminhos, QObject* contexto, std::function<void(const QStringList&)> aoJulgar)
{
    receberArquivos(caminhos, contexto,
                    [aoJulgar = std::move(aoJulgar)](const QList<ArquivoRecebido>& a) { aoJulgar(recusas(a)); });
}

QStringList semDocumentos(const QStringList& caminhos)
{
    return recusas(receberArquivos(caminhos));
}

QString semDocumento(const QString& caminho)
{
    return semDocumentos(QStringList{caminho}).constFirst();
}

QString impressaoRecebida(const QString& caminho)
{
    // A remembered file gives its stored fingerprint, a refused one an empty string. Otherwise the
    // content is read here, on the calling thread, and neither judged nor remembered.
    const Visto v = ver(caminho);
    if (!v.aLer && v.arquivo.recusa.isEmpty())
        return v.arquivo.impressao;
    return v.aLer ? impressaoDoConteudo(caminho) : QString();
}

} // namespace Zelvar
