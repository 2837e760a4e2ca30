/*
 * Edits one region's profile in four tabs. definir() keeps a copy of the profile and spreads it
 * over the fields; valor() reads the fields back over that copy and returns the result. The copy
 * matters because the time fields cannot show every stored figure, and horasGuardadas marks the
 * rows whose stored hours must survive. Teams share a single table of members, so the members on
 * screen belong to the team in equipeMostrada and have to be read back before the profile is
 * copied out.
 */
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "budget/TextosBr.h"
#include "service/ui/KitDeJanelas.h"

namespace Zelvar {

namespace {

// The whole number a spin box of that range shows for a stored figure.
int inteiroNaFaixa(double valor, int minimo, int maximo)
{
    // NaN needs its own case: its comparisons are all false, so clamp would let it through, and
    // converting it to int is undefined.
    if (std::isnan(valor))
        return minimo;
    // Limited while still a double, since a figure too large for int must not reach the cast. For
    // a range of 0 to 600, 12.6 gives 13 and 1e12 gives 600.
    return static_cast<int>(std::clamp(std::round(valor), double(minimo), double(maximo)));
}

// The result is null if the row has no time field. Callers use it unchecked, so montarCampo() must
// have filled every row first.
QTimeEdit* relogio(QTableWidget* tempos, int linha)
{
    return qobject_cast<QTimeEdit*>(tempos->cellWidget(linha, 1));
}

} // namespace

// All the tabs are built at once, so definir() and valor() find every field in place as soon as
// the editor exists.
PerfilEditor::PerfilEditor()
{
    setObjectName(QStringLiteral("zelPerfilEditor"));
    addTab(montarCampo(), QStringLiteral("Campo"));
    addTab(montarEquipes(), QStringLiteral("Equipes"));
    addTab(montarVeiculo(), QStringLiteral("Veículo e despesas"));
    addTab(montarPreco(), QStringLiteral("Preço"));
}

// The pages are Qt children of the editor and are deleted with it, so there is nothing to free by
// hand.
PerfilEditor::~PerfilEditor() = default;

QWidget* PerfilEditor::montarCampo()
{
    auto* aba = new QWidget;
    auto* grade = new QGridLayout(aba);

    tempos = new QTableWidget(kTiposTrecho, 2);
    tempos->setObjectName(QStringLiteral("zelPerfilTempos"));
    prepararTabela(tempos, {QStringLiteral("Divisa"), QStringLiteral("Tempo por km")});
    tempos->setColumnWidth(0, 150);
    tempos->setMaximumHeight(185);
    // The row number is also the TipoTrecho value and the index into horasPorKm and
    // horasGuardadas, so the rows must stay in this order and must not be sorted.
    for (int i = 0; i < kTiposTrecho; ++i) {
        tempos->setItem(i, 0, fixo(nomeTipoTrecho(static_cast<TipoTrecho>(i))));
        auto* campo = new QTimeEdit(QTime(1, 0));
        campo->setDisplayFormat(QStringLiteral("H:mm"));
        // Typing in a row whose stored hours the field cannot show replaces them.
        connect(campo, &QTimeEdit::timeChanged, this, [this, i, campo] {
            // mostrarTempos() also triggers this signal when it sets a time. Without the check,
            // showing 23:59 for a longer stored time would clear the mark that keeps that time.
            if (mostrando)
                return;
            // From here on valor() takes this row from the field, and the tip about the stored
            // figure no longer applies.
            horasGuardadas[i] = false;
            campo->setToolTip(QString());
        });
        tempos->setCellWidget(i, 1, campo);
    }
    grade->addWidget(tempos, 0, 0, 1, 4);

    minutosMarco = inteiroBox(0, 600, 12, "zelPerfilMinMarco", QStringLiteral(" min"));
    marcosKm = numeroBox(0, 100, 1, 4, QStringLiteral(" por km"), "zelPerfilMarcosKm");
    jornada = numeroBox(1, 24, 1, 8, QStringLiteral(" h"), "zelPerfilJornada");
    velocidade = numeroBox(5, 150, 0, 40, QStringLiteral(" km/h"), "zelPerfilVelocidade");
    pernoite = numeroBox(0, 5000, 0, 150, QStringLiteral(" km de ida"), "zelPerfilPernoite");
    grade->addWidget(rotulo("Cada marco:"), 1, 0);
    grade->addWidget(minutosMarco, 1, 1);
    grade->addWidget(rotulo("Marcos na cerca:"), 1, 2);
    grade->addWidget(marcosKm, 1, 3);
    grade->addWidget(rotulo("Dia de campo:"), 2, 0);
    grade->addWidget(jornada, 2, 1);
    grade->addWidget(rotulo("Velocidade média:"), 2, 2);
    grade->addWidget(velocidade, 2, 3);
    grade->addWidget(rotulo("Dorme no local acima de:"), 3, 0);
    grade->addWidget(pernoite, 3, 1);
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(4, 1);
    return aba;
}

QWidget* PerfilEditor::montarEquipes()
{
    auto* aba = new QWidget;
    auto* coluna = new QVBoxLayout(aba);

    equipes = new QTableWidget;
    equipes->setObjectName(QStringLiteral("zelPerfilComposicoes"));
    // Like the other number cells: in another locale a factor typed 1,15
    // would be read as 115.
    equipes->setLocale(localeBr());
    prepararTabela(equipes, {QStringLiteral("Equipe"), QStringLiteral("Fator de tempo")});
    equipes->setMaximumHeight(130);
    // The row being left is passed along with the new one, since its members are still only in the
    // table. Either can be -1 when there is no current cell, and both are equal when the user only
    // moves to the other column.
    connect(equipes, &QTableWidget::currentCellChanged, this,
            [this](int atual, int, int anterior, int) { trocarEquipe(atual, anterior); });
    coluna->addWidget(equipes);

    auto* botoesEquipe = new QHBoxLayout;
    QPushButton* nova = botao("Nova equipe");
    QPushButton* remover = botao("Remover equipe");
    connect(nova, &QPushButton::clicked, this, [this] { novaEquipe(); });
    connect(remover, &QPushButton::clicked, this, [this] { removerEquipe(); });
    botoesEquipe->addWidget(nova);
    botoesEquipe->addWidget(remover);
    botoesEquipe->addStretch();
    coluna->addLayout(botoesEquipe);

    membros = new QTableWidget;
    membros->setObjectName(QStringLiteral("zelPerfilMembros"));
    membros->setLocale(localeBr());
    prepararTabela(membros, {QStringLiteral("Função"), QStringLiteral("Qtd"), QStringLiteral("Diária (R$)"),
                             QStringLiteral("Do proprietário")});
    coluna->addWidget(membros, 1);

    auto* botoesPessoa = new QHBoxLayout;
    QPushButton* adicionar = botao("Adicionar pessoa");
    QPushButton* tirar = botao("Remover pessoa");
    // Fills all four cells in the order of the headers: one person, R$ 150 a day, not supplied by
    // the owner. The row is only in the table until the members are read back.
    connect(adicionar, &QPushButton::clicked, this, [this] {
        const int linha = membros->rowCount();
        membros->insertRow(linha);
        membros->setItem(linha, 0, new QTableWidgetItem(QStringLiteral("Zelvar")));
        membros->setItem(linha, 1, numeroItem(1));
        membros->setItem(linha, 2, reaisItem(150));
        membros->setItem(linha, 3, marcavel(false));
    });
    connect(tirar, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when nothing is selected, and then no row is removed.
        if (membros->currentRow() >= 0)
            membros->removeRow(membros->currentRow());
    });
    botoesPessoa->addWidget(adicionar);
    botoesPessoa->addWidget(tirar);
    botoesPessoa->addStretch();
    coluna->addLayout(botoesPessoa);

    alimentaAjudante = new QCheckBox(QStringLiteral("Pagar alimentação do ajudante do proprietário"));
    alimentaAjudante->setObjectName(QStringLiteral("zelPerfilAlimentaAjudante"));
    coluna->addWidget(alimentaAjudante);
    return aba;
}

QWidget* PerfilEditor::montarVeiculo()
{
    auto* aba = new QWidget;
    auto* grade = new QGridLayout(aba);
    consumo = numeroBox(1, 100, 1, 10, QStringLiteral(" km/L"), "zelPerfilConsumo");
    combustivel = reaisBox(6.20, "zelPerfilCombustivel", QStringLiteral(" /L"));
    depreciacao = reaisBox(0.60, "zelPerfilDepreciacao", QStringLiteral(" /km"));
    valorMarco = reaisBox(45, "zelPerfilValorMarco", QStringLiteral(" /marco"));
    hospedagem = reaisBox(120, "zelPerfilHospedagem", QStringLiteral(" /pessoa·noite"));
    alimentacao = reaisBox(60, "zelPerfilAlimentacao", QStringLiteral(" /pessoa·dia"));
    // One field under another: a money box is as wide as its largest sum
    // with its unit ("R$ 100.000.000,00 /pessoa·noite"), and two of them
    // side by side made the window wider than its 860 px.
    const std::pair<const char*, QWidget*> campos[] = {
        {"Consumo:", consumo},  {"Combustível:", combustivel}, {"Depreciação do veículo:", depreciacao},
        {"Marco:", valorMarco}, {"Hospedagem:", hospedagem},   {"Alimentação:", alimentacao},
    };
    // Counts the grid rows past the loop: the six fields take rows 0 to 5, the equipment table row
    // 6 and the buttons row 7. A field added to the list moves the rest down by itself.
    int fila = 0;
    for (const auto& [texto, campo] : campos) {
        grade->addWidget(rotulo(texto), fila, 0);
        grade->addWidget(campo, fila++, 1);
    }

    equipamentos = new QTableWidget;
    equipamentos->setObjectName(QStringLiteral("zelPerfilEquipamentos"));
    equipamentos->setLocale(localeBr());
    prepararTabela(equipamentos, {QStringLiteral("Equipamento"), QStringLiteral("R$ por dia"), QStringLiteral("Usar")});
    grade->addWidget(equipamentos, fila++, 0, 1, 3);

    auto* botoes = new QHBoxLayout;
    QPushButton* adicionar = botao("Adicionar equipamento");
    QPushButton* remover = botao("Remover");
    // The new row starts with a name because valor() leaves out rows whose name is empty. It is
    // ticked for use and costs nothing until a price is typed.
    connect(adicionar, &QPushButton::clicked, this, [this] {
        const int linha = equipamentos->rowCount();
        equipamentos->insertRow(linha);
        equipamentos->setItem(linha, 0, new QTableWidgetItem(QStringLiteral("Equipamento")));
        equipamentos->setItem(linha, 1, reaisItem(0));
        equipamentos->setItem(linha, 2, marcavel(true));
    });
    connect(remover, &QPushButton::clicked, this, [this] {
        if (equipamentos->currentRow() >= 0)
            equipamentos->removeRow(equipamentos->currentRow());
    });
    botoes->addWidget(adicionar);
    botoes->addWidget(remover);
    botoes->addStretch();
    grade->addLayout(botoes, fila, 0, 1, 3);
    // The fields use only columns 0 and 1; the empty third column takes the spare width, and only
    // the table and the button row reach across it.
    grade->setColumnStretch(2, 1);
    return aba;
}

// Taxes, profit and market factor have the same limits and decimals as on the budget's price tab,
// so a figure that fits here fits there too.
QWidget* PerfilEditor::montarPreco()
{
    auto* aba = new QWidget;
    auto* formulario = new QFormLayout(aba);
    impostos = numeroBox(0, 60, 2, 6, QStringLiteral(" %"), "zelPerfilImpostos");
    lucro = numeroBox(0, 80, 2, 20, QStringLiteral(" %"), "zelPerfilLucro");
    mercado = numeroBox(0.1, 10, 2, 1, QString(), "zelPerfilMercado");
    mercado->setSingleStep(0.05);
    formulario->addRow(QStringLiteral("Impostos:"), impostos);
    formulario->addRow(QStringLiteral("Lucro:"), lucro);
    formulario->addRow(QStringLiteral("Fator de mercado da região:"), mercado);
    return aba;
}

void PerfilEditor::definir(const PerfilRegiao& novo)
{
    // The copy comes first: mostrarTempos() reads the hours from perfil, not from the argument.
    perfil = novo;
    mostrarTempos();
    // This box holds whole numbers while the stored minutes may have a fraction or lie outside its
    // range, so the figure is rounded and limited first.
    minutosMarco->setValue(inteiroNaFaixa(perfil.minutosPorMarco, minutosMarco->minimum(), minutosMarco->maximum()));
    // A QDoubleSpinBox moves a value outside its range to the nearest limit and rounds it to its
    // decimals. valor() later returns what the field then shows.
    marcosKm->setValue(perfil.marcosPorKmCerca);
    jornada->setValue(perfil.jornadaHoras);
    velocidade->setValue(perfil.velocidadeKmH);
    pernoite->setValue(perfil.kmParaPernoite);
    consumo->setValue(perfil.consumoKmL);
    combustivel->setValue(perfil.combustivelL);
    depreciacao->setValue(perfil.depreciacaoKm);
    valorMarco->setValue(perfil.valorMarco);
    hospedagem->setValue(perfil.hospedagem);
    alimentacao->setValue(perfil.alimentacao);
    impostos->setValue(perfil.impostosPct);
    lucro->setValue(perfil.lucroPct);
    mercado->setValue(perfil.fatorMercado);
    alimentaAjudante->setChecked(perfil.alimentaAjudante);

    // Cleared first, so that calling definir() again replaces the equipment instead of adding to
    // it.
    equipamentos->setRowCount(0);
    for (const Equipamento& e : perfil.equipamentos) {
        const int linha = equipamentos->rowCount();
        equipamentos->insertRow(linha);
        equipamentos->setItem(linha, 0, new QTableWidgetItem(e.nome));
        equipamentos->setItem(linha, 1, reaisItem(e.valorDia));
        equipamentos->setItem(linha, 2, marcavel(e.ativo));
    }
    equipamentos->setColumnWidth(0, 260);

    // Starts at the first team, index 0.
    mostrarComps(0);
}

// The H:mm field runs from 0:00 to 23:59: hours per km beyond it are shown
// as 23:59 and kept as stored, with the stored figure in the tool tip,
// instead of going round the clock (25 h is not 1:00).
void PerfilEditor::mostrarTempos()
{
    // Tells the timeChanged handlers that the times now come from the code and not from the user;
    // it must be cleared again at the end, or later typing would be ignored.
    mostrando = true;
    for (int i = 0; i < kTiposTrecho; ++i) {
        QTimeEdit* campo = relogio(tempos, i);
        const double horasKm = perfil.horasPorKm[i];
        const int segundos = segundosNoRelogio(horasKm);
        // A negative count of seconds means that the field cannot show these hours. Otherwise the
        // seconds are added to midnight, so 5400 shows as 1:30.
        horasGuardadas[i] = segundos < 0;
        campo->setTime(horasGuardadas[i] ? QTime(23, 59) : QTime(0, 0).addSecs(segundos));
        campo->setToolTip(horasGuardadas[i] ? QStringLiteral("Guardado: %1 por km, mais do que este campo mostra; "
                                                             "fica assim até você mudar este tempo.")
                                                  .arg(horas(horasKm))
                                            : QString());
    }
    mostrando = false;
}

PerfilRegiao PerfilEditor::valor()
{
    // The members on screen are read into their team first, then the teams, and only then is
    // perfil copied. With the copy made earlier, the last edits to teams and members would be
    // missing from the result.
    lerMembros(equipeMostrada);
    lerEquipes();
    PerfilRegiao r = perfil;
    // A row marked as stored keeps the hours that came with the copy, so a time of 25 h is not cut
    // to the 23:59 on screen. For the others the time since midnight is converted: 1:30 is 5400
    // seconds.
    for (int i = 0; i < kTiposTrecho; ++i)
        if (!horasGuardadas[i])
            r.horasPorKm[i] = horasDoRelogio(QTime(0, 0).secsTo(relogio(tempos, i)->time()));
    r.minutosPorMarco = minutosMarco->value();
    r.marcosPorKmCerca = marcosKm->value();
    r.jornadaHoras = jornada->value();
    r.velocidadeKmH = velocidade->value();
    r.kmParaPernoite = pernoite->value();
    r.consumoKmL = consumo->value();
    r.combustivelL = combustivel->value();
    r.depreciacaoKm = depreciacao->value();
    r.valorMarco = valorMarco->value();
    r.hospedagem = hospedagem->value();
    r.alimentacao = alimentacao->value();
    r.impostosPct = impostos->value();
    r.lucroPct = lucro->value();
    r.fatorMercado = mercado->value();
    r.alimentaAjudante = alimentaAjudante->isChecked();
    // Rebuilt from the table, so removed rows disappear and the order on screen is kept.
    r.equipamentos.clear();
    for (int linha = 0; linha < equipamentos->rowCount(); ++linha) {
        const QString nome = txtItem(equipamentos, linha);
        // A row without a name is left out, whatever its price, so emptying the name also drops
        // the equipment.
        if (!nome.isEmpty())
            r.equipamentos.push_back(
                Equipamento{nome, numItem(equipamentos, linha, 1), marcado(equipamentos, linha, 2)});
    }
    return r;
}

} // namespace Zelvar
