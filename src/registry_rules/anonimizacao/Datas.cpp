#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include "records/Textos.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

// A number in words: "quarenta e dois", "mil novecentos e sessenta e um".
const QString& numeroPorExtenso()
{
    static const QString numero = [] {
        const QString numeral =
            alternativa(palavrasDe("numerais") + QStringList{QStringLiteral("PRIMEIRO")}) + QStringLiteral("(?!\\w)");
        return numeral + QStringLiteral("(?:\\s+(?:e\\s+)?") + numeral + QStringLiteral(")*");
    }();
    return numero;
}

// A month by its name, whole or abbreviated ("ago", "set.", "março"), and
// in Roman numerals, as older deeds and family records write it ("3.IV.1988").
const QString kMes = QStringLiteral("(?:jan|fev|mar|abr|mai|jun|jul|ago|set|out|nov|dez)\\p{L}*");
const QString kMesRomano = QStringLiteral("(?-i:XII|XI|X|IX|VIII|VII|VI|V|IV|III|II|I)");

// A date in words, as a deed writes it: "três dias do mês de junho de mil
// novecentos e quarenta e dois", "primeiro de maio de 1950", "vinte e três
// de agosto de dois mil e quinze", its day in figures too ("aos 03 dias do
// mês de julho de 1960").
const QString& dataPorExtenso()
{
    static const QString data =
        QStringLiteral("(?:\\d{1,2}º?|") + numeroPorExtenso() + QStringLiteral(")")
        + QStringLiteral("\\s+(?:dias?\\s+)?(?:do\\s+m[êe]s\\s+)?de\\s+\\p{L}+\\.?\\s+(?:do\\s+ano\\s+)?de\\s+(?:")
        + numeroPorExtenso() + QStringLiteral("|\\d{4})");
    return data;
}

// A date of a person's act in any form an office writes it: in figures
// ("12/03/1961", "12.03.1961"), with its month in words or abbreviated ("7
// de jan. de 1949", "12/mar/1961", "4 fev 2011", "1º de maio do ano de
// 1950", its year in words too), its month in Roman numerals ("3.IV.1988",
// "5 XI 1940"), ISO, or all in words.
const QString& dataDePessoa()
{
    static const QString data =
        QStringLiteral("(?:\\d{1,2}\\s*([/.-])\\s*\\d{1,2}\\s*\\g{-1}\\s*\\d{2,4}|\\d{1,2}\\s*([/.-]|\\s)\\s*")
        + kMesRomano + QStringLiteral("\\s*\\g{-1}\\s*\\d{2,4}|\\d{1,2}º?\\s+(?:de\\s+)?") + kMes
        + QStringLiteral("(?:\\.\\s*|\\s+)(?:de\\s+)?\\d{4}|"
                         "\\d{1,2}\\s*[/.-]\\s*(?:jan|fev|mar|abr|mai|jun|jul|ago|set|out|nov|dez)\\p{L}*\\.?\\s*[/.-]"
                         "\\s*\\d{2,4}|\\d{1,2}º?\\s+de\\s+\\p{L}+\\.?\\s+(?:do\\s+ano\\s+)?de\\s+(?:\\d{4}|")
        + numeroPorExtenso() + QStringLiteral(")|\\d{4}-\\d{2}-\\d{2}|") + dataPorExtenso()
        + QStringLiteral(")(?![\\d\\w])");
    return data;
}

// A person's civil event named by its noun: "casamento", "óbito",
// "separação judicial", "união estável".
const QString& eventoCivil()
{
    static const QString evento = QStringLiteral(
        "(?:casamento|[óo]bito|nascimento|falecimento|div[óo]rcio|separa[çc][ãa]o|uni[ãa]o\\s+est[áa]vel)"
        "(?:\\s+(?:judicial|consensual|extrajudicial|litigios[oa]))?");
    return evento;
}

// The date of a person's civil event, whole (dataDePessoa) or in part, as
// such a date is often written: its month and year ("ago/1961", "set./1999",
// "março de 1998", "11/2007") or its year alone ("nascido em 1961").
const QString& dataDeEventoCivil()
{
    static const QString data = QStringLiteral("(?:") + dataDePessoa() + QStringLiteral("|(?:") + kMes
                                + QStringLiteral("\\.?\\s*(?:[/.-]\\s*|de\\s+)?|(?:0?[1-9]|1[0-2])\\s*[/.-]\\s*)?"
                                                 "\\d{4}(?![\\d\\w]))");
    return data;
}

// A legal citation's name before its number: "Lei", "Decreto nº", "Resolução
// CONFEA nº", "Instrução Normativa INCRA". Its number and year are the
// requirement's, whatever their digits.
const QString& citacao()
{
    static const QString c =
        montar(QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("citacoes")) + QStringLiteral("(?:\\s+(?:")
               + alternativa(palavrasDe("citacoes-depois"))
               + QStringLiteral("|(?-i:\\p{Lu}\\p{L}+(?:[-/]\\p{Lu}\\p{L}+)?))){0,3}\\s*(?:(?i:{nº})\\s*)?"));
    return c;
}

// A number of the note itself, whatever its digits: a citation's (its kind,
// its issuer, its "nº", and the numbers listed before it: "arts. 212 e
// 213", "Leis 6.015/73 e 10.267/2001", and its year: "Decreto nº 1.318, de
// 1854"), an article's or an item's, a work's record (ART, TRT, RRT), the
// office's CNS, a norm's (NBR, ISO), a map's scale ("escala 1:10.000"), a
// length along a road ("km 112") or an amount ("R$ 1.234").
const QString& numeroDaNota()
{
    static const QString p =
        montar(QStringLiteral("(?:") + citacao()
               + QStringLiteral("|(?-i:ART|TRT|RRT|CNS|NBR|ISO)\\s*:?\\s*(?:{nº}\\s*)?|(?:arts?|artigos?)\\.?\\s*"
                                "(?:{nº}\\s*)?|§+\\s*|(?:incisos?|itens|item|al[íi]neas?|anexos?|tabelas?|"
                                "cap[íi]tulos?|par[áa]grafos?)\\s+(?:{nº}\\s*)?|"
                                "escala\\s+(?:gr[áa]fica\\s+|num[ée]rica\\s+)?(?:de\\s+)?1\\s*[:/]\\s*|"
                                "(?<![\\d.,:/])1\\s*:\\s*|km\\s*|R\\$\\s*|US\\$\\s*)"
                                "(?:\\d[\\d./-]*\\s*(?:,\\s*de|,|e|a|ou|de)\\s*)*"));
    return p;
}

// A citation, its number and its issuer however long its name, right
// before its date ("Provimento nº 47/2019-CGJ, de", "Provimento nº 47/2019
// da Corregedoria-Geral da Justiça do Estado de Goiás, de"): the act's
// date, which the requirement cites.
const QString& citacaoComEmissor()
{
    static const QString p = QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("citacoes"))
                             + QStringLiteral("(?:\\s+") + alternativa(palavrasDe("citacoes-depois"))
                             + QStringLiteral(")*\\s*(?:{nº}\\s*)?\\d(?:[\\d./-]*\\d)?(?:[-/](?-i:\\p{Lu}+))*"
                                              "(?:\\s+(?:d[aeo]s?|e|(?-i:\\p{Lu}[\\p{L}'/-]*)))*\\s*,?\\s*de\\s+");
    return p;
}

// The filing's course right before its date ("reingresso do título em",
// "devolvido em", "escritura outorgada em", "outorgada aos", "apresentado por Joana Reis
// em", "data de reingresso:"), the filing and who did it between: the
// procedure's dates, which the requirement needs. Not an identity card's
// ("RG recebido em"), which is its holder's.
const QString& cursoDoTitulo()
{
    static const QString p =
        QStringLiteral("(?<!\\w)(?<!identidade\\s)(?<!RG\\s)(?<!\\[RG\\]\\s)") + alternativa(palavrasDe("procedimento"))
        + QStringLiteral("(?:\\s+(?:d[aeo]s?|pel[oa]s?|ao|à)\\s+\\p{L}+){0,2}(?:\\s+por\\s+(?:\\[nome\\]|"
                         "(?-i:\\p{Lu}\\p{L}*)(?:\\s+(?:d[aeo]s?\\s+)?(?-i:\\p{Lu}\\p{L}*)){0,3}))?"
                         "(?:\\s+(?:em|aos?|no\\s+dia)\\s*:?|\\s*:)\\s*");
    return p;
}

// What a date of the note itself follows: a citation and its number ("Lei
// nº 13.465, de 11 de julho de 2017", "edital publicado em"); the note's
// own terms: its prenotação or protocol, a deadline, a validity ("prazo até",
// "vencida em", "válida até", "prazo final:"); the act cited with its issuer
// (citacaoComEmissor) and the filing's course (cursoDoTitulo). Within the same sentence: a
// dot only inside a number or an abbreviation, a colon only right before
// the date. A document's date is the note's too when the same sentence goes
// on to its validity ("emitida em 12.05.2024 já se encontra vencida", "fora
// do prazo de validade"). Right before the date: a threshold ("emitida
// após", "com data posterior a", "a partir de", "data limite:") and a
// certificate's issue ("expedida em"), save an identity card's, which is
// its holder's.
const QString& antesDaDataDaNota()
{
    static const QString p = montar(
        QStringLiteral("(?:(?<!\\w)(?:") + alternativa(palavrasDe("citacoes"))
        + QStringLiteral("|editais|edital|arts?\\.|artigos?|prenota\\w*|protocol\\w*|prazos?|at[ée]|"
                         "vencimento|vence[mu]?|vencid[oa]s?|validade|v[áa]lid[oa]s?|cumprimento|"
                         "reapresenta\\w*|devolu[çc][ãa]o|devolvid[oa]|transcri[çc][ãa]o|transcrit[oa])(?![\\w-])"
                         "(?:[^.;:!?\\n]|\\.(?=\\d)|(?<=\\bn|\\bart|\\barts|\\bNº)\\.){0,60}?(?::\\s*)?|")
        + citacaoComEmissor() + QStringLiteral("|") + cursoDoTitulo()
        + QStringLiteral("|(?<!\\w)(?:ap[óo]s|(?:posterior|anterior)(?:es)?\\s+(?:a|à)|a\\s+partir\\s+d[eo]|"
                         "limite|(?<!identidade\\s)(?<!RG\\s)(?<!\\[RG\\]\\s)(?<!\\[RG\\],\\s)"
                         "(?:expedid|emitid)[oa]s?\\s+(?:em|aos?))(?!\\w)\\s*:?\\s*(?:o\\s+dia\\s+)?)"));
    return p;
}

bool foraDaNota(const QRegularExpressionMatch& m)
{
    if (m.capturedLength(QStringLiteral("fica")) > 0 || m.capturedLength(QStringLiteral("validade")) > 0)
        return false;
    // The note's heading: its town, then its date ("Sorocaba, 12 de março
    // de 2025", "Comarca de Embu das Artes, 12 de março de 2025"), at the
    // start of a line or of a sentence: its capitalised words end with a
    // municipality's whole name.
    const QStringList palavras = normalizarTexto(m.captured(QStringLiteral("cidade"))).split(QLatin1Char(' '));
    for (qsizetype i = 0; i < palavras.size(); ++i) {
        if (nomeDeMunicipio(palavras.mid(i).join(QLatin1Char(' '))))
            return false;
    }
    return true;
}

// A number the note needs whatever its digits: one or two digits (a count,
// an item, a lot), a year or a run of years ("CCIR 2025", "ITR 2020/2024"),
// or one that measures or counts what follows it ("12 ha", "1.500 m",
// "120 (cento e vinte) dias"), the range it opens too ("de 100 a 500
// metros").
bool numeroQueFica(const QRegularExpressionMatch& m)
{
    if (m.capturedLength(QStringLiteral("fica")) > 0)
        return true;
    const QString numero = m.captured(QStringLiteral("numero"));
    static const QRegularExpression digito(QStringLiteral("\\d"));
    static const QRegularExpression anos(QStringLiteral("^(?:19|20)\\d\\d(?:[/-](?:19|20)?\\d\\d)*$"));
    if (numero.count(digito) <= 2 || anos.match(numero).hasMatch())
        return true;
    // Two numbers joined by "e" or "ou" are a range only after "entre"
    // ("entre 120 e 350 metros"): "casa 1250 e 12 metros" names a house.
    const QString liga = m.captured(QStringLiteral("liga"));
    const bool eOuOu = liga.compare(u"e", Qt::CaseInsensitive) == 0 || liga.compare(u"ou", Qt::CaseInsensitive) == 0;
    if (eOuOu && !m.hasCaptured(QStringLiteral("entre")))
        return false;
    const QString depois = m.captured(QStringLiteral("depois"));
    static const QRegularExpression simbolo(QStringLiteral("^[%°²³\"']"));
    // "m²" as "M2", as the list writes it.
    const QString forma =
        normalizarTexto(QString(depois).replace(u'²', QLatin1Char('2')).replace(u'³', QLatin1Char('3')));
    return simbolo.match(depois).hasMatch() || naLista("medidas", forma) || naLista("contagens", forma);
}

// A year before 1900, as a citation names it ("Lei de Terras de 1850",
// "Regulamento de 1854") or a date the rules kept ("18 de setembro de
// 1850"): a person's date is masked whole before.
const QString& antesDeUmAnoAntigo()
{
    static const QString p = QStringLiteral("(?:") + antesDaDataDaNota()
                             + QStringLiteral("|(?<!\\w)(?:janeiro|fevereiro|mar[çc]o|abril|maio|junho|julho|agosto|"
                                              "setembro|outubro|novembro|dezembro|sesmarias?|paroquia(?:l|is)|"
                                              "vig[áa]rio|concess[ãa]o|aforamento|enfiteuse|carta|t[íi]tulo|"
                                              "transcri[çc][ãa]o))\\s*,?\\s*(?:de|em)\\s+"
                                              "(?=1[5-8]\\d\\d(?!\\d|[.,/-]\\d))");
    return p;
}

// A date's shape that names no one: a short dotted date, its year in two
// digits, as a clerk's stamp writes it ("prenotado em 17.10.22", "recibo de
// 17.10.22").
bool dataCurtaComPontos(const QString& data)
{
    static const QRegularExpression curta(QStringLiteral("(?<![\\d.])\\d{1,2}\\.\\d{1,2}\\.\\d{2}$"));
    return curta.match(data).hasMatch();
}

// The line a person's date was masked in already ("vendedor nascido em
// [data]"): the other dates of that line are the deed's or the filing's,
// whose the text says the person's is not ("Escritura de 10/05/2001;
// vendedor nascido em 03/04/1950"). The same date again in parentheses
// right after it ("nascido aos [data] (1970-04-03)") is the person's.
bool naLinhaDeUmaDataDePessoa(const QString& texto, const QRegularExpressionMatch& m)
{
    static const QRegularExpression repetida(QStringLiteral("\\[data\\]\\s*\\(\\s*$"));
    if (repetida.match(QStringView(texto).left(m.capturedStart())).hasMatch())
        return false;
    const qsizetype inicio = texto.lastIndexOf(QLatin1Char('\n'), m.capturedStart()) + 1;
    qsizetype fim = texto.indexOf(QLatin1Char('\n'), m.capturedEnd());
    if (fim < 0)
        fim = texto.size();
    return QStringView(texto).mid(inicio, fim - inicio).contains(u"[data]");
}

// The dates left that may be a person's: every one but the note's own
// (foraDaNota), a short dotted one, and those in a line whose person's date
// was masked already.
std::vector<Trecho> datasQueSobraram(const QString& texto)
{
    static const QRegularExpression data = compilar(
        QStringLiteral("(?<fica>") + antesDaDataDaNota()
            + QStringLiteral(
                ")?(?:(?:^|(?<=\\n)|(?<=[.;]\\s))[ \\t]*"
                "(?<cidade>(?:\\p{Lu}[\\p{L}']*(?:-(?!(?:{UF})(?!\\p{L}))[\\p{L}']+)*\\s+(?:d[aeo]s?\\s+)?)*"
                "\\p{Lu}[\\p{L}']*(?:-(?!(?:{UF})(?!\\p{L}))[\\p{L}']+)*)"
                "(?:\\s*[/-]\\s*(?:{UF}))?\\s*,\\s*(?:em\\s+)?)?")
            + QStringLiteral("(?<![\\w/.-])")
            + dataDePessoa()
            // A range of the note's dates is the note's to its end:
            // "prazo de 2023-11-02 a 2023-12-01"; so is the same
            // date again in parentheses, "aos nove dias de agosto
            // de 2023 (2023-08-09)".
            + QStringLiteral("(?(<fica>)(?:(?:\\s+(?:a|at[ée]|e)\\s+|\\s+[–-]\\s+)") + dataDePessoa()
            + QStringLiteral(")?(?:\\s*\\(\\s*(?:\\d{4}-\\d\\d-\\d\\d|\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{2,4})"
                             "\\s*\\))?)(?=(?<validade>(?:[^.;:!?\\n]|\\.(?=\\d)){0,60}?(?<!\\w)(?:vencid|validade|"
                             "prazo|expirad|desatualizad))|)"),
        kSemCaixa);
    std::vector<Trecho> datas;
    for (auto it = data.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (foraDaNota(m) && !dataCurtaComPontos(m.captured()) && !naLinhaDeUmaDataDePessoa(texto, m))
            datas.push_back({m.capturedStart(), m.capturedEnd()});
    }
    return datas;
}

} // namespace

const std::vector<Regra>& datasDePessoas()
{
    static const std::vector<Regra> tabela = {
        // A date of birth, a marriage, a separation, a divorce, a union or a
        // death, whole or in part, the words that say so kept; other dates (a
        // deed's, a certificate's) stay. The civil state holds since its date
        // ("viúva desde 10/10/2010", "convivem desde jun/2004").
        {"data-de-evento-civil",
         {compilar(
             QStringLiteral("\\b((?:(?:nascid|falecid)[oa]s?(?:\\s*\\([oa]\\))?|(?:nasc|fal)\\.|(?-i:DN)|D\\.N\\.|"
                            "data\\s+de\\s+nasc(?:imento|\\.))(?:\\s+(?:em|aos?|a|no\\s+dia|desde))?|"
                            "(?:(?:casad|vi[úu]v|divorciad|separad)[oa]s?(?:\\s*\\([oa]\\))?|casaram(?:-se)?|"
                            "casou(?:-se)?|faleceu|nasceu|c\\.\\s?c\\.|(?:separ|divorci)(?:ou|aram)-se|"
                            "conviv(?:em|eram|iam|e|ia)|conviventes?|")
                 + eventoCivil()
                 + QStringLiteral("(?:\\s+(?:realizad[oa]|celebrad[oa]|ocorrid[oa]|decretad[oa]|homologad[oa]|"
                                  "iniciad[oa]))?)\\s+(?:em|aos?|a|no\\s+dia|desde)|"
                                  "data\\s+d[oe]\\s+(?:[óo]bito|casamento|falecimento))\\s*:?\\s*")
                 + dataDeEventoCivil(),
             kSemCaixa)},
         QStringLiteral("\\1 [data]"),
         "a data de um nascimento, casamento, separação ou óbito é da pessoa; as palavras ficam",
         "casados em 12/03/1961",
         "casados em [data]"},
        // The same date in parentheses after the event or the state it gave:
        // "separação judicial (set./1999)", "casados (abr./1992)".
        {"data-de-evento-entre-parenteses",
         {compilar(QStringLiteral("\\b((?:") + eventoCivil()
                       + QStringLiteral("|(?:nascid|falecid|casad|vi[úu]v|divorciad|separad)[oa]s?|conviventes?)"
                                        "\\s*\\(\\s*)")
                       + dataDeEventoCivil() + QStringLiteral("(?=\\s*\\))"),
                   kSemCaixa)},
         QStringLiteral("\\1[data]"),
         "a mesma data entre parênteses depois do evento ou do estado civil",
         "separação judicial (set./1999)",
         "separação judicial ([data])"},
        // The same date with whose it is between: "Data de nascimento do
        // confrontante (Sr. Osvaldo Reis): 07/07/1955".
        {"data-de-nascimento-de-alguem",
         {compilar(QStringLiteral("\\b(data\\s+d[eo]\\s+(?:nascimento|casamento|[óo]bito|falecimento)"
                                  "(?:[^.;\\n\\d]|(?<=Sr|Sra|Srta|Dr|Dra|D)\\.){1,60}?:)\\s*")
                       + dataDePessoa(),
                   kSemCaixa)},
         QStringLiteral("\\1 [data]"),
         "a mesma data com a pessoa entre a palavra e ela",
         "Data de nascimento do confrontante (Sr. Osvaldo Reis): 07/07/1955",
         "Data de nascimento do confrontante (Sr. Osvaldo Reis): [data]"},
    };
    return tabela;
}

// Whatever date is left, in doubt a person's (a birth, a deed, a certificate
// of someone), save a citation's and the note's own.
// Whatever number of three digits or more is left, in doubt a person's (a
// house, a registration, a note's number) save the note's own: a
// citation's, a measure, a count, a year. A date, and a number with its
// decimals or glued to a letter or a code's dash ("SLV-040",
// "[credencial]-M-0014", "14h30"), are not read as one.
const std::vector<Regra>& sobras()
{
    static const std::vector<Regra> tabela = {
        {"data-que-sobrou",
         {datasQueSobraram},
         QStringLiteral("[data]"),
         "uma data que sobrou, na dúvida de alguém; a de uma citação, a da própria nota, a de uma transcrição, a curta "
         "com pontos e a da linha de uma data de pessoa ficam",
         "assinado em 12/03/1990",
         "assinado em [data]"},
        {"numero-que-sobrou",
         {compilar(QStringLiteral("(?<fica>") + numeroDaNota() + QStringLiteral("|") + antesDeUmAnoAntigo()
                       + QStringLiteral(
                           ")?(?<![A-Za-z\\x{C0}-\\x{24F}\\d.,/-])"
                           "(?!\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{2,4}(?!\\d)|\\d{4}-\\d\\d-\\d\\d(?!\\d))"
                           // A day and a month without a year ("até 22/09"): a
                           // deadline's, and no one's number.
                           "(?!(?:0?[1-9]|[12]\\d|3[01])/(?:0?[1-9]|1[0-2])(?![\\d/]|[.,]\\d))"
                           // A notarial book's pages of one or two digits each ("fls.
                           // 45/46"); longer ones ("fls. 112/114") single out a deed
                           // as its book's number does, and go.
                           "(?!(?<=fls\\.|fls\\.\\s|fl\\.|fl\\.\\s|folhas\\s|folha\\s|p[áa]gs\\.\\s|p[áa]g\\.\\s|"
                           "p[áa]ginas\\s|p[áa]gina\\s)\\d{1,2}(?:[/-]\\d{1,2})*(?![\\w/-]|[.,]\\d))"
                           "(?:(?<=\\bentre\\s)(?<entre>))?(?<numero>(?!(?:19|20)\\d\\d\\s)\\d{3,4}(?:\\s\\d{4}){"
                           "2,3}|\\d+(?:[./-]\\d+)*)"
                           "(?![\\w/-]|[.,]\\d)"
                           "(?=\\s*(?:(?<liga>a|e|at[ée]|ou|[-–])\\s*\\d[\\d.,]*\\s*)?"
                           "(?:\\([^)\\n]{1,40}\\)\\s*)?(?<depois>[\\p{L}%°²³\"']+)|)"),
                   kSemCaixa),
          [](const QRegularExpressionMatch& m) { return !numeroQueFica(m); }},
         QStringLiteral("[nº]"),
         "um número de três dígitos ou mais que sobrou, na dúvida de alguém; citação, medida, contagem, ano, dia e mês "
         "sem ano e o ano de uma sesmaria ou de um registro ficam",
         "conforme o recibo 45871",
         "conforme o recibo [nº]"},
    };
    return tabela;
}

// A person's date that follows the tag of what named it, a treatment before
// it or not: the couple's marriage ("Casamento de [nome] celebrado em 14 de
// fevereiro de 1987", "óbito de Dona [nome], ocorrido em 02/11/2019"), the
// identity card's issue ("[RG] expedido em 02 de janeiro de 1998").
const std::vector<Regra>& datasDepoisDasEtiquetas()
{
    static const std::vector<Regra> tabela = {
        {"data-do-casamento-de-nome",
         {compilar(
             QStringLiteral("\\b((?:casamento|[óo]bito|nascimento|falecimento|casad[oa]s?|uni[ãa]o)\\s+"
                            "(?:de\\s+|d[oa]s?\\s+|entre\\s+)?(?:{tratamento}\\s*)?\\[nome\\](?:\\s*(?:,|e|com)\\s*"
                            "(?:{tratamento}\\s*)?\\[nome\\])*\\s*,?\\s*"
                            "(?:(?:celebrad[oa]|realizad[oa]|ocorrid[oa]|contra[íi]d[oa])\\s+)?(?:em|aos?|no\\s+dia))"
                            "\\s*:?\\s*")
                 + dataDePessoa(),
             kSemCaixa)},
         QStringLiteral("\\1 [data]"),
         "a data do casamento ou do óbito de quem já saiu como nome",
         "Casamento de [nome] celebrado em 14 de fevereiro de 1987",
         "Casamento de [nome] celebrado em [data]"},
        {"data-do-rg",
         {compilar(QStringLiteral("(\\[RG\\]\\s*,?\\s*(?:expedid[oa]|emitid[oa])\\s+(?:em|aos?))\\s*:?\\s*")
                       + dataDePessoa(),
                   kSemCaixa)},
         QStringLiteral("\\1 [data]"),
         "a data em que a identidade foi expedida",
         "[RG] expedido em 02/01/1998",
         "[RG] expedido em [data]"},
    };
    return tabela;
}

} // namespace Zelvar::anonimizacao
