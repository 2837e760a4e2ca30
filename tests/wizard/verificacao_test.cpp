// The wizard's doors while their files are being checked: a drop returns
// before the judge has answered, the window names what it is checking and
// keeps taking input, a run leaves out what is still being checked, a file
// dropped twice meanwhile is checked once, the cards face inserts nothing
// until its drops are checked, and a window closed meanwhile lists and pays
// nothing. The busy cursor shows while a check runs.

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include "ApoioJuizRetido.h"
#include "ApoioLeitura.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "recebidos/JuizDeArquivos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class Verificacao : public Leitura
{
protected:
    QLabel* verificando(const char* nome = "zelMaisVerificando") { return achar<QLabel>(j.get(), nome); }
    ZonaDocumento* caixa(const QString& chave) { return achar<ZonaDocumento>(j.get(), "zelMaisZona_" + chave); }
    ZonaGeral* zonaGeral() { return achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"); }
};

// A drop on a box returns while the judge holds its file: the line under the
// status names it, and the window takes clicks meanwhile (a row's "×", a
// drop on the general zone, named beside the first); once the judge answers
// each drop lands where it was dropped and the line goes.
TEST_F(Verificacao, quedaVoltaAntesDoJuizEAJanelaSegueAtendendo)
{
    const QString ccir = pasta.pdf("ccir antes da espera.pdf", 1);
    j->adicionarDocs({ccir});
    esperarVerificacao(j);
    ASSERT_EQ(j->vista().docs.size(), 1u);

    JuizRetido juiz;
    const QString rg = pasta.imagem("rg na espera.png");
    const QString mat = pasta.pdf("matricula na espera.pdf", 2);
    ASSERT_TRUE(arrastarPara(caixa("prop:0:id"), {rg}));
    EXPECT_FALSE(verificando()->isHidden());
    EXPECT_EQ(verificando()->text(), "Verificando rg na espera.png...");
    EXPECT_EQ(j->vista().verificando, QStringList{rg});
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);

    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisDocRemover_0"), Qt::LeftButton);
    assentar();
    EXPECT_TRUE(j->vista().docs.empty());
    ASSERT_TRUE(arrastarPara(zonaGeral(), {mat}));
    EXPECT_EQ(verificando()->text(), "Verificando 2 arquivos: rg na espera.png, matricula na espera.pdf...");
    EXPECT_TRUE(vagaPorChave(j->vista().cartoes, "prop:0:id")->arquivos.isEmpty());

    juiz.soltar();
    esperarVerificacao(j);
    EXPECT_TRUE(verificando()->isHidden());
    EXPECT_TRUE(esperarAte([] { return QGuiApplication::overrideCursor() == nullptr; }));
    EXPECT_EQ(vagaPorChave(j->vista().cartoes, "prop:0:id")->arquivos, QStringList{rg});
    ASSERT_NE(j->documentoListado(mat), nullptr);
    EXPECT_EQ(j->documentoListado(mat)->paginas, 2);
    EXPECT_EQ(j->documentoListado(ccir), nullptr);
    EXPECT_TRUE(servico.pedidos().empty());
}

// The same file dropped again, on the zone and on itself, while its first
// check runs is one document, read and judged once.
TEST_F(Verificacao, arquivoSoltoDeNovoDuranteAVerificacaoEUmDocumento)
{
    JuizRetido juiz;
    const QString rg = pasta.imagem("rg solto duas vezes.png");
    ASSERT_TRUE(arrastarPara(zonaGeral(), {rg}));
    ASSERT_TRUE(arrastarPara(zonaGeral(), {rg}));
    EXPECT_EQ(verificando()->text(), "Verificando rg solto duas vezes.png...");
    juiz.soltar();
    esperarVerificacao(j);
    EXPECT_EQ(j->vista().docs.size(), 1u);
    EXPECT_EQ(juiz.iniciados(), 1);
}

// "Ler com IA" clicked while a deed is being checked on its box reads what
// was received before it, and only that; the deed waits for its own reading.
TEST_F(Verificacao, leituraDuranteAVerificacaoDeixaOArquivoDeFora)
{
    const QString rg = pasta.imagem("rg lido antes.png");
    j->soltar("prop", "prop:0:id", {rg});
    esperarVerificacao(j);

    JuizRetido juiz;
    const QString mat = pasta.pdf("matricula lida depois.pdf", 2);
    ASSERT_TRUE(arrastarPara(caixa("prop:mat"), {mat}));
    EXPECT_EQ(verificando()->text(), "Verificando matricula lida depois.pdf...");
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(5, {{"tipo", "identidade"}})));
    lerEsperando();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos()[0].dados().value("vaga").toString(), "prop:0:id");
    EXPECT_FALSE(j->vista().verificando.isEmpty());

    juiz.soltar();
    esperarVerificacao(j);
    EXPECT_EQ(vagaPorChave(j->vista().cartoes, "prop:mat")->arquivos, QStringList{mat});
    EXPECT_FALSE(vagaPorChave(j->vista().cartoes, "prop:mat")->lida);
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

// "Inserir" on the cards face waits for a drop still being checked, on a
// box or in the list: the button is off, and even asked it inserts nothing;
// once the drop is on its box it inserts.
TEST_F(Verificacao, inserirEsperaOQueAindaEstaSendoVerificado)
{
    for (const char* zona : {"zelMaisZona_prop:0:id", "zelMaisZonaGeral"}) {
        SCOPED_TRACE(zona);
        j = donos();
        JuizRetido juiz;
        const QString rg = pasta.imagem(caminhoInedito("rg inserido depois.png"));
        ASSERT_TRUE(arrastarPara(achar<QWidget>(j.get(), zona), {rg}));
        assentar();
        ASSERT_EQ(j->vista().verificando, QStringList{rg});
        QPushButton* inserir = achar<QPushButton>(j.get(), "zelMaisInserir");
        EXPECT_FALSE(inserir->isEnabled());
        QTest::mouseClick(inserir, Qt::LeftButton);
        j->inserir(false);
        assentar();
        EXPECT_FALSE(j->vista().inserindo);
        EXPECT_NE(j->result(), QDialog::Accepted);
        EXPECT_TRUE(j->vista().resultado.isEmpty());

        juiz.soltar();
        esperarVerificacao(j);
        EXPECT_NE(j->documentoListado(rg), nullptr);
        ASSERT_TRUE(inserir->isEnabled());
        QTest::mouseClick(inserir, Qt::LeftButton);
        esperarInsercao(j.get());
        EXPECT_EQ(j->result(), QDialog::Accepted);
        EXPECT_FALSE(j->vista().resultado.isEmpty());
    }
}

// The automatic face closed while its drop is being checked: the answer that
// comes after finds no window; nothing is listed, read or paid, and nothing
// breaks.
TEST_F(Verificacao, faceAutomaticaFechadaDuranteAVerificacaoNaoLeNemPaga)
{
    j = janela(true, tabelaDosDonos(), true);
    const int saldo = servico.saldo();
    JuizRetido juiz;
    const QString rg = pasta.imagem("rg da janela fechada.png");
    const QString mat = pasta.pdf("matricula da janela fechada.pdf", 2);
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelImportarZona"), {rg, mat}));
    EXPECT_EQ(verificando("zelImportarVerificando")->text(),
              "Verificando 2 arquivos: rg da janela fechada.png, matricula da janela fechada.pdf...");
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelImportarAbrir")->isEnabled());
    j.reset();

    juiz.soltarEEsperarARecepcao({rg, mat});
    EXPECT_TRUE(esperarAte([] { return QGuiApplication::overrideCursor() == nullptr; }));
    assentar();
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(servico.saldo(), saldo);
    EXPECT_FALSE(QJsonDocument(bloco()).toJson().contains("janela fechada"));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
