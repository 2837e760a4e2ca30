/*
 * Carries a document slot through its life: allowed or refused a reading, filled by one, filled
 * from the registry, forgotten, and written to and from JSON. The caller asks podeLer first and
 * calls registrarLeitura once a reading arrives; both compare the new fingerprint with the one the
 * slot still holds. The flags lida and doCadastro, the fingerprint and trocas decide together what
 * is allowed next. A reading that deOutro disowns leaves the slot read but opens no further step
 * and is not counted.
 */
#include "records/Vagas.h"
#include "records/DocumentosInterno.h"
#include "records/Textos.h"
#include "records/VagasInterno.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonValue>

#include <algorithm>

namespace Zelvar {

// Filled at program start, so the initialiser of a global in another source file must not rely on
// either list: the order between files is not defined.
const QStringList kCamposPessoa = {"nome",          "cpf",       "rg",          "nascimento", "filiacao",
                                   "nacionalidade", "profissao", "estadoCivil", "regimeBens", "endereco"};
// Marital status, property regime and address have no spouse key; they stand only under the
// holder's keys.
const QStringList kCamposConjuge = {"conjugeNome",      "conjugeCpf",      "conjugeRg",        "conjugeNacionalidade",
                                    "conjugeProfissao", "conjugeFiliacao", "conjugeNascimento"};

namespace {

QStringList textosDe(const QJsonValue& v)
{
    // A value that is no array gives an empty list; an element that is no string becomes an empty
    // entry, so the others keep their positions.
    QStringList textos;
    for (const QJsonValue& e : v.toArray())
        textos.append(e.toString());
    return textos;
}

// Any number, clamped to the four kinds; the whole deed when there is none.
TipoVaga tipoVagaDe(const QJsonValue& v)
{
    const double d = v.isDouble() ? v.toDouble() : 0.0;
    // Clamped while still a double, because casting one outside the range of int is undefined: 7
    // gives 3 (Casamento), -1 gives 0, and 2.9 is cut to 2.
    return TipoVaga(int(std::clamp(d, 0.0, 3.0)));
}

// The fingerprint a drawing keeps, under its key "hash", for a slot filled
// from the registry.
const QString kImpressaoDoCadastro = QStringLiteral("cadastro");

} // namespace

QString chaveTipoVaga(TipoVaga tipo)
{
    switch (tipo) {
    case TipoVaga::Matricula:
        return QStringLiteral("matricula");
    case TipoVaga::MatriculaFinal:
        return QStringLiteral("matricula_final");
    case TipoVaga::Identidade:
        return QStringLiteral("identidade");
    case TipoVaga::Casamento:
        return QStringLiteral("casamento");
    }
    return QString();
}

int paginasMaximas(TipoVaga tipo)
{
    switch (tipo) {
    case TipoVaga::Matricula:
        return 40;
    case TipoVaga::MatriculaFinal:
        return 3;
    case TipoVaga::Identidade:
        return 2;
    case TipoVaga::Casamento:
        return 4;
    }
    return 2;
}

QJsonObject Vaga::paraJson() const
{
    // "hash" serves two purposes: the word "cadastro" when doCadastro is set, whatever impressao
    // holds, else the fingerprint itself. deJson tells them apart by that word, so no fingerprint
    // may ever be equal to it.
    QJsonObject o{{"chave", chave},
                  {"tipo", int(tipo)},
                  {"arquivos", QJsonArray::fromStringList(arquivos)},
                  {"hash", doCadastro ? kImpressaoDoCadastro : impressao},
                  {"lida", lida},
                  {"trocas", trocas},
                  {"alertas", QJsonArray::fromStringList(alertas)}};
    if (!outraPessoa.isEmpty())
        o.insert("outraPessoa", outraPessoa);
    if (!outraMatricula.isEmpty())
        o.insert("outraMatricula", outraMatricula);
    if (!outroTipo.isEmpty())
        o.insert("outroTipo", outroTipo);
    if (nadaLido)
        o.insert("nadaLido", true);
    return o;
}

Vaga Vaga::deJson(const QJsonObject& o)
{
    // titular stays -1 here, the mark of a deed slot, until the slots are built again; before
    // that, matriculaLida would take a read identity slot for a deed.
    Vaga v;
    v.chave = o.value("chave").toString();
    v.tipo = tipoVagaDe(o.value("tipo"));
    v.arquivos = textosDe(o.value("arquivos"));
    const QString impressao = o.value("hash").toString();
    v.doCadastro = impressao == kImpressaoDoCadastro;
    if (!v.doCadastro)
        v.impressao = impressao;
    v.lida = o.value("lida").toBool(false);
    v.trocas = inteiroDe(o.value("trocas"), 0);
    v.alertas = textosDe(o.value("alertas"));
    v.outraPessoa = o.value("outraPessoa").toString();
    v.outraMatricula = o.value("outraMatricula").toString();
    v.outroTipo = o.value("outroTipo").toString();
    v.nadaLido = o.value("nadaLido").toBool(false);
    return v;
}

bool Cartao::matriculaLida() const
{
    return std::any_of(vagas.cbegin(), vagas.cend(),
                       [](const Vaga& v) { return v.titular < 0 && v.lida && !v.deOutro(); });
}

bool Cartao::identidadesLiberadas() const
{
    // Tested before the kind of property, so a public way stays closed even when imovelTipo is 2.
    if (publico)
        return false;
    if (imovelTipo == 2)
        return true;
    return matriculaLida() || titularesConhecidos;
}

QString pessoaDaVaga(const Cartao& cartao, const Vaga& vaga)
{
    // The range is checked before the cast to size_t, which would turn -1 into a huge index.
    if (vaga.titular < 0 || vaga.titular >= int(cartao.titulares.size()))
        return {};
    const Titular& t = cartao.titulares[size_t(vaga.titular)];
    return vaga.conjuge ? nomeDoConjuge(t) : t.nome();
}

int vagasTotais(const std::vector<Cartao>& cartoes)
{
    int total = 0;
    for (const Cartao& c : cartoes)
        total += int(c.vagas.size());
    return total;
}

int vagasLidas(const std::vector<Cartao>& cartoes)
{
    int lidas = 0;
    for (const Cartao& c : cartoes)
        lidas +=
            int(std::count_if(c.vagas.cbegin(), c.vagas.cend(), [](const Vaga& v) { return v.lida && !v.deOutro(); }));
    return lidas;
}

LeituraDaVaga podeLer(const Vaga& vaga, const QString& impressao)
{
    // Files A read first: A again is ArquivosJaLidos, B is Permitida and raises trocas to 1, then
    // C is TrocaGasta. The fingerprint is compared before deOutro is asked, so files that turned
    // out to be another's are not read twice in a row either.
    if (!vaga.lida || vaga.doCadastro)
        return LeituraDaVaga::Permitida;
    if (vaga.impressao == impressao)
        return LeituraDaVaga::ArquivosJaLidos;
    // The one exchange is for reading the slot's own document again: a slot
    // whose reading was another's has not used it.
    return vaga.trocas > 0 && !vaga.deOutro() ? LeituraDaVaga::TrocaGasta : LeituraDaVaga::Permitida;
}

void registrarLeitura(Vaga& vaga, const QString& impressao, const QStringList& alertas)
{
    // Must run before the fields below are overwritten, as it judges the previous reading. deOutro
    // also speaks of that one, so the caller sets the marks of the new reading only after this
    // call; nothing here clears them.
    if (vaga.lida && impressao != vaga.impressao && !vaga.doCadastro && !vaga.deOutro())
        ++vaga.trocas;
    vaga.lida = true;
    vaga.doCadastro = false;
    vaga.impressao = impressao;
    vaga.alertas = alertas;
}

void preencherDoCadastro(Vaga& vaga)
{
    vaga.lida = true;
    vaga.doCadastro = true;
    // With no fingerprint kept, registrarLeitura and podeLer go by doCadastro alone, and the first
    // real reading leaves trocas as it was.
    vaga.impressao.clear();
}

void esquecerLeitura(Vaga& vaga)
{
    // With lida false the next reading is allowed and not counted, even when trocas is 1; after
    // it, a different set of files meets TrocaGasta again. The files in arquivos stay.
    vaga.lida = false;
    vaga.doCadastro = false;
    vaga.impressao.clear();
    vaga.alertas.clear();
    vaga.outraPessoa.clear();
    vaga.outraMatricula.clear();
    vaga.outroTipo.clear();
    vaga.nadaLido = false;
}

bool casado(const QString& estadoCivil)
{
    // The words compared are in capitals without accents, so the status must be normalised first.
    // "Separada, antes casada" is false here, since CASAD has to open the text, yet true in
    // casadoNoCivil.
    const QString n = normalizarTexto(estadoCivil);
    return n.startsWith(QLatin1String("CASAD")) || n.contains(QLatin1String("UNIAO ESTAVEL"))
           || n.contains(QLatin1String("CONVIVENTE"));
}

bool casadoNoCivil(const QString& estadoCivil)
{
    return normalizarTexto(estadoCivil).contains(QLatin1String("CASAD"));
}

} // namespace Zelvar
