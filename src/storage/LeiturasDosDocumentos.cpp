/*
 * Keeps each document's reading in a JSON file of its own, named by the fingerprint of the
 * content, and deletes what was received about one person. The readings' paths come from
 * arquivoDaLeitura, which refuses a key without the form of a fingerprint, so lookups, saves and
 * deletions share one check. Saving and deleting a reading both run inside comTrava for its file.
 * apagarRecebidosDaPessoa first gathers fingerprints, from the bank and from the readings' texts,
 * then removes the readings and last the copies of the same contents.
 */
#include "storage/LeiturasDosDocumentos.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

#include "formats/GravacaoAoLado.h"
#include "recebidos/GuardaDasCopias.h"
#include "recebidos/Impressao.h"
#include "records/Textos.h"
#include "storage/Banco.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

const QString kChaveDoResultado = QStringLiteral("resultado");
const QString kChaveDoGasto = QStringLiteral("gasto");

// The folder, the user's alone, as the private copies of received files.
QString pastaDasLeituras()
{
    const QString pasta = sub(QString::fromLatin1(kPastaDasLeituras));
    // Asked for each time the path is built. Execute permission on a folder is what lets its owner
    // reach the files inside.
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

bool eImpressao(const QString& impressao)
{
    // The key becomes a file name, and this form has no place for slashes or dots that would lead
    // to another folder.
    static const QRegularExpression forma(QStringLiteral("^[0-9a-f]{%1}$").arg(kDigitosDaImpressao));
    return forma.match(impressao).hasMatch();
}

// The file of that content's reading; empty for a key that is no
// fingerprint.
QString arquivoDaLeitura(const QString& impressao)
{
    return eImpressao(impressao) ? pastaDasLeituras() + QLatin1Char('/') + impressao + QStringLiteral(".json")
                                 : QString();
}

QJsonObject leituraDoArquivo(const QString& impressao)
{
    const QString arquivo = arquivoDaLeitura(impressao);
    return arquivo.isEmpty() ? QJsonObject() : lerJson(arquivo);
}

// The text written beside the file, made the user's alone before its first
// byte, then put in the file's place.
bool gravarSoDoUsuario(const QString& arquivo, const QByteArray& texto, QString* motivo)
{
    GravacaoAoLado gravacao;
    if (!gravacao.abrir(arquivo, motivo))
        return false;
    if (!gravacao.arquivo().setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *motivo = QStringLiteral("as permissões do arquivo não puderam ser mudadas");
        return false;
    }
    if (!gravacao.gravar(texto.constData(), texto.size())) {
        *motivo = gravacao.arquivo().errorString();
        return false;
    }
    return gravacao.concluir(motivo);
}

// Whether any text among the values holds those digits, its other
// characters aside ("CPF 123.456.789-09").
bool temOsDigitos(const QJsonValue& valor, const QString& digitos)
{
    // A match inside a longer run of digits counts too. An empty digitos would match any text,
    // hence the length test in apagarRecebidosDaPessoa.
    if (valor.isString())
        return soDigitos(valor.toString()).contains(digitos);
    if (valor.isArray()) {
        const QJsonArray lista = valor.toArray();
        return std::any_of(lista.begin(), lista.end(), [&](const QJsonValue& v) { return temOsDigitos(v, digitos); });
    }
    if (valor.isObject()) {
        const QJsonObject objeto = valor.toObject();
        return std::any_of(objeto.begin(), objeto.end(), [&](const QJsonValue& v) { return temOsDigitos(v, digitos); });
    }
    // Numbers, booleans and nulls are not searched: digits count only when stored as text.
    return false;
}

// The fingerprints of the contents of those bank entries' stored copies.
QStringList impressoesDoBanco(const QStringList& documentos)
{
    QStringList impressoes;
    for (const EntradaBanco& e : banco())
        if (documentos.contains(e.id) && !e.arquivo.isEmpty())
            if (const QString impressao = impressaoDoConteudo(e.arquivo); !impressao.isEmpty())
                impressoes << impressao;
    return impressoes;
}

} // namespace

QJsonObject leituraGuardadaDoDocumento(const QString& impressao)
{
    return leituraDoArquivo(impressao).value(kChaveDoResultado).toObject();
}

int gastoDaLeituraDoDocumento(const QString& impressao)
{
    return leituraDoArquivo(impressao).value(kChaveDoGasto).toInt(-1);
}

bool guardarLeituraDoDocumento(const QString& impressao, const QJsonObject& resultado, QString* erro, int gasto)
{
    if (erro)
        erro->clear();
    if (resultado.isEmpty())
        return true;
    const QString arquivo = arquivoDaLeitura(impressao);
    // An empty reading is a success with nothing to keep, but one without a proper key is a
    // failure, since no lookup could find it again.
    if (arquivo.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("a leitura não tem a impressão do arquivo lido e não foi guardada");
        return false;
    }
    QJsonObject leitura{{kChaveDoResultado, resultado}};
    // The file is replaced whole, so leaving the cost out also drops the one of an older reading.
    if (gasto >= 0)
        leitura.insert(kChaveDoGasto, gasto);
    return comTrava(
        arquivo,
        [&] {
            QString motivo;
            if (gravarSoDoUsuario(arquivo, textoJson(leitura), &motivo))
                return true;
            if (erro)
                *erro =
                    QStringLiteral("Não foi possível gravar %1: %2.").arg(QDir::toNativeSeparators(arquivo), motivo);
            return false;
        },
        erro);
}

bool apagarRecebidosDaPessoa(const QStringList& documentosDoBanco, const QString& cpf, QString* erro)
{
    if (erro)
        erro->clear();
    const QString digitos = soDigitos(cpf);
    // A CPF has 11 digits and a CNPJ 14. With another length only the bank's documents are used,
    // because a short run of digits would turn up in other people's readings.
    const bool temCpf = digitos.size() == 11 || digitos.size() == 14;
    QStringList conteudos = impressoesDoBanco(documentosDoBanco);
    const QDir pasta(pastaDasLeituras());
    for (const QString& nome : pasta.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        // Takes off the five characters of ".json". The test below opens the reading last, after
        // the checks that need no file, and does not list again a content the bank already gave.
        const QString impressao = nome.chopped(5);
        if (eImpressao(impressao) && !conteudos.contains(impressao) && temCpf
            && temOsDigitos(leituraGuardadaDoDocumento(impressao), digitos))
            conteudos << impressao;
    }
    // A failure does not stop the loop: the remaining readings are still tried, and erro keeps the
    // first message because todas is false from then on.
    bool todas = true;
    for (const QString& impressao : conteudos) {
        const QString arquivo = arquivoDaLeitura(impressao);
        if (!QFile::exists(arquivo)) // a document of the bank never read
            continue;
        QString motivo;
        const bool apagada = comTrava(
            arquivo,
            [&] {
                // A file that vanished between the test above and the removal counts as deleted.
                if (QFile::remove(arquivo) || !QFile::exists(arquivo))
                    return true;
                motivo = QStringLiteral("Não foi possível apagar %1.").arg(QDir::toNativeSeparators(arquivo));
                return false;
            },
            &motivo);
        if (!apagada && todas && erro)
            *erro = motivo;
        todas = todas && apagada;
    }
    QString motivo;
    // The copies are tried even when a reading could not be deleted; their message is used only if
    // no earlier one was.
    if (!apagarCopiasDosConteudos(conteudos, &motivo) && todas && erro)
        *erro = motivo;
    return todas && motivo.isEmpty();
}

} // namespace Zelvar
