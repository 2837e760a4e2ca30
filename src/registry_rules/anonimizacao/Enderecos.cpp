#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include "records/Textos.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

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

// A CEP after an address, its word or not.
const QString kCepDepois = QStringLiteral("(?:\\s*[,-]?\\s*(?:CEP\\s*:?\\s*)?\\d{2}\\.?\\d{3}-?\\d{3}(?!\\d))?");

// After an address, its district (its capitalised words on the same line,
// the word "CEP" none of them; "bairro" in small letters before one at
// least, which the district in small letters takes alone) and its CEP.
const QString kBairroECep =
    QStringLiteral("(?:\\s*[,-]\\s*(?:(?:Bairro|Jardim|Jardins|Jd\\.?|Vila|Vl\\.|Parque|Pq\\.|Residencial|Res\\.|"
                   "Loteamento|Lot\\.|Conjunto|Conj\\.|Condom[íi]nio|Cond\\.|Ch[áa]caras?|N[úu]cleo|Recanto|Bosque|"
                   "Setor|Centro)(?:[ \\t]+(?:d[aeo]s?[ \\t]+)?(?!CEP\\b)(?:\\p{Lu}[\\w']*|\\d+))*|"
                   "bairro(?:[ \\t]+(?:d[aeo]s?[ \\t]+)?(?!CEP\\b)(?:\\p{Lu}[\\w']*|\\d+))+))?")
    + kCepDepois;

// The names of a kind of country place, before its own name, and what
// follows it: its own name, a number, a letter.
const QString& parteRural()
{
    static const QString rural =
        QStringLiteral("(?i:s[íi]tio|ch[áa]cara|fazenda|est[âa]ncia|rancho|granja|haras|gleba|lote|lt\\.|linha|"
                       "travess[ãa]o|ramal|vicinal|km|comunidade|assentamento|n[úu]cleo|picada)");
    static const QString parte =
        rural
        + QStringLiteral("(?:\\s+(?:d[aeo]s?\\s+)?(?:\\p{Lu}[\\w']*|\\d+[A-Za-z]?(?![\\w,]\\d)|"
                         "[A-Z](?!\\w)))+");
    return parte;
}

} // namespace

const std::vector<Regra>& coordenadas()
{
    static const std::vector<Regra> tabela = {
        // A point's UTM coordinates ("E 654.321,12 N 7.412.345,67", "N=7412345"):
        // six digits for the east, seven for the north; a bearing ("N 45°30'
        // E") has fewer.
        {"coordenada-utm",
         {compilar(QStringLiteral(
             "(?<![\\w.,])(?:E|N|X|Y|(?i:este|leste|norte))\\s*[:=]?\\s*(?:\\d[.\\s]?\\d{3}[.\\s]?\\d{3}|"
             "\\d{3}[.\\s]?\\d{3})(?!\\d)(?:[.,]\\d+)?(?:\\s*m(?!\\w))?"))},
         QStringLiteral("[coordenada]"),
         "as coordenadas de um ponto localizam o imóvel; um rumo fica",
         "E 654.321,12 N 7.412.345,67",
         "[coordenada] [coordenada]"},
        // Geographic ones: signed, after their word, or with the hemisphere
        // after them and no bearing's letter before ("N 45°30'12\" E").
        {"coordenada-geografica",
         {compilar(
              QStringLiteral("(?:\\b(?i:lat(?:itude)?|long(?:itude)?|coordenadas?(?:\\s+geogr[áa]ficas)?)\\s*[:=]?\\s*"
                             "|(?<![NS]\\s)(?<![NS\\w]))-?\\d{1,3}\\s*°\\s*\\d{1,2}\\s*['′]\\s*\\d{1,2}(?:[.,]\\d+)?"
                             "\\s*(?:\"|″|'')\\s*(?:[SNWOL](?!\\w))?")),
          [](const QRegularExpressionMatch& m) {
              static const QRegularExpression comPalavraOuHemisferio(QStringLiteral("^[^\\d-]|^-|[SNWOL]$"));
              return comPalavraOuHemisferio.match(m.captured().trimmed()).hasMatch();
          }},
         QStringLiteral("[coordenada]"),
         "coordenadas geográficas com a palavra, o sinal ou o hemisfério",
         "latitude 16°40'12\" S",
         "[coordenada]"},
        // The second of a pair after the first ("15°47'38\"S 47°52'55\"W"):
        // the bearing's guard above keeps it for the hemisphere's letter
        // before it, yet a point's longitude locates it as its latitude does.
        {"coordenada-segunda-do-par",
         {compilar(QStringLiteral("(\\[coordenada\\]\\s*(?:[,;/]|\\be\\b)?\\s*)-?\\d{1,3}\\s*°\\s*\\d{1,2}\\s*['′]\\s*"
                                  "\\d{1,2}(?:[.,]\\d+)?\\s*(?:\"|″|'')(?:\\s*[SNWOL](?!\\w))?"))},
         QStringLiteral("\\1[coordenada]"),
         "a segunda coordenada de um par localiza o ponto como a primeira",
         "em [coordenada] 47°52'55\" W",
         "em [coordenada] [coordenada]"},
        {"coordenada-decimal",
         {compilar(
             QStringLiteral("(?:\\b(?i:lat(?:itude)?|long(?:itude)?)\\s*[:=]?\\s*|(?<![\\w.,-]))-\\d{1,2}[.,]\\d{4,}"
                            "(?:\\s*[,;/]?\\s*(?:(?i:long(?:itude)?)\\s*[:=]?\\s*)?-\\d{1,3}[.,]\\d{4,})?"))},
         QStringLiteral("[coordenada]"),
         "coordenadas geográficas em graus decimais",
         "ponto em -16.671234, -49.254321",
         "ponto em [coordenada]"},
    };
    return tabela;
}

const std::vector<Regra>& ruas()
{
    static const std::vector<Regra> tabela = {
        // A street kind, its name, and a number: with the complement, the
        // district and the CEP that follow. A road without a number ("Estrada
        // Municipal SLV-040", "Rodovia SP-270, km 112") is no one's address.
        {"endereco-rua",
         {compilar(
              QStringLiteral("(?<!\\w){rua}(?<nome>(?:\\s+(?:") + kRuaDeCodigo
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
          nomeDeRua},
         QStringLiteral("[endereço]"),
         "uma rua com o nome e o número, o complemento, o bairro e o CEP, é onde alguém mora; uma estrada sem número "
         "fica",
         "residência na Rua das Flores, 123, apto 302, Bairro Centro",
         "residência na [endereço]"},
        // A street of a planned town, named by letters and a number ("Rua
        // SB-12", "Avenida T-9"), says where one lives without a house
        // number: with the block, the lot, the district and the CEP that
        // follow ("Alameda P-2, Jardim Goiás"). A road's code ("Rodovia
        // GO-010") is no one's.
        {"endereco-rua-de-codigo",
         {compilar(QStringLiteral("(?<!\\w)(?i:rua|r\\.|avenida|av\\.?|alameda|al\\.|travessa|trav\\.|tv\\.|viela|beco|"
                                  "pra[çc]a|p[çc]a?\\.)\\s+")
                   + kRuaDeCodigo + kComplemento + kBairroECep)},
         QStringLiteral("[endereço]"),
         "a rua de uma cidade planejada, de letras e número, diz onde se mora sem o número da casa",
         "mora na Alameda P-2, Jardim Goiás",
         "mora na [endereço]"},
        // The same typed in small letters ("r. das flores, 12, ap. 3"): the
        // comma before the number says it is one.
        {"endereco-em-minusculas",
         {compilar(QStringLiteral("(?<!\\w)(?i:{rua})(?<nome>(?:\\s+[\\p{L}\\d'.]+){1,6}?)\\s*,\\s*(?i:{nº}\\s*)?"
                                  "\\d+(?:-?[A-Za-z])?(?![\\w/])")
                   + kComplemento + kBairroECep),
          nomeDeRua},
         QStringLiteral("[endereço]"),
         "o mesmo digitado em minúsculas: a vírgula antes do número diz que é um",
         "r. das flores, 12, ap. 3",
         "[endereço]"},
        // Brasília's form: a block and its group, house or flat ("QNM 12
        // Conjunto B Casa 15", "SQS 308, bloco C, apto 101", "quadra 5 conj. b
        // casa 12").
        {"endereco-brasilia",
         {compilar(
              QStringLiteral("(?<!\\w)(?:(?-i:[QSCE][A-Z]{1,3}(?:\\s+[QSCE][A-Z]{0,3})?)|(?i:quadra|qd\\.?))\\s*\\d+"
                             "[A-Za-z]?(?:\\s*[,-]?\\s*(?i:conjunto|conj\\.?|cj\\.?|bloco|bl\\.?|casa|cs\\.?|"
                             "ap(?:artamento|to|t)?\\.?|lote|lt\\.?)\\s*(?:\\d+[A-Za-z]?|[A-Za-z](?!\\w))){1,3}"
                             "(?<=\\d|\\b[A-Za-z])(?![\\w/])"),
              kSemCaixa),
          [](const QRegularExpressionMatch& m) {
              static const QRegularExpression parte(QStringLiteral("(?i)\\b(?:conj|cj|casa|cs|ap|bloco|bl)"));
              return m.captured().contains(parte);
          }},
         QStringLiteral("[endereço]"),
         "a quadra e o conjunto, a casa ou o bloco, como Brasília escreve",
         "QNM 12 Conjunto B Casa 15",
         "[endereço]"},
    };
    return tabela;
}

const std::vector<Regra>& moradiasNoCampo()
{
    static const std::vector<Regra> tabela = {
        // A country address: a named place and its line, lot or gleba ("sítio
        // Boa Vista, linha 7, lote 33, gleba Norte"); lots and glebas alone
        // ("Lote 5 da Quadra 12, gleba B") are the requirement's words.
        {"endereco-rural",
         {compilar(QStringLiteral("(?<!\\w)") + parteRural() + QStringLiteral("(?:\\s*[,;-]\\s*") + parteRural()
                   + QStringLiteral(")+")),
          [](const QRegularExpressionMatch& m) {
              static const QRegularExpression campo(
                  QStringLiteral("(?i)(?<!\\w)(?:s[íi]tio|ch[áa]cara|fazenda|est[âa]ncia|rancho|granja|haras|linha|"
                                 "travess[ãa]o|ramal|vicinal|km|comunidade|assentamento|picada)(?!\\w)"),
                  QRegularExpression::UseUnicodePropertiesOption);
              return campo.match(m.captured()).hasMatch();
          }},
         QStringLiteral("[endereço]"),
         "um lugar do campo com a linha, o lote ou a gleba; lote e gleba sozinhos ficam",
         "sítio Boa Vista, linha 7, lote 33",
         "[endereço]"},
        // Where a person lives, the street's kind left out ("residente na
        // Sete de Setembro, 123"), a unit alone ("mora no apartamento 302 do
        // bloco C", "residente no Lote 12 da Quadra 5"), or in the country
        // ("residente no sítio Boa Vista").
        {"onde-mora",
         {compilar(
             QStringLiteral("\\b((?i:residente|domiciliad[oa]s?|reside|mora|morador[a]?)\\s+(?i:(?:n[ao]s?|em|à)\\s+)?)"
                            "(?:(?:\\p{Lu}[\\w']*(?:\\s+(?:\\p{Lu}[\\w']*|d[aeo]s?|e|\\d+[º°ª]?)){0,7}?"
                            "\\s*,?\\s*(?i:{nº}\\s*)?(?:\\d{1,3}(?:\\.\\d{3})+|\\d+[A-Za-z]?)(?![\\w/]|[.,]\\d)|")
             + kUnidade + QStringLiteral("\\s*(?i:{nº}\\s*)?") + kNumeroDaUnidade + QStringLiteral(")") + kComplemento
             + kBairroECep + QStringLiteral("|") + parteRural() + QStringLiteral(")"))},
         QStringLiteral("\\1[endereço]"),
         "onde uma pessoa mora, sem o tipo da rua, numa unidade ou no campo",
         "residente na Sete de Setembro, 123",
         "residente na [endereço]"},
        // A dwelling's number in the country or by a river: a shack's alone
        // ("barraco 3", "palafita 12"), a house's with the country or the
        // river in the same clause, after it ("casa 7 da Fazenda Boa Vista",
        // "casa 2 da comunidade ribeirinha") or before it ("na Linha 5,
        // casa 12").
        {"moradia-no-campo",
         {compilar(
             QStringLiteral("(?<!\\w)(?:(?i:barrac[oã]o?|casebre|palafita|tapera)|(?i:casa|moradia)(?=[^.;\\n]{0,40}?")
             + kCampoOuRio + QStringLiteral("))") + kNumeroDaMoradia)},
         QStringLiteral("[endereço]"),
         "o número de um barraco, ou de uma casa com o campo ou o rio depois dela",
         "casa 7 da Fazenda Boa Vista",
         "[endereço] da Fazenda Boa Vista"},
        {"moradia-depois-do-campo",
         {compilar(QStringLiteral("(") + kCampoOuRio + QStringLiteral("[^.;\\n]{0,40}?)(?<!\\w)(?i:casa|moradia)")
                   + kNumeroDaMoradia)},
         QStringLiteral("\\1[endereço]"),
         "o número de uma casa com o campo ou o rio antes dela",
         "na Linha 5, casa 12",
         "na Linha 5, [endereço]"},
        // The district typed in small letters after any address the rules
        // above masked ("jardim das flores", "setor sul", "centro"), with its
        // CEP: up to three words on the same line, to a word that goes on
        // with the sentence ("conforme", "em", "deve") or a capital.
        {"bairro-em-minusculas",
         {compilar(QStringLiteral(
                       "\\[endereço\\]\\s*[,-]\\s*(?:bairro|jardim|jd\\.?|vila|vl\\.|parque|pq\\.|residencial|"
                       "res\\.|loteamento|lot\\.|conjunto|conj\\.|condom[íi]nio|cond\\.|ch[áa]caras?|n[úu]cleo|"
                       "recanto|bosque|setor|centro)(?:[ \\t]+(?:d[aeo]s?[ \\t]+)?(?!(?:em|n[oa]s?|[ao]s?|aos?|às?|"
                       "para|pel[oa]|por|com|sem|e|ou|que|conforme|onde|desde|at[ée]|h[áa]|se|sob|sobre|"
                       "dever?\\p{L}*|cep)(?!\\p{L}))\\p{Ll}[\\p{Ll}']*){0,3}(?![ \\t]+(?:d[aeo]s?[ \\t]+)?\\p{Lu})"
                       "(?![\\p{L}'])")
                   + kCepDepois)},
         QStringLiteral("[endereço]"),
         "o bairro digitado em minúsculas depois de um endereço ainda aponta onde a pessoa mora",
         "[endereço], jardim das flores",
         "[endereço]"},
        // The house's number after a street an earlier rule masked without
        // it ("[endereço], nº 5.061", "[endereço], n.º 12"): the address goes
        // whole.
        {"numero-depois-do-endereco",
         {compilar(QStringLiteral("\\[endereço\\]\\s*,?\\s*(?:{nº}|n[úu]mero|casa)\\s*:?\\s*"
                                  "(?:\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:\\s*-?\\s*[A-Za-z](?!\\w))?(?![\\w/]|[.,]\\d)"),
                   kSemCaixa)},
         QStringLiteral("[endereço]"),
         "o número da casa depois de uma rua já mascarada ainda aponta onde a pessoa mora",
         "[endereço], nº 5.061",
         "[endereço]"},
    };
    return tabela;
}

const std::vector<Regra>& correio()
{
    static const std::vector<Regra> tabela = {
        {"caixa-postal",
         {compilar(QStringLiteral(
                       "\\b(?:caixa\\s+postal|cx\\.?\\s*postal|C\\.\\s?P\\.)\\s*:?\\s*(?:{nº}\\s*)?\\d+(?![\\w,.]\\d)"),
                   kSemCaixa)},
         QStringLiteral("[endereço]"),
         "uma caixa postal é o endereço de alguém",
         "Caixa Postal 123",
         "[endereço]"},
        {"cep",
         {compilar(QStringLiteral("\\bCEP\\s*:?\\s*(?:{nº}\\s*)?\\d{2}\\.?\\d{3}-?\\d{3}(?!\\d)|"
                                  "(?<![\\d.,/-])\\d{5}-\\d{3}(?![\\d-])"),
                   kSemCaixa)},
         QStringLiteral("[CEP]"),
         "um CEP localiza quem mora ali",
         "CEP 74.000-100",
         "[CEP]"},
    };
    return tabela;
}

const std::vector<Regra>& imoveis()
{
    static const std::vector<Regra> tabela = {
        // A property's name the drawing does not know, in doubt its
        // owner's: a country property's kind and a capitalised name
        // ("Fazenda Santa Rita", "Sítio Recanto", "Fazenda Corrego Fundo
        // II"), or one in small letters that begins as a place's, with a
        // title or with a number ("estância são joaquim", "chácara dois
        // irmãos", "fazenda coronel quintino"). The state's
        // treasury ("Secretaria da Fazenda", "Fazenda Pública") is none.
        {"imovel-sem-nome-conhecido",
         {compilar(
             QStringLiteral("(?<![\\w\\[])(?<!Secretaria\\sda\\s)(?<!Minist[ée]rio\\sda\\s)(?<!Procuradoria\\sda\\s)")
                 + alternativa(palavrasDe("tipos-de-imovel-rural"))
                 + QStringLiteral("\\s+(?!(?:p[úu]blica|nacional|estadual|municipal|federal|"
                                  "(?:d[aeo]\\s+)?(?:estado|munic[íi]pio|uni[ãa]o))(?!\\w))(?:d[aeo]s?\\s+)?(?:"
                                  "(?-i:\\p{Lu}[\\p{L}'-]*)(?:\\s+(?:d[aeo]s?\\s+)?(?-i:\\p{Lu}[\\p{L}'-]*))*|(?:")
                 + alternativa(palavrasDe("comecos-de-lugar") + palavrasDe("titulos") + palavrasDe("numerais"))
                 + QStringLiteral(")\\s+\\p{Ll}+)(?![\\w'])"),
             kSemCaixa)},
         QStringLiteral("[imóvel]"),
         "o nome de um imóvel rural que o desenho não conhece, na dúvida do dono; a Fazenda Pública fica",
         "confronta com a Fazenda Santa Rita",
         "confronta com a [imóvel]"},
    };
    return tabela;
}

} // namespace Zelvar::anonimizacao
