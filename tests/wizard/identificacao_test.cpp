// The automatic identification of unlabelled documents, over real HTTP to
// the stand-in service.

#include <QFile>
#include <QFileInfo>

#include "ApoioLeitura.h"
#include "service/IaProtocolo.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class Identificacao : public Leitura
{
protected:
    // Lists the file with no kind, as when its name says nothing of it.
    QString semRotulo(const QString& caminho)
    {
        j->adicionarDocs({caminho});
        esperarVerificacao(j);
        assentar();
        // "A IA identifica" picked on its row: taken off the slot its name had suggested.
        const int linha = indiceDoDocumento(j->vista().docs, caminho);
        EXPECT_GE(linha, 0);
        if (auto* tipo = achar<QComboBox>(j.get(), QStringLiteral("zelMaisDocTipo_%1").arg(linha)))
            tipo->setCurrentIndex(tipo->findData("auto"));
        assentar();
        EXPECT_EQ(j->documentoListado(caminho)->tipo, TipoDeDocumento::Auto);
        return caminho;
    }
};

TEST_F(Identificacao, mandaSoOArquivoComTipoAutoEOOutroNaoVoltaAoServidor)
{
    const QString digitalizado = semRotulo(pasta.pdf("digitalizado.pdf", 1));
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    EXPECT_EQ(estado()->text(), "Identificando e lendo “digitalizado.pdf”...");
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());

    ASSERT_EQ(servico.pedidos().size(), 1u);
    const ServicoSimulado::Pedido& pedido = servico.pedidos()[0];
    EXPECT_EQ(pedido.acao(), "ler");
    EXPECT_EQ(pedido.dados(), (QJsonObject{{"tipo", "auto"}, {"papel", "proprietario"}, {"paginasMax", 4}}));
    const QJsonArray arquivos = pedido.json["arquivos"].toArray();
    ASSERT_EQ(arquivos.size(), 1);
    QFile f(digitalizado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromBase64(arquivos[0]["base64"].toString().toLatin1()), f.readAll());

    // The service's own answer for a document it does not know: "outro".
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
    assentar();
    const DocTriagem* d = j->documentoListado(digitalizado);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->tipo, TipoDeDocumento::Auto);
    EXPECT_EQ(d->situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(d->leitura.json, (QJsonObject{{"tipo", "outro"}}));
    // A kind named and no value read: paid, and no reading with data.
    EXPECT_TRUE(estado()->text().startsWith("Nada lido (gastou ")) << estado()->text().toStdString();
    EXPECT_FALSE(estado()->text().startsWith("Nada lido (gastou 0 "));
    EXPECT_TRUE(estado()->text().contains(": 0 leitura(s) com dados e 1 em que a IA não leu nada."));
    // Read once: nothing waits and nothing is sent again.
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
    j->lerTudo();
    assentar();
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(estado()->text(), "Nada para ler: solte os documentos na área de cima ou nas caixas.");
}

// What the identified kind becomes, by window and page count.
TEST_F(Identificacao, tipoLidoPorJanelaEPaginas)
{
    const struct
    {
        bool proprietarios;
        const char* tipoLido;
        int paginas;
        const char* tipo;
        const char* nome; // a person of the window's table, so that the document has a place
    } casos[] = {
        {false, "Matrícula", 3, "matricula_final", "Antônio Carlos Mendes"},
        {false, "Matrícula", 4, "matricula", "Antônio Carlos Mendes"},
        {true, "Matrícula", 3, "matricula", "José Antônio Ribeiro"},
        {true, "RG", 1, "identidade", "ANA BETA"},
        {false, "certidão de casamento", 2, "casamento", "ANA BETA"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(n);
        j.reset();
        host.definirDesenho(DesenhoSimulado::amostra());
        j = c.proprietarios ? donos() : vizinhos();
        servico.limparPedidos();
        const QString caminho = semRotulo(pasta.pdf(QStringLiteral("sem-nome-%1.pdf").arg(n++), c.paginas));
        const QJsonObject resultado{{"tipo", c.tipoLido}, {"campos", QJsonObject{{"nome", c.nome}}}};
        servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(30, resultado)));
        lerEsperando();
        EXPECT_EQ(servico.pedidos().front().dados()["papel"].toString(),
                  c.proprietarios ? "proprietario" : "confrontante");
        const DocTriagem* d = j->documentoListado(caminho);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(chaveDoTipo(d->tipo), c.tipo);
        EXPECT_EQ(d->situacao, SituacaoDoDoc::Lida);
        EXPECT_EQ(d->leitura.json, resultado);
        EXPECT_FALSE(d->manual);
        // Placed afresh by its new kind.
        EXPECT_FALSE(d->destino.vazio());
    }
}

TEST_F(Identificacao, falhaDeixaODocumentoParaAProximaRodada)
{
    const QString digitalizado = semRotulo(pasta.imagem("foto.png"));
    servico.roteirizar(ServicoSimulado::Roteiro::json(402, {{"ok", false}, {"erro", "sem saldo"}}));
    lerEsperando();
    ASSERT_EQ(j->vista().alertas.size(), 1);
    EXPECT_TRUE(j->vista().alertas[0].startsWith("foto.png: ")) << j->vista().alertas[0].toStdString();
    EXPECT_TRUE(estado()->text().startsWith("<span style='color:"));
    EXPECT_TRUE(estado()->text().contains(j->vista().alertas[0]));
    EXPECT_EQ(j->documentoListado(digitalizado)->situacao, SituacaoDoDoc::Nova);
    EXPECT_EQ(j->documentoListado(digitalizado)->tipo, TipoDeDocumento::Auto);
    EXPECT_TRUE(achar<QPushButton>(j.get(), "zelMaisLer")->isEnabled());
}

// A document taken off the list while its identification is out: the
// reply finds nothing to apply, but what it cost is still counted.
TEST_F(Identificacao, respostaSemDocumentoContaOGasto)
{
    const QString digitalizado = semRotulo(pasta.pdf("digitalizado.pdf", 1));
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.docs.erase(r.docs.begin() + indiceDoDocumento(r.docs, digitalizado));
    });
    servico.liberarRetidos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
    EXPECT_GT(j->vista().gastoRodada, 0);
    EXPECT_EQ(estado()->text(), QStringLiteral("Leitura pronta (gastou %1 QuarvelTokens). Confira e clique em Inserir "
                                               "na tabela.")
                                    .arg(textoQuarvelTokens(j->vista().gastoRodada)));
}

// The owners' card face sets a long unlabelled document aside as the
// neighbours' does: only the automatic face takes it for the whole deed.
TEST_F(Identificacao, cincoPaginasSemTipoFicaGrandeSemPedido)
{
    const QString longo = semRotulo(pasta.pdf("longo.pdf", 5));
    j->lerTudo();
    EXPECT_FALSE(j->vista().lendo);
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(j.get()));
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(j->documentoListado(longo)->situacao, SituacaoDoDoc::Grande);
    EXPECT_EQ(j->documentoListado(longo)->tipo, TipoDeDocumento::Auto);
    EXPECT_TRUE(estado()->text().contains("longo.pdf: 5 páginas — escolha o tipo (matrícula?) antes de ler"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
