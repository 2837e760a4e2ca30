/*
 * Checks the reply letter to the registry office: when it is composed, which file name is
 * suggested, what the written .docx holds and what the status line says. The fixture answers the
 * save dialog with destino and records each suggested name in sugeridos; an empty destino stands
 * for a cancelled dialog. A test that wants a file therefore sets destino before clicking
 * "zelDevWord". Two tests read the written file back through a Python script, and one of them also
 * converts it to PDF; they depend on tools outside the program and check for them.
 */
#include <QJsonArray>
#include <QJsonDocument>

#include "ApoioDevolutivas.h"
#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"
#include "ApoioRegistrosDoCrea.h"
#include "formats/DocxSimples.h"
#include "registry_rules/Acompanhamento.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Escritorio.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;
using ApoioFormatos::kPython;
using ApoioFormatos::rodar;
using ApoioFormatos::temPythonDocx;

// The path is built by joining adjacent literals at compile time, so ZELVAR_RAIZ has to be a
// string literal.
const QString kLeitor = QStringLiteral(ZELVAR_RAIZ "/tests/registry_windows/resposta_docx.py");
const QString kConversor = QStringLiteral(ZELVAR_RAIZ "/tests/formats/docx_para_pdf.sh");

class DevolutivasWord : public Devolutivas
{
protected:
    void SetUp() override
    {
        Devolutivas::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without a folder to write in.
        ASSERT_TRUE(saida.isValid());
        // Captures this and reads destino when the dialog is asked for, not now, so a test can set
        // or change it at any time before the click.
        host.responderArquivoParaSalvar = [this](const QString&, const QString& nome, const QString&) {
            sugeridos << nome;
            return destino;
        };
    }

    // The folder and what was written in it are removed along with the fixture, so files must be
    // read back within the same test.
    QTemporaryDir saida;
    QString destino;
    QStringList sugeridos;
};

TEST_F(DevolutivasWord, nomeSugeridoComAPrenotacaoSemOQueOSistemaRecusa)
{
    abrir();
    // Used by the case with an empty protocol number, where the name falls back on the note's
    // date, 4 March 2025, written 04-03-2025. The slash in "12/2024" likewise becomes a hyphen.
    w<QDateEdit>("zelDevData")->setDate(QDate(2025, 3, 4));
    const struct
    {
        const char* prenotacao;
        const char* nome;
    } casos[] = {
        {"45.871", "Resposta - prenotação 45.871.docx"},
        {"", "Resposta - nota de 04-03-2025.docx"}, // never "prenotação .docx"
        {"12/2024", "Resposta - prenotação 12-2024.docx"},
    };
    // destino stays empty throughout, so no case writes a file; the name is recorded before the
    // cancelled answer goes back.
    for (const auto& c : casos) {
        campo("zelDevPrenotacao")->setText(QString::fromUtf8(c.prenotacao));
        clicar("zelDevWord");
        EXPECT_EQ(sugeridos.last(), QString::fromUtf8(c.nome)) << c.prenotacao;
    }
    const auto chamada = host.chamadasDe("escolherArquivoParaSalvar").last();
    EXPECT_EQ(chamada.argumentos.value(0), "Resposta ao cartório");
    EXPECT_EQ(chamada.argumentos.value(2), "Word (*.docx)");
}

TEST_F(DevolutivasWord, cartaVaziaECompostaMesmoComOSalvarCancelado)
{
    Profissional p;
    p.nome = "Ana Paula Ribeiro";
    p.crea = "GO-12345/D";
    p.credenciamento = "ABCD";
    ASSERT_TRUE(gravarProfissional(p));
    NotaDevolutiva n;
    n.prenotacao = "45.871";
    n.dataNota = QDate(2025, 3, 4);
    n.exigencias = {exigencia("Apresentar o CCIR.", CategoriaExig::CertidoesImovel, Responsavel::Proprietario)};
    guardarNota(n);
    abrir();
    // A marker: cancelling must leave the status as it was, with neither success nor error.
    w<QLabel>("zelDevEstado")->setText("antes");
    clicar("zelDevWord"); // destino empty: cancelled
    const QString carta = w<QPlainTextEdit>("zelDevMinutaTexto")->toPlainText();
    janela->coletar();
    // The expected letter comes from the same function, given the note and the professional, so
    // this proves which data reach it and not its wording. The next line checks one literal piece.
    EXPECT_EQ(carta, minutaResposta(janela->notaEditada(), {p.nome, p.crea, p.credenciamento}));
    EXPECT_TRUE(carta.contains("Ana Paula Ribeiro"));
    EXPECT_EQ(estado(), "antes");
    EXPECT_TRUE(host.chamadasDe("abrirArquivo").isEmpty());

    // A letter already written is kept as the user left it.
    w<QPlainTextEdit>("zelDevMinutaTexto")->setPlainText("Minha carta");
    clicar("zelDevWord");
    EXPECT_EQ(w<QPlainTextEdit>("zelDevMinutaTexto")->toPlainText(), "Minha carta");
}

// The letter as a word processor reads it signs with the registration as
// typed: a council the text names gets no "CREA" before it.
TEST_F(DevolutivasWord, assinaturaComORegistroComoDigitado)
{
    if (!temPythonDocx())
        FALTA_FERRAMENTA("python3-docx ausente");
    NotaDevolutiva n;
    n.dataNota = QDate(2025, 3, 4);
    n.prenotacao = "45.871";
    n.exigencias = {exigencia("Apresentar o CCIR.", CategoriaExig::CertidoesImovel, Responsavel::Proprietario)};
    guardarNota(n);
    abrir();
    destino = saida.filePath("resposta.docx");
    // The rounds share one window and one output path, so each click must replace the file of the
    // round before for the lines read back to match.
    for (const RegistroDoCrea& r : kRegistrosDoCrea) {
        Profissional p;
        p.nome = "Ana Paula Ribeiro";
        p.crea = QString::fromUtf8(r.digitado);
        ASSERT_TRUE(gravarProfissional(p));
        w<QPlainTextEdit>("zelDevMinutaTexto")->clear(); // composed again, with this registration
        clicar("zelDevWord");
        const ApoioFormatos::Execucao lido = rodar(kPython, {kLeitor, destino});
        ASSERT_EQ(lido.codigo, 0) << lido.saida.toStdString();
        QStringList linhas;
        for (const QJsonValue& p : QJsonDocument::fromJson(lido.saida.toUtf8()).object().value("paragrafos").toArray())
            linhas << p.toObject().value("texto").toString();
        // Takes the last occurrence, since the signature closes the letter and the name might also
        // stand earlier in it.
        const qsizetype nome = linhas.lastIndexOf("Ana Paula Ribeiro");
        // Without this stop, a name not found gives -1, and the next check would compare the
        // letter's first line with the registration.
        ASSERT_GE(nome, 0) << r.digitado;
        EXPECT_EQ(linhas.value(nome + 1), QString::fromUtf8(r.impresso)) << r.digitado;
        // Counts in the whole letter whatever the case, so a "CREA" added anywhere, not only on
        // the signature line, changes the total.
        EXPECT_EQ(linhas.join('\n').count("crea", Qt::CaseInsensitive), creaNoImpresso(r)) << r.digitado;
    }
}

// A note without its date gets no letter composed, where today's date, or
// none, would stand for the note's, and no deadline counted from today:
// the status says why. Once the date is given, the deadline counts from it
// and the letter names it.
TEST_F(DevolutivasWord, semADataDaNotaNaoHaCartaNemPrazo)
{
    NotaDevolutiva n;
    n.cartorio = "Registro de Imóveis de Silvânia";
    n.prenotacao = "45.871";
    n.exigencias = {exigencia("Apresentar o CCIR.", CategoriaExig::CertidoesImovel, Responsavel::Proprietario)};
    guardarNota(n);
    abrir();
    // Reads the label afresh on each call, as its text changes once the date is given.
    const auto prazo = [this] { return w<QLabel>("zelDevPrazo")->text(); };
    EXPECT_EQ(prazo(),
              QString("<span style='color:%1'>informe a data da nota</span>").arg(corTexto(Cor::Amarelo).name()));
    // Both ways to a letter must refuse alike: same message, and the box still empty afterwards.
    for (const char* botao : {"zelDevMinuta", "zelDevWord"}) {
        clicar(botao);
        EXPECT_EQ(estado(), erroHtml("Data da nota: informe a data da nota devolutiva antes de escrever a resposta."))
            << botao;
        EXPECT_TRUE(w<QPlainTextEdit>("zelDevMinutaTexto")->toPlainText().isEmpty()) << botao;
    }
    // The refusal comes before the save dialog, so no name was ever suggested.
    EXPECT_TRUE(sugeridos.isEmpty());

    w<QDateEdit>("zelDevData")->setDate(QDate(2025, 3, 4));
    // Thirty days on: 27 days take 4 March to 31 March, and 3 more give 3 April.
    EXPECT_EQ(w<QDateEdit>("zelDevVencimento")->date(), QDate(2025, 4, 3));
    // The wording and colour depend on the day the test runs, so they are computed for today
    // instead of being written out.
    const PrazoDaNota esperado = prazoDaPrenotacao(QDate::currentDate(), QDate(2025, 4, 3));
    EXPECT_EQ(prazo(), QString("<span style='color:%1'>%2</span>").arg(corTexto(esperado.cor).name(), esperado.texto));
    clicar("zelDevMinuta");
    EXPECT_TRUE(w<QPlainTextEdit>("zelDevMinutaTexto")->toPlainText().contains("nota devolutiva de 04/03/2025,"));
    // A deadline typed stays when the date changes; one the date gave follows it.
    w<QDateEdit>("zelDevData")->setDate(QDate(2025, 3, 10));
    // The deadline came from the date, so it moves along: 10 March plus 30 days is 9 April.
    EXPECT_EQ(w<QDateEdit>("zelDevVencimento")->date(), QDate(2025, 4, 9));
    w<QDateEdit>("zelDevVencimento")->setDate(QDate(2025, 5, 2));
    w<QDateEdit>("zelDevData")->setDate(QDate(2025, 3, 11));
    // Following the date would have given 10 April; the typed 2 May is kept.
    EXPECT_EQ(w<QDateEdit>("zelDevVencimento")->date(), QDate(2025, 5, 2));
}

TEST_F(DevolutivasWord, umParagrafoJustificadoDeOnzePontosPorLinhaDaCarta)
{
    if (!temPythonDocx())
        FALTA_FERRAMENTA("python3-docx ausente");
    abrir();
    // Chosen to be awkward: blank lines, accents, a dash, and the characters &, <, > and quotes,
    // some of which XML reserves. Each must come back exactly as typed.
    const QStringList linhas = {"Ao Oficial do Cartório de Registro de Imóveis de Silvânia",
                                "",
                                "Ref.: prenotação nº 45.871 — exigências & respostas <atendidas>",
                                "1. Apresentar o CCIR: \"anexo\".",
                                "",
                                "Atenciosamente,"};
    w<QPlainTextEdit>("zelDevMinutaTexto")->setPlainText(linhas.join('\n'));
    destino = saida.filePath("Resposta - prenotação 45.871.docx");
    clicar("zelDevWord");
    EXPECT_EQ(estado(), "Resposta gravada: Resposta - prenotação 45.871.docx");
    EXPECT_EQ(host.chamadasDe("abrirArquivo").value(0).argumentos, QStringList{destino});

    const ApoioFormatos::Execucao r = rodar(kPython, {kLeitor, destino});
    ASSERT_EQ(r.codigo, 0) << r.saida.toStdString();
    const QJsonObject lido = QJsonDocument::fromJson(r.saida.toUtf8()).object();
    // An A4 page, upright, in millimetres.
    EXPECT_EQ(lido.value("paginaMm").toArray(), QJsonArray({210, 297}));
    EXPECT_EQ(lido.value("tabelas").toInt(), 0);
    const QJsonArray paragrafos = lido.value("paragrafos").toArray();
    // Blank lines count as paragraphs of their own. Fatal, as the loop below indexes both lists
    // with the same i.
    ASSERT_EQ(paragrafos.size(), linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const QJsonObject p = paragrafos[i].toObject();
        EXPECT_EQ(p.value("texto").toString(), linhas[i]) << i;
        // The text python-docx gives for its justified alignment value.
        EXPECT_EQ(p.value("alinhamento").toString(), "JUSTIFY (3)") << i;
        EXPECT_EQ(p.value("depoisPt").toDouble(), 8.0) << i;
        EXPECT_FALSE(p.value("negrito").toBool()) << i;
        // A blank line has no characters to carry a size. For the others, a list with the single
        // entry 11 means that no part of the line has another size.
        if (!linhas[i].isEmpty()) {
            EXPECT_EQ(p.value("tamanhos").toArray(), QJsonArray({11.0})) << i;
        }
    }

    const ApoioFormatos::Execucao pdf = rodar(QStringLiteral("bash"), {kConversor, saida.filePath("pdf"), destino});
    // Exit code 77 is taken as the converter lacking LibreOffice; any other code except 0 is a
    // real failure.
    if (pdf.codigo == 77)
        FALTA_FERRAMENTA("LibreOffice ausente");
    EXPECT_EQ(pdf.codigo, 0) << pdf.saida.toStdString();
    // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and an
    // empty PDF.
    EXPECT_GT(QFileInfo(saida.filePath("pdf/Resposta - prenotação 45.871.pdf")).size(), 0);
}

TEST_F(DevolutivasWord, nomeDoArquivoGravadoApareceComoTextoNaoComoMarcacao)
{
    abrir();
    w<QPlainTextEdit>("zelDevMinutaTexto")->setPlainText("Carta");
    // Needs a file system that accepts < and > in names, which Windows does not.
    destino = saida.filePath("<b>resposta<i> & cia.docx");
    clicar("zelDevWord");
    EXPECT_EQ(estado(), "Resposta gravada: &lt;b&gt;resposta&lt;i&gt; &amp; cia.docx");
    // The label renders rich text, which is why the name has to be escaped: unescaped, the tags
    // would vanish into formatting.
    EXPECT_EQ(w<QLabel>("zelDevEstado")->textFormat(), Qt::RichText);
    // Escaping concerns the display only; the file on disk bears the name as chosen.
    EXPECT_TRUE(QFileInfo::exists(destino));
}

TEST_F(DevolutivasWord, arquivoQueNaoPodeSerGravadoMostraOErroDoGravador)
{
    abrir();
    w<QPlainTextEdit>("zelDevMinutaTexto")->setPlainText("Carta");
    // These folders are never created, so the file cannot be opened for writing.
    destino = saida.filePath("nao/existe/resposta.docx");
    clicar("zelDevWord");
    QString erro;
    // Calls the writer directly on the same path to get its own error text, which the status must
    // repeat. The failure lies in the path, so empty text will do.
    ASSERT_FALSE(DocxSimples::escrever(destino, QString(), false, &erro));
    // Pins the start of the message, so that an empty error on both sides cannot pass as a match.
    EXPECT_TRUE(erro.startsWith("Não foi possível criar o arquivo")) << erro.toStdString();
    EXPECT_EQ(estado(), erroHtml(erro));
    EXPECT_TRUE(host.chamadasDe("abrirArquivo").isEmpty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
