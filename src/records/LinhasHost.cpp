/*
 * Translates between the host's JSON tables and the card's Ficha, in both directions. Reading an
 * owner row, a neighbour segment or the identification block puts its non-empty texts into
 * confirmados; writing asks verdes which values may go out and stores those under the host's keys.
 * Owner rows and segments use the same key lists both ways, so a key added to a list is read and
 * written alike. comoOHostDevolve applies the same conversions to a single value, to tell how it
 * looks after going out and coming back.
 */
#include "records/Documentos.h"
#include "records/DocumentosInterno.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <utility>

namespace Zelvar {

// ------------------------------------------------------ the host's tables

namespace {

// Every value the host holds enters the card as a confirmed value.
void confirmar(Ficha& ficha, const QString& chave, const QJsonValue& valor)
{
    // QJsonValue::toString gives an empty text for a number, a null or a missing key, so only
    // string members are confirmed here. Numeric members such as "percentual" and "condicao" need
    // their own conversion in fichaDoDetentor.
    const QString texto = valor.toString().trimmed();
    if (!texto.isEmpty())
        ficha.confirmados.insert(chave, texto);
}

void confirmarMesmaChave(Ficha& ficha, const QJsonObject& origem, const QStringList& chaves)
{
    for (const QString& k : chaves)
        confirmar(ficha, k, origem.value(k));
}

// Writes the green values under the same keys; a field that is not green keeps
// whatever the object held.
void copiarVerdes(const QMap<QString, QString>& verde, QJsonObject& destino, const QStringList& chaves)
{
    // Presence in the map decides, not the text: a green value that is empty would still replace
    // the old one.
    for (const QString& k : chaves) {
        if (verde.contains(k))
            destino.insert(k, verde.value(k));
    }
}

// These lists hold keys spelled alike in the card and in the host's object; the spouse's are the
// exception, since the card prefixes them (chaveDoConjuge).
const QStringList kDadosDoTitular = {"nome", "cpf", "rg", "nacionalidade", "profissao", "filiacao"};
const QStringList kDadosDaLinha = {"estadoCivil", "regimeBens", "endereco"};
const QStringList kDadosDoConjuge = {"nome", "cpf", "rg", "nacionalidade", "profissao"};
const QStringList kDadosDoTrecho = {"nome", "cpf",           "rg",        "estadoCivil", "endereco", "imovelNumero",
                                    "cns",  "nacionalidade", "profissao", "regimeBens"};

// The card keeps holder and spouse in one flat map, so the spouse's keys get a prefix: "nome"
// becomes "conjugeNome", "cpf" becomes "conjugeCpf".
QString chaveDoConjuge(const QString& chave)
{
    return QStringLiteral("conjuge") + chave.left(1).toUpper() + chave.mid(1);
}

// The share the row holds, as the card shows it: every decimal the number
// has, and at least two ("50,00", "33,333"), so that a share typed with
// three decimals comes back with three.
QString textoDaParticipacao(double percentual)
{
    // The shortest form that reads back as the same double, so 33.333 does not turn into a long
    // tail of digits. 50 has no point and gets ".00"; 12.5 has one decimal (4 - 2 = 2, below 3)
    // and becomes "12.50"; the point turns into a comma last.
    QString texto = QString::number(percentual, 'f', QLocale::FloatingPointShortest);
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    if (ponto < 0)
        texto += QStringLiteral(".00");
    else if (texto.size() - ponto < 3)
        texto += QLatin1Char('0');
    return texto.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The row's "condicao": 1 bare owner, 2 usufructuary, 0 any other holding.
int codigoDaCondicao(const QString& condicao)
{
    // The prefixes are upper case, so the match relies on the normalised text. An empty or unknown
    // condition gives 0.
    const QString n = normalizarTexto(condicao);
    return n.startsWith("NU") ? 1 : n.startsWith("USUFRUT") ? 2 : 0;
}

// Each special name must begin with the prefix codigoDaCondicao looks for, or a condition would
// change on its way to the host and back. Any code but 1 and 2 reads as full owner.
QString nomeDaCondicao(int codigo)
{
    return codigo == 1   ? QStringLiteral("Nu-proprietário")
           : codigo == 2 ? QStringLiteral("Usufrutuário")
                         : QStringLiteral("Proprietário");
}

} // namespace

// Must follow the conversions of the functions that write and read the host's rows: a rule changed
// there and not here makes an unchanged value look different.
QString comoOHostDevolve(const QString& chave, const QString& valor)
{
    const QString texto = valor.trimmed();
    if (chave == QLatin1String("percentual")) {
        const double percentual = numeroDe(texto);
        return percentual > 0 ? textoDaParticipacao(percentual) : texto; // NaN too: the row keeps its own
    }
    if (chave == QLatin1String("condicao"))
        return nomeDaCondicao(codigoDaCondicao(texto));
    if (chave == QLatin1String("uf")) {
        const QString sigla = siglaDaUf(texto);
        // A text that names no state stays as typed, because blocoDaFicha would not write it.
        return sigla.isEmpty() ? texto : sigla;
    }
    if (chave == QLatin1String("donoOuPosseiro") && ehPosse(texto))
        return QStringLiteral("Posseiro");
    return texto;
}

// A holder list of a neighbour segment names the first holder first.
bool primeiroEhPessoaJuridica(const QString& documentos)
{
    // A CNPJ has 14 digits and a CPF 11, so the digit count alone tells a company from a person.
    // Without a semicolon the whole text is the first document.
    return soDigitos(documentos.section(QLatin1Char(';'), 0, 0)).size() == 14;
}

Ficha fichaDoDetentor(const QJsonObject& linha, int indice)
{
    Ficha f;
    f.papel = Papel::Detentor;
    f.indiceGeo = indice;
    const QJsonObject titular = linha.value("titular").toObject();
    const QJsonObject conjuge = linha.value("conjuge").toObject();
    confirmarMesmaChave(f, titular, kDadosDoTitular);
    confirmarMesmaChave(f, linha, kDadosDaLinha);
    for (const QString& k : kDadosDoConjuge)
        confirmar(f, chaveDoConjuge(k), conjuge.value(k));

    // A share that is missing, zero or not a number stays unconfirmed instead of showing as
    // "0,00".
    const double percentual = linha.value("percentual").toDouble(0);
    if (percentual > 0)
        f.confirmados.insert("percentual", textoDaParticipacao(percentual));
    // Unlike the other values, the condition is confirmed for every row, as code 0 is itself an
    // answer: full owner.
    f.confirmados.insert("condicao", nomeDaCondicao(inteiroDe(linha.value("condicao"), 0)));
    f.titulo = titular.value("nome").toString().trimmed();
    return f;
}

Ficha fichaDoConfrontante(const QJsonObject& trecho)
{
    Ficha f;
    f.papel = Papel::Confrontante;
    f.indiceGeo = inteiroDe(trecho.value("indice"), -1);
    confirmarMesmaChave(f, trecho, kDadosDoTrecho);
    f.publico = inteiroDe(trecho.value("divisaTipo"), 0) == 2;
    // Only a possession is recorded; any other code leaves the key absent rather than confirming
    // ownership.
    if (inteiroDe(trecho.value("imovelTipo"), 0) == 2)
        f.confirmados.insert("donoOuPosseiro", QStringLiteral("Posseiro"));
    f.titulo = trecho.value("nome").toString().trimmed();
    if (f.titulo.isEmpty()) {
        const qint64 numero = qint64(f.indiceGeo) + 1; // the host's largest index has a number too
        // A segment without a name is titled by its place: index 0 from vertex 3 to 7 gives
        // "Trecho 1 (V3 a V7)".
        f.titulo = QStringLiteral("Trecho %1 (V%2 a V%3)")
                       .arg(QString::number(numero), QString::number(inteiroDe(trecho.value("de"), 0)),
                            QString::number(inteiroDe(trecho.value("ate"), 0)));
    }
    return f;
}

// The block's keys differ from the card's, so the pairs are spelled out here and again in
// blocoDaFicha; a new field has to be added to both.
Ficha fichaDoBloco(const QJsonObject& bloco)
{
    Ficha f;
    f.papel = Papel::Imovel;
    f.titulo = QStringLiteral("Imóvel");
    f.indiceGeo = -1;
    confirmar(f, "denominacao", bloco.value("imovel"));
    confirmar(f, "matricula", bloco.value("matricula"));
    confirmar(f, "cns", bloco.value("cns"));
    confirmar(f, "municipio", bloco.value("municipioComarca"));
    confirmar(f, "codigoIncra", bloco.value("ccir"));
    confirmar(f, "uf", bloco.value("estado"));
    return f;
}

QString siglaDaUf(const QString& valor)
{
    static const char* const ufs[][2] = {
        {"AC", "ACRE"},
        {"AL", "ALAGOAS"},
        {"AP", "AMAPA"},
        {"AM", "AMAZONAS"},
        {"BA", "BAHIA"},
        {"CE", "CEARA"},
        {"DF", "DISTRITO FEDERAL"},
        {"ES", "ESPIRITO SANTO"},
        {"GO", "GOIAS"},
        {"MA", "MARANHAO"},
        {"MT", "MATO GROSSO"},
        {"MS", "MATO GROSSO DO SUL"},
        {"MG", "MINAS GERAIS"},
        {"PA", "PARA"},
        {"PB", "PARAIBA"},
        {"PR", "PARANA"},
        {"PE", "PERNAMBUCO"},
        {"PI", "PIAUI"},
        {"RJ", "RIO DE JANEIRO"},
        {"RN", "RIO GRANDE DO NORTE"},
        {"RS", "RIO GRANDE DO SUL"},
        {"RO", "RONDONIA"},
        {"RR", "RORAIMA"},
        {"SC", "SANTA CATARINA"},
        {"SP", "SAO PAULO"},
        {"SE", "SERGIPE"},
        {"TO", "TOCANTINS"},
    };
    const QString n = normalizarTexto(valor);
    // The whole text has to match, not its beginning, which keeps "PARA" apart from "PARANA" and
    // "MATO GROSSO" apart from "MATO GROSSO DO SUL". An empty text matches no state.
    for (const auto& uf : ufs) {
        if (n == QLatin1String(uf[0]) || n == QLatin1String(uf[1]))
            return QString::fromLatin1(uf[0]);
    }
    return {};
}

QString comarcaDoBloco(const QJsonObject& bloco)
{
    // A hyphen inside a name ("Embu-Guaçu", "Pau-d'Arco") is part of it; the
    // one that brings the state has a blank beside it or a two-letter code
    // after it ("Itu - SP", "Itu-SP").
    static const QRegularExpression antesDaUf(QStringLiteral("\\s-|-\\s|-[A-Za-z]{2}\\s*$"));
    // The slash form goes first: "Itu/SP" is already "Itu" before the hyphen is looked for.
    QString municipio = bloco.value("municipioComarca").toString().section(QLatin1Char('/'), 0, 0);
    const QRegularExpressionMatch uf = antesDaUf.match(municipio);
    // In "Embu-Guaçu - SP" the first hyphen fits no alternative, so the match starts at the blank
    // before the second one and "Embu-Guaçu" remains.
    if (uf.hasMatch())
        municipio.truncate(uf.capturedStart());
    return municipio.trimmed();
}

// Starts from the row as the host has it, so keys this code does not know and fields that are not
// green survive the write.
QJsonObject detentorDaFicha(const Ficha& ficha, const QJsonObject& linhaAtual, const Regras& regras, const QDate& hoje)
{
    const QMap<QString, QString> verde = verdes(ficha, regras, hoje);
    QJsonObject linha = linhaAtual;
    QJsonObject titular = linhaAtual.value("titular").toObject();
    QJsonObject conjuge = linhaAtual.value("conjuge").toObject();
    copiarVerdes(verde, titular, kDadosDoTitular);
    copiarVerdes(verde, linha, kDadosDaLinha);
    for (const QString& k : kDadosDoConjuge) {
        if (verde.contains(chaveDoConjuge(k)))
            conjuge.insert(k, verde.value(chaveDoConjuge(k)));
    }
    if (verde.contains("percentual")) {
        const double percentual = numeroDe(verde.value("percentual"));
        if (!std::isnan(percentual))
            linha.insert("percentual", percentual);
    }
    if (verde.contains("condicao"))
        linha.insert("condicao", codigoDaCondicao(verde.value("condicao")));
    // Runs after the green values were copied, so a document number just filled in counts. A
    // "tipo" the row already has is kept, whatever the number says.
    if (!linha.contains("tipo"))
        linha.insert("tipo", soDigitos(titular.value("cpf").toString()).size() == 14 ? 1 : 0);
    // titular and conjuge are copies, so changes to them reach the row only when they are put
    // back.
    linha.insert("titular", titular);
    linha.insert("conjuge", conjuge);
    return linha;
}

// Starts from an empty object, unlike detentorDaFicha: the result holds only what the card has to
// say, and an absent key means nothing to write.
QJsonObject confrontanteDaFicha(const Ficha& ficha, const Regras& regras, const QDate& hoje)
{
    const QMap<QString, QString> verde = verdes(ficha, regras, hoje);
    QJsonObject trecho;
    copiarVerdes(verde, trecho, kDadosDoTrecho);
    if (verde.contains("cpf"))
        trecho.insert("tipoPessoa", primeiroEhPessoaJuridica(verde.value("cpf")) ? 1 : 0);
    if (ehPosse(verde.value("donoOuPosseiro")))
        trecho.insert("imovelTipo", 2);
    return trecho;
}

QJsonObject blocoDaFicha(const Ficha& ficha, const Regras& regras, const QDate& hoje)
{
    const QMap<QString, QString> verde = verdes(ficha, regras, hoje);
    QJsonObject bloco;
    // The block's key comes first, the card's second.
    const std::pair<const char*, const char*> chaves[] = {{"imovel", "denominacao"},
                                                          {"matricula", "matricula"},
                                                          {"cns", "cns"},
                                                          {"municipioComarca", "municipio"},
                                                          {"ccir", "codigoIncra"}};
    for (const auto& [doBloco, daFicha] : chaves) {
        if (verde.contains(daFicha))
            bloco.insert(doBloco, verde.value(daFicha));
    }
    // The block holds a two-letter code: a full name becomes its code, and
    // anything else stays out rather than being cut to two letters.
    const QString sigla = siglaDaUf(verde.value("uf"));
    // A card without a green "uf" ends here too, since the empty text gives no code.
    if (!sigla.isEmpty())
        bloco.insert("estado", sigla);
    return bloco;
}

} // namespace Zelvar
