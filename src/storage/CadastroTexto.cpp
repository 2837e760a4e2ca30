/*
 * Builds the registry's indented JSON by appending to a single QByteArray. textoDoCadastro opens
 * the root object and hands each list to escreverLista, which calls pessoa, imovel or exclusao for
 * each record; these write their fields through the one Escritor they are given. Nothing sorts or
 * checks the output: the order of the calls is the order of the keys, and inside a record each
 * value must be followed by one fim, told true only for the last value of its object or array.
 */
#include "storage/Cadastro.h"

#include <algorithm>

// The registry's file text written straight from the records, byte for byte
// what textoJson(cad.paraJson()) gives: building a JSON object tree of a
// hundred thousand people only to print it cost seconds in allocations.
// Keys go in the order the toolkit's JSON object keeps them (by UTF-16 code
// units), which is also the order of the records' maps.
namespace Zelvar {

namespace {

char hexa(unsigned v)
{
    // v must be 0 to 15: 9 gives '9', 10 gives 'a', in lower case.
    return char(v < 10 ? '0' + v : 'a' + v - 10);
}

void escapar(QByteArray& s, char16_t u)
{
    s += '\\';
    s += 'u';
    // The shifts 12, 8, 4 and 0 give four digits, highest first, with leading zeros kept: U+001F
    // ends in 001f.
    for (int deslocamento = 12; deslocamento >= 0; deslocamento -= 4)
        s += hexa((u >> deslocamento) & 0xf);
}

bool naoBranco(const QString& valor)
{
    return std::any_of(valor.begin(), valor.end(), [](QChar c) { return !c.isSpace(); });
}

class Escritor
{
public:
    QByteArray s;

    void texto(const QString& t)
    {
        s += '"';
        const char16_t* c = reinterpret_cast<const char16_t*>(t.constData());
        const char16_t* const fim = c + t.size();
        while (c != fim)
            c = caractere(c, fim);
        s += '"';
    }

    // The opening of key chave at depth nivel.
    void chave(int nivel, const QString& chave)
    {
        s.append(4 * nivel, ' ');
        texto(chave);
        s += ": ";
    }

    // For keys written as literals in this code: the name goes in unescaped, so it must hold no
    // quote, backslash or control character.
    void chave(int nivel, const char* chave)
    {
        s.append(4 * nivel, ' ');
        s += '"';
        s += chave;
        s += "\": ";
    }

    // After a value at depth nivel: more follow or not.
    void fim(bool ultimo) { s += ultimo ? "\n" : ",\n"; }

    void fechar(int nivel, char c)
    {
        s.append(4 * nivel, ' ');
        s += c;
    }

    void textos(int nivel, const QStringList& lista)
    {
        s += "[\n";
        for (qsizetype i = 0; i < lista.size(); ++i) {
            s.append(4 * (nivel + 1), ' ');
            texto(lista[i]);
            fim(i + 1 == lista.size());
        }
        fechar(nivel, ']');
    }

    void mapa(int nivel, const QMap<QString, QString>& valores)
    {
        s += "{\n";
        // Blank values are left out, so the last one to be written must be known beforehand, or a
        // comma would trail. With a="x", b=" ", c="y", d="", ultimo stops at c: a gets a comma, b
        // is skipped, c ends without one and d is not reached. If ultimo stays at cend() there is
        // nothing to write.
        auto ultimo = valores.cend();
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (naoBranco(it.value()))
                ultimo = it;
        for (auto it = valores.cbegin(); ultimo != valores.cend() && it != std::next(ultimo); ++it) {
            if (!naoBranco(it.value()))
                continue;
            chave(nivel + 1, it.key());
            texto(it.value());
            fim(it == ultimo);
        }
        fechar(nivel, '}');
    }

    // An invalid date is written as an empty string, so its key still appears.
    void data(const QDate& d) { texto(d.isValid() ? d.toString(Qt::ISODate) : QString()); }

    void uso(int nivel, const UsoCadastro& u)
    {
        s += "{\n";
        campoTexto(nivel + 1, "data", u.data.isValid() ? u.data.toString(Qt::ISODate) : QString(), false);
        campoTexto(nivel + 1, "nome", u.nome, false);
        campoTexto(nivel + 1, "papel", u.papel, false);
        campoTexto(nivel + 1, "projeto", u.projeto, false);
        campoTexto(nivel + 1, "trecho", u.trecho, true);
        fechar(nivel, '}');
    }

    void usos(int nivel, const std::vector<UsoCadastro>& lista)
    {
        s += "[\n";
        for (size_t i = 0; i < lista.size(); ++i) {
            s.append(4 * (nivel + 1), ' ');
            uso(nivel + 1, lista[i]);
            fim(i + 1 == lista.size());
        }
        fechar(nivel, ']');
    }

    void campoTexto(int nivel, const char* nome, const QString& valor, bool ultimo)
    {
        chave(nivel, nome);
        texto(valor);
        fim(ultimo);
    }

    // Puts a comma after the value every time, so a date cannot be the last key of its object.
    void campoData(int nivel, const char* nome, const QDate& valor)
    {
        chave(nivel, nome);
        data(valor);
        fim(false);
    }

private:
    // One character (two for a pair of surrogates) as the toolkit's writer
    // puts it, with U+FEFF escaped as textoJson does.
    const char16_t* caractere(const char16_t* c, const char16_t* fim)
    {
        const char16_t u = *c++;
        if (u < 0x80) {
            // Pairs of a character and what follows its backslash, so a line feed gives a
            // backslash and n. U+0000 ends the loop unmatched and, like the other control
            // characters without a pair, goes to escapar.
            static const char curtos[] = "\"\"\\\\\bb\ff\nn\rr\tt";
            if (u >= 0x20 && u != '"' && u != '\\') {
                s += char(u);
                return c;
            }
            for (const char* k = curtos; *k; k += 2)
                if (*k == char(u)) {
                    s += '\\';
                    s += k[1];
                    return c;
                }
            escapar(s, u);
        } else if (u < 0x800) {
            // Two bytes: U+00E9 gives C3 A9.
            s += char(0xc0 | (u >> 6));
            s += char(0x80 | (u & 0x3f));
        } else if (u == 0xfeff || (QChar::isLowSurrogate(u))
                   || (QChar::isHighSurrogate(u) && (c == fim || !QChar::isLowSurrogate(*c)))) {
            // Half a surrogate pair has no UTF-8 form, so it is kept as an escape. For a high half
            // at the very end, c == fim is tested first and keeps *c from being read past the
            // text.
            escapar(s, u);
        } else if (QChar::isHighSurrogate(u)) {
            // Takes the second unit too, so the caller's loop goes on after the pair: D83D DE00 is
            // U+1F600 and leaves as F0 9F 98 80.
            const char32_t p = QChar::surrogateToUcs4(u, *c++);
            s += char(0xf0 | (p >> 18));
            s += char(0x80 | ((p >> 12) & 0x3f));
            s += char(0x80 | ((p >> 6) & 0x3f));
            s += char(0x80 | (p & 0x3f));
        } else {
            s += char(0xe0 | (u >> 12));
            s += char(0x80 | ((u >> 6) & 0x3f));
            s += char(0x80 | (u & 0x3f));
        }
        return c;
    }
};

// The keys that people and properties share, which sort together between
// their own.
template <class Registro> void meio(Escritor& e, const Registro& r)
{
    // These keys fit as one block only because they sort after conferido and conjuge and before
    // tipo, titulares and usos. A new shared key must fall in that gap too.
    constexpr int n = 3;
    e.chave(n, "dados");
    e.mapa(n, r.dados);
    e.fim(false);
    e.chave(n, "documentos");
    e.textos(n, r.documentos);
    e.fim(false);
    e.campoTexto(n, "id", r.id, false);
    e.campoTexto(n, "origem", r.origem, false);
}

void pessoa(Escritor& e, const PessoaCad& p)
{
    constexpr int n = 3;
    e.s += "{\n";
    e.campoData(n, "conferido", p.conferido);
    e.campoTexto(n, "conjuge", p.conjuge, false);
    meio(e, p);
    e.chave(n, "usos");
    e.usos(n, p.usos);
    e.fim(true);
    e.fechar(n - 1, '}');
}

void imovel(Escritor& e, const ImovelCad& i)
{
    constexpr int n = 3;
    e.s += "{\n";
    e.campoData(n, "certidao", i.certidao);
    e.campoData(n, "conferido", i.conferido);
    meio(e, i);
    e.chave(n, "tipo");
    e.s += QByteArray::number(i.tipo);
    e.fim(false);
    e.chave(n, "titulares");
    e.textos(n, i.titulares);
    e.fim(false);
    e.chave(n, "usos");
    e.usos(n, i.usos);
    e.fim(true);
    e.fechar(n - 1, '}');
}

void exclusao(Escritor& e, const ExclusaoLgpd& x)
{
    constexpr int n = 3;
    e.s += "{\n";
    e.campoTexto(n, "cpf", x.cpf, false);
    e.campoData(n, "data", x.data);
    e.campoTexto(n, "nome", x.nome, false);
    e.campoTexto(n, "sal", x.sal, true);
    e.fechar(n - 1, '}');
}

template <class Registro>
void escreverLista(Escritor& e, const std::vector<Registro>& registros, void (*escrever)(Escritor&, const Registro&))
{
    e.s += "[\n";
    for (size_t k = 0; k < registros.size(); ++k) {
        // Eight spaces are depth 2, where the record's brace opens; the record functions put their
        // fields at depth 3 and close at n - 1.
        e.s.append(8, ' ');
        escrever(e, registros[k]);
        e.fim(k + 1 == registros.size());
    }
    e.fechar(1, ']');
}

} // namespace

QByteArray textoDoCadastro(const Cadastro& cad)
{
    Escritor e;
    // About what a person takes, so that the text grows a few times only.
    e.s.reserve(qsizetype(cad.pessoas.size() + cad.imoveis.size()) * 1024 + 64);
    e.s += "{\n";
    // This key is left out when its list is empty, while imoveis and pessoas are written even
    // without records.
    if (!cad.excluidas.empty()) {
        e.chave(1, "excluidas");
        escreverLista(e, cad.excluidas, &exclusao);
        e.fim(false);
    }
    e.chave(1, "imoveis");
    escreverLista(e, cad.imoveis, &imovel);
    e.fim(false);
    e.chave(1, "pessoas");
    escreverLista(e, cad.pessoas, &pessoa);
    e.fim(false);
    e.chave(1, "versao");
    e.s += "1\n}\n";
    return e.s;
}

} // namespace Zelvar
