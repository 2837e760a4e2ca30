// The reading run of the wizard, over real HTTP to the stand-in service.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "ApoioLeitura.h"
#include "records/assistente/MaisEstado.h"
#include "service/IaProtocolo.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST_F(Leitura, leCadaVagaUmaVezPorPedidoENaOrdemDosCartoes)
{
    const QString mat = pasta.pdf("matricula.pdf", 2);
    const QString rg = pasta.imagem("rg.png");
    j->soltar("prop", "prop:0:id", {rg});
    esperarVerificacao(j);
    j->soltar("prop", "prop:mat", {mat});
    esperarVerificacao(j);
    assentar();
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    servico.roteirizar(ServicoSimulado::Roteiro::reter());

    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    EXPECT_TRUE(estado()->text().startsWith("Lendo “"));
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
    // Only one request is out while the first is held.
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(pedidosSemResposta(j.get()), 1);
    EXPECT_EQ(servico.pedidos().size(), 1u);
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_EQ(pedidosSemResposta(j.get()), 1);
    EXPECT_EQ(servico.pedidos().size(), 2u);
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));

    ASSERT_EQ(servico.pedidos().size(), 2u);
    const QJsonObject deed = servico.pedidos()[0].dados();
    EXPECT_EQ(deed, (QJsonObject{{"tipo", "matricula"},
                                 {"vaga", "prop:mat"},
                                 {"papel", "proprietario"},
                                 {"pessoa", ""},
                                 {"conjuge", false},
                                 {"paginasMax", 40}}));
    const QJsonObject id = servico.pedidos()[1].dados();
    EXPECT_EQ(id["tipo"].toString(), "identidade");
    EXPECT_EQ(id["vaga"].toString(), "prop:0:id");
    EXPECT_EQ(id["paginasMax"].toInt(), 2);
    EXPECT_EQ(id["pessoa"].toString(), j->vista().cartoes[0].titulares[0].nome());
    // The files leave as they are on disk.
    QFile f(mat);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromBase64(servico.pedidos()[0].json["arquivos"][0]["base64"].toString().toLatin1()),
              f.readAll());
}

TEST_F(Leitura, terminaComOGastoEGuardaAsLeiturasComOsProprietarios)
{
    const QString mat = pasta.pdf("matricula.pdf", 2);
    j->soltar("prop", "prop:mat", {mat});
    esperarVerificacao(j);
    assentar();
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(1234, matriculaDeAnaECaio())));
    lerEsperando();

    EXPECT_EQ(estado()->text(), "Leitura pronta (gastou 1.234 QuarvelTokens). Confira e clique em Inserir na tabela.");
    EXPECT_TRUE(vaga("prop:mat")->lida);
    EXPECT_EQ(j->documentoListado(mat)->situacao, SituacaoDoDoc::Lida);
    ASSERT_EQ(j->vista().leituras.size(), 1u);
    const DocLido& d = j->vista().leituras.front();
    EXPECT_EQ(d.cartao, "prop");
    EXPECT_EQ(d.campos.value("proprietarios"), "ANA BETA; CAIO DELTA");
    EXPECT_EQ(d.campos.value("matricula"), "23456");
    EXPECT_EQ(d.campos.value("area"), "12"); // a number read as every door reads it
    EXPECT_FALSE(d.campos.contains("cns"));
    EXPECT_EQ(d.data, QDate(2024, 3, 5));
    EXPECT_FALSE(bloco().isEmpty());
    // Read again with the same files: nothing to send, nothing spent.
    servico.limparPedidos();
    mudarVaga("prop:mat", [](Vaga& v) { v.lida = true; });
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    assentar();
    EXPECT_TRUE(servico.pedidos().empty());
}

// A run in which the service read nothing, each reading paid for: the status
// line never says it is ready, but how many readings brought data and how
// many nothing; the list says it of each file.
TEST_F(Leitura, rodadaQueNaoLeuNadaNaoEstaPronta)
{
    const QString mat = pasta.pdf("ilegivel.pdf", 2);
    const QString rg = pasta.imagem("borrado.png");
    j->soltar("prop", "prop:mat", {mat});
    esperarVerificacao(j);
    j->soltar("prop", "prop:0:id", {rg});
    esperarVerificacao(j);
    assentar();
    servico.limparPedidos();
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(24, soUmAlerta())));
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(24, soUmAlerta())));
    lerEsperando();
    EXPECT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(estado()->text(), "Nada lido (gastou 48 QuarvelTokens): 0 leitura(s) com dados e 2 em que a IA não leu "
                                "nada. Solte nas caixas em vermelho uma cópia legível.");
    auto* tabela = achar<QTableWidget>(j.get(), "zelMaisDocs");
    ASSERT_EQ(tabela->rowCount(), 2);
    for (int r = 0; r < tabela->rowCount(); ++r)
        EXPECT_EQ(tabela->item(r, 3)->text(), "a IA não leu nada") << r;
}

// Documents the service only names a kind for, with no value read, are no
// readings "com dados": two unknown photos and José's RG dropped on the
// general zone, read; the status counts the RG alone as bringing data.
TEST_F(Leitura, soOTipoNaoEDado)
{
    const QString rg = pasta.caminho("rg.png");
    ASSERT_TRUE(QFile::copy(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png", rg));
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"),
                             {pasta.imagem("foto-1.png"), pasta.imagem("foto-2.png"), rg}));
    esperarVerificacao(j);
    assentar();
    lerEsperando();
    EXPECT_EQ(estado()->text(), QStringLiteral("Leitura pronta (gastou 51 QuarvelTokens): 1 leitura(s) com dados e 2 "
                                               "em que a IA não leu nada. Confira e clique em Inserir na tabela."));
}

// A failure on the second of three slots: the third is still sent, and the
// run ends in red without the ready line.
TEST_F(Leitura, falhaNoMeioNaoParaARodada)
{
    for (const FalhaDaLeitura& c : falhasDaLeitura()) {
        SCOPED_TRACE(c.nome);
        j.reset();
        host.definirDesenho(DesenhoSimulado::amostra());
        j = donos();
        j->soltar("prop", "prop:mat", {pasta.pdf(QStringLiteral("m-%1.pdf").arg(c.nome), 2)});
        esperarVerificacao(j);
        j->soltar("prop", "prop:0:id", {pasta.imagem(QStringLiteral("a-%1.png").arg(c.nome))});
        esperarVerificacao(j);
        j->soltar("prop", "prop:1:id", {pasta.imagem(QStringLiteral("b-%1.png").arg(c.nome))});
        esperarVerificacao(j);
        assentar();
        ASSERT_NE(vaga("prop:1:id"), nullptr);
        servico.limparPedidos();
        servico.limparRoteiros();
        servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(10, {{"tipo", "matricula"}})));
        servico.roteirizar(c.roteiro);
        servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(10, {{"tipo", "identidade"}})));
        lerEsperando();
        EXPECT_EQ(servico.pedidos().back().dados()["vaga"].toString(), "prop:1:id");
        EXPECT_TRUE(vaga("prop:mat")->lida);
        EXPECT_FALSE(vaga("prop:0:id")->lida);
        EXPECT_TRUE(vaga("prop:1:id")->lida);
        EXPECT_TRUE(estado()->text().startsWith("<span style='color:"));
        EXPECT_FALSE(estado()->text().contains("Leitura pronta"));
    }
}

// Every file refused before it leaves: each refusal comes back from the
// event loop, and the run ends without a request and without recursing.
TEST_F(Leitura, arquivosRecusadosAntesDeSairTerminamAlogo)
{
    const QString sumido = pasta.pdf("sumido.pdf", 2);
    const QString grande = pasta.esparso("grande.png", kTamanhoMaximoDoArquivo + 1);
    QFile::remove(sumido);
    // Files no drop would take: put in the boxes' records.
    mudarVaga("prop:mat", [&](Vaga& v) { v.arquivos = {sumido}; });
    mudarVaga("prop:0:id", [&](Vaga& v) { v.arquivos = {grande}; });
    j->lerTudo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
    EXPECT_TRUE(servico.pedidos().empty());
    ASSERT_EQ(j->vista().alertas.size(), 2);
    EXPECT_TRUE(estado()->text().contains(j->vista().alertas[0]));
    EXPECT_TRUE(estado()->text().contains(j->vista().alertas[1]));
}

// Closed while a paid reading is on its way, on either face: asked first,
// "Esperar" keeps the window and "Fechar agora" closes it. The reply that
// comes then is applied nowhere and kept with the drawing's paid readings,
// and nothing else of the block changes; the next opening reads the same
// document without a request: one request in all.
TEST_F(Leitura, fechadaComALeituraACaminhoGuardaALeituraParaAProxima)
{
    for (const bool importar : {false, true}) {
        SCOPED_TRACE(importar ? "face automática" : "face dos cartões");
        host.definirDesenho(DesenhoSimulado::amostra());
        servico.limparPedidos();
        // Each face on a computer that never paid for this content.
        ASSERT_TRUE(QDir(pastaBase() + "/leituras").removeRecursively());
        const QString rg = pasta.caminho(importar ? "auto/rg.png" : "cartoes/rg.png");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(rg).path()));
        ASSERT_TRUE(QFile::copy(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png", rg));
        QStringList perguntas;
        const auto responder = [&](const QString& resposta) {
            host.conduzirPorNome["zelPedidoACaminho"] = [&perguntas, resposta](QDialog* d) {
                perguntas << qobject_cast<QMessageBox*>(d)->text();
                QTest::mouseClick(achar<QPushButton>(d, "zelPedidoACaminho" + resposta), Qt::LeftButton);
                return 0;
            };
        };

        host.conduzirPorNome["zelSalvarAlteracoes"] = [](QDialog*) {
            ADD_FAILURE() << "uma leitura a caminho não é alteração a salvar";
            return 0;
        };
        j = janela(true, tabelaDosDonos(), importar);
        j->show();
        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        if (importar) {
            ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelImportarZona"), {rg}));
            esperarVerificacao(j);
        } else {
            ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {rg}));
            esperarVerificacao(j);
            assentar();
            QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
        QPushButton* fechar = achar<QPushButton>(j.get(), importar ? "zelImportarFechar" : "zelMaisCancelar");
        responder("Esperar");
        QTest::mouseClick(fechar, Qt::LeftButton);
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ((importar ? achar<QLabel>(j.get(), "zelImportarProgresso") : estado())->text(),
                  "Aguarde a resposta do serviço: ela entra nesta janela.");
        responder("Sair");
        QTest::mouseClick(fechar, Qt::LeftButton);
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(perguntas, QStringList(2, "Ainda a caminho: a leitura paga com IA."));

        const QJsonObject antes = bloco();
        j.reset();

        servico.liberarRetidos();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bloco() != antes; }, 10000));
        EXPECT_EQ(semChave(bloco(), "leiturasPagas"), semChave(antes, "leiturasPagas"));
        EXPECT_EQ(leiturasPagas(bloco()).value(impressaoDosArquivos({rg})).nome(),
                  QStringLiteral("José Antônio Ribeiro"));

        j = janela(true, tabelaDosDonos(), importar);
        if (importar) {
            ASSERT_TRUE(lerNaFaceAutomatica(j.get(), {rg}));
        } else {
            assentar();
            j->lerTudo();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
        }
        ASSERT_NE(j->documentoListado(rg), nullptr);
        EXPECT_EQ(j->documentoListado(rg)->situacao, SituacaoDoDoc::Lida);
        EXPECT_EQ(servico.pedidos().size(), 1u);
        j.reset();
    }
}

// Closed with "Fechar agora" while its reading is on its way and opened
// again before the reply, the wizard reading the same file joins that
// request: nothing is sent, the window waits for the one answer and shows
// it, and the service charged once. Escape in the question about the paid
// reading on its way keeps the window, as "Esperar" does.
TEST_F(Leitura, reabertaAntesDaRespostaEsperaAMesmaLeitura)
{
    const QString rg = pasta.caminho("rg.png");
    ASSERT_TRUE(QFile::copy(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png", rg));
    const int saldo = servico.saldo();
    const auto responder = [&](const std::function<void(QDialog*)>& resposta) {
        host.conduzirPorNome["zelPedidoACaminho"] = [resposta](QDialog* d) {
            resposta(d);
            return 0;
        };
    };
    j->show();
    ASSERT_NO_FATAL_FAILURE(lerComOPedidoRetido({rg}));
    responder([](QDialog* d) { QTest::mouseClick(achar<QPushButton>(d, "zelPedidoACaminhoSair"), Qt::LeftButton); });
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    ASSERT_FALSE(j->isVisible());
    j.reset();

    j = donos();
    j->show();
    assentar();
    ASSERT_NE(j->documentoListado(rg), nullptr);
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    EXPECT_TRUE(j->vista().lendo);
    int perguntas = 0;
    responder([&perguntas](QDialog* d) {
        ++perguntas;
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(j->isVisible());
    deixarCorrer(200);
    EXPECT_EQ(servico.pedidos().size(), 1u);

    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
    assentar();
    EXPECT_EQ(j->documentoListado(rg)->situacao, SituacaoDoDoc::Lida);
    EXPECT_TRUE(vaga("prop:0:id")->lida);
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_GT(j->vista().gastoRodada, 0);
    EXPECT_EQ(saldo - servico.saldo(), j->vista().gastoRodada);
}

// A document this wizard already paid to read comes back, dropped again,
// read: nothing waits, "Ler com IA" stays off, and the status line asks for
// no reading.
TEST_F(Leitura, documentoJaLidoVoltaSemPedirLeitura)
{
    const QString rg = pasta.caminho("rg.png");
    ASSERT_TRUE(QFile::copy(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png", rg));
    auto* zona = achar<ZonaGeral>(j.get(), "zelMaisZonaGeral");
    ASSERT_TRUE(arrastarPara(zona, {rg}));
    esperarVerificacao(j);
    assentar();
    lerEsperando();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    achar<QPushButton>(j.get(), "zelMaisDocRemover_0")->click();
    assentar();

    ASSERT_TRUE(arrastarPara(zona, {rg}));
    esperarVerificacao(j);
    EXPECT_EQ(estado()->text(), "1 documento(s) na lista. Todos já foram lidos: confira o tipo e a pessoa de cada um.");
    assentar();
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

// While a request is out, the card keeps its slots: the holder count and the
// public-way box change nothing, and the reply finds its slot.
TEST_F(Leitura, cartaoNaoMudaDuranteAleitura)
{
    j = vizinhos();
    const auto com = std::find_if(j->vista().cartoes.begin(), j->vista().cartoes.end(),
                                  [](const Cartao& c) { return !c.vagas.empty(); });
    ASSERT_NE(com, j->vista().cartoes.end());
    const size_t i = size_t(com - j->vista().cartoes.begin());
    const QString chave = com->chave;
    const QString mat = com->vagas.front().chave;
    j->soltar(chave, mat, {pasta.pdf("final.pdf", 2)});
    esperarVerificacao(j);
    assentar();
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    j->lerTudo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    const int vagas = int(j->vista().cartoes[i].vagas.size());
    achar<QCheckBox>(j.get(), "zelMaisPublico_" + chave)->setChecked(true);
    assentar();
    EXPECT_FALSE(j->vista().cartoes[i].publico);
    EXPECT_EQ(int(j->vista().cartoes[i].vagas.size()), vagas);
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
    EXPECT_TRUE(vaga(mat)->lida);
}

// One exchange per box: the same files are not sent again, other files are
// read once more, a third set is refused when dropped.
TEST_F(Leitura, umaTrocaPorCaixa)
{
    const auto responder = [&] {
        servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(5, {{"tipo", "identidade"}})));
    };
    j->soltar("prop", "prop:0:id", {pasta.imagem("rg-1.png")});
    esperarVerificacao(j);
    assentar();
    responder();
    lerEsperando();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_TRUE(vaga("prop:0:id")->lida);

    j->lerTudo();
    assentar();
    EXPECT_EQ(servico.pedidos().size(), 1u);

    j->soltar("prop", "prop:0:id", {pasta.imagem("rg-2.png")});
    esperarVerificacao(j);
    assentar();
    responder();
    lerEsperando();
    ASSERT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(vaga("prop:0:id")->trocas, 1);

    j->soltar("prop", "prop:0:id", {pasta.imagem("rg-3.png")});
    esperarVerificacao(j);
    EXPECT_TRUE(estado()->text().contains("Tarquim"));
    EXPECT_EQ(vaga("prop:0:id")->arquivos.constFirst(), pasta.caminho("rg-2.png"));
}

// Read, closed with "Cancelar", opened again: the box is read and nothing is sent.
TEST_F(Leitura, reabrirDepoisDeLerNaoPedeDeNovo)
{
    j->soltar("prop", "prop:0:id", {pasta.imagem("rg-1.png")});
    esperarVerificacao(j);
    assentar();
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(5, {{"tipo", "identidade"}})));
    lerEsperando();
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    j = donos();
    EXPECT_TRUE(vaga("prop:0:id")->lida);
    j->lerTudo();
    assentar();
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_FALSE(j->vista().lendo);
}

TEST_F(Leitura, nadaParaLer)
{
    j->lerTudo();
    EXPECT_EQ(estado()->text(), "Nada para ler: solte os documentos na área de cima ou nas caixas.");
    EXPECT_FALSE(j->vista().lendo);
}

TEST_F(Leitura, documentoSemTipoDeCincoPaginasFicaGrandeSemPedido)
{
    j = vizinhos();
    const QString longo = pasta.pdf("longo.pdf", 5);
    j->adicionarDocs({longo});
    esperarVerificacao(j);
    assentar();
    // Left unlabelled, as when the name says nothing of the document: "A IA identifica" picked on its row.
    auto* tipo =
        achar<QComboBox>(j.get(), QStringLiteral("zelMaisDocTipo_%1").arg(indiceDoDocumento(j->vista().docs, longo)));
    tipo->setCurrentIndex(tipo->findData("auto"));
    assentar();
    ASSERT_TRUE(j->documentoListado(longo)->destino.vazio());
    j->lerTudo();
    assentar();
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(j->documentoListado(longo)->situacao, SituacaoDoDoc::Grande);
    EXPECT_TRUE(estado()->text().contains("longo.pdf: 5 páginas — escolha o tipo (matrícula?) antes de ler"));
}

// A drawing saved before kept a box read from two files, and its paid
// reading, under the older form of the list's fingerprint: opened now, the
// box and the drawing's paid readings take today's form, where every window
// asks at each send, and the reading is still there, paid.
TEST_F(Leitura, leituraPagaDeUmDesenhoDeAntesContinuaPaga)
{
    j->soltar("prop", "prop:0:id", {pasta.png("frente.png"), pasta.png("verso.png")});
    esperarVerificacao(j);
    assentar();
    const QStringList arquivos = vaga("prop:0:id")->arquivos;
    ASSERT_EQ(arquivos.size(), 2);
    const QString deAntes = impressaoDosArquivosDeAntes(arquivos);
    const LeituraDoDocumento jose =
        leituraDoDocumento({{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "José Antônio Ribeiro"}}}}, 12);
    mudarVaga("prop:0:id", [&](Vaga& v) { registrarLeitura(v, deAntes, {}); });
    const RegistrosDoAssistente r = j->registros();
    j.reset();
    host.desenho()->gravarDados(
        "zelvarMais",
        blocoComLeiturasPagas(blocoComEstado({}, r.cartoes, r.docs, {}, r.leituras, true), {{deAntes, jose}}));

    j = donos();
    esperarAAbertura();
    const QString hoje = impressaoDosArquivos(arquivos);
    EXPECT_EQ(vaga("prop:0:id")->impressao, hoje);
    const LeiturasPagas pagas = leiturasPagas(bloco());
    EXPECT_EQ(pagas.value(hoje).json, jose.json);
    EXPECT_EQ(pagas.value(hoje).gasto, 12);
    EXPECT_EQ(pagas.value(deAntes).json, jose.json);
    EXPECT_TRUE(servico.pedidos().empty());
}

// A reply whose slot is gone when it comes: nothing is applied, but what it
// cost is counted, and it is kept as paid in the drawing, where the next
// reading of that file, in this opening or any window, looks first.
TEST_F(Leitura, respostaSemVagaContaOGastoEFicaPaga)
{
    const QString rg = pasta.caminho("rg.png");
    ASSERT_TRUE(QFile::copy(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png", rg));
    j->soltar("prop", "prop:0:id", {rg});
    esperarVerificacao(j);
    assentar();
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    j->lerTudo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    mudarRegistros(j.get(), [](RegistrosDoAssistente& r) {
        std::vector<Vaga>& vagas = r.cartoes[0].vagas;
        vagas.erase(std::find_if(vagas.begin(), vagas.end(), [](const Vaga& v) { return v.chave == "prop:0:id"; }));
    });
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
    EXPECT_GT(j->vista().gastoRodada, 0);
    EXPECT_TRUE(j->vista().leituras.empty());
    EXPECT_EQ(estado()->text(), QStringLiteral("Leitura pronta (gastou %1 QuarvelTokens). Confira e clique em Inserir "
                                               "na tabela.")
                                    .arg(textoQuarvelTokens(j->vista().gastoRodada)));
    EXPECT_EQ(leiturasPagas(bloco()).value(impressaoDosArquivos({rg})).nome(), QStringLiteral("José Antônio Ribeiro"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
