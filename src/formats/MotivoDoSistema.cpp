/*
 * Turns a failed file operation into a Portuguese clause, with the system's English text after it
 * in parentheses. One constant table maps errno numbers to clauses. A caller that has the number
 * looks it up directly. A QFileDevice offers only a kind and a text, so its text is compared with
 * the system's text for each number in the table, and the kind decides when none matches.
 */
#include "formats/MotivoDoSistema.h"

#include <QFileDevice>

#include <cerrno>

namespace Zelvar {

namespace {

// One row of the table. The texto literals hold accented UTF-8, so they are turned into a QString
// with fromUtf8.
struct Causa
{
    int numero;
    const char* texto;
};

// The failures a data folder, a chosen file or a disk meets in practice.
const Causa kCausas[] = {
    {ENOENT, "arquivo ou pasta inexistente"},
    {EACCES, "sem permissão de acesso"},
    {EPERM, "operação não permitida"},
    {EROFS, "o disco só permite leitura"},
    {ENOSPC, "o disco está cheio"},
    {EDQUOT, "a cota de disco acabou"},
    {EFBIG, "o arquivo passaria do tamanho permitido"},
    {ENAMETOOLONG, "nome de arquivo longo demais"},
    {EEXIST, "o arquivo já existe"},
    {EISDIR, "é uma pasta, não um arquivo"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {ELOOP, "ligações simbólicas demais no caminho"},
    {EIO, "erro de leitura ou gravação no disco"},
    {EBUSY, "o arquivo está em uso"},
    {ETXTBSY, "o arquivo está em uso"},
    {EMFILE, "arquivos abertos demais"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {EINVAL, "nome ou operação inválida"},
    {ECANCELED, "operação cancelada"},
};

// By the kind, when the toolkit's text is not a system error's.
QString motivoDoTipo(QFileDevice::FileError tipo)
{
    // NoError gives an empty clause. UnspecifiedError leaves the switch for the final return,
    // which also serves any value the cases do not name.
    switch (tipo) {
    case QFileDevice::NoError:
        return QString();
    case QFileDevice::ReadError:
        return QStringLiteral("o arquivo não pôde ser lido");
    case QFileDevice::WriteError:
        return QStringLiteral("o arquivo não pôde ser gravado");
    case QFileDevice::FatalError:
        return QStringLiteral("erro grave no disco");
    case QFileDevice::ResourceError:
        return QStringLiteral("faltaram recursos do sistema (disco cheio?)");
    case QFileDevice::OpenError:
        return QStringLiteral("o arquivo não pôde ser aberto");
    case QFileDevice::AbortError:
        return QStringLiteral("operação cancelada");
    case QFileDevice::TimeOutError:
        return QStringLiteral("tempo esgotado");
    case QFileDevice::RemoveError:
        return QStringLiteral("o arquivo não pôde ser apagado");
    case QFileDevice::RenameError:
        return QStringLiteral("o arquivo não pôde ser renomeado");
    case QFileDevice::PositionError:
        return QStringLiteral("posição inválida no arquivo");
    case QFileDevice::ResizeError:
        return QStringLiteral("o tamanho do arquivo não pôde ser mudado");
    case QFileDevice::PermissionsError:
        return QStringLiteral("as permissões do arquivo não puderam ser mudadas");
    case QFileDevice::CopyError:
        return QStringLiteral("o arquivo não pôde ser copiado");
    case QFileDevice::UnspecifiedError:
        break;
    }
    return QStringLiteral("erro desconhecido");
}

// The cause followed by the system's English text, for whoever helps; the
// cause alone when there is no such text.
QString comOIngles(const QString& motivo, const QString& ingles)
{
    // "Unknown error" is QIODevice's text when none was set, so it would add nothing after the
    // clause.
    if (ingles.isEmpty() || ingles == QLatin1String("Unknown error"))
        return motivo;
    return motivo + QStringLiteral(" (") + ingles + QLatin1Char(')');
}

} // namespace

QString motivoDoSistema(int numero)
{
    // The first row with the number wins. The empty string after the loop means "not in the
    // table", which motivoDoNumero tests for.
    for (const Causa& c : kCausas)
        if (c.numero == numero)
            return QString::fromUtf8(c.texto);
    return QString();
}

QString motivoDoArquivo(const QFileDevice& arquivo)
{
    const QString ingles = arquivo.errorString();
    QString motivo;
    for (const Causa& c : kCausas) {
        // QFileDevice keeps no errno, but a text taken from the system equals qt_error_string of
        // its number. A failed open with "No such file or directory" therefore matches the ENOENT
        // row.
        if (ingles == qt_error_string(c.numero)) {
            motivo = QString::fromUtf8(c.texto);
            break;
        }
    }
    // Reached with no clause when the text is the toolkit's own, which equals no row.
    if (motivo.isEmpty())
        motivo = motivoDoTipo(arquivo.error());
    return comOIngles(motivo, ingles);
}

QString motivoDoNumero(int numero)
{
    // A number outside the table still yields its English text, after "erro desconhecido". ENOSPC
    // gives "o disco está cheio (No space left on device)".
    const QString motivo = motivoDoSistema(numero);
    return comOIngles(motivo.isEmpty() ? QStringLiteral("erro desconhecido") : motivo, qt_error_string(numero));
}

} // namespace Zelvar
