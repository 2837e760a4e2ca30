#include "budget_windows/OrcamentoJanelas.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "QuarvelHost.h"
#include "budget/Salvos.h"
#include "records/Documentos.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

namespace Zelvar {

namespace {

// The real field time of a finished job against what its region predicted.
// The budget is read from its file at every change: nothing is cached, and
// the typed figures live in the two fields until saved. Another budget
// chosen or the window closed while they differ from the stored ones asks
// first.
class RealPrevisto : public QObject
{
public:
    RealPrevisto(QuarvelHost* host, JanelaDoModulo* janela);
    void comecar();

private:
    Orcamento selecionado() const;
    Orcamento comOsCampos() const;
    void trocarOrcamento();
    void atualizar();
    bool salvar();
    bool temAlteracoes() const;
    bool podeDeixar();

    QuarvelHost* host;
    QDialog* janela;
    // The budget whose figures the fields show, where the selector stood
    // then and the figures as shown.
    QString idMostrado;
    int linhaMostrada = -1;
    double horasMostradas = 0;
    double diasMostrados = 0;

    QComboBox* escolha = nullptr;
    QDoubleSpinBox* horasReais = nullptr;
    QDoubleSpinBox* diasReais = nullptr;
    QLabel* explicacao = nullptr;
    QTableWidget* tabela = nullptr;
    QLabel* estado = nullptr;
};

RealPrevisto::RealPrevisto(QuarvelHost* host, JanelaDoModulo* janela) : QObject(janela), host(host), janela(janela)
{
    auto* coluna = new QVBoxLayout(janela);
    auto* formulario = new QFormLayout;
    escolha = new QComboBox;
    escolha->setObjectName(QStringLiteral("zelRealOrcamento"));
    for (const Orcamento& o : orcamentos())
        escolha->addItem(rotuloRealPrevisto(o), o.id);
    horasReais = numeroBox(0, 2000, 2, 0, QStringLiteral(" h"), "zelRealHoras");
    diasReais = numeroBox(0, 1000, 1, 0, QStringLiteral(" dias"), "zelRealDias");
    formulario->addRow(QStringLiteral("Orçamento:"), escolha);
    formulario->addRow(QStringLiteral("Horas reais de rastreio:"), horasReais);
    formulario->addRow(QStringLiteral("Dias reais de campo:"), diasReais);
    coluna->addLayout(formulario);

    explicacao = new QLabel;
    explicacao->setObjectName(QStringLiteral("zelRealExplicacao"));
    explicacao->setWordWrap(true);
    coluna->addWidget(explicacao);
    tabela = new QTableWidget;
    tabela->setObjectName(QStringLiteral("zelRealTabela"));
    prepararTabela(tabela, {QStringLiteral("Item"), QStringLiteral("Região hoje"), QStringLiteral("Proposto")});
    coluna->addWidget(tabela, 1);

    auto* rodape = new QHBoxLayout;
    estado = new QLabel;
    estado->setObjectName(QStringLiteral("zelRealEstado"));
    estado->setTextFormat(Qt::PlainText);
    estado->setWordWrap(true);
    auto* aplicar = botao(QStringLiteral("Salvar e ajustar a região"), QStringLiteral("zelRealAplicar"));
    auto* fechar = botao(QStringLiteral("Fechar"));
    rodape->addWidget(estado, 1);
    rodape->addWidget(aplicar);
    rodape->addWidget(fechar);
    coluna->addLayout(rodape);

    connect(escolha, &QComboBox::currentIndexChanged, this, [this] { trocarOrcamento(); });
    connect(horasReais, &QDoubleSpinBox::valueChanged, this, [this] { atualizar(); });
    connect(aplicar, &QPushButton::clicked, this, [this] { salvar(); });
    connect(fechar, &QPushButton::clicked, janela, &QDialog::close);
    janela->podeDeixar = [this] { return podeDeixar(); };
}

void RealPrevisto::comecar()
{
    if (escolha->count() == 0) {
        explicacao->setText(QStringLiteral("Nenhum orçamento salvo ainda."));
        return;
    }
    trocarOrcamento();
}

// Only the budget shown is read, so a keystroke in the hours field does not
// parse every stored budget.
Orcamento RealPrevisto::selecionado() const
{
    return orcamentoGuardado(idMostrado);
}

Orcamento RealPrevisto::comOsCampos() const
{
    Orcamento o = selecionado();
    o.horasRastreioReal = horasReais->value();
    o.diasCampoReal = diasReais->value();
    return o;
}

// The stored real figures replace those typed for the budget before, once
// the engineer lets these go; else the selector goes back to that budget.
void RealPrevisto::trocarOrcamento()
{
    if (!podeDeixar()) {
        const QSignalBlocker parado(escolha);
        escolha->setCurrentIndex(linhaMostrada);
        return;
    }
    idMostrado = escolha->currentData().toString();
    linhaMostrada = escolha->currentIndex();
    const Orcamento o = selecionado();
    {
        const QSignalBlocker quieto(horasReais);
        horasReais->setValue(o.horasRastreioReal);
        diasReais->setValue(o.diasCampoReal);
    }
    horasMostradas = horasReais->value();
    diasMostrados = diasReais->value();
    atualizar();
}

// Without a budget shown there is nothing the figures could be saved in.
bool RealPrevisto::temAlteracoes() const
{
    return !idMostrado.isEmpty() && (horasReais->value() != horasMostradas || diasReais->value() != diasMostrados);
}

bool RealPrevisto::podeDeixar()
{
    return !temAlteracoes()
           || podeDeixarAlteracoes(host, janela, QStringLiteral("horas e dias reais"), [this] { return salvar(); });
}

void RealPrevisto::atualizar()
{
    const AjusteRendimentos ajuste = ajustarRendimentos(comOsCampos());
    explicacao->setText(ajuste.mensagem);
    tabela->setRowCount(0);
    for (const LinhaRealPrevisto& l : linhasRealPrevisto(ajuste)) {
        const int linha = tabela->rowCount();
        tabela->insertRow(linha);
        tabela->setItem(linha, 0, fixo(l.item));
        tabela->setItem(linha, 1, fixo(l.hoje, true));
        QTableWidgetItem* proposto = fixo(l.proposto, true);
        if (l.destacar)
            proposto->setForeground(corTexto(Cor::Amarelo));
        tabela->setItem(linha, 2, proposto);
    }
    tabela->setColumnWidth(0, 220);
    tabela->horizontalHeader()->setStretchLastSection(true);
}

// True once the budget holds the typed figures, whatever became of the
// region.
bool RealPrevisto::salvar()
{
    Orcamento o = comOsCampos();
    if (o.id.isEmpty())
        return false;
    QString erro;
    if (!gravarOrcamento(o, &erro)) {
        estado->setText(erro);
        estado->setStyleSheet(QStringLiteral("color: %1;").arg(corTexto(Cor::Vermelho).name()));
        return false;
    }
    horasMostradas = o.horasRastreioReal;
    diasMostrados = o.diasCampoReal;
    estado->setStyleSheet(QString());
    const AjusteRendimentos ajuste = ajustarRendimentos(o);
    if (!ajuste.ok) {
        estado->setText(QStringLiteral("Salvo."));
        return true;
    }
    const std::vector<PerfilRegiao> antes = perfis();
    std::vector<PerfilRegiao> lista = antes;
    const QString regiao = o.perfil.nome;
    if (ajustarPerfisDaRegiao(lista, regiao, ajuste) == 0) {
        estado->setText(QStringLiteral("Salvo (a região \"%1\" não existe mais).").arg(regiao));
        return true;
    }
    if (!gravarPerfis(lista, &erro)) {
        estado->setText(erro);
        estado->setStyleSheet(QStringLiteral("color: %1;").arg(corTexto(Cor::Vermelho).name()));
        return true;
    }
    emit avisoDasListas().perfisGravados(trocasNoLugar(antes, lista));
    estado->setText(QStringLiteral("Salvo; região \"%1\" ajustada.").arg(regiao));
    return true;
}

} // namespace

void abrirRealPrevisto(QuarvelHost* host)
{
    JanelaDoModulo* janela =
        novaJanela(host, "zelRealPrevistoDialog", QStringLiteral("Real \u00D7 Previsto"), 720, 460);
    (new RealPrevisto(host, janela))->comecar();
    aprontarJanela(janela, {});
    host->mostrarJanela(janela);
}

} // namespace Zelvar
