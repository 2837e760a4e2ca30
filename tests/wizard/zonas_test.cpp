/*
 * Drives the wizard's two drop areas, the general zone and a slot box, with simulated drags,
 * clicks and link activations, and checks what they hand on. The fixture keeps both widgets alive
 * for a whole test and records every delivery as a list of paths, so a test can check both how
 * often a zone delivered and which files. File choices go through a simulated host whose answers
 * the test sets beforehand. The last tests turn to looks and wording: style per state, caption
 * height, and the formats text in real windows of both faces.
 */
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "ApoioAssistente.h"
#include "ApoioResponderDialogo.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class Zonas : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        geral.aoReceber = [this](const QStringList& l) { recebidosGeral.append(l); };
        caixa.aoReceber = [this](const QStringList& l) { recebidosCaixa.append(l); };
        // The box starts in a state that takes drops and clicks; a test that needs another look
        // calls definir again.
        caixa.definir("RG", AparenciaDaCaixa::Vazia);
        geral.show();
        caixa.show();
    }

    ZonaGeral geral{&host, nullptr};
    ZonaDocumento caixa{&host, "prop:0:id", nullptr};
    // One entry per call of aoReceber, so the outer size counts deliveries and the inner list
    // holds the files of one delivery. Six files dropped together make one entry of six.
    QList<QStringList> recebidosGeral;
    QList<QStringList> recebidosCaixa;
};

// Reduces paths to file names so that expectations need no folder, and keeps the order, which the
// comparisons therefore check too.
QStringList nomes(const QStringList& caminhos)
{
    QStringList n;
    for (const QString& c : caminhos)
        n << QFileInfo(c).fileName();
    return n;
}

TEST_F(Zonas, oQueCadaZonaAceitaDeUmArrasto)
{
    QStringList seis;
    // More than a slot box takes at once: of f1 to f6 the box delivers f1 to f4, the general zone
    // all six.
    for (int i = 1; i <= 6; ++i)
        seis << pasta.png(QStringLiteral("seis/f%1.png").arg(i));
    const QString pastaComDocs = pasta.caminho("docs");
    pasta.pdf("docs/matricula.pdf", 2);
    // One folder deeper than the deed, so the case also shows that subfolders are searched.
    pasta.png("docs/sub/rg.png");
    pasta.gravar("docs/leia.txt", "x");
    pasta.gravar("textos/nota.txt", "x");
    QDir().mkpath(pasta.caminho("vazia"));
    // A folder whose name ends like a document: the suffix alone must not get it accepted as a
    // file.
    QDir().mkpath(pasta.caminho("pasta.pdf"));
    QStringList muitos;
    // Seventy files, f00 to f69, ten above what a folder may give. The returned paths are kept to
    // compare with what arrives.
    for (int i = 0; i < 70; ++i)
        muitos << pasta.gravar(QStringLiteral("muitos/f%1.jpg").arg(i, 2, 10, QLatin1Char('0')), QByteArray::number(i));

    const struct
    {
        const char* caso;
        QStringList caminhos;
        QStringList geral; // the file names the general zone delivers; empty: refused
        QStringList caixa; // the same for a slot box
    } casos[] = {
        {"foto em maiúsculas", {pasta.gravar("FOTO.JPG", "f")}, {"FOTO.JPG"}, {"FOTO.JPG"}},
        // The general zone hands on a file it does not read, so that the
        // window says it refused it and why; a slot box refuses it.
        {"texto com .jpg no meio", {pasta.gravar("foto.jpg.txt", "t")}, {"foto.jpg.txt"}, {}},
        {"um ZIP", {pasta.gravar("documentos.zip", "PK")}, {"documentos.zip"}, {}},
        // The files of a folder the wizard does not read come after its
        // documents, so that the window names them too.
        {"pasta com documentos", {pastaComDocs}, {"matricula.pdf", "rg.png", "leia.txt"}, {}},
        {"pasta só com um texto", {pasta.caminho("textos")}, {"nota.txt"}, {}},
        {"pasta vazia", {pasta.caminho("vazia")}, {}, {}},
        {"pasta com nome de PDF", {pasta.caminho("pasta.pdf")}, {}, {}},
        {"seis arquivos", seis, nomes(seis), nomes(seis.mid(0, 4))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both records start empty in each case, so entry 0 below belongs to this case's drag.
        recebidosGeral.clear();
        recebidosCaixa.clear();
        EXPECT_EQ(arrastarPara(&geral, c.caminhos), !c.geral.isEmpty());
        EXPECT_EQ(arrastarPara(&caixa, c.caminhos), !c.caixa.isEmpty());
        EXPECT_EQ(recebidosGeral.size(), c.geral.isEmpty() ? 0 : 1);
        EXPECT_EQ(recebidosCaixa.size(), c.caixa.isEmpty() ? 0 : 1);
        // A missing delivery has already failed the size check above; the guard keeps the test
        // from indexing an empty list, so the remaining cases still run.
        if (!recebidosGeral.isEmpty()) {
            EXPECT_EQ(nomes(recebidosGeral[0]), c.geral);
        }
        if (!recebidosCaixa.isEmpty()) {
            EXPECT_EQ(nomes(recebidosCaixa[0]), c.caixa);
        }
    }

    // A folder gives at most 60 of its files.
    recebidosGeral.clear();
    EXPECT_TRUE(arrastarPara(&geral, {pasta.caminho("muitos")}));
    ASSERT_EQ(recebidosGeral.size(), 1);
    EXPECT_EQ(recebidosGeral[0].size(), 60);
    // Which 60 files arrive is left open; each must only be one of the paths created above.
    for (const QString& f : recebidosGeral[0])
        EXPECT_TRUE(muitos.contains(f)) << f.toStdString();
}

// The events are built by hand because the mime data carries a web address instead of a local
// file.
TEST_F(Zonas, umEnderecoDaWebNaoEntra)
{
    auto* mime = new QMimeData;
    mime->setUrls({QUrl("https://exemplo.com.br/matricula.pdf")});
    for (QWidget* zona : {static_cast<QWidget*>(&geral), static_cast<QWidget*>(&caixa)}) {
        QDragEnterEvent entrar(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zona, &entrar);
        EXPECT_FALSE(entrar.isAccepted());
    }
    // The drop is sent although the drag was refused on entering, so the drop handler itself must
    // also deliver nothing.
    QDropEvent soltar(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&geral, &soltar);
    EXPECT_TRUE(recebidosGeral.isEmpty());
    // Drag and drop events only point at the mime data and do not own it, so it is freed here,
    // after the last event is sent.
    delete mime;
}

TEST_F(Zonas, cliqueAbreOEscolhedorDoHost)
{
    const QString rg = pasta.png("rg.png");
    QString resposta = rg;
    // The answer is captured by reference: clearing resposta later turns this same chooser into a
    // cancelled one.
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return resposta; };
    QTest::mouseClick(&geral, Qt::RightButton);
    EXPECT_TRUE(host.chamadasDe("escolherArquivoParaAbrir").isEmpty());
    QTest::mouseClick(&geral, Qt::LeftButton);
    const auto escolhas = host.chamadasDe("escolherArquivoParaAbrir");
    ASSERT_EQ(escolhas.size(), 1);
    EXPECT_EQ(escolhas[0].argumentos, (QStringList{"Documento", "PDF ou foto (*.pdf *.jpg *.jpeg *.png *.webp)"}));
    EXPECT_EQ(escolhas[0].pai, &geral);
    EXPECT_EQ(recebidosGeral, QList<QStringList>{{rg}});

    QTest::mouseClick(&caixa, Qt::LeftButton);
    EXPECT_EQ(recebidosCaixa, QList<QStringList>{{rg}});
    EXPECT_EQ(host.chamadasDe("escolherArquivoParaAbrir").last().pai, &caixa);

    // Cancelled: nothing delivered.
    resposta.clear();
    QTest::mouseClick(&geral, Qt::LeftButton);
    QTest::mouseClick(&caixa, Qt::LeftButton);
    // Still the single delivery of the first click: a cancelled choice must not arrive as a list
    // with an empty path.
    EXPECT_EQ(recebidosGeral.size(), 1);
    EXPECT_EQ(recebidosCaixa.size(), 1);
}

TEST_F(Zonas, ligacaoDaPastaCanceladaNaoMudaNada)
{
    QLabel* texto = achar<QLabel>(&geral, "zelMaisZonaGeralTexto");
    EXPECT_EQ(texto->text(),
              "Arraste ou clique para enviar um <a href='arquivo'>arquivo</a> ou <a href='pasta'>pasta</a>.");
    // The answer is prepared before the link is activated, because emit runs the connected slots
    // before it returns. The flag it gives back shows that the choice was really asked for.
    auto respondeu = responderProximaEscolha(QString());
    emit texto->linkActivated("pasta");
    EXPECT_TRUE(*respondeu);
    EXPECT_TRUE(recebidosGeral.isEmpty());
    EXPECT_TRUE(host.chamadasDe("escolherArquivoParaAbrir").isEmpty());

    pasta.pdf("escolhida/matricula.pdf", 2);
    pasta.gravar("escolhida/nota.txt", "x");
    respondeu = responderProximaEscolha(pasta.caminho("escolhida"));
    emit texto->linkActivated("pasta");
    EXPECT_TRUE(*respondeu);
    ASSERT_EQ(recebidosGeral.size(), 1);
    // The linked folder is treated like a dropped one: the text file is handed on too, after the
    // document.
    EXPECT_EQ(nomes(recebidosGeral[0]), (QStringList{"matricula.pdf", "nota.txt"}));

    // The file link is the host's chooser.
    host.responderArquivoParaAbrir = [](const QString&, const QString&) { return QString(); };
    emit texto->linkActivated("arquivo");
    // Exactly one call in the whole test, so the two folder choices above did not go through the
    // host's chooser.
    EXPECT_EQ(host.chamadasDe("escolherArquivoParaAbrir").size(), 1);
}

TEST_F(Zonas, aparenciaDeCadaEstadoEATrava)
{
    const struct
    {
        AparenciaDaCaixa estado;
        QString estilo;
        // Whether the box takes files in this state; the drop flag, the cursor, the drag and the
        // click must all agree with it.
        bool aberta;
    } casos[] = {
        {AparenciaDaCaixa::Lida,
         ".QFrame{border:1.5px solid #2ea35a;border-radius:5px;background:" + corFundo(Cor::Verde).name(QColor::HexArgb)
             + ";}",
         true},
        {AparenciaDaCaixa::Pendente,
         ".QFrame{border:1.5px solid #c99a2e;border-radius:5px;background:"
             + corFundo(Cor::Amarelo).name(QColor::HexArgb) + ";}",
         true},
        {AparenciaDaCaixa::Fechada, ".QFrame{border:1.5px dotted #6b737c;border-radius:5px;background:#00000000;}",
         false},
        {AparenciaDaCaixa::Vazia, ".QFrame{border:1.5px dashed #6b737c;border-radius:5px;background:#00000000;}", true},
    };
    const QString rg = pasta.png("rg.png");
    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return rg; };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::PrintToString(c.estado));
        recebidosCaixa.clear();
        caixa.definir("<b>texto</b>", c.estado);
        EXPECT_EQ(caixa.legenda->text(), "<b>texto</b>");
        EXPECT_EQ(caixa.styleSheet(), c.estilo);
        EXPECT_EQ(caixa.acceptDrops(), c.aberta);
        EXPECT_EQ(caixa.cursor().shape(), c.aberta ? Qt::PointingHandCursor : Qt::ArrowCursor);
        EXPECT_EQ(arrastarPara(&caixa, {rg}), c.aberta);
        QTest::mouseClick(&caixa, Qt::LeftButton);
        // An open box delivers twice, once for the drag and once for the click; a closed one
        // delivers for neither.
        EXPECT_EQ(recebidosCaixa.size(), c.aberta ? 2 : 0);
    }
    EXPECT_EQ(caixa.objectName(), "zelMaisZona_prop:0:id");

    // The look is really drawn: the frame's own style sheet names the class QFrame.
    caixa.definir("lido", AparenciaDaCaixa::Lida);
    caixa.resize(200, 60);
    // Column 0 at half of the 60 pixel height lies on the left border, away from the rounded
    // corners and the caption.
    const QColor borda = caixa.grab().toImage().pixelColor(0, 30);
    const QColor verde("#2ea35a");
    // Compares the summed channel differences, which leaves room for blending at the edge. The
    // green is 46, 163, 90: a pixel of 60, 170, 100 differs by 31 and passes, a white one by 466
    // and fails.
    EXPECT_LT(std::abs(borda.red() - verde.red()) + std::abs(borda.green() - verde.green())
                  + std::abs(borda.blue() - verde.blue()),
              60)
        << borda.name().toStdString();
}

} // namespace

namespace {

TEST_F(Zonas, aAlturaDoTextoAcompanhaOTexto)
{
    caixa.definir("<b>RG</b>", AparenciaDaCaixa::Vazia);
    const int curta = caixa.legenda->heightForWidth(120);
    caixa.definir("<b>RG</b><br>" + QString("palavra ").repeated(40), AparenciaDaCaixa::Pendente);
    const int longa = caixa.legenda->heightForWidth(120);
    EXPECT_GT(longa, 3 * curta);
    // Back to the short text under yet another state: the height must return to the first value,
    // with nothing kept from the long caption.
    caixa.definir("<b>RG</b>", AparenciaDaCaixa::Lida);
    EXPECT_EQ(caixa.legenda->heightForWidth(120), curta);
}

// The formats the drop zones of both faces name are those the wizard takes
// and its refusal names: every suffix it accepts, one text for all.
TEST_F(Zonas, asZonasNomeiamOsFormatosQueOAssistenteLe)
{
    const QString formatos = QString::fromUtf8(kFormatosLidos);
    // Suffixes are looked up in capitals, except jpeg, which the text covers under JPG.
    for (const QString& sufixo : kExt)
        EXPECT_TRUE(formatos.contains(sufixo == "jpeg" ? QString("JPG") : sufixo.toUpper())) << sufixo.toStdString();
    for (const bool importar : {false, true}) {
        SCOPED_TRACE(importar ? "face automática" : "face dos cartões");
        const auto j = janela(true, tabelaDosDonos(), importar);
        auto* zona = achar<ZonaGeral>(j.get(), importar ? "zelImportarZona" : "zelMaisZonaGeral");
        ASSERT_NE(zona, nullptr);
        QStringList textos;
        for (const QLabel* rotulo : zona->findChildren<QLabel*>())
            textos << rotulo->text();
        // Counts over all labels of the zone, so a face that leaves the formats out fails, and so
        // does one that names them twice. The line break in the join keeps two neighbouring labels
        // from forming a match together.
        EXPECT_EQ(textos.join('\n').count(formatos), 1) << textos.join('\n').toStdString();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
