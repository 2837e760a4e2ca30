// A listed file changed while its reading is under way: what is kept, and
// under which content, is what its door read and the request sent; the
// slot takes nothing of a content no longer on disk, and the file's row
// says it changed, as an opening says of a file changed on disk.

#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "ApoioAmostrasDoServico.h"
#include "ApoioJuizRetido.h"
#include "ApoioMotor.h"
#include "recebidos/Impressao.h"
#include "storage/LeiturasDosDocumentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST_F(Motor, arquivoMudadoNaLeituraGuardaOQueFoiEnviado)
{
    const struct
    {
        const char* nome;
        int antesDaPorta; // rewrites while the slot before it is read
        int noJuiz;       // while its judge holds it, after its door read it
        int comOPedido;   // while its own request is held
    } casos[] = {
        {"sem mudança: lido como foi listado", 0, 0, 0},
        {"reescrito duas vezes com o pedido retido", 0, 0, 2},
        {"reescrito antes da sua porta e com o pedido retido", 1, 0, 1},
        {"reescrito antes da sua porta e enquanto o juiz o confere", 1, 1, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abrir(true);
        servico.limparPedidos();
        QTemporaryDir amostras;
        servico.definirPastaDeAmostras(amostras.path());
        const QString titular = registros.cartoes[0].titulares[0].nome();
        gravarLeituraDeAmostra(amostras.path(), "identidade", "rg.png",
                               {{"tipo", "rg"}, {"campos", QJsonObject{{"nome", titular}, {"cpf", "529.982.247-25"}}}});
        gravarLeituraDeAmostra(amostras.path(), "matricula", "matricula.pdf", matriculaDeAnaECaio());
        const QString mat = pasta.pdf(QStringLiteral("%1/matricula.pdf").arg(c.nome), 2);
        const QString rg = pasta.imagem(QStringLiteral("%1/rg.png").arg(c.nome));
        // Received at their doors, as the wizard's drop does.
        ASSERT_EQ(receberArquivos(QStringList{mat, rg}).size(), 2);
        soltar("prop:mat", {mat});
        soltar("prop:0:id", {rg});
        const QString listado = impressaoDosArquivos({rg});
        int vez = 0;
        const auto reescrever = [&](int vezes) {
            for (int i = 0; i < vezes; ++i)
                escreverBytes(rg, lerBytes(pasta.imagem(QStringLiteral("%1/outro %2.png").arg(c.nome).arg(++vez))));
        };

        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        if (c.comOPedido > 0)
            servico.roteirizar(ServicoSimulado::Roteiro::reter());
        ASSERT_TRUE(motor->ler());
        ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
        reescrever(c.antesDaPorta);
        std::optional<JuizRetido> juiz;
        if (c.noJuiz > 0)
            juiz.emplace();
        servico.liberarRetidos();
        if (juiz) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return juiz->iniciados() > 0; }, 10000));
            reescrever(c.noJuiz);
            juiz->soltar();
        }
        if (c.comOPedido > 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
            reescrever(c.comOPedido);
            servico.liberarRetidos();
        }
        ASSERT_TRUE(esperarOFim());

        ASSERT_EQ(servico.pedidos().size(), 2u);
        const QString enviado = impressaoDosBytes(servico.pedidos()[1].bytesDosArquivos().value(0));
        const bool mudou = vez > 0;
        EXPECT_EQ(enviado == listado, c.antesDaPorta == 0);
        // Kept, in the drawing and on this computer, by what was sent; the
        // content never sent has nothing.
        const LeiturasPagas doDesenho = leiturasPagas(host.desenho()->lerDados(kBlocoDoAssistente));
        EXPECT_TRUE(doDesenho.contains(enviado));
        EXPECT_EQ(doDesenho.contains(listado), c.antesDaPorta == 0);
        EXPECT_FALSE(leituraGuardadaDoDocumento(enviado).isEmpty());
        // The slot holds the reading of what was sent, or, the file changed since, nothing.
        EXPECT_EQ(vaga("prop:0:id")->lida, !mudou);
        if (!mudou) {
            EXPECT_EQ(vaga("prop:0:id")->impressao, enviado);
        }
        EXPECT_EQ(std::count_if(registros.leituras.begin(), registros.leituras.end(),
                                [&](const DocLido& l) { return l.arquivos.contains(rg); }),
                  mudou ? 0 : 1);
        ASSERT_NE(doc(rg), nullptr);
        const auto estimativa = [](const QString&, const QStringList&) { return QStringLiteral("1"); };
        EXPECT_EQ(situacaoDoDocumento(*doc(rg), registros.cartoes, true, impressao(), estimativa).texto,
                  mudou ? "mudou desde a leitura: solte de novo" : "✓ lido");
        EXPECT_EQ(alertasDoFim, mudou ? QStringList{"rg.png: mudou desde a leitura: solte de novo"} : QStringList());
        // The deed beside it, unchanged, read as usual.
        EXPECT_TRUE(vaga("prop:mat")->lida);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
