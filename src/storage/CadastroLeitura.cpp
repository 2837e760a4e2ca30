#include "storage/Cadastro.h"
#include "storage/CadastroInterno.h"
#include "storage/pasta/LeitorJson.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <iterator>
#include <limits>

// The registry's file read straight into records through LeitorJson: the
// toolkit's JSON tree of a hundred thousand people costs seconds to build
// and to free. Where that reader gives way (text that is damaged or merely
// unusual), the whole text is read through the tree instead, so the result
// is always what Cadastro::deJson gives on the toolkit's reading: absent or
// mistyped keys give the defaults, a repeated key keeps its last value.
namespace Zelvar {

namespace {

QDate dataDe(LeitorJson& l)
{
    return l.comTexto([](const auto& texto) { return dataIsoDe(texto); });
}

QMap<QString, QString> dadosDe(LeitorJson& l)
{
    QMap<QString, QString> dados;
    if (!l.proximo('{'))
        return l.pular(), dados;
    l.objeto([&](const ChaveJson& chave) {
        dados.insert(chave.com([](const auto& c) { return chaveDoCadastro(c); }), l.texto());
    });
    return dados;
}

// The most records one list of people or of properties may hold, and
// whether a list passed it: the reading then stops where it is.
struct Limite
{
    qsizetype maximo = std::numeric_limits<qsizetype>::max();
    bool passou = false;
};

// Each element read as an object into lidos (emptied first); a non-object
// gives a record of defaults. An element past limite.maximo is not read:
// the reading stops there.
template <class Registro, class F>
void registrosDe(LeitorJson& l, Limite& limite, std::vector<Registro>& lidos, F&& campo)
{
    lidos.clear();
    if (!l.proximo('['))
        return l.pular();
    l.lista([&] {
        if (qsizetype(lidos.size()) == limite.maximo) {
            limite.passou = true;
            return l.ceder();
        }
        Registro& r = lidos.emplace_back();
        if (!l.proximo('{'))
            return l.pular();
        l.objeto([&](const ChaveJson& chave) { campo(r, chave); });
    });
}

void usoDe(LeitorJson& l, UsoCadastro& u, const ChaveJson& chave)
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
        l.pular();
}

// Read into one list kept from record to record and then moved into a list
// of their number: a record's few uses would otherwise grow its list two or
// three times. The room of a long list is not kept after its record.
std::vector<UsoCadastro> usosDe(LeitorJson& l)
{
    constexpr size_t kGuardados = 64;
    thread_local std::vector<UsoCadastro> lidos;
    Limite semLimite;
    registrosDe(l, semLimite, lidos, [&](UsoCadastro& u, const ChaveJson& chave) { usoDe(l, u, chave); });
    std::vector<UsoCadastro> usos(std::make_move_iterator(lidos.begin()), std::make_move_iterator(lidos.end()));
    if (lidos.capacity() > kGuardados)
        lidos = {};
    return usos;
}

// The keys people and properties share; false for any other.
template <class Registro> bool comumDe(LeitorJson& l, Registro& r, const ChaveJson& chave)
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
        r.documentos = l.textos();
    else if (chave == QLatin1String("usos"))
        r.usos = usosDe(l);
    else
        return false;
    return true;
}

void pessoaDe(LeitorJson& l, PessoaCad& p, const ChaveJson& chave)
{
    if (comumDe(l, p, chave))
        return;
    if (chave == QLatin1String("conjuge"))
        p.conjuge = l.texto();
    else
        l.pular();
}

void imovelDe(LeitorJson& l, ImovelCad& i, const ChaveJson& chave)
{
    if (comumDe(l, i, chave))
        return;
    if (chave == QLatin1String("tipo"))
        i.tipo = tipoDoCadastro(double(l.inteiro(0)));
    else if (chave == QLatin1String("titulares"))
        i.titulares = l.textos();
    else if (chave == QLatin1String("certidao"))
        i.certidao = dataDe(l);
    else
        l.pular();
}

void exclusaoDe(LeitorJson& l, ExclusaoLgpd& e, const ChaveJson& chave)
{
    if (chave == QLatin1String("sal"))
        e.sal = l.texto();
    else if (chave == QLatin1String("cpf"))
        e.cpf = l.texto();
    else if (chave == QLatin1String("nome"))
        e.nome = l.texto();
    else if (chave == QLatin1String("data"))
        e.data = dataDe(l);
    else
        l.pular();
}

// False when the text is anything but plain, or a list passed the limit:
// the tree then reads it, or nothing does.
bool lerDireto(const QByteArray& texto, Cadastro& c, Limite& limite)
{
    LeitorJson l(texto);
    if (!l.proximo('{'))
        return false;
    l.objeto([&](const ChaveJson& chave) {
        if (chave == QLatin1String("pessoas"))
            registrosDe(l, limite, c.pessoas, [&](PessoaCad& p, const ChaveJson& k) { pessoaDe(l, p, k); });
        else if (chave == QLatin1String("imoveis"))
            registrosDe(l, limite, c.imoveis, [&](ImovelCad& i, const ChaveJson& k) { imovelDe(l, i, k); });
        else if (chave == QLatin1String("excluidas"))
            registrosDe(l, limite, c.excluidas, [&](ExclusaoLgpd& e, const ChaveJson& k) { exclusaoDe(l, e, k); });
        else
            l.pular();
    });
    return l.terminou();
}

// Past the limit, what was read before it stopped. Where the direct reading
// gives way, the tree's lists are counted before any record is made of
// them; the tree itself is as large as the text allows.
Cadastro lerCadastro(const QByteArray& texto, bool* inteiro, Limite& limite)
{
    Cadastro c;
    const bool direto = lerDireto(texto, c, limite);
    if (inteiro)
        *inteiro = direto;
    if (direto || limite.passou)
        return c;
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(texto, &erro);
    if (inteiro)
        *inteiro = erro.error == QJsonParseError::NoError && documento.isObject();
    const QJsonObject objeto = documento.object();
    limite.passou = objeto.value(QLatin1String("pessoas")).toArray().size() > limite.maximo
                    || objeto.value(QLatin1String("imoveis")).toArray().size() > limite.maximo
                    || objeto.value(QLatin1String("excluidas")).toArray().size() > limite.maximo;
    return limite.passou ? Cadastro() : Cadastro::deJson(objeto);
}

} // namespace

Cadastro cadastroDeTexto(const QByteArray& texto, bool* inteiro)
{
    Limite semLimite;
    return lerCadastro(texto, inteiro, semLimite);
}

CadastroLimitado cadastroDeTextoLimitado(const QByteArray& texto, qsizetype maximo)
{
    Limite limite{maximo};
    CadastroLimitado lido;
    lido.cadastro = lerCadastro(texto, nullptr, limite);
    lido.passou = limite.passou;
    return lido;
}

} // namespace Zelvar
