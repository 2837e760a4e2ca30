/*
 * Opens the window in which the stored service types are edited, as an EditorDeLista whose form is
 * driven by two tables. kValores and kTextos tie a widget's object name and caption to a member of
 * TipoServico, and one index picks the table row, its widget in valores or textos and its place on
 * screen. The constructor builds the widgets from these tables; lerFormulario and
 * mostrarFormulario walk them again to move a type between form and list. Neither of these two
 * touches the name, whose field goes to montar instead.
 */
#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include "budget_windows/EditorDeListaInterno.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

#include "QuarvelHost.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"

namespace Zelvar {

namespace {

// The amounts of a type, in the order of the form's grid.
struct Valor
{
    const char* nomeObjeto;
    const char* rotulo;
    // A pointer to member, so that one loop can read or write whichever amount the row names.
    double TipoServico::*campo;
};
// A row added here, with the array size raised, gets its box, label and grid cell from the loops
// below.
const std::array<Valor, 6> kValores = {{
    {"zelTipoEscritorio", "Escritório fixo:", &TipoServico::escritorioFixo},
    {"zelTipoArt", "ART:", &TipoServico::art},
    {"zelTipoMatricula", "Matrícula por confrontante:", &TipoServico::custoMatricula},
    {"zelTipoVizNaoCert", "Confrontante não certificado:", &TipoServico::custoVizNaoCert},
    {"zelTipoVizCert", "Confrontante certificado:", &TipoServico::custoVizCert},
    {"zelTipoVizPublico", "Confrontante público:", &TipoServico::custoVizPublico},
}};

// The proposal texts of a type, one tab each.
struct Texto
{
    const char* nomeObjeto;
    const char* aba;
    QString TipoServico::*campo;
};
// The row order is the order of the tabs.
const std::array<Texto, 6> kTextos = {{
    {"zelTipoObjeto", "Objeto", &TipoServico::objeto},
    {"zelTipoEscopo", "Escopo", &TipoServico::escopo},
    {"zelTipoPrazo", "Prazo", &TipoServico::prazo},
    {"zelTipoPagamento", "Pagamento", &TipoServico::pagamento},
    {"zelTipoNaoIncluso", "Não incluso", &TipoServico::naoIncluso},
    {"zelTipoObservacoes", "Observações", &TipoServico::observacoes},
}};

// The stored service types: the amounts of a budget and the texts of its
// proposal, one type each, with the Quarvel's own types to start over from.
class TiposServico : public EditorDeLista<TipoServico>
{
public:
    TiposServico(QuarvelHost* host, JanelaDoModulo* janela);

private:
    QWidget* montarFormulario();
    void lerFormulario(TipoServico& tipo) override;
    void mostrarFormulario(const TipoServico& tipo) override;
    TipoServico novoItem() const override;
    void acaoExtra() override;

    QLineEdit* nome = nullptr;
    QLineEdit* subtitulo = nullptr;
    // Sized from kValores, so an index that is valid in the table is valid here too.
    std::array<QDoubleSpinBox*, kValores.size()> valores{};
    std::array<QPlainTextEdit*, kTextos.size()> textos{};
};

TiposServico::TiposServico(QuarvelHost* host, JanelaDoModulo* janela)
    : EditorDeLista(host, janela, tiposServico(), gravarTiposServico)
{
    auto* direita = new QVBoxLayout;
    // Has to come before montar, because it creates the nome field that montar is given.
    direita->addWidget(montarFormulario());
    auto* abas = new QTabWidget;
    for (size_t i = 0; i < kTextos.size(); ++i) {
        textos[i] = textoBox(kTextos[i].nomeObjeto);
        abas->addTab(textos[i], QString::fromUtf8(kTextos[i].aba));
    }
    direita->addWidget(abas, 1);

    montar({"zelTiposLista", 260, "zelTiposNovo", QStringLiteral("Restaurar padrões"), "zelTiposPadrao",
            "zelTiposEstado", "zelTiposSalvar", QString(), QStringLiteral("tipos de serviço"), QStringLiteral("Nome")},
           nome, direita);
}

// Name and subtitle across the grid, then the amounts two by two.
QWidget* TiposServico::montarFormulario()
{
    auto* caixa = new QWidget;
    auto* grade = new QGridLayout(caixa);
    grade->setContentsMargins(0, 0, 0, 0);
    nome = new QLineEdit;
    nome->setObjectName(QStringLiteral("zelTipoNome"));
    subtitulo = new QLineEdit;
    subtitulo->setObjectName(QStringLiteral("zelTipoSubtitulo"));
    grade->addWidget(new QLabel(QStringLiteral("Nome:")), 0, 0);
    grade->addWidget(nome, 0, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Subtítulo na proposta:")), 1, 0);
    grade->addWidget(subtitulo, 1, 1, 1, 3);
    for (size_t i = 0; i < kValores.size(); ++i) {
        valores[i] = reaisBox(0, kValores[i].nomeObjeto);
        // Rows 0 and 1 hold name and subtitle. For i = 3 the row is 2 + 3 / 2 = 3 and the column 2
        // * (3 % 2) = 2, so the label stands in column 2 and its box in column 3.
        const int linha = 2 + static_cast<int>(i) / 2;
        const int coluna = 2 * (static_cast<int>(i) % 2);
        grade->addWidget(new QLabel(QString::fromUtf8(kValores[i].rotulo)), linha, coluna);
        grade->addWidget(valores[i], linha, coluna + 1);
    }
    // The two columns of boxes share the spare width; the label columns take what they need.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    return caixa;
}

// An emptied subtitle is kept empty.
void TiposServico::lerFormulario(TipoServico& tipo)
{
    tipo.subtitulo = subtitulo->text().trimmed();
    for (size_t i = 0; i < kValores.size(); ++i)
        tipo.*kValores[i].campo = valores[i]->value();
    // Blanks and line breaks at either end of a text are dropped, those inside it stay.
    for (size_t i = 0; i < kTextos.size(); ++i)
        tipo.*kTextos[i].campo = textos[i]->toPlainText().trimmed();
}

void TiposServico::mostrarFormulario(const TipoServico& tipo)
{
    subtitulo->setText(tipo.subtitulo);
    // A spin box rounds to its decimals and keeps to its range, so lerFormulario reads back the
    // amount as the box holds it.
    for (size_t k = 0; k < kValores.size(); ++k)
        valores[k]->setValue(tipo.*kValores[k].campo);
    for (size_t k = 0; k < kTextos.size(); ++k)
        textos[k]->setPlainText(tipo.*kTextos[k].campo);
}

TipoServico TiposServico::novoItem() const
{
    // Amounts and texts start from the defaults of TipoServico.
    TipoServico tipo;
    tipo.nome = QStringLiteral("Novo serviço");
    return tipo;
}

// Only the list changes: the file waits for "Salvar".
void TiposServico::acaoExtra()
{
    if (host->perguntarSimNao(janela, QStringLiteral("Tipos de serviço"),
                              QStringLiteral("Trocar todos os tipos pelos padrões do Quarvel?")))
        trocarLista(tiposPadrao());
}

} // namespace

void abrirTiposServico(QuarvelHost* host)
{
    JanelaDoModulo* janela = novaJanela(host, "zelTiposDialog", QStringLiteral("Tipos de Serviço"), 880, 560);
    new TiposServico(host, janela);
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
