/*
 * Opens the requirements-by-registry window over a simulated drawing, notes saved on disk and a
 * simulated service, then compares its fields, table and state line with exact expected texts. The
 * fixture lays down a drawing and four notes before each test; a test may change them, switch the
 * collective bank on or script a reply, and must do so before abrir(), because opening the window
 * already runs the first query. Local rows are there as soon as that call or a click returns,
 * while bank rows come later through the event loop and are waited for with respondido(). The
 * window is held in one shared guarded pointer, so tests can also see it being deleted.
 */
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "records/FichasDesenho.h"
#include "registry_windows/SigefCartorioJanelas.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "storage/Cadastro.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using C = CategoriaExig;

// The state line's ending while the bank is off. It starts with a space because it is glued to the
// local count, and it contains the same " Banco coletivo: " that respondido() looks for.
const QString kBancoDesligado = QStringLiteral(" Banco coletivo: ative em Configurações para consultar.");

// Notes of the drawing's office, of another office of its comarca, of its
// state (the newest, written in lower case) and of another state.
class Exigencias : public JanelaDoCartorio
{
protected:
    // The base set-up comes first, since the host and the note storage used below belong to it. A
    // test that needs other data replaces or deletes what is laid down here.
    void SetUp() override
    {
        JanelaDoCartorio::SetUp();
        // The block holds town and state in one text and has no "estado" key. The window is
        // expected to take "Silvânia" as the comarca, yet to fill the state from the newest note:
        // "go", not the "GO" of this text.
        host.desenho()->definirBloco(
            QJsonObject{{"imovel", "Fazenda"}, {"cns", "02.547-8"}, {"municipioComarca", "Silvânia - GO"}});
        // Two requirements of one category in the drawing's own office: they become one row with
        // "2" times, whose example is the first of the two texts. The third text makes a separate
        // row.
        guardar(notaDe("20250101-090000-a1", "02.547-8", "Silvânia", "GO",
                       {{C::Anuencia, "Apresentar carta de anuência do confrontante."},
                        {C::Anuencia, "Falta a assinatura do cônjuge na anuência."},
                        {C::CorrecaoPeca, "Corrigir o azimute no memorial descritivo."}}));
        // Same comarca but another CNS, so its row is marked "comarca" and not "cartório".
        guardar(notaDe("20250102-090000-b2", "111111", "Silvânia", "GO",
                       {{C::CertidoesImovel, "Apresentar o CCIR quitado."}}));
        // Same state only, hence "estado" in the row. Its lower-case "go" still matches the "GO"
        // notes, and as the newest note it is also what fills the state field.
        guardar(notaDe("20250103-090000-c3", "222222", "Anápolis", "go",
                       {{C::DivergenciaArea, "A área do memorial diverge da matrícula do imóvel."}}));
        // Belongs to another state, so it must stay out of the rows for Goiás. It shows up only
        // where a test asks for MG.
        guardar(notaDe("20241231-090000-d4", "333333", "Uberaba", "MG", {{C::Outra, "Outra coisa qualquer."}}));
    }

    // Returns the window and also keeps it in janela, which the helpers below read. The check is
    // an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value;
    // callers wrap the call in ASSERT_TRUE to stop on null.
    QDialog* abrir()
    {
        abrirExigenciasCartorio(&host);
        janela = dialogo("zelExigenciasDialog");
        EXPECT_NE(janela, nullptr);
        return janela;
    }

    // Looked up again at each call, so the helper follows janela when a test opens several windows
    // in turn.
    QTableWidget* tabela() { return em<QTableWidget>(janela, "zelExigTabela"); }
    QString estado() { return em<QLabel>(janela, "zelExigEstado")->text(); }
    // Waits up to 10 seconds for the bank's part of the state line, be it a count or an error. A
    // window that has gone also ends the wait, which keeps estado() from being called on a null
    // pointer; true therefore does not prove that the window is still there.
    bool respondido()
    {
        return esperarAte([&] { return !janela || estado().contains(QStringLiteral(" Banco coletivo: ")); }, 10000);
    }

    // Fills the simulated service's bank through a real request, as a saved note would, and waits
    // for the reply. It is void so that ASSERT_TRUE can be used.
    void contribuir(const QJsonObject& dados)
    {
        bool feito = false;
        // The callback writes to the local feito by reference, so the function has to wait for it
        // before returning.
        pedirAoServidor(&host, Acao::Contribuir, QString(), dados, {}, nullptr, [&](const Resposta& r) {
            EXPECT_TRUE(r.ok) << r.erro.toStdString();
            feito = true;
        });
        ASSERT_TRUE(esperarAte([&] { return feito; }));
        // Forgets the contribution itself, so that later checks on the number of requests count
        // what the window sent. The bank's contents stay.
        servico.limparPedidos();
    }

    // Becomes null by itself when Qt destroys the dialog, which is how the tests notice that a
    // closed window was really deleted.
    QPointer<QDialog> janela;
};

// Rows expected for the drawing's office from the four notes, in table order: category, times,
// where, source, example. Comparisons cover the order too. The category counted twice leads; among
// those counted once nearness does not decide, as the "estado" row stands before a "cartório" one.
const std::vector<QStringList> kDasNotas = {
    {"Anuência ou assinatura", "2", "cartório", "suas notas", "Apresentar carta de anuência do confrontante."},
    {"Divergência de área", "1", "estado", "suas notas", "A área do memorial diverge da matrícula do imóvel."},
    {"Correção no memorial ou na planta", "1", "cartório", "suas notas", "Corrigir o azimute no memorial descritivo."},
    {"CCIR, ITR e certidões", "1", "comarca", "suas notas", "Apresentar o CCIR quitado."},
};

TEST_F(Exigencias, abreComOCartorioDoDesenhoEAUfDaNotaMaisNovaEConsultaSemBanco)
{
    ASSERT_TRUE(abrir());
    EXPECT_EQ(janela->windowTitle(), "Exigências por Cartório — Quarvel Zelvar");
    EXPECT_EQ(janela->minimumSize(), QSize(860, 520));
    EXPECT_TRUE(janela->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(janela->parentWidget(), host.janelaPrincipal());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(em<QLineEdit>(janela, "zelExigCns")->text(), "02.547-8");
    EXPECT_EQ(em<QLineEdit>(janela, "zelExigComarca")->text(), "Silvânia");
    // Shown as the note wrote it, in lower case; the window does not rewrite the field.
    EXPECT_EQ(em<QLineEdit>(janela, "zelExigUf")->text(), "go");
    EXPECT_EQ(em<QLineEdit>(janela, "zelExigUf")->maximumWidth(), 60);
    EXPECT_EQ(em<QLineEdit>(janela, "zelExigCns")->maximumWidth(), 120);
    ASSERT_NE(em<QPushButton>(janela, "zelExigConsultar"), nullptr);

    QTableWidget* t = tabela();
    ASSERT_EQ(t->columnCount(), 5);
    QStringList cabecalhos;
    for (int c = 0; c < 5; ++c)
        cabecalhos << t->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalhos, (QStringList{"Categoria", "Vezes", "Onde", "Fonte", "Exemplo (sem dados pessoais)"}));
    EXPECT_EQ(celulas(t), kDasNotas);
    EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(t->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(t->item(0, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_TRUE(t->horizontalHeader()->stretchLastSection());

    // Read with no waiting in between: with the bank off the whole line is ready when the window
    // opens.
    EXPECT_EQ(estado(), "4 categoria(s) nas suas notas." + kBancoDesligado);
    // A query sent at the opening, or posted by it, would be the window's
    // until its reply came.
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(janela)) << "sem o banco coletivo nada sai do computador";
    EXPECT_TRUE(servico.pedidos().empty()) << "sem o banco coletivo nada sai do computador";
}

// The examples show none of the property's people: the drawing's neighbour
// and the registry's person of this project are both taken out.
TEST_F(Exigencias, exemplosSemAsPessoasDoDesenhoEDoCadastro)
{
    host.desenho()->definirConfrontantes(QJsonArray{QJsonObject{{"nome", "Sebastião Pereira de Almeida"}}});
    PessoaCad maria;
    maria.id = "p1";
    maria.dados.insert("nome", "Maria Aparecida Ribeiro");
    UsoCadastro uso;
    // Ties the person to the property of this very drawing. The names hidden from the examples are
    // those of people used in this project, so without this link the case would not be the one
    // under test.
    uso.projeto = imovelDoDesenho(host.desenho());
    maria.usos.push_back(uso);
    Cadastro cad;
    cad.pessoas.push_back(maria);
    ASSERT_TRUE(gravarCadastro(cad));
    // Saved before opening, because the opening query reads the notes. It has the drawing's CNS
    // and a category no other note uses, so its text is bound to be the example of its own row.
    guardar(
        notaDe("20250104-090000-e5", "02.547-8", "Silvânia", "GO",
               {{C::Retificacao, "Retificar o nome de Maria Aparecida Ribeiro e de Sebastião Pereira de Almeida."}}));
    ASSERT_TRUE(abrir());
    QStringList exemplos;
    // Column 4 is the example. The rows are searched as a whole, so the test does not depend on
    // where the new category is placed.
    for (int r = 0; r < tabela()->rowCount(); ++r)
        exemplos << tabela()->item(r, 4)->text();
    EXPECT_TRUE(exemplos.contains("Retificar o nome de [nome] e de [nome].")) << exemplos.join(" | ").toStdString();
}

TEST_F(Exigencias, outroCartorioDigitadoConsultaDeNovoDoZero)
{
    ASSERT_TRUE(abrir());
    // Spaces and lower case are part of the test: " mg " must still find the note saved under
    // "MG".
    em<QLineEdit>(janela, "zelExigUf")->setText(" mg ");
    em<QLineEdit>(janela, "zelExigComarca")->setText("Uberaba");
    // With no CNS to compare, the Uberaba note can match at most by comarca, although it has a CNS
    // of its own (333333).
    em<QLineEdit>(janela, "zelExigCns")->setText("");
    QTest::mouseClick(em<QPushButton>(janela, "zelExigConsultar"), Qt::LeftButton);
    // The four rows of the opening must be gone: a new query replaces the table and does not add
    // to it.
    EXPECT_EQ(celulas(tabela()),
              (std::vector<QStringList>{{"Outra", "1", "comarca", "suas notas", "Outra coisa qualquer."}}));
    EXPECT_EQ(estado(), "1 categoria(s) nas suas notas." + kBancoDesligado);
}

// The state is the drawing's, as its office is; only where the drawing
// names none does the newest note's stand in. A fresh data folder asks
// with the drawing's state, not an empty one.
TEST_F(Exigencias, ufDoDesenhoAntesDaDaNotaMaisNova)
{
    // A state written in full becomes its abbreviation ("Minas Gerais" gives MG, even though the
    // newest note says "go"). "Goyaz" is not recognised and counts as no state, so the note's "go"
    // is used; with neither state nor notes the field stays empty.
    const struct
    {
        const char* estado; // the block's
        bool comNotas;
        const char* uf;
    } casos[] = {
        {"GO", false, "GO"}, {"Minas Gerais", true, "MG"}, {"", true, "go"}, {"Goyaz", true, "go"}, {"", false, ""},
    };
    // Copied before the loop, which empties the storage at the start of each case and puts these
    // back only where the case wants notes.
    const std::vector<NotaDevolutiva> guardadas = notas();
    for (const auto& c : casos) {
        for (const NotaDevolutiva& n : notas())
            ASSERT_TRUE(apagarNota(n.id));
        if (c.comNotas)
            for (const NotaDevolutiva& n : guardadas)
                guardar(n);
        // Replaces the block of SetUp(). The town now has no "- GO" after it, so "estado" is the
        // one place in the drawing that can give a state.
        host.desenho()->definirBloco(QJsonObject{
            {"cns", "02.547-8"}, {"municipioComarca", "Silvânia"}, {"estado", QString::fromUtf8(c.estado)}});
        ASSERT_TRUE(abrir());
        EXPECT_EQ(em<QLineEdit>(janela, "zelExigUf")->text(), c.uf) << c.estado << c.comNotas;
        janela->close();
        // The deletion that follows close() happens in the event loop. Waiting for it keeps the
        // next abrir(), which finds the dialog by its object name, from meeting the old one.
        ASSERT_TRUE(esperarAte([&] { return janela.isNull(); }));
    }
}

TEST_F(Exigencias, semDesenhoNemNotasComecaVazioEContaZero)
{
    for (const NotaDevolutiva& n : notas())
        ASSERT_TRUE(apagarNota(n.id));
    // With no drawing the window must still open. Empty fields are a valid query that finds
    // nothing, unlike an impossible state or CNS, which is refused with a reason.
    host.definirDesenho(nullptr);
    ASSERT_TRUE(abrir());
    for (const char* campo : {"zelExigUf", "zelExigComarca", "zelExigCns"})
        EXPECT_EQ(em<QLineEdit>(janela, campo)->text(), "") << campo;
    EXPECT_EQ(tabela()->rowCount(), 0);
    EXPECT_EQ(estado(), "0 categoria(s) nas suas notas." + kBancoDesligado);
}

// A note saved with the bank on filled the service's bank; the query of the
// same office, anonymous as the contribution, brings those rows after the
// local ones.
TEST_F(Exigencias, bancoLigadoAcrescentaAsLinhasDoBancoDepoisDasSuas)
{
    bancoColetivo(true);
    // Two texts of category 4 and one of category 5, so the bank should answer with two rows,
    // counted 2 and 1, each with its first text as the example.
    contribuir(QJsonObject{{"uf", "GO"},
                           {"comarca", "Silvânia"},
                           {"cns", "02.547-8"},
                           {"exigencias", QJsonArray{QJsonObject{{"texto", "Anuência de [nome]."}, {"categoria", 4}},
                                                     QJsonObject{{"texto", "Outra anuência."}, {"categoria", 4}},
                                                     QJsonObject{{"texto", "Falta o ITR."}, {"categoria", 5}}}}});
    ASSERT_TRUE(abrir());
    // Checked before the event loop runs again, so the reply cannot have been handled yet: the
    // line has the local count and no ending.
    EXPECT_EQ(estado(), "4 categoria(s) nas suas notas.") << "as suas notas aparecem antes da resposta";
    ASSERT_TRUE(respondido());

    std::vector<QStringList> esperado = kDasNotas;
    // The same category may appear twice in the table, once for each source; counts from the notes
    // and from the bank are not added together.
    esperado.push_back({"Anuência ou assinatura", "2", "cartório", "banco coletivo", "Anuência de [nome]."});
    esperado.push_back({"CCIR, ITR e certidões", "1", "cartório", "banco coletivo", "Falta o ITR."});
    EXPECT_EQ(celulas(tabela()), esperado);
    EXPECT_EQ(estado(), "4 categoria(s) nas suas notas. Banco coletivo: 2 categoria(s).");

    // The query costs nothing and names no one: which offices this
    // installation deals with stays here.
    ASSERT_EQ(servico.pedidos().size(), 1u);
    anonimoEInteiro(servico.pedidos().front(), "exigencias",
                    QJsonObject{{"uf", "GO"}, {"comarca", "Silvânia"}, {"cns", "02.547-8"}});
}

TEST_F(Exigencias, linhasDoBancoComSeusPadroesNaMesmaTabela)
{
    bancoColetivo(true);
    // A scripted reply with fields missing or out of range, to fix what each gap turns into. The
    // last element is not even an object and still gives a row.
    servico.roteirizar(ServicoSimulado::Roteiro::json(
        200, QJsonObject{{"ok", true},
                         {"resultado",
                          QJsonObject{{"exigencias",
                                       QJsonArray{QJsonObject{{"categoria", 2}}, QJsonObject{{"vezes", 3}},
                                                  QJsonObject{{"categoria", 12}},
                                                  QJsonObject{{"categoria", -3}, {"nivel", 2}, {"exemplo", "<b>x</b>"}},
                                                  "não é objeto"}}}}}));
    ASSERT_TRUE(abrir());
    ASSERT_TRUE(respondido());
    std::vector<QStringList> esperado = kDasNotas;
    // Missing times count as 1, and a missing level or example leaves its cell empty. A missing
    // category and the number 12 both read "Outra", while -3 reads "Documento faltando"; level 2
    // has no text here, and the tags in the example stay as plain characters.
    esperado.push_back({"Divergência de confrontante", "1", "", "banco coletivo", ""});
    esperado.push_back({"Outra", "3", "", "banco coletivo", ""});
    esperado.push_back({"Outra", "1", "", "banco coletivo", ""});
    esperado.push_back({"Documento faltando", "1", "", "banco coletivo", "<b>x</b>"});
    esperado.push_back({"Outra", "1", "", "banco coletivo", ""});
    EXPECT_EQ(celulas(tabela()), esperado);
    EXPECT_EQ(estado(), "4 categoria(s) nas suas notas. Banco coletivo: 5 categoria(s).");
    // Row 5 is the second bank row, after four local ones (0 to 3) and the first bank row (4).
    // Bank counts are aligned like the local ones.
    EXPECT_EQ(tabela()->item(5, 1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(Exigencias, respostasDoBancoNaLinhaDeEstado)
{
    const struct
    {
        const char* protege;
        ServicoSimulado::Roteiro roteiro;
        const char* depois; // what follows the local count
    } casos[] = {
        {"lista vazia",
         ServicoSimulado::Roteiro::json(200, {{"ok", true}, {"resultado", QJsonObject{{"exigencias", QJsonArray()}}}}),
         " Banco coletivo: 0 categoria(s)."},
        {"resultado sem a lista", ServicoSimulado::Roteiro::json(200, {{"ok", true}, {"resultado", QJsonObject()}}),
         " Banco coletivo: 0 categoria(s)."},
        {"erro do serviço com marcação, mostrado como escrito",
         ServicoSimulado::Roteiro::json(403, {{"ok", false}, {"erro", "<b>banco</b> fechado & <i>volte</i>"}}),
         " Banco coletivo: <b>banco</b> fechado & <i>volte</i>"},
    };
    bancoColetivo(true);
    for (const auto& c : casos) {
        // Scripted before opening, because the opening query is the one that takes this reply.
        servico.roteirizar(c.roteiro);
        ASSERT_TRUE(abrir()) << c.protege;
        ASSERT_TRUE(respondido()) << c.protege;
        EXPECT_EQ(estado(), "4 categoria(s) nas suas notas." + QString::fromUtf8(c.depois)) << c.protege;
        // Plain text is what makes the label show the service's tags as characters and not as
        // formatting.
        EXPECT_EQ(em<QLabel>(janela, "zelExigEstado")->textFormat(), Qt::PlainText) << c.protege;
        EXPECT_EQ(celulas(tabela()), kDasNotas) << c.protege << ": as suas linhas ficam";
        // Deleted directly, so janela is null at once and the next case starts without the old
        // window or a wait.
        delete janela.data();
    }
}

TEST_F(Exigencias, semConexaoComOServicoAsSuasLinhasFicam)
{
    bancoColetivo(true);
    quint16 porta = 0;
    {
        // Started only to be given a port number; it is destroyed at the end of this block, which
        // leaves the port with no listener.
        ServicoSimulado parado; // a port where nobody listens any more
        ASSERT_TRUE(parado.iniciar());
        porta = parado.porta();
    }
    // Set before the window opens, so that its first query already goes to the dead port.
    qputenv("QUARVEL_ZELVAR_SERVIDOR", QStringLiteral("http://127.0.0.1:%1/zelvar/v1").arg(porta).toUtf8());
    ASSERT_TRUE(abrir());
    ASSERT_TRUE(respondido());
    // Only the beginning is compared, as the rest is the network's own reason. The size check
    // below makes sure that some reason follows.
    EXPECT_TRUE(estado().startsWith("4 categoria(s) nas suas notas. Banco coletivo: ")) << estado().toStdString();
    EXPECT_GT(estado().size(), QString("4 categoria(s) nas suas notas. Banco coletivo: ").size());
    EXPECT_EQ(celulas(tabela()), kDasNotas);
}

// The first query's reply is held while the window asks again, for another
// office or the same; when it comes at last it belongs to a query no longer
// shown, and what the second query showed stays. The first office gets one
// more requirement before the held reply is made, so that reply differs from
// what is shown for either query.
TEST_F(Exigencias, respostaDeUmaConsultaAnteriorNaoEntra)
{
    bancoColetivo(true);
    contribuir(QJsonObject{{"uf", "GO"},
                           {"comarca", "Silvânia"},
                           {"cns", "02.547-8"},
                           {"exigencias", QJsonArray{QJsonObject{{"texto", "Anuência."}, {"categoria", 4}}}}});
    std::vector<QStringList> doMesmo = kDasNotas;
    doMesmo.push_back({"Anuência ou assinatura", "1", "cartório", "banco coletivo", "Anuência."});
    const struct
    {
        const char* caso;
        bool outroCartorio; // MG, Uberaba, no CNS
        std::vector<QStringList> linhas;
        QString estado;
    } casos[] = {
        {"o mesmo cartório", false, doMesmo, "4 categoria(s) nas suas notas. Banco coletivo: 1 categoria(s)."},
        {"outro cartório",
         true,
         {{"Outra", "1", "comarca", "suas notas", "Outra coisa qualquer."}},
         "1 categoria(s) nas suas notas. Banco coletivo: 0 categoria(s)."},
    };
    // The order of the cases matters. Each round leaves one more requirement in the bank for
    // Silvânia, so the case that expects a single bank category there has to run first; the
    // Uberaba case is not touched by it.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        servico.limparPedidos();
        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        ASSERT_TRUE(abrir());
        // The first request must be the one held before the window asks again; otherwise the
        // second query could take the script and the two would change places.
        ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
        if (c.outroCartorio) {
            em<QLineEdit>(janela, "zelExigUf")->setText("MG");
            em<QLineEdit>(janela, "zelExigComarca")->setText("Uberaba");
            em<QLineEdit>(janela, "zelExigCns")->setText("");
        }
        QTest::mouseClick(em<QPushButton>(janela, "zelExigConsultar"), Qt::LeftButton);
        // Only the second reply can satisfy this, since the first is still held.
        ASSERT_TRUE(respondido());
        EXPECT_EQ(celulas(tabela()), c.linhas);
        EXPECT_EQ(estado(), c.estado);
        EXPECT_EQ(servico.pedidos().size(), 2u);

        // Comes after the count of two requests above, because contribuir() clears the list. The
        // held reply would now bring two bank categories where the same-office case shows one.
        contribuir(QJsonObject{
            {"uf", "GO"},
            {"comarca", "Silvânia"},
            {"cns", "02.547-8"},
            {"exigencias", QJsonArray{QJsonObject{{"texto", "Certidão de ônus reais."}, {"categoria", 5}}}}});
        servico.liberarRetidos();
        ASSERT_EQ(servico.retidos(), 0);
        // Sent, and handled by the window's client.
        ASSERT_TRUE(esperarAte([&] { return servico.conexoesAbertas() == 0 && respostasTratadas(janela); }));
        EXPECT_EQ(celulas(tabela()), c.linhas);
        EXPECT_EQ(estado(), c.estado);
        delete janela.data();
    }
}

// The window's request goes with the window: its connection closes, so the
// reply released afterwards reaches no one and no window comes back.
TEST_F(Exigencias, respostaQueChegaDepoisDeFecharEDescartada)
{
    bancoColetivo(true);
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    ASSERT_TRUE(abrir());
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    // Goes through the window's own button, not close(), so the button's wiring is covered as
    // well.
    Gestos::clicarNoTexto<QPushButton>(janela, "Fechar");
    ASSERT_TRUE(esperarAte([&] { return janela.isNull(); }, 2000)) << "a janela é apagada ao fechar";
    // Must hold before the release: it shows that closing the window ended the request, and not
    // that the reply finished it.
    ASSERT_TRUE(esperarAte([&] { return servico.conexoesAbertas() == 0; })) << "o pedido ficou vivo sem a janela";
    servico.liberarRetidos();
    EXPECT_EQ(servico.retidos(), 0);
    EXPECT_EQ(dialogo("zelExigenciasDialog"), nullptr);
}

// An office no one could mean is not asked about, here or of the bank: the
// reason names the field, the earlier rows go, what was typed stays.
TEST_F(Exigencias, ufOuCnsQueNaoExistemNaoConsultam)
{
    // Switched on so that a refused query would be noticed if it still went out to the service.
    bancoColetivo(true);
    const struct
    {
        const char* campo;
        const char* valor;
        const char* motivo;
    } casos[] = {
        {"zelExigUf", "ZZ", "UF: \"ZZ\" não é uma UF do Brasil."},
        {"zelExigCns", "02x547", "CNS: o CNS do cartório tem 6 dígitos."},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(abrir());
        // Lets the opening query finish before the list is cleared; a request of its own arriving
        // later would be taken for one caused by the click.
        ASSERT_TRUE(respondido());
        servico.limparPedidos();
        // One field is spoiled at a time; the others keep the valid values of the opening, so the
        // reason can only come from this one.
        em<QLineEdit>(janela, c.campo)->setText(QString::fromUtf8(c.valor));
        QTest::mouseClick(em<QPushButton>(janela, "zelExigConsultar"), Qt::LeftButton);
        // The reason takes the place of the whole line, local count included, and is there as soon
        // as the click returns.
        EXPECT_EQ(estado(), QString::fromUtf8(c.motivo)) << c.campo;
        EXPECT_EQ(tabela()->rowCount(), 0) << c.campo;
        EXPECT_EQ(em<QLineEdit>(janela, c.campo)->text(), QString::fromUtf8(c.valor)) << c.campo;
        EXPECT_TRUE(respostasTratadas(janela)) << c.campo; // no request on its way
        EXPECT_TRUE(servico.pedidos().empty()) << c.campo;
        janela->close();
        ASSERT_TRUE(esperarAte([&] { return janela.isNull(); }));
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
