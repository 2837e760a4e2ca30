#include "storage/Contribuicoes.h"

#include <QCryptographicHash>
#include <QJsonDocument>

#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

QString arquivoDasContribuicoes()
{
    return pastaBase() + QStringLiteral("/contribuicoes.json");
}

// Qt writes an object's keys sorted, so equal data give equal bytes.
QString resumo(const QJsonObject& dados)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(dados).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
            .toHex());
}

QJsonObject enviadas()
{
    return lerJson(arquivoDasContribuicoes()).value(QLatin1String("notas")).toObject();
}

bool gravarEnviadas(const QJsonObject& notas, QString* erro)
{
    return gravarJson(arquivoDasContribuicoes(), QJsonObject{{"notas", notas}}, erro);
}

} // namespace

bool contribuicaoJaRespondida(const QString& idNota, const QJsonObject& dados)
{
    return !idNota.isEmpty() && enviadas().value(idNota).toString() == resumo(dados);
}

bool registrarContribuicao(const QString& idNota, const QJsonObject& dados, QString* erro)
{
    QJsonObject notas = enviadas();
    notas.insert(idNota, resumo(dados));
    QString mensagem;
    const bool ok = gravarEnviadas(notas, &mensagem);
    if (!ok && erro)
        *erro = mensagem;
    return ok;
}

void esquecerContribuicao(const QString& idNota, const QJsonObject& dados)
{
    QJsonObject notas = enviadas();
    if (notas.value(idNota).toString() != resumo(dados))
        return;
    notas.remove(idNota);
    gravarEnviadas(notas, nullptr);
}

} // namespace Zelvar
