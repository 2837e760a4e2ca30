/*
 * Checks how DesenhoSimulado answers requests for points, polygons and polylines made through
 * callbacks. A test scripts an answer with a roteirizar call, before or after starting the pick,
 * and then runs the event loop, because the callbacks fire from there and not inside the call. One
 * pick waits at a time, and a new one cancels it. The last test covers the parser for typed
 * coordinates.
 */
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "DesenhoSimulado.h"
#include "EscolhaDialogo.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

// Several passes are made so that work queued by a callback during one pass still gets a later
// one.
void rodarEventos()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

TEST(Escolhas, respostaRoteirizadaChegaSoNaVoltaSeguinteDoLaco)
{
    DesenhoSimulado d;
    d.roteirizarPoligono({{0, 0}, {10, 0}, {10, 10}});
    std::vector<QPointF> recebido;
    bool cancelado = false;
    d.escolherPoligono([&](std::vector<QPointF> v) { recebido = v; }, [&] { cancelado = true; });
    EXPECT_TRUE(recebido.empty()); // never inside the call
    rodarEventos();
    ASSERT_EQ(recebido.size(), 3u);
    EXPECT_EQ(recebido[2], QPointF(10, 10));
    EXPECT_FALSE(cancelado);
}

// A point pick repeats: the first callback runs once for each point, and the second marks the end
// of the series, not necessarily a cancellation.
TEST(Escolhas, pontosUmAUmEDepoisOFim)
{
    DesenhoSimulado d;
    d.roteirizarPonto({{1, 1}, {2, 2}});
    std::vector<QPointF> pontos;
    int fins = 0;
    d.escolherPonto([&](QPointF p) { pontos.push_back(p); },
                    [&] {
                        EXPECT_EQ(pontos.size(), 2u); // the end comes after every point
                        ++fins;
                    });
    rodarEventos();
    EXPECT_EQ(pontos.size(), 2u);
    EXPECT_EQ(fins, 1);
}

TEST(Escolhas, respostaDadaDepoisAtendeAEscolhaQueEspera)
{
    DesenhoSimulado d;
    std::vector<QPointF> recebido;
    d.escolherPolilinha([&](std::vector<QPointF> v) { recebido = v; }, [] {});
    rodarEventos();
    // Running the loop without an answer neither ends nor cancels the pick; it stays pending until
    // one is scripted.
    EXPECT_EQ(d.escolhaPendente(), DesenhoSimulado::Escolha::Polilinha);
    d.roteirizarPolilinha({{3, 4}, {5, 6}});
    EXPECT_TRUE(recebido.empty());
    rodarEventos();
    EXPECT_EQ(recebido.size(), 2u);
    EXPECT_EQ(d.escolhaPendente(), DesenhoSimulado::Escolha::Nenhuma);
}

// Each cancellation is scripted just before its pick and used up by it, so no pick displaces
// another. The polygon and the polyline make up the count of 2, the point pick reports its end,
// and the table is not inserted.
TEST(Escolhas, cancelamentoChamaQuemCancelaEmCadaTipo)
{
    DesenhoSimulado d;
    int cancelados = 0;
    bool escolheu = false;
    d.roteirizarCancelamento();
    d.escolherPoligono([&](std::vector<QPointF>) { escolheu = true; }, [&] { ++cancelados; });
    d.roteirizarCancelamento();
    d.escolherPolilinha([&](std::vector<QPointF>) { escolheu = true; }, [&] { ++cancelados; });
    d.roteirizarCancelamento();
    int fins = 0;
    d.escolherPonto([&](QPointF) { escolheu = true; }, [&] { ++fins; });
    d.roteirizarCancelamento();
    // The optional separates a callback that never ran from one that ran with an empty list, which
    // is how desenharPolilinha, having no cancel callback, reports Esc.
    std::optional<std::vector<QPointF>> desenhada;
    d.desenharPolilinha([&](std::vector<QPointF> v) { desenhada = v; }, Qt::red, "Desenhe o trecho", 0, 0, 0);
    d.roteirizarCancelamento();
    d.inserirQuadro("Quadro", {"A"}, {{"1"}}, 2.0);
    rodarEventos();
    EXPECT_EQ(cancelados, 2);
    EXPECT_EQ(fins, 1);
    EXPECT_FALSE(escolheu);
    ASSERT_TRUE(desenhada.has_value());
    EXPECT_TRUE(desenhada->empty()); // Esc gives an empty list
    EXPECT_TRUE(d.quadros().empty());
}

TEST(Escolhas, novaEscolhaCancelaAQueEsperava)
{
    DesenhoSimulado d;
    bool primeiraCancelada = false;
    d.escolherPoligono([](std::vector<QPointF>) {}, [&] { primeiraCancelada = true; });
    // The answer belongs to the pick already waiting, even though it is delivered later. That pick
    // is therefore no longer waiting when the second one starts, and is not cancelled.
    d.roteirizarPoligono({{1, 1}});
    bool segundaCancelada = false;
    // The script above went to the first pick; a second one waits.
    d.escolherPoligono([](std::vector<QPointF>) {}, [&] { segundaCancelada = true; });
    rodarEventos();
    EXPECT_FALSE(primeiraCancelada);
    EXPECT_EQ(d.escolhaPendente(), DesenhoSimulado::Escolha::Poligono);

    bool terceira = false;
    // With no script left, the second pick is still waiting here, so this one displaces it and its
    // cancel callback runs.
    d.escolherPolilinha([&](std::vector<QPointF>) { terceira = true; }, [] {});
    rodarEventos();
    EXPECT_TRUE(segundaCancelada);
    EXPECT_EQ(d.escolhaPendente(), DesenhoSimulado::Escolha::Polilinha);
    EXPECT_FALSE(terceira);
}

TEST(Escolhas, quadroFicaOndeOUsuarioClicou)
{
    DesenhoSimulado d;
    // The table takes its position from a scripted point, the same kind of answer escolherPonto
    // uses.
    d.roteirizarPonto({{100, 200}});
    d.inserirQuadro("Vértices", {"Código", "Leste"}, {{"M-1", "1,0"}}, 2.5);
    EXPECT_TRUE(d.quadros().empty());
    rodarEventos();
    ASSERT_EQ(d.quadros().size(), 1u);
    EXPECT_EQ(d.quadros()[0].posicao, QPointF(100, 200));
    EXPECT_EQ(d.quadros()[0].cabecalho, (QStringList{"Código", "Leste"}));
}

TEST(Escolhas, desenhoFechadoAntesDaRespostaNaoChamaNada)
{
    bool chamado = false;
    {
        DesenhoSimulado d;
        d.roteirizarPoligono({{0, 0}});
        // The answer is already queued when the scope ends and destroys the drawing. Neither
        // callback may run after that, not even the one for cancelling.
        d.escolherPoligono([&](std::vector<QPointF>) { chamado = true; }, [&] { chamado = true; });
    }
    rodarEventos();
    EXPECT_FALSE(chamado);
}

TEST(Escolhas, escolhaInterativaPerguntaNaVoltaSeguinte)
{
    DesenhoSimulado d;
    int perguntas = 0;
    // With this hook set and nothing scripted, the pick asks it for the answer, passing the type
    // and the instruction text. It too is called from the event loop.
    d.escolhaInterativa = [&](DesenhoSimulado::Escolha tipo, const QString& instrucao) {
        ++perguntas;
        EXPECT_EQ(tipo, DesenhoSimulado::Escolha::Desenho);
        EXPECT_EQ(instrucao, "Desenhe o corte");
        return std::optional<std::vector<QPointF>>(std::vector<QPointF>{{7, 8}});
    };
    std::vector<QPointF> recebido;
    d.desenharPolilinha([&](std::vector<QPointF> v) { recebido = v; }, Qt::red, "Desenhe o corte", 0, 0, 0);
    EXPECT_EQ(perguntas, 0);
    rodarEventos();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(recebido, std::vector<QPointF>{QPointF(7, 8)});
}

TEST(Escolhas, coordenadasDigitadas)
{
    std::vector<QPointF> pontos;
    QString erro;
    // Decimals may use a comma or a point, and a space or a semicolon may separate the pair. Blank
    // lines and outer spaces are ignored, so "755098,65 8156651,55" becomes (755098.65,
    // 8156651.55).
    EXPECT_TRUE(lerCoordenadasDigitadas("755098,65 8156651,55\n\n 755100.5;8156700 \n", &pontos, &erro));
    EXPECT_EQ(pontos, (std::vector<QPointF>{{755098.65, 8156651.55}, {755100.5, 8156700}}));
    EXPECT_FALSE(lerCoordenadasDigitadas("1 2\n3\n", &pontos, &erro));
    // The second line has one number instead of two, and the message counts lines from 1.
    EXPECT_TRUE(erro.startsWith("Linha 2")) << erro.toStdString();
    EXPECT_FALSE(lerCoordenadasDigitadas("a b", &pontos, &erro));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
