/*
 * Drives the registry-note window through its real widgets and checks what reading a note with AI
 * sends, shows and discards. A test first sets what the host answers to dialogs and, where the
 * default reply will not do, scripts the simulated service in servico; it then opens the window,
 * fills fields and clicks. Work goes on after a click returns, so checks wait for a condition
 * before they compare the request body, the fields, the table and the status line. Tests that hold
 * a reply or a file check look at the window in between, then release it and see whether the
 * result is applied or dropped.
 */
#include <QJsonArray>
#include <QJsonDocument>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioArquivosTeste.h"
#include "ApoioDevolutivas.h"
#include "ApoioJuizRetido.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/Impressao.h"
#include "records/FichasDesenho.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;

// Adds one drawing point to the shared fixture, so each test here starts with a drawing that has a
// known vertex.
class DevolutivasServico : public Devolutivas
{
protected:
    void SetUp() override
    {
        Devolutivas::SetUp();
        // The PDF test expects a button that names this vertex, so the code here and the text
        // there must change together.
        host.desenho()->definirPontos({ponto("ABCD-M-0002", 500100, 8200200)});
    }
};

// ---------------------------------------------------------------- reading

TEST_F(DevolutivasServico, textoColadoVaiSemArquivoComAIdentidadeDaInstalacao)
{
    abrir();
    // The outer spaces and the final newline are part of the check: the request must carry the
    // text untouched, and the box must still hold it afterwards.
    const QString colado = "  NOTA DEVOLUTIVA\n1) Apresentar o CCIR.\n";
    w<QPlainTextEdit>("zelDevTexto")->setPlainText(colado);
    // The short fields are normalised, unlike the text: "go" leaves as "GO" and " Silvânia " as
    // "Silvânia".
    campo("zelDevUf")->setText("go");
    campo("zelDevComarca")->setText(" Silvânia ");
    lerEsperar();

    EXPECT_TRUE(host.chamadasDe("escolherArquivoParaAbrir").isEmpty());
    const auto pedidos = pedidosDe("devolutiva");
    // Fatal on purpose, since pedidos[0] is read below and would be out of range with no request.
    ASSERT_EQ(pedidos.size(), 1u);
    const QString imovel = imovelDoDesenho(host.desenho());
    // The same value goes into the expected body, so an empty one on both sides would compare
    // equal; this line rules that out.
    EXPECT_FALSE(imovel.isEmpty());
    EXPECT_EQ(
        pedidos[0].corpo.toStdString(),
        corpoEsperado("devolutiva", imovel, {{"texto", colado}, {"uf", "GO"}, {"comarca", "Silvânia"}}).toStdString());
    const QJsonObject identidade = host.identificacaoDaInstalacao(kProdutoZelvar);
    // A missing key reads as an empty string of size 0, so the two length checks also prove that
    // both keys are present.
    EXPECT_EQ(identidade.value("id").toString().size(), 32);
    EXPECT_EQ(identidade.value("computador").toString().size(), 32);

    // The reading replaces the office data and the requirements; the pasted
    // text stays, since the box was not empty.
    EXPECT_EQ(w<QPlainTextEdit>("zelDevTexto")->toPlainText(), colado);
    EXPECT_EQ(campo("zelDevCartorio")->text(), "Cartório de Registro de Imóveis de Silvânia");
    EXPECT_EQ(campo("zelDevUf")->text(), "GO"); // read as "Goiás"
    EXPECT_EQ(campo("zelDevPrenotacao")->text(), "45.871");
    EXPECT_EQ(w<QDateEdit>("zelDevVencimento")->date(), QDate(2025, 4, 3));
    ASSERT_EQ(tabela()->rowCount(), 5);
    // Tabs count from 0, so the reading leaves the user on the second one.
    EXPECT_EQ(abas()->currentIndex(), 1);
    // Fixes the literal wording up to the credits. The full comparison below takes its ending from
    // textoCreditos(), so alone it would not notice that helper losing the "QuarvelTokens: "
    // label.
    EXPECT_TRUE(estado().startsWith("5 exigência(s) lida(s) — confira e marque as resolvidas. QuarvelTokens: "))
        << estado().toStdString();
    EXPECT_EQ(estado(), "5 exigência(s) lida(s) — confira e marque as resolvidas. " + textoCreditos());
    EXPECT_TRUE(notas().empty()); // stored only by "Salvar"
}

TEST_F(DevolutivasServico, semTextoLeOPdfEscolhidoECitaOVerticeDoDesenho)
{
    const QString pdf = amostra("nota-devolutiva.pdf");
    QStringList pedidosDeArquivo;
    // Each call adds two entries, title then filter, so the exact two-entry list compared below
    // also proves that the dialog was opened just once.
    host.responderArquivoParaAbrir = [&](const QString& titulo, const QString& filtro) {
        pedidosDeArquivo << titulo << filtro;
        return pdf;
    };
    abrir();
    // Text made only of white space counts as none when choosing between box and file, yet it is
    // sent as it stands: the expected body holds " \n ".
    w<QPlainTextEdit>("zelDevTexto")->setPlainText(" \n ");
    lerEsperar();

    EXPECT_EQ(pedidosDeArquivo,
              (QStringList{"Nota devolutiva (PDF ou foto)", "PDF ou imagem (*.pdf *.jpg *.jpeg *.png *.webp)"}));
    const auto pedidos = pedidosDe("devolutiva");
    ASSERT_EQ(pedidos.size(), 1u);
    // The file travels inside the JSON body, as its bare name, its type and its bytes in base64;
    // the local folder does not appear.
    const QJsonArray arquivos{QJsonObject{{"nome", "nota-devolutiva.pdf"},
                                          {"mime", "application/pdf"},
                                          {"base64", QString::fromLatin1(lerBytes(pdf).toBase64())}}};
    EXPECT_TRUE(pedidos[0].corpo
                == corpoEsperado("devolutiva", imovelDoDesenho(host.desenho()),
                                 {{"texto", " \n "}, {"uf", ""}, {"comarca", ""}}, arquivos));

    // The box was blank: it takes the note's text as read.
    EXPECT_EQ(w<QPlainTextEdit>("zelDevTexto")->toPlainText(),
              QString::fromUtf8(lerBytes(amostra("nota-devolutiva.txt"))));
    // The edited note is read after coletar(). It keeps the full path of the file, where the
    // request had only the name.
    janela->coletar();
    EXPECT_EQ(janela->notaEditada().arquivo, pdf);
    ASSERT_EQ(tabela()->rowCount(), 5);
    QStringList atalhos;
    // Rows and columns count from 0: this is the fifth column of the fourth requirement. The order
    // of the shortcuts is checked as well as their text.
    for (QPushButton* b : tabela()->cellWidget(3, 4)->findChildren<QPushButton*>("zelDevIrPara"))
        atalhos << b->text();
    EXPECT_EQ(atalhos, (QStringList{"Memorial...", "Carimbo...", "Mostrar ABCD-M-0002"}));
    EXPECT_EQ(qobject_cast<QComboBox*>(tabela()->cellWidget(1, 2))->currentText(), "Confrontante");
}

TEST_F(DevolutivasServico, arquivoCanceladoNaoPedeNada)
{
    abrir();
    // A marker: if the status still reads "antes" at the end, the cancelled choice wrote nothing
    // there.
    w<QLabel>("zelDevEstado")->setText("antes");
    clicar("zelDevLerIa");
    // The checks below are about things that did not happen, so what the click queued must run
    // first; otherwise they could pass too early.
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(janela));
    EXPECT_EQ(host.chamadasDe("escolherArquivoParaAbrir").size(), 1);
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_TRUE(ler()->isEnabled());
    EXPECT_EQ(estado(), "antes");
}

// A new note read from a file that holds no document: the window names the
// file and why, keeps it as no note's file, and nothing is sent nor paid.
TEST_F(DevolutivasServico, notaNovaDeArquivoSemDocumentoNaoEEnviadaENomeiaOArquivo)
{
    PastaDeDocumentos arquivos;
    abrir();
    // Runs one refused file through a fresh note. An ASSERT inside a lambda leaves only the
    // lambda, so a failure for one file still lets the loops try the next, and the trace tells
    // which reason was being tested.
    const auto recusar = [&](const PastaDeDocumentos::SemDocumento& s) {
        SCOPED_TRACE(s.motivo.toStdString());
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return s.caminho; };
        clicarEm("Nova nota");
        clicarEm("Ler a nota com IA (PDF ou texto)...");
        ASSERT_TRUE(esperarAVerificacao());
        ASSERT_TRUE(esperarOQueFoiPostado());
        EXPECT_TRUE(respostasTratadas(janela));
        EXPECT_EQ(estado(), erroHtml(s.motivo + "."));
        janela->coletar();
        EXPECT_TRUE(janela->notaEditada().arquivo.isEmpty());
        EXPECT_TRUE(ler()->isEnabled());
    };
    for (const PastaDeDocumentos::SemDocumento& s : arquivos.semDocumento())
        recusar(s);
    // A link to a device and a sparse file of gigabytes: no byte of them read.
    const qint64 lidos = bytesLidosPelasImpressoes();
    for (const PastaDeDocumentos::SemDocumento& s : arquivos.recusadosSemLer())
        recusar(s);
    // The counter was sampled between the two loops, so bytes read while judging the first group
    // do not count. Equality means that the second group added none.
    EXPECT_EQ(bytesLidosPelasImpressoes(), lidos);
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(DevolutivasServico, botaoDesativadoAteAResposta)
{
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    // The held reply must be scripted before the click, as it decides how the service treats the
    // request that the click sends.
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    // One held request proves that the reading has left and is waiting, so the checks below see
    // the window in mid-flight and not before sending.
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    EXPECT_FALSE(ler()->isEnabled());
    EXPECT_EQ(estado(), "Lendo a nota no servidor do Zelvar...");
    // The rest of the window stays usable meanwhile.
    EXPECT_TRUE(w<QPushButton>("zelDevSalvar")->isEnabled());
    servico.liberarRetidos();
    // The button coming back marks the end of the reading; only then is the table worth checking.
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled(); }));
    EXPECT_EQ(tabela()->rowCount(), 5);
}

// The reading clicked again while it waits for the reply: one reading
// leaves (and is charged).
TEST_F(DevolutivasServico, lerComIaUmPedidoPorClique)
{
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    EXPECT_TRUE(umPedidoPorClique(servico, janela, "zelDevLerIa"));
}

TEST_F(DevolutivasServico, falhaDoServicoEmVermelhoSemMudarANota)
{
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    // The "<tudo>" at the end makes the message look partly like markup, so the status is also
    // compared for text of that kind.
    const QString erro = "QuarvelTokens insuficientes: este pedido custa 8 e restam 2 <tudo>.";
    servico.roteirizar(ServicoSimulado::Roteiro::json(402, {{"ok", false}, {"erro", erro}}));
    lerEsperar();
    EXPECT_EQ(estado(), erroHtml(erro));
    // The window was opened with no note stored, so zero rows and an empty office show that the
    // failed reply filled in nothing.
    EXPECT_EQ(tabela()->rowCount(), 0);
    EXPECT_TRUE(campo("zelDevCartorio")->text().isEmpty());
}

TEST_F(DevolutivasServico, ufPorExtensoViraSiglaEOutraCoisaNaoMuda)
{
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    campo("zelDevUf")->setText("PR");
    // The cases share one window and their order matters, as each starts from the value the one
    // before left. "PR" becomes "SC" from "Santa Catarina"; "Sa" and "Estado de Goiás" are not
    // accepted and leave "SC"; "mg" then gives "MG".
    const struct
    {
        const char* lida;
        const char* uf;
    } casos[] = {{"Santa Catarina", "SC"}, {"Sa", "SC"}, {"Estado de Goiás", "SC"}, {"mg", "MG"}};
    for (const auto& c : casos) {
        // Scripted anew on each turn, before the reading that uses it. The reply holds just "uf",
        // so nothing else in it can affect the field.
        servico.roteirizar(
            ServicoSimulado::Roteiro::json(200, {{"ok", true}, {"resultado", QJsonObject{{"uf", c.lida}}}}));
        lerEsperar();
        EXPECT_EQ(campo("zelDevUf")->text(), QString::fromLatin1(c.uf)) << c.lida;
    }
}

TEST_F(DevolutivasServico, respostaDepoisDeFecharAJanelaNaoEAplicada)
{
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    int perguntas = 0;
    responderAlteracoes(host, "Descartar", &perguntas);
    QStringList aCaminho;
    responderPedidoACaminho(host, "Sair", &aCaminho);
    janela->close();
    EXPECT_EQ(aCaminho, QStringList{"Ainda a caminho: a leitura paga com IA."});
    EXPECT_EQ(perguntas, 1); // the text typed for the reading
    // The reply is still held here. Waiting for the window to be gone guarantees that releasing it
    // next meets no window, which is the case under test.
    ASSERT_TRUE(esperarAte([&] { return janela.isNull(); }));
    // The reply released now is handled without the window, applied to no
    // note and opening nothing.
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return respostasTratadas(host.janelaPrincipal()); }));
    EXPECT_EQ(servico.retidos(), 0);
    EXPECT_TRUE(notas().empty());
    EXPECT_TRUE(host.chamadasDe("mostrarJanela").size() == 1);
}

TEST_F(DevolutivasServico, leituraQueChegaDepoisDaTrocaDeNotaEDescartada)
{
    NotaDevolutiva guardada;
    guardada.cartorio = "Registro de Imóveis de Tatuí";
    guardada.texto = "1) Apresentar o CCIR.";
    guardarNota(guardada);
    abrir();
    responderPergunta("Descartar");
    QString sair;
    // Answers the dialog by clicking its real button, so the button's label and its effect are
    // both tested. The label is read before the click, while the dialog is surely still there.
    host.conduzirPorNome["zelPedidoACaminho"] = [&](QDialog* d) {
        perguntas << qobject_cast<QMessageBox*>(d)->text();
        sair = em<QPushButton>(d, "zelPedidoACaminhoSair")->text();
        QTest::mouseClick(em<QPushButton>(d, "zelPedidoACaminhoSair"), Qt::LeftButton);
        return 0;
    };
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    clicar("zelDevNova"); // a reading under way is not let go in silence, and is no change to save
    EXPECT_EQ(perguntas, QStringList{"Ainda a caminho: a leitura paga com IA."});
    EXPECT_EQ(sair, "Trocar de nota agora");
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled(); }));
    EXPECT_EQ(estado(), QStringLiteral("A leitura chegou depois da troca de nota; leia de novo (a leitura ficou "
                                       "guardada e não é cobrada de novo)."));
    // The note now on screen is the new, empty one; rows or an office here would mean that the
    // reading landed on the wrong note.
    EXPECT_EQ(tabela()->rowCount(), 0);
    EXPECT_TRUE(campo("zelDevCartorio")->text().isEmpty());

    // Away and back to the same stored note is still a switch. Its text was
    // read and kept: read again, as the engineer chooses, it is sent again.
    w<QListWidget>("zelDevLista")->setCurrentRow(0);
    responderLeituraPaga(host, "LerDeNovo");
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    clicar("zelDevNova");
    w<QListWidget>("zelDevLista")->setCurrentRow(0);
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled(); }));
    EXPECT_EQ(estado(), QStringLiteral("A leitura chegou depois da troca de nota; leia de novo (a leitura ficou "
                                       "guardada e não é cobrada de novo)."));
    // The office is still the stored one. Had the late reading been applied, it would read
    // "Cartório de Registro de Imóveis de Silvânia".
    EXPECT_EQ(campo("zelDevCartorio")->text(), "Registro de Imóveis de Tatuí");
    // One question for each round with a reading held: the first round left 1, and the second adds
    // one more although it switches notes twice.
    EXPECT_EQ(perguntas.size(), 2);

    // Saving the note being read keeps it the same note.
    clicar("zelDevNova");
    campo("zelDevCartorio")->setText("Registro de Imóveis de Itu");
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    clicar("zelDevSeparar");
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    clicar("zelDevSalvar");
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled(); }));
    // Five rows and the office of Silvânia, against the single item and the office of Itu typed
    // above, show that the reading was applied after the save.
    EXPECT_EQ(tabela()->rowCount(), 5);
    EXPECT_EQ(campo("zelDevCartorio")->text(), "Cartório de Registro de Imóveis de Silvânia");
}

// A note's file is checked at its door while the window goes on: the
// status line names it and "Ler a nota com IA" waits for the answer while
// a field takes keys; the answer then sends the file, once. A window
// destroyed during a check drops its answer, and sends nothing.
TEST_F(DevolutivasServico, arquivoDaNotaVerificadoSemPrenderAJanela)
{
    PastaDeDocumentos arquivos;
    const QString fechada = arquivos.pdf(caminhoInedito("nota da janela fechada.pdf"), 1);
    const QString nota = arquivos.pdf(caminhoInedito("nota retida.pdf"), 1);
    {
        // Holds the file checks of this first half. The block ends it before the second half
        // creates its own.
        JuizRetido juiz;
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return fechada; };
        abrir();
        clicar("zelDevLerIa");
        EXPECT_TRUE(esperarAte([&] { return juiz.iniciados() >= 1; }));
        // Destroys the window directly instead of closing it, so no closing question takes part
        // and the check is still pending when the window goes.
        delete janela.data();
        // Waits until the answer for this file has been received; without that, finding no request
        // would prove nothing.
        juiz.soltarEEsperarARecepcao({fechada});
        EXPECT_TRUE(servico.pedidos().empty());
    }
    JuizRetido juiz;
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return nota; };
    abrir();
    clicar("zelDevLerIa");
    // Read straight after the click, with no wait: the status and the disabled button must already
    // be in place when the click returns.
    EXPECT_EQ(estado(), "Verificando nota retida.pdf...");
    EXPECT_FALSE(ler()->isEnabled());
    // Real key events, sent while the check is held, so the field has to accept typing at that
    // very moment.
    QTest::keyClicks(campo("zelDevPrenotacao"), "4321");
    EXPECT_EQ(campo("zelDevPrenotacao")->text(), "4321");
    EXPECT_TRUE(esperarAte([&] { return juiz.iniciados() >= 1; }));
    EXPECT_TRUE(servico.pedidos().empty());
    juiz.soltar();
    // Waits for both signs, the request sent and the button back, so the reading is over before
    // the body is examined.
    ASSERT_TRUE(esperarAte([&] { return servico.pedidos().size() == 1 && ler()->isEnabled(); }));
    const auto pedidos = pedidosDe("devolutiva");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos[0].corpo.contains("\"nome\":\"nota retida.pdf\""));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
