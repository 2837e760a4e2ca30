/*
 * Tests file names and builds the chooser's filter from one list of suffixes.
 */
#include "recebidos/FormatosLidos.h"

#include <QFileInfo>

namespace Zelvar {

const QStringList kExt = {"pdf", "jpg", "jpeg", "png", "webp"};

bool extensaoAceita(const QString& caminho)
{
    const QString nome = QFileInfo(caminho).fileName();
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    // A file named just "pdf" gives ponto -1, and mid(0) would then match without the first test.
    return ponto >= 0 && kExt.contains(nome.mid(ponto + 1).toLower());
}

QString filtroDosFormatosLidos(const QString& rotulo)
{
    QStringList padroes;
    for (const QString& extensao : kExt)
        padroes << QStringLiteral("*.") + extensao;
    // Both texts go in one arg call, so a "%2" inside rotulo stays as typed.
    return QStringLiteral("%1 (%2)").arg(rotulo, padroes.join(QLatin1Char(' ')));
}

} // namespace Zelvar
