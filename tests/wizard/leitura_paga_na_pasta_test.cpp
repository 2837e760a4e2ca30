// A reading paid for is kept on this computer the moment it arrives,
// whatever became of the window and the drawing that asked: the host ended
// with it on its way and the drawing opened again without it, the same
// document is not paid again.

#include <QFile>
#include <QTest>

#include "ApoioLeitura.h"
#include "recebidos/Impressao.h"
#include "records/assistente/MaisEstado.h"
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

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
