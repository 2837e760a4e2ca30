/*
 * Checks which shortcut buttons irParaDaExigencia offers for a registry requirement, and which
 * vertex codes verticesCitados picks out of a text. Each test builds its requirements with
 * exigencia() and compares complete ordered results, so a missing, extra, repeated or misplaced
 * entry fails. Labels, menu paths and vertices are looked at in separate tests, with one combined
 * case that checks the three together. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "registry_rules/Cartorio.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using C = CategoriaExig;

// Sets only the category, the text and the optional document name; the other fields keep whatever
// Exigencia starts with. The literals carry accents, so they are decoded as UTF-8.
Exigencia exigencia(C categoria, const char* texto, const char* peca = "")
{
    Exigencia e;
    e.categoria = categoria;
    e.texto = QString::fromUtf8(texto);
    e.peca = QString::fromUtf8(peca);
    return e;
}

// Reduces the buttons to their labels without sorting or removing repeats, so comparing the list
// also checks order and duplicates.
QStringList rotulos(const std::vector<IrPara>& atalhos)
{
    QStringList l;
    for (const IrPara& a : atalhos)
        l << a.rotulo;
    return l;
}

// The category's own buttons come first, then those called for by words. Word buttons follow a
// fixed order, not the order of the text: "Os azimutes da planta" names the azimuth first, yet
// "Carimbo..." (from planta) precedes "Tabela..." (from azimute). A category value with no buttons
// of its own, such as 9, still gets the word buttons.
TEST(IrPara, ferramentasPorCategoriaEPalavra)
{
    const struct
    {
        const char* protege;
        Exigencia exigencia;
        // An empty list means that no button at all may be offered.
        QStringList esperado;
    } casos[] = {
        {"documento faltando leva às fichas dos proprietários",
         exigencia(C::DocumentoFaltando, "Apresentar o RG"),
         {"Documentos dos Proprietários..."}},
        {"divergência de área: bloco de identificação antes da reconstituição",
         exigencia(C::DivergenciaArea, "A área diverge da matrícula"),
         {"Bloco de Identificação...", "Reconstituição..."}},
        {"confrontante", exigencia(C::DivergenciaConfrontante, "Confrontante errado"), {"Confrontantes..."}},
        {"correção de peça sem palavra: só o memorial",
         exigencia(C::CorrecaoPeca, "Corrigir o memorial"),
         {"Memorial..."}},
        {"planta e azimute: memorial, carimbo e tabela nessa ordem",
         exigencia(C::CorrecaoPeca, "Os azimutes da planta não conferem"),
         {"Memorial...", "Carimbo...", "Tabela..."}},
        {"a peça também é lida", exigencia(C::CorrecaoPeca, "Corrigir", "Planta"), {"Memorial...", "Carimbo..."}},
        {"escala pede o carimbo", exigencia(C::CorrecaoPeca, "Indicar a escala"), {"Memorial...", "Carimbo..."}},
        {"rumo e coordenada pedem a tabela",
         exigencia(C::CorrecaoPeca, "Rumos e coordenadas"),
         {"Memorial...", "Tabela..."}},
        {"anuência com planilha SIGEF e requerimento",
         exigencia(C::Anuencia, "Corrigir a planilha SIGEF e o requerimento, com anuência"),
         {"Cartas de anuência...", "Planilha SIGEF...", "Requerimento..."}},
        {"certidões", exigencia(C::CertidoesImovel, "CCIR vencido"), {"Banco de Documentos..."}},
        {"retificação: reconstituição e anuências",
         exigencia(C::Retificacao, "Retificar"),
         {"Reconstituição...", "Cartas de anuência..."}},
        {"outra sem palavra não tem atalho", exigencia(C::Outra, "Pagar as custas"), {}},
        {"categoria fora da faixa só vê as palavras", exigencia(CategoriaExig(9), "Planilhas"), {"Planilha SIGEF..."}},
        {"cônjuge pede a tabela de proprietários depois dos documentos",
         exigencia(C::DocumentoFaltando, "Informar os dados do cônjuge"),
         {"Documentos dos Proprietários...", "Proprietários..."}},
        {"qualificação, estado civil e regime de bens",
         exigencia(C::Outra, "Completar a QUALIFICAÇÃO, o estado civil e o regime de bens"),
         {"Proprietários..."}},
        {"palavra dentro de outra palavra também vale", exigencia(C::Outra, "Requerimentos"), {"Requerimento..."}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rotulos(irParaDaExigencia(c.exigencia)), c.esperado) << c.protege;
}

TEST(IrPara, cadaCaminhoUmaVezEVerticesDepois)
{
    // Several words lead to the same place: planta, carimbo and escala to the stamp, tabela,
    // azimute, coordenada and rumo to the table, and the document name repeats two of them. Each
    // path must still appear once, which leaves six menu buttons and two vertex buttons.
    const Exigencia e = exigencia(C::CorrecaoPeca,
                                  "Planta, carimbo, escala, tabela, azimute, coordenada e rumo; planilha SIGEF; "
                                  "requerimento; qualificação, estado civil, regime de bens e cônjuge; "
                                  "vértices ABCD-M-0012 e V-3",
                                  "Planta e tabela");
    const std::vector<IrPara> atalhos = irParaDaExigencia(e);
    // Must stop the test on a mismatch: the loop below indexes esperado, which has eight rows, by
    // the size of atalhos.
    ASSERT_EQ(atalhos.size(), 8u);
    const struct
    {
        const char* rotulo;
        const char* caminho;
        const char* vertice;
    } esperado[] = {
        {"Memorial...", "Georreferenciamento › Memorial Descritivo", ""},
        {"Carimbo...", "Inserir › Inserir Carimbo", ""},
        {"Tabela...", "Ferramentas › Gerar Tabela", ""},
        {"Planilha SIGEF...", "Georreferenciamento › Planilha SIGEF", ""},
        {"Requerimento...", "Georreferenciamento › Gerar Requerimento CRI", ""},
        {"Proprietários...", "Georreferenciamento › Inserir Proprietários", ""},
        // Every vertex has the same empty path and still gets its button.
        {"Mostrar ABCD-M-0012", "", "ABCD-M-0012"},
        {"Mostrar V-3", "", "V-3"},
    };
    for (size_t i = 0; i < atalhos.size(); ++i) {
        EXPECT_EQ(atalhos[i].rotulo, QString::fromUtf8(esperado[i].rotulo)) << i;
        EXPECT_EQ(atalhos[i].caminho, QString::fromUtf8(esperado[i].caminho)) << i;
        EXPECT_EQ(atalhos[i].vertice, QString::fromUtf8(esperado[i].vertice)) << i;
    }
}

// The text "x" holds no keyword and no vertex, so the paths come from the category alone. Paths
// are spelled out because the top menu can't be told from the label.
TEST(IrPara, caminhosDoModuloEDasOutrasCategorias)
{
    const struct
    {
        C categoria;
        QStringList caminhos;
    } casos[] = {
        {C::DocumentoFaltando, {"Zelvar › Documentos dos Proprietários"}},
        {C::DivergenciaArea, {"Ferramentas › Bloco de Identificação", "Zelvar › Reconstituição da Matrícula"}},
        {C::DivergenciaConfrontante, {"Georreferenciamento › Inserir Confrontantes"}},
        {C::Anuencia, {"Georreferenciamento › Gerar Anuências"}},
        {C::CertidoesImovel, {"Zelvar › Banco de Documentos"}},
        {C::Retificacao, {"Zelvar › Reconstituição da Matrícula", "Georreferenciamento › Gerar Anuências"}},
    };
    for (const auto& c : casos) {
        QStringList caminhos;
        for (const IrPara& a : irParaDaExigencia(exigencia(c.categoria, "x")))
            caminhos << a.caminho;
        EXPECT_EQ(caminhos, c.caminhos) << int(c.categoria);
    }
}

// The document name counts for keywords but not for vertices, so "V-9" gets no button. In the
// text, "p-3" is put in upper case and the repeated ABCD-M-0012 gives one button, at its first
// place.
TEST(IrPara, verticeSoDoTextoNaoDaPeca)
{
    const std::vector<IrPara> atalhos =
        irParaDaExigencia(exigencia(C::Outra, "Conferir os vértices ABCD-M-0012, p-3 e ABCD-M-0012", "Vértice V-9"));
    EXPECT_EQ(rotulos(atalhos), (QStringList{"Mostrar ABCD-M-0012", "Mostrar P-3"}));
}

// Codes come out in upper case, in order of first appearance, without repeats. Repeats are judged
// on the spelling: "p3, P-3 e P3" yields P3 and P-3, since the hyphen is kept. A number that is
// too long is rejected whole, never cut: V12345 does not become V1234. A full code is not reported
// a second time by its tail, so ABCD-M-0012 adds no M-0012.
TEST(VerticesCitados, codigosCompletosEReferenciasCurtas)
{
    const struct
    {
        const char* texto;
        QStringList citados;
    } casos[] = {
        {"Vértices ABCD-M-0012, p-3 e ABCD-M-0012 sem coordenada", {"ABCD-M-0012", "P-3"}},
        {"O vértice V12345 não existe", {}}, // a short reference has at most four digits
        {"O vértice V1234 não existe", {"V1234"}},
        {"área de 500 m2", {"M2"}}, // the window offers it only when the drawing has such a point
        {"p3, P-3 e P3", {"P3", "P-3"}},
        {"abc1-v-7 e (M-01)", {"ABC1-V-7", "M-01"}},
        {"ABCD-M-1234567", {}}, // seven digits: neither code nor reference
        {"XV-3 e MV-12", {}},   // inside a word
        {"", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(verticesCitados(QString::fromUtf8(c.texto)), c.citados) << c.texto;
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
