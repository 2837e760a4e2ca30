/*
 * Drives the wall check window by its widgets, against a simulated host and drawing. The points of
 * the drawing fill two layer lists, and the ticks there decide which points are certified vertices
 * and which are field points. The check pairs them, fills the two tables and the summary line, and
 * stores its counts in the drawing under "zelvarParede". Highlighting and the table in the drawing
 * work from that last result, so a test has to check before it uses either. The last group of
 * tests closes or swaps the drawing under an open window, which must then leave the new one alone.
 */
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>

#include "ApoioGestos.h"
#include "ApoioParede.h"
#include "registry_rules/ParedeNoDesenho.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"
#include "storage/Listas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

void confiarEm(const QString& codigo)
{
    Confiavel c;
    c.codigo = codigo;
    // A fatal failure leaves only this helper; the test that called it still runs on.
    ASSERT_TRUE(gravarConfiaveis({c}));
}

// Needs a header item in each column, since QTableWidget gives null for a column that has none.
QStringList cabecalhos(QTableWidget* tabela)
{
    QStringList textos;
    for (int c = 0; c < tabela->columnCount(); ++c)
        textos << tabela->horizontalHeaderItem(c)->text();
    return textos;
}

// "texto [x]" per item, x for ticked.
QStringList itens(QListWidget* lista)
{
    QStringList textos;
    // Text, order and tick go into one list, so a single comparison covers all three.
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->item(i)->text() + (lista->item(i)->checkState() == Qt::Checked ? " [x]" : " [ ]");
    return textos;
}

TEST_F(JanelaParede, semDesenhoOAvisoDoHostENenhumaJanela)
{
    host.definirDesenho(nullptr);
    Zelvar::abrirConferenciaParede(&host);
    // Fatal, because the next line reads the first call by index.
    ASSERT_EQ(host.chamadasDe("avisar").size(), 1);
    EXPECT_EQ(host.chamadasDe("avisar")[0].argumentos,
              (QStringList{"Conferência da Parede", "Abra o desenho com os vértices do SIGEF e os pontos de campo."}));
    EXPECT_EQ(janela(), nullptr);
    EXPECT_TRUE(host.chamadasDe("mostrarJanela").isEmpty());
}

TEST_F(JanelaParede, leiauteNomesTitulosEPrecisoesPadrao)
{
    QDialog* j = abrir(paredeDeExemplo());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), "Conferência da Parede — Quarvel Zelvar");
    EXPECT_EQ(j->parentWidget(), host.janelaPrincipal());
    EXPECT_TRUE(j->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(j->minimumSize(), QSize(980, 640));
    EXPECT_EQ(j->size(), QSize(1060, 720));
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(host.chamadasDe("mostrarJanela").size(), 1);

    const struct
    {
        const char* nome;
        double valor;
    } caixas[] = {
        {"zelParedeTolMarco", 0.5}, {"zelParedeTolPonto", 0.5}, {"zelParedeTolVirtual", 3.0}, {"zelParedeRaio", 15.0}};
    // These four values are what a check uses when a test does not touch the boxes: 0.50 m for M
    // and P vertices and 3.00 m for V ones, as the result rows further down show.
    for (const auto& c : caixas) {
        auto* caixa = em<QDoubleSpinBox>(j, c.nome);
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->value(), c.valor) << c.nome;
        EXPECT_EQ(caixa->minimum(), 0.01) << c.nome;
        EXPECT_EQ(caixa->maximum(), 100.0) << c.nome;
        EXPECT_EQ(caixa->decimals(), 2) << c.nome;
        EXPECT_EQ(caixa->suffix(), " m") << c.nome;
    }
    for (const char* nome : {"zelParedeCert", "zelParedeCampo"})
        EXPECT_EQ(em<QListWidget>(j, nome)->maximumHeight(), 120);
    for (const char* nome : {"zelParedeConferir", "zelParedeConfiaveis", "zelParedeDestacar", "zelParedeQuadro"})
        em<QPushButton>(j, nome);

    auto* tabela = em<QTableWidget>(j, "zelParedeTabela");
    EXPECT_EQ(cabecalhos(tabela),
              (QStringList{"Vértice", "Credenciado", "Ponto de campo", "Desvio (m)", "Precisão (m)", "Situação"}));
    EXPECT_EQ(tabela->editTriggers(), QAbstractItemView::NoEditTriggers);
    auto* resumo = em<QTableWidget>(j, "zelParedeResumo");
    EXPECT_EQ(cabecalhos(resumo),
              (QStringList{"Credenciado", "Vértices", "Conferidos", "Confere", "Atenção", "Fora", "Maior desvio (m)"}));
    EXPECT_EQ(resumo->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(tabela->rowCount(), 0);
    // The local table named resumo hides the fixture's method of the same name, so the call needs
    // this->.
    EXPECT_EQ(this->resumo(j), "");

    QStringList botoes;
    // findChildren follows the order of the object tree, so the list pins the order of the buttons
    // as well as their texts, and one button more or less fails it.
    for (QPushButton* b : j->findChildren<QPushButton*>())
        botoes << b->text();
    EXPECT_EQ(botoes, (QStringList{"Conferir", "Profissionais de Confiança...", "Destacar no desenho",
                                   "Inserir quadro no desenho", "Explicar a Conferência (IA)...", "Fechar"}));
    // Opening reads the drawing and writes nothing into it.
    EXPECT_TRUE(host.desenho()->chavesDeDados().isEmpty());
}

TEST_F(JanelaParede, camadasComecamMarcadasPelaMaioria)
{
    std::vector<QuarvelPonto> pontos;
    // Each round gives TRES one coded and one uncoded point, so it ends at 3 of 6: exactly half is
    // enough to start as a certified layer.
    for (int i = 1; i <= 3; ++i) {
        pontos.push_back(pontoEm(QString("ABCD-M-%1").arg(i), i, 0, "TRES"));
        pontos.push_back(pontoEm(QString("P%1").arg(i), i, 1, "TRES"));
        pontos.push_back(pontoEm(QString("V%1").arg(i), i, 2, "DUAS"));
        pontos.push_back(pontoEm(QString("C%1").arg(i), i, 3, "CAMPO"));
    }
    // These two bring DUAS to 2 coded points of 5, just under half, so it starts as a field layer
    // although it holds vertices.
    pontos.push_back(pontoEm("EFGH-P-1", 9, 0, "DUAS"));
    pontos.push_back(pontoEm("EFGH-P-2", 9, 1, "DUAS"));
    QDialog* j = abrir(pontos);
    // The points bring TRES first, yet it is listed last: the lists do not follow the reading
    // order. Each layer starts ticked in one list and clear in the other.
    EXPECT_EQ(itens(em<QListWidget>(j, "zelParedeCert")),
              (QStringList{"CAMPO (0 vértice(s) SIGEF) [ ]", "DUAS (2 vértice(s) SIGEF) [ ]",
                           "TRES (3 vértice(s) SIGEF) [x]"}));
    EXPECT_EQ(itens(em<QListWidget>(j, "zelParedeCampo")),
              (QStringList{"CAMPO (3 ponto(s)) [x]", "DUAS (5 ponto(s)) [x]", "TRES (6 ponto(s)) [ ]"}));
}

TEST_F(JanelaParede, desenhoSemPontosListasVaziasEAviso)
{
    // A drawing with no points still gets its window, unlike a host with no drawing; the warning
    // goes to the summary line and not to the host.
    QDialog* j = abrir({});
    EXPECT_EQ(em<QListWidget>(j, "zelParedeCert")->count(), 0);
    EXPECT_EQ(em<QListWidget>(j, "zelParedeCampo")->count(), 0);
    EXPECT_EQ(resumo(j), QString("<span style='color:%1'>O desenho não tem pontos. Importe os vértices do SIGEF e os "
                                 "pontos de campo.</span>")
                             .arg(PluginTema::alerta()));
}

TEST_F(JanelaParede, resultadoCoresResumoEBlocoDoDesenho)
{
    // Saved in lower case and with blanks around it, the code must still match the XY9 of
    // XY9-M-0005.
    confiarEm(" xy9 ");
    QDialog* j = abrir(paredeDeExemplo());
    clicar(j, "zelParedeConferir");

    auto* tabela = em<QTableWidget>(j, "zelParedeTabela");
    ASSERT_EQ(tabela->rowCount(), 7);
    // The letter in the code picks the precision. A deviation up to the precision is Confere (0.5
    // against 0.50), up to twice it Atenção (1.0 against 0.50), and beyond that out of precision
    // (7.0 against 3.00, past 6.0). XY9 is 2.0 m away, which would be out, but trust comes first;
    // its field point and deviation are still shown. A vertex without a field point has an empty
    // name and a dash, never a zero.
    const struct
    {
        QStringList celulas;
        Cor cor;
    } esperado[] = {
        {{"ABCD-M-0001", "ABCD", "C1", "0,500", "0,50", "Confere"}, Cor::Verde},
        {{"ABCD-P-0002", "ABCD", "C2", "1,000", "0,50", "Atenção"}, Cor::Amarelo},
        {{"ABCD-V-0003", "ABCD", "C3", "7,000", "3,00", "Fora da precisão"}, Cor::Vermelho},
        {{"EFGH-M-0004", "EFGH", "", "\u2014", "0,50", "Sem ponto de campo"}, Cor::Amarelo},
        {{"XY9-M-0005", "XY9", "C4", "2,000", "0,50", "Profissional de confiança"}, Cor::Verde},
        {{"EFGH-P-0006", "EFGH", "C5", "0,000", "0,50", "Confere"}, Cor::Verde},
        {{"QRST-M-0007", "QRST", "", "\u2014", "0,50", "Sem ponto de campo"}, Cor::Amarelo},
    };
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(linha(tabela, r), esperado[r].celulas) << r;
        for (int c = 0; c < 6; ++c) {
            QTableWidgetItem* item = tabela->item(r, c);
            EXPECT_EQ(item->background().color(), corFundo(esperado[r].cor)) << r << "," << c;
            EXPECT_EQ(item->foreground().color(), corTexto(esperado[r].cor)) << r << "," << c;
            EXPECT_FALSE(item->flags() & Qt::ItemIsEditable);
            // Only the deviation and the precision are numbers, so only columns 3 and 4 align
            // right.
            EXPECT_EQ(bool(item->textAlignment() & Qt::AlignRight), c == 3 || c == 4) << r << "," << c;
        }
    }

    auto* resumo = em<QTableWidget>(j, "zelParedeResumo");
    // One row per professional. QRST comes before XY9 although its vertex is read later, so the
    // rows do not follow the reading order.
    ASSERT_EQ(resumo->rowCount(), 4);
    EXPECT_EQ(linha(resumo, 0), (QStringList{"ABCD", "3", "3", "1", "1", "1", "7,000"}));
    // EFGH has 2 vertices but only 1 with a field point, so the checked count is 1 and the
    // greatest deviation comes from that one alone.
    EXPECT_EQ(linha(resumo, 1), (QStringList{"EFGH", "2", "1", "1", "0", "0", "0,000"}));
    EXPECT_EQ(linha(resumo, 2), (QStringList{"QRST", "1", "0", "0", "0", "0", "\u2014"}));
    // A trusted vertex counts as checked and feeds the greatest deviation, but enters none of the
    // three situation columns.
    EXPECT_EQ(linha(resumo, 3), (QStringList{"XY9 (confiança)", "1", "1", "0", "0", "0", "2,000"}));
    // The situation colours belong to the vertex table; the summary cells keep no brush at all.
    EXPECT_EQ(resumo->item(0, 0)->background().style(), Qt::NoBrush);
    EXPECT_TRUE(resumo->item(0, 6)->textAlignment() & Qt::AlignRight);

    // The bullet takes the colour of the worst situation found, red here because one vertex is
    // out. The parts add up to the total: 2 + 1 + 1 + 1 + 2 = 7.
    EXPECT_EQ(this->resumo(j), bolinha(Cor::Vermelho)
                                   + " 7 vértice(s): 2 confere(m), 1 de confiança, 1 em atenção, "
                                     "1 fora da precisão, 2 sem ponto de campo");
    EXPECT_EQ(host.desenho()->gravacoesDe("zelvarParede"), 1);
    // Compares the whole block, so a key added to it or renamed fails here too.
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede"),
              (QJsonObject{{"data", QDate::currentDate().toString(Qt::ISODate)},
                           {"confere", 2},
                           {"confianca", 1},
                           {"atencao", 1},
                           {"fora", 1},
                           {"semCampo", 2}}));
}

TEST_F(JanelaParede, papeisDosPontosPelasCamadasMarcadas)
{
    const double x = 600000, y = 7500000;
    QDialog* j = abrir({
        pontoEm("ABCD-M-0001", x, y, "AMBAS"), // coded, ticked in both: certified only
        pontoEm("ABCD-M-0002", x + 0.1, y, "AMBAS"),
        pontoEm("P1", x + 50, y, "SIGEF"), // uncoded on a certified-only layer: ignored
        pontoEm("ABCD-M-0003", x + 50, y, "SIGEF"),
        pontoEm("EFGH-M-0009", x + 50.2, y, "CAMPO"), // coded on a field-only layer: a field point
    });
    auto* cert = em<QListWidget>(j, "zelParedeCert");
    auto* campo = em<QListWidget>(j, "zelParedeCampo");
    // Every box is set by hand because opening has already ticked some of them by content. CAMPO
    // holds a single point and that one is coded, so by the half rule it would start as a
    // certified layer.
    marcar(cert, "AMBAS", true);
    marcar(campo, "AMBAS", true);
    marcar(cert, "SIGEF", true);
    marcar(campo, "SIGEF", false);
    marcar(cert, "CAMPO", false);
    marcar(campo, "CAMPO", true);
    clicar(j, "zelParedeConferir");

    auto* tabela = em<QTableWidget>(j, "zelParedeTabela");
    // The two AMBAS vertices and ABCD-M-0003. P1 is dropped and EFGH-M-0009 serves as a field
    // point, so neither gets a row.
    ASSERT_EQ(tabela->rowCount(), 3);
    // Neither AMBAS vertex finds the other: both are certified, no field point.
    EXPECT_EQ(linha(tabela, 0)[5], "Sem ponto de campo");
    EXPECT_EQ(linha(tabela, 1)[5], "Sem ponto de campo");
    // P1 lies exactly on ABCD-M-0003, so if it were taken as a field point the deviation would
    // read 0,000 and not the 0,200 to EFGH-M-0009.
    EXPECT_EQ(linha(tabela, 2), (QStringList{"ABCD-M-0003", "ABCD", "EFGH-M-0009", "0,200", "0,50", "Confere"}));
}

TEST_F(JanelaParede, desvioIgualAPrecisaoConfereEOdobroEhAtencao)
{
    // Coordinates of this size are chosen for their rounding: in a double, (x + 0.1) - x is not
    // exactly 0.1 but off by a tiny fraction. Both limits have to include the equal case in spite
    // of that, or a point placed right on the precision would slip into the next situation.
    const double x = 512345.678, y = 7456789.123;
    for (const double precisao : {0.1, 0.25, 0.5, 1.3}) {
        // With a precision of 0.25, A lies 0.25 m from the first vertex and B lies 0.50 m from the
        // second. The 100 m between the vertices keep each point with its own.
        QDialog* j = abrir({pontoEm("ABCD-M-1", x, y, "S"), pontoEm("ABCD-M-2", x + 100, y, "S"),
                            pontoEm("A", x + precisao, y, "C"), pontoEm("B", x + 100, y - 2 * precisao, "C")});
        em<QDoubleSpinBox>(j, "zelParedeTolMarco")->setValue(precisao);
        clicar(j, "zelParedeConferir");
        auto* tabela = em<QTableWidget>(j, "zelParedeTabela");
        EXPECT_EQ(linha(tabela, 0)[5], "Confere") << precisao;
        EXPECT_EQ(linha(tabela, 1)[5], "Atenção") << precisao;
        // The window is deleted on close, so j must not be used after this; the next round opens
        // its own.
        j->close();
    }
}

TEST_F(JanelaParede, semCamadaDeCampoTudoSemPontoMenosOsDeConfianca)
{
    confiarEm("XY9");
    QDialog* j = abrir(paredeDeExemplo());
    // Leaves no layer ticked for field points, so nothing can be paired.
    marcar(em<QListWidget>(j, "zelParedeCampo"), "CAMPO", false);
    clicar(j, "zelParedeConferir");
    auto* tabela = em<QTableWidget>(j, "zelParedeTabela");
    ASSERT_EQ(tabela->rowCount(), 7);
    for (int r = 0; r < 7; ++r) {
        // Row 4 is XY9-M-0005. Trust needs no field point, so this vertex stays green while the
        // other six turn to missing.
        const bool confiavel = r == 4;
        EXPECT_EQ(linha(tabela, r)[5], confiavel ? "Profissional de confiança" : "Sem ponto de campo") << r;
        EXPECT_EQ(tabela->item(r, 0)->background().color(), corFundo(confiavel ? Cor::Verde : Cor::Amarelo));
    }
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("semCampo"), 6);
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("confianca"), 1);
    // Nothing is out of precision, so the worst colour left is yellow.
    EXPECT_TRUE(resumo(j).startsWith(bolinha(Cor::Amarelo)));
}

TEST_F(JanelaParede, semVerticeCertificadoAvisaEGuardaOResultadoAnterior)
{
    QDialog* j = abrir(paredeDeExemplo());
    clicar(j, "zelParedeConferir");
    // The baseline: the refused check below must leave this count at 1.
    ASSERT_EQ(host.desenho()->gravacoesDe("zelvarParede"), 1);

    marcar(em<QListWidget>(j, "zelParedeCert"), "SIGEF", false);
    clicar(j, "zelParedeConferir");
    EXPECT_EQ(resumo(j), QString("<span style='color:%1'>Nenhum vértice com código SIGEF (ex.: ABCD-M-0001) nas "
                                 "camadas marcadas.</span>")
                             .arg(PluginTema::alerta()));
    // The rows are still those of the first check; only the summary line changes.
    EXPECT_EQ(em<QTableWidget>(j, "zelParedeTabela")->rowCount(), 7);
    EXPECT_EQ(em<QTableWidget>(j, "zelParedeResumo")->rowCount(), 4);
    EXPECT_EQ(host.desenho()->gravacoesDe("zelvarParede"), 1);

    // The kept result still feeds the table in the drawing.
    host.desenho()->roteirizarPonto({QPointF(1, 2)});
    clicar(j, "zelParedeQuadro");
    ASSERT_TRUE(esperarAte([&] { return host.desenho()->quadros().size() == 1; }));
    EXPECT_EQ(host.desenho()->quadros()[0].linhas.size(), 7u);
}

// A closed ring of five points around (x, y), where l is half the side. It starts at the corner
// with the least x and y and repeats it at the end: quadrado(0, 0, 1) gives (-1,-1), (1,-1),
// (1,1), (-1,1), (-1,-1). The outlines are compared point by point, so the first corner and the
// direction matter.
std::vector<QPointF> quadrado(double x, double y, double l)
{
    return {{x - l, y - l}, {x + l, y - l}, {x + l, y + l}, {x - l, y + l}, {x - l, y - l}};
}

TEST_F(JanelaParede, destaqueDeQuadradosEmVoltaDosVerticesEmAtencaoOuFora)
{
    const double x = 512000, y = 7400000;
    QDialog* j = abrir({
        pontoEm("ABCD-M-0001", x, y, "S"),           // Atenção at 0.2 m: half side 1.0
        pontoEm("ABCD-P-0002", x + 100, y, "S"),     // Fora at 0.5 m: half side 2.0
        pontoEm("ABCD-M-0003", x + 200, y, "S"),     // Confere: none
        pontoEm("ABCD-P-0002", x + 300, y, "OUTRA"), // the same name read last: the square goes here
        pontoEm("C1", x + 0.3, y, "C"),
        pontoEm("C2", x + 101.5, y, "C"),
        pontoEm("C3", x + 200, y, "C"),
    });
    // Only M vertices take the 0.2. C1 at 0.3 m lies between 0.2 and 0.4, so ABCD-M-0001 is in
    // attention. ABCD-P-0002 keeps 0.5, and C2 at 1.5 m is past 1.0, so it is out.
    em<QDoubleSpinBox>(j, "zelParedeTolMarco")->setValue(0.2);
    // Keeps the second ABCD-P-0002 out of the check but not out of the highlight, which looks
    // vertices up by name in the drawing whatever the ticks say.
    marcar(em<QListWidget>(j, "zelParedeCert"), "OUTRA", false);
    clicar(j, "zelParedeConferir");
    const QString depoisDaConferencia = resumo(j);
    clicar(j, "zelParedeDestacar");

    const DesenhoSimulado::Destaque& d = host.desenho()->destaque();
    const std::vector<std::vector<QPointF>> esperado = {quadrado(x, y, 1.0), quadrado(x + 300, y, 2.0)};
    EXPECT_EQ(d.contornos, esperado);
    EXPECT_EQ(d.cor, QColor(210, 60, 50));
    EXPECT_TRUE(d.enquadrar);
    // A highlight that finds all its vertices adds nothing to the summary line.
    EXPECT_EQ(resumo(j), depoisDaConferencia);
}

TEST_F(JanelaParede, nadaADestacarAcrescentaOAvisoACadaToque)
{
    // The field point is 0.1 m away, within the default 0.5, so the only vertex is Confere and
    // there is nothing to mark.
    QDialog* j = abrir({pontoEm("ABCD-M-1", 0, 0, "S"), pontoEm("C", 0.1, 0, "C")});
    clicar(j, "zelParedeConferir");
    const QString texto = resumo(j);
    clicar(j, "zelParedeDestacar");
    // The second click appends to the line as the first one left it, so the note appears twice.
    clicar(j, "zelParedeDestacar");
    EXPECT_EQ(resumo(j), texto + " \u2014 nada a destacar \u2014 nada a destacar");
    EXPECT_TRUE(host.desenho()->destaque().contornos.empty());
}

TEST_F(JanelaParede, verticeQueSaiuDoDesenhoNaoEhEnquadradoNaOrigem)
{
    const double x = 512000, y = 7400000;
    // Both field points lie 1.5 m off, past twice the default 0.5, so both vertices are out and
    // both would be marked.
    QDialog* j = abrir({pontoEm("ABCD-M-1", x, y, "S"), pontoEm("ABCD-M-2", x + 50, y, "S"),
                        pontoEm("C1", x + 1.5, y, "C"), pontoEm("C2", x + 51.5, y, "C")});
    clicar(j, "zelParedeConferir");
    const QString texto = resumo(j);
    // The engineer deletes one vertex after the check.
    host.desenho()->definirPontos({pontoEm("ABCD-M-2", x + 50, y, "S"), pontoEm("C2", x + 51.5, y, "C")});
    clicar(j, "zelParedeDestacar");
    // The positions are read from the drawing at the click, so the vertex that is gone is left out
    // and counted in the summary line, and only the other gets its square.
    EXPECT_EQ(host.desenho()->destaque().contornos, (std::vector<std::vector<QPointF>>{quadrado(x + 50, y, 2.0)}));
    EXPECT_EQ(resumo(j), texto + " \u2014 1 vértice(s) fora do desenho");

    host.desenho()->definirPontos({});
    clicar(j, "zelParedeDestacar");
    EXPECT_EQ(host.desenho()->destaque().contornos.size(), 1u); // the earlier highlight stays
    // The line still carries the note of the earlier click, so only its end is compared.
    EXPECT_TRUE(resumo(j).endsWith(" \u2014 nada a destacar \u2014 2 vértice(s) fora do desenho"));
}

TEST_F(JanelaParede, quadroNoDesenhoComTodosOsVertices)
{
    confiarEm("XY9");
    QDialog* j = abrir(paredeDeExemplo());
    const int mensagens = host.mensagens().size();
    clicar(j, "zelParedeQuadro"); // before any check: nothing at all
    EXPECT_EQ(host.mensagens().size(), mensagens);
    // Without a result the button must not even leave the drawing waiting for a point.
    EXPECT_EQ(host.desenho()->escolhaPendente(), DesenhoSimulado::Escolha::Nenhuma);

    clicar(j, "zelParedeConferir");
    host.desenho()->roteirizarPonto({QPointF(512300, 7456700)});
    clicar(j, "zelParedeQuadro");
    EXPECT_EQ(host.mensagens().last(), "CONFERÊNCIA DA PAREDE — clique onde o quadro vai ficar");
    // The table is inserted only once the point has been answered, so the test waits for it
    // instead of reading at once.
    ASSERT_TRUE(esperarAte([&] { return host.desenho()->quadros().size() == 1; }));
    const DesenhoSimulado::Quadro& q = host.desenho()->quadros()[0];
    EXPECT_EQ(q.titulo, "CONFERÊNCIA DA PAREDE SIGEF");
    // One column fewer than in the window: the professional is left out, and the rows below drop
    // the same cell.
    EXPECT_EQ(q.cabecalho, (QStringList{"Vértice", "Ponto de campo", "Desvio (m)", "Precisão (m)", "Situação"}));
    EXPECT_EQ(q.alturaTexto, 2.0);
    EXPECT_EQ(q.posicao, QPointF(512300, 7456700));
    ASSERT_EQ(q.linhas.size(), 7u);
    EXPECT_EQ(q.linhas[0], (QStringList{"ABCD-M-0001", "C1", "0,500", "0,50", "Confere"}));
    EXPECT_EQ(q.linhas[3], (QStringList{"EFGH-M-0004", "", "\u2014", "0,50", "Sem ponto de campo"}));
    EXPECT_EQ(q.linhas[4], (QStringList{"XY9-M-0005", "C4", "2,000", "0,50", "Profissional de confiança"}));
}

TEST_F(JanelaParede, soFecharLimpaODestaque)
{
    QDialog* j = abrir(paredeDeExemplo());
    clicar(j, "zelParedeConferir");
    clicar(j, "zelParedeDestacar");
    ASSERT_FALSE(host.desenho()->destaque().contornos.empty());

    // Turns null when the window is destroyed, which is the only way to see it go: j itself would
    // be left dangling.
    QPointer<QDialog> viva(j);
    QTest::keyClick(j, Qt::Key_Escape);
    ASSERT_TRUE(esperarAte([&] { return viva.isNull(); }));
    // Escape closes the window but leaves the squares in the drawing.
    EXPECT_FALSE(host.desenho()->destaque().contornos.empty());

    j = abrir(paredeDeExemplo());
    clicar(j, "zelParedeConferir");
    clicar(j, "zelParedeDestacar");
    viva = j;
    // The same steps again, but leaving by the button, which is the way out that also clears the
    // squares.
    Gestos::clicarNoTexto<QPushButton>(j, "Fechar");
    ASSERT_TRUE(esperarAte([&] { return viva.isNull(); }));
    EXPECT_TRUE(host.desenho()->destaque().contornos.empty());
}

// Every button after the host closed the drawing: nothing reaches a drawing,
// the summary line says why, and Fechar still closes.
TEST_F(JanelaParede, desenhoFechadoComAJanelaAberta)
{
    QDialog* j = abrir(paredeDeExemplo());
    clicar(j, "zelParedeConferir");
    const int mensagens = host.mensagens().size();
    host.definirDesenho(nullptr);
    const QString aviso = erroHtml("O desenho desta janela foi fechado ou trocado: feche e abra a janela de novo.");
    for (const char* nome : {"zelParedeConferir", "zelParedeDestacar", "zelParedeQuadro"}) {
        clicar(j, nome);
        EXPECT_EQ(resumo(j), aviso) << nome;
    }
    // The table button stopped before asking for a point, so the host showed no new prompt.
    EXPECT_EQ(host.mensagens().size(), mensagens);
    QPointer<QDialog> viva(j);
    Gestos::clicarNoTexto<QPushButton>(j, "Fechar");
    ASSERT_TRUE(esperarAte([&] { return viva.isNull(); }));
}

TEST_F(JanelaParede, outroDesenhoAbertoNaoRecebeNada)
{
    QDialog* j = abrir(paredeDeExemplo());
    clicar(j, "zelParedeConferir");
    clicar(j, "zelParedeDestacar");
    const int mensagens = host.mensagens().size();
    // Another drawing, made while the first still exists, so at another address.
    auto outro = std::make_unique<DesenhoSimulado>();
    // The same points as in the first drawing, so a check would find its vertices here and store a
    // result. Only telling the two drawings apart keeps it from being written.
    outro->definirPontos(paredeDeExemplo());
    host.definirDesenho(std::move(outro));
    for (const char* nome : {"zelParedeConferir", "zelParedeDestacar", "zelParedeQuadro"})
        clicar(j, nome);
    Gestos::clicarNoTexto<QPushButton>(j, "Fechar");
    EXPECT_EQ(host.desenho()->gravacoesDe("zelvarParede"), 0);
    EXPECT_EQ(host.desenho()->escolhaPendente(), DesenhoSimulado::Escolha::Nenhuma);
    EXPECT_EQ(host.mensagens().size(), mensagens);
    EXPECT_TRUE(host.desenho()->chavesDeDados().isEmpty());
}

TEST_F(JanelaParede, mesmoObjetoComOutroProjetoEhOutroDesenho)
{
    desenhoCom(paredeDeExemplo())->definirDados("zelvarProjeto", QJsonObject{{"imovel", "20240101-000000-aaaa"}});
    Zelvar::abrirConferenciaParede(&host);
    QDialog* j = janela();
    clicar(j, "zelParedeConferir");
    EXPECT_EQ(host.desenho()->gravacoesDe("zelvarParede"), 1);

    // The object and its address stay the same and only the project identifier changes, which is
    // enough to lock the window. The count below therefore stays at 1.
    host.desenho()->definirDados("zelvarProjeto", QJsonObject{{"imovel", "20240202-000000-bbbb"}});
    clicar(j, "zelParedeConferir");
    EXPECT_EQ(host.desenho()->gravacoesDe("zelvarParede"), 1);
    EXPECT_TRUE(resumo(j).contains("foi fechado ou trocado"));
}

TEST_F(JanelaParede, identificadorQueAparecePorUmPedidoNaoTrancaAJanela)
{
    QDialog* j = abrir(paredeDeExemplo());
    // A request sent meanwhile gives the drawing its project identifier.
    host.desenho()->gravarDados("zelvarProjeto", QJsonObject{{"imovel", "20240303-000000-cccc"}});
    // There was no identifier when the window opened. Going from none to one is not a change of
    // drawing; going from one to another is, as in the test above.
    clicar(j, "zelParedeConferir");
    EXPECT_EQ(host.desenho()->gravacoesDe("zelvarParede"), 1);
    EXPECT_TRUE(resumo(j).contains("7 vértice(s)"));
}

TEST_F(JanelaParede, explicarAbreUmaJanelaACadaToque)
{
    QDialog* j = abrir(paredeDeExemplo());
    QPushButton* explicar = Gestos::botaoDeTexto<QPushButton>(j, "Explicar a Conferência (IA)...");
    clicar(explicar);
    clicar(explicar);
    // findChildren searches the whole tree below the main window, so this count does not yet tell
    // whose children the two are. Closing the check window further down does.
    const QList<QDialog*> janelas = host.janelaPrincipal()->findChildren<QDialog*>("zelExplicarDialog");
    ASSERT_EQ(janelas.size(), 2);
    EXPECT_NE(janelas[0], janelas[1]);
    for (QDialog* e : janelas) {
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->windowTitle(), "Explicar a Conferência — Quarvel Zelvar");
    }
    // Neither hangs on the check window: closing it leaves both open.
    const QPointer<QDialog> conferencia(j);
    Gestos::clicarNoTexto<QPushButton>(j, "Fechar");
    ASSERT_TRUE(esperarAte([&] { return conferencia.isNull(); }));
    EXPECT_EQ(host.janelaPrincipal()->findChildren<QDialog*>("zelExplicarDialog").size(), 2);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
