// A content paid on this computer is paid once: its reading, kept in the
// data folder though the drawing keeps none, counts as read when its file
// is listed, before anything is priced or sent.

#include <QJsonObject>

#include "ApoioMotor.h"
#include "recebidos/Impressao.h"
#include "storage/LeiturasDosDocumentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST_F(Motor, conteudoPagoNesteComputadorNaoEntraNoPrecoNemEPagoDeNovo)
{
    abrir(true);
    const QString rg = pasta.imagem("rg.png");
    const QString mat = pasta.pdf("matricula.pdf", 2);
    const QJsonObject lidoAntes{
        {"tipo", "rg"},
        {"campos", QJsonObject{{"nome", registros.cartoes[0].titulares[0].nome()}, {"cpf", "529.982.247-25"}}}};
    ASSERT_TRUE(guardarLeituraDoDocumento(impressaoDosArquivos({rg}), lidoAntes, nullptr, 120));
    ASSERT_TRUE(leiturasPagas(host.desenho()->lerDados(kBlocoDoAssistente)).isEmpty());
    soltar("prop:0:id", {rg});
    soltar("prop:mat", {mat});
    motor->redistribuir();

    // The price shown before paying counts the deed alone.
    const Espera espera = leiturasEsperando(registros.cartoes, registros.docs, impressao(),
                                            [](const QString&, const QStringList& a) { return 100 * int(a.size()); });
    EXPECT_EQ(espera.leituras, 1);
    EXPECT_EQ(espera.tokens, 100);
    EXPECT_EQ(doc(rg)->situacao, SituacaoDoDoc::Lida);
    EXPECT_TRUE(vaga("prop:0:id")->lida);
    EXPECT_EQ(doc(rg)->leitura.gasto, 120);

    ASSERT_TRUE(motor->ler());
    ASSERT_TRUE(esperarOFim());
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos()[0].dados()["vaga"].toString(), "prop:mat");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
