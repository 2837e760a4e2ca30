// Whole reading runs of the wizard as the engineer meets them: opened from
// the host's owners table, over real HTTP to the stand-in service.

#include <QPointer>

#include "ApoioGestos.h"
#include "ApoioLeitura.h"
#include "service/IaProtocolo.h"
#include "shell/ZelvarModule.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class Rodada : public Leitura
{
protected:
    // Clicks "Zelvar +" in the host's owners table and runs passo inside the
    // window's modal run, as the engineer would; the window is then closed
    // with its close box.
    void pelaTabela(const std::function<void(ZelvarMaisJanela*)>& passo)
    {
        j.reset();
        instalar(&host, ligacoesDoModulo());
        QPointer<QDialog> tabela = host.abrirFerramenta("inserirProprietarios");
        ASSERT_TRUE(tabela);
        QPushButton* zelvarMais = Gestos::botaoComTexto<QPushButton>(tabela, "Zelvar +");
        ASSERT_NE(zelvarMais, nullptr);
        bool conduzido = false;
        host.conduzirDialogo = [&](QDialog* d) {
            auto* janela = qobject_cast<ZelvarMaisJanela*>(d);
            EXPECT_NE(janela, nullptr);
            if (janela)
                passo(janela);
            conduzido = true;
            return 0;
        };
        zelvarMais->click();
        EXPECT_TRUE(conduzido);
        delete tabela.data();
    }

    // Clicks "Ler com IA" of that window and waits for the run to end.
    static void lerNa(ZelvarMaisJanela* w)
    {
        QPushButton* ler = achar<QPushButton>(w, "zelMaisLer");
        ASSERT_TRUE(ler->isEnabled());
        QTest::mouseClick(ler, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->vista().lendo; }, 20000));
        assentar();
    }
};

// An empty owners table: the deed says who the owners are; their identity
// boxes open and take the documents already dropped, in the same run.
TEST_F(Rodada, matriculaComDoisDonosAbreAsIdentidadesELevaOsDocumentosQueEsperam)
{
    host.desenho()->gravarProprietarios({});
    const QString mat = pasta.pdf("matricula.pdf", 2);
    const QString rgAna = pasta.imagem("rg ana beta.png");
    const QString cnhCaio = pasta.imagem("cnh caio delta.png");
    const QJsonArray titulares{QJsonObject{{"nome", "ANA BETA"}}, QJsonObject{{"nome", "CAIO DELTA"}}};
    // What the window shows whenever a request arrives.
    QStringList vistos;
    QList<bool> botoesLivres;
    ZelvarMaisJanela* aberta = nullptr;
    QObject::connect(&servico, &ServicoSimulado::pedidoRecebido, &servico, [&] {
        vistos << achar<QLabel>(aberta, "zelMaisEstado")->text();
        botoesLivres << achar<QPushButton>(aberta, "zelMaisLer")->isEnabled()
                     << achar<QPushButton>(aberta, "zelMaisSimular")->isEnabled();
    });
    pelaTabela([&](ZelvarMaisJanela* w) {
        aberta = w;
        EXPECT_EQ(vagaPorChave(w->vista().cartoes, "prop:0:id"), nullptr);
        ASSERT_TRUE(arrastarPara(achar<QWidget>(w, "zelMaisZona_prop:mat"), {mat}));
        esperarVerificacao(w);
        ASSERT_TRUE(arrastarPara(achar<QWidget>(w, "zelMaisZonaGeral"), {rgAna, cnhCaio}));
        esperarVerificacao(w);
        assentar();
        EXPECT_TRUE(w->documentoListado(rgAna)->destino.vazio());
        servico.roteirizar(ServicoSimulado::Roteiro::json(
            200,
            lido(1234,
                 {{"tipo", "matricula"}, {"titulares", titulares}, {"campos", QJsonObject{{"matricula", "23456"}}}})));
        const int gravacoes = host.desenho()->gravacoesDe("zelvarMais");
        lerNa(w);
        // The paid reading is kept as it arrives, whatever becomes of its
        // box; the state is written once, when the run ends.
        EXPECT_EQ(host.desenho()->gravacoesDe("zelvarMais"), gravacoes + 2);

        ASSERT_EQ(servico.pedidos().size(), 1u);
        EXPECT_EQ(servico.pedidos()[0].dados(), (QJsonObject{{"tipo", "matricula"},
                                                             {"vaga", "prop:mat"},
                                                             {"papel", "proprietario"},
                                                             {"pessoa", ""},
                                                             {"conjuge", false},
                                                             {"paginasMax", 40}}));
        ASSERT_EQ(vistos.size(), 1);
        EXPECT_TRUE(vistos[0].startsWith("Lendo “")) << vistos[0].toStdString();
        EXPECT_TRUE(vistos[0].endsWith("” no servidor do Zelvar...")) << vistos[0].toStdString();
        EXPECT_EQ(botoesLivres, (QList<bool>{false, false}));
        EXPECT_EQ(achar<QLabel>(w, "zelMaisEstado")->text(),
                  "Leitura pronta (gastou 1.234 QuarvelTokens). Confira e clique em Inserir na tabela.");

        EXPECT_EQ(w->documentoListado(mat)->situacao, SituacaoDoDoc::Lida);
        const Vaga* ana = vagaPorChave(w->vista().cartoes, "prop:0:id");
        const Vaga* caio = vagaPorChave(w->vista().cartoes, "prop:1:id");
        ASSERT_NE(ana, nullptr);
        ASSERT_NE(caio, nullptr);
        EXPECT_EQ(ana->arquivos, QStringList{rgAna});
        EXPECT_EQ(caio->arquivos, QStringList{cnhCaio});
        EXPECT_EQ(w->documentoListado(rgAna)->destino, Destino::vaga("prop:0:id"));
        EXPECT_EQ(w->documentoListado(cnhCaio)->destino, Destino::vaga("prop:1:id"));
        // Both now wait for the next run.
        EXPECT_TRUE(achar<QPushButton>(w, "zelMaisLer")->isEnabled());
        EXPECT_TRUE(achar<QPushButton>(w, "zelMaisSimular")->isEnabled());
    });
    // The saved readings name the deed's owners.
    const QJsonArray guardadas = bloco()["leiturasProprietarios"].toArray();
    ASSERT_EQ(guardadas.size(), 1);
    EXPECT_EQ(guardadas[0]["campos"]["proprietarios"].toString(), "ANA BETA; CAIO DELTA");
    EXPECT_EQ(guardadas[0]["campos"]["matricula"].toString(), "23456");
}

// One exchange per box, as the engineer meets it: the same file refused,
// another read, a third refused; a box filled from the registry reads its
// file without spending its exchange.
TEST_F(Rodada, trocaDeArquivoPorCaixa)
{
    const QString rg1 = pasta.imagem("rg-1.png");
    const QString rg2 = pasta.imagem("rg-2.png");
    const QString rg3 = pasta.imagem("rg-3.png");
    const QString cnh = pasta.imagem("cnh-b.png");
    pelaTabela([&](ZelvarMaisJanela* w) {
        QLabel* estado = achar<QLabel>(w, "zelMaisEstado");
        const auto soltar = [&](const QString& chave, const QString& arquivo) {
            EXPECT_TRUE(arrastarPara(achar<QWidget>(w, "zelMaisZona_" + chave), {arquivo}));
            esperarVerificacao(w);
            assentar();
        };
        const auto ler = [&] {
            servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(5, {{"tipo", "identidade"}})));
            lerNa(w);
        };
        soltar("prop:0:id", rg1);
        ler();
        ASSERT_EQ(servico.pedidos().size(), 1u);
        EXPECT_TRUE(vagaPorChave(w->vista().cartoes, "prop:0:id")->lida);

        soltar("prop:0:id", rg1);
        EXPECT_EQ(estado->text(), "Esse arquivo já foi lido nesta caixa (não gasta de novo).");
        EXPECT_FALSE(achar<QPushButton>(w, "zelMaisLer")->isEnabled());

        soltar("prop:0:id", rg2);
        ler();
        ASSERT_EQ(servico.pedidos().size(), 2u);
        EXPECT_EQ(servico.pedidos()[1].json["arquivos"][0]["nome"].toString(), "rg-2.png");
        EXPECT_EQ(vagaPorChave(w->vista().cartoes, "prop:0:id")->trocas, 1);

        soltar("prop:0:id", rg3);
        EXPECT_TRUE(estado->text().contains("Fale com a Tarquim")) << estado->text().toStdString();
        EXPECT_EQ(vagaPorChave(w->vista().cartoes, "prop:0:id")->arquivos, QStringList{rg2});

        // Filled from the registry: read, at no cost of its exchange.
        mudarRegistros(w, [](RegistrosDoAssistente& r) { preencherDoCadastro(*vagaPorChave(r.cartoes, "prop:1:id")); });
        w->montar();
        soltar("prop:1:id", cnh);
        ler();
        ASSERT_EQ(servico.pedidos().size(), 3u);
        EXPECT_EQ(servico.pedidos()[2].dados()["vaga"].toString(), "prop:1:id");
        const Vaga* doCadastro = vagaPorChave(w->vista().cartoes, "prop:1:id");
        EXPECT_EQ(doCadastro->trocas, 0);
        EXPECT_FALSE(doCadastro->doCadastro);
        EXPECT_FALSE(doCadastro->impressao.isEmpty());
    });
}

// The service never has two requests of one window at once: slot readings,
// identifications and cost simulations each wait for the previous answer.
TEST_F(Rodada, umPedidoDeCadaVezTambemNaIdentificacaoENaSimulacao)
{
    servico.definirSaldo(100000, 100000);
    pelaTabela([&](ZelvarMaisJanela* w) {
        ASSERT_TRUE(arrastarPara(achar<QWidget>(w, "zelMaisZona_prop:mat"), {pasta.pdf("matricula.pdf", 2)}));
        esperarVerificacao(w);
        ASSERT_TRUE(arrastarPara(achar<QWidget>(w, "zelMaisZona_prop:0:id"), {pasta.imagem("rg-a.png")}));
        esperarVerificacao(w);
        ASSERT_TRUE(arrastarPara(achar<QWidget>(w, "zelMaisZona_prop:1:id"), {pasta.imagem("rg-b.png")}));
        esperarVerificacao(w);
        const QString semNome1 = pasta.pdf("digitalizado.pdf", 1);
        const QString semNome2 = pasta.imagem("foto.png");
        w->adicionarDocs({semNome1, semNome2});
        esperarVerificacao(w);
        assentar();
        for (const QString& caminho : {semNome1, semNome2})
            EXPECT_EQ(w->documentoListado(caminho)->tipo, TipoDeDocumento::Auto);
        QTest::mouseClick(achar<QPushButton>(w, "zelMaisSimular"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->vista().lendo; }, 20000));
        assentar();
        lerNa(w);
    });
    QStringList formas;
    for (const ServicoSimulado::Pedido& p : servico.pedidos()) {
        EXPECT_EQ(p.emVoo, 1) << p.acao().toStdString() << " " << p.dados()["tipo"].toString().toStdString();
        formas << p.acao() + ":" + p.formaDaLeitura();
    }
    // The simulation prices the documents still to identify too, each as the
    // reading it will be.
    EXPECT_EQ(formas, (QStringList{"simular:", "simular:", "simular:", "simular:", "simular:", "ler:vaga", "ler:vaga",
                                   "ler:vaga", "ler:auto", "ler:auto"}));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
