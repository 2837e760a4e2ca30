#include <QFile>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioGestos.h"
#include "ApoioJanela.h"
#include "ApoioJuizRetido.h"
#include "ApoioServicoSimulado.h"
#include "formats/OdsWriter.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/Impressao.h"
#include "reconstitution/Reconstituicao.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kDeed = QStringLiteral(QUARVEL_AMOSTRAS "/matricula-23456.pdf");

// The window talking over real HTTP to the stand-in service on loopback.
class JanelaComServico : public ComJanela
{
protected:
    ServicoLigado servico;

    void SetUp() override
    {
        ComJanela::SetUp();
        QFile::remove(pastaBase() + QStringLiteral("/config.json"));
        ASSERT_TRUE(servico.ligar());
    }

    // Clicks and waits until the status line leaves the progress text (and
    // the check of the file at its door, whose answer the request waits for).
    void clicarEEsperar(const char* botao, const QString& progresso)
    {
        const size_t pedidos = servico.pedidos().size();
        clicar(botao);
        const auto aCaminho = [&] {
            return estado() == progresso || estado().startsWith(QStringLiteral("Verificando"));
        };
        EXPECT_TRUE(aCaminho()) << estado().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return janela && !aCaminho(); }, 20000));
        EXPECT_EQ(servico.pedidos().size(), pedidos + 1);
    }

    static ServicoSimulado::Roteiro leitura(const QJsonObject& resultado)
    {
        return ServicoSimulado::Roteiro::json(200, QJsonObject{{"ok", true}, {"resultado", resultado}});
    }

    QString projeto() const { return desenho()->lerDados(QStringLiteral("zelvarProjeto")).value("imovel").toString(); }
};

} // namespace

TEST_F(JanelaComServico, leituraDoArquivoDaMatriculaPreencheATabela)
{
    guardar({{"arquivo", kDeed}, {"alertas", QJsonArray{"antigo"}}});
    abrir();
    clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
    EXPECT_TRUE(filho<QAbstractButton>("zelRecLer")->isEnabled());

    const ServicoSimulado::Pedido& pedido = servico.pedidos().back();
    EXPECT_EQ(pedido.acao(), QStringLiteral("lances_matricula"));
    EXPECT_EQ(pedido.dados(), (QJsonObject{{"texto", ""}}));
    const QJsonArray arquivos = pedido.json.value("arquivos").toArray();
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_EQ(arquivos[0].toObject().value("nome").toString(), QStringLiteral("matricula-23456.pdf"));
    EXPECT_EQ(arquivos[0].toObject().value("mime").toString(), QStringLiteral("application/pdf"));
    EXPECT_FALSE(projeto().isEmpty());
    EXPECT_EQ(pedido.json.value("imovel").toString(), projeto());

    QTableWidget* t = lances();
    ASSERT_EQ(t->rowCount(), 9);
    EXPECT_EQ(t->item(0, 1)->text(), QStringLiteral("S 83°32' E"));
    EXPECT_EQ(t->item(0, 4)->text(), QStringLiteral("852,50"));
    EXPECT_EQ(t->item(7, 1)->text(), QStringLiteral("rumo nordeste 42 graus e 18 minutos"));
    EXPECT_EQ(t->item(8, 6)->checkState(), Qt::Checked);
    EXPECT_EQ(t->item(8, 4)->text(), QString());
    EXPECT_EQ(filho<QDoubleSpinBox>("zelRecAreaMatricula")->value(), 218.0);
    EXPECT_TRUE(
        estado().startsWith(QStringLiteral("9 lance(s) lidos · início: marco cravado à margem da Estrada "
                                           "Municipal SLV-040, junto à porteira da sede. Confira a tabela antes "
                                           "de reconstituir. QuarvelTokens: ")))
        << estado().toStdString();
    // Read, not stored: the drawing has the reading at the next store.
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 0);
    fechar();
    EXPECT_EQ(bloco().value("alertas").toArray().size(), 2);
    EXPECT_EQ(bloco().value("pontoInicial").toString(),
              QStringLiteral("marco cravado à margem da Estrada Municipal SLV-040, junto à porteira da sede"));
    EXPECT_EQ(bloco().value("arquivo").toString(), kDeed);
}

TEST_F(JanelaComServico, textoColadoSemArquivoELeituraVazia)
{
    abrir();
    clicar("zelRecLer");
    EXPECT_EQ(estado(), erroHtml("Escolha o arquivo da matrícula ou cole a descrição."));
    EXPECT_TRUE(servico.pedidos().empty());

    fechar();
    guardar({{"lances", QJsonArray{lanceJson("N", 1)}}});
    abrir();
    filho<QPlainTextEdit>("zelRecTexto")->setPlainText(QStringLiteral("  Começa no marco 1; daí N 10 m.  \n"));
    clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
    const ServicoSimulado::Pedido& pedido = servico.pedidos().back();
    EXPECT_EQ(pedido.dados(), (QJsonObject{{"texto", "Começa no marco 1; daí N 10 m."}}));
    EXPECT_TRUE(pedido.json.value("arquivos").toArray().isEmpty());
    // The service's plain default: no course.
    EXPECT_EQ(estado(), erroHtml("A leitura não encontrou lances na descrição."));
    EXPECT_EQ(lances()->rowCount(), 1);
}

// The same deed read again takes the drawing's paid reading, reads again
// at the price the first one cost, or does nothing, as the engineer chooses;
// a reading that found no course is kept nowhere and is asked again.
TEST_F(JanelaComServico, aMesmaMatriculaLidaDeNovoUsaALeituraPaga)
{
    struct Caso
    {
        const char* resposta;
        size_t pedidos;
        int linhas;
    };
    for (const Caso& c : {Caso{"Usar", 1, 9}, Caso{"LerDeNovo", 2, 9}, Caso{"Cancelar", 1, 0}}) {
        SCOPED_TRACE(c.resposta);
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        servico.limparPedidos();
        guardar({{"arquivo", kDeed}});
        abrir();
        const int saldo = servico.saldo();
        clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
        const int custo = saldo - servico.saldo();
        ASSERT_GT(custo, 0);
        ASSERT_EQ(lances()->rowCount(), 9);
        lances()->setRowCount(0);

        QStringList perguntas;
        responderLeituraPaga(host, c.resposta, &perguntas);
        clicar("zelRecLer");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return respostasTratadas(janela) && !estado().startsWith("Verificando")
                       && !estado().startsWith("Lendo");
            },
            20000));
        EXPECT_EQ(perguntas, QStringList{QStringLiteral("Já há uma leitura paga para esta matrícula. | Ler de novo "
                                                        "(~%1 QuarvelTokens)")
                                             .arg(custo)});
        EXPECT_EQ(servico.pedidos().size(), c.pedidos);
        EXPECT_EQ(lances()->rowCount(), c.linhas);
        if (c.pedidos == 1 && c.linhas == 9)
            EXPECT_TRUE(estado().endsWith(QStringLiteral("Já lido neste desenho: nada gasto.")))
                << estado().toStdString();
        fechar();
    }

    host.definirDesenho(std::make_unique<DesenhoSimulado>());
    servico.limparPedidos();
    abrir();
    QStringList perguntas;
    responderLeituraPaga(host, "Usar", &perguntas);
    filho<QPlainTextEdit>("zelRecTexto")->setPlainText(QStringLiteral("Começa no marco 1."));
    for (int vez = 1; vez <= 2; ++vez)
        clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
    EXPECT_EQ(estado(), erroHtml("A leitura não encontrou lances na descrição."));
    EXPECT_TRUE(perguntas.isEmpty());
}

// The deed's reading is known with its file: another deed's file, with the
// same empty text, is another request, sent without a question, and never
// takes the first deed's courses.
TEST_F(JanelaComServico, outraMatriculaNaoTomaALeituraPagaDaPrimeira)
{
    QTemporaryDir pasta;
    const QString outra = pasta.filePath("matricula-99999.pdf");
    ASSERT_TRUE(QFile::copy(kDeed, outra));
    {
        QFile f(outra);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("\n");
    }
    guardar({{"arquivo", kDeed}});
    abrir();
    clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
    ASSERT_EQ(lances()->rowCount(), 9);
    fechar();

    guardar({{"arquivo", outra}});
    abrir();
    QStringList perguntas;
    responderLeituraPaga(host, "Usar", &perguntas);
    servico.roteirizar(leitura({{"lances", QJsonArray{QJsonObject{{"rumo", "N 10°00' E"}, {"distancia", 12.5}}}}}));
    clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(lances()->rowCount(), 1);
}

TEST_F(JanelaComServico, areaSoNaCaixaVaziaEInicioAusenteApagaOAntigo)
{
    guardar({{"pontoInicial", "velho <início>"}, {"parametros", QJsonObject{{"areaMatriculaHa", 5}}}});
    abrir();
    filho<QPlainTextEdit>("zelRecTexto")->setPlainText(QStringLiteral("texto"));
    const QJsonObject resultado{{"lances", QJsonArray{lanceJson("N", 10), lanceJson("E", 10)}}, {"areaHa", 12.5}};
    servico.roteirizar(leitura(resultado));
    clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
    EXPECT_EQ(filho<QDoubleSpinBox>("zelRecAreaMatricula")->value(), 5.0);
    EXPECT_TRUE(estado().startsWith(QStringLiteral("2 lance(s) lidos. Confira")));

    filho<QDoubleSpinBox>("zelRecAreaMatricula")->setValue(0);
    responderLeituraPaga(host, "LerDeNovo"); // the same text, read again for its new reading
    servico.roteirizar(leitura(
        QJsonObject{{"lances", resultado["lances"]}, {"areaHa", "12,5"}, {"pontoInicial", "marco <M1> & porteira"}}));
    clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
    EXPECT_EQ(filho<QDoubleSpinBox>("zelRecAreaMatricula")->value(), 12.5);
    EXPECT_TRUE(estado().contains(QStringLiteral(" · início: marco &lt;M1&gt; &amp; porteira.")));
    fechar();
    EXPECT_EQ(bloco().value("pontoInicial").toString(), QStringLiteral("marco <M1> & porteira"));
    EXPECT_EQ(bloco().value("alertas").toArray(), QJsonArray());
}

// "Outro arquivo..." given a file that holds no document: the window names
// it and why and keeps no file, so "Ler os lances (IA)" has none to send. A
// deed kept in the drawing that has since come to hold none is named by the
// reading. The service receives nothing.
TEST_F(JanelaComServico, matriculaSemDocumentoNaoEntraNemEEnviada)
{
    PastaDeDocumentos arquivos;
    const std::vector<PastaDeDocumentos::SemDocumento> semDocumento = arquivos.semDocumento();
    abrir();
    const QString semArquivo = filho<QLabel>("zelRecArquivo")->text();
    const auto recusar = [&](const PastaDeDocumentos::SemDocumento& s) {
        SCOPED_TRACE(s.motivo.toStdString());
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return s.caminho; };
        escolherEEsperar();
        EXPECT_EQ(estado(), erroHtml(s.motivo + "."));
        EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), semArquivo);
        clicar("zelRecLer");
        EXPECT_EQ(estado(), erroHtml("Escolha o arquivo da matrícula ou cole a descrição."));
    };
    for (const PastaDeDocumentos::SemDocumento& s : semDocumento)
        recusar(s);
    // A link to a device and a sparse file of gigabytes: each named with
    // why, no byte of them read, no file kept.
    const qint64 lidos = bytesLidosPelasImpressoes();
    for (const PastaDeDocumentos::SemDocumento& s : arquivos.recusadosSemLer()) {
        SCOPED_TRACE(s.motivo.toStdString());
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return s.caminho; };
        escolherEEsperar();
        EXPECT_EQ(estado(), erroHtml(s.motivo + "."));
        EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), semArquivo);
    }
    EXPECT_EQ(bytesLidosPelasImpressoes(), lidos);
    fechar();
    guardar({{"arquivo", semDocumento.front().caminho}});
    abrir();
    clicar("zelRecLer");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !estado().startsWith("Verificando"); }, 20000));
    EXPECT_EQ(estado(), erroHtml(semDocumento.front().motivo + "."));
    EXPECT_TRUE(servico.pedidos().empty());
}

// The deed the window names is received at its door as it opens; one
// rewritten since is read at the click's door, and what is sent is what
// that door read: the payment's key never reads its path on the host's
// thread.
TEST_F(JanelaComServico, matriculaReescritaVaiComoAPortaALeu)
{
    PastaDeDocumentos arquivos;
    const QString nome = caminhoInedito("matricula reescrita.pdf");
    const QString deed = arquivos.pdf(nome, 1);
    guardar({{"arquivo", deed}});
    abrir();
    const QByteArray nova = pdfDePaginas(2, "outra matrícula");
    arquivos.gravar(nome, nova);
    const qint64 peloCaminho = arquivosLidosPeloCaminho();
    servico.roteirizar(leitura({{"lances", QJsonArray{QJsonObject{{"rumo", "N 10°00' E"}, {"distancia", 12.5}}}}}));
    clicar("zelRecLer");
    EXPECT_TRUE(QTest::qWaitFor([&] { return lances()->rowCount() == 1; }, 20000)) << estado().toStdString();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const QList<QByteArray> enviados = servico.pedidos().back().bytesDosArquivos();
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados[0], nova);
    EXPECT_EQ(arquivosLidosPeloCaminho(), peloCaminho);
}

TEST_F(JanelaComServico, servicoRecusaOuFalhaETabelaFica)
{
    guardar({{"lances", QJsonArray{lanceJson("N", 1)}}, {"texto", "descrição"}});
    abrir();
    servico.roteirizar(ServicoSimulado::Roteiro::json(
        402, QJsonObject{{"ok", false}, {"erro", "QuarvelTokens insuficientes: <pouco>"}}));
    clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
    EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:")));
    EXPECT_TRUE(estado().contains(QStringLiteral("&lt;pouco&gt;"))) << estado().toStdString();
    EXPECT_EQ(lances()->rowCount(), 1);

    servico.roteirizar(ServicoSimulado::Roteiro::bruto(500, "não é JSON", "text/plain"));
    clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
    EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:")));
    EXPECT_EQ(lances()->rowCount(), 1);
}

// A paid reading on its way is at stake: every way out of the window asks
// first. "Esperar", or the question closed unanswered, keeps the window to
// receive it; the reading then fills the table, and the window closes
// without a question.
TEST_F(JanelaComServico, fecharComLeituraPagaACaminhoPergunta)
{
    guardar({{"arquivo", kDeed}});
    abrir();
    int perguntas = 0;
    QString pergunta;
    const char* resposta = "";
    host.conduzirPorNome["zelPedidoACaminho"] = [&](QDialog* d) {
        ++perguntas;
        pergunta = qobject_cast<QMessageBox*>(d)->text();
        if (*resposta)
            Gestos::clicarNoBotao<QPushButton>(d, QLatin1String(resposta));
        return 0;
    };
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelRecLer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));

    const std::function<void()> saidas[] = {
        [&] { janela->close(); },
        [&] { QTest::keyClick(janela, Qt::Key_Escape); },
        [&] { clicar("zelRecFechar"); },
    };
    for (const auto& sair : saidas) {
        for (const char* botao : {"zelPedidoACaminhoEsperar", ""}) {
            resposta = botao;
            sair();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(janela) << botao;
            EXPECT_TRUE(janela->isVisible()) << botao;
        }
    }
    EXPECT_EQ(perguntas, 6);
    EXPECT_EQ(pergunta, QStringLiteral("Ainda a caminho: a leitura paga da matrícula."));
    EXPECT_TRUE(estado().startsWith(QStringLiteral("Aguarde a resposta do serviço"))) << estado().toStdString();
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 0);

    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lances()->rowCount() == 9; }, 10000)) << estado().toStdString();
    fechar();
    EXPECT_FALSE(janela);
    EXPECT_EQ(perguntas, 6);
    EXPECT_EQ(bloco().value("lances").toArray().size(), 9);
}

// "Fechar agora" with a paid request on its way closes the window at once,
// storing what it holds; the reply that comes later is applied nowhere and
// kept with the drawing's paid answers, so that the same request in a new
// window takes it for nothing: one request in all, for the deed's reading as
// for the conclusion's draft. A reading that found no course is kept
// nowhere: read again, it is sent again.
TEST_F(JanelaComServico, fechadaComOPedidoACaminhoGuardaARespostaParaAProxima)
{
    const QJsonObject estudo{{"lances", lancesDoQuadrado(100)},
                             {"levantamento", pontosJson(quadradoDe(100))},
                             {"partida", QJsonArray{0, 0}}};
    const struct
    {
        const char* botao;
        QJsonObject bloco; // the window's state in the drawing
        size_t pedidos;    // in all, after the same request in the new window
        std::function<void()> conferir;
    } casos[] = {
        {"zelRecLer",
         {{"arquivo", kDeed}},
         1,
         [&] {
             EXPECT_EQ(lances()->rowCount(), 9);
             EXPECT_TRUE(estado().endsWith(QStringLiteral("Já lido neste desenho: nada gasto.")))
                 << estado().toStdString();
         }},
        {"zelRecConclusaoIa", estudo, 1,
         [&] {
             EXPECT_TRUE(filho<QPlainTextEdit>("zelRecConclusao")
                             ->toPlainText()
                             .startsWith(QStringLiteral("A descrição da matrícula nº 23.456, lida em rumos")));
             EXPECT_EQ(estado(), QStringLiteral("Conclusão redigida — revise antes de gerar o estudo. Já lido neste "
                                                "desenho: nada gasto."));
         }},
        {"zelRecLer",
         {{"texto", "Começa no marco 1."}},
         2,
         [&] { EXPECT_EQ(estado(), erroHtml("A leitura não encontrou lances na descrição.")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QJsonDocument(c.bloco).toJson(QJsonDocument::Compact).toStdString());
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        servico.limparPedidos();
        guardar(c.bloco);
        int perguntas = 0;
        host.conduzirPorNome["zelPedidoACaminho"] = [&](QDialog* d) {
            ++perguntas;
            Gestos::clicarNoBotao<QPushButton>(d, QStringLiteral("zelPedidoACaminhoSair"));
            return 0;
        };
        QStringList pagas;
        responderLeituraPaga(host, "Usar", &pagas);
        const auto abrirEClicar = [&] {
            abrir();
            clicar("zelRecReconstituir"); // the conclusion is drafted from a run
            clicar(c.botao);
        };

        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        abrirEClicar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
        fechar();
        EXPECT_EQ(perguntas, 1);
        ASSERT_FALSE(janela);
        const int gravacoes = desenho()->gravacoesDe(kChaveRec);
        servico.liberarRetidos();
        ASSERT_TRUE(esperarAte([&] { return respostasTratadas(host.janelaPrincipal()); }));
        EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), gravacoes);

        abrirEClicar();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return respostasTratadas(janela) && !estado().startsWith("Verificando") && !estado().startsWith("Lendo")
                       && !estado().startsWith("Redigindo");
            },
            20000));
        EXPECT_EQ(servico.pedidos().size(), c.pedidos);
        EXPECT_EQ(pagas.size(), qsizetype(2 - c.pedidos));
        c.conferir();
        fechar();
    }
}

// The same study drafted again takes the drawing's paid draft, has it
// drafted again at the price the first one cost, or does nothing, as the
// engineer chooses; another study is another request.
TEST_F(JanelaComServico, aMesmaConclusaoRedigidaDeNovoUsaARedacaoPaga)
{
    struct Caso
    {
        const char* resposta;
        size_t pedidos;
        bool mostrada;
    };
    for (const Caso& c : {Caso{"Usar", 1, true}, Caso{"LerDeNovo", 2, true}, Caso{"Cancelar", 1, false}}) {
        SCOPED_TRACE(c.resposta);
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        servico.limparPedidos();
        guardar({{"lances", lancesDoQuadrado(100)},
                 {"levantamento", pontosJson(quadradoDe(100))},
                 {"partida", QJsonArray{0, 0}}});
        abrir();
        clicar("zelRecReconstituir");
        const int saldo = servico.saldo();
        clicarEEsperar("zelRecConclusaoIa", QStringLiteral("Redigindo a conclusão..."));
        const int custo = saldo - servico.saldo();
        ASSERT_GT(custo, 0);
        QPlainTextEdit* conclusao = filho<QPlainTextEdit>("zelRecConclusao");
        const QString redigida = conclusao->toPlainText();
        conclusao->setPlainText(QStringLiteral("minha conclusão"));

        QStringList perguntas;
        responderLeituraPaga(host, c.resposta, &perguntas);
        clicar("zelRecConclusaoIa");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return respostasTratadas(janela) && !estado().startsWith("Redigindo"); }, 20000));
        EXPECT_EQ(perguntas, QStringList{QStringLiteral("Já há uma leitura paga para a conclusão deste estudo. | Ler "
                                                        "de novo (~%1 QuarvelTokens)")
                                             .arg(custo)});
        EXPECT_EQ(servico.pedidos().size(), c.pedidos);
        EXPECT_EQ(conclusao->toPlainText(), c.mostrada ? redigida : QStringLiteral("minha conclusão"));

        filho<QDoubleSpinBox>("zelRecTolerancia")->setValue(20);
        clicar("zelRecReconstituir");
        clicarEEsperar("zelRecConclusaoIa", QStringLiteral("Redigindo a conclusão..."));
        EXPECT_EQ(servico.pedidos().size(), c.pedidos + 1);
        EXPECT_EQ(perguntas.size(), 1);
        fechar();
    }
}

// Each paid button of the window, clicked again while its request waits
// for the reply: one request leaves (and is charged), and the button comes
// back after the reply.
TEST_F(JanelaComServico, botaoPagoUmPedidoPorClique)
{
    guardar({{"arquivo", kDeed},
             {"lances", lancesDoQuadrado(100)},
             {"levantamento", pontosJson(quadradoDe(100))},
             {"partida", QJsonArray{0, 0}}});
    abrir();
    clicar("zelRecReconstituir"); // the conclusion is written from a run
    for (const char* botao : {"zelRecConclusaoIa", "zelRecLer"}) {
        SCOPED_TRACE(botao);
        EXPECT_TRUE(umPedidoPorClique(servico, janela, botao));
    }
}

TEST_F(JanelaComServico, redigirComIaEnviaOResumoETrocaAConclusao)
{
    desenho()->definirDados(QStringLiteral("zelvarProjeto"), QJsonObject{{"imovel", "P-9"}});
    guardar({{"lances", lancesDoQuadrado(100)},
             {"levantamento", pontosJson(quadradoDe(100))},
             {"partida", QJsonArray{0, 0}}});
    abrir();
    clicar("zelRecReconstituir");
    QPlainTextEdit* conclusao = filho<QPlainTextEdit>("zelRecConclusao");
    const QString modelo = conclusao->toPlainText();
    ASSERT_TRUE(modelo.startsWith(QStringLiteral("A descrição")));

    servico.roteirizar(ServicoSimulado::Roteiro::json(500, QJsonObject{{"ok", false}, {"erro", "serviço fora"}}));
    clicarEEsperar("zelRecConclusaoIa", QStringLiteral("Redigindo a conclusão..."));
    EXPECT_EQ(conclusao->toPlainText(), modelo);

    clicarEEsperar("zelRecConclusaoIa", QStringLiteral("Redigindo a conclusão..."));
    const ServicoSimulado::Pedido& pedido = servico.pedidos().back();
    EXPECT_EQ(pedido.acao(), QStringLiteral("estudo_reconstituicao"));
    EXPECT_EQ(pedido.json.value("imovel").toString(), QStringLiteral("P-9"));
    EXPECT_TRUE(pedido.json.value("arquivos").toArray().isEmpty());
    const QJsonObject dados = pedido.dados();
    EXPECT_EQ(dados.size(), 18);
    EXPECT_EQ(dados.value("lances").toArray().size(), 4);
    EXPECT_EQ(dados.value("perimetro").toDouble(), 400.0);
    EXPECT_EQ(dados.value("coincidem").toInt(), 4);
    EXPECT_TRUE(
        conclusao->toPlainText().startsWith(QStringLiteral("A descrição da matrícula nº 23.456, lida em rumos")));
    EXPECT_EQ(estado(), QStringLiteral("Conclusão redigida — revise antes de gerar o estudo."));
    // No longer the model's: a new run keeps it.
    const QString redigida = conclusao->toPlainText();
    clicar("zelRecReconstituir");
    EXPECT_EQ(conclusao->toPlainText(), redigida);
    EXPECT_FALSE(bloco().value("conclusaoAutomatica").toBool(true));
}

// The sample deed read by the stand-in service, edited by hand, run and
// written as Word: section "Observações da leitura" says what holds for the
// courses the study prints.
TEST_F(JanelaComServico, estudoDepoisDeEditarOsLancesLidos)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    host.responderArquivoParaSalvar = [&](const QString&, const QString& nome, const QString&) {
        return pasta.filePath(nome);
    };
    // Each case reads the same deed again, as it was read first.
    responderLeituraPaga(host, "LerDeNovo");
    const QString inicio = QStringLiteral("Ponto inicial na matrícula: marco cravado à margem da Estrada Municipal "
                                          "SLV-040, junto à porteira da sede");
    const QString alterados = QStringLiteral("Lances alterados à mão depois da leitura da matrícula: as observações "
                                             "da leitura, feitas sobre os 9 lance(s) lidos, não constam deste estudo.");
    const QString declinacao = QStringLiteral("Rumos magnéticos da época do registro (1968): informe a declinação "
                                              "magnética antes de reconstituir.");
    const QString ultimo = QStringLiteral("O último lance não traz rumo nem distância (\"pela cerca, até o marco "
                                          "inicial\") e fica sem medida.");
    const QString nonoSemMedida = QStringLiteral("O lance L9 fica sem medida: a descrição não lhe dá rumo e distância "
                                                 "(\"e daí, pela cerca, até o marco inicial, fechando o perímetro\").");
    const struct
    {
        const char* caso;
        std::function<void(QTableWidget*)> editar;
        QStringList notas;
    } casos[] = {
        {"as read", [](QTableWidget*) {}, {inicio, declinacao, ultimo}},
        {"the last course removed",
         [&](QTableWidget* t) {
             t->setCurrentCell(8, 1);
             clicar("zelRecRem");
         },
         {inicio, alterados}},
        {"a measure typed into the last course",
         [](QTableWidget* t) {
             t->item(8, 1)->setText(QStringLiteral("S 10°00' W"));
             t->item(8, 2)->setData(Qt::EditRole, 120.0);
             t->item(8, 6)->setCheckState(Qt::Unchecked);
         },
         {inicio, alterados}},
        {"a course added", [&](QTableWidget*) { clicar("zelRecAdd"); }, {inicio, alterados, nonoSemMedida}},
        {"as read, the window closed and opened again",
         [&](QTableWidget*) {
             fechar();
             abrir();
         },
         {inicio, declinacao, ultimo}},
        {"the last course removed, the window closed and opened again",
         [&](QTableWidget* t) {
             t->setCurrentCell(8, 1);
             clicar("zelRecRem");
             fechar();
             abrir();
         },
         {inicio, alterados}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        guardar({{"arquivo", kDeed}, {"levantamento", pontosJson(quadradoDe(1000))}, {"partida", QJsonArray{0, 0}}});
        abrir();
        clicarEEsperar("zelRecLer", QStringLiteral("Lendo a descrição da matrícula..."));
        c.editar(lances());
        clicar("zelRecReconstituir");
        clicar("zelRecDocx");
        const QString docx = pasta.filePath(QStringLiteral("Reconstituição da matrícula .docx"));
        QFile f(docx);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << estado().toStdString();
        QString documento;
        for (const auto& [nome, bytes] : OdsWriter::readZip(f.readAll()))
            if (nome == QLatin1String("word/document.xml"))
                documento = QString::fromUtf8(bytes);
        // The notes: the bullets of their section, after the neighbours'.
        documento = documento.mid(documento.indexOf(QStringLiteral("Observações da leitura</w:t>")));
        QStringList notas;
        static const QRegularExpression marcador(QStringLiteral(">•  ([^<]*)</w:t>"));
        for (auto it = marcador.globalMatch(documento); it.hasNext();)
            notas.append(it.next().captured(1).replace(QLatin1String("&quot;"), QLatin1String("\"")));
        EXPECT_EQ(notas, c.notas);
        fechar();
        QFile::remove(docx);
    }
}

// "Outro arquivo..." checks the deed at its door while the window goes on:
// the status line names it and "Ler os lances (IA)" waits for the answer
// while the description takes keys. The deed then replaced by a named pipe
// is refused when read, naming it, and nothing is sent; a window destroyed
// during a check drops its answer.
TEST_F(JanelaComServico, matriculaVerificadaSemPrenderAJanela)
{
    PastaDeDocumentos arquivos;
    const QString deed = arquivos.pdf(caminhoInedito("matricula retida.pdf"), 2);
    const QString fechada = arquivos.pdf(caminhoInedito("matricula da janela fechada.pdf"), 2);
    abrir();
    {
        JuizRetido juiz;
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return deed; };
        clicar("zelRecEscolher");
        EXPECT_EQ(estado(), "Verificando matricula retida.pdf...");
        EXPECT_FALSE(filho<QPushButton>("zelRecLer")->isEnabled());
        QTest::keyClicks(filho<QPlainTextEdit>("zelRecTexto"), "N 10");
        EXPECT_EQ(filho<QPlainTextEdit>("zelRecTexto")->toPlainText(), "N 10");
        EXPECT_TRUE(esperarAte([&] { return juiz.iniciados() >= 1; }));
        juiz.soltar();
        EXPECT_TRUE(esperarAte([&] { return filho<QLabel>("zelRecArquivo")->text() == "matricula retida.pdf"; }));
        EXPECT_EQ(estado(), "");
        EXPECT_TRUE(filho<QPushButton>("zelRecLer")->isEnabled());
    }
    ASSERT_TRUE(QFile::remove(deed));
    ASSERT_EQ(::mkfifo(QFile::encodeName(deed).constData(), 0600), 0);
    filho<QPlainTextEdit>("zelRecTexto")->clear();
    clicar("zelRecLer");
    EXPECT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(estado().contains("matricula retida.pdf")) << estado().toStdString();
    {
        JuizRetido juiz;
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return fechada; };
        clicar("zelRecEscolher");
        EXPECT_TRUE(esperarAte([&] { return juiz.iniciados() >= 1; }));
        delete janela.data();
        juiz.soltarEEsperarARecepcao({fechada});
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
