/*
 * Drives the dialog of service types through its widgets and compares the list, the form and what
 * storage gives back. The fixture opens the dialog and finds widgets by object name, so those
 * names are a contract with the window. Edits stay in the dialog until the save button is clicked,
 * which is why the main test reads storage both before and after a save. The other cases cover the
 * last remaining type, closing with unsaved edits and a save that fails.
 */
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "storage/Listas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The order is part of the checks: valoresNoFormulario returns the amounts in this order, and the
// main test compares them with a literal list.
const char* const kValores[] = {"zelTipoEscritorio", "zelTipoArt",     "zelTipoMatricula",
                                "zelTipoVizNaoCert", "zelTipoVizCert", "zelTipoVizPublico"};
// In tab order, since the main test matches entry i with the object name of tab i.
const char* const kTextos[] = {"zelTipoObjeto",    "zelTipoEscopo",     "zelTipoPrazo",
                               "zelTipoPagamento", "zelTipoNaoIncluso", "zelTipoObservacoes"};

// The lookups go through janela, which abrir sets, so a test must open the dialog before calling
// any of them. They search again at each call and keep no widget pointers.
class JanelaDeTipos : public JanelaDoOrcamento
{
protected:
    QDialog* abrir()
    {
        abrirTiposServico(&host);
        janela = janelaAberta(QStringLiteral("zelTiposDialog"));
        return janela;
    }
    QListWidget* lista() { return janela->findChild<QListWidget*>("zelTiposLista"); }
    QLineEdit* linha(const char* nome) { return janela->findChild<QLineEdit*>(nome); }
    QDoubleSpinBox* valor(const char* nome) { return janela->findChild<QDoubleSpinBox*>(nome); }
    QPlainTextEdit* texto(const char* nome) { return janela->findChild<QPlainTextEdit*>(nome); }
    QString estado() { return janela->findChild<QLabel*>("zelTiposEstado")->text(); }
    void clicarEm(const char* nome) { Gestos::clicarNoBotao<QPushButton>(janela, nome); }
    QStringList nomesNaLista()
    {
        QStringList nomes;
        for (int i = 0; i < lista()->count(); ++i)
            nomes << lista()->item(i)->text();
        return nomes;
    }
    static QStringList nomesDe(const std::vector<TipoServico>& tipos)
    {
        QStringList nomes;
        for (const TipoServico& t : tipos)
            nomes << t.nome;
        return nomes;
    }
    QList<double> valoresNoFormulario()
    {
        QList<double> v;
        for (const char* nome : kValores)
            v << valor(nome)->value();
        return v;
    }

    QDialog* janela = nullptr;
};

// One session over the list, step by step, with what the form and the file
// hold after each.
TEST_F(JanelaDeTipos, cenarioDaListaDeTipos)
{
    ASSERT_NE(abrir(), nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Tipos de Serviço \u2014 Quarvel Zelvar"));
    EXPECT_EQ(janela->minimumSize(), QSize(880, 560));
    EXPECT_LE(lista()->maximumWidth(), 260);
    for (const char* nome : kValores)
        EXPECT_NE(valor(nome), nullptr) << nome;
    auto* abas = janela->findChild<QTabWidget*>();
    ASSERT_NE(abas, nullptr);
    QStringList titulos;
    for (int i = 0; i < abas->count(); ++i)
        titulos << abas->tabText(i);
    EXPECT_EQ(titulos, (QStringList{"Objeto", "Escopo", "Prazo", "Pagamento", "Não incluso", "Observações"}));
    for (int i = 0; i < abas->count(); ++i)
        EXPECT_EQ(abas->widget(i)->objectName(), kTextos[i]);

    // Nothing stored: the five built-in types, the first one shown.
    const std::vector<TipoServico> padroes = tiposPadrao();
    ASSERT_EQ(padroes.size(), 5u);
    EXPECT_EQ(nomesNaLista(), nomesDe(padroes));
    EXPECT_EQ(lista()->currentRow(), 0);
    EXPECT_EQ(linha("zelTipoNome")->text(), padroes[0].nome);
    EXPECT_EQ(texto("zelTipoObjeto")->toPlainText(), padroes[0].objeto);
    EXPECT_EQ(valor("zelTipoEscritorio")->value(), padroes[0].escritorioFixo);

    // "Novo": the base amounts, no texts, selected.
    clicarEm("zelTiposNovo");
    // Five built-in types plus the new one, which goes to the end, at row 5.
    EXPECT_EQ(lista()->count(), 6);
    EXPECT_EQ(lista()->currentRow(), 5);
    EXPECT_EQ(linha("zelTipoNome")->text(), "Novo serviço");
    EXPECT_EQ(valoresNoFormulario(), (QList<double>{1500, 99.64, 23, 150, 40, 15}));
    for (const char* nome : kTextos)
        EXPECT_TRUE(texto(nome)->toPlainText().isEmpty()) << nome;
    EXPECT_TRUE(linha("zelTipoSubtitulo")->text().isEmpty());

    // Edits with blanks around, then a copy of it.
    linha("zelTipoNome")->setText("  Desmembramento  ");
    linha("zelTipoSubtitulo")->setText("  Divisão de área ");
    valor("zelTipoArt")->setValue(120.5);
    texto("zelTipoPrazo")->setPlainText("\n\n  30 dias úteis.\n\n");
    clicar(janela, "Duplicar");
    // The copy lands at row 6, after the edited type at row 5. The click also committed the form:
    // the list shows the trimmed name, and the copy carries the trimmed texts and the amount.
    EXPECT_EQ(lista()->currentRow(), 6);
    EXPECT_EQ(lista()->item(5)->text(), "Desmembramento");
    EXPECT_EQ(linha("zelTipoNome")->text(), "Desmembramento (cópia)");
    EXPECT_EQ(linha("zelTipoSubtitulo")->text(), "Divisão de área");
    EXPECT_EQ(valor("zelTipoArt")->value(), 120.5);
    EXPECT_EQ(texto("zelTipoPrazo")->toPlainText(), "30 dias úteis.");

    // A cleared name keeps the type shown until a name is typed; a cleared
    // subtitle is emptied.
    linha("zelTipoNome")->clear();
    linha("zelTipoSubtitulo")->clear();
    lista()->setCurrentRow(0);
    // The move to row 0 was refused: with a blank name the selection stays on row 6, and the list
    // keeps the last valid name.
    EXPECT_EQ(lista()->currentRow(), 6);
    EXPECT_EQ(lista()->item(6)->text(), "Desmembramento (cópia)");
    linha("zelTipoNome")->setText("Desmembramento (cópia)");
    lista()->setCurrentRow(0);

    // "Excluir" drops the one shown.
    clicar(janela, "Excluir");
    // Seven minus one. The rows below move up, so the second built-in type is now first, and the
    // edited type and its copy go from 5 and 6 to 4 and 5.
    EXPECT_EQ(lista()->count(), 6);
    EXPECT_EQ(lista()->currentRow(), 0);
    EXPECT_EQ(nomesNaLista().first(), padroes[1].nome);

    clicarEm("zelTiposSalvar");
    EXPECT_EQ(estado(), "Salvo.");
    const std::vector<TipoServico> salvos = tiposServico();
    ASSERT_EQ(salvos.size(), 6u);
    EXPECT_EQ(nomesDe(salvos), nomesNaLista());
    EXPECT_EQ(salvos[4].subtitulo, "Divisão de área");
    EXPECT_EQ(salvos[4].prazo, "30 dias úteis.");
    EXPECT_EQ(salvos[5].nome, "Desmembramento (cópia)");
    EXPECT_TRUE(salvos[5].subtitulo.isEmpty());
    EXPECT_EQ(salvos[5].art, 120.5);

    // "Restaurar padrões": no keeps everything, yes brings back the five,
    // and only "Salvar" writes them.
    QStringList perguntas;
    bool resposta = false;
    // The lambda captures resposta by reference, so changing the variable below changes the answer
    // to the next question.
    host.responderSimNao = [&](const QString& titulo, const QString& pergunta) {
        perguntas << titulo + " | " + pergunta;
        return resposta;
    };
    clicarEm("zelTiposPadrao");
    EXPECT_EQ(nomesNaLista(), nomesDe(salvos));
    resposta = true;
    clicarEm("zelTiposPadrao");
    EXPECT_EQ(perguntas, QStringList(2, "Tipos de serviço | Trocar todos os tipos pelos padrões do Quarvel?"));
    EXPECT_EQ(nomesNaLista(), nomesDe(padroes));
    EXPECT_EQ(lista()->currentRow(), 0);
    // The form already shows the defaults, but storage still holds the six saved types until the
    // next save.
    EXPECT_EQ(nomesDe(tiposServico()), nomesDe(salvos));
    clicarEm("zelTiposSalvar");
    EXPECT_EQ(nomesDe(tiposServico()), nomesDe(padroes));
}

// With a single type left the delete does nothing: the list keeps it and the status label stays
// empty.
TEST_F(JanelaDeTipos, oUltimoTipoNaoSaiENadaEDito)
{
    TipoServico so;
    so.nome = "Único";
    ASSERT_TRUE(gravarTiposServico({so}));
    ASSERT_NE(abrir(), nullptr);
    clicar(janela, "Excluir");
    EXPECT_EQ(nomesNaLista(), QStringList{"Único"});
    EXPECT_TRUE(estado().isEmpty());
}

TEST_F(JanelaDeTipos, fecharSemSalvarDesfazTudo)
{
    ASSERT_TRUE(gravarTiposServico(tiposPadrao()));
    const QByteArray antes = lerBytes(arquivo("tipos.json"));
    ASSERT_NE(abrir(), nullptr);
    // Turns null by itself when the dialog is destroyed, which the plain pointer janela can't
    // tell.
    QPointer<QDialog> aberta(janela);
    // An edited amount, an added type and a removed one: three pending changes must still bring a
    // single question.
    valor("zelTipoEscritorio")->setValue(9999);
    clicarEm("zelTiposNovo");
    lista()->setCurrentRow(1);
    clicar(janela, "Excluir");
    int perguntas = 0;
    responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar", &perguntas);
    clicar(janela, "Fechar");
    // Deferred deletions wait for an event loop, which the test doesn't run; sending those events
    // by hand destroys the dialog before the checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(aberta.isNull());
    EXPECT_EQ(lerBytes(arquivo("tipos.json")), antes);
}

TEST_F(JanelaDeTipos, falhaAoSalvarApareceNaCorDeErro)
{
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    ASSERT_TRUE(gravarTiposServico(tiposPadrao()));
    ASSERT_NE(abrir(), nullptr);
    valor("zelTipoArt")->setValue(1);
    {
        SomenteLeitura trava({pasta()});
        // Without the lock in force the save could succeed and the test would prove nothing, so
        // this stops it.
        ASSERT_TRUE(trava.valendo());
        clicarEm("zelTiposSalvar");
    }
    EXPECT_NE(estado(), QStringLiteral("Salvo."));
    EXPECT_TRUE(estado().startsWith(QStringLiteral("<span style='color:"))) << estado().toStdString();
    EXPECT_TRUE(estado().contains(QStringLiteral("tipos.json"))) << estado().toStdString();
    // What storage gives back is still the default amount, not the 1 typed in the form.
    EXPECT_EQ(tiposServico().front().art, tiposPadrao().front().art);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
