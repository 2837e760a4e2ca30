#include "storage/LeiturasDasNotas.h"

#include <QFile>

#include "formats/Sha256.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

const QString kChaveDasLeituras = QStringLiteral("leituras");
const QString kChaveDosGastos = QStringLiteral("gastos");

QString arquivoDasLeituras()
{
    return arquivoDaPasta(QStringLiteral("leiturasDasNotas.json"));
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

QString impressaoDoTextoDaNota(const QString& texto)
{
    const QByteArray bytes = texto.trimmed().toUtf8();
    if (bytes.isEmpty())
        return {};
    Sha256 sha;
    sha.adicionar(bytes.constData(), bytes.size());
    return QString::fromLatin1(sha.resultado().toHex());
}

QJsonObject leituraGuardadaDaNota(const QString& impressao)
{
    if (impressao.isEmpty())
        return {};
    return lerJson(arquivoDasLeituras()).value(kChaveDasLeituras).toObject().value(impressao).toObject();
}

int gastoDaLeituraDaNota(const QString& impressao)
{
    if (impressao.isEmpty())
        return -1;
    return lerJson(arquivoDasLeituras()).value(kChaveDosGastos).toObject().value(impressao).toInt(-1);
}

bool guardarLeituraDaNota(const QString& impressao, const QJsonObject& resultado, QString* erro, int gasto)
{
    if (erro)
        erro->clear();
    if (impressao.isEmpty() || resultado.isEmpty())
        return true;
    QJsonObject arquivo = lerJson(arquivoDasLeituras());
    QJsonObject leituras = arquivo.value(kChaveDasLeituras).toObject();
    QJsonObject gastos = arquivo.value(kChaveDosGastos).toObject();
    leituras.insert(impressao, resultado);
    if (gasto >= 0)
        gastos.insert(impressao, gasto);
    else
        gastos.remove(impressao);
    return gravarJson(arquivoDasLeituras(), QJsonObject{{kChaveDasLeituras, leituras}, {kChaveDosGastos, gastos}},
                      erro);
}

} // namespace Zelvar
