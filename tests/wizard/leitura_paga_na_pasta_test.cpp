// A reading paid for is kept on this computer the moment it arrives,
// whatever became of the window and the drawing that asked: the host ended
// with it on its way and the drawing opened again without it, the same
// document is not paid again; and a content paid on this computer, dropped
// into the list or straight on its box, shows no price before the reading.

#include <QFile>
#include <QTest>

#include "ApoioLeitura.h"
#include "recebidos/Impressao.h"
#include "records/assistente/MaisEstado.h"
#include "storage/LeiturasDosDocumentos.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST_F(Leitura, lidaComOHostEncerradoNaoEPagaDeNovoNoDesenhoReaberto)
{
    const QString rg = pasta.caminho("rg.png");
    ASSERT_TRUE(QFile::copy(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png", rg));
    const QString guardada = pastaBase() + QStringLiteral("/leituras/%1.json").arg(impressaoDosArquivos({rg}));
    const int saldo = servico.saldo();
    j->show();
    ASSERT_NO_FATAL_FAILURE(lerComOPedidoRetido({rg}));

    // The host ends: its window goes with the reading on its way, and the
    // drawing is opened again as it was last saved, without the reading.
    responderPedidoACaminho(host, "Sair");
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisCancelar"), Qt::LeftButton);
    ASSERT_FALSE(j->isVisible());
    j.reset();
    host.definirDesenho(DesenhoSimulado::amostra());
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(guardada); }, 10000));
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(leiturasPagas(host.desenho()->lerDados(kBlocoDoAssistente)).isEmpty());
    const int gasto = saldo - servico.saldo();
    EXPECT_GT(gasto, 0);

    j = donos();
    j->show();
    assentar();
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {rg}));
    esperarVerificacao(j);
    assentar();
    if (achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled())
        lerEsperando();
    ASSERT_NE(j->documentoListado(rg), nullptr);
    EXPECT_EQ(j->documentoListado(rg)->situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(saldo - servico.saldo(), gasto);
}

// Its reading kept in the data folder (the drawing keeps none), the RG
// counts as read wherever it is dropped: its box is green, nothing waits to
// be read or priced, and the reading costs nothing.
TEST_F(Leitura, conteudoPagoNestaPastaNaoTemPrecoAoSoltarNaListaNemNaCaixa)
{
    const QString pessoa = j->vista().cartoes[0].titulares[0].nome();
    for (const char* zona : {"zelMaisZonaGeral", "zelMaisZona_prop:0:id"}) {
        SCOPED_TRACE(zona);
        j = donos();
        j->show();
        assentar();
        const QString rg = pasta.imagem(QStringLiteral("%1/rg.png").arg(QString::fromLatin1(zona).section('_', -1)));
        const QJsonObject lidoAntes{{"tipo", "rg"},
                                    {"campos", QJsonObject{{"nome", pessoa}, {"cpf", "529.982.247-25"}}}};
        ASSERT_TRUE(guardarLeituraDoDocumento(impressaoDosArquivos({rg}), lidoAntes, nullptr, 120));
        ASSERT_TRUE(leiturasPagas(host.desenho()->lerDados(kBlocoDoAssistente)).isEmpty());

        ASSERT_TRUE(arrastarPara(achar<QWidget>(j.get(), zona), {rg}));
        esperarVerificacao(j);
        assentar();
        ASSERT_NE(j->documentoListado(rg), nullptr);
        EXPECT_EQ(j->documentoListado(rg)->situacao, SituacaoDoDoc::Lida);
        EXPECT_TRUE(vaga("prop:0:id")->lida);
        EXPECT_FALSE(achar<ZonaDocumento>(j.get(), "zelMaisZona_prop:0:id")->legenda->text().contains("QuarvelTokens"));
        EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
        EXPECT_FALSE(estado()->text().contains("Ler com IA")) << estado()->text().toStdString();
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
