#include "storage/Cadastro.h"
#include "storage/CadastroInterno.h"
#include "storage/pasta/Armazem.h"

#include <QJsonDocument>

// The registry's file read straight into records: the toolkit's JSON tree
// of a hundred thousand people cost seconds to build and to free. The
// direct reader takes only plain text (strict UTF-8, the escapes the
// writers use, whole numbers); anything else, damaged or merely unusual, is
// read through the tree as before, so the result is always what
// Cadastro::deJson gives on the toolkit's reading: absent or mistyped keys
// give the defaults, a repeated key keeps its last value.
namespace Zelvar {

namespace {

constexpr int kProfundidadeMaxima = 500;

class Leitor
{
public:
    Leitor(const char* p, const char* fim) : p_(p), fim_(fim) {}

    bool falhou() const { return falha_; }

    // Only blanks left.
    bool noFim()
    {
        branco();
        return p_ == fim_;
    }

    // An object, each key handed to campo, which reads its value.
    template <class F> void objeto(F&& campo)
    {
        if (!abrir('{') || fechar('}'))
            return;
        QString chave;
        do {
            texto(&chave);
            exigir(':');
            if (falha_)
                return;
            campo(chave);
        } while (!falha_ && fechar(','));
        exigir('}');
    }

    // An array, elemento reading each value.
    template <class F> void arranjo(F&& elemento)
    {
        if (!abrir('[') || fechar(']'))
            return;
        do
            elemento();
        while (!falha_ && fechar(','));
        exigir(']');
    }

    bool proximo(char c)
    {
        branco();
        return p_ != fim_ && *p_ == c;
    }

    // A text value; any other value is skipped and gives the empty text.
    QString texto()
    {
        QString t;
        if (proximo('"'))
            texto(&t);
        else
            pular(0);
        return t;
    }

    // A whole number; any other value is skipped and gives padrao.
    double numero(double padrao)
    {
        branco();
        if (p_ == fim_ || (*p_ != '-' && (*p_ < '0' || *p_ > '9'))) {
            pular(0);
            return padrao;
        }
        return double(inteiro());
    }

    // Any value, checked and dropped.
    void pular(int profundidade)
    {
        branco();
        if (p_ == fim_ || profundidade > kProfundidadeMaxima)
            return falhar();
        switch (*p_) {
        case '{':
            return objeto([&](const QString&) { pular(profundidade + 1); });
        case '[':
            return arranjo([&] { pular(profundidade + 1); });
        case '"':
            return texto(nullptr);
        case 't':
            return palavra("true");
        case 'f':
            return palavra("false");
        case 'n':
            return palavra("null");
        default:
            inteiro();
        }
    }

private:
    const char* p_;
    const char* fim_;
    bool falha_ = false;

    void falhar()
    {
        falha_ = true;
        p_ = fim_;
    }

    void branco()
    {
        while (p_ != fim_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    bool abrir(char c)
    {
        if (!proximo(c)) {
            falhar();
            return false;
        }
        ++p_;
        return true;
    }

    bool fechar(char c)
    {
        if (!proximo(c))
            return false;
        ++p_;
        return true;
    }

    void exigir(char c)
    {
        if (!fechar(c))
            falhar();
    }

    void palavra(const char* w)
    {
        const qsizetype n = qsizetype(qstrlen(w));
        if (fim_ - p_ < n || qstrncmp(p_, w, size_t(n)) != 0)
            return falhar();
        p_ += n;
    }

    // Up to 18 digits, no leading zero, no fraction or exponent: larger or
    // other numbers go to the tree's reader.
    qint64 inteiro()
    {
        const bool negativo = p_ != fim_ && *p_ == '-';
        p_ += negativo;
        const char* inicio = p_;
        qint64 v = 0;
        while (p_ != fim_ && *p_ >= '0' && *p_ <= '9')
            v = v * 10 + (*p_++ - '0');
        const qsizetype n = p_ - inicio;
        if (n == 0 || n > 18 || (n > 1 && *inicio == '0') || (p_ != fim_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E'))) {
            falhar();
            return 0;
        }
        return negativo ? -v : v;
    }

    // The length of the strict UTF-8 sequence at p (no overlong forms, no
    // surrogates, nothing above U+10FFFF), or 0.
    static int sequencia(const unsigned char* p, const unsigned char* fim)
    {
        const unsigned char c = p[0];
        const int n = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : 2;
        if (c < 0xc2 || c > 0xf4 || fim - p < n)
            return 0;
        for (int k = 1; k < n; ++k)
            if ((p[k] & 0xc0) != 0x80)
                return 0;
        if ((c == 0xe0 && p[1] < 0xa0) || (c == 0xed && p[1] >= 0xa0) || (c == 0xf0 && p[1] < 0x90)
            || (c == 0xf4 && p[1] >= 0x90))
            return 0;
        return n;
    }

    // A string at p_ into *saida (when not null); only the escapes of
    // characters outside the surrogates.
    void texto(QString* saida)
    {
        if (!abrir('"'))
            return;
        if (saida)
            saida->resize(0);
        const char* trecho = p_;
        const auto guardar = [&] {
            if (saida && p_ != trecho)
                saida->append(QString::fromUtf8(trecho, p_ - trecho));
        };
        while (p_ != fim_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                guardar();
                ++p_;
                return;
            }
            if (c < 0x20)
                return falhar();
            if (c >= 0x80) {
                const int n =
                    sequencia(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(fim_));
                if (n == 0)
                    return falhar();
                p_ += n;
                continue;
            }
            if (c != '\\') {
                ++p_;
                continue;
            }
            guardar();
            const char16_t u = escape();
            if (falha_)
                return;
            if (saida)
                saida->append(QChar(u));
            trecho = p_;
        }
        falhar();
    }

    // The escape at p_ (a backslash), past it.
    char16_t escape()
    {
        static const char simples[] = "\"\"\\\\//b\bf\fn\nr\rt\t";
        if (fim_ - p_ < 2)
            return falhar(), 0;
        const char e = p_[1];
        p_ += 2;
        for (const char* k = simples; *k; k += 2)
            if (*k == e)
                return char16_t(static_cast<unsigned char>(k[1]));
        if (e != 'u' || fim_ - p_ < 4)
            return falhar(), 0;
        char16_t u = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = p_[k];
            const int d = h >= '0' && h <= '9'                     ? h - '0'
                          : (h | 0x20) >= 'a' && (h | 0x20) <= 'f' ? (h | 0x20) - 'a' + 10
                                                                   : -1;
            if (d < 0)
                return falhar(), 0;
            u = char16_t(u * 16 + d);
        }
        p_ += 4;
        if (QChar::isSurrogate(u))
            falhar();
        return u;
    }
};

QDate dataDe(Leitor& l)
{
    return dataIsoDe(l.texto());
}

QStringList textosDe(Leitor& l)
{
    QStringList lista;
    if (!l.proximo('['))
        return l.pular(0), lista;
    l.arranjo([&] { lista.append(l.texto()); });
    return lista;
}

QMap<QString, QString> dadosDe(Leitor& l)
{
    QMap<QString, QString> dados;
    if (!l.proximo('{'))
        return l.pular(0), dados;
    l.objeto([&](const QString& chave) { dados.insert(chaveDoCadastro(chave), l.texto()); });
    return dados;
}

// Each element read as an object; a non-object gives a record of defaults.
template <class Registro, class F> std::vector<Registro> registrosDe(Leitor& l, F&& campo)
{
    std::vector<Registro> lidos;
    if (!l.proximo('['))
        return l.pular(0), lidos;
    l.arranjo([&] {
        Registro& r = lidos.emplace_back();
        if (!l.proximo('{'))
            return l.pular(0);
        l.objeto([&](const QString& chave) { campo(r, chave); });
    });
    return lidos;
}

void usoDe(Leitor& l, UsoCadastro& u, const QString& chave)
{
    if (chave == QLatin1String("projeto"))
        u.projeto = l.texto();
    else if (chave == QLatin1String("nome"))
        u.nome = l.texto();
    else if (chave == QLatin1String("papel"))
        u.papel = l.texto();
    else if (chave == QLatin1String("trecho"))
        u.trecho = l.texto();
    else if (chave == QLatin1String("data"))
        u.data = dataDe(l);
    else
        l.pular(0);
}

std::vector<UsoCadastro> usosDe(Leitor& l)
{
    return registrosDe<UsoCadastro>(l, [&](UsoCadastro& u, const QString& chave) { usoDe(l, u, chave); });
}

// The keys people and properties share; false for any other.
template <class Registro> bool comumDe(Leitor& l, Registro& r, const QString& chave)
{
    if (chave == QLatin1String("id"))
        r.id = l.texto();
    else if (chave == QLatin1String("dados"))
        r.dados = dadosDe(l);
    else if (chave == QLatin1String("origem"))
        r.origem = l.texto();
    else if (chave == QLatin1String("conferido"))
        r.conferido = dataDe(l);
    else if (chave == QLatin1String("documentos"))
        r.documentos = textosDe(l);
    else if (chave == QLatin1String("usos"))
        r.usos = usosDe(l);
    else
        return false;
    return true;
}

void pessoaDe(Leitor& l, PessoaCad& p, const QString& chave)
{
    if (comumDe(l, p, chave))
        return;
    if (chave == QLatin1String("conjuge"))
        p.conjuge = l.texto();
    else
        l.pular(0);
}

void imovelDe(Leitor& l, ImovelCad& i, const QString& chave)
{
    if (comumDe(l, i, chave))
        return;
    if (chave == QLatin1String("tipo"))
        i.tipo = tipoDoCadastro(l.numero(0));
    else if (chave == QLatin1String("titulares"))
        i.titulares = textosDe(l);
    else if (chave == QLatin1String("certidao"))
        i.certidao = dataDe(l);
    else
        l.pular(0);
}

// False when the text is anything but plain: the tree then reads it.
bool lerDireto(const QByteArray& texto, Cadastro& c)
{
    Leitor l(texto.constData(), texto.constData() + texto.size());
    if (!l.proximo('{'))
        return false;
    l.objeto([&](const QString& chave) {
        if (chave == QLatin1String("pessoas"))
            c.pessoas = registrosDe<PessoaCad>(l, [&](PessoaCad& p, const QString& k) { pessoaDe(l, p, k); });
        else if (chave == QLatin1String("imoveis"))
            c.imoveis = registrosDe<ImovelCad>(l, [&](ImovelCad& i, const QString& k) { imovelDe(l, i, k); });
        else
            l.pular(0);
    });
    return !l.falhou() && l.noFim();
}

} // namespace

Cadastro cadastroDeTexto(const QByteArray& texto, bool* inteiro)
{
    Cadastro c;
    const bool direto = lerDireto(texto, c);
    if (inteiro)
        *inteiro = direto;
    if (direto)
        return c;
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(texto, &erro);
    if (inteiro)
        *inteiro = erro.error == QJsonParseError::NoError && documento.isObject();
    return Cadastro::deJson(documento.object());
}

} // namespace Zelvar
