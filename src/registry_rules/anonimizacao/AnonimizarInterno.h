#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// The building blocks of anonimizar, shared by its files: Anonimizar.cpp
// holds the rule's shape, the loop that runs the rules and their order;
// Palavras.cpp the word lists (read once from the resource
// anonimizar-palavras.txt) and the patterns made of them; each other file a
// few tables of rules: EmailsELinks.cpp the parsers of links and e-mails,
// NomesConhecidos.cpp the drawing's names, Documentos.cpp the numbers of
// documents and phones, Datas.cpp dates and what is left, Enderecos.cpp
// coordinates and addresses, Nomes.cpp people's names (with
// NomesEmPedacos.cpp and NomesEmOutrasFormas.cpp, the readers of names cut,
// turned or repeated, and FimDoNome.cpp, where a name ends), which Lugares.cpp tells from places' and
// NomesQueFicam.cpp from the names of laws, programmes, protected areas and
// domains.
namespace Zelvar::anonimizacao {

// ---- one form: Anonimizar.cpp

// The text in Unicode NFC (accents copied from a PDF as separate marks are
// letters again), its typographic apostrophes ("’") folded to "'".
QString formaComum(const QString& texto);

// ---- words and patterns: Palavras.cpp

// The words of one list of anonimizar-palavras.txt ("papeis", "prenomes"…),
// in comparison form; a compound's words joined by a blank ("de la").
const QStringList& palavrasDe(const char* lista);

// Whether the word, in comparison form (normalizarTexto), is in the list.
bool naLista(const char* lista, const QString& forma);

// A word in comparison form as a pattern that meets it with or without its
// accents; the case is the caller's option.
QString padraoDaPalavra(const QString& forma);

// The words as an alternation that meets each in any case, with or without
// its accents, any blanks inside a compound; longest first.
QString alternativa(QStringList palavras);

// A pattern written with the places of the lists, compiled with Unicode
// properties: "{nº}" ("nº", "n.º", "n°", "no", "n.", "número"), "{UF}",
// "{tratamento}", "{titulo}", "{papel}" (a role or kinship, its "de" and colon), "{ato}"
// (with its "de"), "{com}" (with its "com"), "{lugar}" (a word that places
// a town, a river or a street), "{rua}" (a street's kind).
QString montar(QString molde);
QRegularExpression compilar(const QString& molde, QRegularExpression::PatternOptions opcoes = {});

// Comparison form, word by word: capitalised words that are no one's name
// (the terms: roles, acts, documents, institutions, acronyms, street kinds,
// titles, numbers in words, Roman numerals…); a particle of a name; the
// first word of a place's name; a title before a person's name that may
// begin a town's too ("Senador", "Padre"); a kind of document; a street's
// kind.
bool termo(const QString& forma);
bool particula(const QString& palavra); // any case
bool comecoDeLugar(const QString& forma);
bool titulo(const QString& forma);
bool tipoDeDocumento(const QString& forma);
bool tipoDeLogradouro(const QString& forma);

// What a word says of a person, in comparison form: a first name (or a
// nickname) that is no word of the language; one that is ("rosa"); a
// surname or a word that ends a name ("silva", "filho").
bool prenome(const QString& forma);
bool prenomeQueEPalavra(const QString& forma);
bool sobrenome(const QString& forma);
// A first name, a nickname or a surname, in any case (the tag of a name
// masked already counts as one).
bool deGente(const QString& palavra);

// ---- the rules: Anonimizar.cpp

// The patterns of the rules that read letters in either case.
inline constexpr auto kSemCaixa = QRegularExpression::CaseInsensitiveOption;

// A stretch of the text, from inicio to fim (past its last letter). A
// person's name read on weak evidence alone (a first name or a surname of
// the lists and nothing of a person beside it, or the repeat of a name read
// elsewhere) is fraco: the preview shows it first.
struct Trecho
{
    qsizetype inicio = 0;
    qsizetype fim = 0;
    bool fraco = false;
};

// The ways a rule reads a text: the matches of a pattern it accepts, the
// stretches a reading of the whole text finds, those of one name the
// drawing knows, read once for each, or the text written anew by a parser
// whose parts each get a tag of their own (a link's values).
using Aceite = bool (*)(const QRegularExpressionMatch& achado);
using Leitura = std::vector<Trecho> (*)(const QString& texto);
using LeituraDoConhecido = std::vector<Trecho> (*)(const QString& texto, const QString& conhecido);
using Reescrita = QString (*)(const QString& texto, const QStringList& nomes);

// What a rule takes of a text, in one of those ways. A pattern's matches,
// all of them when no vale is given, or those vale accepts.
struct Tomada
{
    Tomada(QRegularExpression padrao, Aceite vale = nullptr) : padrao(std::move(padrao)), vale(vale) {}
    Tomada(Leitura leitura) : leitura(leitura) {}
    Tomada(LeituraDoConhecido doConhecido) : doConhecido(doConhecido) {}
    Tomada(Reescrita reescrita) : reescrita(reescrita) {}

    QRegularExpression padrao;
    Aceite vale = nullptr;
    Leitura leitura = nullptr;
    LeituraDoConhecido doConhecido = nullptr;
    Reescrita reescrita = nullptr;
};

// One rule of the anonymiser: an entry of a table, read by aplicar.
struct Regra
{
    const char* nome; // short and unique ("cpf", "endereco-rua"): the tests name a rule by it
    Tomada toma;      // what it takes
    // What it leaves where it took: its tag, and what it keeps of what it
    // took. A pattern taken whole keeps its groups ("\\1 [nº]" keeps the
    // word before the number); a rewriting leaves its own tags, and none
    // here; every other way leaves the tag alone.
    QString deixa;
    const char* motivo;  // why it takes it, in a sentence
    const char* exemplo; // a text it takes, as an office writes it…
    const char* fica;    // …and what this rule alone leaves of it
};

// The names the drawing knows in the examples of the rules that read them.
const QStringList& conhecidosDosExemplos();

// The text with the rule applied: what it takes, each stretch once, in
// the place of what it leaves; nomes are the drawing's names. The words of
// each weak stretch (Trecho::fraco) it took go to duvidosos, when given.
QString aplicar(const QString& texto, const Regra& regra, const QStringList& nomes, QStringList* duvidosos = nullptr);

// Every rule in the order anonimizar applies them, each to the result of
// the one before: the tables below, one after another.
const std::vector<Regra>& regras();

// ---- the tables, in that order

// Links, their values masked and their host and keys kept, and e-mails in
// any written form, each read by a parser of its own: EmailsELinks.cpp.
const std::vector<Regra>& emailsELinks();
// The names the drawing knows, in any spelling: NomesConhecidos.cpp.
const std::vector<Regra>& nomesConhecidos();
// A person's professional registrations and the credential inside a vertex
// code, before any rule may read their digits as a phone or a CPF:
// Documentos.cpp.
const std::vector<Regra>& registros();
// The numbers named by their word: Documentos.cpp.
const std::vector<Regra>& documentosPorPalavra();
// A person's dates after the words that say whose: Datas.cpp.
const std::vector<Regra>& datasDePessoas();
// CNPJ, CPF and RG by their shape: Documentos.cpp.
const std::vector<Regra>& documentosPorForma();
// Phones: Documentos.cpp.
const std::vector<Regra>& telefones();
// What locates the property or a person: coordinates, streets, the
// country's places, post-office boxes and CEPs, a property's name:
// Enderecos.cpp.
const std::vector<Regra>& coordenadas();
const std::vector<Regra>& ruas();
const std::vector<Regra>& moradiasNoCampo();
const std::vector<Regra>& correio();
const std::vector<Regra>& imoveis();
// Any date and any number left, in doubt a person's: Datas.cpp.
const std::vector<Regra>& sobras();
// People's names, from their first word to their last: Nomes.cpp.
const std::vector<Regra>& nomes();

// One reader of people's names, an entry of the table the rule of nomes
// runs: it adds to nomes where the names it finds begin and where their
// words it read end; the rule carries each to its last surname, joins
// those read twice and masks them.
struct LeitorDeNomes
{
    const char* nome; // short and unique
    void (*le)(const QString& texto, std::vector<Trecho>* nomes);
    const char* motivo;  // why what it finds is a name, in a sentence
    const char* exemplo; // a text it reads a name in…
    const char* fica;    // …and what the rule of nomes leaves of it
};
const std::vector<LeitorDeNomes>& leitoresDeNomes();
// Where a name that ends at fim really ends: over the surnames, first
// names, capitalised words, a nickname, its own piece after a hyphen and its
// writing in another script that follow it ("[nome] mendes da costa",
// "PARK Ji-hoon (박지훈)"); never half a name: FimDoNome.cpp.
qsizetype fimDoNome(const QString& texto, qsizetype fim);
// A word in capitals in parentheses right after a name not in capitals
// ("Joana Ribeiro (SEAGRO)"), no one's word: an agency's acronym.
bool siglaDepoisDoNome(const QString& texto, qsizetype inicio, const QString& palavra);
// Readers of names in pieces, NomesEmPedacos.cpp: a name's word cut by a
// hyphen at a line's end, and a name inside a file's name.
void nomesPartidosNaLinha(const QString& texto, std::vector<Trecho>* nomes);
void nomesEmArquivos(const QString& texto, std::vector<Trecho>* nomes);
// Readers of names in other forms, NomesEmOutrasFormas.cpp: the surnames
// first in capitals ("QUEVEDO, Joana"), a name misread by a scan
// ("R0BERT0"), and every repeat of a word of a name read.
void sobrenomesPrimeiro(const QString& texto, std::vector<Trecho>* nomes);
void nomesTrocadosPeloScanner(const QString& texto, std::vector<Trecho>* nomes);
void repeticoes(const QString& texto, std::vector<Trecho>* nomes);
// The names that stay though a person's or a place's words are in them: a
// law's, a programme's, a protected area's, an agreement's ("Lei Maria da
// Penha", "Floresta Nacional Mário Xavier", "Convenção de Viena"), a
// landmark's or a road's, a place's or a country's ("Escola Estadual
// Professora Ana Néri", "povoado de Boa Sorte", "República do Paraguai"). Readers
// of the same shape, whose "fica" is their example whole: NomesQueFicam.cpp.
const std::vector<LeitorDeNomes>& nomesQueFicam();
// The text with each domain ("gov.br") written over by as many "#", which
// no reader of names reads: the same places, no name in them.
QString semDominios(const QString& texto);
// The names read (in order, none over another) less what of them stands in
// a name that stays: only what follows it, from its first word that is no
// particle ("Lei Maria da Penha e Joana Reis" keeps "Joana Reis" a name).
std::vector<Trecho> foraDosNomesQueFicam(const QString& texto, const std::vector<Trecho>& nomes);
// The dates that belong to a name masked by nomes: Datas.cpp.
const std::vector<Regra>& datasDepoisDasEtiquetas();

// The rules of nomesConhecidos alone, with those names.
QString semConhecidos(QString texto, const QStringList& nomes);

// ---- where a place stands: Lugares.cpp

// How far around a name the words that place it are read: a role or a
// treatment before it, a state or a qualification after it.
inline constexpr qsizetype kAntesDoNome = 40;
inline constexpr qsizetype kDepoisDoNome = 40;

// What comes before a name (antes) places a town, a river or a street: a
// word that places it, or "em" before capitals.
bool depoisDeLugar(const QString& antes);
// A town followed by its state (depois, the text after it): "/SP", "- SP".
bool antesDaUf(const QString& depois);
// Inside an institution's name ("Paróquia São Sebastião").
bool depoisDeInstituicao(const QString& antes);
// Right after the kind of an institution, a landmark or a road, in any case
// ("hospital dr.", "escola estadual prof.").
bool depoisDeMarco(const QString& antes);
// A town whose name is a person's ("Teófilo Otoni") begins depois.
bool cidadeComNomeDeGente(const QString& depois);
// Where the whole name of a municipality that begins at inicio ends; inicio
// when none does.
qsizetype fimDoMunicipio(const QString& texto, qsizetype inicio);
// Where the title right before the word at inicio begins, or -1.
qsizetype inicioDoTitulo(const QString& texto, qsizetype inicio);
// The words from inicio to fim right after a title are a place's name.
bool lugarDepoisDoTitulo(const QString& texto, qsizetype inicio, qsizetype fim);
// The words from inicio to fim end a municipality's whole name after a word
// that places a town ("em Governador Celso Ramos").
bool fimDeMunicipioDepoisDeEm(const QString& texto, qsizetype inicio, qsizetype fim);
// The word from inicio to fim begins or stands in a place's name.
bool nomeDeLugar(const QString& texto, qsizetype inicio, qsizetype fim);

} // namespace Zelvar::anonimizacao
