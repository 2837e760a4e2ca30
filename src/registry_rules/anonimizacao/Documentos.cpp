#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include "records/Textos.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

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

// Seven digits or more read aloud one by one ("nove oito sete seis —
// cinco quatro três dois", "meia dois", "zero um dois, três quatro cinco"),
// any mark or blank between them, two of them side by side at least: a
// list of numbers in words, each apart ("um, dois, três, quatro, cinco,
// seis, sete e oito"), is none.
const QString& digitosPorExtenso()
{
    static const QString digitos = [] {
        const QString digito =
            QStringLiteral("(?:zero|um|uma|dois|duas|tr[êe]s|quatro|cinco|seis|meia|sete|oito|nove)(?![\\w-])");
        const QString entre = QStringLiteral("(?:[ \\t]*[,.;/–—-][ \\t]*|[ \\t]+)");
        return QStringLiteral("(?=(?:") + digito + entre + QStringLiteral(")*?") + digito + QStringLiteral("[ \\t]+")
               + digito + QStringLiteral(")") + digito + QStringLiteral("(?:") + entre + digito
               + QStringLiteral("){6,}");
    }();
    return digitos;
}

// A phone read aloud in groups, each group's digits one by one or as a
// number of two ("nove nove, sete três dois, oitenta e sete, zero seis"):
// eight to thirteen digits in all, the groups apart by a mark, and two
// digits side by side in one group at least, as no list of numbers ("vinte
// e um, vinte e dois") and no amount is written.
std::vector<Trecho> telefonesEmGrupos(const QString& texto)
{
    static const QString digito =
        QStringLiteral("(?:zero|um|uma|dois|duas|tr[êe]s|quatro|cinco|seis|meia|sete|oito|nove)(?![\\w-])");
    static const QString dezena =
        QStringLiteral("(?:(?:vinte|trinta|quarenta|cinquenta|sessenta|setenta|oitenta|noventa)(?:[ \\t]+e[ \\t]+")
        + digito
        + QStringLiteral(
            ")?|dez|onze|doze|treze|quatorze|catorze|quinze|dezesseis|dezessete|dezoito|dezenove)(?![\\w-])");
    static const QString grupo = QStringLiteral("(?:") + dezena + QStringLiteral("|") + digito
                                 + QStringLiteral("(?:[ \\t]+") + digito + QStringLiteral(")*)");
    static const QRegularExpression telefone(QStringLiteral("(?<![\\w-])") + grupo
                                                 + QStringLiteral("(?:[ \\t]*[,;.–—-][ \\t]*") + grupo
                                                 + QStringLiteral(")+"),
                                             kSemCaixa | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression numero(QStringLiteral("(") + dezena + QStringLiteral(")|") + digito,
                                           kSemCaixa | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression lado(digito + QStringLiteral("[ \\t]+") + digito,
                                         kSemCaixa | QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Trecho> achados;
    for (auto it = telefone.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        int digitos = 0;
        for (auto n = numero.globalMatch(m.captured()); n.hasNext();)
            digitos += n.next().capturedLength(1) > 0 ? 2 : 1;
        if (digitos >= 8 && digitos <= 13 && lado.match(m.captured()).hasMatch())
            achados.push_back({m.capturedStart(), m.capturedEnd()});
    }
    return achados;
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

} // namespace

// A registration names its holder in the council's public list: "OAB/GO
// 34.567", "CREA-GO 12345/D", "CRC-SP 1SP123456/O-5" (an ART, TRT or RRT
// is the work's record, and stays). The council's region is no one's: its
// state or its number of one or two digits ("CREA-TO", "CFT/CRT-02") goes
// with the council's name and stays. The INCRA credential is the surveyor's, and so
// is the first part of a vertex code, in any case ("ABCD-M-0002",
// "abx2-m-0009": the vertex's kind and number stay, the requirement needs
// them).
const std::vector<Regra>& registros()
{
    static const std::vector<Regra> tabela = {
        {"registro-profissional",
         {compilar(QStringLiteral("\\b") + depoisDeCitacao()
                       + QStringLiteral("((?-i:OAB|CREA|CRC|CAU|CFTA?|CRT|CONFEA)(?:\\s*[-/]\\s*(?:[A-Z]{2}|"
                                        "\\d{1,2}(?!\\d|[.,/]\\d))(?!\\w))?)(?!\\s*[-/]\\s*\\d{1,2}(?!\\d|[.,/"
                                        "]\\d))(?:\\s*:?\\s*(?:(?:sob\\s+(?:o\\s+)?)?{nº}\\s*:?\\s*)?|\\s+)"
                                        "[A-Z]{0,3}-?\\d(?:[\\w./-]*\\w)?"),
                   kSemCaixa)},
         QStringLiteral("\\1 [nº]"),
         "o número de um registro num conselho aponta o profissional na lista pública; o conselho e a região ficam",
         "Responsável técnico: CREA-GO 12345/D.",
         "Responsável técnico: CREA-GO [nº]."},
        // After the INCRA's name ("no", "do", "pelo", "junto ao" it), a number's
        // word or "código"; in small letters with a digit ("kd3") too.
        {"credencial-incra",
         {compilar(QStringLiteral("\\b((?:credenciad[oa]|credenciamento|credencial|c[óo]digo\\s+(?:de\\s+)?"
                                  "credenciamento)(?:\\s+(?:no\\s+|do\\s+|pelo\\s+|junto\\s+ao\\s+)?INCRA)?)\\s*(?::|,("
                                  "?=\\s*c[óo]digo))?\\s*"
                                  "(?:(?:sob\\s+(?:o\\s+)?)?(?:{nº}|c[óo]digo)\\s*:?\\s*)?(?:(?-i:[A-Z0-9]{3,4})|"
                                  "(?=[a-z]{0,3}\\d)[a-z0-9]{3,4})(?!\\w)"),
                   kSemCaixa)},
         QStringLiteral("\\1 [credencial]"),
         "o código de credenciamento no INCRA é do agrimensor",
         "credenciado INCRA ZP4M.",
         "credenciado INCRA [credencial]."},
        // The same after "código INCRA" or "código do credenciado": letters
        // and digits, a letter among them, in capitals or with a digit ("ZP4M",
        // "zp4m"), and no acronym ("código INCRA CCIR"). The property's code
        // after the same words is all digits ("código INCRA
        // 950.041.006.742-3"), and is the number rules'.
        {"credencial-codigo-incra",
         {compilar(
             QStringLiteral("\\b(c[óo]digo\\s+(?:(?:d[oe]|no)\\s+)?(?:INCRA|credenciad[oa])(?:\\s+d[oa]\\s+"
                            "(?:profissional|credenciad[oa]|t[ée]cnic[oa]))?)\\s*:?\\s*(?:(?:sob\\s+(?:o\\s+)?)?{nº}"
                            "\\s*:?\\s*)?(?!")
                 + alternativa(palavrasDe("termos") + palavrasDe("termos-do-cartorio"))
                 + QStringLiteral("(?!\\w))(?=[A-Za-z0-9]{0,3}[A-Za-z])(?:(?-i:[A-Z0-9]{3,4})|(?=[a-z]{0,3}\\d)"
                                  "[a-z0-9]{3,4})(?![\\w-]|\\.\\w)"),
             kSemCaixa)},
         QStringLiteral("\\1 [credencial]"),
         "depois de \"código INCRA\", letras e dígitos com uma letra são a credencial; o código do imóvel, só de "
         "dígitos, não",
         "código INCRA zp4m",
         "código INCRA [credencial]"},
        // A code of the credential's shape right after "código" alone, its
        // letters in capitals and a digit among them ("código ZK7", "com
        // código QX7B"): the surveyor's, whoever the sentence names. All
        // digits ("código 1234") is a property's, all letters an acronym.
        {"credencial-depois-de-codigo",
         {compilar(
             QStringLiteral("\\b(c[óo]digo(?:\\s*:)?)\\s*(?:{nº}\\s*:?\\s*)?(?-i:(?=[A-Z0-9]{0,3}\\d)(?=[A-Z0-9]{0,"
                            "3}[A-Z])[A-Z0-9]{3,4})(?![\\w-]|\\.\\w)"),
             kSemCaixa)},
         QStringLiteral("\\1 [credencial]"),
         "um código da forma de uma credencial depois de \"código\" é a credencial do agrimensor",
         "assinou o técnico de código ZK7M",
         "assinou o técnico de código [credencial]"},
        {"credencial-do-vertice",
         {compilar(QStringLiteral("(?<![\\w-])[A-Z0-9]{3,4}-([MPVQ]-\\d{1,6})(?![\\w-])"), kSemCaixa)},
         QStringLiteral("[credencial]-\\1"),
         "a primeira parte do código de um vértice é a credencial do agrimensor; o tipo e o número do vértice ficam",
         "vértice ABCD-M-0002",
         "vértice [credencial]-M-0002"},
    };
    return tabela;
}

// The word of each number stays: the office's wording is what the bank learns from.
const std::vector<Regra>& documentosPorPalavra()
{
    // A number that singles out a property, or a list of them ("matrículas
    // 1.234 e 1.235"): digits first, then digits, letters, ".", "-" and "/",
    // ending in a letter or digit ("12.345." loses only its digits), never an
    // ordinal ("no 1º Ofício" is the office); a CAR starts with its UF. A
    // number after the first has three digits at least: "matrícula 12.345,
    // 30 dias" keeps its deadline. A date after the filing's word is the
    // filing's date, never its number ("Protocolo: 19/08/2024", "protocolo
    // 2023-11-02"); a short count of what follows it is the filing's term
    // ("prazo da prenotação: 30 dias", "30 (trinta) dias").
    static const QString numero =
        QStringLiteral("(?!\\d{1,2}\\s*[/.-]\\s*\\d{1,2}\\s*[/.-]\\s*\\d{2,4}(?!\\d)|\\d{4}-\\d\\d-\\d\\d(?!\\d)|"
                       "\\d{1,3}\\s*(?:\\([^)\\n]{1,40}\\)\\s*)?")
        + alternativa(palavrasDe("contagens"))
        + QStringLiteral("(?!\\w))(?:[A-Z]{2}-)?\\d(?:[\\w./-]*[A-Za-z0-9])?(?![º°ª\\w])");
    static const std::vector<Regra> tabela = {
        // The word stays: the office's wording is what the bank learns from.
        // A CCIR is issued for a year: "CCIR 2025" names the year, not the
        // property.
        {"numero-do-imovel",
         {compilar(QStringLiteral("\\b(?:(CCIR)") + depoisDaPalavra()
                       + QStringLiteral(
                           "(?!(?:19|20)\\d\\d(?:\\s*[/-]\\s*(?:19|20)?\\d\\d)*(?![\\w./-]))|(matr[ií]culas?|matr?\\.|"
                           "prenota[cç][aã]o|transcri[cç](?:[aã]o|[oõ]es)|protocolo|CAR|NIRF|SNCR|"
                           "c[oó]digo do im[oó]vel(?: rural)?)")
                       + depoisDaPalavra() + QStringLiteral(")") + numero
                       + QStringLiteral("(?:(?:\\s*,\\s*|\\s+e\\s+)(?:{nº}\\s*)?(?=[\\d.]{3})") + numero
                       + QStringLiteral(")*"),
                   kSemCaixa)},
         QStringLiteral("\\1\\2 [nº]"),
         "o número de uma matrícula, transcrição, protocolo, CCIR, CAR ou NIRF aponta o imóvel; a palavra fica",
         "Apresentar a matrícula nº 12.345 do CRI.",
         "Apresentar a matrícula [nº] do CRI."},
        // The registration's number after an act's ("R-3/4.321", "AV-12/
        // 23.456"): the act's stays, the registration goes.
        {"registro-do-ato",
         {compilar(
             QStringLiteral("(?<![\\w-])((?-i:R|AV|Av)\\.?\\s?-\\s?\\d+\\s*/\\s*)\\d[\\d.]*\\d(?![\\w.-]|,\\d)"))},
         QStringLiteral("\\1[nº]"),
         "o número da matrícula depois do ato a aponta; o ato fica",
         "conforme R-3/4.321",
         "conforme R-3/[nº]"},
        // The numbers of a person's other documents, the word kept as above.
        // A voter's registration is written in groups ("0123 4567 8901"): a
        // group after a blank has three digits at least, so that "CNH
        // 12345678900 30 dias" keeps its deadline.
        {"titulo-pis-cnh",
         {compilar(QStringLiteral("\\b(t[ií]tulo\\s+(?:de\\s+)?eleitor(?:al)?|(?:PIS|PASEP|NIS|NIT)"
                                  "(?:\\s*/\\s*(?:PIS|PASEP|NIS|NIT))*|CNH|"
                                  "carteira\\s+(?:nacional\\s+)?de\\s+habilita[cç][aã]o)")
                       + depoisDaPalavra()
                       + QStringLiteral("\\d(?:[\\d./-]*\\d)?(?:\\s\\d{3}(?:[\\d./-]*\\d)?)*(?!\\w)"),
                   kSemCaixa)},
         QStringLiteral("\\1 [nº]"),
         "o título de eleitor, o PIS, a CNH apontam a pessoa; a palavra fica",
         "título de eleitor 0123 4567 8901",
         "título de eleitor [nº]"},
        // A work card with its series ("CTPS 1234567 série 001-0/GO"), a
        // passport (its country's adjective after it: "passaporte italiano")
        // or a foreigner's registration, whose numbers may begin with
        // letters ("FZ123456", "V123456-7").
        {"ctps-passaporte",
         {compilar(
             QStringLiteral(
                 "\\b(CTPS|carteira\\s+de\\s+trabalho(?:\\s+e\\s+previd[êe]ncia\\s+social)?|"
                 "passaporte(?:\\s+(?!n[úu]mero)\\p{Ll}[\\p{Ll}-]{3,})?|C?RNM|RNE|CIE|"
                 "(?:carteira\\s+de\\s+)?registro\\s+(?:nacional\\s+)?(?:migrat[óo]rio|de\\s+estrangeir[oa]s?)|"
                 "c[ée]dula\\s+de\\s+identidade\\s+de\\s+estrangeir[oa])")
                 + depoisDaPalavra()
                 + QStringLiteral("[A-Z]{0,3}-?\\d(?:[\\w./-]*[A-Za-z0-9])?(?:\\s*,?\\s*s[ée]rie\\s*(?:{nº}\\s*)?[\\w./"
                                  "-]*\\d(?:\\s*[/-]\\s*[A-Z]{2}(?!\\w))?)?(?!\\w)"),
             kSemCaixa)},
         QStringLiteral("\\1 [nº]"),
         "a carteira de trabalho, o passaporte, o registro de estrangeiro apontam a pessoa",
         "CTPS 1234567 série 001-0/GO",
         "CTPS [nº]"},
        // A health card, of fifteen digits in any grouping ("898 0012
        // 34567890"), its word glued to "nº" or not: the office's CNS has
        // six.
        {"cartao-sus",
         {compilar(QStringLiteral(
                       "\\b(cart[ãa]o\\s+(?:do\\s+)?SUS|cart[ãa]o\\s+nacional\\s+de\\s+sa[úu]de(?:\\s*\\(CNS\\))?|CNS)")
                       + depoisDaPalavra() + QStringLiteral("\\d(?:[ \\t.]?\\d){14}(?!\\w)"),
                   kSemCaixa)},
         QStringLiteral("\\1 [nº]"),
         "o cartão do SUS, de quinze dígitos, aponta a pessoa; o CNS do cartório tem seis",
         "cartão SUS 898 0012 3456 7890",
         "cartão SUS [nº]"},
        // A bank's agency and account: "agência 1234-5, c/c 12345-6".
        {"conta-bancaria",
         {compilar(
             QStringLiteral("\\b(ag[êe]ncia|ag\\.|conta(?:\\s+(?:corrente|poupan[çc]a|banc[áa]ria))?|c/c|c\\.c\\.)")
                 + depoisDaPalavra() + QStringLiteral("\\d[\\d.]{2,}(?:-[\\dxX])?(?![\\w-])"),
             kSemCaixa)},
         QStringLiteral("\\1 [nº]"),
         "a agência e a conta de um banco apontam o titular",
         "agência 1234-5, c/c 12345-6",
         "agência [nº], c/c [nº]"},
    };
    return tabela;
}

// Longest first, so that the looser rules do not take a CNPJ or a CPF apart. A
// number is taken whole or not at all: no digit may stand right before or after it.
const std::vector<Regra>& documentosPorForma()
{
    static const std::vector<Regra> tabela = {
        // A PIX random key is a UUID ("3f2b9c1e-7a4d-4e8b-9c21-5d6e7f8a9b0c"),
        // its groups read by no other rule; a SIGEF parcel's code has the
        // same shape, and singles out the property as its matrícula does. A
        // copy's or a part's number after it goes with it ("…9b0c-2").
        {"chave-aleatoria",
         {compilar(
             QStringLiteral("(?<![\\w-])[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}(?:-\\d{1,3})?"
                            "(?![\\w-])"),
             kSemCaixa)},
         QStringLiteral("[nº]"),
         "uma chave PIX aleatória leva ao titular da conta; um código de parcela do SIGEF, ao imóvel",
         "PIX: chave aleatória 0b8e2f4a-91c3-4d7e-a6f5-3c2d1e0f9a8b",
         "PIX: chave aleatória [nº]"},
        {"cnpj",
         {compilar(sozinho(grupos({2, 3, 3, 4, 2})))},
         QStringLiteral("[CNPJ]"),
         "um CNPJ pela forma, inteiro",
         "inscrita sob 12.345.678/0001-90",
         "inscrita sob [CNPJ]"},
        // "123.456.789-09", "123.456.789.09", "123 456 789 09", "12345678909",
        // "nº123…", broken across two lines.
        {"cpf",
         {compilar(sozinho(grupos({3, 3, 3, 2})))},
         QStringLiteral("[CPF]"),
         "um CPF pela forma, inteiro, também partido por brancos ou por uma quebra de linha",
         "CPF 123.456.789-09",
         "CPF [CPF]"},
        // The same numbers in any other punctuation ("123,456,789/01",
        // "12;345;678/0001-90"): after the word that names them, and alone
        // unless they read as an amount or a list (documentoQualquer).
        {"cnpj-depois-da-palavra",
         {compilar(QStringLiteral("\\b(CNPJ(?:/MF)?") + depoisDaPalavra() + QStringLiteral(")")
                       + emQualquerPontuacao({2, 3, 3, 4, 2}),
                   kSemCaixa)},
         QStringLiteral("\\1[CNPJ]"),
         "um CNPJ em qualquer pontuação depois da palavra",
         "CNPJ 12;345;678/0001-90",
         "CNPJ [CNPJ]"},
        {"cpf-depois-da-palavra",
         {compilar(QStringLiteral("\\b(CPF(?:/MF)?") + depoisDaPalavra() + QStringLiteral(")")
                       + emQualquerPontuacao({3, 3, 3, 2}),
                   kSemCaixa)},
         QStringLiteral("\\1[CPF]"),
         "um CPF em qualquer pontuação depois da palavra",
         "CPF: 123,456,789/01",
         "CPF: [CPF]"},
        {"cpf-por-extenso",
         {compilar(QStringLiteral("\\b(CPF(?:/MF)?") + depoisDaPalavra() + QStringLiteral(")") + digitosPorExtenso(),
                   kSemCaixa)},
         QStringLiteral("\\1[CPF]"),
         "um CPF ditado dígito a dígito, em qualquer agrupamento, depois da palavra",
         "CPF zero um dois, três quatro cinco, seis sete oito - nove zero",
         "CPF [CPF]"},
        {"cnpj-em-qualquer-pontuacao",
         {compilar(emQualquerPontuacao({2, 3, 3, 4, 2})), documentoQualquer},
         QStringLiteral("[CNPJ]"),
         "os grupos de um CNPJ em qualquer pontuação, salvo um valor ou uma lista",
         "inscrita sob 12;345;678/0001;90",
         "inscrita sob [CNPJ]"},
        {"cpf-em-qualquer-pontuacao",
         {compilar(emQualquerPontuacao({3, 3, 3, 2})), documentoQualquer},
         QStringLiteral("[CPF]"),
         "os grupos de um CPF em qualquer pontuação, salvo um valor ou uma lista",
         "portador do 123;456;789/01",
         "portador do [CPF]"},
        // A CPF misread by a scan, letters where its digits were
        // ("3l4.5O6.789-O1"): its dots and dash in place, and eight of its
        // digits read right.
        {"cpf-trocado-pelo-scanner",
         {compilar(
              QStringLiteral("(?<![\\w.,/-])[\\dOoIlS]{3}\\.[\\dOoIlS]{3}\\.[\\dOoIlS]{3}-[\\dOoIlS]{2}(?![\\w-])")),
          [](const QRegularExpressionMatch& m) {
              static const QRegularExpression digito(QStringLiteral("\\d"));
              return m.captured().count(digito) >= 8;
          }},
         QStringLiteral("[CPF]"),
         "um CPF lido pelo scanner com letras no lugar de dígitos ainda é o CPF",
         "CPF 12S.4S6.789-O1",
         "CPF [CPF]"},
        // The issuer ("SSP/SP", "SSP-SP") goes with the number; "MG-12.345.678"
        // and "M-1.234.567" are how Minas writes it. "RG e CPF" has no number
        // and stays.
        {"rg",
         {compilar(QStringLiteral("\\b(?:RG|R\\.G\\.|C\\.I\\.|(?-i:CI)|c[ée]dula(?:\\s+de\\s+identidade)?|"
                                  "carteira de identidade|identidade)\\s*:?\\s*(?:{nº}\\s*:?\\s*)?(?:[A-Z]{1,2}-?)?"
                                  "\\d(?:(?:[\\d.,/\\-]|[ \\t](?=\\d{3}(?![\\d,]))|\\s*\\n\\s*)*[\\dX])?(?!\\w)"
                                  "(?:\\s*-?\\s*[A-Z]{2,6}\\s*[/-]\\s*[A-Z]{2}(?!\\w))?"),
                   kSemCaixa)},
         QStringLiteral("[RG]"),
         "o número de uma identidade, com o órgão emissor",
         "RG 1.234.567 SSP/GO",
         "[RG]"},
        // An identity number known by its issuer alone: "34.567.890-2 SSP/GO".
        {"rg-pelo-emissor",
         {compilar(
             QStringLiteral("(?<![\\w.,/-])(?:[A-Z]{1,2}-?)?\\d[\\d.]{4,}(?:-?[\\dX])?\\s*-?\\s*[A-Z]{2,7}\\s*[/-]\\s*"
                            "(?:{UF})(?!\\w)"))},
         QStringLiteral("[RG]"),
         "um número seguido do órgão emissor é uma identidade",
         "portador do 34.567.890-2 SSP/GO",
         "portador do [RG]"},
        // An identity number by its shape alone: "12.345.678-9".
        {"rg-pela-forma",
         {compilar(QStringLiteral("(?<![\\w.,/-])\\d{1,2}\\.\\d{3}\\.\\d{3}\\s*-\\s*[\\dxX](?![\\w.-]|,\\d)"))},
         QStringLiteral("[RG]"),
         "a forma de uma identidade basta",
         "portador do 12.345.678-9",
         "portador do [RG]"},
    };
    return tabela;
}

const std::vector<Regra>& telefones()
{
    static const std::vector<Regra> tabela = {
        // Digits read aloud with no CPF's word before them: a phone, its
        // area code in figures or not; the word before it stays.
        {"telefone-por-extenso",
         {compilar(QStringLiteral("(?<![\\w-])(?:\\(?\\d{2}\\)?\\s*)?") + digitosPorExtenso(), kSemCaixa)},
         QStringLiteral("[telefone]"),
         "um telefone ditado dígito a dígito, em qualquer agrupamento",
         "fone nove oito sete seis — cinco quatro três dois",
         "fone [telefone]"},
        {"telefone-em-grupos-por-extenso",
         {telefonesEmGrupos},
         QStringLiteral("[telefone]"),
         "um telefone ditado em grupos, com dezenas por extenso, como numa transcrição",
         "é nove nove, sete três dois, oitenta e sete, zero seis",
         "é [telefone]"},
        // A mobile with its first digit in words, as read over the phone:
        // "nove 8123-4567", "(62) nove 9123 4567".
        {"celular-com-nove-por-extenso",
         {compilar(
             QStringLiteral(
                 "(?<![\\w-])(?:(?:\\+55\\s?)?\\(?\\d{2}\\)?\\s*)?nove[\\s.-]+\\d{4}[\\s.-]?\\d{4}(?![\\w-]|[.,]\\d)"),
             kSemCaixa)},
         QStringLiteral("[telefone]"),
         "um celular com o primeiro dígito por extenso, como se dita ao telefone",
         "(62) nove 9123 4567",
         "[telefone]"},
        {"telefone",
         {compilar(sozinho(QStringLiteral("(?:\\+55\\s?)?\\(?\\d{2}\\)?\\s*[.-]?\\s*(?:9") + kEntreGrupos
                           + QStringLiteral("?)?\\d{4}") + kEntreGrupos + QStringLiteral("?\\d{4}")))},
         QStringLiteral("[telefone]"),
         "um telefone com o código de área",
         "(62) 99123-4567",
         "[telefone]"},
        // A number without its area code only after the word that says so;
        // a mobile's 9 may stand apart ("9 8123-4567").
        {"telefone-depois-da-palavra",
         {compilar(QStringLiteral("\\b(tel\\.?|telefone|fone|celular|cel\\.|whatsapp)(\\s*:?\\s*)"
                                  "(?:9[\\s.-]?)?\\d{4}[\\s.-]?\\d{4}(?!\\d)"),
                   kSemCaixa)},
         QStringLiteral("\\1\\2[telefone]"),
         "um telefone sem o código de área depois da palavra que o diz",
         "tel.: 8123-4567",
         "tel.: [telefone]"},
        // A mobile's nine digits need no word before them: "tratar com o
        // filho, 98765-4321".
        {"celular-sem-ddd",
         {compilar(QStringLiteral("(?<![\\w/-])(?<!\\d[.,])9\\d{4}[.-]?\\d{4}(?![\\w/-]|[.,]\\d)"))},
         QStringLiteral("[telefone]"),
         "os nove dígitos de um celular bastam",
         "tratar com o filho, 98765-4321",
         "tratar com o filho, [telefone]"},
        // A landline's eight digits, with their dash: "ligar 3271-1234".
        {"fixo-sem-ddd",
         {compilar(QStringLiteral("(?<![\\w/.,-])[2-5]\\d{3}-\\d{4}(?![\\w-]|[.,]\\d)"))},
         QStringLiteral("[telefone]"),
         "os oito dígitos de um fixo, com o traço, bastam",
         "ligar 3271-1234",
         "ligar [telefone]"},
    };
    return tabela;
}

} // namespace Zelvar::anonimizacao
