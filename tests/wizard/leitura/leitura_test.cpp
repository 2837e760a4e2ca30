// The reading run without a window, over real HTTP to the stand-in service:
// what it sends, one request at a time, what it spends and what it applies
// to the records it was given.

#include <QFile>
#include <QTest>

#include "ApoioMotor.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST_F(Motor, leCadaVagaNaOrdemDosCartoesUmPedidoPorVez)
{
    abrir(true);
    const QString mat = pasta.pdf("matricula.pdf", 2);
    soltar("prop:0:id", {pasta.imagem("rg.png")});
    soltar("prop:mat", {mat});
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    servico.roteirizar(ServicoSimulado::Roteiro::reter());

    ASSERT_TRUE(motor->ler());
    EXPECT_TRUE(registros.lendo);
    // The first request leaves before ler returns; the second only after its reply.
    EXPECT_EQ(eventos,
              QStringList{QStringLiteral("Lendo “%1” no servidor do Zelvar...").arg(vaga("prop:mat")->rotulo)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    EXPECT_EQ(pedidosSemResposta(motor.get()), 1);
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    EXPECT_EQ(pedidosSemResposta(motor.get()), 1);
    EXPECT_EQ(servico.pedidos().size(), 2u);
    servico.liberarRetidos();
    ASSERT_TRUE(esperarOFim());

    ASSERT_EQ(servico.pedidos().size(), 2u);
    EXPECT_EQ(servico.pedidos()[0].dados(), (QJsonObject{{"tipo", "matricula"},
                                                         {"vaga", "prop:mat"},
                                                         {"papel", "proprietario"},
                                                         {"pessoa", ""},
                                                         {"conjuge", false},
                                                         {"paginasMax", 40}}));
    EXPECT_EQ(servico.pedidos()[1].dados()["vaga"].toString(), "prop:0:id");
    EXPECT_EQ(servico.pedidos()[1].dados()["pessoa"].toString(), registros.cartoes[0].titulares[0].nome());
    QFile f(mat);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromBase64(servico.pedidos()[0].json["arquivos"][0]["base64"].toString().toLatin1()),
              f.readAll());
    // Each reply applied and said before the next left; the end says what was spent.
    ASSERT_EQ(eventos.size(), 5) << eventos.join(" | ").toStdString();
    EXPECT_EQ(eventos[1], "mudou");
    EXPECT_TRUE(eventos[2].startsWith("Lendo “"));
    EXPECT_EQ(eventos[3], "mudou");
    EXPECT_EQ(eventos[4], QStringLiteral("leu %1").arg(motor->gastoRodada()));
    EXPECT_GT(motor->gastoRodada(), 0);
    EXPECT_TRUE(vaga("prop:mat")->lida);
    EXPECT_TRUE(vaga("prop:0:id")->lida);
    EXPECT_EQ(doc(mat)->situacao, SituacaoDoDoc::Lida);
    // The stand-in's own readings bring no value: neither is kept as paid.
    EXPECT_TRUE(motor->pagasAgora().isEmpty());
}

TEST_F(Motor, aplicaALeituraEGuardaParaAsFichas)
{
    abrir(true);
    const QString mat = pasta.pdf("matricula.pdf", 2);
    soltar("prop:mat", {mat});
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(1234, matriculaDeAnaECaio())));
    ASSERT_TRUE(motor->ler());
    ASSERT_TRUE(esperarOFim());
    EXPECT_EQ(eventos.last(), "leu 1234");
    EXPECT_TRUE(alertasDoFim.isEmpty());
    ASSERT_EQ(registros.leituras.size(), 1u);
    const DocLido& d = registros.leituras.front();
    EXPECT_EQ(d.cartao, "prop");
    EXPECT_EQ(d.campos.value("proprietarios"), "ANA BETA; CAIO DELTA");
    EXPECT_EQ(d.campos.value("matricula"), "23456");
    EXPECT_EQ(d.campos.value("area"), "12"); // a number read as every door reads it
    EXPECT_EQ(d.data, QDate(2024, 3, 5));

    // The same files on a slot not yet read: the reading paid for is applied
    // again at once, nothing sent, nothing spent.
    servico.limparPedidos();
    Vaga* v = vagaPorChave(registros.cartoes, "prop:mat");
    v->lida = false;
    v->impressao.clear();
    ASSERT_TRUE(motor->ler());
    EXPECT_FALSE(registros.lendo);
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(eventos.last(), "leu 0");
    EXPECT_TRUE(vaga("prop:mat")->lida);
}

// A deed answered with only an alert: paid for, yet the box is not green,
// not counted, gives the record cards nothing and says nothing was read;
// the deed put in its place is read in the next run without spending the
// box's exchange.
TEST_F(Motor, leituraQueNaoTrouxeNadaNaoFicaVerde)
{
    abrir(true);
    const QString ilegivel = pasta.pdf("ilegivel.pdf", 2);
    soltar("prop:mat", {ilegivel});
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(15, soUmAlerta())));
    ASSERT_TRUE(motor->ler());
    ASSERT_TRUE(esperarOFim());
    EXPECT_EQ(eventos.last(), "leu 15");
    EXPECT_EQ(motor->comDados(), 0);
    EXPECT_EQ(motor->semNada(), 1);
    EXPECT_TRUE(registros.leituras.empty());
    EXPECT_TRUE(vaga("prop:mat")->nadaLido);
    EXPECT_NE(aparenciaDaVaga(*vaga("prop:mat")), AparenciaDaCaixa::Lida);
    EXPECT_EQ(vagasLidas(registros.cartoes), 0);
    EXPECT_EQ(doc(ilegivel)->destino, Destino::vaga("prop:mat"));
    EXPECT_TRUE(planoDaRodada(registros.cartoes, registros.docs, impressao()).vagas.empty());

    const QString mat = pasta.pdf("matricula.pdf", 2);
    soltar("prop:mat", {mat});
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(20, matriculaDeAnaECaio())));
    ASSERT_TRUE(motor->ler());
    ASSERT_TRUE(esperarOFim());
    EXPECT_EQ(aparenciaDaVaga(*vaga("prop:mat")), AparenciaDaCaixa::Lida);
    EXPECT_EQ(motor->comDados(), 1);
    EXPECT_EQ(motor->semNada(), 0);
    EXPECT_EQ(vaga("prop:mat")->trocas, 0);
    EXPECT_EQ(vagasLidas(registros.cartoes), 1);
    ASSERT_EQ(registros.leituras.size(), 1u);
    EXPECT_EQ(registros.leituras.front().arquivos, QStringList{mat});
}

// A failure on the second of three slots: the third is still sent, the
// failure is the run's one alert.
TEST_F(Motor, falhaNoMeioNaoParaARodada)
{
    for (const FalhaDaLeitura& c : falhasDaLeitura()) {
        SCOPED_TRACE(c.nome);
        abrir(true);
        soltar("prop:mat", {pasta.pdf(QStringLiteral("m-%1.pdf").arg(c.nome), 2)});
        soltar("prop:0:id", {pasta.imagem(QStringLiteral("a-%1.png").arg(c.nome))});
        soltar("prop:1:id", {pasta.imagem(QStringLiteral("b-%1.png").arg(c.nome))});
        servico.limparPedidos();
        servico.limparRoteiros();
        servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(10, {{"tipo", "matricula"}})));
        servico.roteirizar(c.roteiro);
        servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(10, {{"tipo", "identidade"}})));
        ASSERT_TRUE(motor->ler());
        ASSERT_TRUE(esperarOFim());
        EXPECT_EQ(servico.pedidos().back().dados()["vaga"].toString(), "prop:1:id");
        EXPECT_TRUE(vaga("prop:mat")->lida);
        EXPECT_FALSE(vaga("prop:0:id")->lida);
        EXPECT_TRUE(vaga("prop:1:id")->lida);
        ASSERT_EQ(alertasDoFim.size(), 1);
        EXPECT_EQ(alertasDoFim, motor->alertas());
        EXPECT_EQ(eventos.last(), "leu 20");
    }
}

// A neighbour nobody named: its deed read releases its identities, and the
// card gets its one holder and that holder's slots as its drawing would give
// them, before the run goes on.
TEST_F(Motor, matriculaLidaDaAoVizinhoSemNomeOSeuTitular)
{
    QJsonArray trechos = host.desenho()->lerConfrontantes();
    // The company's segment with its deed and no one named.
    QJsonObject semNome;
    for (const char* chave : {"indice", "de", "ate", "divisaTipo", "imovelTipo", "imovelNumero", "cns"})
        semNome.insert(QLatin1String(chave), trechos[5].toObject().value(QLatin1String(chave)));
    trechos[5] = semNome;
    host.desenho()->definirConfrontantes(trechos);
    abrir(false);
    const auto cartao = std::find_if(registros.cartoes.begin(), registros.cartoes.end(),
                                     [](const Cartao& c) { return !c.publico && c.titulares.empty(); });
    ASSERT_NE(cartao, registros.cartoes.end());
    const QString chave = cartao->chave;
    ASSERT_EQ(cartao->vagas.size(), 1u);
    soltar(cartao->vagas.front().chave, {pasta.pdf("final.pdf", 2)});
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(10, {{"tipo", "matricula"}})));
    ASSERT_TRUE(motor->ler());
    ASSERT_TRUE(esperarOFim());
    const Cartao& lido = *std::find_if(registros.cartoes.begin(), registros.cartoes.end(),
                                       [&](const Cartao& c) { return c.chave == chave; });
    EXPECT_TRUE(lido.vagas.front().lida);
    EXPECT_EQ(lido.quantidade, 1);
    EXPECT_GT(lido.vagas.size(), 1u);
}

// Every file refused before it leaves: each refusal comes back from the
// event loop, and the run ends without a request and without recursing.
TEST_F(Motor, arquivosRecusadosAntesDeSairTerminamLogo)
{
    abrir(true);
    const QString sumido = pasta.pdf("sumido.pdf", 2);
    const QString grande = pasta.esparso("grande.png", kTamanhoMaximoDoArquivo + 1);
    QFile::remove(sumido);
    vagaPorChave(registros.cartoes, "prop:mat")->arquivos = {sumido};
    vagaPorChave(registros.cartoes, "prop:0:id")->arquivos = {grande};
    ASSERT_TRUE(motor->ler());
    EXPECT_TRUE(registros.lendo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !registros.lendo; }, 10000));
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(alertasDoFim.size(), 2);
    EXPECT_EQ(eventos.last(), "leu 0");
}

TEST_F(Motor, nadaParaLerNaoComecaRodada)
{
    abrir(true);
    EXPECT_FALSE(motor->ler());
    EXPECT_FALSE(motor->simular());
    EXPECT_FALSE(registros.lendo);
    EXPECT_TRUE(eventos.isEmpty());
}

// A reply whose slot is gone when it comes: nothing is applied, but what it
// cost is counted.
TEST_F(Motor, respostaSemVagaContaOGasto)
{
    abrir(true);
    soltar("prop:0:id", {pasta.imagem("rg-1.png")});
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    ASSERT_TRUE(motor->ler());
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    std::vector<Vaga>& vagas = registros.cartoes[0].vagas;
    vagas.erase(std::find_if(vagas.begin(), vagas.end(), [](const Vaga& v) { return v.chave == "prop:0:id"; }));
    servico.liberarRetidos();
    ASSERT_TRUE(esperarOFim());
    EXPECT_GT(motor->gastoRodada(), 0);
    EXPECT_TRUE(registros.leituras.empty());
    EXPECT_FALSE(eventos.contains("mudou"));
    EXPECT_EQ(eventos.last(), QStringLiteral("leu %1").arg(motor->gastoRodada()));
}

// Closed while a reply is held: the reply changes nothing.
TEST_F(Motor, encerradoNaoAplicaARespostaAtrasada)
{
    abrir(true);
    soltar("prop:mat", {pasta.pdf("matricula.pdf", 2)});
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    ASSERT_TRUE(motor->ler());
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    motor->encerrar();
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return respostasTratadas(motor.get()); }, 10000));
    EXPECT_FALSE(vaga("prop:mat")->lida);
    EXPECT_TRUE(motor->pagasAgora().isEmpty());
    EXPECT_EQ(eventos.size(), 1);
}

// An unlabelled document goes alone to be identified and read, after the
// slots; one too long to be an identity is never sent: set aside with an
// alert, or in the automatic owners' face taken as the deed.
TEST_F(Motor, documentoSemRotuloEIdentificadoOuDeixadoDeLado)
{
    const struct
    {
        const char* nome;
        bool automatica;
        int paginas;
        bool enviado;
        const char* tipo;
        SituacaoDoDoc situacao;
        int alertas;
    } casos[] = {
        {"curto: identificado e lido", false, 1, true, "auto", SituacaoDoDoc::Lida, 0},
        {"longo: deixado de lado", false, 5, false, "auto", SituacaoDoDoc::Grande, 1},
        {"longo na face automática: a matrícula", true, 5, false, "matricula", SituacaoDoDoc::Nova, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(true, c.automatica);
        servico.limparPedidos();
        const QString arquivo = pasta.pdf(QStringLiteral("digitalizado %1.pdf").arg(c.nome), c.paginas);
        listar({arquivo});
        deixarAIaIdentificar(arquivo);
        ASSERT_TRUE(motor->ler());
        ASSERT_TRUE(esperarOFim());
        ASSERT_EQ(servico.pedidos().size(), c.enviado ? 1u : 0u);
        if (c.enviado) {
            EXPECT_EQ(servico.pedidos()[0].dados(),
                      (QJsonObject{{"tipo", "auto"}, {"papel", "proprietario"}, {"paginasMax", 4}}));
            EXPECT_EQ(eventos[0], QStringLiteral("Identificando e lendo “%1”...").arg(QFileInfo(arquivo).fileName()));
        }
        EXPECT_EQ(chaveDoTipo(doc(arquivo)->tipo), c.tipo);
        EXPECT_EQ(doc(arquivo)->situacao, c.situacao);
        EXPECT_EQ(alertasDoFim.size(), c.alertas);
    }
}

// An unlabelled document that comes back unread: the run's alert names its
// file once, whether the client refused the file (emptied since it was
// listed: the refusal names it) or the service refused the request.
TEST_F(Motor, documentoSemRotuloNaoLidoNomeadoUmaVez)
{
    const struct
    {
        const char* nome;
        bool esvaziar;
        size_t pedidos;
        const char* alerta;
    } casos[] = {
        {"rg.jpg", true, 0, "rg.jpg: arquivo vazio"},
        {"cnh.jpg", false, 1, "cnh.jpg: recusado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(true);
        servico.limparPedidos();
        const QString arquivo = pasta.jpg(QString::fromUtf8(c.nome));
        listar({arquivo});
        deixarAIaIdentificar(arquivo);
        if (c.esvaziar)
            escreverBytes(arquivo, {});
        else
            servico.roteirizar(ServicoSimulado::Roteiro::json(200, {{"ok", false}, {"erro", "recusado"}}));
        ASSERT_TRUE(motor->ler());
        ASSERT_TRUE(esperarOFim());
        EXPECT_EQ(servico.pedidos().size(), c.pedidos);
        EXPECT_EQ(alertasDoFim, QStringList{QString::fromUtf8(c.alerta)});
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
