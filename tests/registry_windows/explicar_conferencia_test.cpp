/*
 * Exercises the window that explains SIGEF error messages: text is pasted or files are added, the
 * send button is pressed, and the request reaching a simulated service is inspected. The first
 * tests look at what is sent and what is refused before sending. The second fixture adds a sample
 * drawing, because paid answers are stored in the drawing and offered again when the same messages
 * are sent. Sending and file checks go on in the event loop, so a test waits for their effect
 * before it compares anything, and gives late requests time to appear before it claims there are
 * none.
 */
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "ApoioServicoSimulado.h"
#include "registry_windows/SigefCartorioJanelas.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

using ExplicarConferencia = ComServicoSimulado;

// Without a drawing the window is still usable; the request simply goes out with an empty property
// identifier.
TEST_F(ExplicarConferencia, semDesenhoAbreEPedeExplicarSigefComOTextoColado)
{
    ASSERT_EQ(host.desenhoAtual(), nullptr);
    abrirExplicarConferencia(&host);
    ASSERT_EQ(host.janelasMostradas().size(), 1);
    auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().first().data());
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->objectName(), "zelExplicarDialog");
    EXPECT_EQ(janela->windowTitle(), "Explicar a Conferência \u2014 Quarvel Zelvar");
    EXPECT_EQ(janela->size(), QSize(860, 720));
    QStringList rotulos;
    for (QLabel* l : janela->findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains("Cole as mensagens de erro da conferência do SIGEF (ou anexe o print/PDF). O Zelvar "
                                 "explica cada erro em português e diz o que corrigir na planilha ou no desenho. As "
                                 "regras da conferência são fixas e continuam no Quarvel."));
    EXPECT_TRUE(rotulos.contains("Mensagens do SIGEF:"));
    // The window has no context box, yet the request checked below still has a "contexto" key,
    // sent empty.
    EXPECT_EQ(janela->findChild<QPlainTextEdit*>("zelIaContexto"), nullptr);

    const QString colado = "Erro: o vértice ABCD-M-0012 está fora da precisão.\n";
    janela->findChild<QPlainTextEdit*>("zelIaTexto")->setPlainText(colado);
    Gestos::clicarNoBotao<QPushButton>(janela, "zelIaEnviar");
    ASSERT_TRUE(esperarAte([&] { return servico.pedidos().size() == 1; }));
    const ServicoSimulado::Pedido& pedido = servico.pedidos().front();
    EXPECT_EQ(pedido.acao(), "explicar_sigef");
    // Compared with an empty string and not just converted to one: an absent key would give an
    // undefined value, which is not equal to it.
    EXPECT_EQ(pedido.json["imovel"], QJsonValue(""));
    // The pasted text must arrive unchanged, final line break included.
    EXPECT_EQ(pedido.dados(), (QJsonObject{{"texto", colado}, {"contexto", ""}}));
    EXPECT_TRUE(pedido.json["arquivos"].toArray().isEmpty());
}

TEST_F(ExplicarConferencia, comDesenhoLevaOIdentificadorDoProjeto)
{
    host.definirDesenho(DesenhoSimulado::amostra());
    abrirExplicarConferencia(&host);
    auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().first().data());
    janela->findChild<QPlainTextEdit*>("zelIaTexto")->setPlainText("Erro 7");
    Gestos::clicarNoBotao<QPushButton>(janela, "zelIaEnviar");
    ASSERT_TRUE(esperarAte([&] { return servico.pedidos().size() == 1; }));
    const QString imovel = servico.pedidos().front().json["imovel"].toString();
    // Checked on its own because two empty strings would also pass the comparison that follows.
    EXPECT_FALSE(imovel.isEmpty());
    EXPECT_EQ(imovel, host.desenho()->lerDados("zelvarProjeto")["imovel"].toString());
}

// A print or PDF that holds no document is not listed: the window names it
// and why, and has nothing to send. A listed print that has since come to
// hold none is named when sending, and nothing goes.
TEST_F(ExplicarConferencia, arquivoSemDocumentoNaoEListadoNemEnviado)
{
    PastaDeDocumentos arquivos;
    abrirExplicarConferencia(&host);
    auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().first().data());
    ASSERT_NE(janela, nullptr);
    auto* estado = janela->findChild<QLabel*>("zelIaEstado");
    auto* lista = janela->findChild<QListWidget*>("zelIaArquivos");
    const auto clicar = [&](const char* nome) { Gestos::clicarNoBotao<QPushButton>(janela, nome); };
    // A file chosen is checked at its door while the window goes on.
    const auto adicionarEEsperar = [&] {
        // The file check ends some time after the click, so the wait is for the state line to stop
        // saying "Verificando". Reading the line or the list sooner would see the check and not
        // its result.
        clicar("zelIaAdicionar");
        EXPECT_TRUE(esperarAte([&] { return !estado->text().startsWith(QStringLiteral("Verificando")); }));
    };
    for (const PastaDeDocumentos::SemDocumento& s : arquivos.recusados()) {
        SCOPED_TRACE(s.motivo.toStdString());
        // Stands in for the file dialog. It refers to the loop's current item, so it is set again
        // in each round and replaced once more after the loop.
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return s.caminho; };
        adicionarEEsperar();
        EXPECT_EQ(estado->text(), erroHtml(s.motivo + "."));
        EXPECT_EQ(lista->count(), 0);
    }
    // The refused files left nothing behind: with no text and no listed file, the window asks for
    // one of them.
    clicar("zelIaEnviar");
    EXPECT_TRUE(estado->text().contains("Cole o texto ou adicione um arquivo.")) << estado->text().toStdString();

    const QString tela = arquivos.png("tela.png");
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return tela; };
    adicionarEEsperar();
    ASSERT_EQ(lista->count(), 1);
    // Empties the file under the same name once it is listed, so the check made when adding no
    // longer holds and the one made when sending has to catch it.
    arquivos.gravar("tela.png", {});
    clicar("zelIaEnviar");
    EXPECT_TRUE(esperarAte([&] { return !estado->text().startsWith(QStringLiteral("Verificando")); }));
    EXPECT_EQ(estado->text(), erroHtml("tela.png: arquivo vazio."));
    // Lets posted work run first; an empty request list straight after the click would prove
    // little.
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(janela));
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(ExplicarConferencia, duasVezesAbremDuasJanelasIndependentes)
{
    abrirExplicarConferencia(&host);
    abrirExplicarConferencia(&host);
    const auto janelas = host.janelasMostradas();
    ASSERT_EQ(janelas.size(), 2);
    ASSERT_NE(janelas[0].data(), janelas[1].data());
    EXPECT_TRUE(janelas[0]->isVisible());
    EXPECT_TRUE(janelas[1]->isVisible());
    // Closing the first window must destroy that one alone. The pointers in the list are guarded,
    // so the closed one turns null while the other stays visible.
    janelas[0]->close();
    ASSERT_TRUE(esperarAte([&] { return janelas[0].isNull(); }));
    EXPECT_TRUE(janelas[1]->isVisible());
}

// The window on the sample drawing with the SIGEF messages pasted; each
// sending of the same messages in another opening of the window.
class ExplicarPaga : public ExplicarConferencia
{
protected:
    void SetUp() override
    {
        ExplicarConferencia::SetUp();
        host.definirDesenho(DesenhoSimulado::amostra());
    }

    // Takes the last window shown, since the host may still list earlier ones of the same test.
    // Returns a guarded pointer, so callers can watch the window being deleted.
    QPointer<QDialog> abrirEColar()
    {
        abrirExplicarConferencia(&host);
        QPointer<QDialog> janela = qobject_cast<QDialog*>(host.janelasMostradas().last().data());
        EXPECT_NE(janela, nullptr);
        if (janela)
            janela->findChild<QPlainTextEdit*>("zelIaTexto")->setPlainText(kMensagens);
        return janela;
    }

    static void enviar(QDialog* janela) { Gestos::clicarNoBotao<QPushButton>(janela, "zelIaEnviar"); }

    // Counts the paid action alone, so requests of another kind do not disturb the totals. The
    // comparison adds 1 for a match and 0 otherwise.
    size_t explicacoes() const
    {
        size_t n = 0;
        for (const ServicoSimulado::Pedido& p : servico.pedidos())
            n += p.acao() == "explicar_sigef";
        return n;
    }

    // One shared text, because a stored answer is found again only for the same content.
    inline static const QString kMensagens = "Erro: o vértice ABCD-M-0012 está fora da precisão.";
};

// Closing while the paid answer is on its way asks first: "Esperar" keeps
// the window, "Fechar agora" closes it; the answer that arrives then is kept in
// the drawing, and the same messages in a new window take it for nothing:
// one request in all.
TEST_F(ExplicarPaga, fechadaComARespostaACaminhoPerguntaEGuardaAResposta)
{
    QPointer<QDialog> janela = abrirEColar();
    // Holds the reply to the next request, which keeps the answer on its way while the window is
    // being closed.
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    enviar(janela);
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));

    QStringList perguntas;
    responderPedidoACaminho(host, "Esperar", &perguntas);
    // Escape and, further down, close() are two ways out; both must ask the question, hence the
    // two equal entries expected in perguntas.
    QTest::keyClick(janela, Qt::Key_Escape);
    EXPECT_EQ(perguntas.size(), 1);
    ASSERT_FALSE(janela.isNull());
    EXPECT_TRUE(janela->isVisible());
    responderPedidoACaminho(host, "Sair", &perguntas);
    janela->close();
    EXPECT_EQ(perguntas, QStringList(2, "Ainda a caminho: a resposta paga."));
    ASSERT_TRUE(esperarAte([&] { return janela.isNull(); }));

    servico.liberarRetidos();
    // The window is already gone here, so the answer must be received and written to the drawing
    // without it.
    ASSERT_TRUE(esperarAte([&] { return host.desenho()->lerDados("zelvarMais").contains("respostasPagas"); }));

    janela = abrirEColar();
    responderLeituraPaga(host, "Usar");
    enviar(janela);
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(janela->findChild<QTextEdit*>("zelIaResultado")->toPlainText(),
              "Texto de exemplo do serviço simulado para a ação \"explicar_sigef\".");
    // An answer the service wrote, no reading: said so.
    EXPECT_EQ(janela->findChild<QLabel*>("zelIaEstado")->text(), "Já respondido neste desenho: nada gasto.");
    // Time for a second request to show itself, if using the stored answer had wrongly sent one.
    deixarCorrer(200);
    EXPECT_EQ(explicacoes(), 1u);
}

// The same messages sent again: the paid answer, reading again at its price,
// or nothing, as the engineer chooses; other messages are another request.
TEST_F(ExplicarPaga, oMesmoConteudoEnviadoDeNovoPerguntaOQueFazer)
{
    struct Caso
    {
        const char* resposta;
        // Explanations requested in total after the same text is sent twice: "LerDeNovo" gives 1 +
        // 1 = 2, the other two choices stay at 1. The different text sent at the end adds one
        // more, giving 3 or 2.
        size_t pedidos;
        bool mostrada;
    };
    for (const Caso& c : {Caso{"Usar", 1, true}, Caso{"LerDeNovo", 2, true}, Caso{"Cancelar", 1, false}}) {
        SCOPED_TRACE(c.resposta);
        // A fresh drawing for each case; an answer stored by the previous one would bring up the
        // question at the first sending already.
        host.definirDesenho(DesenhoSimulado::amostra());
        servico.limparPedidos();
        QPointer<QDialog> janela = abrirEColar();
        enviar(janela);
        ASSERT_TRUE(esperarAte([&] { return respostasTratadas(janela) && explicacoes() == 1; }));
        auto* resultado = janela->findChild<QTextEdit*>("zelIaResultado");
        // Emptied so that any text found later was put there by the second sending; after
        // "Cancelar" it must still be empty.
        resultado->clear();

        QStringList perguntas;
        responderLeituraPaga(host, c.resposta, &perguntas);
        enviar(janela);
        // Asked once the window's reception answers, from the event loop.
        ASSERT_TRUE(esperarAte([&] { return !perguntas.isEmpty() && respostasTratadas(janela); }));
        deixarCorrer(100);
        EXPECT_EQ(perguntas, QStringList{"Já há uma resposta paga para o mesmo texto e os mesmos arquivos. | "
                                         "Perguntar de novo (~3 QuarvelTokens)"});
        EXPECT_EQ(explicacoes(), c.pedidos);
        EXPECT_EQ(resultado->toPlainText().isEmpty(), !c.mostrada);

        janela->findChild<QPlainTextEdit*>("zelIaTexto")->setPlainText("Erro 8");
        enviar(janela);
        ASSERT_TRUE(esperarAte([&] { return respostasTratadas(janela) && explicacoes() == c.pedidos + 1; }));
        // Still the one question from before: a different text has no stored answer and is sent
        // without asking.
        EXPECT_EQ(perguntas.size(), 1);
        delete janela.data();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
