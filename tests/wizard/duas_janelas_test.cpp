// The wizard and a record card's document dialog reading one file: one
// request and one payment, each window given the reading in its own place;
// a reading one of them paid while the other was open is the other's too.

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "ApoioLeitura.h"
#include "record_windows/DocumentosJanelas.h"
#include "records/FichasDesenho.h"
#include "service/PedidosPagos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class DuasJanelas : public Leitura
{
protected:
    void TearDown() override
    {
        Leitura::TearDown();
        for (const QPointer<QWidget>& janela : host.janelasMostradas())
            delete janela.data();
    }

    // A copy of José Antônio's RG under a name of its own: the stand-in
    // service knows it by its bytes.
    QString rgDoJose(const QString& nome)
    {
        const QString destino = pasta.caminho(nome);
        EXPECT_TRUE(QFile::copy(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png", destino));
        return destino;
    }

    // The owners' record cards opened on José Antônio's card, whose
    // "Adicionar" opens the document dialog, handed to conduzir.
    void adicionarNaFichaDoJose(const std::function<int(QDialog*)>& conduzir)
    {
        abrirFichas(&host, Papel::Detentor);
        QDialog* fichas = nullptr;
        for (const QPointer<QWidget>& w : host.janelasMostradas())
            if (w && w->objectName() == QLatin1String("zelDocumentosDialog"))
                fichas = qobject_cast<QDialog*>(w.data());
        ASSERT_NE(fichas, nullptr);
        achar<QListWidget>(fichas, "zelDocFichas")->setCurrentRow(1);
        ASSERT_TRUE(achar<QListWidget>(fichas, "zelDocFichas")->currentItem()->text().contains("José"));
        host.conduzirDialogo = conduzir;
        QTest::mouseClick(achar<QPushButton>(fichas, "zelDocAdicionar"), Qt::LeftButton);
    }

    static QString estadoDoDialogo(QDialog* d) { return achar<QLabel>(d, "zelDocNovoEstado")->text(); }
    static bool lendo(QDialog* d) { return estadoDoDialogo(d).startsWith(QStringLiteral("Lendo")); }
    // The file is being checked at its door, before it is read.
    static bool verificando(QDialog* d) { return estadoDoDialogo(d).startsWith(QStringLiteral("Verificando")); }
    static QString valorNoDialogo(QDialog* d, const QString& chave)
    {
        auto* tabela = achar<QTableWidget>(d, "zelDocCampos");
        for (int r = 0; r < tabela->rowCount(); ++r)
            if (tabela->item(r, 0)->data(Qt::UserRole).toString() == chave)
                return tabela->item(r, 1)->text();
        return QStringLiteral("(sem linha)");
    }
    // "Gravar" in the dialog: the document goes to the card.
    static int gravar(QDialog* d)
    {
        QTest::mouseClick(achar<QPushButton>(d, "zelDocGravar"), Qt::LeftButton);
        return d->result();
    }

    // A copy of his RG read in his card's dialog, paid, and kept there.
    void lerNaFichaDoJose()
    {
        QString lido;
        adicionarNaFichaDoJose([&](QDialog* d) {
            achar<QLineEdit>(d, "zelDocArquivo")->setText(rgDoJose("rg jose ficha.png"));
            QTest::mouseClick(achar<QPushButton>(d, "zelDocNovoLerIa"), Qt::LeftButton);
            EXPECT_TRUE(esperarAte([d] { return !lendo(d) && !verificando(d); }, 15000));
            lido = estadoDoDialogo(d);
            return gravar(d);
        });
        ASSERT_EQ(servico.pedidos().size(), 1u);
        EXPECT_TRUE(lido.startsWith(QStringLiteral("Lido: 5 dado(s)"))) << lido.toStdString();
        EXPECT_EQ(fichaDoJose().documentos.size(), 1u);
    }

    // José Antônio's card as the drawing keeps it.
    Ficha fichaDoJose() const { return lerFichas(host.desenho()).proprietarios.at(0); }
    bool caixaDoJoseLida() { return vaga("prop:0:id") && vaga("prop:0:id")->lida; }
};

// The wizard reads José Antônio's RG, held by the service, and his record
// card's dialog reads a copy of it meanwhile: the dialog joins the request
// on its way, nothing more is sent, and the one reply fills both the
// wizard's box and the dialog, whose document goes to his card. The service
// charged once.
TEST_F(DuasJanelas, umaLeituraAoMesmoTempoEUmPedidoSo)
{
    const QString rg = rgDoJose("rg.png");
    const QString naFicha = rgDoJose("rg jose ficha.png");
    j->soltar("prop", "prop:0:id", {rg});
    esperarVerificacao(j);
    assentar();
    const int saldo = servico.saldo();
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));

    QString lido, nome;
    size_t pedidosComAsDuas = 0;
    adicionarNaFichaDoJose([&](QDialog* d) {
        achar<QLineEdit>(d, "zelDocArquivo")->setText(naFicha);
        QTest::mouseClick(achar<QPushButton>(d, "zelDocNovoLerIa"), Qt::LeftButton);
        EXPECT_TRUE(esperarAte([d] { return !verificando(d); }, 15000));
        EXPECT_TRUE(esperarOQueFoiPostado());
        pedidosComAsDuas = servico.pedidos().size();
        EXPECT_TRUE(lendo(d));
        servico.liberarRetidos();
        EXPECT_TRUE(esperarAte([d] { return !lendo(d) && !verificando(d); }, 15000));
        lido = estadoDoDialogo(d);
        nome = valorNoDialogo(d, "nome");
        return gravar(d);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 15000));
    assentar();

    EXPECT_EQ(pedidosComAsDuas, 1u);
    EXPECT_EQ(servico.pedidos().size(), 1u);
    const int gasto = saldo - servico.saldo();
    EXPECT_GT(gasto, 0);
    // The dialog's reading, in the dialog and then in his card.
    EXPECT_TRUE(lido.startsWith(QStringLiteral("Lido: 5 dado(s)"))) << lido.toStdString();
    EXPECT_EQ(nome, QStringLiteral("José Antônio Ribeiro"));
    const Ficha jose = fichaDoJose();
    ASSERT_EQ(jose.documentos.size(), 1u);
    EXPECT_EQ(jose.documentos[0].campos.value("nome"), QStringLiteral("José Antônio Ribeiro"));
    // The wizard's, in its box.
    EXPECT_TRUE(caixaDoJoseLida());
    EXPECT_EQ(j->documentoListado(rg)->situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(j->vista().gastoRodada, gasto);
}

// A reading the record card's dialog paid while the wizard held the same
// file in a box is the wizard's at its "Ler com IA": applied to the box, no
// second request, nothing spent.
TEST_F(DuasJanelas, leituraDoDialogoServeAoAssistenteAberto)
{
    const QString rg = rgDoJose("rg.png");
    j->soltar("prop", "prop:0:id", {rg});
    esperarVerificacao(j);
    assentar();
    lerNaFichaDoJose();
    EXPECT_FALSE(caixaDoJoseLida());

    lerEsperando();
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_TRUE(caixaDoJoseLida());
    EXPECT_EQ(j->documentoListado(rg)->situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(j->vista().gastoRodada, 0);
}

// The same with the file dropped unlabelled on the wizard's general zone:
// its identification takes the dialog's reading, and nothing is sent.
TEST_F(DuasJanelas, leituraDoDialogoServeAIdentificacaoNoAssistenteAberto)
{
    const QString foto = rgDoJose("IMG_0001.png");
    ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelMaisZonaGeral"), {foto}));
    esperarVerificacao(j);
    assentar();
    ASSERT_NE(j->documentoListado(foto), nullptr);
    ASSERT_EQ(j->documentoListado(foto)->situacao, SituacaoDoDoc::Nova);
    lerNaFichaDoJose();

    lerEsperando();
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(j->documentoListado(foto)->situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(j->documentoListado(foto)->leitura.nome(), QStringLiteral("José Antônio Ribeiro"));
    EXPECT_EQ(j->vista().gastoRodada, 0);
}

// A reading the wizard paid while the record card's dialog was open is the
// dialog's at its "Ler com IA": "Usar a leitura paga", no second request.
TEST_F(DuasJanelas, leituraDoAssistenteServeAoDialogoAberto)
{
    const QString rg = rgDoJose("rg.png");
    responderLeituraPaga(host, "Usar");
    QString lido, nome;
    adicionarNaFichaDoJose([&](QDialog* d) {
        achar<QLineEdit>(d, "zelDocArquivo")->setText(rgDoJose("rg jose ficha.png"));
        j->soltar("prop", "prop:0:id", {rg});
        esperarVerificacao(j);
        assentar();
        lerEsperando();
        EXPECT_TRUE(caixaDoJoseLida());
        QTest::mouseClick(achar<QPushButton>(d, "zelDocNovoLerIa"), Qt::LeftButton);
        EXPECT_TRUE(esperarAte([d] { return !lendo(d) && !verificando(d); }, 15000));
        lido = estadoDoDialogo(d);
        nome = valorNoDialogo(d, "nome");
        return gravar(d);
    });
    EXPECT_EQ(servico.pedidos().size(), 1u);
    EXPECT_TRUE(lido.endsWith(QString::fromUtf8(kJaLidoNesteDesenho))) << lido.toStdString();
    EXPECT_EQ(nome, QStringLiteral("José Antônio Ribeiro"));
    EXPECT_EQ(fichaDoJose().documentos.size(), 1u);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
