/*
 * Sets the values given by the user (informados) against those read from documents (lidos), holder
 * by holder, and turns the outcome into conflicts, remarks and JSON rows. conflitos lists the
 * disagreements, and chaveEscolha names the choice made for each, which valoresFinais looks up
 * when it merges both maps. detentoresDoCartao and trechosDoCartao build their rows from that
 * merge, so a choice reaches both in the same way. analiseDoCartao does not take the choices: its
 * remarks rest on the card and the reference date. A holder's index in titulares ties conflicts,
 * choices and rows together and must stay the same between the calls.
 */
#include "records/Documentos.h"
#include "records/DocumentosInterno.h"
#include "records/Textos.h"
#include "records/Vagas.h"
#include "records/VagasInterno.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

// What a wizard card finally says, once its readings are in: the fields where
// the given and the read value disagree, the final values after the user's
// choices, the remarks shown beside the card, and the rows handed back to the
// host's owner table or neighbour segments.
namespace Zelvar {

// Opens both age remarks, the warning and the good one, so either can be recognised by its start.
const QString kPrefixoIdadeCertidao = QStringLiteral("Certidão emitida");

namespace {

// The registry offices usually ask for a deed certificate of at most this age.
constexpr int kDiasDaCertidao = 30;

// The value of a field the analysis looks at: given, else read; trimmed.
QString atual(const Titular& t, const QString& chave)
{
    return informadoOuLido(t, chave).trimmed();
}

// What a holder's number is called: a company's is its CNPJ.
QString nomeDoNumero(const QString& numero)
{
    return primeiroEhPessoaJuridica(numero) ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
}

// The datum a disagreement is about, as its row names it: the holder's
// number by what it is (given, else read), a company's as its CNPJ.
QString rotuloDoConflito(const Titular& t, const QString& chave)
{
    return chave == QLatin1String("cpf") ? nomeDoNumero(atual(t, chave)) : nomeDado(chave);
}

// A blank given value is no disagreement, since valoresFinais fills it from the reading. A blank
// read value is none either, because mesmoValor answers true when one side is blank. Numbers are
// compared by digits there, so "123.456.789-09" and "12345678909" agree.
bool discordam(const QString& chave, const QString& informado, const QString& lido)
{
    return !informado.trimmed().isEmpty() && !mesmoValor(chave, informado, lido);
}

// A CPF (or a company's CNPJ) that fails its check digits says so beside
// it, so that the engineer sees which of the two numbers cannot be right.
QString comVerificador(const QString& chave, const QString& valor)
{
    if (chave != QLatin1String("cpf") && chave != QLatin1String("conjugeCpf"))
        return valor;
    const QString d = soDigitos(valor);
    // Just the complete lengths are judged, 11 or 14 digits. A partial number, or two CPFs joined
    // by ';' (22 digits), comes back unmarked. The mark goes into the text of a conflict, never
    // into the final values.
    const bool falha = (d.size() == 11 && !cpfValido(d)) || (d.size() == 14 && !cnpjValido(d));
    return falha ? valor + QStringLiteral(" (dígito verificador inválido)") : valor;
}

// Takes over the remarks that came with the card. Entries that are not objects are skipped, and an
// unknown level counts as Info.
void analiseLida(const Cartao& cartao, std::vector<ItemAnalise>& itens)
{
    for (const QJsonValue& v : cartao.analise) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        itens.push_back({nivelDaAnaliseDaChave(o.value(QStringLiteral("nivel")).toString()),
                         o.value(QStringLiteral("texto")).toString()});
    }
}

// Against the term offices usually ask (kDiasDaCertidao), not the validity
// set in the settings, which the check before protocol applies.
void idadeDaCertidaoNoPrazoUsual(const Cartao& cartao, const QDate& referencia, std::vector<ItemAnalise>& itens)
{
    const QDate emissao = QDate::fromString(cartao.dataCertidao, QStringLiteral("yyyy-MM-dd"));
    // Without a deed that was read, or with a blank or differently written date (fromString then
    // gives an invalid one), no age can be told and the card stays silent.
    if (!cartao.matriculaLida() || !emissao.isValid() || !referencia.isValid())
        return;
    // Negative when the certificate is dated after the reference day, which gives no remark.
    // Issued on 1 March and looked at on 31 March it is 30 days old and still Ok; one day later it
    // becomes an Alerta.
    const qint64 dias = emissao.daysTo(referencia);
    if (dias < 0)
        return;
    const QString data = emissao.toString(QStringLiteral("dd/MM/yyyy"));
    if (dias > kDiasDaCertidao)
        itens.push_back(ItemAnalise{NivelDaAnalise::Alerta,
                                    kPrefixoIdadeCertidao
                                        + QStringLiteral(" em %1 (%2 dias) — o cartório costuma pedir até %3 dias")
                                              .arg(data, QString::number(dias), QString::number(kDiasDaCertidao))});
    else
        itens.push_back(
            ItemAnalise{NivelDaAnalise::Ok,
                        kPrefixoIdadeCertidao + QStringLiteral(" em %1 (%2 dias)").arg(data, QString::number(dias))});
}

// The CPF of one person of a holder: its check digits, and the deed's number
// against the document's when the deed gave one.
void conferirCpf(const Cartao& cartao, const Titular& t, const QString& rotulo, const QString& chave,
                 const QString& chaveMatricula, std::vector<ItemAnalise>& itens)
{
    const QString cpf = atual(t, chave);
    if (cpf.isEmpty())
        return;
    const QString digitos = soDigitos(cpf);
    // Checks complete CPFs; a 14-digit number goes straight on to the comparison. A failing CPF
    // ends here, so the person gets this one remark and not a comparison on top of it.
    if (digitos.size() == 11 && !cpfValido(digitos)) {
        itens.push_back(ItemAnalise{NivelDaAnalise::Alerta,
                                    QStringLiteral("CPF de %1 (%2) com dígito verificador inválido").arg(rotulo, cpf)});
        return;
    }
    const QString nome = nomeDoNumero(cpf);
    const QString daMatricula = t.lidos.value(chaveMatricula).trimmed();
    if (!daMatricula.isEmpty()) {
        // Digits alone are compared, so points and dashes written differently in the two sources
        // do not matter.
        if (soDigitos(daMatricula) == digitos)
            itens.push_back(ItemAnalise{NivelDaAnalise::Ok,
                                        QStringLiteral("%1 de %2 na matrícula = %1 do documento").arg(nome, rotulo)});
        else
            itens.push_back(ItemAnalise{
                NivelDaAnalise::Alerta,
                QStringLiteral("%1 de %2: matrícula %3 × documento %4 — confira").arg(nome, rotulo, daMatricula, cpf)});
    } else if (digitos.size() == 11 && cartao.matriculaLida()) {
        // Reached when the deed was read but gave no number for this person, leaving the check
        // digits as the only evidence. A CNPJ gets no remark in this case.
        itens.push_back(
            ItemAnalise{NivelDaAnalise::Ok, QStringLiteral("CPF de %1 válido (dígito verificador)").arg(rotulo)});
    }
}

// Both names are readings; what the user typed plays no part. Case, accents and the marks ".,;:"
// are ignored, so "José" and "JOSE" raise nothing.
void mudancaDeNome(const Titular& t, std::vector<ItemAnalise>& itens)
{
    const QString naMatricula = t.lidos.value(QStringLiteral("nomeMatricula")).trimmed();
    const QString noDocumento = t.lidos.value(QStringLiteral("nome")).trimmed();
    if (naMatricula.isEmpty() || noDocumento.isEmpty() || normalizarTexto(naMatricula) == normalizarTexto(noDocumento))
        return;
    itens.push_back(ItemAnalise{
        NivelDaAnalise::Alerta,
        QStringLiteral("Nome na matrícula \"%1\" × documento \"%2\" — confira averbação de alteração de nome")
            .arg(naMatricula, noDocumento)});
}

// i is the holder's index from zero, used to name a holder without a name: index 0 is shown as
// "Titular 1".
void casamento(const Titular& t, int i, std::vector<ItemAnalise>& itens)
{
    if (!t.temConjuge())
        return;
    const QString nome = t.nome();
    const QString regime = atual(t, QStringLiteral("regimeBens"));
    if (regime.isEmpty()) {
        const QString quem = nome.isEmpty() ? QStringLiteral("Titular %1").arg(i + 1) : nome;
        itens.push_back(
            ItemAnalise{NivelDaAnalise::Alerta, QStringLiteral("%1 é casado(a): falta o regime de bens").arg(quem)});
    } else if (t.lidos.value(QStringLiteral("regimeOrigem")) == QLatin1String("data")) {
        // The regime is present but was derived from the wedding date, so it is offered for
        // confirmation and not as something the certificate states.
        itens.push_back(
            ItemAnalise{NivelDaAnalise::Alerta,
                        QStringLiteral("Regime de %1 pela data do casamento (não consta na certidão): %2 — confira")
                            .arg(nome, regime)});
    }
    const QString averbacoes = t.lidos.value(QStringLiteral("averbacoesCasamento")).trimmed();
    if (!averbacoes.isEmpty())
        itens.push_back(ItemAnalise{NivelDaAnalise::Alerta,
                                    QStringLiteral("Certidão de casamento de %1: %2").arg(nome, averbacoes)});
    if (t.lidos.value(QStringLiteral("pactoAntenupcial")) == QLatin1String("sim"))
        itens.push_back(
            ItemAnalise{NivelDaAnalise::Info,
                        QStringLiteral("%1: há pacto antenupcial — peça a certidão do registro do pacto").arg(nome)});
}

// Remarks come out in the order of these calls. The spouse's check needs no test for a spouse, as
// conferirCpf returns at once on an empty number.
void analiseDoTitular(const Cartao& cartao, const Titular& t, int i, std::vector<ItemAnalise>& itens)
{
    conferirCpf(cartao, t, t.nome(), QStringLiteral("cpf"), QStringLiteral("cpfMatricula"), itens);
    const QString conjuge = atual(t, QStringLiteral("conjugeNome"));
    conferirCpf(cartao, t, conjuge.isEmpty() ? QStringLiteral("cônjuge") : conjuge, QStringLiteral("conjugeCpf"),
                QStringLiteral("conjugeCpfMatricula"), itens);
    mudancaDeNome(t, itens);
    casamento(t, i, itens);
}

// Shared by the owner rows and the segment rows, so that both leave out the same holders.
bool semNomeNemCpf(const QMap<QString, QString>& finais)
{
    return finais.value(QStringLiteral("nome")).trimmed().isEmpty()
           && finais.value(QStringLiteral("cpf")).trimmed().isEmpty();
}

// A final value goes into the row only when it says something: an empty one
// leaves what the host's row held.
void escrever(QJsonObject& destino, const QString& chave, const QString& final)
{
    const QString v = final.trimmed();
    if (!v.isEmpty())
        destino.insert(chave, v);
}

// Works on copies: toObject returns a detached object, so titular and conjuge take effect only
// once they are inserted back into the row. Keys of the row that are not written here survive.
QJsonObject linhaDoTitular(QJsonObject linha, const QMap<QString, QString>& finais)
{
    QJsonObject titular = linha.value(QStringLiteral("titular")).toObject();
    for (const QString& k : kDoTitular)
        escrever(titular, k, finais.value(k));
    for (const QString& k : kDaLinha)
        escrever(linha, k, finais.value(k));
    QJsonObject conjuge = linha.value(QStringLiteral("conjuge")).toObject();
    // Each pair holds the key inside the row's conjuge object and the key of the same datum among
    // the final values.
    for (const auto& [daLinha, final] : kDoConjuge)
        escrever(conjuge, QString::fromLatin1(daLinha), finais.value(QString::fromLatin1(final)));
    // Read after the final values were written, so a number kept from the host's row counts as
    // well. Fourteen digits force tipo 1; otherwise tipo comes from the row itself.
    const bool pessoaJuridica = soDigitos(titular.value(QStringLiteral("cpf")).toString()).size() == 14;
    linha.insert(QStringLiteral("tipo"), pessoaJuridica ? 1 : inteiroDe(linha.value(QStringLiteral("tipo")), 0));
    linha.insert(QStringLiteral("titular"), titular);
    linha.insert(QStringLiteral("conjuge"), conjuge);
    return linha;
}

// A share counts only as a JSON number above zero; a missing one, a zero or a string such as "50"
// does not.
bool algumPercentual(const QJsonArray& linhas)
{
    return std::any_of(linhas.begin(), linhas.end(), [](const QJsonValue& linha) {
        const QJsonValue p = linha.toObject().value(QStringLiteral("percentual"));
        return p.isDouble() && p.toDouble() > 0;
    });
}

// Equal shares in hundredths, the rounding left on the last row. A value that
// is no row (the host never sends one) is handed back as it came, without share.
void dividirIgualmente(QJsonArray& linhas)
{
    QList<int> objetos;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas.at(i).isObject())
            objetos.append(i);
    }
    const int n = int(objetos.size());
    if (n == 0)
        return;
    // Whole hundredths keep the sum at exactly 10000. Three rows give 3333 each, and the last
    // takes 10000 - 2 * 3333 = 3334: 33.33, 33.33 and 33.34.
    const int parte = 10000 / n;
    for (int j = 0; j < n; ++j) {
        const int centesimos = j == n - 1 ? 10000 - (n - 1) * parte : parte;
        // A copy as well, hence the replace below, without which the share would be lost.
        QJsonObject linha = linhas.at(objetos[j]).toObject();
        linha.insert(QStringLiteral("percentual"), centesimos / 100.0);
        linhas.replace(objetos[j], linha);
    }
}

// "casado" <-> "casada"; an unknown status is repeated, none reads as the wife's.
QString outroGenero(const QString& estadoCivil)
{
    const QString e = estadoCivil.trimmed();
    if (e.isEmpty())
        return QStringLiteral("casada");
    if (e.compare(QLatin1String("casado"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("casada");
    if (e.compare(QLatin1String("casada"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("casado");
    return e;
}

using Colunas = QMap<QString, QStringList>;

// Adds one entry per person to every column, blank ones included, so that a given position means
// the same person in all of them. Skipping a blank would shift the people after it.
void adicionarPessoas(Colunas& colunas, const QMap<QString, QString>& f)
{
    const auto v = [&](const char* chave) { return f.value(QString::fromLatin1(chave)); };
    const QString estado = v("estadoCivil");
    // The order must follow kListasDoTrecho, as values and columns are matched by position alone;
    // the spouse's list below obeys the same order.
    const QStringList titular = {v("nome"),
                                 v("cpf"),
                                 v("rg"),
                                 v("nacionalidade"),
                                 v("profissao"),
                                 estado,
                                 casado(estado) ? v("regimeBens") : QString(),
                                 v("endereco")};
    for (int c = 0; c < kListasDoTrecho.size(); ++c)
        colunas[kListasDoTrecho[c]].append(titular[c]);
    // A spouse enters by name; a spouse's CPF without a name adds nobody.
    if (v("conjugeNome").trimmed().isEmpty())
        return;
    // The regime and the address are the holder's own fields, shared by the couple.
    const QStringList conjuge = {v("conjugeNome"),      v("conjugeCpf"),     v("conjugeRg"),  v("conjugeNacionalidade"),
                                 v("conjugeProfissao"), outroGenero(estado), v("regimeBens"), v("endereco")};
    for (int c = 0; c < kListasDoTrecho.size(); ++c)
        colunas[kListasDoTrecho[c]].append(conjuge[c]);
}

} // namespace

// Positions, in ascending order, of the rows that already carry some holder data.
// detentoresDoCartao pairs the k-th of them with the k-th holder of the card.
QList<int> linhasComTitular(const QJsonArray& linhas)
{
    QList<int> posicoes;
    for (int i = 0; i < linhas.size(); ++i) {
        if (!titularDaLinha(linhas.at(i).toObject()).informados.isEmpty())
            posicoes.append(i);
    }
    return posicoes;
}

QString chaveDoNivel(NivelDaAnalise nivel)
{
    switch (nivel) {
    case NivelDaAnalise::Ok:
        return QStringLiteral("ok");
    case NivelDaAnalise::Alerta:
        return QStringLiteral("alerta");
    case NivelDaAnalise::Info:
        break;
    }
    // Info ends up here, as would a value outside the enumeration.
    return QStringLiteral("info");
}

// Inverse of chaveDoNivel, which it asks for the spellings so that they are written in one place.
// The match is exact, so "OK" reads as Info.
NivelDaAnalise nivelDaAnaliseDaChave(const QString& chave)
{
    for (const NivelDaAnalise nivel : {NivelDaAnalise::Ok, NivelDaAnalise::Alerta})
        if (chave == chaveDoNivel(nivel))
            return nivel;
    return NivelDaAnalise::Info;
}

// Holder 0 and "cpf" give "t0:cpf". Whoever records a choice must build its key here, or
// valoresFinais will not find it.
QString chaveEscolha(int titular, const QString& chave)
{
    return QStringLiteral("t%1:").arg(titular) + chave;
}

std::vector<Conflito> conflitos(const Cartao& cartao)
{
    std::vector<Conflito> lista;
    const int n = titularesConsiderados(cartao);
    for (int i = 0; i < n; ++i) {
        const Titular& t = cartao.titulares[size_t(i)];
        // Goes through the read fields only, since a field without a reading cannot disagree. The
        // map is sorted, so conflicts come by holder and then by key.
        for (auto it = t.lidos.cbegin(); it != t.lidos.cend(); ++it) {
            const QString informado = t.informados.value(it.key());
            if (discordam(it.key(), informado, it.value()))
                lista.push_back({i, it.key(), rotuloDoConflito(t, it.key()), comVerificador(it.key(), informado),
                                 comVerificador(it.key(), it.value()), false});
        }
    }
    return lista;
}

// The given values are the base, and fields without a reading keep them.
QMap<QString, QString> valoresFinais(const Titular& titular, int indice, const QMap<QString, bool>& escolhas)
{
    QMap<QString, QString> finais = titular.informados;
    for (auto it = titular.lidos.cbegin(); it != titular.lidos.cend(); ++it) {
        const QString informado = titular.informados.value(it.key());
        // A reading wins over a blank given value, or where the two disagree and the choice is
        // true; a choice never made counts as false. Where they agree, the given spelling stays
        // even if a choice is set.
        if (informado.trimmed().isEmpty()
            || (discordam(it.key(), informado, it.value()) && escolhas.value(chaveEscolha(indice, it.key()))))
            finais.insert(it.key(), it.value());
    }
    return finais;
}

std::vector<ItemAnalise> analiseDoCartao(const Cartao& cartao, const QDate& referencia)
{
    std::vector<ItemAnalise> itens;
    analiseLida(cartao, itens);
    idadeDaCertidaoNoPrazoUsual(cartao, referencia, itens);
    const int n = titularesConsiderados(cartao);
    for (int i = 0; i < n; ++i)
        analiseDoTitular(cartao, cartao.titulares[size_t(i)], i, itens);
    return itens;
}

QJsonArray detentoresDoCartao(const Cartao& cartao, const QJsonArray& linhas, const QMap<QString, bool>& escolhas)
{
    // Positions refer to linhas as received, and so do the flags in atualizada; resultado has an
    // order of its own.
    const QList<int> proprias = linhasComTitular(linhas);
    std::vector<bool> atualizada(size_t(linhas.size()), false);
    QJsonArray resultado;
    const int n = titularesConsiderados(cartao);
    for (int k = 0; k < n; ++k) {
        const QMap<QString, QString> finais = valoresFinais(cartao.titulares[size_t(k)], k, escolhas);
        // A skipped holder still uses up its place k: the row paired with it is not marked, and
        // returns unchanged in the loop below.
        if (semNomeNemCpf(finais))
            continue;
        // The start for a holder beyond the rows that had one; a paired row replaces it whole.
        QJsonObject linha{{QStringLiteral("tipo"), 0}, {QStringLiteral("condicao"), 0}};
        if (k < proprias.size()) {
            linha = linhas.at(proprias[k]).toObject();
            atualizada[size_t(proprias[k])] = true;
        }
        resultado.append(linhaDoTitular(linha, finais));
    }
    // Rows no holder took follow in their old order. With a blank row 0 and an owner in row 1, one
    // holder yields the updated owner first and the blank row second.
    for (int i = 0; i < linhas.size(); ++i) {
        if (!atualizada[size_t(i)])
            resultado.append(linhas.at(i));
    }
    // Looks at the rows as received: a single share set there leaves all shares as they are, and
    // new rows get none. Otherwise the division covers the whole result, including rows merely
    // passed on.
    if (!algumPercentual(linhas))
        dividirIgualmente(resultado);
    return resultado;
}

QJsonArray trechosDoCartao(const Cartao& cartao, const QMap<QString, bool>& escolhas)
{
    Colunas colunas;
    const int n = titularesConsiderados(cartao);
    for (int i = 0; i < n; ++i) {
        const QMap<QString, QString> finais = valoresFinais(cartao.titulares[size_t(i)], i, escolhas);
        if (!semNomeNemCpf(finais))
            adicionarPessoas(colunas, finais);
    }
    // No usable holder gives no rows at all, rather than rows that would carry blank people.
    if (colunas.isEmpty())
        return QJsonArray();
    QJsonObject pessoas;
    // Inserted even when blank, unlike the fields that go through escrever.
    for (const QString& c : kListasDoTrecho)
        pessoas.insert(c, juntar(colunas.value(c)));
    // The first person's number alone decides for the whole segment.
    pessoas.insert(QStringLiteral("tipoPessoa"), soDigitos(colunas.value("cpf").value(0)).size() == 14 ? 1 : 0);
    if (!cartao.publico && cartao.imovelTipo != 2) {
        escrever(pessoas, QStringLiteral("imovelNumero"), cartao.matricula);
        escrever(pessoas, QStringLiteral("cns"), cartao.cns);
    }
    QJsonArray linhas;
    // Every segment gets the same people and differs in indice only; a card without segments gives
    // an empty array.
    for (const int indice : cartao.trechos) {
        QJsonObject linha = pessoas;
        linha.insert(QStringLiteral("indice"), indice);
        linhas.append(linha);
    }
    return linhas;
}

} // namespace Zelvar
