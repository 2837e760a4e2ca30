/*
 * Works through the window that edits the list of trusted professionals, and checks both what
 * reaches confiaveis.json and what an open boundary check shows afterwards. A test usually writes
 * the file first, opens the window alone or from the check window's button, edits the table and
 * leaves by one of the ways out. Closing is awaited through the event loop, with a QPointer
 * turning null as the sign that the window is gone. An answer has to be set with responder()
 * before leaving with unsaved edits, because the question is answered from the host's hook.
 */
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include "ApoioGestos.h"
#include "ApoioParede.h"
#include "registry_windows/SigefCartorioJanelas.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"
#include "storage/pasta/Armazem.h"

#include <functional>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

class JanelaConfiaveis : public JanelaParede
{
protected:
    // Only direct children are searched, so the parent tells where the window was opened from: one
    // opened from the check window is not found under the main window.
    QDialog* confiaveisDe(QWidget* pai)
    {
        return pai->findChild<QDialog*>("zelConfiaveisDialog", Qt::FindDirectChildrenOnly);
    }

    // The check window's button; the trusted window it opened.
    QDialog* abrirDaConferencia(QDialog* parede)
    {
        clicar(parede, "zelParedeConfiaveis");
        // A trusted window closed earlier may still await deletion and be found too; the newest
        // child is last in the list.
        QList<QDialog*> abertas = parede->findChildren<QDialog*>("zelConfiaveisDialog", Qt::FindDirectChildrenOnly);
        EXPECT_FALSE(abertas.isEmpty());
        return abertas.isEmpty() ? nullptr : abertas.last();
    }

    // Reads the file and not the table, so it shows only what was really stored.
    QJsonArray gravados() { return lerArray(arquivo("confiaveis.json"), "confiaveis"); }

    // The cell must already have its item, as the rows added by the window do.
    static void escrever(QTableWidget* t, int r, int c, const QString& texto) { t->item(r, c)->setText(texto); }

    // Also counts the question in perguntas, so a test can require that it came once or not at
    // all.
    void responder(const QString& resposta) { responderAlteracoes(host, resposta, &perguntas); }

    int perguntas = 0;
};

TEST_F(JanelaConfiaveis, leiauteELinhasDoArquivo)
{
    // The two rows differ on purpose: a code in lower case that is shown as ABCD, an ISO date
    // shown as 05/03/2024, and a date in another form that is shown empty.
    escreverBytes(arquivo("confiaveis.json"), R"({"confiaveis": [
        {"codigo": "abcd", "nome": "Ana", "observacao": "vizinha", "desde": "2024-03-05", "usos": 5},
        {"codigo": "XY9", "nome": "Bruno", "desde": "05/03/2024"}]})");
    // With no parent given the window goes under the host's main window, and with no suggestions
    // their button stays hidden.
    abrirConfiaveis(&host, nullptr, {});
    QDialog* j = confiaveisDe(host.janelaPrincipal());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), "Profissionais de Confiança — Quarvel Zelvar");
    EXPECT_EQ(j->minimumSize(), QSize(720, 420));
    EXPECT_TRUE(j->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(em<QPushButton>(j, "zelConfiaveisSugeridos")->isHidden());
    em<QPushButton>(j, "zelConfiaveisAdicionar");
    em<QPushButton>(j, "zelConfiaveisSalvar");

    auto* t = em<QTableWidget>(j, "zelConfiaveisTabela");
    QStringList cabecalho;
    for (int c = 0; c < t->columnCount(); ++c)
        cabecalho << t->horizontalHeaderItem(c)->text();
    EXPECT_EQ(cabecalho, (QStringList{"Código", "Nome", "Desde", "Observação"}));
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(linha(t, 0), (QStringList{"ABCD", "Ana", "05/03/2024", "vizinha"}));
    EXPECT_EQ(linha(t, 1), (QStringList{"XY9", "Bruno", "", ""})); // not an ISO date: empty
    // Column 2, the date, is the only one the user cannot type into.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(bool(t->item(0, c)->flags() & Qt::ItemIsEditable), c != 2) << c;
}

TEST_F(JanelaConfiaveis, salvarLimpaOsCodigosEGuardaUsosEDatas)
{
    // The use count is not shown in the table, so saving has to carry it over from the file; a
    // date that cannot be read must not stop the save.
    escreverBytes(arquivo("confiaveis.json"), R"({"confiaveis": [
        {"codigo": "ABCD", "nome": "Ana", "desde": "2024-03-05", "usos": 5},
        {"codigo": "EFGH", "nome": "Sem data", "desde": "ontem", "usos": 1}]})");
    abrirConfiaveis(&host, nullptr, {});
    QDialog* j = confiaveisDe(host.janelaPrincipal());
    auto* t = em<QTableWidget>(j, "zelConfiaveisTabela");

    clicar(j, "zelConfiaveisAdicionar"); // a row left without a code
    ASSERT_EQ(t->rowCount(), 3);
    // Adding a row moves the cursor to its code cell, and the row comes with today's date.
    EXPECT_EQ(t->currentRow(), 2);
    EXPECT_EQ(t->currentColumn(), 0);
    EXPECT_EQ(linha(t, 2), (QStringList{"", "", QDate::currentDate().toString("dd/MM/yyyy"), ""}));
    clicar(j, "zelConfiaveisAdicionar");
    escrever(t, 3, 0, " abcd "); // typed in lower case with blanks: a second ABCD
    escrever(t, 3, 1, "  Ana de novo ");
    escrever(t, 3, 3, " repetido ");
    clicar(j, "zelConfiaveisAdicionar");
    escrever(t, 4, 0, "   "); // only blanks: left out

    // The window deletes itself after a successful save, so the pointer turning null shows that it
    // closed.
    QPointer<QDialog> viva(j);
    clicar(j, "zelConfiaveisSalvar");
    ASSERT_TRUE(esperarAte([&] { return viva.isNull(); }));
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    // Five rows go in and three come out: the row without a code and the one with blanks are
    // dropped. The codes are trimmed and put in capitals, and the second ABCD is kept as a row of
    // its own, with today's date and 0 uses instead of the first one's 5. The date "ontem" is
    // stored empty.
    EXPECT_EQ(
        gravados(),
        (QJsonArray{
            QJsonObject{{"codigo", "ABCD"}, {"nome", "Ana"}, {"observacao", ""}, {"desde", "2024-03-05"}, {"usos", 5}},
            QJsonObject{{"codigo", "EFGH"}, {"nome", "Sem data"}, {"observacao", ""}, {"desde", ""}, {"usos", 1}},
            QJsonObject{
                {"codigo", "ABCD"}, {"nome", "Ana de novo"}, {"observacao", "repetido"}, {"desde", hoje}, {"usos", 0}},
        }));
    EXPECT_TRUE(host.chamadasDe("avisar").isEmpty());
}

TEST_F(JanelaConfiaveis, removerTiraALinhaAtualEFecharNaoGrava)
{
    escreverBytes(arquivo("confiaveis.json"), R"({"confiaveis": [{"codigo": "ABCD"}, {"codigo": "XY9"}]})");
    // Raw bytes are compared at the end, so even a rewrite with the same content in another format
    // would show.
    const QByteArray antes = lerBytes(arquivo("confiaveis.json"));
    abrirConfiaveis(&host, nullptr, {});
    QDialog* j = confiaveisDe(host.janelaPrincipal());
    auto* t = em<QTableWidget>(j, "zelConfiaveisTabela");
    // "Remover" takes out the row of the current cell, here ABCD in row 0.
    t->setCurrentCell(0, 1);
    Gestos::clicarNoTexto<QPushButton>(j, "Remover");
    ASSERT_EQ(t->rowCount(), 1);
    EXPECT_EQ(linha(t, 0)[0], "XY9");

    QPointer<QDialog> viva(j);
    // Removing a row counts as a change, so "Fechar" asks; with "Descartar" the file stays as it
    // was.
    responder("Descartar");
    Gestos::clicarNoTexto<QPushButton>(j, "Fechar");
    EXPECT_EQ(perguntas, 1);
    ASSERT_TRUE(esperarAte([&] { return viva.isNull(); }));
    EXPECT_EQ(lerBytes(arquivo("confiaveis.json")), antes);
}

// The data folder below a plain file: nothing can be written there.
TEST_F(JanelaConfiaveis, gravacaoQueFalhaMantemAJanelaEAsEdicoes)
{
    abrirConfiaveis(&host, nullptr, {});
    QDialog* j = confiaveisDe(host.janelaPrincipal());
    auto* t = em<QTableWidget>(j, "zelConfiaveisTabela");
    clicar(j, "zelConfiaveisAdicionar");
    escrever(t, 0, 0, "ABCD");

    // A plain file stands where a folder would be needed, so no folder can be made below it and
    // the save must fail.
    escreverBytes(raiz.filePath("arquivo"), "não é pasta");
    {
        // The data folder is redirected only inside this block; the second save below goes to the
        // test's own folder again.
        PastaDoModulo bloqueada(raiz.filePath("arquivo/zelvar").toUtf8());
        clicar(j, "zelConfiaveisSalvar");
    }
    // A deletion posted by the click would run here, so a window still found afterwards has really
    // been kept.
    ASSERT_TRUE(esperarOQueFoiPostado());
    ASSERT_EQ(confiaveisDe(host.janelaPrincipal()), j);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(linha(t, 0)[0], "ABCD");
    ASSERT_EQ(host.chamadasDe("avisar").size(), 1);
    EXPECT_EQ(host.chamadasDe("avisar")[0].argumentos.value(0), "Profissionais de Confiança");
    EXPECT_TRUE(host.chamadasDe("avisar")[0].argumentos.value(1).startsWith("Não foi possível gravar"));

    // Once the folder can be written again, the same edits are stored.
    QPointer<QDialog> viva(j);
    clicar(j, "zelConfiaveisSalvar");
    ASSERT_TRUE(esperarAte([&] { return viva.isNull(); }));
    EXPECT_EQ(codigosConfiaveis(), QStringList{"ABCD"});
}

TEST_F(JanelaConfiaveis, sugestoesDaUltimaConferencia)
{
    // Stored in lower case with a trailing blank, the code must still be taken as ABCD when the
    // suggestions are worked out.
    escreverBytes(arquivo("confiaveis.json"), R"({"confiaveis": [{"codigo": "abcd "}]})");
    QDialog* parede = abrir(paredeDeExemplo());

    // The suggestions come from the last check, and none has been run yet in this window.
    QDialog* antes = abrirDaConferencia(parede); // before any check: no suggestion
    ASSERT_NE(antes, nullptr);
    EXPECT_TRUE(em<QPushButton>(antes, "zelConfiaveisSugeridos")->isHidden());
    antes->close();

    clicar(parede, "zelParedeConferir");
    QDialog* j = abrirDaConferencia(parede);
    ASSERT_NE(j, nullptr);
    EXPECT_NE(j, antes);
    auto* sugeridos = em<QPushButton>(j, "zelConfiaveisSugeridos");
    EXPECT_FALSE(sugeridos->isHidden());
    auto* t = em<QTableWidget>(j, "zelConfiaveisTabela");
    t->item(0, 0)->setText("abcd "); // what the user sees may differ from the stored form
    clicar(sugeridos);
    QStringList codigos;
    for (int r = 0; r < t->rowCount(); ++r)
        codigos << t->item(r, 0)->text();
    // Row 0 already counts as ABCD and is left as typed; the other three codes of the wall are
    // added below it, and the cursor goes to the last.
    EXPECT_EQ(codigos, (QStringList{"abcd ", "EFGH", "QRST", "XY9"}));
    EXPECT_EQ(t->currentRow(), 3);
    // All four codes are in the table by now, so a second click must add nothing.
    clicar(sugeridos);
    EXPECT_EQ(t->rowCount(), 4);
    EXPECT_TRUE(gravados().size() == 1); // nothing stored before "Salvar"
}

TEST_F(JanelaConfiaveis, abertaDaConferenciaFechaComEla)
{
    QDialog* parede = abrir(paredeDeExemplo());
    QPointer<QDialog> confiaveis(abrirDaConferencia(parede));
    ASSERT_FALSE(confiaveis.isNull());
    EXPECT_EQ(confiaveis->parentWidget(), parede);
    EXPECT_TRUE(confiaveis->isVisible());
    // Nothing was edited, so the check window closes without a question and takes the trusted
    // window, its child, with it.
    Gestos::clicarNoTexto<QPushButton>(parede, "Fechar");
    ASSERT_TRUE(esperarAte([&] { return confiaveis.isNull(); }));
    EXPECT_FALSE(QFile::exists(arquivo("confiaveis.json")));
}

// There is no stored list here, so the row added is row 0.
TEST_F(JanelaConfiaveis, conferenciaSeguinteLeALista)
{
    QDialog* parede = abrir(paredeDeExemplo());
    clicar(parede, "zelParedeConferir");
    QDialog* j = abrirDaConferencia(parede);
    auto* t = em<QTableWidget>(j, "zelConfiaveisTabela");
    clicar(j, "zelConfiaveisAdicionar");
    t->item(0, 0)->setText("efgh");
    clicar(j, "zelConfiaveisSalvar");
    clicar(parede, "zelParedeConferir");
    auto* resumo = em<QTableWidget>(parede, "zelParedeResumo");
    EXPECT_EQ(resumo->item(1, 0)->text(), "EFGH (confiança)");
    // EFGH has two vertices in the sample wall, EFGH-M-0004 and EFGH-P-0006, so the block counts
    // 2.
    EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("confianca"), 2);
}

// The check window behind the trusted window shows the list as saved
// without "Conferir" pressed again: its counts, its summary rows and the
// drawing's block. Each case is what is done in the trusted window; a list
// not saved, or a check never run, leaves the window as it was.
TEST_F(JanelaConfiaveis, salvarAtualizaAConferenciaAberta)
{
    const struct
    {
        const char* oQue;
        bool conferida; // "Conferir" pressed before
        // What is done in the trusted window, up to leaving it; the loop then waits for it to go.
        std::function<void(QDialog*, QTableWidget*)> fazer;
        const char* resumo;      // the summary line's text after the dot; "": as before
        int gravacoes;           // writes of "zelvarParede"
        int confianca;           // in the block
        const char* deConfianca; // the summary rows marked " (confiança)"
    } casos[] = {
        {"tirar o único de confiança", true,
         [this](QDialog* j, QTableWidget* t) {
             // Without trust XY9-M-0005 is judged by distance: 2.0 m is more than 1.0, twice the M
             // precision of 0.5, so it joins ABCD-V-0003 out of precision. The sum stays 2 + 0 + 1
             // + 2 + 2 = 7. The block is written twice, by "Conferir" and by the save.
             t->setCurrentCell(0, 0);
             Gestos::clicarNoTexto<QPushButton>(j, "Remover");
             clicar(j, "zelConfiaveisSalvar");
         },
         " 7 vértice(s): 2 confere(m), 0 de confiança, 1 em atenção, 2 fora da precisão, 2 sem ponto de campo", 2, 0,
         ""},
        {"acrescentar os da parede", true,
         [this](QDialog* j, QTableWidget*) {
             // The suggestions add ABCD, EFGH and QRST to XY9, so all 7 vertices are trusted, even
             // the two with no field point near.
             clicar(j, "zelConfiaveisSugeridos");
             clicar(j, "zelConfiaveisSalvar");
         },
         " 7 vértice(s): 0 confere(m), 7 de confiança, 0 em atenção, 0 fora da precisão, 0 sem ponto de campo", 2, 7,
         "ABCD EFGH QRST XY9"},
        {"fechar sem salvar", true,
         [this](QDialog* j, QTableWidget*) {
             // The suggestions are discarded, so only the write made by "Conferir" remains, with
             // the single vertex of XY9 as trusted.
             clicar(j, "zelConfiaveisSugeridos");
             responder("Descartar");
             Gestos::clicarNoTexto<QPushButton>(j, "Fechar");
         },
         "", 1, 1, "XY9"},
        {"salvar antes de conferir", false,
         [this](QDialog* j, QTableWidget* t) {
             // The list is saved, but with no check run there is no result to update, and the
             // drawing must get no block.
             t->setCurrentCell(0, 0);
             Gestos::clicarNoTexto<QPushButton>(j, "Remover");
             clicar(j, "zelConfiaveisSalvar");
         },
         "", 0, 0, ""},
    };
    for (const auto& c : casos) {
        escreverBytes(arquivo("confiaveis.json"), R"({"confiaveis": [{"codigo": "XY9"}]})");
        // Each case gets a new drawing, so its count of writes starts from zero.
        QPointer<QDialog> parede(abrir(paredeDeExemplo()));
        if (c.conferida)
            clicar(parede, "zelParedeConferir");
        const QString antes = resumo(parede);
        QPointer<QDialog> j(abrirDaConferencia(parede));
        ASSERT_FALSE(j.isNull()) << c.oQue;
        c.fazer(j, em<QTableWidget>(j, "zelConfiaveisTabela"));
        // The window may be only hidden when this is first tested, its deletion still to come;
        // either is enough to go on.
        ASSERT_TRUE(esperarAte([&] { return j.isNull() || !j->isVisible(); })) << c.oQue;

        const QString depois = resumo(parede);
        if (QString::fromUtf8(c.resumo).isEmpty())
            EXPECT_EQ(depois, antes) << c.oQue;
        else
            EXPECT_TRUE(depois.endsWith(QString::fromUtf8(c.resumo))) << c.oQue << ": " << depois.toStdString();
        EXPECT_EQ(host.desenho()->gravacoesDe("zelvarParede"), c.gravacoes) << c.oQue;
        // Without a write there is no block to read, so its count is compared only in the other
        // cases.
        if (c.gravacoes > 0) {
            EXPECT_EQ(host.desenho()->lerDados("zelvarParede").value("confianca"), c.confianca) << c.oQue;
        }
        auto* porCredenciado = em<QTableWidget>(parede, "zelParedeResumo");
        QStringList marcados;
        // The mark " (confiança)" is 12 characters long with its blank, so chopping 12 leaves the
        // bare code.
        for (int r = 0; r < porCredenciado->rowCount(); ++r)
            if (porCredenciado->item(r, 0)->text().endsWith(" (confiança)"))
                marcados << porCredenciado->item(r, 0)->text().chopped(12);
        EXPECT_EQ(marcados.join(' '), QString::fromLatin1(c.deConfianca)) << c.oQue;
        // Takes its child windows with it, so the next case cannot find this one by name.
        delete parede.data();
    }
}

// Code, name and date as wide as what they hold, the note taking the rest:
// as the window opens and as rows are added or typed into.
TEST_F(JanelaConfiaveis, colunasDoTamanhoDoQueMostram)
{
    escreverBytes(arquivo("confiaveis.json"), R"({"confiaveis": [
        {"codigo": "ABCD", "nome": "Ana Beatriz Figueiredo de Albuquerque", "desde": "2024-03-05",
         "observacao": "vizinha"}]})");
    abrirConfiaveis(&host, nullptr, {});
    QDialog* j = confiaveisDe(host.janelaPrincipal());
    ASSERT_NE(j, nullptr);
    auto* t = em<QTableWidget>(j, "zelConfiaveisTabela");
    // Compares the column's width with the text's width in the table's own font, so it does not
    // depend on the font of the machine.
    const auto cabe = [t](int r, int c) {
        const QString texto = t->item(r, c)->text();
        return t->columnWidth(c) >= t->fontMetrics().horizontalAdvance(texto);
    };
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(cabe(0, c)) << c << ": " << t->columnWidth(c);
    EXPECT_EQ(t->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);

    clicar(j, "zelConfiaveisAdicionar");
    // Typed after the window was laid out: the columns have to grow with the edit, not only on
    // opening.
    t->item(1, 0)->setText("XY9");
    t->item(1, 1)->setText("Bruno Henrique Vasconcelos Cavalcanti de Oliveira");
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(cabe(r, c)) << r << "," << c << ": " << t->columnWidth(c);
    // The row typed above is never saved, so closing the window would bring the question; this
    // leaves an answer ready for it.
    responder("Descartar");
}

// Each way out with a row typed and not stored: asked, and each answer does
// what it says; with nothing typed, no question.
TEST_F(JanelaConfiaveis, codigoDigitadoNaoSePerdeSemPergunta)
{
    escreverBytes(arquivo("confiaveis.json"), R"({"confiaveis": [{"codigo": "ABCD", "nome": "Ana"}]})");
    const QByteArray antes = lerBytes(arquivo("confiaveis.json"));
    const struct
    {
        const char* nome;
        std::function<void(QDialog* parede, QDialog* j)> sair;
    } saidas[] = {
        {"Fechar", [this](QDialog*, QDialog* j) { Gestos::clicarNoTexto<QPushButton>(j, "Fechar"); }},
        {"a caixa de fechar", [](QDialog*, QDialog* j) { j->close(); }},
        {"Esc", [](QDialog*, QDialog* j) { QTest::keyClick(j, Qt::Key_Escape); }},
        {"a conferência fechada",
         [this](QDialog* parede, QDialog*) { Gestos::clicarNoTexto<QPushButton>(parede, "Fechar"); }},
    };
    for (const auto& s : saidas) {
        // The empty string stands for the case with nothing typed, where no question may come.
        for (const char* r : {"", "Salvar", "Descartar", "Cancelar"}) {
            const QString resposta = QString::fromLatin1(r);
            const std::string caso = std::string(s.nome) + " · " + resposta.toStdString();
            // A case answered with "Salvar" has changed the file, so the list is put back before
            // each one.
            escreverBytes(arquivo("confiaveis.json"), antes);
            QPointer<QDialog> parede(abrir(paredeDeExemplo()));
            QPointer<QDialog> j(abrirDaConferencia(parede));
            ASSERT_FALSE(j.isNull()) << caso;
            if (!resposta.isEmpty()) {
                clicar(j, "zelConfiaveisAdicionar");
                escrever(em<QTableWidget>(j, "zelConfiaveisTabela"), 1, 0, "efgh");
            }
            // With nothing typed no question is expected; should one come, "Cancelar" would keep
            // the window open and the wait below would fail as well as the count.
            responder(resposta.isEmpty() ? QString("Cancelar") : resposta);
            perguntas = 0;
            s.sair(parede, j);
            EXPECT_EQ(perguntas, resposta.isEmpty() ? 0 : 1) << caso;
            // Only "Salvar" stores the typed code, in capitals; the other answers leave ABCD alone
            // in the file.
            EXPECT_EQ(codigosConfiaveis(), resposta == "Salvar" ? (QStringList{"ABCD", "EFGH"}) : QStringList{"ABCD"})
                << caso;
            // Cancelling must keep both windows, also when it was the check window that was being
            // closed, with the typed text as it was.
            if (resposta == "Cancelar") {
                ASSERT_FALSE(j.isNull()) << caso;
                EXPECT_TRUE(j->isVisible() && parede->isVisible()) << caso;
                EXPECT_EQ(em<QTableWidget>(j, "zelConfiaveisTabela")->item(1, 0)->text(), "efgh") << caso;
            } else {
                EXPECT_TRUE(esperarAte([&] { return j.isNull() || !j->isVisible(); })) << caso;
            }
            delete parede.data(); // the next case finds its own
        }
    }
}

TEST_F(JanelaConfiaveis, codigoQueNaoEDeCredenciadoERecusadoNaJanela)
{
    abrirConfiaveis(&host, nullptr, {});
    QPointer<QDialog> j(confiaveisDe(host.janelaPrincipal()));
    auto* t = em<QTableWidget>(j, "zelConfiaveisTabela");
    // The second entry is a whole vertex name instead of a professional's code, the mistake the
    // window has to catch.
    for (const char* codigo : {"ABCD", "ABCD-M-0001"}) {
        clicar(j, "zelConfiaveisAdicionar");
        escrever(t, t->rowCount() - 1, 0, codigo);
        escrever(t, t->rowCount() - 1, 1, "Ana");
    }
    // One bad row stops the whole save: the valid ABCD is not stored either, and no file is made.
    clicar(j, "zelConfiaveisSalvar");
    ASSERT_FALSE(j.isNull());
    EXPECT_EQ(em<QLabel>(j, "zelConfiaveisEstado")->text(),
              erroHtml("Código (linha 2): o código do credenciado tem 3 ou 4 letras ou algarismos, como ABCD em "
                       "ABCD-M-0001."));
    // Rows count from 0 here and from 1 in the message, so "linha 2" is row 1, where the cursor is
    // placed.
    EXPECT_EQ(t->currentRow(), 1);
    EXPECT_EQ(linha(t, 1)[0], "ABCD-M-0001");
    EXPECT_FALSE(QFile::exists(arquivo("confiaveis.json")));

    // Corrected in the same window, the list is saved in full, so the refusal lost nothing of what
    // was typed.
    escrever(t, 1, 0, "XY9");
    clicar(j, "zelConfiaveisSalvar");
    ASSERT_TRUE(esperarAte([&] { return j.isNull(); }));
    EXPECT_EQ(codigosConfiaveis(), (QStringList{"ABCD", "XY9"}));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
