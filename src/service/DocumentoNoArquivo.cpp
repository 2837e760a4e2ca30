#include "service/DocumentoNoArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "records/FormatosLidos.h"
#include "service/IaProtocolo.h"
#include "service/JuizDeArquivos.h"

namespace Zelvar {

namespace {

// Why the file holds no document as it can be told without reading it;
// nothing when the judge must tell.
std::optional<QString> semDocumentoSemLer(const QString& caminho)
{
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    if (!extensaoAceita(caminho))
        return QStringLiteral("%1: o Zelvar lê %2").arg(nome, QString::fromUtf8(kFormatosLidos));
    QFile arquivo(caminho);
    // Only regular files: reading a pipe or a device named x.pdf would never end.
    if (!info.isFile() || !arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 não pôde ser aberto").arg(nome);
    if (arquivo.size() == 0)
        return QStringLiteral("%1: arquivo vazio").arg(nome);
    if (arquivo.size() > kTamanhoMaximoDoArquivo)
        return QString();
    return std::nullopt;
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
    case Veredito::Travou:
        return QStringLiteral("%1: não foi possível abrir: o arquivo travou o leitor de documentos").arg(nome);
    case Veredito::Caiu:
        return QStringLiteral("%1: não foi possível abrir: o arquivo derrubou o leitor de documentos").arg(nome);
    case Veredito::SemJuiz:
        return QStringLiteral("%1: não foi possível conferir o arquivo: o leitor de documentos do Zelvar "
                              "(zelvar_juiz) não pôde ser iniciado")
            .arg(nome);
    case Veredito::Danificado:
        break;
    }
    return QStringLiteral("%1: arquivo incompleto ou danificado").arg(nome);
}

// The files split: those refused or taken unread, and those the judge tells.
struct Triagem
{
    QStringList recusas;   // each file's, in order; empty when taken or still to be judged
    QStringList aJulgar;   // the files the judge tells
    QList<qsizetype> onde; // the place of each of them in recusas
};

Triagem triar(const QStringList& caminhos)
{
    Triagem t;
    for (const QString& caminho : caminhos) {
        const std::optional<QString> recusa = semDocumentoSemLer(caminho);
        if (!recusa) {
            t.aJulgar.append(caminho);
            t.onde.append(t.recusas.size());
        }
        t.recusas.append(recusa.value_or(QString()));
    }
    return t;
}

QStringList recusasJulgadas(Triagem t, const QList<Julgamento>& julgamentos)
{
    for (qsizetype i = 0; i < t.aJulgar.size(); ++i)
        t.recusas[t.onde.at(i)] = recusaDoJulgamento(julgamentos.at(i), t.aJulgar.at(i));
    return t.recusas;
}

} // namespace

void semDocumentos(const QStringList& caminhos, QObject* contexto, std::function<void(const QStringList&)> aoJulgar)
{
    Triagem t = triar(caminhos);
    const QStringList aJulgar = t.aJulgar;
    julgarArquivos(aJulgar, contexto, [t = std::move(t), aoJulgar = std::move(aoJulgar)](const QList<Julgamento>& j) {
        aoJulgar(recusasJulgadas(t, j));
    });
}

QStringList semDocumentos(const QStringList& caminhos)
{
    Triagem t = triar(caminhos);
    const QList<Julgamento> j = julgarArquivos(t.aJulgar);
    return recusasJulgadas(std::move(t), j);
}

QString semDocumento(const QString& caminho)
{
    return semDocumentos(QStringList{caminho}).constFirst();
}

} // namespace Zelvar
