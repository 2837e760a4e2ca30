#include "registry_rules/anonimizacao/AnonimizarInterno.h"

#include <algorithm>

#include "records/Textos.h"
#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace Zelvar::anonimizacao {

namespace {

// Blanks, and a particle among them, between two words of one name.
bool soEntrePalavrasDoNome(QStringView entre)
{
    static const QRegularExpression juncao(QStringLiteral("^\\s+(?:d[aeo]s?\\s+)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return juncao.match(entre).hasMatch();
}

// A part of a file's name that may be a surname no list knows ("nakamura"):
// letters only, four at least (no acronym, "RG"), no term and no word of
// the dictionary.
bool talvezSobrenome(const QString& parte)
{
    static const QRegularExpression letras(QStringLiteral("^\\p{L}{4,}$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return letras.match(parte).hasMatch() && !termo(normalizarTexto(parte))
           && classeDaPalavra(parte) == ClasseDaPalavra::Desconhecida;
}

// A part after a first name in a file's name, of three letters or more,
// that is no term nor what the file says of the scan ("VERSO", "final",
// "fr"): a surname the dictionary may know as a word
// ("BENEDITO_ARANTES.p7s", "rg_benedita_arantes_fr.jpg").
bool sobrenomeNoArquivo(const QString& parte)
{
    static const QRegularExpression letras(QStringLiteral("^\\p{L}{3,}$"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QString forma = normalizarTexto(parte);
    return letras.match(parte).hasMatch() && !termo(forma) && !naLista("partes-de-arquivo", forma);
}

} // namespace

// A word cut by a hyphen at a line's end ("Joaquim Bar-\nros Neto", "Joa-
// \nquim Barros", "Jo-\nvino Barros"): its half on the next line begins in
// small letters, or both halves are in capitals and the word joined is a
// first name or a surname ("ERMELIN-\nDA DOS SANTOS"). The whole word is the name's when the half before belongs
// to a name read already, when a name read begins right after it, or when the word, joined, is a first name or a
// surname, or a capitalised word the dictionary does not know before a capitalised one ("Jovino Barros"). A word in
// small letters cut so ("as-\nsinou") is no name's.
void nomesPartidosNaLinha(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression partida(
        QStringLiteral("(?<![\\p{L}'])(\\p{L}[\\p{L}']*)-[ \\t]*\\r?\\n[ \\t]*(\\p{L}[\\p{L}']*)(?![\\w'-])"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression seguinte(QStringLiteral("^\\s+(?:d[aeo]s?\\s+)?(\\p{Lu}[\\p{L}']*)"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    const std::vector<Trecho> lidos = *nomes;
    for (auto it = partida.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // In capitals both halves ("ERMELIN-⏎DA DOS SANTOS"), a name only
        // when the word joined is a first name or a surname.
        const bool emMaiusculas = m.captured(1) == m.captured(1).toUpper() && m.captured(2) == m.captured(2).toUpper();
        if (!m.captured(2).front().isLower() && !(emMaiusculas && deGente(m.captured(1) + m.captured(2))))
            continue;
        const bool capital = m.captured(1).front().isUpper();
        const Trecho palavra{m.capturedStart(1), m.capturedEnd(2)};
        for (const Trecho& n : lidos) {
            const bool contem = n.inicio <= m.capturedStart(1) && n.fim >= m.capturedEnd(1);
            const bool antes = capital && n.fim <= m.capturedStart()
                               && soEntrePalavrasDoNome(QStringView(texto).mid(n.fim, m.capturedStart() - n.fim));
            const bool depois =
                capital && n.inicio >= m.capturedEnd()
                && soEntrePalavrasDoNome(QStringView(texto).mid(m.capturedEnd(), n.inicio - m.capturedEnd()));
            if (contem || antes)
                nomes->push_back({std::min(n.inicio, palavra.inicio), std::max(n.fim, palavra.fim)});
            else if (depois)
                nomes->push_back({palavra.inicio, std::max(n.fim, palavra.fim)});
        }
        const QString inteira = m.captured(1) + m.captured(2);
        const QString proxima = seguinte.match(QStringView(texto).mid(m.capturedEnd())).captured(1);
        if (capital
            && (deGente(inteira)
                || (classeDaPalavra(inteira) == ClasseDaPalavra::Desconhecida && !proxima.isEmpty()
                    && !termo(normalizarTexto(proxima)))))
            nomes->push_back(palavra);
    }
}

// A person's name inside a file's name, its words joined by "_", "-" or
// "." ("RG_VERA_MAGALHAES_frente.jpg", "matricula-joaquim-barros.pdf"), a
// number in it masked already or not ("MATRICULA_VIDAL_[nº].pdf"): the
// parts from a first name, a surname or an unknown word in capitals on,
// with the unknown words beside them and the capitalised ones after a
// first name (sobrenomeNoArquivo); the document's kind, the side and the extension stay, for they say
// what the office could not read.
void nomesEmArquivos(const QString& texto, std::vector<Trecho>* nomes)
{
    static const QRegularExpression arquivo(
        QStringLiteral(
            "(?<![\\w./\\\\-])[\\p{L}\\d](?:[\\w.-]|\\[nº\\])*?\\.(?i:pdf|jpe?g|png|tiff?|gif|bmp|heic|webp|docx?|odt|"
            "rtf|txt|xlsx?|ods|csv|zip|rar|7z|dwg|dxf|kml|kmz|shp|xml|p7s)(?![\\w-])"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression parte(QStringLiteral("[^_.\\-]+"), QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = arquivo.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The extension is no part of the name.
        const QString semExtensao = m.captured().left(m.captured().lastIndexOf(QLatin1Char('.')));
        Trecho nome{-1, -1};
        bool deGenteNele = false;
        const auto fechar = [&] {
            if (deGenteNele)
                nomes->push_back(nome);
            nome = {-1, -1};
            deGenteNele = false;
        };
        for (auto p = parte.globalMatch(semExtensao); p.hasNext();) {
            const QRegularExpressionMatch w = p.next();
            const QString palavra = w.captured();
            const Trecho aqui{m.capturedStart() + w.capturedStart(), m.capturedStart() + w.capturedEnd()};
            if (particula(palavra) && nome.inicio >= 0)
                continue; // joins the name's words; one at its end is left out
            const bool depoisDeGente = nome.inicio >= 0 && deGenteNele;
            if (deGente(palavra) || talvezSobrenome(palavra) || (depoisDeGente && sobrenomeNoArquivo(palavra))) {
                // A surname no list knows, in capitals: a clerk's name for
                // the holder's file ("MATRICULA_VIDAL_3312.pdf").
                deGenteNele = deGenteNele || deGente(palavra) || palavra == palavra.toUpper();
                nome = {nome.inicio >= 0 ? nome.inicio : aqui.inicio, aqui.fim};
            } else
                fechar();
        }
        fechar();
    }
}

} // namespace Zelvar::anonimizacao
