#include "registry_rules/Cartorio.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>

#include "records/Textos.h"
#include "registry_rules/CartorioInterno.h"

namespace Zelvar {

namespace {

// How a text loses its personal data, pass by pass, each on the result of
// the one before (anonimizar):
//  1. formaComum: one form of accents and apostrophes;
//  2. guardarProfissionais: the professional's numbers set aside whole;
//  3. the known names in any spelling (padraoDoNome), then their first names
//     alone (padraoDoPrenome);
//  4. trocas, in their order: e-mails, the numbers named by their word
//     (property, documents, health card, bank), the dates of a person's
//     acts, the numbers of a fixed shape, phones, addresses, CEPs, and last
//     any long number left;
//  5. semNomes: runs of capitalised words (nomesDaCorrida) and names in lower
//     case after a treatment, a role or an act (nomesEmMinusculas);
//  6. devolverProfissionais.
// The word lists below are the rules' data, each written once in comparison
// form (normalizarTexto); the patterns are built from them once, on first use.

// ------------------------------------------------------------ word lists

// The states' abbreviations.
constexpr const char* kUfs = "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO";

// Treatments before a name; after the short ones the words are a name even
// when the dictionary knows them all ("sra. maria aparecida souza"), while
// "senhora" is as often the polite "you" ("a senhora deverá") and "seu" a
// possessive ("seu documento").
constexpr const char* kTratamentosCurtos = "SR. SRA. SRTA. DR. DRA. DONA";
constexpr const char* kTratamentosLongos = "SENHOR SENHORA SEU";

// The roles a person is named in ("o confrontante", "herdeiros de"): words
// of the requirement, and a name's place after them.
constexpr const char* kPapeis =
    "ADQUIRENTE ADQUIRENTES CONFRONTANTE CONFRONTANTES CONJUGE ESPOLIO FALECIDA FALECIDO HERDEIRA HERDEIRAS "
    "HERDEIRO HERDEIROS INTERESSADA INTERESSADAS INTERESSADO INTERESSADOS INVENTARIANTE LINDEIRA LINDEIRAS "
    "LINDEIRO LINDEIROS OUTORGADA OUTORGADAS OUTORGADO OUTORGADOS OUTORGANTE OUTORGANTES POSSUIDOR POSSUIDORA "
    "POSSUIDORES PROCURADOR PROCURADORA PROCURADORES PROPRIETARIA PROPRIETARIAS PROPRIETARIO PROPRIETARIOS "
    "REQUERENTE REQUERENTES TESTEMUNHA TESTEMUNHAS TITULAR TRANSMITENTE TRANSMITENTES VIUVA VIUVO "
    "ANUENTE ANUENTES APRESENTANTE CEDENTE CEDENTES CESSIONARIA CESSIONARIO COMPRADOR COMPRADORA COMPRADORES "
    "CONFINANTE "
    "CONFINANTES DOADOR DOADORA DONATARIA DONATARIO INTERVENIENTE INTERVENIENTES REPRESENTANTE VENDEDOR VENDEDORA "
    "VENDEDORES VIZINHA VIZINHAS VIZINHO VIZINHOS";

// Kinship, a name's place too; no term, for "Filho" and "Neto" end names.
constexpr const char* kParentes = "ESPOSA ESPOSO FILHA FILHAS FILHO FILHOS MARIDO NETA NETAS NETO NETOS";

// The kinds of documents and acts (tipoDeDocumento).
constexpr const char* kTiposDeDocumento =
    "ALVARA ANOTACAO ATESTADO ATO AUTO AUTOS CARTA CERTIDAO CERTIDOES CERTIFICADO CONTRATO DECLARACAO DECLARACOES "
    "ESCRITURA FORMAL INSTRUMENTO LAUDO LICENCA MANDADO MEMORIAL PLANTA PROCURACAO RECIBO RELATORIO REQUERIMENTO "
    "TERMO";

// The acts and the documents of a person, followed by "de" and the name:
// "anuência de", "RG de", "certidão de casamento de".
constexpr const char* kAtos = "ANUENCIA ASSINATURA FIRMA NOME OBITO NASCIMENTO CASAMENTO RG CPF CNH CTPS IDENTIDADE";

// What is followed by "com" and a person: "tratar com"; a qualification
// too ("casada com").
constexpr const char* kComQuem = "CONTATO FALAR TRATAR";

// The words that place what follows: a town ("comarca de", "Imóveis de"), a
// river or a mountain of that name; the street kinds too (tiposDeLogradouro);
// and a bank, whose name is no person's ("Banco Itaú").
constexpr const char* kAntesDeLugar = "BANCO CAMARA CARTORIO CIDADE COMARCA CORREGO CRI DISTRITO ESTADO IMOVEIS "
                                      "LAGOA MUNICIPIO OFICIO PREFEITURA RI RIACHO RIBEIRAO RIO SERRA";

// First words of a town, a state, a district or a place ("São José dos
// Campos", "Boa Vista", "Minas Gerais", "Vila Nova"), which a person's name
// does not begin with; and kinds of places, before the place's name
// ("Bairro da Lagoinha").
constexpr const char* kComecosDeLugar =
    "AGUA AGUAS ALTA ALTO ANGRA BARAO BARRA BELA BELO BOA BOM CABO CACHOEIRA CAMPINA CAMPO CAMPOS ESPIRITO FEIRA "
    "FOZ GOVERNADOR JARDIM JUIZ LAGOA MATO MINAS MOGI MONTE MORRO NOVA NOVO PARQUE PASSO PONTA PORTO POUSO "
    "PRESIDENTE RIBEIRAO RIO SANTA SANTANA SANTO SAO SERRA TRES VALE VARZEA VILA VISCONDE "
    "ASSENTAMENTO BAIRRO CHACARA CORREGO DISTRITO ESTANCIA GLEBA POVOADO REGIAO SITIO";

// The particles that join a name's words, Brazilian and foreign ("da",
// "de la", "van der"), longest first where one begins another.
constexpr const char* kParticulas = "DA DAS DE DEL DELLA DI DO DOS DU E VAN VON";
constexpr const char* kParticulasCompostas = "DE_LA DE_LOS VAN_DEN VAN_DER VON_DER";

// A person's qualification after a name ("JOÃO PAULO SOUZA, BRASILEIRO,
// CASADO"): words of the requirement, and what names the one before them.
constexpr const char* kQualificacao =
    "BRASILEIRA BRASILEIRAS BRASILEIRO BRASILEIROS CASADA CASADAS CASADO CASADOS DIVORCIADA DIVORCIADO DOMICILIADA "
    "DOMICILIADO ESTRANGEIRA ESTRANGEIRAS ESTRANGEIRO ESTRANGEIROS INSCRITA INSCRITO NASCIDA NASCIDO PORTADOR "
    "PORTADORA RESIDENTE RESIDENTES SEPARADA SEPARADO SOLTEIRA SOLTEIRO";

// Numbers in words: "Prazo de Trinta Dias", and the dates a deed writes.
constexpr const char* kNumerais =
    "UM UMA DOIS DUAS TRES QUATRO CINCO SEIS SETE OITO NOVE DEZ ONZE DOZE TREZE QUATORZE CATORZE QUINZE DEZESSEIS "
    "DEZESSETE DEZOITO DEZENOVE VINTE TRINTA QUARENTA CINQUENTA SESSENTA SETENTA OITENTA NOVENTA CEM CENTO DUZENTOS "
    "TREZENTOS QUATROCENTOS QUINHENTOS SEISCENTOS SETECENTOS OITOCENTOS NOVECENTOS MIL";

// Capitalised words that are no one's name, besides the lists above.
constexpr const char* kTermos[] = {
    // Words a sentence begins with.
    "A AINDA AO AOS APOS AS ATE CABE CADA CASO COM COMO CONFORME CONSIDERANDO CONSTA CONSTAM DEVE DEVEM DEVERA "
    "DEVERAO DEVIDO EM ENTRE ESSA ESSE ESTA ESTE FALTA FALTAM FAVOR HA NA NAO NAS NO NOS OBS OBSERVACAO OU PARA "
    "PELA PELO POR QUANTO QUE SEGUE SEGUEM SEGUNDO SEM SOBRE SOLICITA SOLICITAMOS TAMBEM TODAS TODOS ATENCAO NOTE "
    // and the words that stand for a person without naming one: "de
    // ambos os cônjuges", "de próprio punho".
    "O OS SUA SEUS SUAS AMBOS AMBAS MESMO MESMA MESMOS MESMAS PROPRIO PROPRIA PROPRIOS PROPRIAS OUTRO OUTRA "
    "OUTROS OUTRAS DEMAIS QUALQUER "
    // and the verbs that make a sentence of what follows: "NÃO SERÁ ACEITA".
    "SER SERA SERAO SEJA SEJAM FOI FORAM ESTAO FICA FICAM",
    // What the office asks the engineer to do.
    "ADEQUAR AJUSTAR ANEXAR APRESENTAR APRESENTE ASSINAR ATUALIZAR AVERBAR COMPLEMENTAR COMPROVAR CONSTAR "
    "CORRIGIR DESCREVER EMITIR ENCAMINHAR ESCLARECER ESPECIFICAR INCLUIR INDICAR INFORMAR JUNTAR JUNTE MENCIONAR "
    "PROVIDENCIAR REAPRESENTAR RECOLHER RECONHECER REGULARIZAR RETIFICAR VERIFICAR NOTIFICAR INTIMAR COLHER OBTER "
    "ENVIAR LIGAR SOLICITAR REQUERER DEPOSITAR",
    // Documents and their words; MARCO, the landmark, is among the months, and
    // its plural is no term: "Marcos" is a first name as often.
    "ADITAMENTO ANEXO ANUENCIA AREA AREAS ASSINATURA ASSINATURAS ATUALIZADA ATUALIZADO AUSENCIA AVERBACAO CADASTRO "
    "CASAMENTO CERTIFICACAO COMPRA CONFRONTACAO DEBITOS DESCRITIVO DEVOLUTIVA DOCUMENTACAO DOCUMENTO DOCUMENTOS "
    "EMOLUMENTOS EXIGENCIA EXIGENCIAS GEORREFERENCIAMENTO IDENTIDADE IMOVEL IMOVEIS IMPOSTO INSCRICAO INTEIRO "
    "INVENTARIO MAPA MATRICULA NASCIMENTO NEGATIVA NOTA NOTAS OBITO ONUS PARTILHA PECA PECAS PERIMETRO PRAZO "
    "PRENOTACAO PRESERVACAO PROPRIEDADE PROTOCOLO PUBLICA PUBLICO REAIS REGISTRAL REGISTRO REGISTROS RESERVA "
    "RESPONSABILIDADE RESPONSAVEL RETIFICACAO RURAL SOCIAL TECNICA TECNICO TEOR TERRITORIAL TRANSCRICAO URBANO "
    "URBANA VENDA VERTICE VERTICES COPIA COPIAS AUTENTICADA AUTENTICADAS AUTENTICADO ORIGINAL ORIGINAIS SIMPLES "
    "QUALIFICACAO",
    // The words of documents' and acts' names, which the office writes in
    // capitals: "Declaração de Reconhecimento de Limites".
    "ABERTURA ACAO ACOES ADJUDICACAO ADMINISTRATIVA ALIENACAO ANTENUPCIAL APURACAO ARREMATACAO ARRENDAMENTO ATIVA "
    "AUTENTICIDADE AVALIACAO BENS CADASTRAL CANCELAMENTO CEDULA CESSAO CIVEIS CLAUSULA COMODATO COMPROMISSO "
    "COMUNHAO CONCORDANCIA CONDOMINIO CONFRONTACOES CREDITO CRIMINAIS DACAO DECLARATORIO DEMARCACAO "
    "DESMEMBRAMENTO DIREITOS DIVIDA DIVISAO DIVISAS DIVORCIO DOACAO DOMINIAL EDITAL ELEITOR ELEITORAL "
    "ESPECIFICACAO ESTAVEL EXECUTIVO EXISTENCIA EXTRAJUDICIAL FEDERAIS FIDUCIARIA FISCAL FRACIONAMENTO HABILITACAO "
    "HEREDITARIOS HIPOTECA HOMOLOGACAO IMPENHORABILIDADE INALIENABILIDADE INCOMUNICABILIDADE INCORPORACAO "
    "INEXISTENCIA INFORMACAO INSTITUICAO INTERDICAO JUDICIAL LEGAL LEVANTAMENTO LIMITES LOCALIZACAO LOTEAMENTO "
    "MANSA MANUTENCAO MARITAL NOTIFICACAO OPOSICAO OUTORGA PACIFICA PACTO PARCELAMENTO PARTICULAR PENHORA PERMUTA "
    "PESSOAIS POSSE POSSESSORIA POSSESSORIOS QUITACAO RATIFICACAO RECONHECIMENTO REGIME REGULARIDADE REGULARIZACAO "
    "REIPERSECUTORIAS RELATIVOS REMEMBRAMENTO RESIDENCIA SENTENCA SEPARACAO SERVIDAO TITULO TOPOGRAFICA "
    "TOPOGRAFICO TRIBUTOS UNIFICACAO USUCAPIAO UXORIA VALOR VENAL VINTENARIA VISTORIA",
    // Institutions, offices and the law.
    "AGRARIA AGRONOMIA AMBIENTAL ARTIGO BANCO BRASIL CAIXA CAPITULO CARTORIO CIVIL CODIGO COMARCA COMERCIAL "
    "CONSELHO CONSTITUICAO CORREGEDORIA DECRETO DIARIO ENGENHARIA ENGENHEIRO ESCREVENTE ESTADO ESTADUAL FAZENDA "
    "FEDERAL FLORESTAL FUNDIARIA GERAL GESTAO INCISO INSTITUTO INSTRUCAO JUNTA JUSTICA LEI MANUAL MINISTERIO "
    "MUNICIPAL MUNICIPIO NORMA NORMAS NORMATIVA OFICIAL OFICIO PARAGRAFO PESSOAS PODER PORTARIA PREFEITURA "
    "PROVIMENTO RECEITA REFORMA REGIONAL RESOLUCAO SECAO SECRETARIA SERVICO SERVICOS SISTEMA SUBSTITUTO TABELIAO "
    "TABELIONATO TRIBUNAL UNIAO VARA ALINEA ANEXOS ITEM CIVEL CRIMINAL SUCESSOES FORUM",
    // Offices, which "Sr." or "D." (Digno) may stand before.
    "CORREGEDOR DELEGADO DESEMBARGADOR DIRETOR JUIZ JUIZA PREFEITO PRESIDENTE PROMOTOR PROMOTORA REGISTRADOR "
    "REGISTRADORA SECRETARIO TABELIA NACIONAL MIGRATORIO",
    // Acronyms.
    "ABNT ADA APP ART CAR CCIR CEP CFT CND CNDT CNH CNJ CNPJ CNS CPF CREA CRI CTPS DATUM DITR GNSS IBAMA IBGE INCRA "
    "ITBI ITCMD ITR NBR NIRF NIS NIT ONR PASEP PIS RG RI RRT SHP SIGEF SIRGAS SNCR SPU TRT UF UTM WHATSAPP",
    // States written whole, directions, months and days.
    "AMAPA AMAZONAS BAHIA GOIAS NORTE SUL LESTE OESTE NORDESTE NOROESTE SUDESTE SUDOESTE JANEIRO FEVEREIRO MARCO "
    "ABRIL MAIO JUNHO JULHO AGOSTO SETEMBRO OUTUBRO NOVEMBRO DEZEMBRO DOMINGO",
};

// How far around a name the words that place it are read: a role or a
// treatment before it, a state or a qualification after it.
constexpr qsizetype kAntesDoNome = 40;
constexpr qsizetype kDepoisDoNome = 40;
constexpr qsizetype kAteAUf = 12;
// The longest abbreviation a capitalised word with a dot may be ("Cap.").
constexpr qsizetype kAbreviatura = 4;
// How many words in small letters after a role or an act are a name
// whatever the dictionary says of them.
constexpr size_t kPalavrasDeUmNome = 3;

// "nº", "n.º", "n°", "no", "n.", "número", with what may stand around them.
constexpr const char* kNumeroAbreviado = "(?:n\\.?\\s?[º°o]\\.?|n\\.|n[úu]mero)";

// ------------------------------------------------------------ one form

// The private-use characters that hold the professional's numbers while the
// rules run (guardarProfissionais).
constexpr char16_t kGuardado = 0xE000;
constexpr char16_t kUltimoGuardado = 0xF8FF;

// Text copied from a PDF carries its accents as marks of their own and its
// apostrophes in typographic forms: the rules below, and the known names,
// meet one form of each. A private-use character of the text itself, which
// means nothing in a note, becomes U+FFFD, so that none is taken for a
// number set aside.
QString formaComum(const QString& texto)
{
    static constexpr std::array<char16_t, 7> apostrofos = {u'\u2019', u'\u2018', u'\u02BC', u'\u00B4',
                                                           u'`',      u'\u2032', u'\uFF07'};
    QString t = texto.normalized(QString::NormalizationForm_C);
    for (QChar& c : t) {
        if (std::find(apostrofos.begin(), apostrofos.end(), c.unicode()) != apostrofos.end())
            c = QLatin1Char('\'');
        else if (c.unicode() >= kGuardado && c.unicode() <= kUltimoGuardado)
            c = QChar::ReplacementCharacter;
    }
    return t;
}

// A word in comparison form (normalizarTexto) as a pattern that meets it
// with or without its accents; the case is the caller's option.
QString padraoDaPalavra(const QString& forma)
{
    static const std::pair<QChar, const char*> letras[] = {
        {QLatin1Char('A'), "[aáàâãä]"}, {QLatin1Char('E'), "[eéèêë]"}, {QLatin1Char('I'), "[iíìîï]"},
        {QLatin1Char('O'), "[oóòôõö]"}, {QLatin1Char('U'), "[uúùûü]"}, {QLatin1Char('C'), "[cç]"},
        {QLatin1Char('N'), "[nñ]"}};
    QString p;
    for (const QChar c : forma) {
        const auto* troca =
            std::find_if(std::begin(letras), std::end(letras), [c](const auto& l) { return l.first == c; });
        p += troca != std::end(letras) ? QString::fromUtf8(troca->second) : QRegularExpression::escape(QString(c));
    }
    return p;
}

// The words of a list, split at its blanks; in a compound ("DE_LA") an
// underscore stands for a blank.
QStringList palavrasDe(const char* lista)
{
    QStringList palavras = QString::fromUtf8(lista).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& p : palavras)
        p.replace(QLatin1Char('_'), QLatin1Char(' '));
    return palavras;
}

// The words as an alternation that meets each in any case, with or without
// its accents, with any blanks inside a compound; longest first, so that no
// word is taken for its beginning ("senhor" of "senhora").
QString alternativa(QStringList palavras)
{
    std::stable_sort(palavras.begin(), palavras.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList padroes;
    for (const QString& p : palavras)
        padroes << padraoDaPalavra(p).replace(QStringLiteral("\\ "), QStringLiteral("\\s+"));
    return QStringLiteral("(?i:") + padroes.join(QLatin1Char('|')) + QStringLiteral(")");
}

// ---------------------------------------------------------- street kinds

// The kinds of street, as a return note writes them; a final dot marks an
// abbreviation, met with or without its dot ("Av. Brasil", "Av Brasil"),
// save one of a single letter, which is a street only with it ("R. Treze
// de Maio"). The address rule, the terms and the words that place what
// follows all read this list.
const QStringList& tiposDeLogradouro()
{
    static const QStringList tipos =
        QStringLiteral("rua r. avenida av. travessa trav. tv. alameda al. estrada estr. rodovia rod. praça pça. pç. "
                       "largo lgo. via viela beco quadra qd.")
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return tipos;
}

// Any street kind, in any case, with or without accents.
const QString& padraoDeLogradouro()
{
    static const QString padrao = [] {
        QStringList alternativas;
        for (const QString& tipo : tiposDeLogradouro()) {
            const QString forma = normalizarTexto(tipo);
            const QString ponto = !tipo.endsWith(QLatin1Char('.')) ? QString()
                                  : forma.size() == 1              ? QStringLiteral("\\.")
                                                                   : QStringLiteral("\\.?");
            alternativas << padraoDaPalavra(forma) + ponto;
        }
        return QStringLiteral("(?i:") + alternativas.join(QLatin1Char('|')) + QStringLiteral(")");
    }();
    return padrao;
}

// A street kind in comparison form; a single letter ("R.") is no term: it
// is as likely a name's initial.
bool tipoDeLogradouro(const QString& forma)
{
    static const QSet<QString> formas = [] {
        QSet<QString> f;
        for (const QString& tipo : tiposDeLogradouro()) {
            if (normalizarTexto(tipo).size() > 1)
                f.insert(normalizarTexto(tipo));
        }
        return f;
    }();
    return formas.contains(forma);
}

// ------------------------------------------------------- the lists' places

// A pattern written with the places of the lists: "{nº}", "{UF}",
// "{tratamento}", "{papel}" (a role or kinship, its "de" and colon),
// "{ato}" (with its "de"), "{com}" (with its "com"), "{lugar}" (a word that
// places a town, a river or a street).
QString montar(QString molde)
{
    static const std::vector<std::pair<QString, QString>> lugares = [] {
        const QString tratamentos = alternativa(palavrasDe(kTratamentosCurtos) + palavrasDe(kTratamentosLongos));
        return std::vector<std::pair<QString, QString>>{
            {QStringLiteral("{nº}"), QString::fromUtf8(kNumeroAbreviado)},
            {QStringLiteral("{UF}"), palavrasDe(kUfs).join(QLatin1Char('|'))},
            {QStringLiteral("{tratamento}"), tratamentos},
            {QStringLiteral("{papel}"), alternativa(palavrasDe(kPapeis) + palavrasDe(kParentes))
                                            + QStringLiteral("(?:\\s+d[aeo]s?(?!\\w))?\\s*[:,]?")},
            {QStringLiteral("{ato}"), alternativa(palavrasDe(kAtos)) + QStringLiteral("\\s+d[aeo]s?(?!\\w)")},
            {QStringLiteral("{com}"), alternativa(palavrasDe(kComQuem) + palavrasDe(kQualificacao))
                                          + QStringLiteral("\\s+com(?:\\s+[oa])?(?!\\w)")},
            {QStringLiteral("{lugar}"), QStringLiteral("(?:") + alternativa(palavrasDe(kAntesDeLugar))
                                            + QStringLiteral("(?:\\s+(?i:municipal))?|") + padraoDeLogradouro()
                                            + QStringLiteral(")")},
        };
    }();
    for (const auto& [lugar, padrao] : lugares)
        molde.replace(lugar, padrao);
    return molde;
}

// A pattern of montar, with Unicode properties and the options given.
QRegularExpression compilar(const QString& molde, QRegularExpression::PatternOptions opcoes = {})
{
    return QRegularExpression(montar(molde), opcoes | QRegularExpression::UseUnicodePropertiesOption);
}

// ---------------------------------------------------------- known names

bool particula(const QString& palavra);

// A known name of two words or more in any spelling an office writes it:
// any case, with or without its accents and its particles, any blanks
// between its words; a word before the last as its initial ("S. P. de
// Almeida"); the surnames first, with or without a comma ("ALMEIDA,
// Sebastião Pereira de", "Pereira de Almeida, Sebastião"). Whole words
// only; empty for a shorter name.
QRegularExpression padraoDoNome(const QString& nome)
{
    QStringList palavras;
    for (const QString& palavra : normalizarTexto(formaComum(nome)).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!particula(palavra))
            palavras << palavra;
    }
    if (palavras.size() < 2) // one word alone ("Rio", "Maria") is no name to be sure of
        return {};
    static const QString separa =
        QStringLiteral("\\s*(?:(?<=\\s)") + alternativa(palavrasDe(kParticulas)) + QStringLiteral("\\s+)?");
    const auto inteira = [](const QString& p) { return padraoDaPalavra(p); };
    const auto ouInicial = [](const QString& p) {
        return QStringLiteral("(?:") + padraoDaPalavra(p) + QStringLiteral("|") + padraoDaPalavra(p.left(1))
               + QStringLiteral("\\.)");
    };
    // The words from..to, joined as a name joins them.
    const auto trecho = [&](qsizetype de, qsizetype ate, auto forma) {
        QStringList partes;
        for (qsizetype i = de; i < ate; ++i)
            partes << forma(palavras.at(i));
        return partes.join(separa);
    };
    QStringList formas;
    formas << trecho(0, palavras.size() - 1, ouInicial) + separa + inteira(palavras.back());
    for (qsizetype k = 1; k < palavras.size(); ++k)
        formas << trecho(k, palavras.size(), inteira) + QStringLiteral("\\s*,?\\s*") + trecho(0, k, ouInicial)
                      + QStringLiteral("(?:\\s+") + alternativa(palavrasDe(kParticulas)) + QStringLiteral(")?");
    return QRegularExpression(
        QStringLiteral("(?<!\\w)(?:") + formas.join(QLatin1Char('|')) + QStringLiteral(")(?![\\w'])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

bool termo(const QString& forma);
bool comecoDeLugar(const QString& forma);

// The first name alone of a known name of two words or more ("os herdeiros
// de Sebastião"), whose whole name is masked: empty when it is short, a
// term, a place's first word, or a company's ("a Agropecuária" of
// "Agropecuária Vale do Corumbá Ltda." is the word).
QRegularExpression padraoDoPrenome(const QString& nome)
{
    const QStringList palavras = normalizarTexto(formaComum(nome)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    static const QRegularExpression empresa(QStringLiteral("^(?:LTDA\\.?|S\\.?/?A\\.?|EIRELI|EPP|ME|CIA\\.?)$"));
    if (palavras.size() < 2 || palavras.front().size() < 3 || termo(palavras.front()) || comecoDeLugar(palavras.front())
        || empresa.match(palavras.back()).hasMatch())
        return {};
    // Nor after a place's first word: "São Sebastião" is a town.
    static const QString depoisDeLugar = [] {
        QStringList comecos;
        for (const QString& comeco : palavrasDe(kComecosDeLugar))
            comecos << padraoDaPalavra(comeco) + QStringLiteral("\\s");
        return QStringLiteral("(?<!") + comecos.join(QLatin1Char('|')) + QStringLiteral(")");
    }();
    return QRegularExpression(QStringLiteral("(?<![\\w'\\[])") + depoisDeLugar + padraoDaPalavra(palavras.front())
                                  + QStringLiteral("(?![\\w'])"),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::UseUnicodePropertiesOption);
}

struct PadroesDoNome
{
    QRegularExpression nome;
    QRegularExpression prenome;
};

// The patterns of a known name, built once: the return-notes window passes
// every line through anonimizar with the same names. Kept per thread, and
// for the last names asked only.
const PadroesDoNome& padroesDoNome(const QString& nome)
{
    constexpr qsizetype kNomesGuardados = 256;
    thread_local QHash<QString, PadroesDoNome> guardados;
    const auto achado = guardados.constFind(nome);
    if (achado != guardados.cend())
        return *achado;
    if (guardados.size() >= kNomesGuardados)
        guardados.clear();
    return *guardados.insert(nome, {padraoDoNome(nome), padraoDoPrenome(nome)});
}

// A first name is one where it begins with a capital: "rosa" is a colour.
bool comMaiuscula(const QRegularExpressionMatch& m)
{
    return m.captured().front().isUpper();
}

// ------------------------------------------------- the professional's data

// The technical responsible's professional numbers stay as written, and no
// rule below may read one as a phone, a CPF or a name's part: "CREA-SP
// 5061234567", "TRT nº BR20230123456", "ART 28027230201234567", the INCRA
// credential. Each is set aside as one private-use character while the
// other rules run.
QString guardarProfissionais(const QString& texto, QStringList* guardados)
{
    static const QRegularExpression profissional =
        compilar(QStringLiteral("\\b(?:CREA|CFTA?|CAU|CRT|CONFEA|ART|TRT|RRT|credenciamento|credencial|"
                                "c[óo]digo\\s+(?:de\\s+)?credenciamento)(?:\\s*[-/]\\s*[A-Z]{2}(?!\\w))?"
                                "(?:\\s+(?:no\\s+|junto\\s+ao\\s+)?INCRA)?\\s*:?\\s*(?:(?:sob\\s+(?:o\\s+)?)?"
                                "(?:{nº}|c[óo]digo)\\s*:?\\s*)?[A-Z]{0,4}-?\\d(?:[\\w./-]*\\w)?"),
                 QRegularExpression::CaseInsensitiveOption);
    QString t;
    qsizetype copiado = 0;
    for (auto it = profissional.globalMatch(texto); it.hasNext() && kGuardado + guardados->size() <= kUltimoGuardado;) {
        const QRegularExpressionMatch m = it.next();
        t += QStringView(texto).mid(copiado, m.capturedStart() - copiado);
        t += QChar(char16_t(kGuardado + guardados->size()));
        guardados->append(m.captured());
        copiado = m.capturedEnd();
    }
    t += QStringView(texto).mid(copiado);
    return t;
}

QString devolverProfissionais(QString texto, const QStringList& guardados)
{
    for (qsizetype i = 0; i < guardados.size(); ++i)
        texto.replace(QChar(char16_t(kGuardado + i)), guardados.at(i));
    return texto;
}

// ------------------------------------------------- numbers and addresses

bool tipoDeDocumento(const QString& forma);

// Every match of padrao replaced by por; with vale, only the matches it
// accepts, and then por is taken as it is (no "\\1").
struct Troca
{
    QRegularExpression padrao;
    QString por;
    bool (*vale)(const QRegularExpressionMatch&) = nullptr;
};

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

// A number of a fixed shape taken only whole: no digit and no letter (a
// code's, "BR2023…") right before or after it, save the label glued to it
// ("nº123…", "CPF123…").
QString sozinho(const char* padrao)
{
    return QStringLiteral("(?:(?<=CPF)|(?<=CNPJ)|(?<![\\d\\p{Lu}\\p{Ll}]))") + QString::fromUtf8(padrao)
           + QStringLiteral("(?![\\d\\p{Lu}\\p{Ll}])");
}

// A date in words, as a deed writes it: "três dias do mês de junho de mil
// novecentos e quarenta e dois", "primeiro de maio de 1950".
const QString& dataPorExtenso()
{
    static const QString data = [] {
        const QString numeral =
            alternativa(palavrasDe(kNumerais) << QStringLiteral("PRIMEIRO")) + QStringLiteral("(?!\\w)");
        const QString varios = numeral + QStringLiteral("(?:\\s+(?:e\\s+)?") + numeral + QStringLiteral(")*");
        return varios
               + QStringLiteral(
                   "\\s+(?:dias?\\s+)?(?:do\\s+m[êe]s\\s+)?de\\s+\\p{L}+\\.?\\s+(?:do\\s+ano\\s+)?de\\s+(?:")
               + varios + QStringLiteral("|\\d{4})");
    }();
    return data;
}

// In the order they are applied, each to the result of the one before: the
// numbers named by their word first (a CCIR is no CPF and no phone), then
// the numbers of a fixed shape, longest first, so that the looser phone rule
// does not take a CNPJ or a CPF apart, then the addresses, and last what
// long number is left. A number is taken whole or not at all: no digit may
// stand right before or after it.
const std::vector<Troca>& trocas()
{
    const auto semCaixa = QRegularExpression::CaseInsensitiveOption;
    // A number that singles out a property, or a list of them ("matrículas
    // 1.234 e 1.235"): digits first, then digits, letters, ".", "-" and "/",
    // ending in a letter or digit ("12.345." loses only its digits), never an
    // ordinal ("no 1º Ofício" is the office); a CAR starts with its UF. A
    // number after the first has three digits at least: "matrícula 12.345,
    // 30 dias" keeps its deadline.
    static const QString numero = QStringLiteral("(?:[A-Z]{2}-)?\\d(?:[\\w./-]*[A-Za-z0-9])?(?![º°ª\\w])");
    static const QString depoisDaPalavra = montar(QStringLiteral("[\\s:]*(?:(?:sob\\s+(?:o\\s+)?)?{nº}\\s*:?\\s*)?"));
    static const std::vector<Troca> lista = {
        {compilar(QStringLiteral("[\\w.+-]+@[\\w-]+\\.[\\w.]+")), QStringLiteral("[e-mail]")},
        // The word stays: the office's wording is what the bank learns from.
        // A CCIR is issued for a year: "CCIR 2025" names the year, not the
        // property.
        {compilar(QStringLiteral("\\b(?:(CCIR)") + depoisDaPalavra
                      + QStringLiteral(
                          "(?!(?:19|20)\\d\\d(?:\\s*[/-]\\s*(?:19|20)?\\d\\d)*(?![\\w./-]))|(matr[ií]culas?|mat\\.|"
                          "prenota[cç][aã]o|transcri[cç](?:[aã]o|[oõ]es)|protocolo|CAR|NIRF|SNCR|"
                          "c[oó]digo do im[oó]vel(?: rural)?)")
                      + depoisDaPalavra + QStringLiteral(")") + numero
                      + QStringLiteral("(?:(?:\\s*,\\s*|\\s+e\\s+)(?:{nº}\\s*)?(?=[\\d.]{3})") + numero
                      + QStringLiteral(")*"),
                  semCaixa),
         QStringLiteral("\\1\\2 [nº]")},
        // The numbers of a person's other documents, the word kept as above.
        // A voter's registration is written in groups ("0123 4567 8901"): a
        // group after a blank has three digits at least, so that "CNH
        // 12345678900 30 dias" keeps its deadline.
        {compilar(QStringLiteral("\\b(t[ií]tulo\\s+(?:de\\s+)?eleitor(?:al)?|(?:PIS|PASEP|NIS|NIT)"
                                 "(?:\\s*/\\s*(?:PIS|PASEP|NIS|NIT))*|CNH|"
                                 "carteira\\s+(?:nacional\\s+)?de\\s+habilita[cç][aã]o)")
                      + depoisDaPalavra + QStringLiteral("\\d(?:[\\d./-]*\\d)?(?:\\s\\d{3}(?:[\\d./-]*\\d)?)*(?!\\w)"),
                  semCaixa),
         QStringLiteral("\\1 [nº]")},
        // A work card with its series ("CTPS 1234567 série 001-0/GO"), a
        // passport or a migrant's registration, whose numbers may begin with
        // letters ("FZ123456", "V123456-7").
        {compilar(
             QStringLiteral("\\b(CTPS|carteira\\s+de\\s+trabalho(?:\\s+e\\s+previd[êe]ncia\\s+social)?|"
                            "passaporte|RNM|RNE|registro\\s+nacional\\s+(?:migrat[óo]rio|de\\s+estrangeiros))")
                 + depoisDaPalavra
                 + QStringLiteral("[A-Z]{0,3}-?\\d(?:[\\w./-]*[A-Za-z0-9])?(?:\\s*,?\\s*s[ée]rie\\s*(?:{nº}\\s*)?[\\w./"
                                  "-]*\\d(?:\\s*[/-]\\s*[A-Z]{2}(?!\\w))?)?(?!\\w)"),
             semCaixa),
         QStringLiteral("\\1 [nº]")},
        // A health card, of fifteen digits: the office's CNS has six.
        {compilar(QStringLiteral("\\b(cart[ãa]o\\s+(?:do\\s+)?SUS|cart[ãa]o\\s+nacional\\s+de\\s+sa[úu]de|CNS)")
                      + depoisDaPalavra + QStringLiteral("\\d{3}\\s?\\d{4}\\s?\\d{4}\\s?\\d{4}(?!\\w)"),
                  semCaixa),
         QStringLiteral("\\1 [nº]")},
        // A bank's agency and account: "agência 1234-5, c/c 12345-6".
        {compilar(
             QStringLiteral("\\b(ag[êe]ncia|ag\\.|conta(?:\\s+(?:corrente|poupan[çc]a|banc[áa]ria))?|c/c|c\\.c\\.)")
                 + depoisDaPalavra + QStringLiteral("\\d[\\d.]{2,}(?:-[\\dxX])?(?![\\w-])"),
             semCaixa),
         QStringLiteral("\\1 [nº]")},
        // A date of birth, the words that say so kept; other dates (a deed's,
        // a certificate's) stay. The date in figures, with its month in
        // words or abbreviated ("7 de jan. de 1949"), or all in words as a
        // deed writes it ("aos três dias do mês de junho de mil novecentos e
        // quarenta e dois").
        {compilar(
             QStringLiteral(
                 "\\b(nascid[oa]s?(?:\\s*\\([oa]\\))?(?:\\s+(?:em|aos?|a|no\\s+dia))?|data\\s+de\\s+nasc(?:imento|\\.)|"
                 "nasc\\.|(?-i:DN)|D\\.N\\.|"
                 // A marriage's and a death's.
                 "(?:casad[oa]s?|casaram(?:-se)?|falecid[oa]s?|faleceu|(?:casamento|[óo]bito)(?:\\s+(?:realizado|"
                 "celebrado|ocorrido))?)"
                 "\\s+(?:em|aos?|a|no\\s+dia)|data\\s+d[oe]\\s+(?:[óo]bito|casamento|falecimento))\\s*:?\\s*(?:\\d{1,2}"
                 "\\s*([/.-])\\s*\\d{1,2}\\s*\\2\\s*\\d{2,4}|"
                 "\\d{1,2}º?\\s+de\\s+\\p{L}+\\.?\\s+de\\s+\\d{4}|\\d{4}-\\d{2}-\\d{2}|")
                 + dataPorExtenso() + QStringLiteral(")(?![\\d\\w])"),
             semCaixa),
         QStringLiteral("\\1 [data]")},
        {compilar(sozinho("\\d{2}[. ]?\\d{3}[. ]?\\d{3}[/. ]?\\d{4}[-. ]?\\d{2}")), QStringLiteral("[CNPJ]")},
        // "123.456.789-09", "123.456.789.09", "123 456 789 09", "12345678909", "nº123…".
        {compilar(sozinho("\\d{3}[. ]?\\d{3}[. ]?\\d{3}[-. /]?\\d{2}")), QStringLiteral("[CPF]")},
        // The issuer ("SSP/SP", "SSP-SP") goes with the number; "MG-12.345.678"
        // is how Minas writes it. "RG e CPF" has no number and stays.
        {compilar(
             QStringLiteral(
                 "\\b(?:RG|R\\.G\\.|C\\.I\\.|(?-i:CI)|c[ée]dula(?:\\s+de\\s+identidade)?|"
                 "carteira de "
                 "identidade|identidade)\\s*:?\\s*(?:{nº}\\s*:?\\s*)?(?:[A-Z]{2}-?)?\\d(?:[\\d.\\-]*[\\dX])?(?!\\w)"
                 "(?:\\s*-?\\s*[A-Z]{2,6}\\s*[/-]\\s*[A-Z]{2}(?!\\w))?"),
             semCaixa),
         QStringLiteral("[RG]")},
        // An identity number known by its issuer alone: "34.567.890-2 SSP/GO".
        {compilar(
             QStringLiteral("(?<![\\w.,/-])(?:[A-Z]{2}-?)?\\d[\\d.]{4,}(?:-?[\\dX])?\\s*-?\\s*[A-Z]{2,7}\\s*[/-]\\s*"
                            "(?:{UF})(?!\\w)")),
         QStringLiteral("[RG]")},
        // An identity number by its shape alone: "12.345.678-9".
        {compilar(QStringLiteral("(?<![\\w.,/-])\\d{1,2}\\.\\d{3}\\.\\d{3}-[\\dxX](?![\\w.-]|,\\d)")),
         QStringLiteral("[RG]")},
        {compilar(sozinho("(?:\\+55\\s?)?\\(?\\d{2}\\)?[\\s.-]?(?:9[\\s.-]?)?\\d{4}[\\s.-]?\\d{4}")),
         QStringLiteral("[telefone]")},
        // A number without its area code only after the word that says so;
        // a mobile's 9 may stand apart ("9 8123-4567").
        {compilar(QStringLiteral("\\b(tel\\.?|telefone|fone|celular|cel\\.|whatsapp)(\\s*:?\\s*)"
                                 "(?:9[\\s.-]?)?\\d{4}[\\s.-]?\\d{4}(?!\\d)"),
                  semCaixa),
         QStringLiteral("\\1\\2[telefone]")},
        // A mobile's nine digits need no word before them: "tratar com o
        // filho, 98765-4321".
        {compilar(QStringLiteral("(?<![\\w/-])(?<!\\d[.,])9\\d{4}[.-]?\\d{4}(?![\\w/-]|[.,]\\d)")),
         QStringLiteral("[telefone]")},
        // A landline's eight digits, with their dash: "ligar 3271-1234".
        {compilar(QStringLiteral("(?<![\\w/.,-])[2-5]\\d{3}-\\d{4}(?![\\w-]|[.,]\\d)")), QStringLiteral("[telefone]")},
        // A street kind, its name, and a number: with the complement, the
        // district and the CEP that follow. A road without a number ("Estrada
        // Municipal SLV-040", "Rodovia SP-270, km 112") is no one's address.
        {compilar(
             QStringLiteral("(?<!\\w)") + padraoDeLogradouro()
             + QStringLiteral(
                 // The name: capitalised words, abbreviations, numbers and particles.
                 "(?<nome>(?:\\s+(?:\\p{Lu}[\\w']*|\\p{Lu}\\p{Ll}{0,3}\\.|\\d+[º°ª]?(?!\\d)|d[aeo]s?|e)){1,8}?)"
                 "\\s*,?\\s*(?:(?i:{nº}\\s*)?(?:\\d+(?:\\.\\d{3})*(?:-?[A-Za-z])?|(?i:s\\.?/\\s?n[º°]?))(?![\\w/])"
                 // A count or a length is no house number: "via Correios,
                 // 2 vias", "Avenida Goiás, 12,50 m".
                 "(?!,\\d|\\s*(?i:vias?|c[óo]pias?|dias|meses|anos|m|metros|km|ha|hectares)(?!\\w))"
                 "(?:(?:\\s*[,-]\\s*|\\s+)(?i:ap(?:to|artamento)?|casa|bloco|bl|sala|sl|conj(?:unto)?|lote|lt|"
                 "quadra|qd|andar|loja|torre|fundos|frente)\\.?(?:\\s*(?i:{nº}\\s*)?(?:\\d\\w*|[A-Z](?!\\w)))?)*"
                 // The planned towns' lot and block instead of a house number:
                 // "Rua 9, Qd. 31, Lt. 12".
                 "|(?:(?:\\s*[,-]\\s*|\\s+)(?i:quadra|qd|lote|lt|chácara|ch)\\.?\\s*(?i:{nº}\\s*)?\\d+[A-Za-z]?(?![\\w/"
                 "]|,\\d))+)"
                 "(?:\\s*[,-]\\s*(?:[Bb]airro|Jardim|Jd\\.|Vila|Vl\\.|Parque|Pq\\.|Residencial|Loteamento|Conjunto|"
                 "Setor|Centro)"
                 "(?:\\s+(?:d[aeo]s?\\s+)?(?:\\p{Lu}[\\w']*|\\d+))*)?"
                 "(?:\\s*[,-]?\\s*(?:CEP\\s*:?\\s*)?\\d{2}\\.?\\d{3}-?\\d{3}(?!\\d))?")),
         QStringLiteral("[endereço]"), nomeDeRua},
        // Where a person lives, the street's kind left out: "residente na
        // Sete de Setembro, 123".
        {compilar(
             QStringLiteral("\\b((?i:residente|domiciliad[oa]s?|reside|mora|morador[a]?)\\s+(?i:(?:n[ao]s?|em|à)\\s+)?)"
                            "\\p{Lu}[\\w']*(?:\\s+(?:\\p{Lu}[\\w']*|d[aeo]s?|e|\\d+[º°ª]?)){0,7}?"
                            "\\s*,?\\s*(?i:{nº}\\s*)?\\d+[A-Za-z]?(?![\\w/]|,\\d)")),
         QStringLiteral("\\1[endereço]")},
        {compilar(QStringLiteral(
                      "\\b(?:caixa\\s+postal|cx\\.?\\s*postal|C\\.\\s?P\\.)\\s*:?\\s*(?:{nº}\\s*)?\\d+(?![\\w,.]\\d)"),
                  semCaixa),
         QStringLiteral("[endereço]")},
        {compilar(QStringLiteral("\\bCEP\\s*:?\\s*(?:{nº}\\s*)?\\d{2}\\.?\\d{3}-?\\d{3}(?!\\d)|"
                                 "(?<![\\d.,/-])\\d{5}-\\d{3}(?![\\d-])"),
                  semCaixa),
         QStringLiteral("[CEP]")},
        // Last, any number of seven digits or more left, in doubt a
        // person's: not a measure, an amount, a coordinate, a date or a
        // citation with its year ("nº 1.234/2025"); or in the groups of a
        // voter's or a health card without its word ("0123 4567 8901"), not
        // a list of years.
        {compilar(QStringLiteral(
             "(?<![\\w./,-])(?<!R\\$)(?<!R\\$\\s)(?<!\\b[NEXYZ]\\s)(?<!\\b[NEXYZ][:=])(?<!\\b[NEXYZ][:=]\\s)"
             "(?!(?:19|20)\\d\\d-\\d\\d-\\d\\d(?!\\d))(?:\\d(?:[.-]?\\d){6,}|(?!(?:19|20)\\d\\d\\s)\\d{3,4}(?:\\s\\d{4}"
             "){2,3})"
             "(?![\\w/]|[.,-]\\d|\\s*(?:m²|m2|m|km|ha|metros|hectares|%)(?!\\w))")),
         QStringLiteral("[nº]")},
    };
    return lista;
}

// --------------------------------------------------------- people's names

// The kinds of documents and acts, in comparison form: what follows them
// in capitals is the document's name or its holder's, and no street is
// named with them.
bool tipoDeDocumento(const QString& forma)
{
    static const QSet<QString> tipos = [] {
        const QStringList lista = palavrasDe(kTiposDeDocumento);
        return QSet<QString>(lista.begin(), lista.end());
    }();
    return tipos.contains(forma);
}

// A Roman numeral: "Tabela III", "Cap. XIV".
bool romano(const QString& forma)
{
    static const QRegularExpression r(
        QStringLiteral("^(?=[IVXLCDM]{2})M{0,3}(?:CM|CD|D?C{0,3})(?:XC|XL|L?X{0,3})(?:IX|IV|V?I{0,3})$"));
    return r.match(forma).hasMatch();
}

// Capitalised words that are no one's name, in comparison form
// (normalizarTexto): the terms, the roles and acts, a person's qualification,
// numbers in words, the states, the kinds of documents and of streets (what
// follows a street kind is a street, which the address rule took when it had
// a number), Roman numerals.
bool termo(const QString& forma)
{
    static const QSet<QString> termos = [] {
        QStringList lista = palavrasDe(kPapeis) + palavrasDe(kAtos) + palavrasDe(kQualificacao) + palavrasDe(kComQuem)
                            + normalizarTexto(QString::fromUtf8(kTratamentosCurtos) + QLatin1Char(' ')
                                              + QString::fromUtf8(kTratamentosLongos))
                                  .split(QLatin1Char(' '))
                            + palavrasDe(kNumerais) + palavrasDe(kUfs);
        for (const char* parte : kTermos)
            lista += palavrasDe(parte);
        return QSet<QString>(lista.begin(), lista.end());
    }();
    return termos.contains(forma) || tipoDeDocumento(forma) || tipoDeLogradouro(forma) || romano(forma);
}

// The first word of a place's name (kComecosDeLugar), in comparison form.
bool comecoDeLugar(const QString& forma)
{
    static const QSet<QString> comecos = [] {
        const QStringList lista = palavrasDe(kComecosDeLugar);
        return QSet<QString>(lista.begin(), lista.end());
    }();
    return comecos.contains(forma);
}

// A particle of a name, alone or as a word of a compound ("la" of "de la").
bool particula(const QString& palavra)
{
    static const QSet<QString> particulas = [] {
        QStringList lista = palavrasDe(kParticulas);
        for (const QString& composta : palavrasDe(kParticulasCompostas))
            lista += composta.split(QLatin1Char(' '));
        return QSet<QString>(lista.begin(), lista.end());
    }();
    return particulas.contains(palavra.toUpper());
}

// The words that place what follows: a town ("comarca de", "Imóveis de"),
// a street or a river of that name. What follows them is no person. Save
// "via", which is a preposition as often ("notificar via Maria Souza Lima,
// procuradora"): after it, a name stays a name.
bool depoisDeLugar(const QString& antes)
{
    static const QRegularExpression via(QStringLiteral("\\bvia\\s+(?:(?:d[aeo]s?|em)\\s+)?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lugar =
        compilar(QStringLiteral("\\b{lugar}\\s+(?:(?:d[aeo]s?|em)\\s+)?$"), QRegularExpression::CaseInsensitiveOption);
    const QString fim = antes.right(kAntesDoNome);
    return lugar.match(fim).hasMatch() && !via.match(fim).hasMatch();
}

// A town followed by its state: "Ribeirão Preto/SP", "- SP", "(SP)".
bool antesDaUf(const QString& depois)
{
    static const QRegularExpression uf = compilar(QStringLiteral("^\\s*(?:[/–-]|\\()\\s*(?:{UF})(?!\\w)"));
    return uf.match(depois.left(kAteAUf)).hasMatch();
}

// Whether what comes before a name places it in a person's place: after a
// treatment or a role, ordinary words ("o Sr. Rocha") and a single word are
// a name too.
enum class Posicao { Outra, Papel, Tratamento };

Posicao posicaoAntes(const QString& antes)
{
    static const QRegularExpression tratamento =
        compilar(QStringLiteral("(?<!\\w){tratamento}\\s*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression papel =
        compilar(QStringLiteral("(?<!\\w)(?:{papel}|{ato}|{com})\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const QString fim = antes.right(kAntesDoNome);
    return tratamento.match(fim).hasMatch() ? Posicao::Tratamento
           : papel.match(fim).hasMatch()    ? Posicao::Papel
                                            : Posicao::Outra;
}

struct Trecho
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
};

// A verb's form ending as a noun does ("ribeiro", "silva" of "ribeirar",
// "silvar"), which may be a surname: a name goes on through it.
bool nominal(const QString& forma)
{
    return forma.endsWith(QLatin1Char('O')) || forma.endsWith(QLatin1Char('A'));
}

// A person's qualification after a name: "JOÃO PAULO SOUZA, BRASILEIRO,
// CASADO" names someone, whatever its words.
bool antesDaQualificacao(const QString& depois)
{
    static const QRegularExpression qualificacao =
        compilar(QStringLiteral("^\\s*,?\\s*(?:") + alternativa(palavrasDe(kQualificacao) + palavrasDe(kPapeis))
                     + QStringLiteral("(?!\\w)|natural\\s+de|filh[oa]\\s+de|maior\\b|menor\\b|CPF|RG\\b)"),
                 QRegularExpression::CaseInsensitiveOption);
    return qualificacao.match(depois.left(kDepoisDoNome)).hasMatch();
}

// A run in capitals whose words are all ordinary words of the language
// ("DEVERÁ SER APRESENTADA NO ORIGINAL"): many offices write whole notes so.
// Where a name stands (after a role, before a qualification) ordinary words
// are a name ("O CONFRONTANTE ROCHA PEREIRA") unless a verb is among them
// ("A PROPRIETÁRIA APRESENTOU CÓPIA AUTENTICADA").
bool comunsEmMaiusculas(const QString& texto, const std::vector<Trecho>& palavras, bool ondeHaNome);

// A word alone is a name after a treatment, a role or an act ("o Sr.
// Rocha", "o vizinho Dito", "a assinatura de Maria"), or in parentheses
// after a name it restates ("Dito (Benedito)"); written with small letters
// inside a sentence, not where a town stands ("em Sorocaba", ", Goiânia")
// and no abbreviation ("Cap."), when the dictionary does not know it
// ("tratar com Zuleide", "recebido por Thiago"). A word in capitals alone is
// an acronym.
bool palavraSoENome(const QString& texto, const Trecho& p, Posicao posicao, const std::vector<Trecho>& nomes)
{
    if (posicao != Posicao::Outra)
        return true;
    static const QRegularExpression depoisDeNome(QStringLiteral("\\[nome\\]\\s*\\(\\s*$"));
    const QString antes = texto.left(p.inicio);
    if (depoisDeNome.match(antes).hasMatch()
        || (!nomes.empty() && QStringView(texto).mid(nomes.back().fim, p.inicio - nomes.back().fim).trimmed() == u"("))
        return true;
    const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
    if (palavra == palavra.toUpper() || classeDaPalavra(normalizarTexto(palavra)) != ClasseDaPalavra::Desconhecida
        || antes.trimmed().isEmpty() || (palavra.size() <= kAbreviatura && texto.mid(p.fim, 1) == u"."))
        return false;
    static const QRegularExpression lugarOuInicio = compilar(
        QStringLiteral("(?:[.!?;,/–-]|\\b(?:em|de|da|do|das|dos|no|na|nos|nas|para|at[ée]|via|pela|pelo))\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return !lugarOuInicio.match(antes.right(kAntesDoNome)).hasMatch();
}

// A verb's form that opens a sentence ("Assinou S. P. de Almeida",
// "Notificar Maria Rosa"): the capital is the sentence's, not a name's.
bool verboQueAbreAFrase(const QString& texto, const Trecho& p)
{
    static const QRegularExpression fimDeFrase(QStringLiteral("[.!?;:]\\s*$"));
    const QString antes = texto.left(p.inicio);
    const QString forma = normalizarTexto(texto.mid(p.inicio, p.fim - p.inicio));
    return (antes.trimmed().isEmpty() || fimDeFrase.match(antes).hasMatch())
           && classeDaPalavra(forma) == ClasseDaPalavra::Verbal && !nominal(forma);
}

// The part of a run of capitalised words that names a person: from its
// first word that is no term to the last one before a term, particles
// between; two words of a name at least, or one where palavraSoENome says
// so, and no place. In capitals, ordinary words are a name where one
// stands, and a run in capitals inside a text in small letters stands where
// a name does (misto).
void nomesDaCorrida(const QString& texto, qsizetype inicio, qsizetype fim, bool misto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression palavra(QStringLiteral("\\S+"), QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Trecho> nomeAtual; // the words of the name being read
    auto fechar = [&] {
        const Posicao posicao = nomeAtual.empty() ? Posicao::Outra : posicaoAntes(texto.left(nomeAtual.front().inicio));
        // Tags alone ("[nome] e [nome]") are two names already.
        const bool soEtiquetas = std::all_of(nomeAtual.begin(), nomeAtual.end(),
                                             [&](const Trecho& p) { return texto.at(p.inicio) == QLatin1Char('['); });
        if (!soEtiquetas
            && (nomeAtual.size() >= 2
                || (nomeAtual.size() == 1 && palavraSoENome(texto, nomeAtual.front(), posicao, *nomes)))) {
            const Trecho t{nomeAtual.front().inicio, nomeAtual.back().fim};
            if (!comecoDeLugar(normalizarTexto(texto.mid(t.inicio, nomeAtual.front().fim - t.inicio)))
                && !depoisDeLugar(texto.left(t.inicio)) && !antesDaUf(texto.mid(t.fim))
                && !comunsEmMaiusculas(texto, nomeAtual,
                                       misto || posicao != Posicao::Outra || antesDaQualificacao(texto.mid(t.fim))))
                nomes->push_back(t);
        }
        nomeAtual.clear();
    };
    for (auto it = palavra.globalMatch(texto.mid(inicio, fim - inicio)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString p = m.captured();
        if (particula(p))
            continue; // joins the name's words, or stands between terms
        const Trecho trecho{inicio + m.capturedStart(), inicio + m.capturedEnd()};
        if (termo(normalizarTexto(p)) || (nomeAtual.empty() && verboQueAbreAFrase(texto, trecho)))
            fechar();
        else
            nomeAtual.push_back(trecho);
    }
    fechar();
}

bool comunsEmMaiusculas(const QString& texto, const std::vector<Trecho>& palavras, bool ondeHaNome)
{
    bool verbo = false;
    for (const Trecho& p : palavras) {
        const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
        const QString forma = normalizarTexto(palavra);
        const ClasseDaPalavra classe = classeDaPalavra(forma);
        if (palavra != palavra.toUpper() || classe == ClasseDaPalavra::Desconhecida)
            return false;
        // A sentence after a role begins with its verb ("A PROPRIETÁRIA
        // APRESENTOU"); further on, a verb's letters are a surname's as
        // often ("FRANCISCO DAS CHAGAS").
        verbo = verbo || (&p == &palavras.front() && classe == ClasseDaPalavra::Verbal && !nominal(forma));
    }
    return !ondeHaNome || verbo;
}

// A name typed without capitals after a treatment, a role or an act ("sra.
// joana ferreira lopes", "o confrontante pedro henrique alves", "assinatura
// de josé carlos oliveira"): the words up to a term or a verb's form after
// the first ("pedro" is one of "pedrar"), particles between. Three words are
// a name whatever the dictionary says, for it lists many names and surnames
// as ordinary words ("maria aparecida souza"); fewer, when one of them is a
// word it does not know: one after a treatment or an act, two after a role.
void nomesEmMinusculas(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression antes =
        compilar(QStringLiteral("(?<!\\w)(?:({tratamento})|({ato}|{com})|{papel})\\s*"),
                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression palavra(QStringLiteral("\\G(\\p{Ll}[\\p{Ll}'-]*)(?![\\w'\\[])\\s*"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    static const QStringList curtos = palavrasDe(kTratamentosCurtos);
    for (auto it = antes.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        std::vector<Trecho> nome;
        qsizetype particulas = 0; // particles read since the name's last word
        bool desconhecida = false;
        for (auto p = palavra.match(texto, m.capturedEnd()); p.hasMatch(); p = palavra.match(texto, p.capturedEnd())) {
            const QString forma = normalizarTexto(p.captured(1));
            if (particula(p.captured(1)) && !nome.empty()) {
                ++particulas;
                continue;
            }
            const ClasseDaPalavra classe = classeDaPalavra(forma);
            if (particulas > 1 || termo(forma) || (nome.empty() && particula(p.captured(1)))
                || (classe == ClasseDaPalavra::Verbal && !nominal(forma)))
                break;
            particulas = 0;
            desconhecida = desconhecida || classe == ClasseDaPalavra::Desconhecida;
            nome.push_back({p.capturedStart(1), p.capturedEnd(1)});
        }
        // After a short treatment the words are a name even when the
        // dictionary knows them all (kTratamentosCurtos).
        const bool tratamentoCurto = curtos.contains(semAcento(m.captured(1)).toUpper());
        const size_t minimo = m.capturedLength(1) > 0 || m.capturedLength(2) > 0 ? 1 : 2;
        if (!nome.empty()
            && (nome.size() >= kPalavrasDeUmNome || tratamentoCurto || (desconhecida && nome.size() >= minimo)))
            nomes->push_back({nome.front().inicio, nome.back().fim});
    }
}

// Every person's name the rule sees replaced by "[nome]": runs of words
// that begin with a capital (or are an initial, "J."), joined by blanks and
// one particle of Brazilian or foreign names ("da", "de", "do", "das",
// "dos", "e"; "de la", "van", "von", "di"; "d'Ávila" and "Jean-Luc" are
// words; a name an earlier pass tagged is a word too, so that what is left
// of it goes with it: "MARCOS [nome] PEREIRA"), read by nomesDaCorrida. Two
// particles in a row part two names: "de Maria Souza e de José Lima".
QString semNomes(const QString& texto)
{
    static const QString capital = QStringLiteral(
        "(?:\\p{Lu}[\\p{Lu}\\p{Ll}']*[\\p{Lu}\\p{Ll}](?:-\\p{Lu}[\\p{Lu}\\p{Ll}']*[\\p{Lu}\\p{Ll}])*|\\p{Lu}\\.|"
        "[dD]'[\\p{Lu}\\p{Ll}]+|\\[nome\\])");
    static const QRegularExpression corrida(
        QStringLiteral("(?<![\\w'\\[])") + capital + QStringLiteral("(?:(?:\\s+")
            + alternativa(palavrasDe(kParticulasCompostas) + palavrasDe(kParticulas)) + QStringLiteral(")?\\s+")
            + capital + QStringLiteral(")*(?![\\w'])"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Small letters outside the tags: a text not written in capitals.
    static const QRegularExpression minusculas(QStringLiteral("(?<!\\[)\\p{Ll}{2,}(?![\\p{L}]*\\])"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const bool misto = minusculas.match(texto).hasMatch();
    std::vector<Trecho> nomes;
    for (auto it = corrida.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        nomesDaCorrida(texto, m.capturedStart(), m.capturedEnd(), misto, &nomes);
    }
    nomesEmMinusculas(texto, &nomes);
    std::sort(nomes.begin(), nomes.end(), [](const Trecho& a, const Trecho& b) { return a.inicio < b.inicio; });
    // A name read twice ("o confrontante dona maria…" after the role and
    // after the treatment) is one.
    std::vector<Trecho> unidos;
    for (const Trecho& n : nomes) {
        if (!unidos.empty() && n.inicio <= unidos.back().fim)
            unidos.back().fim = std::max(unidos.back().fim, n.fim);
        else
            unidos.push_back(n);
    }
    QString t = texto;
    for (auto n = unidos.rbegin(); n != unidos.rend(); ++n)
        t.replace(n->inicio, n->fim - n->inicio, QStringLiteral("[nome]"));
    return t;
}

} // namespace

QString anonimizar(const QString& texto, const QStringList& nomes)
{
    QStringList guardados;
    QString t = guardarProfissionais(formaComum(texto), &guardados);
    for (const QString& nome : nomes) {
        const QRegularExpression& padrao = padroesDoNome(nome).nome;
        if (padrao.isValid() && !padrao.pattern().isEmpty())
            t.replace(padrao, QStringLiteral("[nome]"));
    }
    for (const QString& nome : nomes) {
        const QRegularExpression& padrao = padroesDoNome(nome).prenome;
        if (padrao.isValid() && !padrao.pattern().isEmpty())
            t = trocar(t, {padrao, QStringLiteral("[nome]"), comMaiuscula});
    }
    for (const Troca& troca : trocas())
        t = trocar(t, troca);
    return devolverProfissionais(semNomes(t), guardados);
}

} // namespace Zelvar
