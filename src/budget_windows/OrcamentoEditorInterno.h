#pragma once

#include <QDialog>
#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

#include "budget/Edicao.h"
#include "budget/Orcamento.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;
class QuarvelDesenho;
class QuarvelHost;

// The budget editor: one budget in six tabs, priced again after every
// change. The window works on its own copy of the budget; only "Salvar",
// the proposal export and the conversion into a project store it, each once
// its typed values pass their checks, and closing it with changes not yet
// stored asks first. Its
// methods are spread over one file per tab: the window and its pricing
// (OrcamentoJanela.cpp), the client and difficulty (OrcamentoCliente.cpp),
// the boundaries and the drawing (OrcamentoDivisas.cpp, OrcamentoKml.cpp),
// the team and costs (OrcamentoEquipe.cpp), the price (OrcamentoPreco.cpp)
// and the proposal (OrcamentoProposta.cpp). Every rule it shows is a
// function of budget/.
namespace Zelvar {

// The item of that exact text, appended first when the selector has none.
void selecionarNome(QComboBox* escolha, const QString& nome);

class OrcamentoJanela : public QDialog
{
public:
    OrcamentoJanela(QuarvelHost* host, const Orcamento& orcamento);
    ~OrcamentoJanela() override;

    // "Fechar", the close box and Escape: asks first when the budget holds
    // changes not yet stored.
    void reject() override;

private:
    // The window and its pricing.
    void montarPrimeiroUso(QVBoxLayout* layout);
    void carregar();
    void coletar();
    void recalcular();
    void mudou();
    bool salvar();
    // Whether the collected budget's typed values pass their checks; the
    // first that fails is shown, its field with the cursor.
    bool conferido();
    // Stores the budget as collected; on failure, rotuloEstado says why:
    // the first typed value that fails its check (its field then has the
    // cursor) or the store's message.
    bool gravar();
    // The form differs from the budget as it was opened or last stored.
    bool temAlteracoes();
    // Whether the window may be left: nothing pending, or the user's answer
    // to the question (saving first when asked to).
    bool podeDeixar();
    // A plain result line in rotuloEstado, which is rich text: failures come
    // through erroHtml, so every plain line is escaped here.
    void estado(const QString& texto);
    QuarvelDesenho* desenhoOuAviso();

    // "1 · Cliente e imóvel" and "3 · Dificuldade".
    void montarCliente();
    void montarDificuldade();
    void escolherTipo(const QString& nome);
    void escolherPerfil(const QString& nome);
    // The profiles were saved elsewhere: the region selector lists them as
    // stored, and the budget follows its own region (budget/Edicao.h).
    void seguirPerfis(const std::vector<TrocaDePerfil>& trocas);
    void mostrarTextosDaProposta();

    // "2 · Divisas".
    void montarDivisas();
    void adicionarLinha(const Trecho& t);
    void removerTrecho();
    void usarPoligonoDoDesenho();
    void definirPoligono(const std::vector<QPointF>& anel, bool desenhar);
    void dividir();
    void proximoCorte(const std::shared_ptr<std::vector<int>>& cortes);
    void aplicarCortes(const std::vector<int>& cortes);
    void medirPolilinha();
    void desenharTrecho();
    void destacarLinha(int linha);
    void irParaCoordenada();
    void importarKml();
    void desenharLinhasDoKml(const std::vector<Trecho>& trechos);
    int fusoOuPergunta(int sugerido);

    // "4 · Equipe e custos".
    void montarEquipe();
    void carregarEquipe();
    void escolherComposicao(int indice);
    void editarParametros();
    void salvarComoPadrao();
    void preencherCustos(const Resultado& r);
    void custoEditado(QTableWidgetItem* item);
    QString idDaLinhaAtual() const;

    // "5 · Preço" and "6 · Proposta".
    void montarPreco();
    void montarProposta();
    void exportar(bool docx);
    void textosDoTipo();
    void listaCampo();
    void converter();

    QuarvelHost* host = nullptr;
    Orcamento orcamento;
    // The type and profile the budget opened with: the selector's item of a
    // name no longer stored stands for them.
    TipoServico tipoProprio;
    PerfilRegiao perfilProprio;
    QJsonObject guardado; // the budget as opened or last stored
    bool pronto = false;
    bool recalculoPendente = false;
    bool preenchendoCustos = false;
    bool preenchendoEquipe = false;

    QTabWidget* abas = nullptr;
    QLabel* rotuloResumo = nullptr;
    QLabel* rotuloEstado = nullptr;

    QLineEdit* campoCliente = nullptr;
    QLineEdit* campoTelefone = nullptr;
    QLineEdit* campoImovel = nullptr;
    QLineEdit* campoMunicipio = nullptr;
    QLineEdit* campoUf = nullptr;
    QComboBox* escolhaTipo = nullptr;
    QComboBox* escolhaPerfil = nullptr;
    QDoubleSpinBox* valorDistancia = nullptr;
    QDoubleSpinBox* valorArea = nullptr;
    QSpinBox* valorProprietarios = nullptr;
    QSpinBox* valorConfrontantes = nullptr;
    QPlainTextEdit* textoObservacoesAnalise = nullptr;

    QTableWidget* tabelaTrechos = nullptr;
    QLabel* rotuloTotalTrechos = nullptr;
    std::vector<std::vector<QPointF>> geometriasDosTrechos;       // one per row, in row order
    QStringList origensDosTrechos;                                // one per row, in row order
    std::vector<std::vector<VizinhoDoTrecho>> vizinhosDosTrechos; // one per row, in row order

    std::array<QSpinBox*, kCriterios> valoresCriterios{};
    QLabel* rotuloFatorDificuldade = nullptr;

    QComboBox* escolhaComposicao = nullptr;
    QDoubleSpinBox* valorFatorTempo = nullptr;
    QTableWidget* tabelaEquipe = nullptr;
    QTableWidget* tabelaCustos = nullptr;
    QLabel* rotuloTempo = nullptr;

    QDoubleSpinBox* valorImpostos = nullptr;
    QDoubleSpinBox* valorLucro = nullptr;
    QDoubleSpinBox* valorMercado = nullptr;
    QDoubleSpinBox* valorFatorCliente = nullptr;
    QDoubleSpinBox* valorPrecoCombinado = nullptr;
    QLabel* rotuloPrecoSugerido = nullptr;
    QLabel* rotuloLucro = nullptr;
    QLabel* rotuloIncra = nullptr;

    QLineEdit* campoNumero = nullptr;
    QDateEdit* campoData = nullptr;
    QSpinBox* valorValidade = nullptr;
    QPlainTextEdit* textoObjeto = nullptr;
    QPlainTextEdit* textoEscopo = nullptr;
    QPlainTextEdit* textoPrazo = nullptr;
    QPlainTextEdit* textoPagamento = nullptr;
    QPlainTextEdit* textoNaoIncluso = nullptr;
    QPlainTextEdit* textoObservacoes = nullptr;
};

} // namespace Zelvar
