/*
 * Reads ZIP archives held in memory, extracts them to a folder, and writes new ones, among them a
 * minimal OpenDocument spreadsheet. Reading goes from the central directory to each entry's local
 * header and then to its data, which are copied or inflated and checked against the CRC-32.
 * Extraction follows the same path but streams inflated data to disk in pieces. Writing checks the
 * format's limits first, then hands the entries in order to EscritorZip and closes the archive
 * with concluir.
 */
#include "formats/OdsWriter.h"
#include "formats/Zip.h"
#include "formats/ZipInterno.h"

#include "formats/Crc32.h"
#include "formats/DocxSimples.h"
#include "formats/Falha.h"
#include "formats/Inflate.h"

#include <QFile>

#include <algorithm>

namespace OdsWriter {

using Zelvar::falhar;
using namespace Zip;

namespace {

// What one extracted entry may produce on disk.
constexpr long long kMaxExtraido = 8LL * 1024 * 1024 * 1024;

// Where the entry's data start, after its local header (whose own name and
// extra lengths count, not the central ones); false with the message when
// the header or the data do not lie inside the archive.
bool acharDados(const QByteArray& a, const EntradaCentral& e, qint64& inicio, QString* erro)
{
    // Subtracting from the archive's size avoids an overflow in the sum, and an archive shorter
    // than a header gives a negative limit that every offset exceeds. The signature is read only
    // once this has passed.
    if (e.local > a.size() - kTamLocal || !temAssinatura(a, e.local, kAssinaturaLocal))
        return falhar(erro, QStringLiteral("entrada do zip corrompida: ") + e.nome);
    // Offsets 26 and 28 hold the lengths of the local name and extra field. With the format's
    // 30-byte header at offset 0, an 8-byte name and no extra field, the data start at 38.
    inicio = e.local + kTamLocal + le16(a, e.local + 26) + le16(a, e.local + 28);
    // The two lengths can already put inicio past the end; the right side is then negative and the
    // entry is refused.
    if (e.comprimido > a.size() - inicio)
        return falhar(erro, QStringLiteral("entrada do zip truncada: ") + e.nome);
    return true;
}

// The bytes of one entry, decompressed and checked, when at most restante
// bytes may still come out of this archive's deflated entries.
bool lerDados(const QByteArray& a, const EntradaCentral& e, qint64 restante, QByteArray& dados, QString* erro)
{
    // dados must come in empty: a deflated entry with a declared size of 0 takes neither branch
    // below and leaves it as it was, so the CRC is then taken over no bytes.
    qint64 inicio = 0;
    if (!acharDados(a, e, inicio, erro) || !metodoConhecido(e, erro))
        return false;
    if (e.metodo == 0) {
        dados = a.mid(inicio, e.comprimido);
    } else if (e.tamanho > 0) {
        // The declared size only sizes the first reservation, and Inflate
        // caps even that by what the compressed bytes can yield.
        const qint64 maximo = std::min(kMaxEntrada, restante);
        // A view of the archive's bytes, not a copy, so it must not outlive a.
        const QByteArray comprimido = QByteArray::fromRawData(a.constData() + inicio, e.comprimido);
        // An empty result counts as failure here, which is why entries declared empty are kept out
        // of this branch. The limit is the smaller of the per-entry cap and what the archive has
        // left.
        dados = Inflate::rawDeflate(comprimido, int(std::min(e.tamanho, maximo)), int(maximo));
        if (dados.isEmpty())
            return falhar(erro, mensagemFalhaAoDescomprimir(e, maximo));
    }
    if (crc32(dados) != e.crc)
        return falhar(erro, QStringLiteral("CRC-32 não confere na entrada do zip: ") + e.nome);
    return true;
}

// Writes one entry to its file, decompressing a deflated one on the way,
// and checks its CRC-32. The file stays, whole or partial.
bool extrairEntrada(const QByteArray& a, const EntradaCentral& e, qint64 inicio, const QString& destino, QString* erro)
{
    QFile arquivo(destino);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return falhar(erro, QStringLiteral("não foi possível gravar ") + destino);
    const QByteArray comprimido = QByteArray::fromRawData(a.constData() + inicio, e.comprimido);
    quint32 crc = 0;
    bool ok;
    if (e.metodo == 0) {
        ok = arquivo.write(comprimido) == comprimido.size();
        crc = crc32(comprimido);
    } else {
        // The CRC starts at 0 and is carried from piece to piece, so it ends equal to that of the
        // whole output without holding the output in memory. A short write makes the sink return
        // false.
        ok = Inflate::rawDeflateToSink(
            comprimido,
            [&](const char* pedaco, long long n) {
                crc = Crc32::continuar(crc, pedaco, n);
                return arquivo.write(pedaco, n) == n;
            },
            kMaxExtraido);
    }
    // flush stands on the left so that it runs even when ok is already false. Buffered bytes may
    // fail to reach a full disk only now, and close would not report it.
    ok = arquivo.flush() && ok;
    arquivo.close();
    if (!ok)
        return falhar(erro, QStringLiteral("falha ao descomprimir: ") + e.nome);
    // Compared only after a complete write, since the CRC of partial output would hide the real
    // cause.
    if (crc != e.crc)
        return falhar(erro, QStringLiteral("CRC-32 não confere na entrada do zip: ") + e.nome);
    return true;
}

// The entries in the order given, all stored. What the format's 16- and
// 32-bit fields cannot hold is refused before the file is opened.
bool writeEntries(const QString& caminho, const Entradas& entradas, QString* erro)
{
    if (entradas.size() > 65535)
        return falhar(erro, mensagemMuitasEntradas());
    // Stored data keep their size, so the archive's size is known beforehand: the end record, then
    // two headers, the name twice and the data for each entry. An 8-byte name with 46 bytes of
    // data gives 22 + 30 + 46 + 16 + 46 = 160.
    qint64 total = kTamFim;
    for (const auto& [nome, dados] : entradas) {
        // Counted in UTF-8 bytes, as the format's field does; an accented letter takes two.
        const qint64 tamNome = nome.toUtf8().size();
        if (tamNome > 65535)
            return falhar(erro, mensagemNomeLongo(nome));
        total += kTamLocal + kTamCentral + 2 * tamNome + dados.size();
    }
    if (total > 0xFFFFFFFFLL)
        return falhar(erro, mensagemQuatroGiB());
    EscritorZip zip;
    if (!zip.abrir(caminho, erro))
        return false;
    for (const auto& [nome, dados] : entradas)
        if (!zip.adicionar(nome, dados, erro))
            return false;
    return zip.concluir(erro);
}

// XML text escaping for the spreadsheet's content and sheet names; the
// apostrophe too, which the document writer's escape leaves alone.
QString xmlEscape(const QString& texto)
{
    // The apostrophe goes last: replaced earlier, the & of its own entity would be escaped again.
    return DocxSimples::escapar(texto).replace(QLatin1Char('\''), QLatin1String("&apos;"));
}

} // namespace

// All or nothing: one bad entry discards those already read and returns an empty list.
Entradas readZip(const QByteArray& arquivo, QString* erro)
{
    std::vector<EntradaCentral> diretorio;
    if (!lerDiretorio(arquivo, 0, diretorio, QStringLiteral("arquivo .ods/.zip inválido (sem diretório central)"),
                      erro))
        return {};
    Entradas entradas;
    entradas.reserve(diretorio.size());
    // Bytes that deflated entries have produced so far; stored ones draw nothing from the budget.
    // If the total were 100, an entry inflating to 60 would leave 40 for the next.
    qint64 inflado = 0;
    for (const EntradaCentral& e : diretorio) {
        QByteArray dados;
        if (!lerDados(arquivo, e, kMaxTotal - inflado, dados, erro))
            return {};
        if (e.metodo != 0)
            inflado += dados.size();
        // The move comes after the size was counted, because it may leave dados empty.
        entradas.emplace_back(e.nome, std::move(dados));
    }
    return entradas;
}

bool writeZip(const QString& caminho, const Entradas& entradas, QString* erro)
{
    // OpenDocument wants mimetype as the first entry, so that the type can be recognised at a
    // fixed place in the file. Two passes bring it forward and keep the others in their given
    // order.
    const QString mimetype = QStringLiteral("mimetype");
    Entradas ordem;
    ordem.reserve(entradas.size());
    for (const auto& entrada : entradas)
        if (entrada.first == mimetype)
            ordem.push_back(entrada);
    for (const auto& entrada : entradas)
        if (entrada.first != mimetype)
            ordem.push_back(entrada);
    return writeEntries(caminho, ordem, erro);
}

QStringList zipEntryNames(const QByteArray& arquivo)
{
    QStringList nomes;
    const qint64 fim = acharFim(arquivo);
    if (fim < 0)
        return nomes;
    // The end record holds the number of entries at offset 10 and the directory's start at offset
    // 16. The loop does not move pos itself: it relies on lerCentral leaving it at the next
    // record. A damaged record ends the list, and the names before it are still returned.
    const int total = le16(arquivo, fim + 10);
    qint64 pos = le32(arquivo, fim + 16);
    EntradaCentral e;
    for (int i = 0; i < total && lerCentral(arquivo, pos, e); ++i)
        nomes << e.nome;
    return nomes;
}

// Stops at the first failure and leaves the files already extracted in place. filtro may be empty,
// which accepts every entry, and gravados may be null.
bool extractZipToDir(const QByteArray& arquivo, const QString& pasta, const std::function<bool(const QString&)>& filtro,
                     QStringList* gravados, QString* erro)
{
    std::vector<EntradaCentral> diretorio;
    if (!lerDiretorio(arquivo, 0, diretorio, QStringLiteral("arquivo .zip inválido (sem diretório central)"), erro))
        return false;
    for (const EntradaCentral& e : diretorio) {
        // "dados/mapa.kml" becomes "mapa.kml"; without a slash lastIndexOf gives -1 and the whole
        // name stays; a folder entry such as "dados/" becomes empty and is skipped. The filter
        // sees the full name, and an entry it refuses is not tested further, so its name cannot
        // fail the extraction.
        const QString nomeArquivo = e.nome.mid(e.nome.lastIndexOf(QLatin1Char('/')) + 1);
        if (nomeArquivo.isEmpty() || (filtro && !filtro(e.nome)))
            continue;
        // Flattening drops the folders, but a name can still climb or
        // point elsewhere with backslashes or a drive on Windows.
        if (!nomeDeEntradaSeguro(nomeArquivo))
            return falhar(erro, QStringLiteral("nome de arquivo inseguro no zip: ") + e.nome);
        // Checked before the destination is opened, so a damaged header or an unknown method
        // creates no file and truncates none.
        qint64 inicio = 0;
        if (!acharDados(arquivo, e, inicio, erro) || !metodoConhecido(e, erro))
            return false;
        const QString destino = pasta + QLatin1Char('/') + nomeArquivo;
        if (!extrairEntrada(arquivo, e, inicio, destino, erro))
            return false;
        // Only files written whole with a matching CRC are listed; one that failed may remain on
        // disk unlisted.
        if (gravados)
            gravados->append(destino);
    }
    return true;
}

bool writeSpreadsheet(const QString& caminho, const std::vector<Sheet>& planilhas, QString* erro)
{
    const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const QString tipo = QStringLiteral("application/vnd.oasis.opendocument.spreadsheet");

    QString conteudo = declaracao
                       + QStringLiteral("<office:document-content"
                                        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
                                        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
                                        " office:version=\"1.2\">\n"
                                        "<office:body><office:spreadsheet>\n");
    for (const Sheet& folha : planilhas) {
        // Only the name passes through arg. Cell texts are appended, so a "%1" typed in a cell
        // stays as it is.
        conteudo += QStringLiteral("<table:table table:name=\"%1\">\n").arg(xmlEscape(folha.name));
        for (const QStringList& linha : folha.rows) {
            conteudo += QStringLiteral("<table:table-row>");
            // An empty cell still needs its element, or the cells after it would move one column
            // left. The others are all written as strings, so "10" stays text and is not a number
            // to the spreadsheet.
            for (const QString& celula : linha)
                conteudo += celula.isEmpty() ? QStringLiteral("<table:table-cell/>")
                                             : QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>")
                                                   + xmlEscape(celula) + QStringLiteral("</text:p></table:table-cell>");
            conteudo += QStringLiteral("</table:table-row>\n");
        }
        conteudo += QStringLiteral("</table:table>\n");
    }
    conteudo += QStringLiteral("</office:spreadsheet></office:body></office:document-content>\n");

    // These paths must match the entries written below; a part added there needs its line here.
    // The root's media type is the same string as the mimetype entry.
    const QString manifesto =
        declaracao
        + QStringLiteral(
              "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
              " manifest:version=\"1.2\">\n"
              "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" manifest:media-type=\"%1\"/>\n"
              "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
              "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>\n"
              "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
              "</manifest:manifest>\n")
              .arg(tipo);
    const QString meta = declaracao
                         + QStringLiteral("<office:document-meta"
                                          " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                          " office:version=\"1.2\"><office:meta/></office:document-meta>\n");
    const QString estilos = declaracao
                            + QStringLiteral("<office:document-styles"
                                             " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
                                             " office:version=\"1.2\"><office:styles/></office:document-styles>\n");

    // mimetype is already first, so this goes straight to writeEntries without writeZip's
    // reordering. Its content is the bare type, with no line break.
    const Entradas entradas = {
        {QStringLiteral("mimetype"), tipo.toUtf8()},
        {QStringLiteral("META-INF/manifest.xml"), manifesto.toUtf8()},
        {QStringLiteral("content.xml"), conteudo.toUtf8()},
        {QStringLiteral("meta.xml"), meta.toUtf8()},
        {QStringLiteral("styles.xml"), estilos.toUtf8()},
    };
    return writeEntries(caminho, entradas, erro);
}

} // namespace OdsWriter
