#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEsperar.h"
#include "ApoioServicoSimulado.h"
#include "registry_windows/SigefCartorioJanelas.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

using ExplicarConferencia = ComServicoSimulado;

TEST_F(ExplicarConferencia, semDesenhoAbreEPedeExplicarSigefComOTextoColado)
{
    ASSERT_EQ(host.desenhoAtual(), nullptr);
    abrirExplicarConferencia(&host);
    ASSERT_EQ(host.janelasMostradas().size(), 1);
    auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().first().data());
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->objectName(), "zelExplicarDialog");
    EXPECT_EQ(janela->windowTitle(), "Explicar a Conferência \u2014 Quarvel Zelvar");
    EXPECT_EQ(janela->size(), QSize(860, 720));
    QStringList rotulos;
    for (QLabel* l : janela->findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains("Cole as mensagens de erro da conferência do SIGEF (ou anexe o print/PDF). O Zelvar "
                                 "explica cada erro em português e diz o que corrigir na planilha ou no desenho. As "
                                 "regras da conferência são fixas e continuam no Quarvel."));
    EXPECT_TRUE(rotulos.contains("Mensagens do SIGEF:"));
    EXPECT_EQ(janela->findChild<QPlainTextEdit*>("zelIaContexto"), nullptr);

    const QString colado = "Erro: o vértice ABCD-M-0012 está fora da precisão.\n";
    janela->findChild<QPlainTextEdit*>("zelIaTexto")->setPlainText(colado);
    QTest::mouseClick(janela->findChild<QPushButton*>("zelIaEnviar"), Qt::LeftButton);
    ASSERT_TRUE(esperarAte([&] { return servico.pedidos().size() == 1; }));
    const ServicoSimulado::Pedido& pedido = servico.pedidos().front();
    EXPECT_EQ(pedido.acao(), "explicar_sigef");
    EXPECT_EQ(pedido.json["imovel"], QJsonValue(""));
    EXPECT_EQ(pedido.dados(), (QJsonObject{{"texto", colado}, {"contexto", ""}}));
    EXPECT_TRUE(pedido.json["arquivos"].toArray().isEmpty());
}

TEST_F(ExplicarConferencia, comDesenhoLevaOIdentificadorDoProjeto)
{
    host.definirDesenho(DesenhoSimulado::amostra());
    abrirExplicarConferencia(&host);
    auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().first().data());
    janela->findChild<QPlainTextEdit*>("zelIaTexto")->setPlainText("Erro 7");
    QTest::mouseClick(janela->findChild<QPushButton*>("zelIaEnviar"), Qt::LeftButton);
    ASSERT_TRUE(esperarAte([&] { return servico.pedidos().size() == 1; }));
    const QString imovel = servico.pedidos().front().json["imovel"].toString();
    EXPECT_FALSE(imovel.isEmpty());
    EXPECT_EQ(imovel, host.desenho()->lerDados("zelvarProjeto")["imovel"].toString());
}

// A print or PDF that holds no document is not listed: the window names it
// and why, and has nothing to send. A listed print that has since come to
// hold none is named when sending, and nothing goes.
TEST_F(ExplicarConferencia, arquivoSemDocumentoNaoEListadoNemEnviado)
{
    PastaDeDocumentos arquivos;
    abrirExplicarConferencia(&host);
    auto* janela = qobject_cast<QDialog*>(host.janelasMostradas().first().data());
    ASSERT_NE(janela, nullptr);
    auto* estado = janela->findChild<QLabel*>("zelIaEstado");
    auto* lista = janela->findChild<QListWidget*>("zelIaArquivos");
    const auto clicar = [&](const char* nome) {
        QTest::mouseClick(janela->findChild<QPushButton*>(nome), Qt::LeftButton);
    };
    for (const PastaDeDocumentos::SemDocumento& s : arquivos.semDocumento()) {
        SCOPED_TRACE(s.motivo.toStdString());
        host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return s.caminho; };
        clicar("zelIaAdicionar");
        EXPECT_EQ(estado->text(), erroHtml(s.motivo + "."));
        EXPECT_EQ(lista->count(), 0);
    }
    clicar("zelIaEnviar");
    EXPECT_TRUE(estado->text().contains("Cole o texto ou adicione um arquivo.")) << estado->text().toStdString();

    const QString tela = arquivos.png("tela.png");
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return tela; };
    clicar("zelIaAdicionar");
    ASSERT_EQ(lista->count(), 1);
    arquivos.gravar("tela.png", {});
    clicar("zelIaEnviar");
    EXPECT_EQ(estado->text(), erroHtml("tela.png: arquivo vazio"));
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(janela));
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(ExplicarConferencia, duasVezesAbremDuasJanelasIndependentes)
{
    abrirExplicarConferencia(&host);
    abrirExplicarConferencia(&host);
    const auto janelas = host.janelasMostradas();
    ASSERT_EQ(janelas.size(), 2);
    ASSERT_NE(janelas[0].data(), janelas[1].data());
    EXPECT_TRUE(janelas[0]->isVisible());
    EXPECT_TRUE(janelas[1]->isVisible());
    janelas[0]->close();
    ASSERT_TRUE(esperarAte([&] { return janelas[0].isNull(); }));
    EXPECT_TRUE(janelas[1]->isVisible());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
