#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QTableWidget>

#include <algorithm>

namespace Zelvar {

namespace {

bool valida(int linha, const std::vector<Composicao>& lista)
{
    return linha >= 0 && linha < static_cast<int>(lista.size());
}

} // namespace

// The teams table is rebuilt without its row-change handling: the members
// shown are those of linha, whatever row was current before.
void PerfilEditor::mostrarComps(int linha)
{
    equipes->blockSignals(true);
    equipes->setRowCount(0);
    for (const Composicao& c : perfil.composicoes) {
        const int j = equipes->rowCount();
        equipes->insertRow(j);
        equipes->setItem(j, 0, new QTableWidgetItem(c.nome));
        equipes->setItem(j, 1, numeroItem(c.fatorTempo));
    }
    equipes->setColumnWidth(0, 320);
    equipes->setCurrentCell(linha, 0);
    equipes->blockSignals(false);
    encherMembros(linha);
}

void PerfilEditor::encherMembros(int linha)
{
    equipeMostrada = linha;
    membros->setRowCount(0);
    if (!valida(linha, perfil.composicoes))
        return;
    for (const MembroEquipe& m : perfil.composicoes[linha].membros) {
        const int j = membros->rowCount();
        membros->insertRow(j);
        membros->setItem(j, 0, new QTableWidgetItem(m.funcao));
        membros->setItem(j, 1, numeroItem(m.quantidade));
        membros->setItem(j, 2, reaisItem(m.diaria));
        membros->setItem(j, 3, marcavel(m.proprietario));
    }
    membros->setColumnWidth(0, 240);
}

// The members table back into the team it shows; rows without a function
// are dropped, nothing else is judged.
void PerfilEditor::lerMembros(int linha)
{
    if (!valida(linha, perfil.composicoes) || linha != equipeMostrada)
        return;
    std::vector<MembroEquipe>& lista = perfil.composicoes[linha].membros;
    lista.clear();
    for (int j = 0; j < membros->rowCount(); ++j) {
        const QString funcao = txtItem(membros, j);
        if (!funcao.isEmpty())
            lista.push_back(
                MembroEquipe{funcao, numItem(membros, j, 1), numItem(membros, j, 2), marcado(membros, j, 3)});
    }
}

// Names and factors typed in the teams table; an emptied name keeps the old
// one, a factor is at least 0.1.
void PerfilEditor::lerEquipes()
{
    const int linhas = std::min(equipes->rowCount(), static_cast<int>(perfil.composicoes.size()));
    for (int j = 0; j < linhas; ++j) {
        Composicao& c = perfil.composicoes[j];
        const QString nome = txtItem(equipes, j);
        if (!nome.isEmpty())
            c.nome = nome;
        const double fator = numItem(equipes, j, 1);
        c.fatorTempo = fator > 0.1 ? fator : 0.1;
    }
}

void PerfilEditor::trocarEquipe(int atual, int anterior)
{
    if (atual == anterior)
        return;
    lerMembros(anterior);
    encherMembros(atual);
}

void PerfilEditor::novaEquipe()
{
    lerMembros(equipeMostrada);
    lerEquipes();
    perfil.composicoes.push_back(
        Composicao{QStringLiteral("Nova equipe"), {MembroEquipe{QStringLiteral("Zelvar"), 1, 150, false}}, 1.0});
    mostrarComps(static_cast<int>(perfil.composicoes.size()) - 1);
}

void PerfilEditor::removerEquipe()
{
    lerMembros(equipeMostrada);
    lerEquipes();
    const int linha = equipes->currentRow();
    if (!valida(linha, perfil.composicoes) || perfil.composicoes.size() < 2)
        return;
    perfil.composicoes.erase(perfil.composicoes.begin() + linha);
    mostrarComps(0);
}

} // namespace Zelvar
