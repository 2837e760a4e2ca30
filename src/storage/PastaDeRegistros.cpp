/*
 * Stores JSON objects one per file and uses the "formato" mark to decide which files belong to a
 * store. An identifier becomes a path in arquivoDe, and the file found there is read and its mark
 * checked before it is returned, replaced or deleted.
 */
#include "storage/PastaDeRegistros.h"

#include "formats/Falha.h"
#include "formats/MotivoDoSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zelvar {

namespace {

const QString kChaveFormato = QStringLiteral("formato");

// Calling sub also creates the folder, so even a read or a refused deletion leaves it in place.
QString arquivoDe(const QString& pasta, const QString& id)
{
    return sub(pasta) + QLatin1Char('/') + nomeSeguro(id) + QStringLiteral(".json");
}

// An unreadable or damaged file reads as an empty object, whose mark is the empty text; it fails
// this test as long as formato is not empty.
bool doFormato(const QJsonObject& objeto, const QString& formato)
{
    return objeto.value(kChaveFormato).toString() == formato;
}

} // namespace

std::vector<QJsonObject> objetosDaPasta(const QString& pasta, const QString& formato)
{
    std::vector<QJsonObject> objetos;
    // Without QDir::Hidden and QDir::CaseSensitive: no hidden files, and the
    // suffix matches in any case.
    const QFileInfoList arquivos =
        QDir(sub(pasta)).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Unsorted);
    for (const QFileInfo& arquivo : arquivos) {
        const QJsonObject objeto = lerJson(arquivo.absoluteFilePath());
        if (doFormato(objeto, formato))
            objetos.push_back(objeto);
    }
    return objetos;
}

QJsonObject objetoDaPasta(const QString& pasta, const QString& formato, const QString& id)
{
    if (id.isEmpty())
        return QJsonObject();
    const QJsonObject objeto = lerJson(arquivoDe(pasta, id));
    // Different identifiers can lead to one file name: "a/b" and "a.b" both give "a_b.json". The
    // mark alone would then return another record, so the stored identifier must match too.
    if (!doFormato(objeto, formato) || objeto.value(QStringLiteral("id")).toString() != id)
        return QJsonObject();
    return objeto;
}

bool gravarNaPasta(const QString& pasta, const QString& formato, const QString& id, const QJsonObject& objeto,
                   QString* erro)
{
    const QString caminho = arquivoDe(pasta, id);
    // lerJson gives an empty object for a damaged file too; gravarJson keeps
    // that one aside, so only a sound object of another kind is refused here.
    const QJsonObject atual = lerJson(caminho);
    if (!atual.isEmpty() && !doFormato(atual, formato))
        return falhar(erro, QStringLiteral("O arquivo %1 guarda outro conteúdo e não foi substituído.")
                                .arg(QDir::toNativeSeparators(caminho)));
    // The mark goes into a copy and replaces any "formato" the record wrote itself.
    QJsonObject marcado = objeto;
    marcado.insert(kChaveFormato, formato);
    return gravarJson(caminho, marcado, erro);
}

bool apagarDaPasta(const QString& pasta, const QString& formato, const QString& id, QString* erro)
{
    if (id.isEmpty()) // its file would be the hidden ".json", which no save makes
        return falhar(erro, QStringLiteral("Nenhum registro foi indicado para apagar."));
    const QString caminho = arquivoDe(pasta, id);
    const QString nome = QDir::toNativeSeparators(caminho);
    if (!QFileInfo::exists(caminho))
        return falhar(erro, QStringLiteral("O arquivo %1 não existe.").arg(nome));
    // A damaged file fails here as well, so it is refused and stays on disk.
    if (!doFormato(lerJson(caminho), formato))
        return falhar(erro, QStringLiteral("O arquivo %1 guarda outro conteúdo e não foi apagado.").arg(nome));
    QFile arquivo(caminho);
    if (!arquivo.remove())
        return falhar(erro, QStringLiteral("Não foi possível apagar %1: %2.").arg(nome, motivoDoArquivo(arquivo)));
    // Clears a text left by an earlier call, which could pass for a failure of this one.
    if (erro)
        erro->clear();
    return true;
}

} // namespace Zelvar
