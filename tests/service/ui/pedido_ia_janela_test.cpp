/*
 * Drives the AI request window through its visible widgets and checks what reaches the user, the
 * simulated host and the simulated service. A test builds a request, scripts the service's next
 * replies, opens the window, and then clicks and types as a user would. Replies and file checks
 * arrive through the event loop, so the tests wait on a condition (the status text, the send
 * button, a count of requests) before they compare. A reply has to be scripted before the click
 * that uses it, and the host's answers to file choices before the click that asks for them. Word
 * files are read back by an external Python, and that test is skipped where python-docx is
 * missing.
 */
#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"
#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "ApoioJuizRetido.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/Impressao.h"
#include "service/PedidoIa.h"
#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"
#include "shell/tema/PluginTema.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using Roteiro = ServicoSimulado::Roteiro;
using ApoioFormatos::temPythonDocx;

// The smallest request the tests start from. Context, extra data, files and the text's own label
// stay empty, so the window falls back to "Texto (opcional):" and builds no context field. A test
// that needs more changes its own copy.
PedidoIa pedidoDeTeste()
{
    PedidoIa p;
    p.titulo = "Pedido de Teste";
    p.nomeObjeto = "zelTesteDialog";
    p.acao = Acao::ExplicarSigef;
    p.explicacao = "Cole o texto.";
    return p;
}

// Without credits the "creditos" key is left out altogether instead of going as an empty object;
// the status line then ends at "Pronto. ".
QJsonObject respostaOk(const QString& texto, const QJsonObject& creditos = {})
{
    QJsonObject o{{"ok", true}, {"resultado", QJsonObject{{"texto", texto}}}};
    if (!creditos.isEmpty())
        o.insert("creditos", creditos);
    return o;
}

class PedidoIaJanela : public JanelaComServico
{
protected:
    void abrir(const PedidoIa& pedido = pedidoDeTeste()) { abrirPedidoIa(&host, pedido); }

    // Returns the label's raw text, markup included, so an error is compared with its span and
    // escaped characters, not as it looks on screen. Like the two helpers below, it uses the child
    // without a null check: the window must already be open.
    QString estado() const { return filho<QLabel>("zelIaEstado")->text(); }
    QString resultado() const { return filho<QTextEdit>("zelIaResultado")->toPlainText(); }
    void digitar(const QString& texto) { filho<QPlainTextEdit>("zelIaTexto")->setPlainText(texto); }

    // Clicks "Adicionar..." and waits until the file chosen was checked at
    // its door.
    void adicionarEEsperar()
    {
        // The click itself puts "Verificando..." in the status line, so the wait can't end before
        // the check began. A cancelled choice never shows that word and the wait ends at once.
        clicar("zelIaAdicionar");
        EXPECT_TRUE(esperarAte([&] { return !estado().startsWith(QStringLiteral("Verificando")); }));
    }

    // Clicks Enviar and waits for the answer to be shown.
    void enviarEEsperar()
    {
        // Counted before the click so that requests of earlier sends don't satisfy the wait: with
        // two already noted, it waits for the third. The button comes back only when the reply was
        // handled, hence the second wait. A failed ASSERT leaves this helper alone; the calling
        // test goes on.
        const size_t antes = servico.pedidos().size();
        clicar("zelIaEnviar");
        ASSERT_TRUE(esperarPedidos(antes + 1));
        ASSERT_TRUE(esperarAte([&] { return filho<QPushButton>("zelIaEnviar")->isEnabled(); }));
    }

    QString arquivo(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = raiz.filePath(nome);
        escreverBytes(caminho, bytes);
        return caminho;
    }
};

TEST_F(PedidoIaJanela, abreNoTamanhoComTituloNomesETextos)
{
    PedidoIa pedido = pedidoDeTeste();
    // Nothing here creates these two files. Paths that come with the request are listed as written
    // when the window opens, and this test never sends them.
    pedido.arquivos = {"/tmp/a.pdf", "/tmp/b.jpg"};
    abrir(pedido);
    QDialog* j = janela();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->objectName(), "zelTesteDialog");
    EXPECT_EQ(j->windowTitle(), "Pedido de Teste \u2014 Quarvel Zelvar");
    EXPECT_EQ(j->minimumSize(), QSize(760, 600));
    EXPECT_EQ(j->size(), QSize(860, 720));
    EXPECT_EQ(j->parentWidget(), static_cast<QWidget*>(host.janelaPrincipal()));
    EXPECT_TRUE(j->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(j->isVisible());

    QStringList rotulos;
    // The labels are looked up by their text, through all levels of the window. The list's
    // contains() compares whole strings, so a label with anything before or after the expected
    // text doesn't count.
    for (QLabel* l : j->findChildren<QLabel*>())
        rotulos << l->text();
    for (const char* texto : {"Cole o texto.", "Texto (opcional):", "Arquivos (PDF ou foto):",
                              "Resultado (sugestão \u2014 confira antes de usar):"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(texto))) << texto;
    // A null child is the expected result: with no context in the request, neither the field nor
    // its group box is built.
    EXPECT_EQ(filho<QPlainTextEdit>("zelIaContexto"), nullptr);
    EXPECT_TRUE(j->findChildren<QGroupBox*>().isEmpty());
    EXPECT_EQ(filho<QPushButton>("zelIaEnviar")->text(), "Enviar ao Zelvar (usa IA)");
    EXPECT_EQ(filho<QPushButton>("zelIaAdicionar")->text(), "Adicionar...");
    EXPECT_EQ(filho<QPushButton>("zelIaCopiar")->text(), "Copiar");
    EXPECT_EQ(filho<QPushButton>("zelIaSalvar")->text(), "Salvar em Word...");
    EXPECT_NE(botaoComTexto("Remover"), nullptr);
    EXPECT_NE(botaoComTexto("Fechar"), nullptr);
    EXPECT_EQ(estado(), "");
    EXPECT_TRUE(filho<QPlainTextEdit>("zelIaTexto")->toPlainText().isEmpty());
    EXPECT_FALSE(filho<QTextEdit>("zelIaResultado")->acceptRichText());
    QListWidget* lista = filho<QListWidget>("zelIaArquivos");
    ASSERT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->item(1)->text(), "/tmp/b.jpg");
    EXPECT_EQ(host.chamadasDe("mostrarJanela").size(), 1);
}

TEST_F(PedidoIaJanela, contextoERotuloProprioQuandoOPedidoTraz)
{
    PedidoIa pedido = pedidoDeTeste();
    // Cleared so that the last check can tell that the explanation comes from the request and
    // isn't a fixed text of the window.
    pedido.explicacao.clear();
    pedido.contexto = "Imóvel: Fazenda\nÁrea: 12 ha";
    pedido.rotuloTexto = "Mensagens do SIGEF:";
    abrir(pedido);
    auto* contexto = filho<QPlainTextEdit>("zelIaContexto");
    ASSERT_NE(contexto, nullptr);
    EXPECT_EQ(contexto->toPlainText(), pedido.contexto);
    EXPECT_TRUE(contexto->isReadOnly());
    EXPECT_LE(contexto->maximumHeight(), 110);
    const auto grupos = janela()->findChildren<QGroupBox*>();
    ASSERT_EQ(grupos.size(), 1);
    EXPECT_EQ(grupos[0]->title(), "Dados do Quarvel que vão junto");
    QStringList rotulos;
    for (QLabel* l : janela()->findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains("Mensagens do SIGEF:"));
    EXPECT_FALSE(rotulos.contains("Texto (opcional):"));
    EXPECT_FALSE(rotulos.contains("Cole o texto."));
}

TEST_F(PedidoIaJanela, arquivosSozinhosVaoComTextoVazioNaOrdemDaLista)
{
    const QString pdf = arquivo("erros.pdf", pdfDePaginas(1, "erros"));
    const QString png = arquivo("tela.png", PastaDeDocumentos::fotoSalva("PNG"));
    // One answer for each of the four clicks below, taken from the front; the empty one is a
    // cancelled choice. Three files end up listed. takeFirst() needs a list that isn't empty, so
    // another click would need another answer here.
    QStringList respostas = {pdf, "", png, pdf};
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return respostas.takeFirst(); };
    abrir();
    for (int i = 0; i < 4; ++i)
        adicionarEEsperar(); // the cancelled choice adds nothing; the same file may come twice
    const auto escolhas = host.chamadasDe("escolherArquivoParaAbrir");
    ASSERT_EQ(escolhas.size(), 4);
    EXPECT_EQ(escolhas[0].argumentos,
              (QStringList{"Arquivo para o Zelvar", "PDF ou imagem (*.pdf *.jpg *.jpeg *.png *.webp)"}));
    EXPECT_EQ(filho<QListWidget>("zelIaArquivos")->count(), 3);

    servico.roteirizar(Roteiro::json(200, respostaOk("lido")));
    enviarEEsperar();
    const ServicoSimulado::Pedido& p = servico.pedidos().back();
    EXPECT_EQ(p.acao(), "explicar_sigef");
    // The whole object is compared: both keys must be there even when empty, and any further key
    // would fail the test.
    EXPECT_EQ(p.dados(), (QJsonObject{{"texto", ""}, {"contexto", ""}}));
    // The service gets bare file names, not paths, in the order of the list. The file chosen twice
    // is sent twice, so "erros.pdf" shows up at both ends.
    QStringList nomes;
    for (const QJsonValue& a : p.json["arquivos"].toArray())
        nomes << a.toObject()["nome"].toString();
    EXPECT_EQ(nomes, (QStringList{"erros.pdf", "tela.png", "erros.pdf"}));
    EXPECT_EQ(resultado(), "lido");
}

TEST_F(PedidoIaJanela, soBrancosSemArquivoNemContextoAvisaENaoEnvia)
{
    abrir();
    digitar("  \n\t ");
    clicar("zelIaEnviar");
    EXPECT_EQ(estado(),
              QString("<span style='color:%1'>Cole o texto ou adicione um arquivo.</span>").arg(PluginTema::alerta()));
    EXPECT_TRUE(filho<QPushButton>("zelIaEnviar")->isEnabled());
    // Work posted by the click gets its turn first; otherwise a request about to leave would be
    // missed by the two checks that follow.
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(janela())) << "nada saiu nem está saindo";
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(PedidoIaJanela, soBrancosComContextoEnviamOsBrancosComoTexto)
{
    PedidoIa pedido = pedidoDeTeste();
    pedido.contexto = "Vértice M-01";
    // The request's own data is the base, and the window's fields are written over it: "tipo"
    // passes through, while "texto" gives way to what was typed. Blanks alone are enough to send
    // here because the context isn't empty, and they go untrimmed.
    pedido.dados = QJsonObject{{"tipo", "teste"}, {"texto", "substituído"}};
    abrir(pedido);
    digitar("  \n ");
    servico.roteirizar(Roteiro::json(200, respostaOk("ok")));
    enviarEEsperar();
    EXPECT_EQ(servico.pedidos().back().dados(),
              (QJsonObject{{"tipo", "teste"}, {"texto", "  \n "}, {"contexto", "Vértice M-01"}}));
}

TEST_F(PedidoIaJanela, prontoComOuSemGastoECreditos)
{
    abrir();
    digitar("Erro 12: vértice sem precisão.");
    struct Caso
    {
        QJsonObject resposta;
        QString estado;
    };
    // Each part of the line depends on its own key. Without credits nothing follows "Pronto. ",
    // blank included. A "gasto" of 0 is still told, while a missing one drops that sentence, as in
    // the third case. The balance is grouped the Brazilian way: 2500 becomes "2.500".
    const Caso casos[] = {
        {respostaOk("um"), "Pronto. "},
        {respostaOk("dois", {{"restantes", 2500}, {"gasto", 0}}),
         "Pronto. Gastou 0 QuarvelTokens. QuarvelTokens: 2.500 disponíveis (\u2248 10 áreas pequenas)"},
        {respostaOk("três", {{"restantes", 460}}), "Pronto. QuarvelTokens: 460 disponíveis (\u2248 2 áreas pequenas)"},
    };
    for (const Caso& c : casos) {
        servico.roteirizar(Roteiro::json(200, c.resposta));
        enviarEEsperar();
        EXPECT_EQ(estado(), c.estado);
        EXPECT_EQ(resultado(), c.resposta["resultado"].toObject()["texto"].toString());
    }
    // Each answer replaced the one before.
    EXPECT_EQ(servico.pedidos().size(), 3u);
}

TEST_F(PedidoIaJanela, resultadoSemTextoMostraAsExplicacoesEmTopicos)
{
    abrir();
    digitar("Erro");
    // The reply has "explicacao" and no "texto": each entry becomes a line with a bullet before
    // it, joined by line breaks.
    servico.roteirizar(Roteiro::json(
        200,
        QJsonObject{{"ok", true}, {"resultado", QJsonObject{{"explicacao", QJsonArray{"Primeiro.", "Segundo."}}}}}));
    enviarEEsperar();
    EXPECT_EQ(resultado(), "• Primeiro.\n• Segundo.");
}

TEST_F(PedidoIaJanela, falhasNaCorDeErroEscapadasMantendoOResultado)
{
    abrir();
    digitar("Erro");
    // A good answer comes first so that the failures below have a result they could wipe out.
    servico.roteirizar(Roteiro::json(200, respostaOk("o primeiro")));
    enviarEEsperar();

    struct Caso
    {
        const char* nome;
        Roteiro roteiro;
        QString erro;
    };
    // Three ways to fail: the service's own message, whose markup must be shown as text; a body
    // cut short, which is an error even under HTTP 200; and a refusal without a message, which
    // gets a general text with the HTTP code.
    const Caso casos[] = {
        {"recusado", Roteiro::json(402, {{"ok", false}, {"erro", "saldo <b>insuficiente</b> & fim"}}),
         "saldo <b>insuficiente</b> & fim"},
        {"resposta truncada", Roteiro::bruto(200, "{\"ok\": tr", "application/json"),
         "resposta inválida do servidor (HTTP 200)"},
        {"ok falso sem texto", Roteiro::json(500, {{"ok", false}}), "o servidor recusou o pedido (HTTP 500)"},
    };
    for (const Caso& c : casos) {
        servico.roteirizar(c.roteiro);
        enviarEEsperar();
        EXPECT_EQ(estado(), erroHtml(c.erro)) << c.nome;
        EXPECT_TRUE(estado().contains(PluginTema::erro())) << c.nome;
        EXPECT_EQ(resultado(), "o primeiro") << c.nome;
    }
}

TEST_F(PedidoIaJanela, servicoForaDoArMostraSemConexaoEContinuaUsavel)
{
    servico.roteirizar(Roteiro::fecharConexao(10));
    abrir();
    digitar("Erro");
    clicar("zelIaEnviar");
    // Waits on the button alone, not on a count of requests, since this send is meant to end
    // without an answer.
    ASSERT_TRUE(esperarAte([&] { return filho<QPushButton>("zelIaEnviar")->isEnabled(); }));
    EXPECT_TRUE(estado().startsWith(
        QString("<span style='color:%1'>sem conexão com o servidor do Zelvar").arg(PluginTema::erro())))
        << estado().toStdString();
    // Usable again: the next send goes out and is answered.
    servico.limparRoteiros();
    servico.roteirizar(Roteiro::json(200, respostaOk("de volta")));
    enviarEEsperar();
    EXPECT_EQ(resultado(), "de volta");
}

TEST_F(PedidoIaJanela, arquivoGrandeOuSumidoRecusadoPeloQueOSistemaDizSemEnviar)
{
    // One byte over the limit, so the smallest size that is refused. The content isn't a PDF and
    // doesn't matter, because the size alone decides.
    const QString grande = arquivo("grande.pdf", QByteArray(int(kTamanhoMaximoDoArquivo) + 1, 'x'));
    for (const QString& caminho : {grande, raiz.filePath("sumido.pdf")}) {
        // The fields are filled by position: title, object name and action, four left empty, then
        // the file list. A field added to or moved in PedidoIa changes what these braces fill.
        abrir(PedidoIa{pedidoDeTeste().titulo, "zelTesteDialog", Acao::ExplicarSigef, {}, {}, {}, {}, {caminho}});
        clicar("zelIaEnviar");
        // Refused unread, told from the event loop: the button waits for it.
        EXPECT_FALSE(filho<QPushButton>("zelIaEnviar")->isEnabled());
        ASSERT_TRUE(esperarAte([&] { return filho<QPushButton>("zelIaEnviar")->isEnabled(); }));
        EXPECT_TRUE(estado().startsWith(QString("<span style='color:%1'>").arg(PluginTema::erro())))
            << estado().toStdString();
        EXPECT_TRUE(estado().contains(QFileInfo(caminho).fileName().toHtmlEscaped())) << estado().toStdString();
        // Nothing under way: a request sent would be the window's until its
        // reply came, and would go with the window before reaching the service.
        EXPECT_TRUE(respostasTratadas(janela()));
        janela()->close();
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(PedidoIaJanela, enviarDesativadoEnquantoEspera)
{
    abrir();
    digitar("Erro");
    // The reply is held until liberarRetidos(), which keeps the window in its waiting state for as
    // long as the checks need.
    servico.roteirizar(Roteiro::reter());
    clicar("zelIaEnviar");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    EXPECT_FALSE(filho<QPushButton>("zelIaEnviar")->isEnabled());
    EXPECT_EQ(estado(), "Enviando ao servidor do Zelvar...");
    // The other controls stay usable meanwhile.
    EXPECT_TRUE(filho<QPushButton>("zelIaAdicionar")->isEnabled());
    EXPECT_TRUE(filho<QPlainTextEdit>("zelIaTexto")->isEnabled());
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return filho<QPushButton>("zelIaEnviar")->isEnabled(); }));
    EXPECT_TRUE(estado().startsWith("Pronto.")) << estado().toStdString();
}

// Closed while the answer is on its way, without a drawing to keep it: the
// question says the paid answer is lost; "Fechar agora" closes the window, and
// the request stays until its reply, which touches no deleted window.
TEST_F(PedidoIaJanela, janelaFechadaNaEsperaPerguntaEARespostaNaoTocaAJanela)
{
    abrir();
    digitar("Erro");
    servico.roteirizar(Roteiro::reter());
    clicar("zelIaEnviar");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    QString pergunta;
    // Runs while close() is still asking, keyed by the question's object name. It copies the text
    // first, because the click on the button ends the question; that is why "pergunta" can be
    // compared right after close() returns.
    host.conduzirPorNome["zelPedidoACaminho"] = [&pergunta](QDialog* d) {
        auto* caixa = qobject_cast<QMessageBox*>(d);
        pergunta = caixa->text() + " | " + caixa->informativeText();
        QTest::mouseClick(em<QPushButton>(d, "zelPedidoACaminhoSair"), Qt::LeftButton);
        return 0;
    };
    // Becomes null when the window is destroyed, so the test can watch for the deletion without
    // touching a dead object.
    QPointer<QDialog> fechada = janela();
    fechada->close();
    EXPECT_EQ(pergunta, QStringLiteral("Ainda a caminho: a resposta paga. | Sem o desenho aberto, o que o serviço "
                                       "responder se perde ao chegar, e pode ser cobrado assim mesmo. Esperar mantém "
                                       "a janela aberta para mostrar a resposta."));
    ASSERT_TRUE(esperarAte([&] { return fechada.isNull(); }));
    // The window is gone and its request still holds the connection. Only after the reply is
    // released does the count fall to 0, which shows that the reply was received with no window
    // left.
    EXPECT_EQ(servico.conexoesAbertas(), 1);
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return servico.conexoesAbertas() == 0; }));
    EXPECT_EQ(servico.retidos(), 0);
    EXPECT_TRUE(fechada.isNull());
}

TEST_F(PedidoIaJanela, removerTiraOItemAtualOuNada)
{
    PedidoIa pedido = pedidoDeTeste();
    pedido.arquivos = {"/tmp/a.pdf", "/tmp/b.pdf"};
    abrir(pedido);
    QListWidget* lista = filho<QListWidget>("zelIaArquivos");
    // Row -1 means no current item, and removing then changes nothing. Later the row is set before
    // each click instead of relying on the one Qt picks after a removal: once a.pdf goes, b.pdf is
    // at row 0.
    lista->setCurrentRow(-1);
    Gestos::clicarNoTexto<QPushButton>(janela(), "Remover");
    EXPECT_EQ(lista->count(), 2);
    lista->setCurrentRow(0);
    Gestos::clicarNoTexto<QPushButton>(janela(), "Remover");
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), "/tmp/b.pdf");
    lista->setCurrentRow(0);
    Gestos::clicarNoTexto<QPushButton>(janela(), "Remover");
    EXPECT_EQ(lista->count(), 0);
}

TEST_F(PedidoIaJanela, copiarPoeOResultadoNaAreaDeTransferencia)
{
    abrir();
    // Written straight into the field, so no request is needed; the button copies what the field
    // shows.
    filho<QTextEdit>("zelIaResultado")->setPlainText("linha 1\nlinha 2");
    clicar("zelIaCopiar");
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), "linha 1\nlinha 2");
}

TEST_F(PedidoIaJanela, fecharFechaEApagaAJanela)
{
    abrir();
    QPointer<QDialog> j = janela();
    Gestos::clicarNoTexto<QPushButton>(janela(), "Fechar");
    // Closing only schedules the deletion, which takes place in the event loop, hence the wait.
    EXPECT_TRUE(esperarAte([&] { return j.isNull(); }));
}

// --- Salvar em Word ----------------------------------------------------------

// The paragraphs of a DOCX as python-docx reads them; empty when it cannot.
QJsonArray paragrafosPeloPython(const QString& caminho, QString* falha)
{
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import json, sys, docx\n"
                                      "d = docx.Document(sys.argv[1])\n"
                                      "print(json.dumps([p.text for p in d.paragraphs]))\n",
                                      caminho});
    python.waitForFinished(60000);
    *falha = QString::fromUtf8(python.readAllStandardError());
    // If Python fails there is no output to parse and the array comes back empty. That differs
    // from a document with a single empty paragraph, which gives one empty string; the reason is
    // left in "falha".
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

TEST_F(PedidoIaJanela, salvarEmWordUmParagrafoPorLinhaEOHostAbre)
{
    if (!temPythonDocx())
        FALTA_FERRAMENTA("python3-docx ausente em /usr/bin/python3");
    struct Caso
    {
        QString texto;
        QJsonArray paragrafos;
    };
    // The first text has characters that are special in XML and a blank line, which must stay as a
    // paragraph of its own: three lines, three paragraphs. An empty result still gives a document
    // with one empty paragraph.
    const Caso casos[] = {
        {"Erro 1 & <vértice>\n\n• Corrija a planilha.", QJsonArray{"Erro 1 & <vértice>", "", "• Corrija a planilha."}},
        {"", QJsonArray{""}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        const QString caminho = raiz.filePath(QString("explicação %1.docx").arg(n++));
        host.responderArquivoParaSalvar = [&](const QString&, const QString&, const QString&) { return caminho; };
        abrir();
        filho<QTextEdit>("zelIaResultado")->setPlainText(c.texto);
        clicar("zelIaSalvar");
        EXPECT_EQ(estado(), "Salvo em " + QFileInfo(caminho).fileName());
        QString falha;
        EXPECT_EQ(paragrafosPeloPython(caminho, &falha), c.paragrafos) << falha.toStdString();
        ASSERT_FALSE(host.chamadasDe("abrirArquivo").isEmpty());
        EXPECT_EQ(host.chamadasDe("abrirArquivo").last().argumentos, QStringList{caminho});
    }
    const auto escolhas = host.chamadasDe("escolherArquivoParaSalvar");
    ASSERT_EQ(escolhas.size(), 2);
    EXPECT_EQ(escolhas[0].argumentos, (QStringList{"Salvar texto", "Pedido de Teste.docx", "Word (*.docx)"}));
}

TEST_F(PedidoIaJanela, salvarCanceladoNaoFazNadaEFalhaMostraAMensagemDoGravador)
{
    abrir();
    filho<QTextEdit>("zelIaResultado")->setPlainText("texto");
    clicar("zelIaSalvar"); // no answer: cancelled
    EXPECT_EQ(estado(), "");

    // The folder doesn't exist, so the writer has to fail, and its name looks like a tag, so the
    // message also shows whether it was escaped.
    const QString impossivel = raiz.filePath("não existe/<pasta>/x.docx");
    host.responderArquivoParaSalvar = [&](const QString&, const QString&, const QString&) { return impossivel; };
    clicar("zelIaSalvar");
    EXPECT_TRUE(estado().startsWith(QString("<span style='color:%1'>").arg(PluginTema::erro())))
        << estado().toStdString();
    // The colour here counts only for its length. An error span with nothing in it would be this
    // long, so a longer status must hold a message.
    EXPECT_GT(estado().size(), QString("<span style='color:#000000'></span>").size());
    EXPECT_FALSE(estado().contains("<pasta>")); // escaped
    EXPECT_TRUE(host.chamadasDe("abrirArquivo").isEmpty());
    EXPECT_FALSE(QFile::exists(impossivel));
}

// A file chosen is checked at its door while the window goes on: the
// choice returns before the judge answers, the status line names the file,
// "Enviar" waits for the answer while the keys typed meanwhile reach the
// text. The file listed and then replaced by a named pipe is refused at
// "Enviar". A window destroyed during a check drops its answer; nothing is
// sent.
TEST_F(PedidoIaJanela, arquivoVerificadoSemPrenderAJanela)
{
    PastaDeDocumentos arquivos;
    const QString tela = arquivos.png(caminhoInedito("erro na tela.png"));
    const QString outra = arquivos.png(caminhoInedito("erro da janela fechada.png"));
    abrir();
    {
        // Holds back the judge's answer for this block, so the state during the check can be
        // examined at leisure: no file listed yet, "Enviar" off, typing still possible.
        JuizRetido juiz;
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return tela; };
        clicar("zelIaAdicionar");
        EXPECT_EQ(estado(), "Verificando erro na tela.png...");
        EXPECT_FALSE(filho<QPushButton>("zelIaEnviar")->isEnabled());
        QTest::keyClicks(filho<QPlainTextEdit>("zelIaTexto"), "Erro 12");
        EXPECT_EQ(filho<QPlainTextEdit>("zelIaTexto")->toPlainText(), "Erro 12");
        EXPECT_TRUE(esperarAte([&] { return juiz.iniciados() >= 1; }));
        EXPECT_EQ(filho<QListWidget>("zelIaArquivos")->count(), 0);
        juiz.soltar();
        EXPECT_TRUE(esperarAte([&] { return filho<QListWidget>("zelIaArquivos")->count() == 1; }));
        EXPECT_EQ(filho<QListWidget>("zelIaArquivos")->item(0)->text(), tela);
        EXPECT_EQ(estado(), "");
        EXPECT_TRUE(filho<QPushButton>("zelIaEnviar")->isEnabled());
    }
    // Listed, then replaced by a named pipe: "Enviar" names it and sends
    // nothing, no byte of it read.
    ASSERT_TRUE(QFile::remove(tela));
    // The old file has to go first, since mkfifo fails on a path that exists. Opening a pipe to
    // read normally blocks until someone writes to it, so a window that tried would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tela).constData(), 0600), 0);
    // A running total, so only the difference across the click tells anything.
    const qint64 lidos = bytesLidosPelasImpressoes();
    clicar("zelIaEnviar");
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(estado().contains("erro na tela.png")) << estado().toStdString();
    EXPECT_EQ(bytesLidosPelasImpressoes(), lidos);
    EXPECT_TRUE(filho<QPushButton>("zelIaEnviar")->isEnabled());
    {
        JuizRetido juiz;
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return outra; };
        clicar("zelIaAdicionar");
        EXPECT_TRUE(esperarAte([&] { return juiz.iniciados() >= 1; }));
        // Destroyed while the judge still holds its answer. Releasing it and waiting for its
        // delivery makes sure the answer really arrives after the window is gone.
        delete janela();
        juiz.soltarEEsperarARecepcao({outra});
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

// A file listed, then rewritten in place by another program: "Enviar"
// prices and sends what its door reads at the click, and the payment's key
// never reads its path on the host's thread; the answer is kept under that
// content, so the same text and file take it for nothing.
TEST_F(PedidoIaJanela, arquivoReescritoDepoisDeListadoVaiComoAPortaOLeu)
{
    PastaDeDocumentos arquivos;
    const QString nome = caminhoInedito("tela reescrita.png");
    const QString tela = arquivos.png(nome);
    // The paid answer is kept in the drawing, so the second send below needs one open.
    host.definirDesenho(DesenhoSimulado::amostra());
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return tela; };
    abrir();
    adicionarEEsperar();
    ASSERT_EQ(filho<QListWidget>("zelIaArquivos")->count(), 1);
    const QByteArray nova = PastaDeDocumentos::fotoSalva("PNG");
    // Same path, new bytes, after the file was checked and listed: what is sent must match these
    // and not the ones seen when it was added.
    arquivos.gravar(nome, nova);
    digitar("Erro 7");
    // Taken before the first send and compared at the very end, so it covers both the paid send
    // and the one answered from the drawing.
    const qint64 peloCaminho = arquivosLidosPeloCaminho();
    servico.roteirizar(Roteiro::json(200, respostaOk("explicado")));
    enviarEEsperar();
    const QList<QByteArray> enviados = servico.pedidos().back().bytesDosArquivos();
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0], nova);
    EXPECT_EQ(resultado(), "explicado");

    QStringList perguntas;
    responderLeituraPaga(host, "Usar", &perguntas);
    // Emptied so that "explicado" can only come back through the second click. That click doesn't
    // use enviarEEsperar(), which would wait for a second request; the count stays at 1 because
    // the kept answer is used.
    filho<QTextEdit>("zelIaResultado")->clear();
    clicar("zelIaEnviar");
    EXPECT_TRUE(esperarAte([&] { return resultado() == "explicado"; }));
    EXPECT_EQ(estado(), "Já respondido neste desenho: nada gasto.");
    EXPECT_EQ(perguntas.size(), 1);
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(arquivosLidosPeloCaminho(), peloCaminho);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
