/*
 * Drives the budget editor window through its buttons, from typed values to proposal files, the
 * field list of neighbours and the conversion into a project. A test usually opens the editor on
 * the budget built by comTrechos(), with an office saved by escritorioCompleto() first when a
 * proposal number is involved. It then clicks and compares the status text, the stored budgets,
 * the number counter, the drawing and the files written. The simulated host stands for the
 * surrounding program: it answers the save dialog and records the calls it receives. Where outside
 * programs are at hand, they read the written files independently of the code that made them.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <limits>
#include <optional>

#include "ApoioFerramentas.h"
#include "ApoioGravacaoAoLado.h"
#include "ApoioOrcamento.h"
#include "ApoioPdf.h"
#include "budget/Conversao.h"
#include "records/FichasDesenho.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Escritorio.h"
#include "storage/Orcamentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The starting code of -1 matters: a run that gave no result compares unequal to 0, so callers
// treat it as a failure without a separate flag.
struct Saida
{
    int codigo = -1;
    QString texto;
};

// Runs a program to its end and blocks for up to 180000 ms, three minutes. One that cannot start
// or does not finish in that time gives the default Saida, code -1 and no text. Only standard
// output is returned, decoded as UTF-8, so an error message printed to standard error does not
// show up in texto.
Saida rodar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(180000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// The shell's own command -v exits with 0 when it can resolve the name, so the tool is looked up
// and not started. The name is joined to the command line without quotes: pass a plain program
// name.
bool temPrograma(const QString& nome)
{
    return rodar(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v ") + nome}).codigo == 0;
}

// The length of 1234.5 needs both a thousands point and a decimal comma when written the Brazilian
// way, which the field list test relies on (1.234,5). A section left without geometria still has
// its length, but gives the conversion no guide line to draw.
Trecho trecho(TipoVizinho vizinho, const QString& nome, std::vector<QPointF> geometria = {})
{
    Trecho t;
    t.comprimento = 1234.5;
    t.marcos = 4;
    t.vizinho = vizinho;
    t.nomeVizinho = nome;
    t.geometria = std::move(geometria);
    return t;
}

// The sample's budget with five sections: the 2nd and 4th certified, names
// with ";" and "=" and one neighbour written two ways.
Orcamento comTrechos()
{
    Orcamento o;
    o.aplicarPerfil(PerfilRegiao());
    o.aplicarTipo(tiposPadrao().front());
    o.imovel = QStringLiteral("Fazenda Boa Esperança");
    o.cliente = QStringLiteral("Ana");
    o.municipio = QStringLiteral("Silvânia");
    // Only the first two sections have points, which is why a conversion reports 2 sections drawn.
    // The field list leaves the certified ones out, so it holds sections 1, 3 and 5. Changing the
    // order, the kinds or the names here changes the expected numbers in several tests below.
    o.trechos = {trecho(TipoVizinho::NaoCertificado, QStringLiteral("JOSÉ  da silva"), {{0, 0}, {1234.5, 0}}),
                 trecho(TipoVizinho::Certificado, QStringLiteral("Jose da Silva"), {{1234.5, 0}, {1234.5, 10}}),
                 trecho(TipoVizinho::NaoCertificado, QStringLiteral("Silva; Souza")),
                 trecho(TipoVizinho::Certificado, QStringLiteral("Prefeitura")),
                 trecho(TipoVizinho::NaoCertificado, QStringLiteral("=1+1"))};
    return o;
}

// Saves an office with the name, the person in charge and the prefix filled in. proximoNumero is
// the counter behind the next proposal: 1 leads to TF-year/001. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void escritorioCompleto(int proximoNumero = 1)
{
    Escritorio e;
    e.empresa = QStringLiteral("Terra Firme Agrimensura");
    e.responsavel = QStringLiteral("Eng. Maria Souza");
    e.prefixo = QStringLiteral("TF");
    e.proximoNumero = proximoNumero;
    ASSERT_TRUE(gravarEscritorio(e));
}

} // namespace

// Two rounds with an office that cannot sign a proposal, first with nothing saved and then with a
// document number that does not check. In both the export has to stop before a number is taken or
// a budget stored, and bring up the office window where the data can be corrected.
TEST_F(EditorDoOrcamento, escritorioIncompletoAbreAJanelaDoEscritorio)
{
    abrir();
    clicarEm("zelOrcPdf");
    EXPECT_TRUE(estado().contains(QStringLiteral("Preencha o nome do escritório e responsável técnico no Escritório "
                                                 "antes de gerar a proposta.")))
        << estado().toStdString();
    EXPECT_NE(janelaAberta(QStringLiteral("zelEscritorioDialog")), nullptr);
    EXPECT_TRUE(orcamentos().empty()); // nothing numbered or saved
    EXPECT_TRUE(em<QLineEdit>("zelOrcNumero")->text().isEmpty());

    // Complete, with a CNPJ its own form refuses: not printed on a proposal.
    fecharJanelas();
    escritorioCompleto();
    // Read back and changed in one field, so that the document is all that separates this office
    // from a complete one.
    Escritorio e = escritorio();
    // Under the CNPJ rule the first twelve digits 123456780001 call for the check digits 95, so 90
    // has the right first digit and the wrong second one. The length and punctuation are correct,
    // which leaves the check digits as the reason for refusal.
    e.documento = QStringLiteral("12.345.678/0001-90");
    ASSERT_TRUE(gravarEscritorio(e));
    abrir();
    clicarEm("zelOrcPdf");
    EXPECT_EQ(estado(), erroHtml(QStringLiteral("Corrija no Escritório antes de gerar a proposta: Documento: os "
                                                "dígitos verificadores do CNPJ não conferem.")));
    EXPECT_NE(janelaAberta(QStringLiteral("zelEscritorioDialog")), nullptr);
    EXPECT_TRUE(orcamentos().empty());
}

// Every way the editor stores its budget refuses a typed value that fails
// its check first: no proposal number handed out, no file, no project.
TEST_F(EditorDoOrcamento, valorRecusadoNaoExportaNemConverte)
{
    // The office is complete, so a refusal cannot come from it and has to come from the typed
    // value.
    escritorioCompleto();
    for (const char* acao : {"zelOrcPdf", "zelOrcDocx", "zelOrcConverter"}) {
        fecharJanelas();
        abrirCom(comTrechos());
        // Being asked for a path is already a failure, since the check of the fields comes before
        // the save dialog. The empty answer then counts as a cancelled dialog, so no file is
        // written even when the test fails.
        host.responderArquivoParaSalvar = [](const QString&, const QString&, const QString&) {
            ADD_FAILURE() << "perguntou onde gravar";
            return QString();
        };
        em<QLineEdit>("zelOrcUf")->selectAll();
        // Typed key by key over the selected text, so that the value enters the field as a user's
        // edit does; ZZ is two letters long but no Brazilian state.
        QTest::keyClicks(em<QLineEdit>("zelOrcUf"), QStringLiteral("ZZ"));
        clicarEm(acao);
        EXPECT_TRUE(estado().contains(QStringLiteral("UF: ")));
        EXPECT_TRUE(em<QLineEdit>("zelOrcNumero")->text().isEmpty()) << acao;
        // Called with false, the function tells the next number without taking it: the same 001 is
        // expected in all three rounds.
        EXPECT_EQ(proximoNumeroProposta(false), QStringLiteral("TF-%1/001").arg(QDate::currentDate().year()));
        EXPECT_TRUE(orcamentos().empty()) << acao;
        EXPECT_TRUE(desenho()->lerDados(QStringLiteral("zelvarProjeto")).isEmpty()) << acao;
        // The editor still holds an edit that was never stored. Discard is the answer given for
        // it, so that nothing reaches the store between one round and the next.
        responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar");
    }
}

// Three exports of one budget: a PDF cancelled at the save dialog, a PDF and a Word document. The
// first click takes number 001 and saves the budget; the next two must reuse both, so one budget
// stays stored and the counter stays at 002.
TEST_F(EditorDoOrcamento, propostaEmPdfEWordComONumeroReservado)
{
    escritorioCompleto();
    abrirCom(comTrechos());
    QTemporaryDir pasta;
    QStringList nomes;
    // The callback below captures this by reference, so one callback first answers as a cancelled
    // dialog, with an empty path, and later as an accepted one.
    bool cancelar = true;
    host.responderArquivoParaSalvar = [&](const QString&, const QString& nome, const QString&) {
        nomes << nome;
        return cancelar ? QString() : pasta.path() + QLatin1Char('/') + nome;
    };
    clicarEm("zelOrcPdf"); // cancelled: the number stays taken, the budget saved
    const QString numero = em<QLineEdit>("zelOrcNumero")->text();
    EXPECT_EQ(numero, QStringLiteral("TF-%1/001").arg(QDate::currentDate().year()));
    ASSERT_EQ(orcamentos().size(), 1u);
    EXPECT_EQ(orcamentos()[0].numero, numero);
    EXPECT_EQ(proximoNumeroProposta(false), QStringLiteral("TF-%1/002").arg(QDate::currentDate().year()));

    cancelar = false;
    clicarEm("zelOrcPdf");
    clicarEm("zelOrcDocx");
    // The slash of TF-year/001 turns into a hyphen in the suggested name, because a slash would be
    // taken as a folder separator.
    const QString base = QStringLiteral("Proposta TF-%1-001 - Fazenda Boa Esperança").arg(QDate::currentDate().year());
    // The PDF name appears twice because the cancelled click asked for a path too, and it
    // suggested the same name as the later one since the number was already set.
    EXPECT_EQ(nomes, (QStringList{base + ".pdf", base + ".pdf", base + ".docx"}));
    EXPECT_EQ(estado(), QStringLiteral("Proposta %1 gravada: %2.docx").arg(numero, base));
    const QList<HostSimulado::Chamada> abertos = host.chamadasDe(QStringLiteral("abrirArquivo"));
    // Three clicks, two opened files: the cancelled export has nothing to open.
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_EQ(orcamentos().size(), 1u);
    EXPECT_EQ(proximoNumeroProposta(false), QStringLiteral("TF-%1/002").arg(QDate::currentDate().year()));

    const QString pdf = pasta.path() + QLatin1Char('/') + base + ".pdf";
    const QString docx = pasta.path() + QLatin1Char('/') + base + ".docx";
    EXPECT_EQ(abertos[0].argumentos.value(0), pdf);
    // The checks above need no outside tool and have already run by this point. Only the reading
    // of the contents depends on pdftotext and on Python's docx module.
    if (!temPrograma(QStringLiteral("pdftotext"))
        || rodar(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import docx")}).codigo != 0)
        FALTA_FERRAMENTA("pdftotext ou python-docx ausente");
    const QString texto = ApoioPdf::textoDoPdf(pdf, true);
    // The summary is expected to open with the price in bold. Taking the part before the first
    // closing tag and dropping the three characters of the opening one leaves the price as the
    // editor shows it, which then has to appear in the PDF in the same form.
    const QString precoNoResumo = resumo().section(QStringLiteral("</b>"), 0, 0).mid(3);
    for (const QString& trecho : {QStringLiteral("Proposta Técnica e Comercial"), numero, precoNoResumo,
                                  QStringLiteral("Fazenda Boa Esperança")})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString();
    // Table cells are gathered separately because the paragraphs list of python-docx leaves out
    // text that sits inside tables. Without the second step, a number or property name printed in
    // a table would seem to be absent.
    const Saida word = rodar(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"),
                              QStringLiteral("import docx, sys\n"
                                             "d = docx.Document(sys.argv[1])\n"
                                             "t = [p.text for p in d.paragraphs]\n"
                                             "t += [c.text for tb in d.tables for r in tb.rows for c in r.cells]\n"
                                             "print('\\n'.join(t))\n"),
                              docx});
    EXPECT_EQ(word.codigo, 0);
    EXPECT_TRUE(word.texto.contains(numero));
    EXPECT_TRUE(word.texto.contains(QStringLiteral("Fazenda Boa Esperança")));
}

// The number is reserved before anything is written: when the office store
// cannot advance its counter, the export stops with the store's own message
// and leaves no number, no saved budget and no file behind.
TEST_F(EditorDoOrcamento, numeroQueNaoPodeSerReservadoParaAExportacao)
{
    // Two reasons for a counter that cannot advance: the data folder refuses the write, or the
    // counter already holds the largest int, 2147483647, which has no next value. The expected
    // message differs, but what is left behind must be the same, namely nothing.
    struct Caso
    {
        const char* caso;
        int proximoNumero;
        bool somenteLeitura;
        QString mensagem;
    };
    const Caso casos[] = {
        {"pasta de dados só para leitura", 1, true,
         QStringLiteral("Não foi possível gravar %1: ").arg(QDir::toNativeSeparators(arquivo("escritorio.json")))},
        {"contador no limite", std::numeric_limits<int>::max(), false,
         QStringLiteral("O contador de propostas chegou ao limite (TF-%1/2147483647); ajuste o próximo número no "
                        "escritório.")
             .arg(QDate::currentDate().year())},
    };
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    for (const Caso& c : casos) {
        // The office is written and the editor opened while the folder still accepts writes; the
        // lock comes only just before the clicks. The bytes kept here are the reference for the
        // comparison at the end of the round.
        escritorioCompleto(c.proximoNumero);
        const QByteArray escritorioAntes = lerBytes(arquivo("escritorio.json"));
        abrirCom(comTrechos());
        {
            // The optional lets a single loop serve both cases, since only one of them locks the
            // folder. The inner braces end the lock's life before the next case has to write its
            // own office.
            std::optional<SomenteLeitura> trava;
            if (c.somenteLeitura) {
                trava.emplace(QStringList{pasta()});
                // Folder permissions do not hold back every user, root for one. If the lock had no
                // effect, the export would succeed and the checks below would fail for a
                // misleading reason.
                ASSERT_TRUE(trava->valendo()) << c.caso;
            }
            clicarEm("zelOrcPdf");
            clicarEm("zelOrcDocx");
        }
        EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:"))) << c.caso;
        // The status text is HTML, so the expected message is escaped before the search; a quote
        // or ampersand in the folder's path would otherwise not match.
        EXPECT_TRUE(estado().contains(c.mensagem.toHtmlEscaped())) << c.caso << ": " << estado().toStdString();
        EXPECT_TRUE(em<QLineEdit>("zelOrcNumero")->text().isEmpty()) << c.caso;
        EXPECT_TRUE(host.chamadasDe(QStringLiteral("escolherArquivoParaSalvar")).isEmpty()) << c.caso;
        EXPECT_TRUE(host.chamadasDe(QStringLiteral("abrirArquivo")).isEmpty()) << c.caso;
        EXPECT_TRUE(orcamentos().empty()) << c.caso;
        // Compared byte by byte: even a rewrite of the office with the counter unchanged but a
        // different layout would count as a trace left behind.
        EXPECT_EQ(lerBytes(arquivo("escritorio.json")), escritorioAntes) << c.caso;
        janela->close();
        // Deletions asked for with deleteLater() wait for the event loop, which does not run
        // between rounds. Sending them here lets the closed window go before the next case opens
        // its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The same list is checked three ways: its bytes against listaDeCampoCsv(), its cells through
// Python's csv module, and again after a trip through LibreOffice. The first column holds the
// section's place in the budget and not the row's place in the list, hence 1, 3 and 5.
TEST_F(EditorDoOrcamento, listaDeCampoLidaPeloPythonEPeloLibreOffice)
{
    abrirCom(comTrechos());
    QTemporaryDir pasta;
    QString sugerido;
    host.responderArquivoParaSalvar = [&](const QString& titulo, const QString& nome, const QString& filtro) {
        EXPECT_EQ(titulo, QStringLiteral("Lista de campo dos confrontantes"));
        EXPECT_EQ(filtro, QStringLiteral("CSV (*.csv)"));
        sugerido = nome;
        return pasta.path() + QStringLiteral("/lista.csv");
    };
    clicarEm("zelOrcListaCampo");
    EXPECT_EQ(sugerido, QStringLiteral("Confrontantes - Fazenda Boa Esperança.csv"));
    EXPECT_EQ(estado(), QStringLiteral("Lista de campo gravada: lista.csv"));
    const QByteArray bytes = lerBytes(pasta.path() + QStringLiteral("/lista.csv"));
    // The budget is saved only now, after the list has been written, to give the next line a
    // stored budget to build its list from. Equal bytes show that the export from the open editor
    // and the list of the saved budget agree.
    clicarEm("zelOrcSalvar");
    EXPECT_EQ(bytes, listaDeCampoCsv(orcamentos().at(0)));
    // The first three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
    // the encoding and show the accents correctly.
    EXPECT_TRUE(
        bytes.startsWith("\xEF\xBB\xBFTrecho;Divisa;Comprimento (m);Marcos;Confrontante;Nome;Dados a coletar\r\n"));
    // One header and three sections make four line ends. Counting the bare line feed as well and
    // getting the same 4 shows that none stands without its carriage return.
    EXPECT_EQ(bytes.count("\r\n"), 4);
    EXPECT_EQ(bytes.count("\n"), 4);

    // The encoding utf-8-sig removes the byte order mark, which would otherwise stick to the first
    // header, and the empty newline leaves line ends to the csv module. The separator is an
    // argument so that one script reads both this list and the one LibreOffice writes.
    const QString leitor = QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                          "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n");
    const Saida python = rodar(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"), leitor, pasta.path() + QStringLiteral("/lista.csv"), ";"});
    ASSERT_EQ(python.codigo, 0);
    const QJsonArray linhas = QJsonDocument::fromJson(python.texto.toUtf8()).array();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[1].toArray()[0].toString(), QStringLiteral("1"));
    EXPECT_EQ(linhas[1].toArray()[2].toString(), QStringLiteral("1.234,5"));
    EXPECT_EQ(linhas[2].toArray()[0].toString(), QStringLiteral("3"));
    EXPECT_EQ(linhas[2].toArray()[5].toString(), QStringLiteral("Silva; Souza"));
    EXPECT_EQ(linhas[3].toArray()[0].toString(), QStringLiteral("5"));
    // The apostrophe in front keeps a spreadsheet from taking a name that begins with = as a
    // formula.
    EXPECT_EQ(linhas[3].toArray()[5].toString(), QStringLiteral("'=1+1"));

    // LibreOffice opens it as a spreadsheet: ";" separated, quotes honoured,
    // and written back with "," the name with ";" is one cell and "=1+1"
    // was never run.
    if (!temPrograma(QStringLiteral("soffice")))
        FALTA_FERRAMENTA("LibreOffice ausente");
    const QString saida = pasta.path() + QStringLiteral("/lo");
    // The profile and HOME lie inside the temporary folder, so the run neither uses nor changes
    // the user's own LibreOffice settings. The limit of 150 seconds is shorter than the 180 of
    // rodar(), so a hung conversion ends first and its output can still be printed with the
    // failure.
    const Saida lo = rodar(
        QStringLiteral("sh"),
        {QStringLiteral("-c"),
         QStringLiteral("HOME=%1 timeout 150 soffice -env:UserInstallation=file://%1/perfil --headless --norestore "
                        "--infilter=CSV:59,34,76,1 --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1' "
                        "--outdir %2 %1/lista.csv")
             .arg(pasta.path(), saida)});
    // A LibreOffice that ran and wrote nothing failed; it is not a skip.
    ASSERT_TRUE(QFile::exists(saida + QStringLiteral("/lista.csv")))
        << "o LibreOffice não gravou a planilha: " << lo.texto.toStdString();
    const Saida relida = rodar(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"), leitor, saida + QStringLiteral("/lista.csv"), ","});
    ASSERT_EQ(relida.codigo, 0);
    const QJsonArray celulas = QJsonDocument::fromJson(relida.texto.toUtf8()).array();
    ASSERT_EQ(celulas.size(), 4);
    // Seven cells in each row show that the separator inside a name did not split it into two.
    for (const QJsonValue& l : celulas)
        EXPECT_EQ(l.toArray().size(), 7);
    EXPECT_EQ(celulas[2].toArray()[5].toString(), QStringLiteral("Silva; Souza"));
    // A formula that had been run would leave 2 in the cell. Only the end of the text is compared
    // next, so the check holds whether or not the apostrophe is kept on the way.
    EXPECT_NE(celulas[3].toArray()[5].toString(), QStringLiteral("2"));
    EXPECT_TRUE(celulas[3].toArray()[5].toString().endsWith(QStringLiteral("=1+1")));
    EXPECT_EQ(celulas[1].toArray()[2].toString(), QStringLiteral("1.234,5"));
}

// The field list's message used to stop at "Não foi possível gravar a lista
// de campo.", whatever the disk said; it carries the reason, as every other
// file the user saves says it.
TEST_F(EditorDoOrcamento, listaDeCampoQueNaoPodeSerGravada)
{
    abrirCom(comTrechos());
    // Wraps the field list's writer in the form the shared check expects: a path goes in, success
    // comes back, and the reason for a failure is left in erro.
    const GravadorDeArquivo lista{"lista de campo",
                                  "lista.csv",
                                  [this](const QString& c, QString* erro) { return gravarListaDeCampo(c, erro); },
                                  {}};
    // The reason takes the place of %1, and the last function turns the plain message into the
    // error markup that the editor's status uses.
    conferirMotivoNasMensagens(lista, "Não foi possível gravar a lista de campo: %1.",
                               [](const QString& m) { return erroHtml(m); });
}

// A new field list (the neighbours' names and addresses) takes what the
// umask leaves, as a file the user makes; one replaced keeps its own mode.
TEST_F(EditorDoOrcamento, listaDeCampoNovaTomaAMascaraEASubstituidaGuardaSeuModo)
{
    abrirCom(comTrechos());
    conferirModosDoArquivo({"lista de campo",
                            "lista.csv",
                            [this](const QString& c, QString* erro) { return gravarListaDeCampo(c, erro); },
                            {}});
}

// A second conversion is allowed and draws its guide lines again, but must not repeat the cards.
// Five sections give 4 cards and not 5, because the first two name the same neighbour once case,
// accents and spacing are set aside; the second run finds all of them present and adds 0.
TEST_F(EditorDoOrcamento, converterDuasVezes)
{
    abrirCom(comTrechos());
    // Stands for a project already in the drawing. Its property and a key unrelated to budgets
    // must both survive, with the budget's data added beside them.
    desenho()->definirDados(QStringLiteral("zelvarProjeto"), {{"imovel", "projeto-ja-usado"}, {"outra", 7}});
    const size_t linhasAntes = desenho()->linhas().size();
    clicarEm("zelOrcConverter");
    EXPECT_EQ(estado(),
              QStringLiteral("Convertido em projeto: 2 trecho(s) na camada guia, 4 ficha(s) de confrontante."));
    clicarEm("zelOrcConverter");
    EXPECT_EQ(estado(),
              QStringLiteral("Convertido em projeto: 2 trecho(s) na camada guia, 0 ficha(s) de confrontante."));
    EXPECT_EQ(desenho()->linhas().size(), linhasAntes + 4); // the guide lines twice
    EXPECT_EQ(desenho()->linhas().back().camada, QStringLiteral("ZELVAR - PERÍMETRO PREVISTO"));
    EXPECT_EQ(desenho()->linhas().back().traco, 2);

    const QJsonObject projeto = desenho()->lerDados(QStringLiteral("zelvarProjeto"));
    EXPECT_EQ(projeto.value("imovel").toString(), QStringLiteral("projeto-ja-usado")); // notes point to it
    EXPECT_EQ(projeto.value("outra").toInt(), 7);
    EXPECT_TRUE(projeto.value("orcamento").toObject().value("fechado").toBool());

    // "JOSÉ  da silva" and "Jose da Silva" are one neighbour; the certified
    // "Prefeitura" is carded, a public one would not be.
    const FichasDoDesenho fichas = lerFichas(desenho());
    QStringList titulos;
    for (const Ficha& f : fichas.confrontantes)
        titulos << f.titulo;
    // The card keeps the spelling met first, that of section 1, double space included; the second
    // spelling must not get a card of its own.
    EXPECT_EQ(titulos.count(QStringLiteral("JOSÉ  da silva")), 1) << titulos.join('|').toStdString();
    EXPECT_FALSE(titulos.contains(QStringLiteral("Jose da Silva")));
    EXPECT_TRUE(titulos.contains(QStringLiteral("Prefeitura")));
    EXPECT_TRUE(host.mensagens().contains(
        QStringLiteral("Quarvel Zelvar — orçamento %1 convertido em projeto").arg(orcamentos().at(0).id)));
    // Both runs work on one stored budget, which ends up closed with today's date instead of
    // leaving one copy per conversion.
    ASSERT_EQ(orcamentos().size(), 1u);
    EXPECT_TRUE(orcamentos()[0].fechado);
    EXPECT_EQ(orcamentos()[0].dataFechamento, QDate::currentDate());
    EXPECT_TRUE(resumo().endsWith(QStringLiteral(" · <b>fechado</b>")));
}

// With no drawing there is nowhere to put a project, so the refusal has to come before the budget
// is stored or marked as closed.
TEST_F(EditorDoOrcamento, converterSemDesenho)
{
    abrirCom(comTrechos());
    host.definirDesenho(nullptr);
    clicarEm("zelOrcConverter");
    EXPECT_TRUE(estado().contains(QStringLiteral("Abra ou crie o desenho do projeto antes de converter.")));
    EXPECT_TRUE(orcamentos().empty());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
