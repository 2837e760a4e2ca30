/*
 * Checks the buttons each requirement row offers for reaching a host tool or a vertex in the
 * drawing. The requirement's text and category suggest the targets, and the host's menus and the
 * drawing's points decide which of them get a button. The tests alter the menus or the drawing and
 * refill the table to see the buttons follow. Clicks are judged by the host's record of menu calls
 * and messages and by the drawing's highlight.
 */
#include "ApoioDevolutivas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;

// The requirements' shortcuts against the stand-in host's menus, with one
// host entry hidden and another disabled, as a host may have them.
class DevolutivasAtalhos : public Devolutivas
{
protected:
    void SetUp() override
    {
        Devolutivas::SetUp();
        // The first name has blanks around it and lower case letters, while the requirements cite
        // ABCD-M-0002, so a match has to ignore both.
        host.desenho()->definirPontos({ponto(" abcd-m-0002 ", 500100, 8200200), ponto("P-3", 500300, 8200100)});
    }

    // The "Ir para" buttons of row linha: their texts and tool tips.
    QList<QPushButton*> botoesDaLinha(int linha)
    {
        // Column 4 holds the buttons. A row with no widget there gives an empty list, so rotulos
        // can be compared in the same way for a row without shortcuts.
        QWidget* celula = tabela()->cellWidget(linha, 4);
        return celula ? celula->findChildren<QPushButton*>("zelDevIrPara") : QList<QPushButton*>();
    }
    QStringList rotulos(int linha)
    {
        QStringList textos;
        for (QPushButton* b : botoesDaLinha(linha))
            textos << b->text();
        return textos;
    }

    // The note is stored before the window opens, so the rows come from storage as they would for
    // a user.
    void abrirCom(std::vector<Exigencia> exigencias)
    {
        NotaDevolutiva n;
        n.cartorio = "Registro de Imóveis de Silvânia"; // what a save needs
        n.exigencias = std::move(exigencias);
        guardarNota(n);
        abrir();
    }
};

// Memorial, stamp, table, SIGEF spreadsheet and application: five host tools.
const QString kCincoFerramentas =
    "Corrigir na planta a tabela de coordenadas, conforme a planilha SIGEF, e o requerimento.";

TEST_F(DevolutivasAtalhos, noMaximoTresBotoesSoDoQueOHostMostraEDoQueODesenhoTem)
{
    QAction* oculta = entradaDoHost(host, "Georreferenciamento", "Memorial Descritivo");
    ASSERT_NE(oculta, nullptr);
    // Shows that the text really leads to five tools, so the three buttons below come from the
    // row's limit and not from a poorer reading of the text.
    ASSERT_EQ(irParaDaExigencia(exigencia(kCincoFerramentas, CategoriaExig::CorrecaoPeca)).size(), 5u);

    abrirCom({exigencia(kCincoFerramentas, CategoriaExig::CorrecaoPeca),
              exigencia("Os vértices ABCD-M-0002, ABCD-M-0009 e P-3 não conferem.", CategoriaExig::Outra),
              exigencia("Recolher emolumentos.", CategoriaExig::Outra)});
    EXPECT_EQ(rotulos(0), (QStringList{"Memorial...", "Carimbo...", "Tabela..."}));
    // ABCD-M-0009 is cited too but isn't among the drawing's points, so it gets no button.
    EXPECT_EQ(rotulos(1), (QStringList{"Mostrar ABCD-M-0002", "Mostrar P-3"}));
    EXPECT_TRUE(rotulos(2).isEmpty());
    const QList<QPushButton*> vertices = botoesDaLinha(1);
    EXPECT_EQ(vertices[0]->toolTip(), "Destaca o vértice no desenho");
    EXPECT_EQ(botoesDaLinha(0)[0]->toolTip(), "Georreferenciamento › Memorial Descritivo");

    // A hidden entry gives no button; the next tool takes its place.
    oculta->setVisible(false);
    clicar("zelDevSalvar"); // saving reloads and refills the table
    EXPECT_EQ(rotulos(0), (QStringList{"Carimbo...", "Tabela...", "Planilha SIGEF..."}));

    // Without a drawing no vertex is offered.
    host.definirDesenho(nullptr);
    clicar("zelDevSalvar");
    EXPECT_TRUE(rotulos(1).isEmpty());
}

TEST_F(DevolutivasAtalhos, pontosDoDesenhoLidosUmaVezPorPreenchimentoESoSeHaVerticeCitado)
{
    auto novo = std::make_unique<DesenhoSimulado>();
    novo->definirPontos({ponto("ABCD-M-0002", 1, 1), ponto("P-3", 2, 2)});
    // The raw pointer is kept because the host takes over the drawing on the next line. It stays
    // usable only while the host holds that drawing.
    DesenhoSimulado* desenho = novo.get();
    host.definirDesenho(std::move(novo));
    const auto leituras = [desenho] { return desenho->nomesDasOperacoes().count("lerPontos"); };
    abrirCom({exigencia("Recolher emolumentos.", CategoriaExig::Outra)});
    EXPECT_EQ(leituras(), 0);

    NotaDevolutiva n;
    for (int i = 0; i < 6; ++i)
        n.exigencias.push_back(exigencia("Os vértices ABCD-M-0002 e P-3 não conferem.", CategoriaExig::Outra));
    janela->carregar(n);
    // Six rows citing two vertices each still cost one reading, shared by the whole filling. The
    // refill below reads again, giving 2, so points changed in between are picked up.
    EXPECT_EQ(leituras(), 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rotulos(i), (QStringList{"Mostrar ABCD-M-0002", "Mostrar P-3"})) << i;
    janela->encherExig();
    EXPECT_EQ(leituras(), 2);
}

TEST_F(DevolutivasAtalhos, cliqueAbreOMenuOuDestacaOVertice)
{
    QAction* desativada = entradaDoHost(host, "Inserir", "Inserir Carimbo");
    ASSERT_NE(desativada, nullptr);
    // A disabled entry keeps its button, unlike a hidden one, and a click on it answers with a
    // message.
    desativada->setEnabled(false);
    abrirCom({exigencia("O vértice ABCD-M-0002 da planta não confere.", CategoriaExig::CorrecaoPeca)});
    const QList<QPushButton*> botoes = botoesDaLinha(0);
    // The two tools and the vertex together fill the three places of the row.
    ASSERT_EQ(rotulos(0), (QStringList{"Memorial...", "Carimbo...", "Mostrar ABCD-M-0002"}));

    QTest::mouseClick(botoes[0], Qt::LeftButton);
    // The menu isn't called during the click itself, so the test has to let events run before
    // looking.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.chamadasDe("menu").isEmpty(); }, 2000));
    EXPECT_EQ(host.chamadasDe("menu").value(0).argumentos, QStringList{"Georreferenciamento › Memorial Descritivo"});

    QTest::mouseClick(botoes[1], Qt::LeftButton);
    EXPECT_EQ(host.mensagens().last(), "Zelvar — \"Inserir › Inserir Carimbo\" não está disponível agora.");
    // A menu opened is opened after the click returns.
    ASSERT_TRUE(esperarOQueFoiPostado());
    // Still the one call from the first button: the disabled entry opened nothing, not even later
    // through a posted event.
    EXPECT_EQ(host.chamadasDe("menu").size(), 1);

    QTest::mouseClick(botoes[2], Qt::LeftButton);
    const auto& destaque = host.desenho()->destaque();
    ASSERT_EQ(destaque.contornos.size(), 1u);
    // The vertex is at x = 500100, and the first corner of its outline lies 6 units to the right,
    // at 500106.
    EXPECT_NEAR(destaque.contornos[0][0].x(), 500106.0, 1e-6);
    // The double spaces are right: the message quotes the name as the drawing holds it, blanks and
    // lower case included.
    EXPECT_EQ(host.mensagens().last(), "Zelvar — vértice  abcd-m-0002  destacado no desenho.");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
