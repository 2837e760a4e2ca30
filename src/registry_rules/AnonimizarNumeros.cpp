#include "registry_rules/AnonimizarInterno.h"

#include "records/Textos.h"
#include "registry_rules/CartorioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

constexpr auto kSemCaixa = QRegularExpression::CaseInsensitiveOption;

// What may stand between a document's word and its number: "nº", "sob o
// nº", a colon.
const QString& depoisDaPalavra()
{
    static const QString p = montar(QStringLiteral("[\\s:]*(?:(?:sob\\s+(?:o\\s+)?)?{nº}\\s*:?\\s*)?"));
    return p;
}

// Between two groups of a number's digits: its point or dash, with or
// without blanks around it, or a blank or a line break alone ("123.456.789-
// 09" broken across two lines, "123 456 789 09").
const QString kEntreGrupos = QStringLiteral("(?:[ \\t]*[.\\-/]?[ \\t]*\\n?[ \\t]*|[ \\t])");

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

// Not right after a citation's name: "Resolução CONFEA nº 1.073/2016" cites
// the council's act, and names no one registered with it.
const QString& depoisDeCitacao()
{
    static const QString p = [] {
        QString l;
        for (const QString& palavra : palavrasDe("citacoes") + palavrasDe("citacoes-depois"))
            l += QStringLiteral("(?<!\\b") + padraoDaPalavra(palavra) + QStringLiteral("\\s)");
        return l;
    }();
    return p;
}

// A number of a fixed shape taken only whole: no digit and no letter (a
// code's, "BR2023…") right before or after it, save the label glued to it
// ("nº123…", "CPF123…").
QString sozinho(const QString& padrao)
{
    return QStringLiteral("(?:(?<=CPF)|(?<=CNPJ)|(?<![\\d\\p{Lu}\\p{Ll}]))") + padrao
           + QStringLiteral("(?![\\d\\p{Lu}\\p{Ll}])");
}

// Digit groups of the sizes given, joined as kEntreGrupos says.
QString grupos(std::initializer_list<int> tamanhos)
{
    QStringList partes;
    for (const int n : tamanhos)
        partes << QStringLiteral("\\d{%1}").arg(n);
    return partes.join(kEntreGrupos);
}

// Digit groups of the sizes given, each two apart by a blank or by any
// mark with blanks around it, the marks captured in order ("sep1"…): a
// person's number in whatever punctuation it was typed. Whole, as sozinho
// takes a number.
QString emQualquerPontuacao(std::initializer_list<int> tamanhos)
{
    QString padrao = QStringLiteral("(?<![\\w.,/-])");
    int i = 0;
    for (const int n : tamanhos) {
        if (i > 0)
            padrao += QStringLiteral("(?<sep%1>[ \\t]*[^\\p{L}\\p{N}\\s][ \\t]*|[ \\t]+)").arg(i);
        padrao += QStringLiteral("\\d{%1}").arg(n);
        ++i;
    }
    return padrao + QStringLiteral("(?![\\w-]|[.,/]\\d)");
}

// Digits in a person's number's groups with no word before them are one
// unless they read as an amount with its thousands and decimals
// ("123.456.789,01") or as a list ("123, 456, 789, 10").
bool documentoQualquer(const QRegularExpressionMatch& m)
{
    static const QRegularExpression lista(QStringLiteral("^[,;]\\s"));
    const QString primeira = m.captured(QStringLiteral("sep1")).trimmed();
    const QString decimais = m.captured(m.lastCapturedIndex()).trimmed();
    const bool milhares =
        primeira == m.captured(QStringLiteral("sep2")).trimmed() && (primeira == u"." || primeira == u",");
    if (milhares && (decimais == u"." || decimais == u",") && decimais != primeira)
        return false;
    for (int i = 1; i <= m.lastCapturedIndex(); ++i) {
        if (lista.match(m.captured(i)).hasMatch())
            return false;
    }
    return true;
}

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

// A street's name holds a word besides its particles, and no kind of
// document: "a estrada de 6 m" and "a 2ª via da Certidão de Casamento, 30
// dias" are the requirement's words.
bool nomeDeRua(const QRegularExpressionMatch& endereco)
{
    static const QRegularExpression palavra(QStringLiteral("\\S+"), QRegularExpression::UseUnicodePropertiesOption);
    bool temPalavra = false;
    for (auto it = palavra.globalMatch(endereco.captured(QStringLiteral("nome"))); it.hasNext();) {
        const QString p = it.next().captured();
        if (tipoDeDocumento(normalizarTexto(p)))
            return false;
        temPalavra = temPalavra || !particula(p);
    }
    return temPalavra;
}

// The units of a building or a plot: "apto 302", "bloco B", "lote 12".
const QString kUnidade =
    QStringLiteral("(?i:ap(?:to|t|artamento)?|casa|bloco|bl|sala|sl|conj(?:unto)?|lote|lt|quadra|qd|andar|loja|"
                   "torre|unidade|fundos|frente)(?!\\p{L})\\.?");
// A unit's number or letter: "302", "302-B", "C".
const QString kNumeroDaUnidade = QStringLiteral("(?:\\d\\w*(?:-\\w+)?|[A-Z](?!\\w))");

// The words of the country and of a river's bank, where a house has no
// street ("Fazenda", "linha", "comunidade", "ribeirinha", "margem"), and
// the tags of a place masked already.
const QString kCampoOuRio = QStringLiteral(
    "(?:(?<!\\w)(?i:fazenda|s[íi]tio|ch[áa]cara|est[âa]ncia|rancho|granja|haras|gleba|linha|travess[ãa]o|"
    "ramal|vicinal|comunidade|assentamento|n[úu]cleo|col[ôo]nia|aldeia|povoado|distrito|zona\\s+rural|"
    "ribeirinh[oa]s?|beira|margem|rio|igarap[ée]|furo|lago|ilha|v[áa]rzea|acampamento|agrovila|quilombo|"
    "retiro|ro[çc]a)(?!\\w)|\\[im[óo]vel\\]|\\[endere[çc]o\\])");
// A dwelling's number: "7", "nº 12", "3-A".
const QString kNumeroDaMoradia =
    QStringLiteral("\\s*(?:(?i:n[º°o]\\.?|n\\.|n[úu]mero)\\s*)?\\d+(?:-?[A-Za-z])?(?![\\w/-]|[.,]\\d)");

// After a house number, its complement, joined by a comma, a dash or "do"
// ("apto 302 do bloco C"). A count or a length is no house number ("via
// Correios, 2 vias", "Avenida Goiás, 12,50 m").
const QString kComplemento =
    QStringLiteral("(?!,\\d|\\s*(?i:vias?|c[óo]pias?|dias|meses|anos|m|metros|km|ha|hectares)(?!\\w))"
                   "(?:(?:\\s*[,-]\\s*|\\s+)(?:d[aeo]\\s+)?")
    + kUnidade + QStringLiteral("(?:\\s*(?i:{nº}\\s*)?") + kNumeroDaUnidade + QStringLiteral(")?)*");

// A street's name of letters and a number, as planned towns give them:
// "SB-12", "T-9", "C-139".
const QString kRuaDeCodigo = QStringLiteral("(?-i:\\p{Lu}{1,3}-?\\d{1,4}[A-Z]?)(?![\\w/-])");

// After an address, its district (its words on the same line, the word
// "CEP" none of them) and its CEP.
const QString kBairroECep =
    QStringLiteral("(?:\\s*[,-]\\s*(?:[Bb]airro|Jardim|Jardins|Jd\\.?|Vila|Vl\\.|Parque|Pq\\.|Residencial|Res\\.|"
                   "Loteamento|Lot\\.|Conjunto|Conj\\.|Condom[íi]nio|Cond\\.|Ch[áa]caras?|N[úu]cleo|Recanto|Bosque|"
                   "Setor|Centro)(?:[ \\t]+(?:d[aeo]s?[ \\t]+)?(?!CEP\\b)(?:\\p{Lu}[\\w']*|\\d+))*)?"
                   "(?:\\s*[,-]?\\s*(?:CEP\\s*:?\\s*)?\\d{2}\\.?\\d{3}-?\\d{3}(?!\\d))?");

} // namespace

QString trocar(const QString& texto, const Troca& troca)
{
    if (!troca.vale)
        return QString(texto).replace(troca.padrao, troca.por);
    QString t;
    qsizetype copiado = 0;
    for (auto it = troca.padrao.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (troca.vale(m)) {
            t += QStringView(texto).mid(copiado, m.capturedStart() - copiado);
            t += troca.por;
            copiado = m.capturedEnd();
        }
    }
    t += QStringView(texto).mid(copiado);
    return t;
}

// A registration names its holder in the council's public list: "OAB/GO
// 34.567", "CREA-GO 12345/D", "CRC-SP 1SP123456/O-5" (an ART, TRT or RRT
// is the work's record, and stays). The council's region is no one's: its
// state or its number of one or two digits ("CREA-TO", "CFT/CRT-02") goes
// with the council's name and stays. The INCRA credential is the surveyor's, and so
// is the first part of a vertex code, in any case ("ABCD-M-0002",
// "abx2-m-0009": the vertex's kind and number stay, the requirement needs
// them).
const std::vector<Troca>& registrosProfissionais()
{
    static const std::vector<Troca> lista = {
        {compilar(QStringLiteral("\\b") + depoisDeCitacao()
                      + QStringLiteral("((?-i:OAB|CREA|CRC|CAU|CFTA?|CRT|CONFEA)(?:\\s*[-/]\\s*(?:[A-Z]{2}|"
                                       "\\d{1,2}(?!\\d|[.,/]\\d))(?!\\w))?)(?!\\s*[-/]\\s*\\d{1,2}(?!\\d|[.,/"
                                       "]\\d))(?:\\s*:?\\s*(?:(?:sob\\s+(?:o\\s+)?)?{nº}\\s*:?\\s*)?|\\s+)"
                                       "[A-Z]{0,3}-?\\d(?:[\\w./-]*\\w)?"),
                  kSemCaixa),
         QStringLiteral("\\1 [nº]")},
        {compilar(
             QStringLiteral("\\b((?:credenciad[oa]|credenciamento|credencial|c[óo]digo\\s+(?:de\\s+)?"
                            "credenciamento)(?:\\s+(?:no\\s+|junto\\s+ao\\s+)?INCRA)?)\\s*:?\\s*(?:(?:sob\\s+(?:o\\s+)"
                            "?)?(?:{nº}|c[óo]digo)\\s*:?\\s*)?(?-i:[A-Z0-9]{3,4})(?!\\w)"),
             kSemCaixa),
         QStringLiteral("\\1 [credencial]")},
        // The same after "código INCRA" or "código do credenciado": letters
        // and digits, a letter among them, in capitals or with a digit ("ZP4M",
        // "zp4m"), and no acronym ("código INCRA CCIR"). The property's code
        // after the same words is all digits ("código INCRA
        // 950.041.006.742-3"), and is the number rules'.
        {compilar(
             QStringLiteral("\\b(c[óo]digo\\s+(?:(?:d[oe]|no)\\s+)?(?:INCRA|credenciad[oa])(?:\\s+d[oa]\\s+"
                            "(?:profissional|credenciad[oa]|t[ée]cnic[oa]))?)\\s*:?\\s*(?:(?:sob\\s+(?:o\\s+)?)?{nº}"
                            "\\s*:?\\s*)?(?!")
                 + alternativa(palavrasDe("termos") + palavrasDe("termos-do-cartorio"))
                 + QStringLiteral("(?!\\w))(?=[A-Za-z0-9]{0,3}[A-Za-z])(?:(?-i:[A-Z0-9]{3,4})|(?=[a-z]{0,3}\\d)"
                                  "[a-z0-9]{3,4})(?![\\w-]|\\.\\w)"),
             kSemCaixa),
         QStringLiteral("\\1 [credencial]")},
        {compilar(QStringLiteral("(?<![\\w-])[A-Z0-9]{3,4}-([MPVQ]-\\d{1,6})(?![\\w-])"), kSemCaixa),
         QStringLiteral("[credencial]-\\1")},
    };
    return lista;
}

// In the order they are applied, each to the result of the one before: the
// numbers named by their word first (a CCIR is no CPF and no phone), then
// the numbers of a fixed shape, longest first, so that the looser phone rule
// does not take a CNPJ or a CPF apart. A number is taken whole or not at
// all: no digit may stand right before or after it.
const std::vector<Troca>& numerosEDatas()
{
    // A number that singles out a property, or a list of them ("matrículas
    // 1.234 e 1.235"): digits first, then digits, letters, ".", "-" and "/",
    // ending in a letter or digit ("12.345." loses only its digits), never an
    // ordinal ("no 1º Ofício" is the office); a CAR starts with its UF. A
    // number after the first has three digits at least: "matrícula 12.345,
    // 30 dias" keeps its deadline.
    static const QString numero = QStringLiteral("(?:[A-Z]{2}-)?\\d(?:[\\w./-]*[A-Za-z0-9])?(?![º°ª\\w])");
    static const std::vector<Troca> lista = {
        {compilar(QStringLiteral("[\\w.+-]+@[\\w-]+\\.[\\w.]+")), QStringLiteral("[e-mail]")},
        // An e-mail written out so that no program reads it ("joana arroba
        // gmail ponto com", "jq (at) uol.com.br"), which a person still does.
        {compilar(
             QStringLiteral("[\\w.+-]+(?:\\s*@\\s*|\\s+arroba\\s+|\\s*[(\\[]\\s*(?:arroba|at)\\s*[)\\]]\\s*)[\\w-]+"
                            "(?:(?:\\.|\\s+ponto\\s+|\\s*[(\\[]\\s*(?:ponto|dot)\\s*[)\\]]\\s*)[\\w-]+)+"),
             kSemCaixa),
         QStringLiteral("[e-mail]")},
        // The word stays: the office's wording is what the bank learns from.
        // A CCIR is issued for a year: "CCIR 2025" names the year, not the
        // property.
        {compilar(QStringLiteral("\\b(?:(CCIR)") + depoisDaPalavra()
                      + QStringLiteral(
                          "(?!(?:19|20)\\d\\d(?:\\s*[/-]\\s*(?:19|20)?\\d\\d)*(?![\\w./-]))|(matr[ií]culas?|matr?\\.|"
                          "prenota[cç][aã]o|transcri[cç](?:[aã]o|[oõ]es)|protocolo|CAR|NIRF|SNCR|"
                          "c[oó]digo do im[oó]vel(?: rural)?)")
                      + depoisDaPalavra() + QStringLiteral(")") + numero
                      + QStringLiteral("(?:(?:\\s*,\\s*|\\s+e\\s+)(?:{nº}\\s*)?(?=[\\d.]{3})") + numero
                      + QStringLiteral(")*"),
                  kSemCaixa),
         QStringLiteral("\\1\\2 [nº]")},
        // The registration's number after an act's ("R-3/4.321", "AV-12/
        // 23.456"): the act's stays, the registration goes.
        {compilar(QStringLiteral("(?<![\\w-])((?-i:R|AV|Av)\\.?\\s?-\\s?\\d+\\s*/\\s*)\\d[\\d.]*\\d(?![\\w.-]|,\\d)")),
         QStringLiteral("\\1[nº]")},
        // The numbers of a person's other documents, the word kept as above.
        // A voter's registration is written in groups ("0123 4567 8901"): a
        // group after a blank has three digits at least, so that "CNH
        // 12345678900 30 dias" keeps its deadline.
        {compilar(QStringLiteral("\\b(t[ií]tulo\\s+(?:de\\s+)?eleitor(?:al)?|(?:PIS|PASEP|NIS|NIT)"
                                 "(?:\\s*/\\s*(?:PIS|PASEP|NIS|NIT))*|CNH|"
                                 "carteira\\s+(?:nacional\\s+)?de\\s+habilita[cç][aã]o)")
                      + depoisDaPalavra()
                      + QStringLiteral("\\d(?:[\\d./-]*\\d)?(?:\\s\\d{3}(?:[\\d./-]*\\d)?)*(?!\\w)"),
                  kSemCaixa),
         QStringLiteral("\\1 [nº]")},
        // A work card with its series ("CTPS 1234567 série 001-0/GO"), a
        // passport (its country's adjective after it: "passaporte italiano")
        // or a foreigner's registration, whose numbers may begin with
        // letters ("FZ123456", "V123456-7").
        {compilar(
             QStringLiteral(
                 "\\b(CTPS|carteira\\s+de\\s+trabalho(?:\\s+e\\s+previd[êe]ncia\\s+social)?|"
                 "passaporte(?:\\s+(?!n[úu]mero)\\p{Ll}[\\p{Ll}-]{3,})?|C?RNM|RNE|CIE|"
                 "(?:carteira\\s+de\\s+)?registro\\s+(?:nacional\\s+)?(?:migrat[óo]rio|de\\s+estrangeir[oa]s?)|"
                 "c[ée]dula\\s+de\\s+identidade\\s+de\\s+estrangeir[oa])")
                 + depoisDaPalavra()
                 + QStringLiteral("[A-Z]{0,3}-?\\d(?:[\\w./-]*[A-Za-z0-9])?(?:\\s*,?\\s*s[ée]rie\\s*(?:{nº}\\s*)?[\\w./"
                                  "-]*\\d(?:\\s*[/-]\\s*[A-Z]{2}(?!\\w))?)?(?!\\w)"),
             kSemCaixa),
         QStringLiteral("\\1 [nº]")},
        // A health card, of fifteen digits in any grouping ("898 0012
        // 34567890"), its word glued to "nº" or not: the office's CNS has
        // six.
        {compilar(QStringLiteral(
                      "\\b(cart[ãa]o\\s+(?:do\\s+)?SUS|cart[ãa]o\\s+nacional\\s+de\\s+sa[úu]de(?:\\s*\\(CNS\\))?|CNS)")
                      + depoisDaPalavra() + QStringLiteral("\\d(?:[ \\t.]?\\d){14}(?!\\w)"),
                  kSemCaixa),
         QStringLiteral("\\1 [nº]")},
        // A bank's agency and account: "agência 1234-5, c/c 12345-6".
        {compilar(
             QStringLiteral("\\b(ag[êe]ncia|ag\\.|conta(?:\\s+(?:corrente|poupan[çc]a|banc[áa]ria))?|c/c|c\\.c\\.)")
                 + depoisDaPalavra() + QStringLiteral("\\d[\\d.]{2,}(?:-[\\dxX])?(?![\\w-])"),
             kSemCaixa),
         QStringLiteral("\\1 [nº]")},
        // A date of birth, a marriage, a separation, a divorce, a union or a
        // death, whole or in part, the words that say so kept; other dates (a
        // deed's, a certificate's) stay. The civil state holds since its date
        // ("viúva desde 10/10/2010", "convivem desde jun/2004").
        {compilar(QStringLiteral("\\b((?:(?:nascid|falecid)[oa]s?(?:\\s*\\([oa]\\))?|(?:nasc|fal)\\.|(?-i:DN)|D\\.N\\.|"
                                 "data\\s+de\\s+nasc(?:imento|\\.))(?:\\s+(?:em|aos?|a|no\\s+dia|desde))?|"
                                 "(?:(?:casad|vi[úu]v|divorciad|separad)[oa]s?(?:\\s*\\([oa]\\))?|casaram(?:-se)?|"
                                 "casou(?:-se)?|faleceu|nasceu|c\\.\\s?c\\.|(?:separ|divorci)(?:ou|aram)-se|"
                                 "conviv(?:em|eram|iam|e|ia)|conviventes?|")
                      + eventoCivil()
                      + QStringLiteral("(?:\\s+(?:realizad[oa]|celebrad[oa]|ocorrid[oa]|decretad[oa]|homologad[oa]|"
                                       "iniciad[oa]))?)\\s+(?:em|aos?|a|no\\s+dia|desde)|"
                                       "data\\s+d[oe]\\s+(?:[óo]bito|casamento|falecimento))\\s*:?\\s*")
                      + dataDeEventoCivil(),
                  kSemCaixa),
         QStringLiteral("\\1 [data]")},
        // The same date in parentheses after the event or the state it gave:
        // "separação judicial (set./1999)", "casados (abr./1992)".
        {compilar(QStringLiteral("\\b((?:") + eventoCivil()
                      + QStringLiteral("|(?:nascid|falecid|casad|vi[úu]v|divorciad|separad)[oa]s?|conviventes?)"
                                       "\\s*\\(\\s*)")
                      + dataDeEventoCivil() + QStringLiteral("(?=\\s*\\))"),
                  kSemCaixa),
         QStringLiteral("\\1[data]")},
        // The same date with whose it is between: "Data de nascimento do
        // confrontante (Sr. Osvaldo Reis): 07/07/1955".
        {compilar(QStringLiteral("\\b(data\\s+d[eo]\\s+(?:nascimento|casamento|[óo]bito|falecimento)"
                                 "(?:[^.;\\n\\d]|(?<=Sr|Sra|Srta|Dr|Dra|D)\\.){1,60}?:)\\s*")
                      + dataDePessoa(),
                  kSemCaixa),
         QStringLiteral("\\1 [data]")},
        {compilar(sozinho(grupos({2, 3, 3, 4, 2}))), QStringLiteral("[CNPJ]")},
        // "123.456.789-09", "123.456.789.09", "123 456 789 09", "12345678909",
        // "nº123…", broken across two lines.
        {compilar(sozinho(grupos({3, 3, 3, 2}))), QStringLiteral("[CPF]")},
        // The same numbers in any other punctuation ("123,456,789/01",
        // "12;345;678/0001-90"): after the word that names them, and alone
        // unless they read as an amount or a list (documentoQualquer).
        {compilar(QStringLiteral("\\b(CNPJ(?:/MF)?") + depoisDaPalavra() + QStringLiteral(")")
                      + emQualquerPontuacao({2, 3, 3, 4, 2}),
                  kSemCaixa),
         QStringLiteral("\\1[CNPJ]")},
        {compilar(QStringLiteral("\\b(CPF(?:/MF)?") + depoisDaPalavra() + QStringLiteral(")")
                      + emQualquerPontuacao({3, 3, 3, 2}),
                  kSemCaixa),
         QStringLiteral("\\1[CPF]")},
        {compilar(emQualquerPontuacao({2, 3, 3, 4, 2})), QStringLiteral("[CNPJ]"), documentoQualquer},
        {compilar(emQualquerPontuacao({3, 3, 3, 2})), QStringLiteral("[CPF]"), documentoQualquer},
        // The issuer ("SSP/SP", "SSP-SP") goes with the number; "MG-12.345.678"
        // and "M-1.234.567" are how Minas writes it. "RG e CPF" has no number
        // and stays.
        {compilar(QStringLiteral("\\b(?:RG|R\\.G\\.|C\\.I\\.|(?-i:CI)|c[ée]dula(?:\\s+de\\s+identidade)?|"
                                 "carteira de identidade|identidade)\\s*:?\\s*(?:{nº}\\s*:?\\s*)?(?:[A-Z]{1,2}-?)?"
                                 "\\d(?:(?:[\\d.,/\\-]|[ \\t](?=\\d{3}(?![\\d,]))|\\s*\\n\\s*)*[\\dX])?(?!\\w)"
                                 "(?:\\s*-?\\s*[A-Z]{2,6}\\s*[/-]\\s*[A-Z]{2}(?!\\w))?"),
                  kSemCaixa),
         QStringLiteral("[RG]")},
        // An identity number known by its issuer alone: "34.567.890-2 SSP/GO".
        {compilar(
             QStringLiteral("(?<![\\w.,/-])(?:[A-Z]{1,2}-?)?\\d[\\d.]{4,}(?:-?[\\dX])?\\s*-?\\s*[A-Z]{2,7}\\s*[/-]\\s*"
                            "(?:{UF})(?!\\w)")),
         QStringLiteral("[RG]")},
        // An identity number by its shape alone: "12.345.678-9".
        {compilar(QStringLiteral("(?<![\\w.,/-])\\d{1,2}\\.\\d{3}\\.\\d{3}\\s*-\\s*[\\dxX](?![\\w.-]|,\\d)")),
         QStringLiteral("[RG]")},
        // A mobile with its first digit in words, as read over the phone:
        // "nove 8123-4567", "(62) nove 9123 4567".
        {compilar(
             QStringLiteral(
                 "(?<![\\w-])(?:(?:\\+55\\s?)?\\(?\\d{2}\\)?\\s*)?nove[\\s.-]+\\d{4}[\\s.-]?\\d{4}(?![\\w-]|[.,]\\d)"),
             kSemCaixa),
         QStringLiteral("[telefone]")},
        {compilar(sozinho(QStringLiteral("(?:\\+55\\s?)?\\(?\\d{2}\\)?\\s*[.-]?\\s*(?:9") + kEntreGrupos
                          + QStringLiteral("?)?\\d{4}") + kEntreGrupos + QStringLiteral("?\\d{4}"))),
         QStringLiteral("[telefone]")},
        // A number without its area code only after the word that says so;
        // a mobile's 9 may stand apart ("9 8123-4567").
        {compilar(QStringLiteral("\\b(tel\\.?|telefone|fone|celular|cel\\.|whatsapp)(\\s*:?\\s*)"
                                 "(?:9[\\s.-]?)?\\d{4}[\\s.-]?\\d{4}(?!\\d)"),
                  kSemCaixa),
         QStringLiteral("\\1\\2[telefone]")},
        // A mobile's nine digits need no word before them: "tratar com o
        // filho, 98765-4321".
        {compilar(QStringLiteral("(?<![\\w/-])(?<!\\d[.,])9\\d{4}[.-]?\\d{4}(?![\\w/-]|[.,]\\d)")),
         QStringLiteral("[telefone]")},
        // A landline's eight digits, with their dash: "ligar 3271-1234".
        {compilar(QStringLiteral("(?<![\\w/.,-])[2-5]\\d{3}-\\d{4}(?![\\w-]|[.,]\\d)")), QStringLiteral("[telefone]")},
    };
    return lista;
}

const std::vector<Troca>& lugares()
{
    // The names of a kind of country place, before its own name.
    static const QString rural =
        QStringLiteral("(?i:s[íi]tio|ch[áa]cara|fazenda|est[âa]ncia|rancho|granja|haras|gleba|lote|lt\\.|linha|"
                       "travess[ãa]o|ramal|vicinal|km|comunidade|assentamento|n[úu]cleo|picada)");
    static const QString parteRural =
        rural
        + QStringLiteral("(?:\\s+(?:d[aeo]s?\\s+)?(?:\\p{Lu}[\\w']*|\\d+[A-Za-z]?(?![\\w,]\\d)|"
                         "[A-Z](?!\\w)))+");
    static const std::vector<Troca> lista = {
        // A point's UTM coordinates ("E 654.321,12 N 7.412.345,67", "N=7412345"):
        // six digits for the east, seven for the north; a bearing ("N 45°30'
        // E") has fewer.
        {compilar(QStringLiteral(
             "(?<![\\w.,])(?:E|N|X|Y|(?i:este|leste|norte))\\s*[:=]?\\s*(?:\\d[.\\s]?\\d{3}[.\\s]?\\d{3}|"
             "\\d{3}[.\\s]?\\d{3})(?!\\d)(?:[.,]\\d+)?(?:\\s*m(?!\\w))?")),
         QStringLiteral("[coordenada]")},
        // Geographic ones: signed, after their word, or with the hemisphere
        // after them and no bearing's letter before ("N 45°30'12\" E").
        {compilar(
             QStringLiteral("(?:\\b(?i:lat(?:itude)?|long(?:itude)?|coordenadas?(?:\\s+geogr[áa]ficas)?)\\s*[:=]?\\s*"
                            "|(?<![NS]\\s)(?<![NS\\w]))-?\\d{1,3}\\s*°\\s*\\d{1,2}\\s*['′]\\s*\\d{1,2}(?:[.,]\\d+)?"
                            "\\s*(?:\"|″|'')\\s*(?:[SNWOL](?!\\w))?")),
         QStringLiteral("[coordenada]"),
         [](const QRegularExpressionMatch& m) {
             static const QRegularExpression comPalavraOuHemisferio(QStringLiteral("^[^\\d-]|^-|[SNWOL]$"));
             return comPalavraOuHemisferio.match(m.captured().trimmed()).hasMatch();
         }},
        {compilar(
             QStringLiteral("(?:\\b(?i:lat(?:itude)?|long(?:itude)?)\\s*[:=]?\\s*|(?<![\\w.,-]))-\\d{1,2}[.,]\\d{4,}"
                            "(?:\\s*[,;/]?\\s*(?:(?i:long(?:itude)?)\\s*[:=]?\\s*)?-\\d{1,3}[.,]\\d{4,})?")),
         QStringLiteral("[coordenada]")},
        // A street kind, its name, and a number: with the complement, the
        // district and the CEP that follow. A road without a number ("Estrada
        // Municipal SLV-040", "Rodovia SP-270, km 112") is no one's address.
        {compilar(QStringLiteral("(?<!\\w){rua}(?<nome>(?:\\s+(?:") + kRuaDeCodigo
                  + QStringLiteral("|\\p{Lu}[\\w']*|\\p{Lu}\\p{Ll}{0,3}\\.|\\d+[º°ª]?(?!\\d)|"
                                   "d[aeo]s?|e)){1,8}?)\\s*,?\\s*(?:(?i:{nº}\\s*)?(?:\\d+(?:\\.\\d{3})*(?:-?[A-Za-z])?|"
                                   "(?i:s\\.?/\\s?n[º°]?))(?![\\w/])")
                  + kComplemento
                  + QStringLiteral(
                      // The planned towns' lot and block instead of a house number:
                      // "Rua 9, Qd. 31, Lt. 12".
                      "|(?:(?:\\s*[,-]\\s*|\\s+)(?i:quadra|qd|lote|lt|chácara|ch)\\.?\\s*(?i:{nº}\\s*)?\\d+[A-Za-z]?"
                      "(?![\\w/]|,\\d))+)")
                  + kBairroECep),
         QStringLiteral("[endereço]"), nomeDeRua},
        // A street of a planned town, named by letters and a number ("Rua
        // SB-12", "Avenida T-9"), says where one lives without a house
        // number: with the block, the lot, the district and the CEP that
        // follow ("Alameda P-2, Jardim Goiás"). A road's code ("Rodovia
        // GO-010") is no one's.
        {compilar(QStringLiteral("(?<!\\w)(?i:rua|r\\.|avenida|av\\.?|alameda|al\\.|travessa|trav\\.|tv\\.|viela|beco|"
                                 "pra[çc]a|p[çc]a?\\.)\\s+")
                  + kRuaDeCodigo + kComplemento + kBairroECep),
         QStringLiteral("[endereço]")},
        // The same typed in small letters ("r. das flores, 12, ap. 3"): the
        // comma before the number says it is one.
        {compilar(QStringLiteral("(?<!\\w)(?i:{rua})(?<nome>(?:\\s+[\\p{L}\\d'.]+){1,6}?)\\s*,\\s*(?i:{nº}\\s*)?"
                                 "\\d+(?:-?[A-Za-z])?(?![\\w/])")
                  + kComplemento + kBairroECep),
         QStringLiteral("[endereço]"), nomeDeRua},
        // Brasília's form: a block and its group, house or flat ("QNM 12
        // Conjunto B Casa 15", "SQS 308, bloco C, apto 101", "quadra 5 conj. b
        // casa 12").
        {compilar(
             QStringLiteral("(?<!\\w)(?:(?-i:[QSCE][A-Z]{1,3}(?:\\s+[QSCE][A-Z]{0,3})?)|(?i:quadra|qd\\.?))\\s*\\d+"
                            "[A-Za-z]?(?:\\s*[,-]?\\s*(?i:conjunto|conj\\.?|cj\\.?|bloco|bl\\.?|casa|cs\\.?|"
                            "ap(?:artamento|to|t)?\\.?|lote|lt\\.?)\\s*(?:\\d+[A-Za-z]?|[A-Za-z](?!\\w))){1,3}"
                            "(?<=\\d|\\b[A-Za-z])(?![\\w/])"),
             kSemCaixa),
         QStringLiteral("[endereço]"),
         [](const QRegularExpressionMatch& m) {
             static const QRegularExpression parte(QStringLiteral("(?i)\\b(?:conj|cj|casa|cs|ap|bloco|bl)"));
             return m.captured().contains(parte);
         }},
        // A country address: a named place and its line, lot or gleba ("sítio
        // Boa Vista, linha 7, lote 33, gleba Norte"); lots and glebas alone
        // ("Lote 5 da Quadra 12, gleba B") are the requirement's words.
        {compilar(QStringLiteral("(?<!\\w)") + parteRural + QStringLiteral("(?:\\s*[,;-]\\s*") + parteRural
                  + QStringLiteral(")+")),
         QStringLiteral("[endereço]"),
         [](const QRegularExpressionMatch& m) {
             static const QRegularExpression campo(
                 QStringLiteral("(?i)(?<!\\w)(?:s[íi]tio|ch[áa]cara|fazenda|est[âa]ncia|rancho|granja|haras|linha|"
                                "travess[ãa]o|ramal|vicinal|km|comunidade|assentamento|picada)(?!\\w)"),
                 QRegularExpression::UseUnicodePropertiesOption);
             return campo.match(m.captured()).hasMatch();
         }},
        // Where a person lives, the street's kind left out ("residente na
        // Sete de Setembro, 123"), a unit alone ("mora no apartamento 302 do
        // bloco C", "residente no Lote 12 da Quadra 5"), or in the country
        // ("residente no sítio Boa Vista").
        {compilar(
             QStringLiteral("\\b((?i:residente|domiciliad[oa]s?|reside|mora|morador[a]?)\\s+(?i:(?:n[ao]s?|em|à)\\s+)?)"
                            "(?:(?:\\p{Lu}[\\w']*(?:\\s+(?:\\p{Lu}[\\w']*|d[aeo]s?|e|\\d+[º°ª]?)){0,7}?"
                            "\\s*,?\\s*(?i:{nº}\\s*)?\\d+[A-Za-z]?(?![\\w/]|,\\d)|")
             + kUnidade + QStringLiteral("\\s*(?i:{nº}\\s*)?") + kNumeroDaUnidade + QStringLiteral(")") + kComplemento
             + kBairroECep + QStringLiteral("|") + parteRural + QStringLiteral(")")),
         QStringLiteral("\\1[endereço]")},
        // A dwelling's number in the country or by a river: a shack's alone
        // ("barraco 3", "palafita 12"), a house's with the country or the
        // river in the same clause, after it ("casa 7 da Fazenda Boa Vista",
        // "casa 2 da comunidade ribeirinha") or before it ("na Linha 5,
        // casa 12").
        {compilar(
             QStringLiteral("(?<!\\w)(?:(?i:barrac[oã]o?|casebre|palafita|tapera)|(?i:casa|moradia)(?=[^.;\\n]{0,40}?")
             + kCampoOuRio + QStringLiteral("))") + kNumeroDaMoradia),
         QStringLiteral("[endereço]")},
        {compilar(QStringLiteral("(") + kCampoOuRio + QStringLiteral("[^.;\\n]{0,40}?)(?<!\\w)(?i:casa|moradia)")
                  + kNumeroDaMoradia),
         QStringLiteral("\\1[endereço]")},
        {compilar(QStringLiteral(
                      "\\b(?:caixa\\s+postal|cx\\.?\\s*postal|C\\.\\s?P\\.)\\s*:?\\s*(?:{nº}\\s*)?\\d+(?![\\w,.]\\d)"),
                  kSemCaixa),
         QStringLiteral("[endereço]")},
        {compilar(QStringLiteral("\\bCEP\\s*:?\\s*(?:{nº}\\s*)?\\d{2}\\.?\\d{3}-?\\d{3}(?!\\d)|"
                                 "(?<![\\d.,/-])\\d{5}-\\d{3}(?![\\d-])"),
                  kSemCaixa),
         QStringLiteral("[CEP]")},
        // A property's name the drawing does not know, in doubt its
        // owner's: a country property's kind and a capitalised name
        // ("Fazenda Santa Rita", "Sítio Recanto", "Fazenda Corrego Fundo
        // II"), or one in small letters that begins as a place's, with a
        // title or with a number ("estância são joaquim", "chácara dois
        // irmãos", "fazenda coronel quintino"). The state's
        // treasury ("Secretaria da Fazenda", "Fazenda Pública") is none.
        {compilar(
             QStringLiteral("(?<![\\w\\[])(?<!Secretaria\\sda\\s)(?<!Minist[ée]rio\\sda\\s)(?<!Procuradoria\\sda\\s)")
                 + alternativa(palavrasDe("tipos-de-imovel-rural"))
                 + QStringLiteral("\\s+(?!(?:p[úu]blica|nacional|estadual|municipal|federal|"
                                  "(?:d[aeo]\\s+)?(?:estado|munic[íi]pio|uni[ãa]o))(?!\\w))(?:d[aeo]s?\\s+)?(?:"
                                  "(?-i:\\p{Lu}[\\p{L}'-]*)(?:\\s+(?:d[aeo]s?\\s+)?(?-i:\\p{Lu}[\\p{L}'-]*))*|(?:")
                 + alternativa(palavrasDe("comecos-de-lugar") + palavrasDe("titulos") + palavrasDe("numerais"))
                 + QStringLiteral(")\\s+\\p{Ll}+)(?![\\w'])"),
             kSemCaixa),
         QStringLiteral("[imóvel]")},
    };
    return lista;
}

namespace {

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

// What a date of the note itself follows: a citation and its number ("Lei
// nº 13.465, de 11 de julho de 2017", "edital publicado em"); the note's
// own terms: its prenotação or protocol, a deadline, a validity ("prazo até",
// "vencida em", "válida até", "prazo final:"). Within the same sentence: a
// dot only inside a number or an abbreviation, a colon only right before
// the date. A document's date is the note's too when the same sentence goes
// on to its validity ("emitida em 12.05.2024 já se encontra vencida", "fora
// do prazo de validade"). Right before the date: a threshold ("emitida
// após", "com data posterior a", "a partir de", "data limite:") and a
// certificate's issue ("expedida em"), save an identity card's, which is
// its holder's.
const QString& antesDaDataDaNota()
{
    static const QString p =
        montar(QStringLiteral("(?:(?<!\\w)(?:") + alternativa(palavrasDe("citacoes"))
               + QStringLiteral("|editais|edital|arts?\\.|artigos?|prenota\\w*|protocol\\w*|prazos?|at[ée]|"
                                "vencimento|vence[mu]?|vencid[oa]s?|validade|v[áa]lid[oa]s?|cumprimento|"
                                "reapresenta\\w*|devolu[çc][ãa]o|devolvid[oa])(?![\\w-])"
                                "(?:[^.;:!?\\n]|\\.(?=\\d)|(?<=\\bn|\\bart|\\barts|\\bNº)\\.){0,60}?(?::\\s*)?|"
                                "(?<!\\w)(?:ap[óo]s|(?:posterior|anterior)(?:es)?\\s+(?:a|à)|a\\s+partir\\s+d[eo]|"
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

} // namespace

// Whatever date is left, in doubt a person's (a birth, a deed, a certificate
// of someone), save a citation's and the note's own.
const Troca& dataQueSobrou()
{
    static const Troca troca{
        compilar(QStringLiteral("(?<fica>") + antesDaDataDaNota()
                     + QStringLiteral(")?(?:(?:^|(?<=\\n)|(?<=[.;]\\s))[ \\t]*"
                                      "(?<cidade>(?:\\p{Lu}[\\p{L}'-]*\\s+(?:d[aeo]s?\\s+)?)*\\p{Lu}[\\p{L}'-]*)"
                                      "(?:\\s*[/-]\\s*(?:{UF}))?\\s*,\\s*(?:em\\s+)?)?")
                     + QStringLiteral("(?<![\\w/.-])") + dataDePessoa()
                     + QStringLiteral("(?=(?<validade>(?:[^.;:!?\\n]|\\.(?=\\d)){0,60}?(?<!\\w)(?:vencid|validade|"
                                      "prazo|expirad|desatualizad))|)"),
                 kSemCaixa),
        QStringLiteral("[data]"), foraDaNota};
    return troca;
}

namespace {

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
                                              "setembro|outubro|novembro|dezembro))\\s*,?\\s*(?:de|em)\\s+"
                                              "(?=1[5-8]\\d\\d(?!\\d|[.,/-]\\d))");
    return p;
}

} // namespace

// Whatever number of three digits or more is left, in doubt a person's (a
// house, a registration, a note's number) save the note's own: a
// citation's, a measure, a count, a year. A date, and a number with its
// decimals or glued to a letter or a code's dash ("SLV-040",
// "[credencial]-M-0014", "14h30"), are not read as one.
const Troca& numeroQueSobrou()
{
    static const Troca troca{
        compilar(
            QStringLiteral("(?<fica>") + numeroDaNota() + QStringLiteral("|") + antesDeUmAnoAntigo()
                + QStringLiteral(")?(?<![A-Za-z\\x{C0}-\\x{24F}\\d.,/-])"
                                 "(?!\\d{1,2}[/.-]\\d{1,2}[/.-]\\d{2,4}(?!\\d)|\\d{4}-\\d\\d-\\d\\d(?!\\d))"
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
        QStringLiteral("[nº]"), [](const QRegularExpressionMatch& m) { return !numeroQueFica(m); }};
    return troca;
}

// A person's date that follows the tag of what named it, a treatment before
// it or not: the couple's marriage ("Casamento de [nome] celebrado em 14 de
// fevereiro de 1987", "óbito de Dona [nome], ocorrido em 02/11/2019"), the
// identity card's issue ("[RG] expedido em 02 de janeiro de 1998").
const std::vector<Troca>& datasDepoisDasEtiquetas()
{
    static const std::vector<Troca> lista = {
        {compilar(
             QStringLiteral("\\b((?:casamento|[óo]bito|nascimento|falecimento|casad[oa]s?|uni[ãa]o)\\s+"
                            "(?:de\\s+|d[oa]s?\\s+|entre\\s+)?(?:{tratamento}\\s*)?\\[nome\\](?:\\s*(?:,|e|com)\\s*"
                            "(?:{tratamento}\\s*)?\\[nome\\])*\\s*,?\\s*"
                            "(?:(?:celebrad[oa]|realizad[oa]|ocorrid[oa]|contra[íi]d[oa])\\s+)?(?:em|aos?|no\\s+dia))"
                            "\\s*:?\\s*")
                 + dataDePessoa(),
             kSemCaixa),
         QStringLiteral("\\1 [data]")},
        {compilar(QStringLiteral("(\\[RG\\]\\s*,?\\s*(?:expedid[oa]|emitid[oa])\\s+(?:em|aos?))\\s*:?\\s*")
                      + dataDePessoa(),
                  kSemCaixa),
         QStringLiteral("\\1 [data]")},
    };
    return lista;
}

} // namespace Zelvar::anonimizacao
