#pragma once

#include <QDialog>
#include <QString>
#include <QTabWidget>

#include <array>
#include <functional>
#include <map>

#include "budget/Orcamento.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QTimeEdit;
class QuarvelHost;

// What the budget windows share: the few field makers every form of theirs
// is built from, so that ranges, decimals and the Brazilian way of writing
// numbers are the same everywhere, and the editor of a region profile.
// Widgets and items come without a parent: the layout or table they are
// put in takes them. Numbers show and read with Zelvar::localeBr().
namespace Zelvar {

// A tool window of the module. Every way of closing it ("Fechar", the close
// box, Escape) goes through reject, which first asks podeDeixar, when set,
// whether the window may go: a form holding changes not yet saved asks the
// engineer there.
class JanelaDoModulo : public QDialog
{
public:
    using QDialog::QDialog;
    void reject() override;

    std::function<bool()> podeDeixar;
};

// A tool window of the module: child of the host main window, deleted when
// closed, titled "<titulo> — Quarvel Zelvar", at least largura × altura.
// Not shown: the caller fills it and hands it to QuarvelHost::mostrarJanela.
JanelaDoModulo* novaJanela(QuarvelHost* host, const char* nomeObjeto, const QString& titulo, int largura, int altura);

// A refused value: the reason in the status line estado and the cursor in
// the field campos gives for the refused member, brought forward on its tab
// when it lies in one. Everything typed stays.
void mostrarRecusa(QLabel* estado, const Recusa& recusa, const std::map<QString, QWidget*>& campos);

// A number field whose value is rounded to casas and kept within the range;
// Brazilian separators, thousands grouped.
QDoubleSpinBox* numeroBox(double minimo, double maximo, int casas, double valor, const QString& sufixo,
                          const char* nomeObjeto);
// An amount of R$ 0 to R$ 100.000.000,00 shown as "R$ 1.500,00" and the suffix.
QDoubleSpinBox* reaisBox(double valor, const char* nomeObjeto, const QString& sufixo = QString());
// A whole number field: the default locale, no grouping.
QSpinBox* inteiroBox(int minimo, int maximo, int valor, const char* nomeObjeto, const QString& sufixo = QString());
QPlainTextEdit* textoBox(const char* nomeObjeto);
// A label of that UTF-8 text, for a form row.
QLabel* rotulo(const char* texto);

// A cell holding the number as a number, so that the table's number editor
// edits it in the table's locale.
QTableWidgetItem* numeroItem(double valor);
// numeroItem for an amount in a column whose heading says "R$": it shows
// as the proposal prints amounts, "2.500,00".
QTableWidgetItem* reaisItem(double valor);
// A check-box cell whose text cannot be typed over.
QTableWidgetItem* marcavel(bool marcado);
// Whether a check-box cell is fully checked; a partly checked or missing
// cell is not.
bool marcado(const QTableWidget* tabela, int linha, int coluna);

// The number in a cell: a number stored as such unchanged; a text read as
// the engineer typed it (numeroBrasileiroOuComPonto); 0 without a cell or a number.
double numItem(const QTableWidget* tabela, int linha, int coluna);
// The trimmed text of the row's first cell; empty without one.
QString txtItem(const QTableWidget* tabela, int linha);

// The form of one region profile, in the tabs "Campo", "Equipes", "Veículo
// e despesas" and "Preço": definir shows a profile, valor gives it back as
// edited. It reads and writes no file and never talks to the host.
class PerfilEditor : public QTabWidget
{
public:
    PerfilEditor();
    ~PerfilEditor() override;

    // Shows the profile; edits not yet taken by valor are dropped.
    void definir(const PerfilRegiao& perfil);
    // The profile as the form holds it now: names trimmed, rows without a
    // name dropped, team factors at least 0.1, hours per km at least 0.01.
    // Hours per km the H:mm field cannot show come back as stored until
    // their row is edited. Calling it again gives the same profile.
    PerfilRegiao valor();

private:
    QWidget* montarCampo();
    QWidget* montarEquipes();
    QWidget* montarVeiculo();
    QWidget* montarPreco();
    void mostrarTempos();

    // The teams (PerfilEquipes.cpp).
    void mostrarComps(int linha);
    void encherMembros(int linha);
    void lerMembros(int linha);
    void lerEquipes();
    void trocarEquipe(int atual, int anterior);
    void novaEquipe();
    void removerEquipe();

    PerfilRegiao perfil;
    QTableWidget* tempos = nullptr;
    QTableWidget* equipes = nullptr;
    QTableWidget* membros = nullptr;
    QTableWidget* equipamentos = nullptr;
    int equipeMostrada = -1;
    // Rows whose stored hours the H:mm field cannot show (24 h or more):
    // valor keeps the stored value until the row is edited.
    std::array<bool, kTiposTrecho> horasGuardadas{};
    bool mostrando = false; // definir is filling the time fields
    QSpinBox* minutosMarco = nullptr;
    QDoubleSpinBox* marcosKm = nullptr;
    QDoubleSpinBox* jornada = nullptr;
    QDoubleSpinBox* velocidade = nullptr;
    QDoubleSpinBox* pernoite = nullptr;
    QDoubleSpinBox* consumo = nullptr;
    QDoubleSpinBox* combustivel = nullptr;
    QDoubleSpinBox* depreciacao = nullptr;
    QDoubleSpinBox* valorMarco = nullptr;
    QDoubleSpinBox* hospedagem = nullptr;
    QDoubleSpinBox* alimentacao = nullptr;
    QDoubleSpinBox* impostos = nullptr;
    QDoubleSpinBox* lucro = nullptr;
    QDoubleSpinBox* mercado = nullptr;
    QCheckBox* alimentaAjudante = nullptr;
};

} // namespace Zelvar
