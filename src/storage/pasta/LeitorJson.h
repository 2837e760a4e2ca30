#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <cstring>

// A pull reader of JSON text for the stores that read their own files
// straight into records (the registry, the document bank's index): the
// toolkit's JSON tree of a hundred thousand records costs seconds to build
// and to free. It takes plain JSON only: strict UTF-8 with no raw U+FEFF
// (the toolkit's parser drops one that opens a string and keeps the
// others), no raw control character in a string, no escaped surrogate,
// whole numbers of up to 18 digits, at most 64 levels of nesting. On
// anything else it gives way (cedeu): the caller then reads the whole text
// with the toolkit's parser (QJsonDocument), whose reading is the one that
// counts. Each reading function reads one value; a value of another kind
// is skipped and gives the default, as QJsonValue's accessors do.
namespace Zelvar {

// A key as the reader met it: its bytes when plain ASCII, else its text.
class ChaveJson
{
public:
    bool operator==(QLatin1String nome) const { return decodificada ? *decodificada == nome : bytes == nome; }
    bool operator!=(QLatin1String nome) const { return !(*this == nome); }
    QString texto() const { return decodificada ? *decodificada : QString(bytes); }
    // f(the key's bytes as a QLatin1String) or f(its text as a QString):
    // a look-up that makes no text of the key.
    template <class F> auto com(F&& f) const { return decodificada ? f(*decodificada) : f(bytes); }

private:
    friend class LeitorJson;
    QLatin1String bytes;
    const QString* decodificada = nullptr;
};

class LeitorJson
{
public:
    // The reader points into texto, which must outlive it.
    explicit LeitorJson(const QByteArray& texto) : posicao(texto.constData()), fimDoTexto(posicao + texto.size()) {}
    explicit LeitorJson(QByteArray&&) = delete;

    // The text left plain JSON (or the caller gave way): what was read is
    // incomplete, and every later reading gives its default.
    bool cedeu() const { return cedeu_; }
    // For a value the caller does not take directly.
    void ceder()
    {
        cedeu_ = true;
        posicao = fimDoTexto;
    }
    // Nothing gave way and only blanks are left: the text was read whole.
    bool terminou();
    // The next value (past blanks) opens with c.
    bool proximo(char c)
    {
        brancos();
        return posicao != fimDoTexto && *posicao == c;
    }

    // An object: campo(const ChaveJson&) for each member in text order,
    // which reads (or skips) the member's value. Not an object: gives way.
    template <class F> void objeto(F&& campo)
    {
        if (!abrir('{'))
            return;
        if (!fechar('}')) {
            QString decodificada; // a key with escapes or beyond ASCII
            do {
                ChaveJson c;
                chave(&c, &decodificada);
                if (cedeu_)
                    break;
                campo(static_cast<const ChaveJson&>(c));
            } while (!cedeu_ && fechar(','));
            exigir('}');
        }
        --profundidade;
    }
    // An array: elemento() for each element, which reads (or skips) it. Not
    // an array: gives way.
    template <class F> void lista(F&& elemento)
    {
        if (!abrir('['))
            return;
        if (!fechar(']')) {
            do
                elemento();
            while (!cedeu_ && fechar(','));
            exigir(']');
        }
        --profundidade;
    }

    // A string value; any other value is skipped and gives the empty text.
    QString texto();
    // A string value as f(its bytes as a QLatin1String) when they are plain
    // ASCII with no escape, else as f(texto()): a value read for what it
    // says (a date) then needs no text of its own.
    template <class F> auto comTexto(F&& f)
    {
        if (proximo('"')) {
            const char* inicio = posicao + 1;
            const char* fim = comuns(inicio);
            if (fim != fimDoTexto && *fim == '"') {
                posicao = fim + 1;
                return f(QLatin1String(inicio, fim - inicio));
            }
        }
        return f(texto());
    }
    // An array of strings; a non-string element gives the empty text, any
    // other value is skipped and gives the empty list.
    QStringList textos();
    // A number; any other value is skipped and gives padrao. A fraction, an
    // exponent or more than 18 digits give way.
    qint64 inteiro(qint64 padrao);
    // Any value, checked and dropped.
    void pular();

private:
    // Blanks are most of a written file (four spaces a level), so runs of
    // spaces go eight at a time. The scan moves a copy of posicao: the bytes read
    // could alias posicao itself, which would otherwise be stored at each byte.
    void brancos()
    {
        const char* p = posicao;
        while (p != fimDoTexto) {
            if (fimDoTexto - p >= 8 && std::memcmp(p, "        ", 8) == 0)
                p += 8;
            else if (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')
                ++p;
            else
                break;
        }
        posicao = p;
    }
    // The next character is c: taken, one level deeper.
    bool abrir(char c);
    // The next character is c: taken.
    bool fechar(char c)
    {
        if (!proximo(c))
            return false;
        ++posicao;
        return true;
    }
    void exigir(char c)
    {
        if (!fechar(c))
            ceder();
    }
    // The next value (past blanks) opens as a number.
    bool numero();
    // Past the bytes from p that a string carries as they are.
    const char* comuns(const char* p) const;
    void chave(ChaveJson* c, QString* decodificada);
    void lerTexto(QString* saida);
    char16_t escape();
    void palavra(QLatin1String w);

    const char* posicao;
    const char* fimDoTexto;
    int profundidade = 0;
    bool cedeu_ = false;
};

} // namespace Zelvar
