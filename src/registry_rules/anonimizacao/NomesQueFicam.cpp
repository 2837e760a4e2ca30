#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include <algorithm>

#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

// A capitalised word, not in capitals: in a note written all in capitals
// what follows a law's word is as often the sentence's next words ("NOS
// TERMOS DA LEI JOÃO SILVA DEVE ASSINAR"), and a person's name stays one.
const QString kPalavraPropria = QStringLiteral("(?-i:\\p{Lu}(?:\\p{Ll}[\\p{L}'-]*)?)");

// Where the pattern finds a name that stays, the kind included; its group 1
// is the name.
void achados(const QRegularExpression& padrao, const QString& texto, bool (*vale)(const QString& nome),
             std::vector<Trecho>* nomes)
{
    for (auto it = padrao.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!vale || vale(m.captured(1)))
            nomes->push_back({m.capturedStart(), m.capturedEnd()});
    }
}

// A law, a programme or a protected area, its own name right after its
// kind, a person's or a place's ("Lei Maria da Penha", "Lei Kandir",
// "Programa Luz para Todos", "Floresta Nacional Mário Xavier", "Reserva
// Extrativista Chico Mendes"): up to five words on the same line, joined by
// "da", "de", "do" or "para". After "e" another name begins.
void leisEAreas(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression padrao =
        compilar(QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("atos-com-nome-proprio"))
                     + QStringLiteral("(?:[ \\t]+(?:nacional|estadual|municipal|federal))?[ \\t]+(") + kPalavraPropria
                     + QStringLiteral("(?:[ \\t]+(?:(?:d[aeo]s?|para)[ \\t]+)?") + kPalavraPropria
                     + QStringLiteral("){0,4})(?![\\w'])"),
                 kSemCaixa);
    achados(padrao, texto, nullptr, nomes);
}

// None of the words a person's, particles aside.
bool semGente(const QString& nome)
{
    static const QRegularExpression palavra(QStringLiteral("\\p{L}+"), QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = palavra.globalMatch(nome); it.hasNext();) {
        const QString p = it.next().captured();
        if (!particula(p) && deGente(p))
            return false;
    }
    return true;
}

// An agreement named after the place it was made ("Convenção de Viena",
// "Tratado de Tordesilhas", "Protocolo de Kyoto"): the place's words after
// its "de", none of them a person's ("o Acordo de Joana Reis" is hers).
void acordosComLugar(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression padrao = compilar(
        QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("acordos-com-lugar"))
            + QStringLiteral("[ \\t]+d[aeo]s?[ \\t]+(") + kPalavraPropria
            + QStringLiteral("(?:[ \\t]+(?:d[aeo]s?[ \\t]+)?") + kPalavraPropria + QStringLiteral("){0,3})(?![\\w'])"),
        kSemCaixa);
    achados(padrao, texto, semGente, nomes);
}

// What padrao finds that stays, save right after a name's word (a person's,
// one the dictionary does not know, a name masked): "João Serra da
// Canastra" is a person's name, and a name that stays inside it would
// leave the person's words before it.
void semNomeAntes(const QRegularExpression& padrao, const QString& texto, bool (*vale)(const QString& nome),
                  std::vector<Trecho>* nomes)
{
    static const QRegularExpression antes(
        QStringLiteral("(?<!\\p{L})(\\p{Lu}[\\p{L}'-]*|\\[nome\\])[ \\t]+(?:d[aeo]s?[ \\t]+)?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    std::vector<Trecho> achadosAqui;
    achados(padrao, texto, vale, &achadosAqui);
    for (const Trecho& t : achadosAqui) {
        const QString palavra = antes.match(texto.left(t.inicio).right(kAntesDoNome)).captured(1);
        if (palavra.isEmpty() || (!deGente(palavra) && classeDaPalavra(palavra) != ClasseDaPalavra::Desconhecida))
            nomes->push_back(t);
    }
}

// Up to five capitalised words of a name, joined by "da", "de", "do", a
// title's dot inside ("Dr. Otávio Lage"), an elided word last ("Pau
// d'Alho").
const QString& nomeDoMarco()
{
    static const QString palavra = kPalavraPropria + QStringLiteral("(?:\\.(?=[ \\t]+\\p{Lu}))?");
    static const QString nome = palavra + QStringLiteral("(?:[ \\t]+(?:d[aeo]s?[ \\t]+)?") + palavra
                                + QStringLiteral("){0,4}(?:[ \\t]+[dD]'\\p{L}+)?(?![\\w'])");
    return nome;
}

// A name that is no one's: no treatment or title first, and each word,
// particles aside, a word of the language and no person's ("Boa Vista",
// "Rio Verde"; not "Dona Zulmira", "Sr. Osmundo").
bool deNinguem(const QString& nome)
{
    static const QRegularExpression tratamento =
        compilar(QStringLiteral("^(?:{tratamento}|{titulo})(?!\\w)"), kSemCaixa);
    static const QRegularExpression palavra(QStringLiteral("\\p{L}+"), QRegularExpression::UseUnicodePropertiesOption);
    if (tratamento.match(nome).hasMatch() || !semGente(nome))
        return false;
    for (auto it = palavra.globalMatch(nome); it.hasNext();) {
        const QString p = it.next().captured();
        if (!particula(p) && classeDaPalavra(p) == ClasseDaPalavra::Desconhecida)
            return false;
    }
    return true;
}

// A landmark or a road named after a person, its kind right before the
// name ("Escola Estadual Professora Ana Néri", "Hospital Municipal Dr.
// Otávio Lage", "estrada vicinal Pedro Bortolo"): the place's name, which
// tells where the property is, and no one's data. After a "da" or a "do"
// the name is as often whose the place is ("a estrada da Dona Zulmira",
// "o posto do Sr. Osmundo"): then none of its words may be a person's.
void marcosComNome(const QString& texto, std::vector<Trecho>* nomes)
{
    const auto padrao = [](const char* entre) {
        return compilar(
            QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("marcos-com-nome"))
                + QStringLiteral("(?:[ \\t]+(?:estadual|municipal|federal|vicinal|regional|distrital|rural))*")
                + QString::fromUtf8(entre) + QStringLiteral("[ \\t]+(") + nomeDoMarco() + QStringLiteral(")"),
            kSemCaixa);
    };
    static const QRegularExpression semParticula = padrao("");
    static const QRegularExpression comParticula = padrao("[ \\t]+d[aeo]s?");
    semNomeAntes(semParticula, texto, nullptr, nomes);
    semNomeAntes(comParticula, texto, deNinguem, nomes);
}

// A work, a settlement, a traditional land or people named after a person
// or a place, its kind right before the name ("Barragem Pedra do Cavalo",
// "PCH Ernestina Alves", "Assentamento Oziel Alves", "povo Xerente"); a
// method, a projection or a datum, after its kind and a "de" ("projeção
// cônica de Lambert", "elipsoide de Bessel"); and the name in quotes of an
// institution or a work ("Instituto de Terras \"Padre Josimo Tavares\""):
// the thing's name, which says what the requirement is about.
void obrasTerrasEMetodos(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QString obras = alternativa(palavrasDe("obras-e-terras-com-nome"));
    static const QRegularExpression obra =
        compilar(QStringLiteral("(?<!\\w)") + obras + QStringLiteral("[ \\t]+(") + nomeDoMarco() + QStringLiteral(")"),
                 kSemCaixa);
    static const QRegularExpression metodo =
        compilar(QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("metodos-com-nome"))
                     + QStringLiteral("(?:[ \\t]+(?-i:\\p{Ll}+)){0,2}[ \\t]+d[aeo]s?[ \\t]+(") + nomeDoMarco()
                     + QStringLiteral(")"),
                 kSemCaixa);
    static const QRegularExpression entreAspas =
        compilar(QStringLiteral("(?<!\\w)(?:") + obras + QStringLiteral("|") + alternativa(palavrasDe("instituicoes"))
                     + QStringLiteral(")(?!\\w)[^\\n\"“”.;]{0,60}?[\"“]([^\"“”\\n]{1,80})[\"”]"),
                 kSemCaixa);
    semNomeAntes(obra, texto, nullptr, nomes);
    achados(metodo, texto, nullptr, nomes);
    achados(entreAspas, texto, nullptr, nomes);
}

// A place that is no municipality, its kind before its name ("povoado de
// Boa Sorte", "Serra da Canastra"), none of its words a person's; and a
// country, "República do" before it or not ("divisa com a República do
// Paraguai", "fronteira com a Bolívia").
void lugaresEPaises(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression lugar =
        compilar(QStringLiteral("(?<!\\w)") + alternativa(palavrasDe("lugares-com-nome"))
                     + QStringLiteral("(?:[ \\t]+d[aeo]s?)?[ \\t]+(") + nomeDoMarco() + QStringLiteral(")"),
                 kSemCaixa);
    static const QRegularExpression pais = compilar(
        QStringLiteral("(?<!\\w)(?:rep[úu]blica(?:[ \\t]+(?:federativa|oriental|cooperativa|bolivariana))?[ \\t]+"
                       "d[aeo]s?[ \\t]+)?(")
            + alternativa(palavrasDe("paises")) + QStringLiteral(")(?![\\w'])"),
        kSemCaixa);
    semNomeAntes(lugar, texto, semGente, nomes);
    semNomeAntes(pais, texto, nullptr, nomes);
}

// A domain ("gov.br", "validar.iti.gov.br", "Registradores.org.br"): its
// parts glued by dots, the last a known ending. No part of it is a name,
// though a part may be a title's abbreviation before it ("gov.") or a word
// the dictionary does not know ("iti").
void dominios(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression dominio(
        QStringLiteral("(?<![\\w@.-])(?:[\\p{L}\\d-]+\\.)+(?:br|com|org|net|gov|edu|jus|leg|mil|mp|def|io|me|app|"
                       "info)(?![\\w-]|\\.\\w)"),
        kSemCaixa | QRegularExpression::UseUnicodePropertiesOption);
    achados(dominio, texto, nullptr, nomes);
}

// The stretch of a name past the end of a name that stays (depois), from
// its first word that is no particle, or an empty one.
Trecho restoDoNome(const QString& texto, const Trecho& nome, qsizetype depois)
{
    static const QRegularExpression palavra(QStringLiteral("\\[nome\\]|\\p{L}[\\p{L}'.-]*"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = palavra.globalMatch(texto.left(nome.fim), depois); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!particula(m.captured()))
            return {m.capturedStart(), nome.fim};
    }
    return {nome.fim, nome.fim};
}

} // namespace

const std::vector<LeitorDeNomes>& nomesQueFicam()
{
    static const std::vector<LeitorDeNomes> tabela = {
        {"leis-e-areas-com-nome", leisEAreas,
         "o nome próprio de uma lei, de um programa ou de uma área protegida, de gente ou de lugar, é o do ato",
         "Isenção da Lei Kandir; limite com a Floresta Nacional Mário Xavier.",
         "Isenção da Lei Kandir; limite com a Floresta Nacional Mário Xavier."},
        {"acordos-com-lugar", acordosComLugar, "o lugar onde um acordo ou tratado foi feito é o nome do acordo",
         "Conforme a Convenção de Viena.", "Conforme a Convenção de Viena."},
        {"marcos-com-nome", marcosComNome,
         "uma escola, um hospital ou uma estrada com o nome de alguém diz onde fica o imóvel, não quem é a pessoa",
         "Ao lado da Escola Estadual Professora Ana Néri.", "Ao lado da Escola Estadual Professora Ana Néri."},
        {"obras-terras-e-metodos", obrasTerrasEMetodos,
         "uma obra, um assentamento, uma terra ou um povo, um método e um instituto com nome de gente dizem do que "
         "a exigência trata",
         "Confronta com a PCH Ernestina Alves e o Instituto de Terras \"Padre Josimo Tavares\".",
         "Confronta com a PCH Ernestina Alves e o Instituto de Terras \"Padre Josimo Tavares\"."},
        {"lugares-e-paises", lugaresEPaises, "um povoado, uma serra ou um país dizem onde fica o imóvel",
         "Faz divisa com a República do Paraguai.", "Faz divisa com a República do Paraguai."},
        {"dominios", dominios, "um domínio diz o serviço, não a pessoa: nenhuma parte dele é um nome",
         "Conferir a assinatura gov.br do requerente.", "Conferir a assinatura gov.br do requerente."},
    };
    return tabela;
}

QString semDominios(const QString& texto)
{
    std::vector<Trecho> achadosAqui;
    dominios(texto, &achadosAqui);
    QString t = texto;
    for (const Trecho& d : achadosAqui)
        t.replace(d.inicio, d.fim - d.inicio, QString(d.fim - d.inicio, QLatin1Char('#')));
    return t;
}

std::vector<Trecho> foraDosNomesQueFicam(const QString& texto, const std::vector<Trecho>& nomes)
{
    std::vector<Trecho> ficam;
    for (const LeitorDeNomes& leitor : nomesQueFicam())
        leitor.le(texto, &ficam);
    std::vector<Trecho> fora;
    for (const Trecho& nome : nomes) {
        Trecho resto = nome;
        for (const Trecho& fica : ficam) {
            if (resto.inicio < fica.fim && fica.inicio < resto.fim) {
                resto = restoDoNome(texto, resto, fica.fim);
                resto.fraco = nome.fraco;
            }
        }
        if (resto.inicio < resto.fim)
            fora.push_back(resto);
    }
    return fora;
}

} // namespace Zelvar::anonimizacao
