/*
 * Stores readings and their costs in one JSON file, as two maps that share their keys. The
 * fingerprint links the calls: a reading saved under one is found again, with its cost, under the
 * same one, while an empty fingerprint finds and stores nothing.
 */
#include "storage/LeiturasDasNotas.h"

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
    // An entry that is missing or is not a number gives -1, which leaves 0 as a real cost.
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
    // An unknown cost removes the old entry, or the new reading would show what the replaced one
    // cost.
    if (gasto >= 0)
        gastos.insert(impressao, gasto);
    else
        gastos.remove(impressao);
    // The file is rebuilt from these two maps alone, so a new top-level key must be added here to
    // survive a save.
    return gravarJson(arquivoDasLeituras(), QJsonObject{{kChaveDasLeituras, leituras}, {kChaveDosGastos, gastos}},
                      erro);
}

} // namespace Zelvar
