// Rules of the registry window: record_windows/CadastroJanela.cpp and
// record_windows/CadastroAcoes.cpp. They live here, apart from the widgets, so
// that they are tested without a screen.

#include "storage/CadastroTela.h"

#include "records/Textos.h"
#include "records/ValoresDigitados.h"
#include "storage/CadastroIndice.h"
#include "storage/CadastroInterno.h"

#include <algorithm>

namespace Zelvar {

namespace {

// A property is found again by its number: it must be given.
QString recusaDoNumeroDoImovel(const QString& rotulo, const QString& valor)
{
    // Blanks alone count as no number and get a message of their own; any other text goes on to
    // the common check of numbers.
    if (valor.trimmed().isEmpty())
        return QStringLiteral("Informe o número da matrícula ou transcrição.");
    return recusaDoNumero(rotulo, valor);
}

// Nobody is born after today.
QString recusaDoNascimento(const QString& rotulo, const QString& valor)
{
    // The day is read at each check, not stored with the field table, so a window left open past
    // midnight is held to the new date.
    return recusaDaData(rotulo, valor, QDate::currentDate());
}

} // namespace

// The order matters twice: recusaDoFormulario reports the first refusal it meets going down this
// list, and perguntaDaJuncao prints its comparison in the same order. A field without a third
// member has no check and accepts any text. The keys are the ones under which PessoaCad::dados
// keeps the values.
const QList<CampoDaTela> kCamposPessoaTela = {
    {QStringLiteral("nome"), QStringLiteral("Nome"), recusaDoNome},
    {QStringLiteral("cpf"), QStringLiteral("CPF/CNPJ"), recusaDoCpfOuCnpj},
    {QStringLiteral("rg"), QStringLiteral("RG e órgão emissor"), recusaDoRg},
    {QStringLiteral("nascimento"), QStringLiteral("Nascimento"), recusaDoNascimento},
    {QStringLiteral("filiacao"), QStringLiteral("Filiação")},
    {QStringLiteral("nacionalidade"), QStringLiteral("Nacionalidade")},
    {QStringLiteral("profissao"), QStringLiteral("Profissão")},
    {QStringLiteral("estadoCivil"), QStringLiteral("Estado civil")},
    {QStringLiteral("regimeBens"), QStringLiteral("Regime de bens")},
    {QStringLiteral("endereco"), QStringLiteral("Endereço")},
};

// salvarImovel hands these keys unchanged to registrarImovel, which looks up "numero" and "cns" by
// name to find a property already held. A key renamed only here would cut the form off from the
// stored values.
const QList<CampoDaTela> kCamposImovelTela = {
    {QStringLiteral("numero"), QStringLiteral("Número (matrícula/transcrição)"), recusaDoNumeroDoImovel},
    {QStringLiteral("cns"), QStringLiteral("CNS do cartório"), recusaDoCns},
    {QStringLiteral("cartorio"), QStringLiteral("Cartório")},
    {QStringLiteral("denominacao"), QStringLiteral("Denominação")},
    {QStringLiteral("municipio"), QStringLiteral("Município")},
    {QStringLiteral("uf"), QStringLiteral("UF"), recusaDaUf},
    {QStringLiteral("area"), QStringLiteral("Área (ha)")},
    {QStringLiteral("ccir"), QStringLiteral("CCIR"), recusaDoNumero},
    {QStringLiteral("nirf"), QStringLiteral("NIRF (ITR)"), recusaDoNumero},
    {QStringLiteral("car"), QStringLiteral("CAR")},
};

namespace {

// A person's check is due once it is more than a year old: marital status
// and address change.
constexpr int kDiasDaConferencia = 365;

const QString kSemCpf = QStringLiteral("sem CPF");
// More than decoration: perguntaDaJuncao compares with it to know that a field is empty, so
// valorOuTraco and that comparison must go on using the same text.
const QString kTraco = QStringLiteral("\u2014");

// The first record of each id, through the registry's index: a list of
// tens of thousands looks its spouses and holders up without a table of its
// own at every keystroke.
class PorId
{
public:
    // Only references and pointers are kept, nothing is copied: the registry and its index must
    // outlive this object.
    explicit PorId(const Cadastro& cadastro) : PorId(cadastro, cadastro.indice()) {}
    PorId(const Cadastro& cadastro, const IndiceDoCadastro& indice) : cadastro(cadastro), indice_(&indice) {}
    // People alone, through a table of their identifiers (idsDasPessoas).
    PorId(const Cadastro& cadastro, const GruposPorChave& ids) : cadastro(cadastro), ids(&ids) {}

    // Either source gives a position in cadastro.pessoas, negative when nobody has the id. The
    // pointer returned goes into that vector, so adding or removing people makes it invalid.
    const PessoaCad* pessoa(const QString& id) const
    {
        const std::ptrdiff_t k = ids ? posicaoDoGrupo(ids->primeiro(id)) : indice_->pessoaDeId(id);
        return k < 0 ? nullptr : &cadastro.pessoas[size_t(k)];
    }
    // Needs a PorId built with an index: the one built from the table of people's identifiers
    // leaves indice_ null. The same holds for indice() below.
    const ImovelCad* imovel(const QString& id) const
    {
        const std::ptrdiff_t k = indice_->imovelDeId(id);
        return k < 0 ? nullptr : &cadastro.imoveis[size_t(k)];
    }
    const IndiceDoCadastro& indice() const { return *indice_; }

    // The table marks "none" with an unsigned value, the index with a negative one. Turned into -1
    // here, both pass the same k < 0 test; cast as it is, the mark would be taken for a position.
    static std::ptrdiff_t posicaoDoGrupo(uint32_t k) { return k == GruposPorChave::kNenhum ? -1 : std::ptrdiff_t(k); }

private:
    const Cadastro& cadastro;
    const IndiceDoCadastro* indice_ = nullptr;
    const GruposPorChave* ids = nullptr;
};

// Each person's identifier in its group, as the index's identifiers are.
std::shared_ptr<const GruposPorChave> idsDasPessoas(const Cadastro& cadastro)
{
    auto ids = std::make_shared<GruposPorChave>();
    ids->limpar(cadastro.pessoas.size());
    // The number stored with each identifier is the person's place in the vector, so the table
    // fits the registry only as it was when built. After people are added or removed it must be
    // built again.
    for (size_t k = 0; k < cadastro.pessoas.size(); ++k)
        ids->inserir(uint32_t(k), cadastro.pessoas[k].id);
    return ids;
}

QString cpfOuSem(const PessoaCad& p)
{
    return p.cpf().isEmpty() ? kSemCpf : p.cpf();
}

QString nomeDoTipo(int tipo)
{
    // Whatever is neither 1 nor 2 is shown as a matrícula, the value 0 included.
    if (tipo == 1)
        return QStringLiteral("Transcrição");
    if (tipo == 2)
        return QStringLiteral("Posse");
    return QStringLiteral("Matrícula");
}

// The names of the holders that name registry people, in order.
QStringList nomesDosTitulares(const ImovelCad& imovel, const PorId& registros)
{
    QStringList nomes;
    // A holder whose record is gone is skipped without a mark: three identifiers of which one is
    // unknown give two names. The result therefore can't be matched to titulares by position.
    for (const QString& id : imovel.titulares)
        if (const PessoaCad* p = registros.pessoa(id))
            nomes << p->nome();
    return nomes;
}

LinhaCadastro linhaDaPessoa(const PessoaCad& p, const PorId& registros, const QDate& hoje)
{
    // No link and a link to a record that no longer exists look the same in the list: both show
    // the dash.
    const PessoaCad* conjuge = p.conjuge.isEmpty() ? nullptr : registros.pessoa(p.conjuge);
    const bool conferir = precisaConferir(p.conferido, hoje, kDiasDaConferencia);
    LinhaCadastro l;
    l.id = p.id;
    // The cells follow the headings colunasDaAba gives for people, one for one; a column added or
    // moved there must be changed here too. The fifth is the length of the list of uses, in which
    // juntarUso keeps one entry for each pair of project and role.
    l.celulas = {p.nome(),
                 cpfOuSem(p),
                 p.dados.value(QStringLiteral("estadoCivil")),
                 conjuge ? conjuge->nome() : kTraco,
                 QString::number(p.usos.size()),
                 dataBr(p.conferido) + (conferir ? QStringLiteral(" \u00B7 confira") : QString())};
    // Two separate reasons turn the row yellow: a check that is due, or a missing CPF, even when
    // the check is recent.
    l.amarelo = conferir || p.cpf().isEmpty();
    return l;
}

LinhaCadastro linhaDoImovel(const ImovelCad& i, const PorId& registros)
{
    // Type 1, number 345 and denomination "Boa Vista" give "Transcrição 345 · Boa Vista"; without
    // a denomination the title ends at the number.
    QString titulo = nomeDoTipo(i.tipo) + QLatin1Char(' ') + i.numero();
    const QString denominacao = i.dados.value(QStringLiteral("denominacao"));
    if (!denominacao.isEmpty())
        titulo += QStringLiteral(" \u00B7 ") + denominacao;
    const QString cartorio = i.dados.value(QStringLiteral("cartorio"));
    LinhaCadastro l;
    l.id = i.id;
    // Same order as the property headings of colunasDaAba. The second cell falls back on the CNS
    // when the registry office has no name, which is why its heading names both.
    l.celulas = {titulo, cartorio.isEmpty() ? i.dados.value(QStringLiteral("cns")) : cartorio,
                 nomesDosTitulares(i, registros).join(QStringLiteral(", ")), dataBr(i.certidao),
                 i.dados.value(QStringLiteral("municipio"))};
    return l;
}

std::vector<LinhaCadastro> linhasDosDuplicados(const ParesDuplicados& pares, const PorId& registros)
{
    std::vector<LinhaCadastro> linhas;
    for (const auto& [primeiro, segundo] : pares) {
        const PessoaCad* a = registros.pessoa(primeiro);
        const PessoaCad* b = registros.pessoa(segundo);
        // The pairs are worked out elsewhere and passed in, so one may name a person since removed
        // or joined; such a pair gives no row.
        if (!a || !b)
            continue;
        LinhaCadastro l;
        // The row carries both identifiers, since acting on a pair needs the two records. The
        // evidence is worked out again from the records as they stand, not taken from the pair.
        l.id = primeiro;
        l.segundo = segundo;
        l.celulas = {a->nome(), b->nome(), cpfOuSem(*a) + QStringLiteral(" / ") + cpfOuSem(*b),
                     textoDaEvidencia(evidenciaEntre(*a, *b))};
        linhas.push_back(l);
    }
    return linhas;
}

// Every other person's link to either of the two is cleared.
void soltarOutros(Cadastro& cadastro, const QString& a, const QString& b)
{
    for (PessoaCad& p : cadastro.pessoas) {
        // The two being linked are left alone here because ligarConjuge sets their links itself
        // right after.
        if (p.id == a || p.id == b)
            continue;
        if (p.conjuge == a || (!b.isEmpty() && p.conjuge == b))
            p.conjuge.clear();
    }
}

// Keeps marriages one to one and told from both sides. With A linked to B and C to D, choosing C
// for A clears B and D, then links A to C and C to A. Choosing nobody clears A and frees B. The id
// must belong to a stored person: its record is used without a test.
void ligarConjuge(Cadastro& cadastro, const QString& id, QString escolhido)
{
    // The person itself, or someone the registry doesn't hold, counts as no spouse, so no link to
    // itself or to a missing record is written.
    if (escolhido == id || (!escolhido.isEmpty() && !cadastro.pessoa(escolhido)))
        escolhido.clear();
    soltarOutros(cadastro, id, escolhido);
    cadastro.pessoa(id)->conjuge = escolhido;
    if (!escolhido.isEmpty())
        cadastro.pessoa(escolhido)->conjuge = id;
}

QMap<QString, QString> aparados(const QMap<QString, QString>& valores)
{
    QMap<QString, QString> limpos;
    // Values left empty keep their key: substituirDados needs them to know that a field was
    // cleared.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        limpos.insert(it.key(), it.value().trimmed());
    return limpos;
}

void substituirDados(QMap<QString, QString>& dados, const QMap<QString, QString>& valores)
{
    // Empty values are written too, so clearing a field in the form clears it in the record.
    // Registration from a drawing differs: registrar skips empty values and keeps what was stored.
    // Keys the form doesn't send stay as they were.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        dados.insert(it.key(), it.value());
}

} // namespace

Recusa recusaDoFormulario(const QList<CampoDaTela>& campos, const QMap<QString, QString>& valores)
{
    for (const CampoDaTela& c : campos) {
        // A key absent from valores is checked as an empty text, so a required field can't slip by
        // through being left out of the map.
        const QString motivo = c.conferir ? c.conferir(c.rotulo, valores.value(c.chave)) : QString();
        if (!motivo.isEmpty())
            return {c.chave, -1, motivo};
    }
    return {};
}

QString oQueOFormularioMostra(const Cadastro& cadastro, bool imovel, const QString& atual)
{
    // The flag imovel decides which list is searched. An identifier not found there leaves both
    // pointers null, and the text then speaks of a new record.
    const ImovelCad* i = imovel && !atual.isEmpty() ? cadastro.imovel(atual) : nullptr;
    const PessoaCad* p = !imovel && !atual.isEmpty() ? cadastro.pessoa(atual) : nullptr;
    // A property without a number would leave "imóvel " with a space at the end; the trim takes it
    // off.
    if (i)
        return QStringLiteral("imóvel %1").arg(i->numero()).trimmed();
    if (p)
        return p->nome().isEmpty() ? QStringLiteral("cadastro sem nome")
                                   : QStringLiteral("cadastro de %1").arg(p->nome());
    return imovel ? QStringLiteral("imóvel novo") : QStringLiteral("cadastro novo");
}

QString origemTxt(const QString& origem)
{
    if (origem == QLatin1String("ia"))
        return QStringLiteral("lido com IA");
    if (origem == QLatin1String("manual"))
        return QStringLiteral("digitado aqui");
    // Anything other than the two origins above, an empty one included, is told as coming from the
    // drawing.
    return QStringLiteral("do desenho");
}

QString dataBr(const QDate& data)
{
    return data.isValid() ? dataDiaMesAno(data) : kTraco;
}

QStringList textosDasAbas(const Cadastro& cadastro, std::optional<size_t> duplicados)
{
    // Without a value the duplicates tab shows no number, which differs from a count of zero,
    // shown as "(0)".
    return {QStringLiteral("Pessoas (%1)").arg(cadastro.pessoas.size()),
            QStringLiteral("Imóveis (%1)").arg(cadastro.imoveis.size()),
            duplicados ? QStringLiteral("Duplicados (%1)").arg(*duplicados) : QStringLiteral("Duplicados")};
}

QStringList colunasDaAba(int aba)
{
    // Each list of headings has its counterpart in the function that fills the row: linhaDoImovel,
    // linhasDosDuplicados and linhaDaPessoa. Any other tab number gets the headings of people.
    if (aba == AbaImoveis)
        return {QStringLiteral("Imóvel"), QStringLiteral("Cartório / CNS"), QStringLiteral("Titulares"),
                QStringLiteral("Certidão"), QStringLiteral("Município")};
    if (aba == AbaDuplicados)
        return {QStringLiteral("Pessoa"), QStringLiteral("Duplicado de"), QStringLiteral("CPF"),
                QStringLiteral("Evidência")};
    return {QStringLiteral("Nome"),    QStringLiteral("CPF"),      QStringLiteral("Estado civil"),
            QStringLiteral("Cônjuge"), QStringLiteral("Projetos"), QStringLiteral("Conferido")};
}

std::vector<LinhaCadastro> linhasDaAba(const Cadastro& cadastro, int aba, const QString& termo,
                                       const ParesDuplicados& pares, const QDate& hoje)
{
    const PorId registros(cadastro);
    // The duplicates tab leaves before the term is looked at: its rows come only from the pairs
    // given.
    if (aba == AbaDuplicados)
        return linhasDosDuplicados(pares, registros);
    const bool deImoveis = aba == AbaImoveis;
    std::vector<LinhaCadastro> linhas;
    const QString busca = termo.trimmed();
    // The duplicates are already dealt with, so what decides here is whether the trimmed term is
    // empty. The whole list then comes from LinhasSemBusca, so that it and a caller using that
    // class directly get the same rows in the same order.
    if (listaInteira(aba, busca)) {
        const LinhasSemBusca todas(cadastro, aba, hoje);
        linhas.reserve(todas.quantas());
        for (size_t k = 0; k < todas.quantas(); ++k)
            linhas.push_back(todas.linha(k));
        return linhas;
    }
    // The hits alone, without the texts of the search's own list; each row
    // shows the first record of the hit's identifier.
    for (const AcertoNoCadastro& a : acertosNoCadastro(registros.indice(), busca, kLimiteDaBuscaNoCadastro)) {
        // One search brings hits of both kinds, and each hit's position counts in the vector of
        // its own kind; those of the other tab must be dropped before the position is used.
        if (a.imovel != deImoveis)
            continue;
        if (deImoveis) {
            if (const ImovelCad* i = registros.imovel(cadastro.imoveis[a.indice].id))
                linhas.push_back(linhaDoImovel(*i, registros));
        } else if (const PessoaCad* p = registros.pessoa(cadastro.pessoas[a.indice].id)) {
            linhas.push_back(linhaDaPessoa(*p, registros, hoje));
        }
    }
    return linhas;
}

LinhasSemBusca::LinhasSemBusca(const Cadastro& cadastro, int aba, const QDate& hoje, bool porIndice)
    : cadastro(cadastro), mostraImoveis(aba == AbaImoveis), hoje_(hoje)
{
    // Exactly one of indice and tabelaDeIds is set, and linha and posicaoDe choose their way by
    // that. Properties take the full index, as they look up both holders and properties. People
    // need only identifiers: with porIndice false, a plain table of them is built instead of
    // asking the registry for its index of people.
    if (mostraImoveis)
        indice = &cadastro.indice();
    else if (porIndice)
        indice = &cadastro.indiceDasPessoas();
    else
        tabelaDeIds = idsDasPessoas(cadastro);
}

size_t LinhasSemBusca::quantas() const
{
    return mostraImoveis ? cadastro.imoveis.size() : cadastro.pessoas.size();
}

// Makes one row at a time, so a long list can be shown without building them all. The position
// must be below quantas(); it is not checked.
LinhaCadastro LinhasSemBusca::linha(size_t posicao) const
{
    // Made afresh for each row at little cost: it holds a reference and pointers, and the tables
    // behind them already exist.
    const PorId registros = indice ? PorId(cadastro, *indice) : PorId(cadastro, *tabelaDeIds);
    return mostraImoveis ? linhaDoImovel(cadastro.imoveis[posicao], registros)
                         : linhaDaPessoa(cadastro.pessoas[posicao], registros, hoje_);
}

std::ptrdiff_t LinhasSemBusca::posicaoDe(const QString& id) const
{
    // No test for null is needed: the constructor gives every list of properties an index. The
    // answer is negative when the id is not there, and the first position when it is repeated.
    if (mostraImoveis)
        return indice->imovelDeId(id);
    return indice ? indice->pessoaDeId(id) : PorId::posicaoDoGrupo(tabelaDeIds->primeiro(id));
}

bool listaInteira(int aba, const QString& termo)
{
    // The duplicates tab doesn't filter by the term, so for it the list is whole whatever was
    // typed.
    return aba == AbaDuplicados || termo.trimmed().isEmpty();
}

QString infoDaPessoa(const PessoaCad& pessoa, const QDate& hoje, const QString& corAlerta)
{
    QStringList usos;
    for (const UsoCadastro& u : pessoa.usos) {
        const QString nome = u.nome.isEmpty() ? QStringLiteral("projeto sem denominação no Bloco") : u.nome;
        // The space belongs to the stretch, so a use without one leaves no double space before the
        // role.
        const QString trecho = u.trecho.isEmpty() ? QString() : QLatin1Char(' ') + u.trecho;
        // The line goes into rich text, so it is escaped whole, before the <br> tags that join the
        // lines: a name with "<" or "&" shows as typed. One arg call with all four texts keeps a
        // "%1" inside a name from being taken for a place to fill.
        usos << QStringLiteral("%1 \u2014 %2%3 (%4)").arg(dataBr(u.data), nome, trecho, u.papel).toHtmlEscaped();
    }
    const QString alerta =
        precisaConferir(pessoa.conferido, hoje, kDiasDaConferencia)
            ? QStringLiteral(" <span style='color:%1'>\u2014 mais de 1 ano: confira estado civil e endereço</span>")
                  .arg(corAlerta)
            : QString();
    return QStringLiteral("<b>Conferido:</b> %1 (%2)%3<br><b>Aparece em:</b><br>%4")
        .arg(dataBr(pessoa.conferido), origemTxt(pessoa.origem), alerta,
             usos.isEmpty() ? kTraco : usos.join(QStringLiteral("<br>")));
}

QString infoDoImovel(const Cadastro& cadastro, const ImovelCad& imovel, const QDate& hoje, int validadeDias,
                     const QString& corAlerta)
{
    const QStringList nomes = nomesDosTitulares(imovel, PorId(cadastro));
    // The last day of the validity still counts as good: with 30 days, a certificate of 1 March is
    // not old on 31 March (30 days) and is on 1 April (31). Without a date there is no warning.
    const bool velha = imovel.certidao.isValid() && imovel.certidao.daysTo(hoje) > validadeDias;
    const QString alerta =
        velha ? QStringLiteral(" <span style='color:%1'>\u2014 mais de %2 dias: o cartório pode pedir uma nova</span>")
                    .arg(corAlerta)
                    .arg(validadeDias)
              : QString();
    return QStringLiteral("<b>Titulares:</b> %1<br><b>Certidão:</b> %2%3<br><b>Conferido:</b> %4 (%5)<br>"
                          "<b>Projetos:</b> %6")
        .arg(nomes.isEmpty() ? kTraco : nomes.join(QStringLiteral(", ")).toHtmlEscaped(), dataBr(imovel.certidao),
             alerta, dataBr(imovel.conferido), origemTxt(imovel.origem), QString::number(imovel.usos.size()));
}

std::vector<OpcaoDeConjuge> opcoesDeConjuge(const Cadastro& cadastro, const QString& atual)
{
    std::vector<OpcaoDeConjuge> opcoes;
    // One place more than there are people, for the option of no spouse.
    opcoes.reserve(cadastro.pessoas.size() + 1);
    opcoes.push_back({QStringLiteral("(sem cônjuge)"), QString()});
    for (const PessoaCad& p : cadastro.pessoas) {
        // Leaving this person out moves everyone after it up by one. The option numbers
        // pessoaEscolhida gives count every person, so they fit a list made with an empty atual.
        if (p.id == atual)
            continue;
        const QString cpf = p.cpf();
        opcoes.push_back({cpf.isEmpty() ? p.nome() : p.nome() + QStringLiteral(" \u00B7 ") + cpf, p.id});
    }
    return opcoes;
}

PessoaEscolhida pessoaEscolhida(const Cadastro& cadastro, const QString& id)
{
    // No one picked: the index is not asked (a window just opened has none).
    if (id.isEmpty())
        return {};
    // The options follow the registry after "(sem cônjuge)": the person at
    // position k is option k + 1.
    const IndiceDoCadastro& indice = cadastro.indiceDasPessoas();
    // The person at position 0 is option 1, the one at position 4 is option 5. An empty or unknown
    // identifier gives -1, which can't be mixed up with option 0, "(sem cônjuge)".
    const auto opcaoDe = [&](const QString& de) {
        const std::ptrdiff_t k = de.isEmpty() ? -1 : indice.pessoaDeId(de);
        return k < 0 ? -1 : int(k) + 1;
    };
    PessoaEscolhida escolhida;
    escolhida.propria = opcaoDe(id);
    if (escolhida.propria < 0)
        return escolhida;
    // Back from option to position, hence the minus one. The pointer goes into the registry's own
    // vector and holds only until people are added or removed.
    escolhida.pessoa = &cadastro.pessoas[size_t(escolhida.propria - 1)];
    const int conjuge = opcaoDe(escolhida.pessoa->conjuge);
    // A link to a missing record, or to the person itself, is shown as option 0, no spouse, rather
    // than as a choice the form could not keep.
    escolhida.conjuge = conjuge > 0 && conjuge != escolhida.propria ? conjuge : 0;
    return escolhida;
}

EncontroDoNovo encontroDoNovo(const Cadastro& cadastro, const QMap<QString, QString>& valores)
{
    const QString cpf = valores.value(QStringLiteral("cpf")).trimmed();
    const QString nome = valores.value(QStringLiteral("nome")).trimmed();
    const IndiceDoCadastro& indice = cadastro.indiceDasPessoas();
    EncontroDoNovo encontro;
    // By the number alone, whatever the name.
    if (const std::ptrdiff_t k = indice.pessoaAchada({{QStringLiteral("cpf"), cpf}}); k >= 0) {
        encontro.mesmoCpf = cadastro.pessoas[size_t(k)].id;
        // A number already held settles the matter: neither a namesake nor an erasure is reported
        // with it.
        return encontro;
    }
    // A namesake of another CPF, RG or birth date is another person, asked
    // nothing; one the matcher ties to the form, or that only the name ties
    // to it, may be the same.
    std::vector<size_t> homonimas;
    std::ptrdiff_t k = indice.pessoaAchada(valores, &homonimas);
    // When nothing ties the form to a record, the first namesake left undecided is the one asked
    // about, even if there are several.
    if (k < 0 && !homonimas.empty())
        k = std::ptrdiff_t(homonimas.front());
    if (k >= 0)
        encontro.mesmoNome = cadastro.pessoas[size_t(k)].id;
    // Asked even when a namesake was found, so both may be reported; each has its own acceptance
    // in AceiteDoNovo.
    if (const ExclusaoLgpd* e = cadastro.exclusaoDe(cpf, nome)) {
        encontro.excluida = true;
        encontro.excluidaEm = e->data;
    }
    return encontro;
}

QString perguntaDoMesmoCpf(const PessoaCad& dono)
{
    return QStringLiteral("O CPF/CNPJ %1 já é de %2, no cadastro. Abrir o cadastro de %2? O que foi digitado aqui "
                          "não será gravado.")
        .arg(dono.cpf(), dono.nome());
}

QString perguntaDoMesmoNome(const PessoaCad& homonimo)
{
    return QStringLiteral("Já há %1 (%2) no cadastro. É a mesma pessoa? Sim abre o cadastro de %1 sem gravar o que "
                          "foi digitado; Não cadastra outra pessoa com o mesmo nome.")
        .arg(homonimo.nome(), cpfOuSem(homonimo));
}

QString perguntaDaExclusao(const QDate& excluidaEm)
{
    // An erasure kept without a valid date is told without the "em" part, not with a dash.
    const QString quando = excluidaEm.isValid() ? QStringLiteral(" em ") + dataBr(excluidaEm) : QString();
    return QStringLiteral("Uma pessoa com este CPF/CNPJ ou este nome foi excluída do cadastro pela LGPD%1. "
                          "Cadastrar de novo?")
        .arg(quando);
}

namespace {

// Why a new form is not written: the first encounter the engineer has not
// answered; empty when there is none. It names no field: each value passed
// its check, and the registry as it stands refuses the whole.
QString recusaDoEncontro(const Cadastro& cadastro, const EncontroDoNovo& encontro, const AceiteDoNovo& aceite)
{
    // The one encounter no acceptance lifts: a new form whose CPF/CNPJ is already held is refused
    // whatever the engineer answered.
    if (const PessoaCad* dono = encontro.mesmoCpf.isEmpty() ? nullptr : cadastro.pessoa(encontro.mesmoCpf))
        return QStringLiteral("O CPF/CNPJ %1 já é de %2; nada foi gravado. Abra o cadastro de %2 para alterá-lo.")
            .arg(dono->cpf(), dono->nome());
    // Once the namesake is accepted this gives null and the check goes on to the erasure, which
    // needs an acceptance of its own.
    if (const PessoaCad* homonimo =
            encontro.mesmoNome.isEmpty() || aceite.homonimo ? nullptr : cadastro.pessoa(encontro.mesmoNome))
        return QStringLiteral("Já há %1 (%2) no cadastro; nada foi gravado.")
            .arg(homonimo->nome(), cpfOuSem(*homonimo));
    if (encontro.excluida && !aceite.excluida)
        return QStringLiteral("Uma pessoa com este CPF/CNPJ ou este nome foi excluída pela LGPD; nada foi gravado.");
    return {};
}

// A new record of the form's values that are not empty, typed by hand.
QString acrescentarPessoa(Cadastro& cadastro, const QMap<QString, QString>& valores, const QDate& hoje)
{
    // The reference is good only while nobody else is added to the vector; the identifier is what
    // the caller gets to find the record again.
    PessoaCad& nova = pessoaNova(cadastro);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (!it.value().isEmpty())
            nova.dados.insert(it.key(), it.value());
    nova.origem = QStringLiteral("manual");
    nova.conferido = hoje;
    return nova.id;
}

} // namespace

CadastroSalvo salvarPessoa(Cadastro& cadastro, const QString& atual, const QMap<QString, QString>& valores,
                           const std::optional<QString>& conjuge, const QDate& hoje, const AceiteDoNovo& aceite)
{
    const QMap<QString, QString> limpos = aparados(valores);
    // All refusals come before the first write, here and in the encounter check below, so a
    // refused form leaves the registry as it was.
    if (Recusa recusa = recusaDoFormulario(kCamposPessoaTela, limpos); !recusa.vazia())
        return {QString(), recusa};
    QString id;
    // An identifier whose record is gone is treated like an empty one: the form is then saved as a
    // new person, encounters and all.
    if (PessoaCad* p = atual.isEmpty() ? nullptr : cadastro.pessoa(atual)) {
        substituirDados(p->dados, limpos);
        p->conferido = hoje;
        id = atual;
    } else {
        // The encounters are looked for again in the registry as it is now, not taken from what
        // the window showed before; the acceptances only say which questions were answered.
        if (QString motivo = recusaDoEncontro(cadastro, encontroDoNovo(cadastro, limpos), aceite); !motivo.isEmpty())
            return {QString(), Recusa{QString(), -1, motivo}};
        id = acrescentarPessoa(cadastro, limpos, hoje);
    }
    // No value leaves the link untouched, while an empty identifier removes it. This comes last
    // because a new person has an identifier only after being added.
    if (conjuge)
        ligarConjuge(cadastro, id, *conjuge);
    return {id, {}};
}

CadastroSalvo salvarImovel(Cadastro& cadastro, const QString& atual, const QMap<QString, QString>& valores,
                           const QDate& hoje)
{
    const QMap<QString, QString> limpos = aparados(valores);
    if (Recusa recusa = recusaDoFormulario(kCamposImovelTela, limpos); !recusa.vazia())
        return {QString(), recusa};
    if (ImovelCad* i = atual.isEmpty() ? nullptr : cadastro.imovel(atual)) {
        substituirDados(i->dados, limpos);
        i->conferido = hoje;
        // Editing by hand doesn't hide where the property came from: only a record without an
        // origin is marked as typed.
        if (i->origem.isEmpty())
            i->origem = QStringLiteral("manual");
        return {atual, {}};
    }
    // Goes through registrarImovel rather than adding directly, so a number and CNS that match a
    // property already held update it instead of making a second one. The kind is 0, a matrícula,
    // with no holders, certificate or use.
    return {registrarImovel(cadastro, 0, limpos, {}, QDate(), QStringLiteral("manual"), hoje, UsoCadastro()), {}};
}

bool excluirImovel(Cadastro& cadastro, const QString& id)
{
    // An empty identifier would match every record stored without one and remove them together.
    if (id.isEmpty())
        return false;
    const auto antes = cadastro.imoveis.size();
    cadastro.imoveis.erase(std::remove_if(cadastro.imoveis.begin(), cadastro.imoveis.end(),
                                          [&](const ImovelCad& i) { return i.id == id; }),
                           cadastro.imoveis.end());
    return cadastro.imoveis.size() != antes;
}

QString pessoaMantida(const PessoaCad& primeira, const PessoaCad& segunda)
{
    // A CPF outweighs the dates, and the first record wins when both have one. Without any, the
    // later check decides: the first checked in March and the second in May of one year keeps the
    // second. Equal or missing dates keep the first.
    if (!primeira.cpf().trimmed().isEmpty())
        return primeira.id;
    if (!segunda.cpf().trimmed().isEmpty())
        return segunda.id;
    const bool segundaDepois =
        segunda.conferido.isValid() && (!primeira.conferido.isValid() || segunda.conferido > primeira.conferido);
    return segundaDepois ? segunda.id : primeira.id;
}

QString textoDaEvidencia(Evidencia e)
{
    switch (e) {
    case Evidencia::Certa:
        return QStringLiteral("CPF, RG, filiação ou nascimento em comum");
    case Evidencia::SoONome:
        return QStringLiteral("só o nome: confira");
    case Evidencia::Contraria:
        return QStringLiteral("duas pessoas");
    case Evidencia::Nenhuma:
        break;
    }
    return QStringLiteral("nada em comum");
}

QString recusaDaJuncao(const PessoaCad& primeira, const PessoaCad& segunda)
{
    // Two answers forbid joining. A name alone does not, but perguntaDaJuncao then adds a warning
    // to its question.
    const Evidencia e = evidenciaEntre(primeira, segunda);
    if (e == Evidencia::Contraria)
        return QStringLiteral("Não juntados: %1 e %2 são duas pessoas (cada um tem o seu CPF, RG ou data de "
                              "nascimento).")
            .arg(primeira.nome(), segunda.nome());
    if (e == Evidencia::Nenhuma)
        return QStringLiteral("Não juntados: nem o nome nem o CPF de %1 e %2 são os mesmos.")
            .arg(primeira.nome(), segunda.nome());
    return QString();
}

namespace {

QString valorOuTraco(const PessoaCad& p, const QString& chave)
{
    const QString valor = p.dados.value(chave).trimmed();
    return valor.isEmpty() ? kTraco : valor;
}

} // namespace

QString perguntaDaJuncao(const PessoaCad& primeira, const PessoaCad& segunda)
{
    const bool primeiraFica = pessoaMantida(primeira, segunda) == primeira.id;
    // A copy on purpose: the joining is tried on it to learn which values would stay, and the
    // registry is not touched before the engineer answers.
    PessoaCad fica = primeiraFica ? primeira : segunda;
    incorporar(fica, primeiraFica ? segunda : primeira);
    QStringList linhas{QStringLiteral("Juntar os dois cadastros num só? Não dá para desfazer.")};
    if (evidenciaEntre(primeira, segunda) == Evidencia::SoONome)
        linhas << QStringLiteral("Só o nome é igual: nada mais mostra que são a mesma pessoa. Confira os valores.");
    linhas << QString() << QStringLiteral("Campo: 1º cadastro | 2º cadastro");
    for (const CampoDaTela& campo : kCamposPessoaTela) {
        const QString a = valorOuTraco(primeira, campo.chave);
        const QString b = valorOuTraco(segunda, campo.chave);
        // A field empty in both records is left out, so the question lists only what there is to
        // compare.
        if (a == kTraco && b == kTraco)
            continue;
        QString linha = QStringLiteral("%1: %2 | %3").arg(campo.rotulo, a, b);
        // The texts are compared as written: "12.345" and "12345" differ, and the line then says
        // which stays. That value is read from the joined copy, so it is the actual result of
        // incorporar and not a guess made here.
        if (a != b)
            linha += QStringLiteral(" \u2192 fica %1").arg(valorOuTraco(fica, campo.chave));
        linhas << linha;
    }
    return linhas.join(QLatin1Char('\n'));
}

} // namespace Zelvar
