/*
 * Checks that the note window asks before unsaved changes are lost, and that a save refuses bad
 * values without dropping what was typed. The fixture stores two notes and offers a table of ways
 * to leave the form, which the tests cross with the scripted answers to the question. In those
 * crossed cases the stored note is restored, the window opened and the form changed, and the
 * answer is scripted before leaving, since the question comes up during the exit itself. Results
 * are read both from the form and from the stored notes.
 */
#include "ApoioDevolutivas.h"
#include "ApoioGestos.h"
#include "service/ui/KitDeJanelas.h"

#include <functional>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;

// Builds a note whose text and single requirement agree. The id and dates are left at their
// defaults, so a caller that needs a known place in the list sets the id itself. The names go
// through fromUtf8 because they carry accents.
NotaDevolutiva notaDoCartorio(const char* cartorio, const char* prenotacao)
{
    NotaDevolutiva n;
    n.cartorio = QString::fromUtf8(cartorio);
    n.prenotacao = QString::fromUtf8(prenotacao);
    n.texto = "1) Apresentar o CCIR.";
    n.exigencias = {exigencia("Apresentar o CCIR.", CategoriaExig::CertidoesImovel)};
    return n;
}

// Every way a user leaves the note in the form.
struct Saida
{
    // More than a label for failures: cadaMudancaSozinhaPerguntaEmCadaSaida compares it with "Esc"
    // and "outra linha" to choose the exits it saves through, so renaming either entry would
    // silently drop those cases.
    const char* nome;
    bool fecha; // the window goes, rather than another note coming in
    std::function<void(QDialog*)> sair;
};

class DevolutivasAlteracoes : public Devolutivas
{
protected:
    void SetUp() override
    {
        Devolutivas::SetUp();
        outra = notaDoCartorio("Registro de Imóveis de Tatuí", "90.311");
        // The ids start with a date, and 2024 comes before 2025, so this note is listed at row 1,
        // below editada. The "outra linha" exit depends on that order.
        outra.id = "20240101-000000-1000";
        editada = notaDoCartorio("Registro de Imóveis de Itu", "45.871");
        editada.id = "20250101-000000-1000"; // the newest: row 0
        guardarNota(outra);
        guardarNota(editada);
    }

    // Has to be called before the action that raises the question. It hands over the address of
    // perguntas, so questions are counted in the fixture's own field.
    void responder(const QString& resposta) { responderAlteracoes(host, resposta, &perguntas); }

    // Goes through the stored notes on each call, so it shows what was really written and not what
    // the form holds. An id that isn't found gives a default note with empty fields.
    NotaDevolutiva guardada(const QString& id)
    {
        for (const NotaDevolutiva& n : notas())
            if (n.id == id)
                return n;
        return {};
    }

    // The first three exits close the window; the last two keep it open and bring another note
    // into the form. Selecting row 1 counts as an exit only while the edited note is at row 0,
    // because choosing the current row again changes nothing.
    static std::vector<Saida> saidas()
    {
        return {
            {"Fechar", true, [](QDialog* j) { Gestos::clicarNoTexto<QPushButton>(j, "Fechar"); }},
            {"a caixa de fechar", true, [](QDialog* j) { j->close(); }},
            {"Esc", true, [](QDialog* j) { QTest::keyClick(j, Qt::Key_Escape); }},
            {"Nova nota", false,
             [](QDialog* j) { QTest::mouseClick(em<QPushButton>(j, "zelDevNova"), Qt::LeftButton); }},
            {"outra linha", false, [](QDialog* j) { em<QListWidget>(j, "zelDevLista")->setCurrentRow(1); }},
        };
    }

    NotaDevolutiva outra, editada;
    // The looping tests set this back to 0 just before each exit, so that 1 means exactly one
    // question in that case. Where it isn't reset, the expected value is the running total.
    int perguntas = 0;
};

TEST_F(DevolutivasAlteracoes, semNadaPendenteNaoPerguntaPorNenhumaSaida)
{
    // "Cancelar" is the answer that would show a needless question twice over: the count would
    // leave 0, and the exit would be stopped.
    responder("Cancelar");
    for (const Saida& s : saidas()) {
        abrir();
        s.sair(janela);
        EXPECT_EQ(perguntas, 0) << s.nome;
        // When the window stays, the proof of leaving is that the prenotação of editada, 45.871,
        // is no longer in its field, whether a blank note or the other one came in.
        if (s.fecha)
            EXPECT_TRUE(esperarAte([&] { return janela.isNull() || !janela->isVisible(); })) << s.nome;
        else
            EXPECT_NE(campo("zelDevPrenotacao")->text(), "45.871") << s.nome;
    }
}

TEST_F(DevolutivasAlteracoes, textoAcrescentadoPerguntaECadaRespostaFazOQueDiz)
{
    const QString acrescido = editada.texto + "\n2) Juntar a anuência.";
    // Five exits by three answers make 15 cases, each with a newly opened window.
    for (const Saida& s : saidas()) {
        for (const char* r : {"Salvar", "Descartar", "Cancelar"}) {
            const QString resposta = QString::fromLatin1(r);
            const std::string caso = std::string(s.nome) + " · " + resposta.toStdString();
            ASSERT_TRUE(gravarNota(editada)); // as it was before each case
            abrir();
            w<QPlainTextEdit>("zelDevTexto")->setPlainText(acrescido);
            responder(resposta);
            perguntas = 0;
            s.sair(janela);
            EXPECT_EQ(perguntas, 1) << caso;
            // Of the three answers, only "Salvar" may change the stored text.
            EXPECT_EQ(guardada(editada.id).texto, resposta == "Salvar" ? acrescido : editada.texto) << caso;
            // A save must replace the note under its own id. A third note here would mean that it
            // was stored as a new one.
            EXPECT_EQ(notas().size(), 2u) << caso;
            if (resposta == "Cancelar") {
                // Everything as it was: the window, the note, what was typed.
                ASSERT_FALSE(janela.isNull()) << caso;
                EXPECT_TRUE(janela->isVisible()) << caso;
                EXPECT_EQ(w<QPlainTextEdit>("zelDevTexto")->toPlainText(), acrescido) << caso;
                EXPECT_EQ(w<QListWidget>("zelDevLista")->currentRow(), 0) << caso;
                EXPECT_EQ(janela->notaEditada().id, editada.id) << caso;
            } else if (s.fecha) {
                EXPECT_TRUE(esperarAte([&] { return janela.isNull() || !janela->isVisible(); })) << caso;
            } else {
                EXPECT_NE(janela->notaEditada().id, editada.id) << caso;
                EXPECT_NE(w<QPlainTextEdit>("zelDevTexto")->toPlainText(), acrescido) << caso;
            }
        }
    }
}

// Each thing a user may change alone, by each way out: the question comes,
// "Cancelar" keeps the change in the form and "Salvar" writes it. A tick of
// "Resolvida" alone is a change like any other.
TEST_F(DevolutivasAlteracoes, cadaMudancaSozinhaPerguntaEmCadaSaida)
{
    // The base needs more than editada has: set dates for the date changes to move, and a second
    // requirement so that one can be removed and one still remains, as a save demands.
    NotaDevolutiva base = editada;
    base.dataNota = QDate(2025, 3, 4);
    base.vencimento = QDate(2025, 4, 10);
    base.exigencias.push_back(exigencia("Juntar a anuência do confrontante.", CategoriaExig::Anuencia));
    // These helpers return the change to be made later instead of making it. The widgets are
    // looked up when the change runs, because each case opens a new window and a pointer taken
    // here would belong to none of them.
    const auto celula = [this](int coluna, const char* texto) {
        return [this, coluna, texto] { tabela()->item(0, coluna)->setText(QString::fromUtf8(texto)); };
    };
    // Moves to the next entry and wraps at the end: with 4 entries, index 3 gives (3 + 1) % 4 = 0.
    // The value therefore differs whatever the starting entry, as long as the box has at least
    // two.
    const auto combo = [this](int coluna) {
        return [this, coluna] {
            auto* c = qobject_cast<QComboBox*>(tabela()->cellWidget(0, coluna));
            c->setCurrentIndex((c->currentIndex() + 1) % c->count());
        };
    };
    const auto linha = [this](const char* nome, const char* texto) {
        return [this, nome, texto] { campo(nome)->setText(QString::fromUtf8(texto)); };
    };
    // Steps back from the date shown, so the value surely changes: 4 March becomes 1 March and 10
    // April becomes 7 April. Only one of the two moves in a case, and the due date stays after the
    // note's date.
    const auto data = [this](const char* nome) {
        return [this, nome] { w<QDateEdit>(nome)->setDate(w<QDateEdit>(nome)->date().addDays(-3)); };
    };
    const struct
    {
        const char* mudanca;
        std::function<void()> mudar;
    } mudancas[] = {
        {"cartório", linha("zelDevCartorio", "Registro de Imóveis de Salto")},
        {"CNS", linha("zelDevCns", "123456")},
        {"UF", linha("zelDevUf", "SP")},
        {"prenotação", linha("zelDevPrenotacao", "45872")},
        {"matrícula", linha("zelDevMatricula", "23456")},
        {"imóvel", linha("zelDevImovel", "Sítio Três Marias")},
        {"data da nota", data("zelDevData")},
        {"vencimento", data("zelDevVencimento")},
        {"texto da nota", [this] { w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o ITR."); }},
        {"minuta", [this] { w<QPlainTextEdit>("zelDevMinutaTexto")->setPlainText("Senhor Oficial,"); }},
        {"texto da exigência", celula(0, "Apresentar o CCIR quitado.")},
        {"categoria", combo(1)},
        {"quem resolve", combo(2)},
        {"o que fazer", celula(3, "Pedir ao INCRA.")},
        {"atendimento", celula(6, "CCIR 2025 anexado.")},
        {"só a marca de resolvida", [this] { tabela()->item(0, 7)->setCheckState(Qt::Checked); }},
        {"exigência acrescentada",
         [this] {
             // The base fills rows 0 and 1, so the added requirement is row 2. It needs a text
             // because a save refuses a blank requirement.
             clicarEm("Adicionar exigência");
             tabela()->item(2, 0)->setText("Retificar o memorial.");
         }},
        {"exigência removida",
         [this] {
             tabela()->setCurrentCell(1, 0);
             clicarEm("Remover");
         }},
    };
    // The 18 changes each run through five exits with "Cancelar" and two with "Salvar": 18 * 7 =
    // 126 cases.
    for (const auto& m : mudancas) {
        for (const Saida& s : saidas()) {
            for (const char* r : {"Cancelar", "Salvar"}) {
                // Saving is the same whatever the way out: once by a closing and once by a switch.
                if (std::string(r) == "Salvar" && std::string(s.nome) != "Esc" && std::string(s.nome) != "outra linha")
                    continue;
                const std::string caso = std::string(m.mudanca) + " · " + s.nome + " · " + r;
                ASSERT_TRUE(gravarNota(base)); // as it was before each case
                abrir();
                m.mudar();
                EXPECT_TRUE(janela->temAlteracoes()) << caso;
                // Taken after the change and before the exit, this is the reference for both
                // answers: what the form must still hold after "Cancelar" and what storage must
                // hold after "Salvar". Comparing whole notes also catches a field that changed by
                // accident.
                const NotaDevolutiva mudada = janela->doFormulario();
                responder(QString::fromLatin1(r));
                perguntas = 0;
                s.sair(janela);
                EXPECT_EQ(perguntas, 1) << caso;
                if (std::string(r) == "Cancelar") {
                    ASSERT_FALSE(janela.isNull()) << caso;
                    EXPECT_TRUE(janela->isVisible()) << caso;
                    EXPECT_EQ(janela->notaEditada().id, editada.id) << caso;
                    EXPECT_TRUE(janela->doFormulario() == mudada) << caso;
                    EXPECT_TRUE(guardada(editada.id) == base) << caso;
                } else {
                    NotaDevolutiva gravada = guardada(editada.id);
                    gravada.desenho = mudada.desenho; // the save ties the note to the drawing
                    EXPECT_TRUE(gravada == mudada) << caso;
                }
            }
        }
    }
}

// The window destroyed while shown, with the cursor in an office's field, as
// when the host itself goes with the window open: the field loses the focus
// inside the window's destruction, and what that triggers must not reach a
// window already half gone (the sanitizer stops the test if it does).
TEST_F(DevolutivasAlteracoes, janelaDestruidaComOCursorNumCampoDoCartorio)
{
    for (const char* campo : {"zelDevCns", "zelDevComarca", "zelDevUf"}) {
        abrir();
        // A widget has the keyboard focus only inside the active window, so without this the wait
        // for hasFocus could run out.
        QApplication::setActiveWindow(janela);
        auto* editor = w<QLineEdit>(campo);
        editor->setFocus();
        ASSERT_TRUE(esperarAte([&] { return editor->hasFocus(); })) << campo;
        QTest::keyClicks(editor, "1");
        // Deleted directly instead of closed, so the destructor runs with the field focused and a
        // typed "1" pending. The editor pointer is dead from here on, while janela becomes null by
        // itself.
        delete janela.data();
        EXPECT_TRUE(janela.isNull()) << campo;
    }
}

// The row clicked is the row shown, after a save that put the saved note
// first in the list.
TEST_F(DevolutivasAlteracoes, salvarAoTrocarDeLinhaMostraANotaEscolhida)
{
    abrir();
    auto* lista = w<QListWidget>("zelDevLista");
    // Nothing has been changed yet, so this switch raises no question, and the single one counted
    // below belongs to the second switch.
    lista->setCurrentRow(1);
    ASSERT_EQ(janela->notaEditada().id, outra.id);
    campo("zelDevPrenotacao")->setText("90.312");
    responder("Salvar");
    // The rows are editada at 0 and outra at 1 when row 0 is chosen. Saving outra moves it to row
    // 0 and pushes editada to row 1, so the window has to follow the note chosen and not the row
    // number, or it would show outra again.
    lista->setCurrentRow(0);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(guardada(outra.id).prenotacao, "90.312");
    EXPECT_EQ(janela->notaEditada().id, editada.id);
    // Takes the second line of the row's text and then the second word of that line, which is
    // where the list shows the prenotação.
    EXPECT_EQ(lista->item(lista->currentRow())->text().section('\n', 1, 1).section(' ', 1, 1), "45.871");
}

// Twelve QuarvelTokens paid for five requirements: closing before "Salvar"
// asks, and "Salvar" writes the note with its reading.
TEST_F(DevolutivasAlteracoes, leituraPagaNaoSePerdeAoFechar)
{
    // Removes the fixture's two notes, so that the reading goes into a new note and the stored
    // count can go from 0 to 1.
    for (const NotaDevolutiva& n : notas())
        ASSERT_TRUE(apagarNota(n.id));
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("NOTA DEVOLUTIVA\n1) Apresentar o CCIR.");
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return tabela()->rowCount() == 5 && respostasTratadas(janela); }));
    EXPECT_TRUE(estado().startsWith("5 exigência(s) lida(s)")) << estado().toStdString();

    responder("Cancelar");
    clicarEm("Fechar");
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(tabela()->rowCount(), 5);
    EXPECT_TRUE(notas().empty());

    responder("Salvar");
    QTest::keyClick(janela, Qt::Key_Escape);
    // The count wasn't reset after the cancelled closing, so the second question makes 2.
    EXPECT_EQ(perguntas, 2);
    ASSERT_TRUE(esperarAte([&] { return janela.isNull() || !janela->isVisible(); }));
    ASSERT_EQ(notas().size(), 1u);
    EXPECT_EQ(notas()[0].exigencias.size(), 5u);
    // The test types only the note's text, so the office must have come from the reading. Without
    // it the save would have been refused.
    EXPECT_EQ(notas()[0].cartorio, "Cartório de Registro de Imóveis de Silvânia");
    EXPECT_TRUE(QDir(pasta() + "/devolutivas").exists());
}

// "Salvar" in the question with a value that fails its check: the reason
// shows, the window and what was typed stay, nothing is written.
TEST_F(DevolutivasAlteracoes, salvarNaPerguntaComValorRecusadoFicaNaJanela)
{
    abrir();
    campo("zelDevCns")->setText("abc");
    responder("Salvar");
    // The refused save must also stop the close. Otherwise the window would go and take the typed
    // value with it.
    janela->close();
    EXPECT_EQ(perguntas, 1);
    ASSERT_FALSE(janela.isNull());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(estado(), erroHtml("CNS: o CNS do cartório tem 6 dígitos."));
    EXPECT_EQ(campo("zelDevCns")->text(), "abc");
    EXPECT_TRUE(guardada(editada.id).cns.isEmpty());
}

TEST_F(DevolutivasAlteracoes, cadaValorRuimERecusadoOndeFoiDigitado)
{
    const struct
    {
        const char* oQue;
        const char* campo; // the widget that takes the value and the cursor
        const char* valor;
        const char* motivo;
    } casos[] = {
        {"sem cartório", "zelDevCartorio", "", "Cartório: informe o cartório que emitiu a nota."},
        {"CNS", "zelDevCns", "abc", "CNS: o CNS do cartório tem 6 dígitos."},
        {"UF", "zelDevUf", "ZZ", "UF: \"ZZ\" não é uma UF do Brasil."},
        {"prenotação", "zelDevPrenotacao", "12a45", "Prenotação: escreva só algarismos (\"12a45\" não é um número)."},
        {"matrícula", "zelDevMatricula", "m-12", "Matrícula: escreva só algarismos (\"m-12\" não é um número)."},
    };
    // No case needs the stored note restored, since a refused save writes nothing and the next
    // opening starts from the same note.
    for (const auto& c : casos) {
        abrir();
        campo("zelDevImovel")->setText("Sítio Três Marias"); // typed too, and kept
        campo(c.campo)->setText(QString::fromUtf8(c.valor));
        clicar("zelDevSalvar");
        EXPECT_EQ(estado(), erroHtml(QString::fromUtf8(c.motivo))) << c.oQue;
        EXPECT_EQ(campo(c.campo)->text(), QString::fromUtf8(c.valor)) << c.oQue;
        EXPECT_EQ(campo("zelDevImovel")->text(), "Sítio Três Marias") << c.oQue;
        // Asks the window which child holds its focus, which works even when the window isn't the
        // active one, unlike hasFocus.
        EXPECT_EQ(janela->focusWidget(), campo(c.campo)) << c.oQue;
        // The property name was valid, so finding it still empty in storage shows that one bad
        // field holds back the whole note.
        EXPECT_TRUE(guardada(editada.id).imovel.isEmpty()) << c.oQue;
    }
}

// The note: no office, no text; and the requirement rows.
TEST_F(DevolutivasAlteracoes, notaSemCartorioSemExigenciaOuComExigenciaEmBrancoNaoESalva)
{
    for (const NotaDevolutiva& n : notas())
        ASSERT_TRUE(apagarNota(n.id));
    abrir();
    // With both the office and the requirements missing, the office is reported first. Filling it
    // in brings up the next reason.
    clicar("zelDevSalvar");
    EXPECT_EQ(estado(), erroHtml("Cartório: informe o cartório que emitiu a nota."));
    campo("zelDevCartorio")->setText("Registro de Imóveis de Itu");
    clicar("zelDevSalvar");
    EXPECT_EQ(estado(), erroHtml("Exigências: a nota precisa de ao menos uma exigência — separe o texto, leia com IA "
                                 "ou adicione uma."));
    EXPECT_EQ(abas()->currentIndex(), 0);
    EXPECT_EQ(janela->focusWidget(), w<QPlainTextEdit>("zelDevTexto"));

    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    // Separating the text gives row 0, and the button then adds a blank row 1, which the message
    // counts from one and calls "Exigência 2".
    clicar("zelDevSeparar");
    clicarEm("Adicionar exigência");
    // Goes back to the first tab on purpose, so that the check on the tab below proves that the
    // refusal itself brought the requirements to the front.
    abas()->setCurrentIndex(0);
    clicar("zelDevSalvar");
    EXPECT_EQ(estado(), erroHtml("Exigência 2: escreva o que o cartório exigiu, ou remova a linha."));
    EXPECT_EQ(abas()->currentIndex(), 1);
    EXPECT_EQ(tabela()->currentRow(), 1);
    EXPECT_TRUE(notas().empty());

    tabela()->item(1, 0)->setText("Juntar a anuência do confrontante.");
    clicar("zelDevSalvar");
    // Both requirements count as pending because neither has been ticked as resolved.
    EXPECT_EQ(estado(), "Nota salva (2 pendente(s)).");
    ASSERT_EQ(notas().size(), 1u);
    // Saved: nothing pending, so no question.
    responder("Cancelar");
    clicarEm("Fechar");
    EXPECT_EQ(perguntas, 0);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
