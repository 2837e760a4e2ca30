/*
 * Turns the text of a registry-office note into separate requirements and gives each a category, a
 * responsible party, a piece to produce and a line of advice. separarExigencias cuts the note into
 * items, classificar reads one item, and sugestaoLocal works on the filled Exigencia, whose
 * category it falls back on. Matching is by keyword: normalizarTexto brings the text into
 * comparison form and contemAlguma looks for the constant lists below in it. Apart from the marker
 * pattern, compiled once, nothing is kept between calls.
 */
#include "registry_rules/Cartorio.h"

#include <QRegularExpression>

#include "records/Documentos.h"
#include "registry_rules/CartorioInterno.h"

namespace Zelvar {

namespace {

// ------------------------------------------------------------------ splitting

// An item marker at the start of a line: "1)", "2.", "3-", "4–", "5º", "6ª",
// "a)", a lone "-", "•" or "*", or "item 7:"; always followed by a blank, so
// "1.1 " (a sub-item) and "1)texto" continue the current item instead.
const QRegularExpression& marcadorDeItem()
{
    // At most two digits count as a number, so "12. Juntar" opens an item while a line starting
    // "2024. " does not. The case option is what lets "Item 7" and "ITEM 7" through.
    static const QRegularExpression marcador(
        QStringLiteral("^\\s*(?:\\d{1,2}\\s*[\\).\\-–ºª]|[a-zA-Z]\\s*\\)|[-•*]|item\\s+\\d+\\s*[:.\\-–]?)\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    return marcador;
}

// A note that numbers nothing: one requirement per paragraph.
QStringList paragrafos(const QString& texto)
{
    // The greedy blank run takes in further line breaks and carriage returns, so several empty
    // lines in a row still make one cut.
    const QRegularExpression linhaEmBranco(QStringLiteral("\\n\\s*\\n"));
    QStringList pedacos;
    for (const QString& parte : texto.split(linhaEmBranco)) {
        // Joins the lines of a paragraph with single blanks; what is left empty is dropped, so an
        // empty note gives an empty list.
        const QString simples = parte.simplified();
        if (!simples.isEmpty())
            pedacos.append(simples);
    }
    return pedacos;
}

// ------------------------------------------------------------ classification

// Keywords in the comparison form of normalizarTexto, tested as substrings.
// A keyword with "." can never match (the form drops it) and neither can a
// blank-edged one at the very end of the text (the form is trimmed).
constexpr const char* kAnuencia[] = {"ANUENCIA", "ASSINATURA", "FIRMA RECONHECIDA", "RECONHECIMENTO DE FIRMA",
                                     "ASSINAR"};
// Certificates of the property only. Those of a person, such as "CERTIDAO DE CASAMENTO", stand in
// kDocumentos, and the bare word "CERTIDAO" is in neither list.
constexpr const char* kCertidoes[] = {
    "CCIR",    "ITR", "CND", "CERTIDAO NEGATIVA", "CAFIR", "NIRF", "CIB", "CERTIDAO DE ONUS", "CERTIDAO ATUALIZADA",
    "QUITACAO"};
// "ART 213" also contains the "ART " of kPecas, so this list has to be tried before that one.
constexpr const char* kRetificacao[] = {"RETIFICACAO", "RETIFICAR",          "ART 213",
                                        "ART. 213",    "INSERCAO DE MEDIDA", "APURACAO DE REMANESCENTE"};
// The blanks around "HA" keep it from matching inside words such as "FILHA".
constexpr const char* kArea[] = {"AREA", "HECTARE", " HA ", "ALQUEIRE", "METROS QUADRADOS", "DIFERENCA DE AREA"};
constexpr const char* kConfrontante[] = {"CONFRONTANTE", "CONFRONTACAO", "LINDEIRO", "CONFRONTA"};
// The blank after "ART" keeps it from matching inside "PARTE" or "ARTIGO".
constexpr const char* kPecas[] = {"MEMORIAL",   "PLANTA",  "AZIMUTE",
                                  "COORDENADA", "VERTICE", "PERIMETRO",
                                  "DESCRITIVO", "ART ",    "ANOTACAO DE RESPONSABILIDADE"};
constexpr const char* kDocumentos[] = {
    "APRESENTAR", "JUNTAR", "COMPROVANTE", "CERTIDAO DE CASAMENTO", "CERTIDAO DE OBITO", "DOCUMENTO", "COPIA",
    "PROCURACAO", "RG",     "CPF",         "FORMAL DE PARTILHA"};
// Read only once a requirement is already a consent, to tell whose signature is wanted.
constexpr const char* kVizinho[] = {"CONFRONTANTE", "LINDEIRO", "VIZINHO"};
// Not part of kRegras: classificar tests it separately, on top of whichever rule matched.
constexpr const char* kPagamento[] = {"EMOLUMENTO", "DEPOSITO PREVIO", "CUSTAS", "RECOLHER"};
// Of the advice rules.
constexpr const char* kMetrosQuadrados[] = {"M2", "METROS QUADRADOS"};
constexpr const char* kDivergencia[] = {"DIVERGENCIA", "DIVERGE", "DIVERGENTE"};
constexpr const char* kPecasGeradas[] = {"MEMORIAL", "PLANTA", "TABELA"};

// The keyword lists in the order they are tried; the first that matches
// decides. The consent's party and the piece of a correction are refined
// after the choice.
struct Regra
{
    // Borrowed pointers into the constant arrays above, which last as long as the program.
    Palavras chaves;
    CategoriaExig categoria;
    Responsavel responsavel;
    // UTF-8 text with accents, to be read with fromUtf8 and not as Latin-1.
    const char* peca;
};

// Order is meaning here, since one text often holds keywords of several lists. "Retificar a área
// do memorial" holds RETIFICAR, AREA and MEMORIAL, and becomes Retificacao because that row comes
// first. Moving a row changes how such texts are classified.
const Regra kRegras[] = {
    {palavras(kAnuencia), CategoriaExig::Anuencia, Responsavel::Proprietario, "Carta de anuência"},
    {palavras(kCertidoes), CategoriaExig::CertidoesImovel, Responsavel::Proprietario, "Documentos do imóvel"},
    {palavras(kRetificacao), CategoriaExig::Retificacao, Responsavel::ResponsavelTecnico, "Requerimento ao cartório"},
    {palavras(kArea), CategoriaExig::DivergenciaArea, Responsavel::ResponsavelTecnico,
     "Memorial descritivo e requerimento"},
    {palavras(kConfrontante), CategoriaExig::DivergenciaConfrontante, Responsavel::ResponsavelTecnico,
     "Memorial descritivo e planta"},
    {palavras(kPecas), CategoriaExig::CorrecaoPeca, Responsavel::ResponsavelTecnico, "Memorial descritivo"},
    {palavras(kDocumentos), CategoriaExig::DocumentoFaltando, Responsavel::Proprietario, "Documentos pessoais"},
};

// Narrows the piece for CorrecaoPeca. PLANTA is tested first, so a text naming both plan and
// memorial gives the plan; a text with only AZIMUTE or VERTICE falls to the memorial.
QString pecaCorrigida(const QString& normalizado)
{
    if (normalizado.contains(QLatin1String("PLANTA")))
        return QStringLiteral("Planta");
    if (normalizado.contains(QLatin1String("ANOTACAO DE RESPONSABILIDADE")))
        return QStringLiteral("ART");
    return QStringLiteral("Memorial descritivo");
}

// Overwrites category, party and piece together, then adjusts one of them: a consent that mentions
// a neighbour passes from the owner to the neighbour, and a correction gets its piece from
// pecaCorrigida. The text of e is left alone.
void aplicarRegra(const Regra& regra, const QString& normalizado, Exigencia* e)
{
    e->categoria = regra.categoria;
    e->responsavel = regra.responsavel;
    e->peca = QString::fromUtf8(regra.peca);
    if (regra.categoria == CategoriaExig::Anuencia && contemAlguma(normalizado, palavras(kVizinho)))
        e->responsavel = Responsavel::Confrontante;
    else if (regra.categoria == CategoriaExig::CorrecaoPeca)
        e->peca = pecaCorrigida(normalizado);
}

// ------------------------------------------------------------------- advice

QString conselhoDaCategoria(CategoriaExig categoria)
{
    // There is no default label, so a compiler that checks enum switches can point out a category
    // added later. Outra leaves the switch for the general answer below.
    switch (categoria) {
    case CategoriaExig::DocumentoFaltando:
        return QStringLiteral("Pedir o documento ao responsável e anexar (Banco de Documentos / ficha da pessoa).");
    case CategoriaExig::DivergenciaArea:
        return QStringLiteral("Conferir a área no carimbo, no memorial e na planilha; diferente da matrícula, explicar "
                              "no requerimento (retificação com anuência dos confrontantes).");
    case CategoriaExig::DivergenciaConfrontante:
        return QStringLiteral("Corrigir o confrontante no Inserir Confrontantes (nome, matrícula ou posse) e gerar de "
                              "novo tabela, memorial e anuências.");
    case CategoriaExig::CorrecaoPeca:
        return QStringLiteral("Corrigir no desenho e gerar de novo o memorial e a planta.");
    case CategoriaExig::Anuencia:
        return QStringLiteral(
            "Gerar de novo a carta de anuência e colher a assinatura (firma reconhecida ou ICP-Brasil).");
    case CategoriaExig::CertidoesImovel:
        return QStringLiteral("Pedir a certidão, o CCIR ou o ITR atualizado e anexar.");
    case CategoriaExig::Retificacao:
        return QStringLiteral("Conferir a reconstituição da matrícula e as anuências de todos os confrontantes; "
                              "ajustar o requerimento.");
    case CategoriaExig::Outra:
        break;
    }
    return QStringLiteral("Responder ponto a ponto, com o documento ou a peça corrigida.");
}

} // namespace

// Compares case-sensitively and stops at the first hit; an empty list gives false. Keywords must
// be plain ASCII, because QLatin1String reads them byte by byte and an accented UTF-8 one would be
// misread.
bool contemAlguma(const QString& normalizado, Palavras lista)
{
    for (auto p = lista.inicio; p != lista.fim; ++p) {
        if (normalizado.contains(QLatin1String(*p)))
            return true;
    }
    return false;
}

// Gathers lines into atual and closes an item when the next marker comes. "Prezado senhor / 1)
// Juntar CCIR / atualizado / 2) Assinar", one part per line, gives "Juntar CCIR atualizado" and
// "Assinar".
QStringList separarExigencias(const QString& texto)
{
    QStringList itens;
    QString atual;
    bool houveMarcador = false;
    for (const QString& bruta : texto.split(QLatin1Char('\n'))) {
        const QString linha = bruta.trimmed();
        // Skipping blank lines lets a numbered item run over several paragraphs.
        if (linha.isEmpty())
            continue;
        const QRegularExpressionMatch m = marcadorDeItem().match(linha);
        if (m.hasMatch()) {
            // The first marker drops the heading and greeting gathered so far.
            if (houveMarcador && !atual.trimmed().isEmpty())
                itens.append(atual.trimmed());
            atual = linha.mid(m.capturedEnd());
            houveMarcador = true;
        } else if (houveMarcador || !atual.isEmpty()) {
            atual += QLatin1Char(' ') + linha;
        } else {
            atual = linha;
        }
    }
    // The loop has lost the blank lines by now, so an unnumbered note is cut again from the
    // original text and atual is discarded.
    if (!houveMarcador)
        return paragrafos(texto);
    // No marker follows the last item, so it is closed here.
    if (!atual.trimmed().isEmpty())
        itens.append(atual.trimmed());
    return itens;
}

// The first matching rule fills the result; when none matches, category and party keep the
// defaults of Exigencia and the piece stays empty.
Exigencia classificar(const QString& texto)
{
    Exigencia e;
    e.texto = texto.simplified();
    const QString n = normalizarTexto(texto);
    for (const Regra& regra : kRegras) {
        if (contemAlguma(n, regra.chaves)) {
            aplicarRegra(regra, n, &e);
            break;
        }
    }
    // Fees are the owner's to pay, whatever the requirement is about.
    if (contemAlguma(n, palavras(kPagamento))) {
        // Only the party changes. "Retificar a área e recolher custas" stays Retificacao with its
        // own piece but goes to the owner, while "Recolher custas" matches no rule and gets
        // "Pagamento" as its piece.
        e.responsavel = Responsavel::Proprietario;
        if (e.peca.isEmpty())
            e.peca = QStringLiteral("Pagamento");
    }
    return e;
}

// Tries the wording first, from the narrowest case on, and uses the category only when no wording
// fits.
QString sugestaoLocal(const Exigencia& exigencia)
{
    const QString n = normalizarTexto(exigencia.texto);
    // "m²" as typed: the superscript two is no "2" in the comparison form.
    const bool metrosQuadrados = contemAlguma(n, palavras(kMetrosQuadrados)) || exigencia.texto.contains(QChar(0x00B2));
    if (metrosQuadrados && n.contains(QLatin1String("AREA")))
        return QStringLiteral("Gerar de novo memorial e planta com a área em hectares e em m² (mesmos valores no "
                              "carimbo, no memorial e na planilha).");
    // Broader than the keywords of kAnuencia: "Reconhecer firma" matches none of those, yet gets
    // its advice here.
    if (n.contains(QLatin1String("FIRMA")))
        return QStringLiteral("Pedir nova carta com firma reconhecida (ou assinatura digital ICP-Brasil) e anexar.");
    // Both a word of mismatch and at least one generated piece are needed, so "Divergência de CPF"
    // goes on to the advice of its category.
    if (contemAlguma(n, palavras(kDivergencia)) && contemAlguma(n, palavras(kPecasGeradas)))
        return QStringLiteral("Memorial, tabela e planta saíram de versões diferentes do desenho: gerar os três de "
                              "novo a partir do desenho atual.");
    return conselhoDaCategoria(exigencia.categoria);
}

} // namespace Zelvar
