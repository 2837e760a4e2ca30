/*
 * Gives export and import one reading of entry names: the export takes a file only if
 * caminhoDaEntrada() returns its name unchanged, and the import places no entry whose name comes
 * back empty.
 */
#include "storage/BackupInterno.h"

#include "formats/Zip.h"
#include "storage/pasta/Armazem.h"

#include <QDir>
#include <QFileInfo>

// The names of the backup's entries, shared by its export and its import.
namespace Zelvar {

QString nativo(const QString& caminho)
{
    return QDir::toNativeSeparators(caminho);
}

QString raizAbsoluta()
{
    return QDir::cleanPath(QFileInfo(pastaBase()).absoluteFilePath());
}

QString caminhoDaEntrada(const QString& nome)
{
    // The trailing slash is tested before cleanPath(), which would strip it and let the folder
    // "fotos/" pass as a file "fotos".
    if (!Zip::nomeDeEntradaSeguro(nome) || nome.endsWith(QLatin1Char('/')) || nome.endsWith(QLatin1Char('\\')))
        return {};
    const QString limpo = QDir::cleanPath(nome);
    if (limpo.isEmpty() || limpo == QLatin1String(".") || limpo.startsWith(QLatin1Char('/'))
        || arquivoDeGravacao(QFileInfo(limpo).fileName()))
        return {};
    return limpo;
}

QString nomeDaCopia(const QString& arquivo)
{
    const QString nome = QFileInfo(arquivo).fileName();
    return nome == QLatin1String(".") || nome == QLatin1String("..") ? QString() : nome;
}

QString listaDeArquivos(const QStringList& nomes)
{
    constexpr int kMostrados = 20;
    QStringList mostrados;
    for (const QString& nome : nomes.mid(0, kMostrados))
        mostrados << nativo(nome);
    QString texto = mostrados.join(QStringLiteral(", "));
    // With 23 names the text lists 20 and ends in " e mais 3.".
    if (nomes.size() > kMostrados)
        texto += QStringLiteral(" e mais %1").arg(nomes.size() - kMostrados);
    return texto + QLatin1Char('.');
}

} // namespace Zelvar
