#include "storage/LeiturasDasNotas.h"

#include <QFile>

#include "formats/Sha256.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

const QString kChaveDasLeituras = QStringLiteral("leituras");

QString arquivoDasLeituras()
{
    return arquivoDaPasta(QStringLiteral("leiturasDasNotas.json"));
}

QJsonObject leiturasGuardadas()
{
    return lerJson(arquivoDasLeituras()).value(kChaveDasLeituras).toObject();
}

} // namespace

QString impressaoDaNota(const QString& caminho)
{
    // A note's scan runs to a few megabytes: read in pieces, never whole.
    constexpr qint64 kBloco = 256 * 1024;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    Sha256 sha;
    QByteArray bloco(kBloco, Qt::Uninitialized);
    qint64 lidos = 0;
    while ((lidos = arquivo.read(bloco.data(), kBloco)) > 0)
        sha.adicionar(bloco.constData(), lidos);
    if (lidos < 0)
        return {};
    return QString::fromLatin1(sha.resultado().toHex());
}

QJsonObject leituraGuardadaDaNota(const QString& impressao)
{
    if (impressao.isEmpty())
        return {};
    return leiturasGuardadas().value(impressao).toObject();
}

bool guardarLeituraDaNota(const QString& impressao, const QJsonObject& resultado, QString* erro)
{
    if (erro)
        erro->clear();
    if (impressao.isEmpty() || resultado.isEmpty())
        return true;
    QJsonObject leituras = leiturasGuardadas();
    leituras.insert(impressao, resultado);
    return gravarJson(arquivoDasLeituras(), QJsonObject{{kChaveDasLeituras, leituras}}, erro);
}

} // namespace Zelvar
