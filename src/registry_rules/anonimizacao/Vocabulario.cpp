#include "registry_rules/anonimizacao/VocabularioInterno.h"

#include <hunspell.hxx>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "records/Textos.h"
#include "registry_rules/anonimizacao/AnonimizarInterno.h"

namespace Zelvar {

// Written at build time by cmake/vocabulario.py from IBGE's list
// (municipios.tsv): the municipalities' whole names, a tab and their states
// ("SAO PAULO\tSP", "BOM JESUS\tPB PI RN RS SC"), sorted.
extern const char* const kVocabularioMunicipios;

namespace {

// The longest word whose accents are guessed when written without them:
// longer than any word of the language, and the guesses grow with it.
constexpr qsizetype kMaiorPalavraSemAcento = 24;
// How many answers are kept before the memory starts again: a long run
// (the fuzzing) meets words without end.
constexpr qsizetype kPalavrasGuardadas = 65536;

// What one analysis of Hunspell says of a form, as " st:conhecer fl:a",
// " fl:À st:conhecer fl:b" or "re st:conhecer fl:À": its stem, and the
// flags of the suffixes that made the form. In the pt_BR dictionary the
// suffixes' flags are letters and digits of ASCII, its prefixes' accented
// letters ("À" of "re-").
struct Analise
{
    QString radical;
    QString sufixos;
};

Analise analiseDe(const QString& texto)
{
    Analise a;
    for (const QString& campo : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (campo.startsWith(QLatin1String("st:")))
            a.radical = campo.mid(3);
        else if (campo.startsWith(QLatin1String("fl:"))) {
            for (const QChar flag : campo.mid(3)) {
                if (flag.unicode() < 0x80 && flag.isLetterOrNumber())
                    a.sufixos += flag;
            }
        }
    }
    return a;
}

// In the pt_BR dictionary the verbs' conjugations and participles carry
// flags in small letters; the inflections of nouns and adjectives, capitals
// and digits. Its "j" is the exception: the adjectives in "-dor" it derives
// from a verb ("procuradora").
bool sufixoDeVerbo(QChar flag)
{
    return flag >= QLatin1Char('a') && flag <= QLatin1Char('z') && flag != QLatin1Char('j');
}

// The same letters with the accents Portuguese may write on them, for a
// word typed without any ("CERTIDOES", "DEVERAO"): one acute or circumflex
// anywhere, a tilde in the last syllables, a cedilla before "A", "O" or
// "U" (three at most). Upper case, the word itself left out.
QStringList comAcentos(const QString& palavra)
{
    static const QHash<QChar, QString> agudos = {{QLatin1Char('A'), QStringLiteral("ÁÂ")},
                                                 {QLatin1Char('E'), QStringLiteral("ÉÊ")},
                                                 {QLatin1Char('I'), QStringLiteral("Í")},
                                                 {QLatin1Char('O'), QStringLiteral("ÓÔ")},
                                                 {QLatin1Char('U'), QStringLiteral("Ú")}};
    const qsizetype n = palavra.size();
    std::vector<qsizetype> cedilhas;
    for (qsizetype i = 1; i + 1 < n && cedilhas.size() < 3; ++i) {
        if (palavra.at(i) == QLatin1Char('C') && QStringLiteral("AOU").contains(palavra.at(i + 1)))
            cedilhas.push_back(i);
    }
    QStringList comCedilha;
    for (unsigned escolha = 0; escolha < (1u << cedilhas.size()); ++escolha) {
        QString w = palavra;
        for (size_t k = 0; k < cedilhas.size(); ++k) {
            if (escolha & (1u << k))
                w[cedilhas[k]] = QChar(u'Ç');
        }
        comCedilha << w;
    }
    QStringList comTil;
    for (const QString& w : comCedilha) {
        comTil << w;
        for (qsizetype i = std::max<qsizetype>(0, n - 3); i < n; ++i) {
            if (w.at(i) == QLatin1Char('A') || w.at(i) == QLatin1Char('O')) {
                QString t = w;
                t[i] = w.at(i) == QLatin1Char('A') ? QChar(u'Ã') : QChar(u'Õ');
                comTil << t;
            }
        }
    }
    QStringList todas;
    for (const QString& w : comTil) {
        todas << w;
        for (qsizetype i = 0; i < n; ++i) {
            for (const QChar acento : agudos.value(w.at(i))) {
                QString a = w;
                a[i] = acento;
                todas << a;
            }
        }
    }
    todas.removeFirst(); // the word as written
    return todas;
}

// Whether the letters, in any case, are a word written without any accent
// or cedilla, which comAcentos may complete.
bool semNenhumAcento(const QString& palavra)
{
    return std::all_of(palavra.begin(), palavra.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

struct Dicionario::Estado
{
    std::unique_ptr<Hunspell> hunspell; // null: no dictionary was read
    bool utf8 = false;                  // the dictionary's encoding, else ISO 8859-1
    std::mutex trava;                   // Hunspell is not thread-safe, nor is the memory
    QHash<QString, ClasseDaPalavra> lembradas;

    std::string codificar(const QString& texto) const
    {
        return utf8 ? texto.toStdString() : std::string(texto.toLatin1().constData());
    }
    QString decodificar(const std::string& texto) const
    {
        return utf8 ? QString::fromStdString(texto) : QString::fromLatin1(texto.data(), qsizetype(texto.size()));
    }
    bool conhece(const QString& palavra) const { return hunspell->spell(codificar(palavra)); }

    // A verb's infinitive: its gerund is one of its forms ("COPIAR",
    // "COPIANDO"); a noun's "-r" is not ("LUGAR", "LUGANDO").
    bool verbo(const QString& radical) const
    {
        if (!radical.endsWith(QLatin1Char('r')))
            return false;
        const std::vector<std::string> radicais = hunspell->stem(codificar(radical.chopped(1) + QStringLiteral("ndo")));
        return std::find(radicais.begin(), radicais.end(), codificar(radical)) != radicais.end();
    }

    // What the dictionary makes of the form, which it knows: Desconhecida
    // when one of its stems is a proper noun (written with a capital).
    ClasseDaPalavra classeDaForma(const QString& palavra) const
    {
        ClasseDaPalavra classe = ClasseDaPalavra::Desconhecida;
        for (const std::string& texto : hunspell->analyze(codificar(palavra))) {
            const Analise a = analiseDe(decodificar(texto));
            if (a.radical.isEmpty() || a.radical.front().isUpper())
                return ClasseDaPalavra::Desconhecida;
            const bool verbal =
                a.sufixos.isEmpty() ? verbo(a.radical) : std::any_of(a.sufixos.begin(), a.sufixos.end(), sufixoDeVerbo);
            if (!verbal)
                classe = ClasseDaPalavra::Comum;
            else if (classe == ClasseDaPalavra::Desconhecida)
                classe = ClasseDaPalavra::Verbal;
        }
        return classe;
    }

    // A word written without any accent may be one that has them: "COPIA"
    // is a verb's form, "CÓPIA" a noun. The word as written, unless it is
    // a noun's or an adjective's form already, and then its accented forms.
    ClasseDaPalavra classe(const QString& maiusculas) const
    {
        const bool conhecida = conhece(maiusculas);
        ClasseDaPalavra classe = conhecida ? classeDaForma(maiusculas) : ClasseDaPalavra::Desconhecida;
        if ((conhecida && classe != ClasseDaPalavra::Verbal) || !semNenhumAcento(maiusculas)
            || maiusculas.size() > kMaiorPalavraSemAcento)
            return classe;
        for (const QString& acentuada : comAcentos(maiusculas)) {
            if (!conhece(acentuada))
                continue;
            const ClasseDaPalavra desta = classeDaForma(acentuada);
            if (desta == ClasseDaPalavra::Desconhecida && !conhecida)
                return desta; // a proper noun's letters: in doubt, a name
            if (desta == ClasseDaPalavra::Comum)
                return desta;
            if (desta == ClasseDaPalavra::Verbal)
                classe = desta;
        }
        return classe;
    }
};

Dicionario::Dicionario(const QString& aff, const QString& dic) : estado(std::make_unique<Estado>())
{
    if (!QFile::exists(aff) || !QFile::exists(dic))
        return;
    estado->hunspell =
        std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    estado->utf8 = QByteArray(estado->hunspell->get_dic_encoding()) == "UTF-8";
}

Dicionario::~Dicionario() = default;

ClasseDaPalavra Dicionario::classe(const QString& palavra) const
{
    if (palavra.isEmpty() || !std::all_of(palavra.begin(), palavra.end(), [](QChar c) { return c.isLetter(); }))
        return ClasseDaPalavra::Desconhecida;
    const std::lock_guard<std::mutex> trava(estado->trava);
    if (!estado->hunspell)
        return ClasseDaPalavra::Desconhecida;
    // In capitals Hunspell meets both a word of the dictionary's small
    // letters and a proper noun of its capitalised ones.
    const QString maiusculas = palavra.toUpper();
    const auto lembrada = estado->lembradas.constFind(maiusculas);
    if (lembrada != estado->lembradas.cend())
        return *lembrada;
    if (estado->lembradas.size() >= kPalavrasGuardadas)
        estado->lembradas.clear();
    return *estado->lembradas.insert(maiusculas, estado->classe(maiusculas));
}

// The dictionary is compiled into the library as a resource, so that the
// plug-in reads the same words on every machine whatever is installed there;
// Hunspell reads only files, so the two are written to a folder of their
// own, read once, and the folder removed. Without them (no temporary folder,
// say) no word is known, and the anonymiser masks more, never less.
const Dicionario& dicionarioPortugues()
{
    static const Dicionario dicionario = [] {
        QTemporaryDir pasta;
        const QString aff = pasta.filePath(QStringLiteral("pt_BR.aff"));
        const QString dic = pasta.filePath(QStringLiteral("pt_BR.dic"));
        if (!pasta.isValid() || !QFile::copy(QStringLiteral(":/registry_rules/dicionario/pt_BR.aff"), aff)
            || !QFile::copy(QStringLiteral(":/registry_rules/dicionario/pt_BR.dic"), dic))
            qWarning("Dicionário português indisponível: o anonimizador tratará toda palavra como nome");
        // A copy out of the resources is read-only, which some systems
        // refuse to delete with its folder.
        for (const QString& copia : {aff, dic})
            QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        return Dicionario(aff, dic);
    }();
    return dicionario;
}

ClasseDaPalavra classeDaPalavra(const QString& palavra)
{
    // The dictionary lists many first names as ordinary words ("maria",
    // "dito"): the anonymiser's first names and nicknames are none.
    if (anonimizacao::prenome(normalizarTexto(palavra)))
        return ClasseDaPalavra::Desconhecida;
    return dicionarioPortugues().classe(palavra);
}

namespace {

std::vector<std::string_view> linhasDe(const char* texto)
{
    std::vector<std::string_view> linhas;
    std::string_view resto(texto);
    for (auto fim = resto.find('\n'); fim != std::string_view::npos; fim = resto.find('\n')) {
        linhas.push_back(resto.substr(0, fim));
        resto.remove_prefix(fim + 1);
    }
    return linhas;
}

const std::vector<std::string_view>& municipios()
{
    static const std::vector<std::string_view> lista = linhasDe(kVocabularioMunicipios);
    return lista;
}

} // namespace

namespace {

std::string_view nomeDaLinha(std::string_view linha)
{
    return linha.substr(0, linha.find('\t'));
}

// The first municipality whose name is not before the form's.
std::vector<std::string_view>::const_iterator primeiroMunicipioDesde(const QByteArray& forma)
{
    return std::lower_bound(
        municipios().begin(), municipios().end(), std::string_view(forma.constData(), size_t(forma.size())),
        [](std::string_view linha, std::string_view procurado) { return nomeDaLinha(linha) < procurado; });
}

} // namespace

bool nomeDeMunicipio(const QString& forma)
{
    const QByteArray latina = forma.toLatin1();
    const auto it = primeiroMunicipioDesde(latina);
    return !latina.isEmpty() && it != municipios().end()
           && nomeDaLinha(*it) == std::string_view(latina.constData(), size_t(latina.size()));
}

bool comecoDeMunicipio(const QString& forma)
{
    // The names that go on past the form after a blank, or after a hyphen,
    // come right after it in their order.
    const auto seguidoDe = [&](char depois) {
        const QByteArray comeco = forma.toLatin1() + depois;
        const std::string_view procurado(comeco.constData(), size_t(comeco.size()));
        const auto it = primeiroMunicipioDesde(comeco);
        return it != municipios().end() && nomeDaLinha(*it).substr(0, procurado.size()) == procurado;
    };
    return !forma.isEmpty() && (seguidoDe(' ') || seguidoDe('-'));
}

} // namespace Zelvar
