/*
 * Drives the reconstitution window through its PDF and Word buttons and checks what a study leaves
 * behind: the file, the status line, the estudoGerado mark in the drawing's block and the state of
 * the checklist item. Most tests fill the drawing first and then open the window, so that it
 * starts with a run already made. The save dialog is answered by the fixture, from a queue of
 * paths or with the suggested name. The last test goes the whole way, from choosing a deed to both
 * documents.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "ApoioFerramentas.h"
#include "ApoioJanela.h"
#include "ApoioPdf.h"
#include "ApoioServicoSimulado.h"
#include "formats/OdsWriter.h"
#include "formats/Pdf.h"
#include "registry_rules/checklist/Checklist.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Joined at compile time, so QUARVEL_AMOSTRAS must be defined as a string literal.
const QString kDeed = QStringLiteral(QUARVEL_AMOSTRAS "/matricula-23456.pdf");

class Estudo : public ComJanela
{
protected:
    // Deleted with its contents when the fixture is destroyed, after TearDown has closed the
    // windows.
    QTemporaryDir pasta;
    QStringList salvarComo; // the paths the save dialog answers, in order

    void SetUp() override
    {
        ComJanela::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test writes to an
        // invalid folder.
        ASSERT_TRUE(pasta.isValid());
        // An empty queue accepts the suggested name inside the temporary folder; otherwise each
        // request uses up one answer. An empty string in the queue plays the cancelled dialog.
        host.responderArquivoParaSalvar = [this](const QString&, const QString& nome, const QString&) {
            return salvarComo.isEmpty() ? pasta.filePath(nome) : salvarComo.takeFirst();
        };
    }

    // A drawing with its identification block, its neighbour segments and
    // a run already made when the window opens.
    void desenhoComEstudo(const QJsonObject& identificacao)
    {
        desenho()->definirBloco(identificacao);
        desenho()->definirConfrontantes(
            QJsonDocument::fromJson(R"([{"nome": " Ana "}, {"nome": "Ana"}, {"nome": ""}, {"nome": "Bento"}])")
                .array());
        // Deed and survey describe the same square: from (0,0) the courses N, E, S, W of 100 m
        // pass (0,100), (100,100) and (100,0) and close, in the order of quadradoDe. Call this
        // before abrir(), so that the window finds the block.
        guardar({{"lances", lancesDoQuadrado(100)},
                 {"levantamento", pontosJson(quadradoDe(100))},
                 {"partida", QJsonArray{0, 0}},
                 {"pontoInicial", "marco 1"},
                 {"alertas", QJsonArray{"leitura antiga"}}});
    }
};

} // namespace

TEST_F(Estudo, pdfEWordComNomeSugeridoGuardamOEstudoGerado)
{
    desenhoComEstudo({{"imovel", "Fazenda Boa Vista"}, {"matricula", "12.345/2"}, {"municipioComarca", "Silvânia/GO"}});
    abrir();
    clicar("zelRecPdf");
    const HostSimulado::Chamada pedido = host.chamadasDe("escolherArquivoParaSalvar").last();
    // The slash of 12.345/2 would separate folders in a path, so the file name has a hyphen, while
    // the document's text keeps the slash.
    EXPECT_EQ(pedido.argumentos,
              (QStringList{"Estudo em PDF", "Reconstituição da matrícula 12.345-2.pdf", "PDF (*.pdf)"}));
    const QString pdf = pasta.filePath(QStringLiteral("Reconstituição da matrícula 12.345-2.pdf"));
    EXPECT_TRUE(pdfCompleto(pdf));
    EXPECT_EQ(estado(), QStringLiteral("Estudo gravado: Reconstituição da matrícula 12.345-2.pdf"));
    EXPECT_EQ(host.chamadasDe("abrirArquivo").last().argumentos, QStringList{pdf});
    // One write of the block for one study: opening the window added none, and the Word study
    // below brings the count to 2.
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 1);
    EXPECT_TRUE(bloco().value("estudoGerado").toBool());

    clicar("zelRecDocx");
    EXPECT_EQ(host.chamadasDe("escolherArquivoParaSalvar").last().argumentos,
              (QStringList{"Estudo em Word", "Reconstituição da matrícula 12.345-2.docx", "Word (*.docx)"}));
    const QString docx = pasta.filePath(QStringLiteral("Reconstituição da matrícula 12.345-2.docx"));
    QFile f(docx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A .docx is a ZIP archive, so the ODS writer's reader can list its parts.
    EXPECT_EQ(OdsWriter::readZip(f.readAll()).size(), 6u);
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 2);

    // Reading the text needs external tools, so this comes last and the checks above run without
    // them.
    if (!ApoioPdf::temLeitoresDePdf())
        FALTA_FERRAMENTA("poppler-utils ou qpdf ausente");
    const QString texto = ApoioPdf::textoDoPdf(pdf);
    for (const QString& trecho : {QStringLiteral("Fazenda Boa Vista"), QStringLiteral("12.345/2"),
                                  QStringLiteral("Silvânia/GO"), QStringLiteral("Ponto inicial na matrícula: marco 1"),
                                  QStringLiteral("leitura antiga"), QStringLiteral("Bento")})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString();
    // The survey's neighbours, one per segment: Ana twice.
    EXPECT_EQ(texto.count(QStringLiteral("Ana")), 2);
}

TEST_F(Estudo, canceladoOuFalhoNaoMarcaOEstudo)
{
    desenhoComEstudo({{"imovel", "Fazenda Boa Vista"}});
    abrir();
    // Cancelling is no error: the status stays empty.
    salvarComo = {QString()};
    clicar("zelRecPdf");
    // Without a matricula the suggested name falls back to the imovel.
    EXPECT_EQ(host.chamadasDe("escolherArquivoParaSalvar").last().argumentos[1],
              QStringLiteral("Reconstituição da matrícula Fazenda Boa Vista.pdf"));
    EXPECT_EQ(estado(), QString());
    salvarComo = {pasta.filePath(QStringLiteral("nao/existe/estudo.pdf"))};
    clicar("zelRecPdf");
    EXPECT_EQ(estado(), erroHtml("não foi possível gravar o PDF: arquivo ou pasta inexistente (No such file or "
                                 "directory)"));
    salvarComo = {pasta.filePath(QStringLiteral("nao/existe/estudo.docx"))};
    clicar("zelRecDocx");
    EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:")));
    EXPECT_TRUE(estado().contains(QStringLiteral("Não foi possível criar o arquivo")));
    EXPECT_EQ(desenho()->gravacoesDe(kChaveRec), 0);
    EXPECT_TRUE(host.chamadasDe("abrirArquivo").isEmpty());
    fechar();
    // Looked at again after closing, so that a mark written on the way out would be noticed too.
    EXPECT_FALSE(bloco().value("estudoGerado").toBool());
}

TEST_F(Estudo, depoisDoEstudoOChecklistMarcaAReconstituicao)
{
    desenhoComEstudo({{"imovel", "Fazenda Boa Vista"}});
    desenho()->definirChecklist(
        QJsonArray{QJsonObject{{"grupo", "Peças técnicas"}, {"nome", "Reconstituição da poligonal"}, {"estado", 0}}});
    host.registrarGanchoDoChecklist([this] { sincronizarChecklist(&host); });
    // The block already holds a run but no study, and the item must stay at 0. This shows that the
    // 1 at the end comes from the study.
    host.dispararGanchoDoChecklist();
    EXPECT_EQ(desenho()->lerChecklist()[0].toObject().value("estado").toInt(), 0);
    abrir();
    clicar("zelRecDocx");
    // The item is read after the hook has run again, since it is the hook that calls
    // sincronizarChecklist.
    host.dispararGanchoDoChecklist();
    EXPECT_EQ(desenho()->lerChecklist()[0].toObject().value("estado").toInt(), 1);
}

TEST_F(Estudo, semDesenhoOEstudoSaiSemOsDadosDoImovel)
{
    desenhoComEstudo({{"imovel", "Fazenda Boa Vista"}, {"matricula", "77"}});
    abrir();
    // Taken away after the window has loaded courses and run, so the study can still be made. From
    // here on desenho() has no drawing, and bloco() can't be used.
    host.definirDesenho(nullptr);
    clicar("zelRecPdf");
    EXPECT_EQ(host.chamadasDe("escolherArquivoParaSalvar").last().argumentos[1],
              QStringLiteral("Reconstituição da matrícula .pdf"));
    EXPECT_EQ(estado(), QStringLiteral("Estudo gravado: Reconstituição da matrícula .pdf"));
}

// The demonstration with the sample farm: its deed read by the stand-in
// service, the perimeter and the first monument picked, the run, both
// documents. With ZELVAR_RECONSTITUICAO_SAIDA set, the documents and a
// picture of each tab go into that folder.
TEST_F(Estudo, demonstracaoComAFazendaDeAmostra)
{
    ServicoLigado servico;
    ASSERT_TRUE(servico.ligar());
    // Removes settings an earlier run may have left; a missing file does no harm, as remove() just
    // returns false.
    QFile::remove(pastaBase() + QStringLiteral("/config.json"));
    // Without the variable the output goes to the temporary folder and disappears with it. A
    // folder named there must already exist, because saving a picture doesn't create it.
    const QString saida = qEnvironmentVariable("ZELVAR_RECONSTITUICAO_SAIDA", pasta.path());
    host.definirDesenho(DesenhoSimulado::amostra());
    host.responderArquivoParaAbrir = [](const QString&, const QString&) { return kDeed; };
    abrir();
    janela->resize(1020, 700);
    escolherEEsperar();
    EXPECT_EQ(filho<QLabel>("zelRecArquivo")->text(), QStringLiteral("matricula-23456.pdf"));
    clicar("zelRecLer");
    // The service answers later, so the event loop runs until the nine courses are in the table,
    // for at most 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lances()->rowCount() == 9; }, 20000)) << estado().toStdString();
    filho<QDoubleSpinBox>("zelRecDeclinacao")->setValue(-21.3);
    // Gives the window a moment to handle pending events before its picture is taken.
    QTest::qWait(50);
    janela->grab().save(saida + QStringLiteral("/aba1.png"));

    std::vector<QPointF> perimetro;
    // Other layers hold points too, so the perimeter takes those of VERTICES, in the order the
    // drawing lists them.
    for (const QuarvelPonto& p : desenho()->lerPontos())
        if (p.camada == QStringLiteral("VERTICES"))
            perimetro.push_back(QPointF(p.x, p.y));
    ASSERT_EQ(perimetro.size(), 8u);
    // The click lands 5 units from the first vertex, by 4 and -3, and not exactly on it.
    escolher(perimetro, perimetro.front() + QPointF(4, -3));
    clicar("zelRecReconstituir");
    EXPECT_TRUE(filho<QLabel>("zelRecResultado")->text().contains(QStringLiteral("8 coincidem")))
        << filho<QLabel>("zelRecResultado")->text().toStdString();
    EXPECT_TRUE(filho<QLabel>("zelRecResultado")->text().endsWith(QStringLiteral(" · 1 sem medida")));
    QTest::qWait(50);
    janela->grab().save(saida + QStringLiteral("/aba2.png"));

    // Answers are used in the order of the clicks, so the PDF must be asked for first.
    salvarComo = {saida + QStringLiteral("/estudo-amostra.pdf"), saida + QStringLiteral("/estudo-amostra.docx")};
    clicar("zelRecPdf");
    EXPECT_EQ(estado(), QStringLiteral("Estudo gravado: estudo-amostra.pdf"));
    clicar("zelRecDocx");
    EXPECT_EQ(estado(), QStringLiteral("Estudo gravado: estudo-amostra.docx"));
    filho<QTabWidget>("zelRecAbas")->setCurrentIndex(2);
    QTest::qWait(50);
    janela->grab().save(saida + QStringLiteral("/aba3.png"));
    EXPECT_TRUE(pdfCompleto(saida + QStringLiteral("/estudo-amostra.pdf")));
    EXPECT_TRUE(bloco().value("estudoGerado").toBool());
    EXPECT_EQ(desenho()->textos().size() - 2, 9u); // the sample's two texts and L1…L9
}

} // namespace ZELVAR_ARQUIVO
} // namespace
