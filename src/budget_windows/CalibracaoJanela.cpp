/*
 * Learns the fixed office fee of one service type from jobs closed at an agreed price, shows how
 * well it fits and writes it to the stored service types on request. Choosing a type runs
 * atualizar, which picks the jobs, calibrates on them and refreshes the table, the button and the
 * summary. The last calibration is kept in a member that the table and the apply step both read,
 * so it has to be set before either runs. Applying writes the whole list of types and then
 * refreshes again. The controller is a child of its dialog and is deleted with it.
 */
#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

#include "QuarvelHost.h"
#include "budget/TextosBr.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

namespace Zelvar {

namespace {

// The office fee of one service type, learnt from the jobs closed at an
// agreed price: the table shows what was charged and what the learnt fee
// would have priced, and "Aplicar no tipo de serviço" stores the fee.
class Calibragem : public QObject
{
public:
    explicit Calibragem(QDialog* janela);
    void atualizar();

private:
    void encherTabela(const std::vector<Orcamento>& usados);
    void aplicar();

    // Belongs to the type now selected. Rewritten by each atualizar; encherTabela and aplicar read
    // it without calculating anew.
    Calibracao resultado;
    QComboBox* tipo = nullptr;
    QTableWidget* tabela = nullptr;
    QLabel* resumo = nullptr;
    QPushButton* botaoAplicar = nullptr;
};

Calibragem::Calibragem(QDialog* janela) : QObject(janela)
{
    auto* coluna = new QVBoxLayout(janela);
    coluna->addWidget(nota(QStringLiteral("Usa os orçamentos fechados com o preço combinado (o que você cobrou).")));

    auto* linhaTipo = new QHBoxLayout;
    tipo = new QComboBox;
    tipo->setObjectName(QStringLiteral("zelCalTipo"));
    // Filling the combo selects its first entry and emits currentIndexChanged. The signal is
    // connected only at the end of the constructor, so atualizar cannot run while the table and
    // the summary are still null.
    for (const TipoServico& t : tiposServico())
        tipo->addItem(t.nome);
    linhaTipo->addWidget(new QLabel(QStringLiteral("Serviço:")));
    linhaTipo->addWidget(tipo, 1);
    coluna->addLayout(linhaTipo);

    tabela = new QTableWidget;
    tabela->setObjectName(QStringLiteral("zelCalTabela"));
    prepararTabela(tabela, {QStringLiteral("Data"), QStringLiteral("Imóvel"), QStringLiteral("Cobrado"),
                            QStringLiteral("Calculado")});
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    coluna->addWidget(tabela, 1);

    resumo = new QLabel;
    resumo->setObjectName(QStringLiteral("zelCalResultado"));
    resumo->setTextFormat(Qt::RichText);
    resumo->setWordWrap(true);
    coluna->addWidget(resumo);

    auto* botoes = new QHBoxLayout;
    botaoAplicar = botao(QStringLiteral("Aplicar no tipo de serviço"), QStringLiteral("zelCalAplicar"));
    auto* fechar = botao(QStringLiteral("Fechar"));
    botoes->addStretch();
    botoes->addWidget(botaoAplicar);
    botoes->addWidget(fechar);
    coluna->addLayout(botoes);

    connect(tipo, &QComboBox::currentIndexChanged, this, [this] { atualizar(); });
    connect(botaoAplicar, &QPushButton::clicked, this, [this] { aplicar(); });
    connect(fechar, &QPushButton::clicked, janela, &QDialog::close);
}

void Calibragem::atualizar()
{
    // The combo holds names only, so the jobs are picked by the type's name; both lists are asked
    // for again on each refresh.
    const std::vector<Orcamento> usados = orcamentosParaCalibrar(orcamentos(), tipo->currentText());
    resultado = calibrar(usados);
    // Must follow the assignment to resultado, whose lines fill the last column.
    encherTabela(usados);
    botaoAplicar->setEnabled(resultado.ok);
    if (!resultado.ok) {
        resumo->setText(QStringLiteral("Nenhum orçamento fechado com preço combinado para este serviço."));
        return;
    }
    // The four texts go in through one arg call, which replaces the markers in a single pass, so a
    // figure put in is not searched for markers itself.
    resumo->setText(QStringLiteral("Escritório fixo: <b>%1</b> (hoje %2) · erro médio %3% em %4 serviço(s)")
                        .arg(moeda(resultado.escritorioSugerido),
                             moeda(tipoChamado(tipo->currentText()).escritorioFixo), numero(resultado.erroMedio, 1),
                             QString::number(resultado.usados)));
}

void Calibragem::encherTabela(const std::vector<Orcamento>& usados)
{
    // Dropping the rows also deletes their items, so a refresh does not add to the rows of the
    // type shown before.
    tabela->setRowCount(0);
    for (size_t i = 0; i < usados.size(); ++i) {
        const Orcamento& o = usados[i];
        const int linha = tabela->rowCount();
        tabela->insertRow(linha);
        tabela->setItem(linha, 0, fixo(o.data.toString(QStringLiteral("dd/MM/yyyy"))));
        // A job without a property name is identified by its client instead.
        tabela->setItem(linha, 1, fixo(o.imovel.isEmpty() ? o.cliente : o.imovel));
        tabela->setItem(linha, 2, fixo(moeda(o.precoCombinado), true));
        // Prices are matched to jobs by position. With three jobs and two calculated lines, the
        // third row keeps its charged price and gets an empty last cell.
        tabela->setItem(linha, 3,
                        fixo(i < resultado.linhas.size() ? moeda(resultado.linhas[i].preco) : QString(), true));
    }
    tabela->resizeColumnsToContents();
    tabela->horizontalHeader()->setStretchLastSection(true);
}

// Every type of that name takes the fee; the window then shows it as today's.
void Calibragem::aplicar()
{
    // The button is disabled in this case; the check keeps an empty calibration from being stored
    // by some other call.
    if (!resultado.ok)
        return;
    // A local copy is edited, so a failed write leaves only this copy changed.
    std::vector<TipoServico> tipos = tiposServico();
    for (TipoServico& t : tipos)
        if (t.nome == tipo->currentText())
            t.escritorioFixo = resultado.escritorioSugerido;
    QString erro;
    if (!gravarTiposServico(tipos, &erro)) {
        resumo->setText(erroHtml(erro));
        return;
    }
    // Rewrites the summary, which is why the store's message is appended after it and not before.
    atualizar();
    if (!erro.isEmpty()) // saved, but a damaged file was kept aside
        resumo->setText(resumo->text() + QStringLiteral("<br>") + erro.toHtmlEscaped());
}

} // namespace

// The constructor only builds the widgets, so the first atualizar is run here to fill them for the
// type preselected in the combo.
void abrirCalibracao(QuarvelHost* host)
{
    QDialog* janela =
        novaJanela(host, "zelCalibracaoDialog", QStringLiteral("Calibrar com Serviços Já Feitos"), 760, 440);
    (new Calibragem(janela))->atualizar();
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
