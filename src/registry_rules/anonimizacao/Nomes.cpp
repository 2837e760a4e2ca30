#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include <algorithm>

#include "records/Textos.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

// The longest abbreviation a capitalised word with a dot may be ("Cap.",
// "Agrim.").
constexpr qsizetype kAbreviatura = 5;
// How many words in small letters after a role or an act are a name
// whatever the dictionary says of them.
constexpr size_t kPalavrasDeUmNome = 3;

// A word in capitals that is an acronym's, or a term written with a hyphen:
// no vowel ("RFB", "CND"), or a part of it a term ("ICP-Brasil",
// "ENCONTRA-SE").
bool siglaOuTermoComposto(const QString& palavra)
{
    static const QRegularExpression vogal(QStringLiteral("[AEIOUY]"));
    const QString forma = normalizarTexto(palavra);
    if (palavra == palavra.toUpper() && !forma.contains(vogal) && forma.size() >= 2)
        return true;
    if (!forma.contains(QLatin1Char('-')))
        return false;
    const QStringList partes = forma.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    return std::any_of(partes.begin(), partes.end(), [](const QString& p) { return termo(p); });
}

// A word of the trade with a prefix and a hyphen ("ex-cônjuge",
// "co-herdeiros", "vice-prefeito"): an ordinary word, and no one's name.
bool palavraComPrefixo(const QString& palavra)
{
    static const QRegularExpression prefixo(
        QStringLiteral("^(?:ex|co|vice|pr[ée]|p[óo]s|sub|semi|n[ãa]o|auto|contra|inter|super|anti|rec[ée]m)-\\p{L}+$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return prefixo.match(palavra).hasMatch();
}

// A saint's abbreviated title that begins a place's name ("Sto. Antônio da
// Patrulha", "Sta. Rita do Passa Quatro"): the run after it is the place's.
bool depoisDeSantoAbreviado(const QString& antes)
{
    static const QRegularExpression santo(QStringLiteral("(?<!\\w)(?:Sto|Sta|Stos|Stas|STO|STA)\\.\\s*$"));
    return santo.match(antes.right(kAntesDoNome)).hasMatch();
}

// A word elided after "d'" that is no one's ("olho d'água", "pau d'alho",
// "Santa Bárbara d'Oeste"): a place's or a thing's. In small letters, a
// word of the language; with its capital, only a term ("d'Oeste",
// "d'Água"), for the dictionary knows "ávila" and "D'Ávila" is a surname.
bool elisaoComum(const QString& palavra)
{
    static const QRegularExpression elisao(QStringLiteral("^[dD]'(\\p{L}+)$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = elisao.match(palavra);
    if (!m.hasMatch() || deGente(m.captured(1)))
        return false;
    return m.captured(1).front().isLower() ? classeDaPalavra(m.captured(1)) != ClasseDaPalavra::Desconhecida
                                           : termo(normalizarTexto(m.captured(1)));
}

// The letters of a code joined to its digits by a hyphen ("VIC-020", a
// road's): the code stays whole, and ends the name before it.
bool letrasDeUmCodigo(const QString& texto, const Trecho& palavra)
{
    static const QRegularExpression digitos(QStringLiteral("^-\\d"));
    return digitos.match(QStringView(texto).mid(palavra.fim, 2)).hasMatch();
}

// Whether what comes before a name places it in a person's place: after a
// treatment or a role, ordinary words ("o Sr. Rocha") and a single word are
// a name too; after a title, a single word that is a first name or a
// surname ("o Padre Bento", "o Coronel Rocha"), but no word of an office's
// name ("Engenheiro Agrimensor", "Conselheiro Tutelar").
enum class Posicao { Outra, Papel, Tratamento, Titulo };

Posicao posicaoAntes(const QString& antes)
{
    static const QRegularExpression tratamento =
        compilar(QStringLiteral("(?<!\\w){tratamento}\\s*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression papel =
        compilar(QStringLiteral("(?<!\\w)(?:{papel}|{ato}|{com})\\s*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression titulo =
        compilar(QStringLiteral("(?<!\\w){titulo}\\s*$"), QRegularExpression::CaseInsensitiveOption);
    // The next of a list of people: "de [nome] e de Socorro", "[nome],
    // Paulo".
    static const QRegularExpression lista(QStringLiteral("\\[nome\\]\\s*(?:,|\\be\\b|\\bou\\b)\\s*(?:d[aeo]s?\\s+)?$"));
    const QString fim = antes.right(kAntesDoNome);
    if (lista.match(fim).hasMatch())
        return Posicao::Papel;
    return tratamento.match(fim).hasMatch() ? Posicao::Tratamento
           : papel.match(fim).hasMatch()    ? Posicao::Papel
           : titulo.match(fim).hasMatch()   ? Posicao::Titulo
                                            : Posicao::Outra;
}

// A verb's form ending as a noun does ("ribeiro", "silva" of "ribeirar",
// "silvar"), which may be a surname: a name goes on through it.
bool nominal(const QString& forma)
{
    return forma.endsWith(QLatin1Char('O')) || forma.endsWith(QLatin1Char('A'));
}

// A verb's participle ("NOTIFICADO", "ASSINADAS"), which ends as a noun
// does yet is no surname unless a list says so.
bool participio(const QString& forma)
{
    static const QRegularExpression fim(QStringLiteral("[AI]D[OA]S?$"));
    return fim.match(forma).hasMatch();
}

// A person's qualification after a name: "JOÃO PAULO SOUZA, BRASILEIRO,
// CASADO" names someone, whatever its words.
bool antesDaQualificacao(const QString& depois)
{
    static const QRegularExpression qualificacao =
        compilar(QStringLiteral("^\\s*,?\\s*(?:") + alternativa(palavrasDe("qualificacao") + palavrasDe("papeis"))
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

// A run of capitalised words, not in capitals, each in a municipality's
// whole name (fimDoMunicipio), or else a word of the language and no
// person's ("Vianópolis e Goiânia", "Embu das Artes e Aparecida de
// Goiânia", "Vara de Família de Goiânia"): places and the note's words,
// where no person stands or after a title.
bool lugaresEPalavras(const QString& texto, const std::vector<Trecho>& palavras);

// The next of a list of people after a name found already: "de Graça e
// de Socorro", "Pedro, Paulo".
bool depoisDeOutroNome(const QString& texto, qsizetype inicio, const std::vector<Trecho>& nomes)
{
    static const QRegularExpression entre(QStringLiteral("^\\s*(?:,|e|ou)\\s*(?:d[aeo]s?\\s+)?$"));
    return std::any_of(nomes.begin(), nomes.end(), [&](const Trecho& n) {
        return n.fim <= inicio && entre.match(QStringView(texto).mid(n.fim, inicio - n.fim)).hasMatch();
    });
}

// A person acts right after the words: "Zuleide assinou", "Hideki
// Morimoto compareceu" (a verb of a party's act, atos-da-pessoa).
bool antesDeUmAtoDaPessoa(const QString& depois)
{
    static const QRegularExpression ato = compilar(
        QStringLiteral("^\\s*,?\\s*(?:") + alternativa(palavrasDe("atos-da-pessoa")) + QStringLiteral(")(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption);
    return ato.match(depois.left(kDepoisDoNome)).hasMatch();
}

// A person is acted on or acts right before the words: "Notificar Osmundo
// Taveira", "Assinam Zuleica", "outorgada por Kenji Watanabe"
// (atos-antes-da-pessoa); or the words are a bill's holder ("conta de luz da
// Rosalina Pedroso").
bool depoisDeUmAtoDaPessoa(const QString& antes)
{
    static const QRegularExpression ato = compilar(
        QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("atos-antes-da-pessoa")) + QStringLiteral("\\s*:?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return ato.match(antes.right(kAntesDoNome)).hasMatch();
}

// A word alone is a name after a treatment, a role or an act ("o Sr.
// Rocha", "o vizinho Dito", "a assinatura de Maria"), or in parentheses
// after a name it restates ("Dito (Benedito)"); after a title, when it is a
// first name or a surname ("o Padre Bento") or a word the dictionary does
// not know, in any case ("o Professor Jamil", "O SENADOR TAVEIRA");
// elsewhere only where a person stands after it (a qualification, a CPF, an
// act: "Zuleide assinou"), and then not the dictionary's words, not a
// municipality's ("em Goiânia", ", Vianópolis"), not where a place stands
// ("em", "na", after an address: "[endereço], Ceilândia"), and no
// abbreviation ("Cap.", "Especif."): being unknown to the dictionary is no
// evidence of a person. A word in capitals alone is an acronym.
bool palavraSoENome(const QString& texto, const Trecho& p, Posicao posicao, const std::vector<Trecho>& nomes)
{
    if ((posicao != Posicao::Outra && posicao != Posicao::Titulo) || depoisDeOutroNome(texto, p.inicio, nomes))
        return true;
    static const QRegularExpression depoisDeNome(QStringLiteral("\\[nome\\]\\s*\\(\\s*$"));
    const QString antes = texto.left(p.inicio);
    const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
    if ((depoisDeNome.match(antes).hasMatch()
         || (!nomes.empty() && QStringView(texto).mid(nomes.back().fim, p.inicio - nomes.back().fim).trimmed() == u"("))
        && !siglaDepoisDoNome(texto, p.inicio, palavra))
        return true;
    const QString forma = normalizarTexto(palavra);
    const bool conhecida = classeDaPalavra(palavra) != ClasseDaPalavra::Desconhecida || nomeDeMunicipio(forma);
    if (posicao == Posicao::Titulo)
        return deGente(palavra) || !conhecida;
    if (conhecida || palavra == palavra.toUpper() || (palavra.size() <= kAbreviatura && texto.mid(p.fim, 1) == u"."))
        return false;
    static const QRegularExpression ondeEstaUmLugar =
        compilar(QStringLiteral("(?:\\b(?:em|no|na|nos|nas)|\\[endereço\\]\\s*[,–-])\\s*$"),
                 QRegularExpression::CaseInsensitiveOption);
    const QString depois = texto.mid(p.fim);
    return (antesDaQualificacao(depois) || antesDeUmAtoDaPessoa(depois) || depoisDeUmAtoDaPessoa(antes))
           && !ondeEstaUmLugar.match(antes.right(kAntesDoNome)).hasMatch();
}

// A town named after a person ("Pedro Leopoldo") is the person where one
// stands: after a treatment or a role, or before a qualification or a CPF
// ("o Sr. Pedro Leopoldo", "Pedro Leopoldo, CPF ...").
bool pessoaNomeada(const QString& texto, const Trecho& nome, Posicao posicao)
{
    return posicao == Posicao::Tratamento || posicao == Posicao::Papel || antesDaQualificacao(texto.mid(nome.fim));
}

// A verb's form that opens a sentence ("Assinou S. P. de Almeida",
// "Notificar Maria Rosa"): the capital is the sentence's, not a name's.
bool verboQueAbreAFrase(const QString& texto, const Trecho& p)
{
    static const QRegularExpression fimDeFrase(QStringLiteral("[.!?;:]\\s*$"));
    const QString antes = texto.left(p.inicio);
    const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
    return (antes.trimmed().isEmpty() || fimDeFrase.match(antes).hasMatch())
           && classeDaPalavra(palavra) == ClasseDaPalavra::Verbal && !nominal(normalizarTexto(palavra));
}

// Whether one of the words is a first name, a nickname or a surname: a run
// in capitals inside a text in small letters is then a name ("Notificar
// MARIA ROSA FERREIRA"), not the clerk's emphasis ("ENCONTRA-SE GRAVADO").
bool temGente(const QString& texto, const std::vector<Trecho>& palavras)
{
    return std::any_of(palavras.begin(), palavras.end(),
                       [&](const Trecho& p) { return deGente(texto.mid(p.inicio, p.fim - p.inicio)); });
}

// The name of a document or a law after its kind ("Carteira de Trabalho",
// "Estatuto da Criança e do Adolescente", "Lei de Terras") is its ordinary
// words of the language, none a person's, taken off the front of the
// words; from the first word the dictionary does not know, or a first name
// or a surname, they are its holder's ("Carteira de Trabalho de Joana
// Flores"). After a certificate's kind any words are ("Certidão de Marta
// Flores").
void semNomeDoDocumento(const QString& texto, const QString& tipo, std::vector<Trecho>* palavras)
{
    if (!naLista("documentos-com-nome", tipo) && !naLista("citacoes", tipo))
        return;
    const auto titular = std::find_if(palavras->begin(), palavras->end(), [&](const Trecho& p) {
        const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
        return deGente(palavra) || classeDaPalavra(palavra) == ClasseDaPalavra::Desconhecida;
    });
    palavras->erase(palavras->begin(), titular);
}

// A company named as the proof it gives ("conta de luz da Enel", "fatura
// da Equatorial", "boleto do Sicredi"): the bill comes right before it, and
// the company's name is one word no list gives a person (two are as often
// the holder's: "conta de luz da Rosa Pedroso").
bool depoisDeConta(const QString& antes)
{
    static const QRegularExpression conta(
        QStringLiteral("(?<!\\w)(?:contas?|faturas?|boletos?|tal[ãa]o|tal[õo]es)(?:\\s+de\\s+(?:luz|[áa]gua|"
                       "energia(?:\\s+el[ée]trica)?|telefone|g[áa]s|internet|celular|esgoto))?\\s+d[aeo]s?\\s+$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return conta.match(antes.right(kAntesDoNome)).hasMatch();
}

// A person stands beside the words from inicio to fim: a treatment, a role,
// an act or a title before them, the next of a list of names, a bill's
// holder, a qualification, a CPF, an RG or a person's act after them; or
// "a" and the other party after a name ("outorgada por Kenji Watanabe a
// Wolfgang Schmidt"). The strong evidence of a person's name.
bool pessoaAoLado(const QString& texto, const Trecho& t, Posicao posicao, const std::vector<Trecho>& nomes)
{
    const QString antes = texto.left(t.inicio);
    const QString depois = texto.mid(t.fim);
    static const QRegularExpression outraParte(QStringLiteral("^\\s+a\\s+$"));
    return posicao != Posicao::Outra || antesDaQualificacao(depois) || antesDeUmAtoDaPessoa(depois)
           || depoisDeUmAtoDaPessoa(antes) || depoisDeConta(antes) || depoisDeOutroNome(texto, t.inicio, nomes)
           || (!nomes.empty() && nomes.back().fim <= t.inicio
               && outraParte.match(QStringView(texto).mid(nomes.back().fim, t.inicio - nomes.back().fim)).hasMatch());
}

// A run of two capitalised words or more is a person's name only with
// evidence of one: a person beside it (pessoaAoLado), or, weaker, a first
// name, a nickname or a surname among its words (a name masked already
// too). Being unknown to the dictionary is none: "projeção de Lambert",
// "Trimble Business Center".
bool comEvidenciaDePessoa(const QString& texto, const std::vector<Trecho>& palavras, Posicao posicao,
                          const std::vector<Trecho>& nomes)
{
    return temGente(texto, palavras)
           || pessoaAoLado(texto, {palavras.front().inicio, palavras.back().fim}, posicao, nomes);
}

// A traditional land's or people's own name in parentheses after it
// ("aldeia (Tekoha Guasu)", "Terra Indígena Mãe Maria (Akrãtikatêjê)").
bool nomeNativoEntreParenteses(const QString& antes)
{
    static const QRegularExpression terra(
        QStringLiteral("(?<!\\w)(?:terras?\\s+ind[íi]genas?|aldeias?|comunidades?|quilombos?|territ[óo]rios?|povos?|"
                       "etnias?)(?!\\w)[^.;()\\n]{0,60}\\(\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return terra.match(antes.right(2 * kAntesDoNome)).hasMatch();
}

// The part of a run of capitalised words that names a person: from its
// first word that is no term to the last one before a term, particles
// between; two words of a name at least, or one where palavraSoENome says
// so, and no place, no institution's name. In capitals, ordinary words are
// a name where one stands, or inside a text in small letters (misto) or
// after a title when one of them is a person's word (temGente): "O CORONEL
// ROCHA PEREIRA" is a name, "Engenheiro Agrimensor e Cartógrafo" an
// office.
void nomesDaCorrida(const QString& texto, qsizetype inicio, qsizetype fim, bool misto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression palavra(QStringLiteral("\\S+"), QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Trecho> nomeAtual; // the words of the name being read
    QString termoAntes;            // the term right before them in the run
    auto fechar = [&] {
        semNomeDoDocumento(texto, termoAntes, &nomeAtual);
        const Posicao posicao = nomeAtual.empty() ? Posicao::Outra : posicaoAntes(texto.left(nomeAtual.front().inicio));
        // Tags alone ("[nome] e [nome]") are two names already.
        const bool soEtiquetas = std::all_of(nomeAtual.begin(), nomeAtual.end(),
                                             [&](const Trecho& p) { return texto.at(p.inicio) == QLatin1Char('['); });
        if (!soEtiquetas
            && ((nomeAtual.size() >= 2 && comEvidenciaDePessoa(texto, nomeAtual, posicao, *nomes))
                || (nomeAtual.size() == 1 && palavraSoENome(texto, nomeAtual.front(), posicao, *nomes)))) {
            Trecho t{nomeAtual.front().inicio, nomeAtual.back().fim};
            t.fraco = !pessoaAoLado(texto, t, posicao, *nomes);
            const bool depoisDeTitulo = posicao == Posicao::Titulo;
            const bool ondeHaNome = depoisDeTitulo ? temGente(texto, nomeAtual) : posicao != Posicao::Outra;
            if (!comecoDeLugar(normalizarTexto(texto.mid(t.inicio, nomeAtual.front().fim - t.inicio)))
                && !depoisDeLugar(texto.left(t.inicio)) && !antesDaUf(texto.mid(t.fim))
                && !depoisDeInstituicao(texto.left(t.inicio)) && !depoisDeSantoAbreviado(texto.left(t.inicio))
                && !(cidadeComNomeDeGente(texto.mid(t.inicio)) && !pessoaNomeada(texto, t, posicao))
                && !comunsEmMaiusculas(texto, nomeAtual,
                                       (misto && temGente(texto, nomeAtual)) || ondeHaNome
                                           || antesDaQualificacao(texto.mid(t.fim)))
                && !((posicao == Posicao::Outra || depoisDeTitulo) && lugaresEPalavras(texto, nomeAtual))
                && !lugarDepoisDoTitulo(texto, t.inicio, t.fim)
                && !(depoisDeConta(texto.left(t.inicio)) && nomeAtual.size() == 1 && !temGente(texto, nomeAtual))
                && !(nomeNativoEntreParenteses(texto.left(t.inicio)) && !temGente(texto, nomeAtual))
                && !fimDeMunicipioDepoisDeEm(texto, t.inicio, t.fim))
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
        const QString forma = normalizarTexto(p);
        if (termo(forma) || siglaOuTermoComposto(p) || elisaoComum(p) || letrasDeUmCodigo(texto, trecho)
            || (nomeAtual.empty() && verboQueAbreAFrase(texto, trecho))) {
            fechar();
            termoAntes = forma;
        } else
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
        const ClasseDaPalavra classe = classeDaPalavra(palavra);
        if (palavra != palavra.toUpper() || classe == ClasseDaPalavra::Desconhecida)
            return false;
        // A sentence after a role begins with its verb ("A PROPRIETÁRIA
        // APRESENTOU"); further on, a verb's letters are a surname's as
        // often ("FRANCISCO DAS CHAGAS"), save a participle's anywhere ("O
        // REQUERENTE NOTIFICADO", "DEVIDAMENTE ASSINADA").
        verbo = verbo || (classe == ClasseDaPalavra::Verbal && participio(forma) && !deGente(palavra))
                || (&p == &palavras.front() && classe == ClasseDaPalavra::Verbal && !nominal(forma));
    }
    return !ondeHaNome || verbo;
}

bool lugaresEPalavras(const QString& texto, const std::vector<Trecho>& palavras)
{
    // The end of the municipality's name read last, a title's right before
    // the words included ("Divisa com Professor Jamil e Piracanjuba").
    const qsizetype titulo = inicioDoTitulo(texto, palavras.front().inicio);
    qsizetype municipioAte = titulo < 0 ? 0 : fimDoMunicipio(texto, titulo);
    for (const Trecho& p : palavras) {
        const QString palavra = texto.mid(p.inicio, p.fim - p.inicio);
        if (palavra == palavra.toUpper())
            return false;
        municipioAte = std::max(municipioAte, fimDoMunicipio(texto, p.inicio));
        if (p.fim <= municipioAte)
            continue;
        if (deGente(palavra) || classeDaPalavra(palavra) == ClasseDaPalavra::Desconhecida)
            return false;
    }
    return true;
}

// A surname or a first name typed in small letters right after a party's
// role is that party's name, though the dictionary knows the word ("o
// vizinho sardinha", "o confrontante carvalho"); a kinship after the role
// says who the party is to someone ("a herdeira filha do falecido").
bool sobrenomeDepoisDoPapel(const QString& palavra)
{
    const QString forma = normalizarTexto(palavra);
    return deGente(palavra) && !naLista("parentes", forma) && forma != QLatin1String("SOBRINHO");
}

// A name typed without capitals after a treatment, a title, a role or an act
// ("sra. joana ferreira lopes", "o senador osmundo taveira", "o
// confrontante pedro henrique alves", "assinatura de josé carlos
// oliveira"): the words up to a term or a verb's form after the first
// ("pedro" is one of "pedrar"), particles between. Three words are a name
// whatever the dictionary says, for it lists many names and surnames as
// ordinary words ("maria aparecida souza"); fewer, when one of them is a
// word it does not know, in doubt a name, after a role too ("o confrontante
// kethlen"), or after a title when the first is a first name or a surname
// ("o coronel rocha"); two after a role and a comma; then the next ones of
// a list. A title and the words after it that are a town's name where a
// town stands are the town's ("residente em senador canedo"), and those
// after a landmark's kind its name ("hospital dr. otávio lage"). The
// treatment, the role or the act is a whole word: "senhorio" and
// "donatária" begin as "senhor" and "dona" do, and are words of their own.
void nomesEmMinusculas(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression antes = compilar(
        QStringLiteral("(?<!\\w)(?:({tratamento})|({titulo})|{ato}|{com}|({papel}))(?:(?<=[.:,])|(?!\\w))\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    // A word cut by a hyphen at a line's end ("as-⏎sinou") is no name's.
    static const QRegularExpression palavra(QStringLiteral("\\G(\\p{Ll}[\\p{Ll}'-]*)(?<!-)(?![\\w'\\[-])\\s*"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    // The next of a list of people: "herdeiros: hideki morimoto, yumi
    // morimoto e kenji morimoto".
    static const QRegularExpression outro(QStringLiteral("\\G\\s*(?:,|\\be\\b|\\bou\\b)\\s*"));
    static const QStringList curtos = palavrasDe("tratamentos-curtos");
    // The words of a name from inicio, and whether one of them is unknown
    // to the dictionary.
    const auto ler = [&texto](qsizetype inicio, bool* desconhecida) {
        std::vector<Trecho> nome;
        qsizetype particulas = 0; // particles read since the name's last word
        QString particulaAntes;   // the last of them, which may begin a compound ("van der")
        for (auto p = palavra.match(texto, inicio); p.hasMatch(); p = palavra.match(texto, p.capturedEnd())) {
            const QString forma = normalizarTexto(p.captured(1));
            if (particula(p.captured(1)) && !nome.empty()) {
                if (!naLista("particulas-compostas", particulaAntes + QLatin1Char(' ') + forma))
                    ++particulas;
                particulaAntes = forma;
                continue;
            }
            const ClasseDaPalavra classe = classeDaPalavra(p.captured(1));
            if (particulas > 1 || termo(forma) || palavraComPrefixo(p.captured(1))
                || (nome.empty() && particula(p.captured(1))) || (classe == ClasseDaPalavra::Verbal && !nominal(forma)))
                break;
            particulas = 0;
            particulaAntes.clear();
            *desconhecida = *desconhecida || classe == ClasseDaPalavra::Desconhecida;
            nome.push_back({p.capturedStart(1), p.capturedEnd(1)});
        }
        return nome;
    };
    for (auto it = antes.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool desconhecida = false;
        std::vector<Trecho> nome = ler(m.capturedEnd(), &desconhecida);
        // After a short treatment the words are a name even when the
        // dictionary knows them all ("tratamentos-curtos").
        const bool tratamentoCurto = curtos.contains(semAcento(m.captured(1)).toUpper());
        // After a role and its comma the words are as often the person's
        // qualification ("viúvo, lavrador"): two at least.
        const size_t minimo = m.captured().contains(QLatin1Char(',')) ? 2 : 1;
        if (nome.empty())
            continue;
        const bool depoisDeTitulo = m.capturedLength(2) > 0;
        const QString primeira = texto.mid(nome.front().inicio, nome.front().fim - nome.front().inicio);
        if (!(nome.size() >= kPalavrasDeUmNome || tratamentoCurto || (desconhecida && nome.size() >= minimo)
              || (depoisDeTitulo && deGente(primeira)) || (m.capturedLength(3) > 0 && sobrenomeDepoisDoPapel(primeira)))
            || lugarDepoisDoTitulo(texto, nome.front().inicio, nome.back().fim)
            || depoisDeMarco(texto.left(nome.front().inicio)))
            continue;
        nomes->push_back({nome.front().inicio, nome.back().fim});
        // Each next one of a list, with a word the dictionary does not know
        // or a person's; after a comma, of two words at least, for one alone
        // is as often the person's qualification ("lavrador").
        for (auto e = outro.match(texto, fimDoNome(texto, nome.back().fim)); e.hasMatch();
             e = outro.match(texto, fimDoNome(texto, nome.back().fim))) {
            desconhecida = false;
            nome = ler(e.capturedEnd(), &desconhecida);
            const size_t palavras = e.captured().contains(QLatin1Char(',')) ? 2 : 1;
            if (nome.size() < palavras
                || !(desconhecida || deGente(texto.mid(nome.front().inicio, nome.front().fim - nome.front().inicio))))
                break;
            nomes->push_back({nome.front().inicio, nome.back().fim});
        }
    }
}

// First names wherever they stand, in any case ("joão da silva", "Pedro,
// Paulo", "Escrevente: Juliana", "zé do carmo"), each with the surnames
// after it: the commonest first names and nicknames are names alone; one
// that is also a word of the language ("rosa", "graça") only where a person
// stands or before a surname. Not the first word of a place ("São José"),
// a street or a town of that name ("Rua João Pessoa", "em Teófilo Otoni"),
// nor inside an institution's name.
void prenomesSoltos(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression palavra(
        QStringLiteral("(?<![\\w\\[-])(?<!\\w')\\p{L}[\\p{L}']*(?<!')(?![\\w-]|'\\w)"),
        QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = palavra.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString forma = normalizarTexto(m.captured());
        const bool ambiguo = prenomeQueEPalavra(forma);
        if ((!prenome(forma) && !ambiguo) || nomeDeLugar(texto, m.capturedStart(), m.capturedEnd()))
            continue;
        const QString antes = texto.left(m.capturedStart());
        Trecho nome{m.capturedStart(), fimDoNome(texto, m.capturedEnd())};
        nome.fraco = !pessoaAoLado(texto, nome, posicaoAntes(antes), *nomes);
        if (ambiguo && nome.fim == m.capturedEnd() && posicaoAntes(antes) == Posicao::Outra
            && !depoisDeOutroNome(texto, nome.inicio, *nomes))
            continue;
        // "conta de luz": the bill's word, not a name.
        static const QRegularExpression conta(QStringLiteral("(?<!\\w)(?:contas?|faturas?)\\s+de\\s+$"),
                                              QRegularExpression::CaseInsensitiveOption);
        if (ambiguo && conta.match(antes.right(kAntesDoNome)).hasMatch())
            continue;
        nomes->push_back(nome);
    }
}

// Initials before a surname, in any case: "s. p. de almeida", "J. C.
// Ribeiro", each name to its last surname.
void iniciaisESobrenome(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression iniciais(
        QStringLiteral("(?<![\\w.])(?:\\p{L}\\.\\s?){1,3}(?:d[aeo]s?\\s+)?(\\p{L}+)(?![\\w-])"),
        QRegularExpression::UseUnicodePropertiesOption | QRegularExpression::CaseInsensitiveOption);
    for (auto it = iniciais.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (sobrenome(normalizarTexto(m.captured(1))))
            nomes->push_back({m.capturedStart(), fimDoNome(texto, m.capturedEnd())});
    }
}

// A firm named after a person ("Zuleide Modas EIRELI", "Pereira & Souza
// Ltda.", "a empresa Transportes Oliveira ME"), wherever it stands, an
// institution's kind before it included: its words from the first that is
// a person's to its kind, which stays ("[nome] EIRELI"). A firm of no
// one's name ("Agropecuária Vale Verde Ltda.") stays whole.
void empresasComNomeDeGente(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QString palavra = QStringLiteral("(?:\\p{Lu}[\\p{L}'-]*|\\p{Lu}\\.|&)");
    static const QRegularExpression empresa(
        QStringLiteral("(?<![\\w\\[])(") + palavra + QStringLiteral("(?:\\s+(?:(?:d[aeo]s?|e|&)\\s+)?") + palavra
            + QStringLiteral(")*)\\s*(?:-\\s*)?(?:ME|MEI|EPP|EIRELI|LTDA|Ltda|S/A|S\\.A)(?!\\w)"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression palavras(QStringLiteral("[^\\s&]+"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = empresa.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (auto p = palavras.globalMatch(m.captured(1)); p.hasNext();) {
            const QRegularExpressionMatch w = p.next();
            if (!particula(w.captured()) && deGente(w.captured())) {
                nomes->push_back({m.capturedStart(1) + w.capturedStart(), m.capturedEnd(1)});
                break;
            }
        }
    }
}

// Every match of a known name as "[nome]", save one that ends a town's name
// ("em Governador Celso Ramos" when the drawing knows "Celso Ramos").

// Runs of words that begin with a capital (or are an initial, "J."),
// joined by blanks and one particle of Brazilian or foreign names ("da",
// "de", "do", "das", "dos", "e"; "de la", "van", "von", "di"; "d'Ávila" and
// "Jean-Luc" are words; a name an earlier rule tagged is a word too, so
// that what is left of it goes with it: "MARCOS [nome] PEREIRA"), each read
// by nomesDaCorrida. Two particles in a row part two names: "de Maria Souza
// e de José Lima".
void corridas(const QString& texto, std::vector<Trecho>* nomes)
{
    // A state after a hyphen ends the word: "Toledo-SP" is a town's last
    // word and its state, which antesDaUf reads.
    static const QString capital = montar(QStringLiteral("(?:\\p{Lu}[\\p{Lu}\\p{Ll}']*[\\p{Lu}\\p{Ll}](?:-(?!(?:{UF})(?"
                                                         "!\\p{L}))\\p{Lu}[\\p{Lu}\\p{Ll}']*[\\p{Lu}\\p{Ll}])*|"
                                                         "\\p{Lu}\\.|[dD]'[\\p{Lu}\\p{Ll}]+|\\[nome\\])"));
    static const QRegularExpression corrida(
        QStringLiteral("(?<![\\w\\[])(?<!\\w')") + capital + QStringLiteral("(?:(?:\\s+")
            + alternativa(palavrasDe("particulas-compostas") + palavrasDe("particulas")) + QStringLiteral(")?\\s+")
            + capital + QStringLiteral(")*(?!\\w|'\\w)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Small letters outside the tags: a text not written in capitals.
    static const QRegularExpression minusculas(QStringLiteral("(?<!\\[)\\p{Ll}{2,}(?![\\p{L}]*\\])"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const bool misto = minusculas.match(texto).hasMatch();
    for (auto it = corrida.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        nomesDaCorrida(texto, m.capturedStart(), m.capturedEnd(), misto, nomes);
    }
}

// A surname that begins a place's name or is a state's ("Serra", "Porto",
// "Bahia"), capitalised, alone after a role, a civil state, an act or a
// treatment ("espólio do falecido Serra", "anuência do vizinho Porto", "Sr.
// Porto"): a person's. Followed by the rest of a place's name ("o
// confrontante Serra Dourada", "Morro do Chapéu") it is the place's; by a
// person's word ("Vale da Silva") or, in a text in capitals, by a term ("O
// VIZINHO SERRA DEVE") a name all the same.
void sobrenomesDeLugar(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression depoisDoPapel =
        compilar(QStringLiteral("(?<!\\w)(?:{papel}|{ato}|{com}|{tratamento})\\s*(")
                     + alternativa(palavrasDe("sobrenomes-de-lugar")) + QStringLiteral(")(?![\\w'-])"),
                 kSemCaixa);
    static const QRegularExpression seguinte(QStringLiteral("^[ \\t]+(?:d[aeo]s?[ \\t]+)?(\\p{L}[\\p{L}'-]*)"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = depoisDoPapel.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).front().isUpper())
            continue;
        const QString proxima = seguinte.match(QStringView(texto).mid(m.capturedEnd(1))).captured(1);
        const bool emMaiusculas = proxima == proxima.toUpper();
        if (!proxima.isEmpty() && proxima.front().isUpper() && !deGente(proxima)
            && !(emMaiusculas && termo(normalizarTexto(proxima))))
            continue;
        nomes->push_back({m.capturedStart(1), m.capturedEnd(1)});
    }
}

// A name an earlier rule masked: it goes on to its last surname too.
void etiquetas(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression etiqueta(QStringLiteral("\\[nome\\]"));
    for (auto it = etiqueta.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        nomes->push_back({m.capturedStart(), m.capturedEnd()});
    }
}

// Every name each reader finds, each from its first word to its last
// surname (fimDoNome); a name read twice ("o confrontante dona maria…"
// after the role and after the treatment) is one; none in a domain
// (semDominios), nor in a law's, a programme's or an area's name
// (foraDosNomesQueFicam).
std::vector<Trecho> nomesLidos(const QString& original)
{
    const QString texto = semDominios(original);
    std::vector<Trecho> nomes;
    for (const LeitorDeNomes& leitor : leitoresDeNomes())
        leitor.le(texto, &nomes);
    for (Trecho& n : nomes)
        n.fim = fimDoNome(texto, n.fim);
    std::sort(nomes.begin(), nomes.end(), [](const Trecho& a, const Trecho& b) { return a.inicio < b.inicio; });
    std::vector<Trecho> unidos;
    for (const Trecho& n : nomes) {
        if (!unidos.empty() && n.inicio <= unidos.back().fim) {
            unidos.back().fim = std::max(unidos.back().fim, n.fim);
            unidos.back().fraco = unidos.back().fraco && n.fraco; // weak only when every reading is
        } else
            unidos.push_back(n);
    }
    return foraDosNomesQueFicam(texto, unidos);
}

} // namespace

// In the order they read, each seeing the names read before it (the next of
// a list after a name found already).
const std::vector<LeitorDeNomes>& leitoresDeNomes()
{
    static const std::vector<LeitorDeNomes> tabela = {
        {"corridas", corridas,
         "palavras com maiúscula em sequência, cortadas nos termos, são um nome só com evidência de uma pessoa: um "
         "prenome ou sobrenome das listas, um tratamento, papel ou ato, uma qualificação, CPF ou RG ao lado",
         "Compareceu Joana Ribeiro Lopes, confrontante.", "Compareceu [nome], confrontante."},
        {"minusculas", nomesEmMinusculas, "um nome digitado sem maiúsculas depois de um tratamento, papel ou ato",
         "Notificar a sra. joana ferreira lopes.", "Notificar a sra. [nome]."},
        {"prenomes-soltos", prenomesSoltos, "os prenomes e apelidos mais comuns são nome onde estiverem",
         "Escrevente: Juliana.", "Escrevente: [nome]."},
        {"iniciais", iniciaisESobrenome, "iniciais antes de um sobrenome apontam a pessoa",
         "Assinado por s. p. de almeida.", "Assinado por [nome]."},
        {"empresas", empresasComNomeDeGente, "uma firma com o nome de uma pessoa diz quem ela é; o tipo fica",
         "Recibo de Zuleide Modas EIRELI.", "Recibo de [nome] EIRELI."},
        {"sobrenome-de-lugar", sobrenomesDeLugar,
         "um sobrenome que começa o nome de um lugar, sozinho depois de um papel, é de uma pessoa",
         "Espólio do falecido Serra; o confrontante Serra Dourada.",
         "Espólio do falecido [nome]; o confrontante Serra Dourada."},
        {"nome-partido-na-linha", nomesPartidosNaLinha,
         "a metade de um nome cortado por um hífen no fim da linha ainda é o nome", "Notificar Joaquim Bar-\nros Neto.",
         "Notificar [nome]."},
        {"nome-em-arquivo", nomesEmArquivos,
         "um nome no nome de um arquivo aponta a pessoa; o tipo do documento e a extensão ficam",
         "o anexo RG_VERA_MAGALHAES_frente.jpg", "o anexo RG_[nome]_frente.jpg"},
        {"sobrenome-primeiro", sobrenomesPrimeiro,
         "sobrenomes em maiúsculas antes de uma vírgula e dos prenomes são um nome só",
         "Remetente: BRANDÃO ROCHA, Heloísa Maria", "Remetente: [nome]"},
        {"scanner", nomesTrocadosPeloScanner, "um nome lido pelo scanner com dígitos no lugar de letras ainda é o nome",
         "Assinado: M4RIA T3R3ZA", "Assinado: [nome]"},
        {"etiquetas", etiquetas, "o resto de um nome já mascarado vai com ele", "Herdeiros de [nome] mendes da costa.",
         "Herdeiros de [nome]."},
        // Last: it reads again the words of every name the others read.
        {"repeticoes", repeticoes, "uma palavra que é nome de alguém num texto é essa pessoa em todo o texto",
         "O meeiro tobias pediu prazo; ouvir tobias antes.", "O meeiro [nome] pediu prazo; ouvir [nome] antes."},
    };
    return tabela;
}

const std::vector<Regra>& nomes()
{
    static const std::vector<Regra> tabela = {
        {"nomes",
         {nomesLidos},
         QStringLiteral("[nome]"),
         "o nome de uma pessoa, lido por cada leitor de leitoresDeNomes, da primeira à última palavra",
         "Notificar MARIA ROSA FERREIRA e o sr. Rocha.",
         "Notificar [nome] e o sr. [nome]."},
    };
    return tabela;
}

} // namespace Zelvar::anonimizacao
