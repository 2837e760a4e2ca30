#include "storage/BancoIndice.h"

#include "storage/pasta/Armazem.h"

#include <QJsonValue>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace Zelvar {

namespace {

// Nesting kept by the reader; deeper text goes to the JSON parser.
constexpr int kProfundidade = 64;

// One pass over the text. Each reading function returns false when the
// text leaves this reader, which then gives up at once.
class Leitor
{
public:
    explicit Leitor(const QByteArray& texto) : p_(texto.constData()), fim_(p_ + texto.size()) {}

    bool indice(std::vector<EntradaBanco>* entradas);

private:
    void brancos()
    {
        while (p_ < fim_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }
    // The next character after blanks, taken when it is c.
    bool consumir(char c)
    {
        brancos();
        if (p_ == fim_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }
    char proximo()
    {
        brancos();
        return p_ == fim_ ? '\0' : *p_;
    }
    bool texto(QString* saida);
    bool chave(const char** inicio, int* tamanho);
    bool valor(QJsonValue* saida, int profundidade);
    bool literal(QJsonValue* saida);
    bool objeto(QJsonValue* saida, int profundidade);
    bool lista(QJsonValue* saida, int profundidade);
    // A string value read as text; any other value read and given as the empty text.
    bool textoOuVazio(QString* saida);
    // After a member or element: true with *mais at a comma, true without it at fechar.
    bool seguir(char fechar, bool* mais);
    bool entrada(EntradaBanco* e);
    bool campos(QJsonObject* saida);
    bool projetos(QStringList* saida);

    const char* p_;
    const char* fim_;
};

// The escapes JSON allows besides \u.
bool escapeSimples(char c, char16_t* u)
{
    static const char de[] = "\"\\/bfnrt";
    static const char16_t para[] = {u'"', u'\\', u'/', u'\b', u'\f', u'\n', u'\r', u'\t'};
    const char* achado = std::strchr(de, c);
    if (!c || !achado)
        return false;
    *u = para[achado - de];
    return true;
}

int hexa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Strict UTF-8 into saida; false on any invalid sequence, and on U+FEFF,
// which the decoder drops at the start of a run and the JSON parser at the
// start of a string: that text is left to the parser, whose reading is the
// one that counts.
bool utf8(const char* inicio, qsizetype tamanho, QString* saida)
{
    if (QByteArrayView(inicio, tamanho).contains(QByteArrayView("\xEF\xBB\xBF")))
        return false;
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *saida += decodificador.decode(QByteArrayView(inicio, tamanho));
    return !decodificador.hasError();
}

bool Leitor::texto(QString* saida)
{
    if (!consumir('"'))
        return false;
    const char* inicio = p_;
    bool ascii = true;
    while (p_ < fim_ && *p_ != '"' && *p_ != '\\') {
        const auto c = static_cast<unsigned char>(*p_);
        if (c < 0x20)
            return false;
        ascii = ascii && c < 0x80;
        ++p_;
    }
    if (p_ == fim_)
        return false;
    if (*p_ == '"' && ascii) { // the common case: one conversion
        *saida = QString::fromLatin1(inicio, p_ - inicio);
        ++p_;
        return true;
    }
    saida->clear();
    for (;;) {
        if (!utf8(inicio, p_ - inicio, saida))
            return false;
        if (*p_ == '"') {
            ++p_;
            return true;
        }
        ++p_; // the backslash
        if (p_ == fim_)
            return false;
        char16_t u = 0;
        if (*p_ == 'u') {
            if (fim_ - p_ < 5)
                return false;
            for (int i = 1; i <= 4; ++i) {
                const int h = hexa(p_[i]);
                if (h < 0)
                    return false;
                u = char16_t(u * 16 + h);
            }
            if (QChar::isSurrogate(u)) // left to the parser's own rules
                return false;
            p_ += 5;
        } else {
            if (!escapeSimples(*p_, &u))
                return false;
            ++p_;
        }
        saida->append(QChar(u));
        inicio = p_;
        while (p_ < fim_ && *p_ != '"' && *p_ != '\\') {
            if (static_cast<unsigned char>(*p_) < 0x20)
                return false;
            ++p_;
        }
        if (p_ == fim_)
            return false;
    }
}

// A key as its raw bytes: plain ASCII without escapes, or the text leaves
// this reader.
bool Leitor::chave(const char** inicio, int* tamanho)
{
    if (!consumir('"'))
        return false;
    *inicio = p_;
    while (p_ < fim_ && *p_ != '"') {
        const auto c = static_cast<unsigned char>(*p_);
        if (c < 0x20 || c >= 0x80 || c == '\\')
            return false;
        ++p_;
    }
    if (p_ == fim_)
        return false;
    *tamanho = int(p_ - *inicio);
    ++p_;
    return consumir(':');
}

bool Leitor::literal(QJsonValue* saida)
{
    static const struct
    {
        const char* palavra;
        QJsonValue valor;
    } literais[] = {{"true", QJsonValue(true)}, {"false", QJsonValue(false)}, {"null", QJsonValue()}};
    for (const auto& l : literais) {
        const auto n = qsizetype(std::strlen(l.palavra));
        if (fim_ - p_ >= n && std::memcmp(p_, l.palavra, size_t(n)) == 0) {
            p_ += n;
            *saida = l.valor;
            return true;
        }
    }
    return false;
}

bool Leitor::seguir(char fechar, bool* mais)
{
    if (consumir(',')) {
        *mais = true;
        return true;
    }
    *mais = false;
    return consumir(fechar);
}

bool Leitor::objeto(QJsonValue* saida, int profundidade)
{
    ++p_; // the brace
    QJsonObject o;
    bool mais = !consumir('}');
    while (mais) {
        QString nome;
        QJsonValue v;
        if (!texto(&nome) || !consumir(':') || !valor(&v, profundidade + 1) || !seguir('}', &mais))
            return false;
        o.insert(nome, v); // a repeated key: the last one, as the parser keeps
    }
    *saida = o;
    return true;
}

bool Leitor::lista(QJsonValue* saida, int profundidade)
{
    ++p_; // the bracket
    QJsonArray a;
    bool mais = !consumir(']');
    while (mais) {
        QJsonValue v;
        if (!valor(&v, profundidade + 1) || !seguir(']', &mais))
            return false;
        a.append(v);
    }
    *saida = a;
    return true;
}

// Any value but a number.
bool Leitor::valor(QJsonValue* saida, int profundidade)
{
    if (profundidade > kProfundidade)
        return false;
    switch (proximo()) {
    case '"': {
        QString t;
        if (!texto(&t))
            return false;
        *saida = t;
        return true;
    }
    case '{':
        return objeto(saida, profundidade);
    case '[':
        return lista(saida, profundidade);
    default:
        return literal(saida);
    }
}

bool Leitor::textoOuVazio(QString* saida)
{
    if (proximo() == '"')
        return texto(saida);
    QJsonValue outro;
    saida->clear();
    return valor(&outro, 1);
}

// A string value each; anything else is left to the parser.
bool Leitor::campos(QJsonObject* saida)
{
    if (proximo() != '{') {
        QJsonValue outro;
        *saida = QJsonObject();
        return valor(&outro, 1);
    }
    ++p_;
    QJsonObject o;
    bool mais = !consumir('}');
    while (mais) {
        QString nome, t;
        if (!texto(&nome) || !consumir(':') || proximo() != '"' || !texto(&t) || !seguir('}', &mais))
            return false;
        o.insert(nome, t);
    }
    *saida = o;
    return true;
}

bool Leitor::projetos(QStringList* saida)
{
    saida->clear();
    if (proximo() != '[') {
        QJsonValue outro;
        return valor(&outro, 1);
    }
    ++p_;
    bool mais = !consumir(']');
    while (mais) {
        QString t;
        if (!textoOuVazio(&t) || !seguir(']', &mais))
            return false;
        saida->append(t);
    }
    return true;
}

// The keys deJson reads; any other key is read and dropped.
bool Leitor::entrada(EntradaBanco* e)
{
    *e = EntradaBanco();
    e->tipo = TipoDoc::Outro; // what an entry without a usable kind reads as
    if (proximo() != '{') {   // not an object: an entry of no field
        QJsonValue outro;
        return valor(&outro, 2);
    }
    ++p_;
    bool mais = !consumir('}');
    while (mais) {
        const char* inicio = nullptr;
        int n = 0;
        if (!chave(&inicio, &n))
            return false;
        const auto eh = [&](const char* nome) {
            return int(std::strlen(nome)) == n && std::memcmp(inicio, nome, size_t(n)) == 0;
        };
        // The fields read as plain text.
        static const std::pair<const char*, QString EntradaBanco::*> kTextos[] = {
            {"id", &EntradaBanco::id},
            {"uf", &EntradaBanco::uf},
            {"comarca", &EntradaBanco::comarca},
            {"cartorio", &EntradaBanco::cartorio},
            {"cns", &EntradaBanco::cns},
            {"numero", &EntradaBanco::numero},
            {"descricao", &EntradaBanco::descricao},
            {"arquivo", &EntradaBanco::arquivo}};
        const auto texto =
            std::find_if(std::begin(kTextos), std::end(kTextos), [&](const auto& k) { return eh(k.first); });
        bool ok = true;
        QString t;
        if (texto != std::end(kTextos))
            ok = textoOuVazio(&(e->*(texto->second)));
        else if (eh("tipo")) {
            ok = textoOuVazio(&t);
            e->tipo = tipoDocDeChave(t);
        } else if (eh("data")) {
            ok = textoOuVazio(&t);
            e->data = dataIsoDe(t);
        } else if (eh("campos"))
            ok = campos(&e->campos);
        else if (eh("projetos"))
            ok = projetos(&e->projetos);
        else if (eh("adicionado")) {
            ok = textoOuVazio(&t);
            e->adicionado = dataIsoDe(t);
        } else {
            QJsonValue outro;
            ok = valor(&outro, 3);
        }
        if (!ok || !seguir('}', &mais))
            return false;
    }
    return true;
}

bool Leitor::indice(std::vector<EntradaBanco>* entradas)
{
    entradas->clear();
    if (!consumir('{'))
        return false;
    bool visto = false;
    bool mais = !consumir('}');
    while (mais) {
        const char* inicio = nullptr;
        int n = 0;
        if (!chave(&inicio, &n))
            return false;
        if (n == 10 && std::memcmp(inicio, "documentos", 10) == 0) {
            if (visto || !consumir('['))
                return false;
            visto = true;
            bool outra = !consumir(']');
            while (outra) {
                entradas->emplace_back();
                if (!entrada(&entradas->back()) || !seguir(']', &outra))
                    return false;
            }
        } else {
            QJsonValue outro;
            if (!valor(&outro, 1))
                return false;
        }
        if (!seguir('}', &mais))
            return false;
    }
    brancos();
    return p_ == fim_;
}

} // namespace

bool lerIndiceDoBanco(const QByteArray& texto, std::vector<EntradaBanco>* entradas)
{
    return Leitor(texto).indice(entradas);
}

} // namespace Zelvar
