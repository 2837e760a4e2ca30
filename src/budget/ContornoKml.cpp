// The KML text: its rings and lines, read as the file streams by.
//
// A client's outline may be one <coordinates> of 50 MB. The toolkit's XML
// reader takes such a text one character at a time into a string of twice
// its size, and a string of the whole file besides when handed the bytes:
// seconds and hundreds of megabytes for one polygon. So the file reaches the
// XML reader through FiltroDeCoordenadas, which reads it in blocks and takes
// the text that opens each <coordinates> element out of the way: its tuples
// are read as the bytes go by, and the XML reader sees a short mark in their
// place. The XML reader still judges the whole document; the mark only
// spares it the numbers.

#include "budget/Contorno.h"
#include "budget/Orcamento.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <optional>

namespace Zelvar {

namespace {

// ---- Tuples ----

bool espaco(char16_t c)
{
    return QChar::isSpace(c);
}

// For each byte: 1 when QChar::isSpace takes it as whitespace (read as
// Latin-1), 2 when it may stand in a run of coordinates: digits, signs,
// points, commas, exponents and XML's whitespace. A table: the filter asks
// it of every byte of the file.
constexpr std::array<unsigned char, 256> kClasses = [] {
    std::array<unsigned char, 256> t{};
    for (const unsigned char c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0})
        t[c] |= 1;
    for (const unsigned char c : {'.', ',', '+', '-', 'e', 'E', '\t', '\n', '\r', ' '})
        t[c] |= 2;
    for (unsigned char c = '0'; c <= '9'; ++c)
        t[c] |= 2;
    return t;
}();

bool espaco(char c)
{
    return kClasses[uchar(c)] & 1;
}

// A number of a tuple, in C notation ("-48.5", "1e-3", a leading "+"
// allowed) and nothing around it; nothing when it is not finite. Read
// without the locale machinery of QString::toDouble, which costs more than
// the rest of the import on a file of millions of points.
template <typename C> std::optional<double> numeroKml(const C* texto, qsizetype n)
{
    if (n > 0 && texto[0] == C('+') && !(n > 1 && texto[1] == C('-'))) {
        ++texto;
        --n;
    }
    char ascii[128];
    if (n == 0 || n >= qsizetype(sizeof ascii))
        return std::nullopt;
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = std::make_unsigned_t<C>(texto[i]);
        if (c > 127)
            return std::nullopt;
        ascii[i] = char(c);
    }
    double valor = 0;
    const auto [fim, erro] = std::from_chars(ascii, ascii + n, valor);
    if (erro != std::errc() || fim != ascii + n || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

// One "lon,lat[,alt]" tuple; nothing when it has fewer than two numbers.
template <typename C> std::optional<QPointF> tuplaKml(const C* tupla, qsizetype n)
{
    const C* fim = tupla + n;
    const C* virgula = std::find(tupla, fim, C(','));
    if (virgula == fim)
        return std::nullopt;
    const C* outra = std::find(virgula + 1, fim, C(','));
    const std::optional<double> x = numeroKml(tupla, virgula - tupla);
    const std::optional<double> y = numeroKml(virgula + 1, outra - virgula - 1);
    if (!x || !y)
        return std::nullopt;
    return QPointF(*x, *y);
}

// What decides a tuple lies in its first characters: two numbers of fewer
// than 128 characters and the commas after them. Of a tuple that straddles
// two pieces of text only these are kept, so a hostile tuple of megabytes
// costs no more memory than a short one.
constexpr qsizetype kMaxTupla = 300;

// The tuples of a text that comes in pieces, separated by whitespace; a
// tuple may straddle two pieces. Walked in place: an outline may hold
// millions of tuples, and a list of pieces per tuple would cost more than
// the numbers themselves.
class LeitorDeTuplas
{
public:
    explicit LeitorDeTuplas(std::vector<QPointF>* pontos) : pontos(pontos) {}

    template <typename C> void ler(const C* texto, qsizetype n)
    {
        const C* fim = texto + n;
        while (texto < fim) {
            if (espaco(*texto)) {
                terminar();
                while (texto < fim && espaco(*texto))
                    ++texto;
                continue;
            }
            const C* inicio = texto;
            while (texto < fim && !espaco(*texto))
                ++texto;
            if (texto < fim && parcial_.isEmpty())
                guardar(tuplaKml(inicio, texto - inicio)); // whole within this piece
            else
                acumular(inicio, texto - inicio);
        }
    }
    void ler(QStringView texto) { ler(texto.utf16(), texto.size()); }
    // Ends the tuple being read: the text ended, or whitespace came.
    void terminar()
    {
        if (!parcial_.isEmpty())
            guardar(tuplaKml(parcial_.utf16(), parcial_.size()));
        parcial_.clear();
    }
    // The start of the tuple still being read, to go on with elsewhere.
    QString parcial() const { return parcial_; }

private:
    void guardar(const std::optional<QPointF>& p)
    {
        if (p)
            pontos->push_back(*p);
    }
    template <typename C> void acumular(const C* texto, qsizetype n)
    {
        // A tuple is never empty here, cut or not: it stays one tuple.
        n = std::max<qsizetype>(std::min(n, kMaxTupla - parcial_.size()), 0);
        for (qsizetype i = 0; i < n; ++i)
            parcial_.append(QChar(std::make_unsigned_t<C>(texto[i])));
    }

    std::vector<QPointF>* pontos;
    QString parcial_;
};

// ---- The filter ----

// The mark that stands for a run taken out: U+E000, the run's number in
// decimal digits, U+E001. Both are private-use characters; a file that
// holds either itself, or a character reference ("&#"), is read again
// without the filter when it has a mark.
constexpr char16_t kMarca = 0xE000;
constexpr char16_t kFimDaMarca = 0xE001;
constexpr char kMarcaUtf8[] = "\xEE\x80\x80";
constexpr char kFimDaMarcaUtf8[] = "\xEE\x80\x81";

// A run taken out of a <coordinates> text: its tuples, and the start of a
// tuple it ended in the middle of.
struct Corrida
{
    std::vector<QPointF> pontos;
    QString parcial;
};

// Whether the XML reader will take these first bytes of a document as UTF-8:
// no byte-order mark but UTF-8's, no zero byte of UTF-16 or UTF-32 in front,
// and an XML declaration, if any, of no encoding or of UTF-8. Anything else
// is read without the filter, whose marks are UTF-8; so is a first block
// too short to show the mark or the declaration whole (a device may give a
// few bytes at a time).
bool emUtf8(QByteArrayView inicio)
{
    if (QByteArrayView("\xEF\xBB\xBF").startsWith(inicio))
        return false;
    if (inicio.startsWith("\xEF\xBB\xBF"))
        inicio = inicio.sliced(3);
    if (inicio.size() < 2 || inicio[0] == '\0' || inicio[1] == '\0' || uchar(inicio[0]) >= 0xFE
        || QByteArrayView("<?xml").startsWith(inicio))
        return false;
    if (!inicio.startsWith("<?xml"))
        return true;
    const qsizetype fim = inicio.indexOf("?>");
    if (fim < 0)
        return false;
    const QByteArrayView declaracao = inicio.first(fim);
    const qsizetype encoding = declaracao.indexOf("encoding");
    if (encoding < 0)
        return true;
    const QByteArray valor = declaracao.sliced(encoding + 8).toByteArray().simplified().toLower();
    return valor.startsWith("=\"utf-8\"") || valor.startsWith("='utf-8'") || valor.startsWith("= \"utf-8\"")
           || valor.startsWith("= 'utf-8'");
}

bool simplesDeCoordenada(char c)
{
    return kClasses[uchar(c)] & 2;
}

// The device the XML reader reads the file through. Outside markup it
// follows the document just enough to know where a <coordinates> start tag
// ends (tags and their quoted values, comments, CDATA sections, processing
// instructions); the run of digits, signs, points, commas, exponents and
// whitespace that follows it is read into a Corrida and replaced by its
// mark. That text is what the XML reader would have given first from the
// element, and the mark is ordinary text to it. A document type, which
// could declare entities, leaves the rest of the file unfiltered.
class FiltroDeCoordenadas : public QIODevice
{
public:
    FiltroDeCoordenadas(QIODevice* origem, bool filtrar, qint64 bloco)
        : origem(origem), tamanhoDoBloco(bloco), estado(filtrar ? Texto : Passar), marcas(filtrar)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

    // The tuples of a <coordinates> text as the XML reader gave it; nothing
    // when the file held a mark's character of its own, so that a mark in
    // the text may not be one of the filter's.
    std::optional<std::vector<QPointF>> pontosDe(QStringView texto);

protected:
    qint64 readData(char* dados, qint64 maximo) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum Estado {
        Texto,
        Abertura,
        Nome,
        Etiqueta,
        Aspas,
        Exclamacao,
        Comentario,
        Cdata,
        Instrucao,
        Coordenadas,
        Passar
    };

    bool lerBloco();
    void filtrar(const char* p, const char* fim);
    const char* passo(const char* p, const char* fim);
    void abrirCorrida();
    void preverPontos(qint64 bytes);
    void fecharCorrida();
    bool nomeECoordinates() const;

    QIODevice* origem;
    qint64 tamanhoDoBloco; // what is read of the file at a time
    Estado estado;
    bool marcas; // whether marks were made: read unfiltered, a text holds none of ours
    bool primeiroBloco = true;
    QByteArray blocoLido;
    std::vector<char> saida; // filtered, from entregue on not yet given to the reader
    size_t entregue = 0;
    qint64 lidos = 0;
    QByteArray nome; // the tag's name, as far as it decides
    bool fechamento = false;
    char anterior = 0; // the tag's last byte outside quotes, or the last two of a comment etc.
    char antesDoAnterior = 0;
    char aspas = 0;
    QByteArray abertura; // after "<!": "--", "[CDATA[" or something else
    // The file holds a mark's character of its own, or a character
    // reference, which may write one in a text as the XML reader gives it.
    bool contaminado = false;
    QByteArray cauda; // the last two bytes read, for a character across two blocks
    std::deque<Corrida> corridas;
    qint64 primeiraCorrida = 0;                    // the number of corridas.front()
    std::optional<LeitorDeTuplas> leitorDaCorrida; // of the run being read
    qint64 bytesDaCorrida = 0;
    bool previsto = false; // its list was grown to what the file's rest holds
};

// As much as asked, or what is left: the XML reader judges the document's
// encoding by its first four bytes and takes fewer for its end.
qint64 FiltroDeCoordenadas::readData(char* dados, qint64 maximo)
{
    qint64 dado = 0;
    while (dado < maximo && (entregue < saida.size() || lerBloco())) {
        const qint64 n = std::min<qint64>(maximo - dado, qint64(saida.size() - entregue));
        std::memcpy(dados + dado, saida.data() + entregue, size_t(n));
        entregue += size_t(n);
        dado += n;
    }
    return dado;
}

// The next block of the file filtered into saida; false at its end.
bool FiltroDeCoordenadas::lerBloco()
{
    saida.clear();
    entregue = 0;
    // A file that grows while read is cut where an import refuses it:
    // the XML reader then sees a document that ends early.
    const qint64 quanto = std::min(tamanhoDoBloco, kMaxBytesContorno + 1 - lidos);
    if (quanto <= 0)
        return false;
    blocoLido.resize(quanto);
    // A device may give fewer bytes than asked before its end; the block
    // is filled, so that the first shows the document's encoding whole.
    qint64 n = 0;
    while (n < quanto) {
        const qint64 parte = origem->read(blocoLido.data() + n, quanto - n);
        if (parte <= 0)
            break;
        n += parte;
    }
    if (n <= 0)
        return false;
    lidos += n;
    const QByteArrayView lido(blocoLido.constData(), n);
    if (primeiroBloco && estado != Passar && !emUtf8(lido))
        estado = Passar;
    primeiroBloco = false;
    const QByteArray emenda = cauda + lido.first(std::min<qint64>(n, 2)).toByteArray();
    for (const QByteArrayView trecho : {QByteArrayView(emenda), lido})
        if (trecho.contains(QByteArrayView(kMarcaUtf8)) || trecho.contains(QByteArrayView(kFimDaMarcaUtf8))
            || trecho.contains(QByteArrayView("&#")))
            contaminado = true;
    cauda = (cauda + lido.last(std::min<qint64>(n, 2)).toByteArray()).right(2);
    filtrar(lido.begin(), lido.end());
    return true;
}

void FiltroDeCoordenadas::filtrar(const char* p, const char* fim)
{
    while (p < fim)
        p = passo(p, fim);
}

// Takes the bytes from p that one state covers; returns where it stopped.
const char* FiltroDeCoordenadas::passo(const char* p, const char* fim)
{
    const auto copiar = [&](const char* ate) {
        saida.insert(saida.end(), p, ate);
        return ate;
    };
    const auto mudar = [&](Estado e) {
        estado = e;
        return copiar(p + 1);
    };
    const char c = *p;
    switch (estado) {
    case Passar:
        return copiar(fim);
    case Texto: {
        const char* menor = static_cast<const char*>(std::memchr(p, '<', size_t(fim - p)));
        if (!menor)
            return copiar(fim);
        copiar(menor);
        p = menor;
        return mudar(Abertura);
    }
    case Abertura:
        nome.clear();
        fechamento = c == '/';
        anterior = antesDoAnterior = 0;
        if (c == '!') {
            abertura.clear();
            return mudar(Exclamacao);
        }
        if (c == '?')
            return mudar(Instrucao);
        if (c == '/')
            return mudar(Etiqueta);
        estado = Nome;
        return p;
    case Nome:
        if (espaco(c) || c == '/' || c == '>') {
            estado = Etiqueta;
            return p;
        }
        if (nome.size() <= 64)
            nome += c;
        return copiar(p + 1);
    case Etiqueta:
        if (c == '"' || c == '\'') {
            aspas = c;
            return mudar(Aspas);
        }
        if (c != '>') {
            if (!espaco(c))
                anterior = c;
            return copiar(p + 1);
        }
        if (!fechamento && anterior != '/' && nomeECoordinates())
            return mudar(Coordenadas);
        return mudar(Texto);
    case Aspas:
        if (c == aspas) {
            anterior = c;
            return mudar(Etiqueta);
        }
        return copiar(p + 1);
    case Exclamacao:
        abertura += c;
        if (abertura == "--") {
            anterior = antesDoAnterior = 0;
            return mudar(Comentario);
        }
        if (abertura == "[CDATA[")
            return mudar(Cdata);
        if (!QByteArrayView("--").startsWith(abertura) && !QByteArrayView("[CDATA[").startsWith(abertura))
            return mudar(Passar); // a document type, or an error the XML reader will find
        return copiar(p + 1);
    case Comentario:
    case Cdata:
    case Instrucao: {
        const char fecho = estado == Comentario ? '-' : estado == Cdata ? ']' : '?';
        const bool fechou = c == '>' && anterior == fecho && (estado == Instrucao || antesDoAnterior == fecho);
        antesDoAnterior = anterior;
        anterior = c;
        return fechou ? mudar(Texto) : copiar(p + 1);
    }
    case Coordenadas: {
        const char* q = p;
        while (q < fim && simplesDeCoordenada(*q))
            ++q;
        if (q > p) {
            if (!leitorDaCorrida)
                abrirCorrida();
            preverPontos(q - p);
            leitorDaCorrida->ler(p, q - p);
        }
        if (q < fim) {
            if (leitorDaCorrida)
                fecharCorrida();
            estado = Texto;
        }
        return q;
    }
    }
    return fim;
}

bool FiltroDeCoordenadas::nomeECoordinates() const
{
    const qsizetype doisPontos = nome.lastIndexOf(':');
    return QByteArrayView(nome).sliced(doisPontos + 1) == "coordinates";
}

void FiltroDeCoordenadas::abrirCorrida()
{
    const QByteArray numero = QByteArray::number(primeiraCorrida + qint64(corridas.size()));
    saida.insert(saida.end(), kMarcaUtf8, kMarcaUtf8 + 3);
    saida.insert(saida.end(), numero.begin(), numero.end());
    saida.insert(saida.end(), kFimDaMarcaUtf8, kFimDaMarcaUtf8 + 3);
    corridas.emplace_back();
    leitorDaCorrida.emplace(&corridas.back().pontos);
    bytesDaCorrida = 0;
    previsto = false;
}

// A run of many points grows its list once to about what the rest of the
// file holds at the density read so far, not by doublings: each copies the
// list into memory as large again, which the system hands over page by
// page, and an outline of 50 MB paid for that more than for its numbers.
void FiltroDeCoordenadas::preverPontos(qint64 bytes)
{
    std::vector<QPointF>& pontos = corridas.back().pontos;
    if (!previsto && pontos.size() >= 65536 && !origem->isSequential()) {
        previsto = true;
        // What is left: this piece, the rest of its block, the file's rest.
        const qint64 restante = bytes + tamanhoDoBloco + origem->size() - origem->pos();
        const double porByte = double(pontos.size()) / double(bytesDaCorrida);
        pontos.reserve(pontos.size() + size_t(porByte * double(restante) * 1.25) + 1);
    }
    bytesDaCorrida += bytes;
}

void FiltroDeCoordenadas::fecharCorrida()
{
    Corrida& corrida = corridas.back();
    corrida.parcial = leitorDaCorrida->parcial();
    leitorDaCorrida.reset();
    // A run that ended well before the file did gives back what it kept.
    if (corrida.pontos.capacity() > 2 * corrida.pontos.size() + 1024)
        corrida.pontos.shrink_to_fit();
}

std::optional<std::vector<QPointF>> FiltroDeCoordenadas::pontosDe(QStringView texto)
{
    std::vector<QPointF> pontos;
    LeitorDeTuplas leitor(&pontos);
    const bool marcado = marcas && (texto.contains(QChar(kMarca)) || texto.contains(QChar(kFimDaMarca)));
    if (marcado) {
        // A run only ever opens the element's text, and the reader has
        // read past its end: the run is whole.
        const qsizetype fim = texto.indexOf(QChar(kFimDaMarca));
        bool numero = false;
        const qint64 k = fim > 1 && texto.startsWith(QChar(kMarca)) ? texto.sliced(1, fim - 1).toLongLong(&numero) : -1;
        if (contaminado || !numero || k < primeiraCorrida || k >= primeiraCorrida + qint64(corridas.size())
            || (k == primeiraCorrida + qint64(corridas.size()) - 1 && leitorDaCorrida))
            return std::nullopt;
        while (primeiraCorrida < k) { // runs of elements the reader never gave: none, in a read that goes on
            corridas.pop_front();
            ++primeiraCorrida;
        }
        Corrida corrida = std::move(corridas.front());
        corridas.pop_front();
        ++primeiraCorrida;
        pontos = std::move(corrida.pontos);
        leitor.ler(QStringView(corrida.parcial));
        texto = texto.sliced(fim + 1);
        if (texto.contains(QChar(kMarca)) || texto.contains(QChar(kFimDaMarca)))
            return std::nullopt;
    }
    leitor.ler(texto);
    leitor.terminar();
    return pontos;
}

// Map viewers close a ring by repeating its first point; we keep it open.
void abrirAnel(std::vector<QPointF>* anel)
{
    if (anel->size() >= 4 && anel->back() == anel->front())
        anel->pop_back();
}

// The elements whose nesting decides what a <coordinates> is. Only how many
// of each are open is kept, so each <coordinates> is placed in constant time
// however deep the file nests (a stack of names searched at every one made a
// hostile file of 5 MB take 13 s).
enum class Elemento : unsigned char { Outro, Placemark, Polygon, Interno, LineString, LinearRing };

Elemento elementoKml(QStringView nome)
{
    if (nome == QLatin1String("Placemark"))
        return Elemento::Placemark;
    if (nome == QLatin1String("Polygon"))
        return Elemento::Polygon;
    if (nome == QLatin1String("innerBoundaryIs"))
        return Elemento::Interno;
    if (nome == QLatin1String("LineString"))
        return Elemento::LineString;
    if (nome == QLatin1String("LinearRing"))
        return Elemento::LinearRing;
    return Elemento::Outro;
}

// The document through the filter; nothing when a mark could not be
// trusted and the file must be read again unfiltered.
std::optional<ConteudoKml> lerPeloFiltro(FiltroDeCoordenadas* filtro)
{
    ConteudoKml c;
    QXmlStreamReader xml(filtro);
    std::vector<Elemento> abertos;                   // the open elements, outermost first
    int quantos[int(Elemento::LinearRing) + 1] = {}; // how many of each kind are open
    QString nomePlacemark;
    bool poligonoLido = false; // the current Polygon already gave its outline
    auto abertosDe = [&](Elemento e) { return quantos[int(e)] > 0; };

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (!abertos.empty()) {
                --quantos[int(abertos.back())];
                abertos.pop_back();
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;

        const QStringView nome = xml.name();
        const bool noPlacemark = !abertos.empty() && abertos.back() == Elemento::Placemark;
        if (nome == QLatin1String("name") && noPlacemark) {
            nomePlacemark = xml.readElementText().trimmed();
        } else if (nome == QLatin1String("coordinates")) {
            const QString texto = xml.readElementText();
            if (xml.hasError())
                break; // a cut-off list is not a ring
            std::optional<std::vector<QPointF>> lidos = filtro->pontosDe(texto);
            if (!lidos)
                return std::nullopt;
            std::vector<QPointF> pontos = std::move(*lidos);
            if (abertosDe(Elemento::Polygon)) {
                // Only the outer boundary: holes do not change what is surveyed.
                if (poligonoLido || abertosDe(Elemento::Interno) || pontos.size() < 3)
                    continue;
                abrirAnel(&pontos);
                c.poligonos.push_back(std::move(pontos));
                poligonoLido = true;
            } else if (abertosDe(Elemento::LineString)) {
                if (pontos.size() >= 2) {
                    c.linhas.push_back(std::move(pontos));
                    c.nomes.append(nomePlacemark);
                    // One past the limit is enough to refuse the file: the
                    // rest of a 64 MB flood of lines is not read.
                    if (c.linhas.size() > size_t(kMaxLinhasContorno))
                        break;
                }
            } else if (abertosDe(Elemento::LinearRing) && pontos.size() >= 3) {
                abrirAnel(&pontos);
                c.poligonos.push_back(std::move(pontos));
            }
        } else {
            const Elemento e = elementoKml(nome);
            if (e == Elemento::Placemark)
                nomePlacemark.clear();
            else if (e == Elemento::Polygon)
                poligonoLido = false;
            abertos.push_back(e);
            ++quantos[int(e)];
        }
    }
    return c;
}

} // namespace

ConteudoKml lerKml(QIODevice* kml, qint64 bloco)
{
    const qint64 inicio = kml->pos();
    {
        FiltroDeCoordenadas filtro(kml, true, bloco);
        if (std::optional<ConteudoKml> c = lerPeloFiltro(&filtro))
            return std::move(*c);
    }
    if (!kml->seek(inicio))
        return {};
    FiltroDeCoordenadas semFiltro(kml, false, bloco);
    return lerPeloFiltro(&semFiltro).value_or(ConteudoKml{});
}

ConteudoKml lerKml(const QByteArray& kml)
{
    QBuffer bytes;
    bytes.setData(kml);
    bytes.open(QIODevice::ReadOnly);
    return lerKml(&bytes);
}

} // namespace Zelvar
