/*
 * Builds the client and difficulty tabs of the budget editor and applies the service type and
 * region chosen there. Plain fields report an edit through mudou(), while the two selectors go to
 * escolherTipo() and escolherPerfil(), which change the budget and then refresh the widgets that
 * depend on it. The flag pronto separates a user's choice from a selector being filled by code:
 * while it is false, both handlers return at once. seguirPerfis() relies on that flag when it
 * rebuilds the region list after the stored profiles change.
 */
#include "budget_windows/OrcamentoEditorInterno.h"
#include "budget_windows/OrcamentoJanelasInterno.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "budget/Edicao.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Listas.h"

namespace Zelvar {

void OrcamentoJanela::montarCliente()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    campoCliente = campo("zelOrcCliente");
    campoTelefone = campo("zelOrcTelefone");
    campoImovel = campo("zelOrcImovel");
    campoMunicipio = campo("zelOrcMunicipio");
    campoUf = campo("zelOrcUf");
    // textEdited fires for typing alone, so setText() from code does not count as an edit here.
    // The number boxes below use valueChanged, which fires for values set by code too.
    for (QLineEdit* c : {campoCliente, campoTelefone, campoImovel, campoMunicipio, campoUf})
        connect(c, &QLineEdit::textEdited, this, [this] { mudou(); });
    campoUf->setMaxLength(2);
    campoUf->setMaximumWidth(60);
    escolhaTipo = new QComboBox;
    escolhaTipo->setObjectName(QStringLiteral("zelOrcTipo"));
    escolhaPerfil = new QComboBox;
    escolhaPerfil->setObjectName(QStringLiteral("zelOrcPerfil"));
    valorDistancia = numeroBox(0, 5000, 0, 30, QStringLiteral(" km"), "zelOrcDistancia");
    // Hectares, typed by hand or written by definirPoligono() from the area of the chosen polygon.
    valorArea = numeroBox(0, 10000000, 2, 0, QStringLiteral(" ha"), "zelOrcArea");
    auto* doDesenho = botao(QStringLiteral("Do desenho"), QStringLiteral("zelOrcAreaDesenho"));
    valorProprietarios = inteiroBox(0, 999, 1, "zelOrcProprietarios");
    valorConfrontantes = inteiroBox(0, 999, 0, "zelOrcConfrontantes");
    textoObservacoesAnalise = textoBox("zelOrcObsAnalise");
    textoObservacoesAnalise->setPlaceholderText(
        QStringLiteral("Observações da análise (interno, não vai na proposta)"));

    grade->addWidget(rotulo("Cliente:"), 0, 0);
    grade->addWidget(campoCliente, 0, 1);
    grade->addWidget(rotulo("Telefone:"), 0, 2);
    grade->addWidget(campoTelefone, 0, 3);
    grade->addWidget(rotulo("Imóvel:"), 1, 0);
    grade->addWidget(campoImovel, 1, 1, 1, 3);
    grade->addWidget(rotulo("Município:"), 2, 0);
    grade->addWidget(campoMunicipio, 2, 1);
    grade->addWidget(rotulo("UF:"), 2, 2);
    grade->addWidget(campoUf, 2, 3);
    grade->addWidget(rotulo("Serviço:"), 3, 0);
    grade->addWidget(escolhaTipo, 3, 1);
    grade->addWidget(rotulo("Região:"), 3, 2);
    grade->addWidget(escolhaPerfil, 3, 3);
    grade->addWidget(rotulo("Distância (ida):"), 4, 0);
    grade->addWidget(valorDistancia, 4, 1);
    grade->addWidget(rotulo("Área:"), 4, 2);
    auto* area = new QHBoxLayout;
    area->addWidget(valorArea, 1);
    area->addWidget(doDesenho);
    grade->addLayout(area, 4, 3);
    grade->addWidget(rotulo("Proprietários:"), 5, 0);
    grade->addWidget(valorProprietarios, 5, 1);
    grade->addWidget(rotulo("Confrontantes:"), 5, 2);
    grade->addWidget(valorConfrontantes, 5, 3);
    grade->addWidget(textoObservacoesAnalise, 6, 0, 1, 4);
    grade->setRowStretch(6, 1);
    grade->setColumnStretch(1, 2);
    grade->setColumnStretch(3, 1);
    // addTab() appends, so the numbers in the titles match the tab order only if the methods that
    // build the tabs run in that order.
    abas->addTab(pagina, QStringLiteral("1 · Cliente e imóvel"));

    // Both selectors are filled before they are connected: the first item added to an empty combo
    // box becomes current and emits currentTextChanged, which would look like a choice.
    for (const TipoServico& t : tiposServico())
        escolhaTipo->addItem(t.nome);
    for (const PerfilRegiao& p : perfis())
        escolhaPerfil->addItem(p.nome);
    for (QDoubleSpinBox* v : {valorDistancia, valorArea})
        connect(v, &QDoubleSpinBox::valueChanged, this, [this] { mudou(); });
    for (QSpinBox* v : {valorProprietarios, valorConfrontantes})
        connect(v, &QSpinBox::valueChanged, this, [this] { mudou(); });
    connect(escolhaTipo, &QComboBox::currentTextChanged, this, [this](const QString& t) { escolherTipo(t); });
    connect(escolhaPerfil, &QComboBox::currentTextChanged, this, [this](const QString& t) { escolherPerfil(t); });
    connect(doDesenho, &QPushButton::clicked, this, [this] { usarPoligonoDoDesenho(); });
}

// A chosen type brings its proposal texts, replacing what tab 6 held.
void OrcamentoJanela::escolherTipo(const QString& nome)
{
    if (!pronto)
        return;
    // Gathers the edits before the type is applied. In the other order, the old proposal texts
    // still on screen would be gathered over the new ones.
    coletar();
    orcamento.aplicarTipo(tipoDoSeletor(nome, tiposServico(), tipoProprio));
    mostrarTextosDaProposta();
    estado(QStringLiteral("Textos da proposta: %1.").arg(nome));
    mudou();
}

// A chosen region brings its profile and its first team.
void OrcamentoJanela::escolherPerfil(const QString& nome)
{
    if (!pronto)
        return;
    // Same order as in escolherTipo(): gather first, then apply, then reload the team from the
    // changed budget.
    coletar();
    orcamento.aplicarPerfil(perfilDoSeletor(nome, perfis(), perfilProprio));
    carregarEquipe();
    mudou();
}

void OrcamentoJanela::seguirPerfis(const std::vector<TrocaDePerfil>& trocas)
{
    coletar();
    // Kept before the call below, which may change the profile; the message for a deleted region
    // names it as the user knew it.
    const QString nomeAntes = orcamento.perfil.nome;
    const PerfilSeguido seguido = seguirPerfisGravados(orcamento, trocas);
    // The selector's item of a name no longer stored stands for the
    // budget's own profile from now on.
    if (seguido != PerfilSeguido::Igual)
        perfilProprio = orcamento.perfil;
    // The old state is put back at the end instead of true, so a call made while the window is
    // still being filled does not switch the selector handlers on early.
    const bool estavaPronto = pronto;
    pronto = false; // the selector refilled chooses nothing
    escolhaPerfil->clear();
    for (const PerfilRegiao& p : perfis())
        escolhaPerfil->addItem(p.nome);
    // After the refill the selector stands on its first item, so it has to be set back to the
    // budget's region while pronto is still false.
    selecionarNome(escolhaPerfil, orcamento.perfil.nome);
    carregarEquipe();
    pronto = estavaPronto;
    // PerfilSeguido::Igual shows no message, yet the list is rebuilt and mudou() runs in that case
    // as well.
    if (seguido == PerfilSeguido::Atualizado)
        estado(QStringLiteral("Região \"%1\" atualizada com os perfis de região salvos.").arg(orcamento.perfil.nome));
    else if (seguido == PerfilSeguido::Excluido)
        estado(QStringLiteral("A região \"%1\" foi excluída dos perfis de região; este orçamento continua com os "
                              "valores dela.")
                   .arg(nomeAntes));
    mudou();
}

void OrcamentoJanela::montarDificuldade()
{
    auto* pagina = new QWidget;
    auto* grade = new QGridLayout(pagina);
    const QStringList nomes = nomesCriterios();
    const QStringList dicas = dicasCriterios();
    // Row i of the grid, valoresCriterios[i] and the object name zelOrcCrit followed by i all mean
    // the same criterion, so the order of the names and hints must match the order in which the
    // values are used. value(i) gives an empty text, not a crash, if one of those lists is shorter
    // than kCriterios.
    for (int i = 0; i < kCriterios; ++i) {
        auto* valor = new QSpinBox;
        valor->setRange(1, 10);
        // Set before the connection below, so the starting 5 does not count as an edit.
        valor->setValue(5);
        valor->setObjectName(QStringLiteral("zelOrcCrit%1").arg(i));
        valoresCriterios[size_t(i)] = valor;
        grade->addWidget(new QLabel(nomes.value(i) + QLatin1Char(':')), i, 0);
        grade->addWidget(valor, i, 1);
        grade->addWidget(nota(dicas.value(i)), i, 2);
        connect(valor, &QSpinBox::valueChanged, this, [this] { mudou(); });
    }
    rotuloFatorDificuldade = new QLabel;
    rotuloFatorDificuldade->setObjectName(QStringLiteral("zelOrcFatorDif"));
    rotuloFatorDificuldade->setWordWrap(true);
    grade->addWidget(rotuloFatorDificuldade, kCriterios, 0, 1, 3);
    // The empty row under the factor label takes the spare height, which keeps the criteria
    // together at the top.
    grade->setRowStretch(kCriterios + 1, 1);
    grade->setColumnStretch(2, 1);
    abas->addTab(pagina, QStringLiteral("3 · Dificuldade"));
}

} // namespace Zelvar
