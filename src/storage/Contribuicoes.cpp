/*
 * Keeps a random secret in a JSON file and looks up in the same file which note ids are marked as
 * answered. The secret is made once and then reused; nothing here adds marks.
 */
#include "storage/Contribuicoes.h"

#include <QRandomGenerator>

#include "storage/pasta/Armazem.h"

namespace Zelvar {

namespace {

QString arquivoDasContribuicoes()
{
    return arquivoDaPasta(QStringLiteral("contribuicoes.json"));
}

// 256 bits from the system's source.
QString salNovoDoBanco()
{
    quint32 partes[8];
    QRandomGenerator::system()->fillRange(partes);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(partes), sizeof partes).toHex());
}

} // namespace

QString salDoBancoColetivo(QString* erro)
{
    QJsonObject arquivo = lerJson(arquivoDasContribuicoes());
    const QString guardado = arquivo.value(QLatin1String("sal")).toString();
    if (!guardado.isEmpty())
        return guardado;
    const QString sal = salNovoDoBanco();
    // Goes into the object just read, so that the members already there, such as notas, are
    // written back with it.
    arquivo.insert(QStringLiteral("sal"), sal);
    QString mensagem;
    if (!gravarJson(arquivoDasContribuicoes(), arquivo, &mensagem)) {
        if (erro)
            *erro = mensagem;
        return QString();
    }
    return sal;
}

bool respondidaSemChaves(const QString& idNota)
{
    // The id's presence is enough, whatever its value; an empty id gives false without reading the
    // file.
    return !idNota.isEmpty()
           && lerJson(arquivoDasContribuicoes()).value(QLatin1String("notas")).toObject().contains(idNota);
}

} // namespace Zelvar
