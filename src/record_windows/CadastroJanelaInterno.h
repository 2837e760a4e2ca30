#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QDialog>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "storage/Backup.h"
#include "storage/Cadastro.h"
#include "storage/CadastroTela.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;
class QuarvelHost;

namespace Zelvar {

// The rows of the registry's list, drawn by the table as it scrolls, without
// one widget item per cell: the rows of a search or of the duplicates, kept
// made, or every person or property, each row made when the table asks for
// it. The rows last made are kept by position (more than a screen shows and
// than the table measures for its column widths, its first 1,000 rows),
// since the table asks for each cell apart and measures a column's rows
// before the next column's.
// Column 0 holds the record's id under Qt::UserRole (and, on the duplicates
// tab, the second person's under Qt::UserRole + 1); the person's "Conferido"
// due for a check has the soft yellow background.
class ListaDoCadastro : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces columns and rows at once (the rows shared with the window,
    // which keeps the duplicates' list). colunaDireita: a count, aligned to
    // the right (-1 for none).
    void definir(const QStringList& colunas, std::shared_ptr<const std::vector<LinhaCadastro>> linhas,
                 int colunaDireita);
    // The same, with the rows made as they are shown; defined again
    // whenever the registry they read changes or is replaced.
    void definir(const QStringList& colunas, const LinhasSemBusca& linhas, int colunaDireita);
    // The rows are made as they are shown, from the registry.
    bool leOCadastro() const { return semBusca.has_value(); }
    // The same rows as shown now, read another way (through the registry's
    // index rather than the table made with them): nothing shown changes.
    void lerPor(const LinhasSemBusca& linhas) { semBusca.emplace(linhas); }
    // The row that shows the record, or -1.
    int linhaDe(const QString& id) const;

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    void trocar(const QStringList& colunas, std::shared_ptr<const std::vector<LinhaCadastro>> linhas,
                const LinhasSemBusca* aoMostrar, int colunaDireita);
    const LinhaCadastro& linha(int r) const;

    QStringList titulos;
    std::shared_ptr<const std::vector<LinhaCadastro>> linhasDadas = std::make_shared<std::vector<LinhaCadastro>>();
    std::optional<LinhasSemBusca> semBusca; // when set, the rows instead of linhasDadas
    // The rows made from semBusca, at their position modulo the size: the
    // position each holds (-1 none), and the row.
    static constexpr size_t kGuardadas = 1024;
    mutable std::array<int, kGuardadas> posicoesGuardadas;
    mutable std::array<LinhaCadastro, kGuardadas> guardadas;
    int colunaADireita = -1;
    QBrush amarelo;
};

// The registry window. It shows its copy of the registry, read when it
// opens and again whenever it becomes the active window, so what the wizard
// or another window recorded meanwhile shows up; every button reads the file
// once more right before its change, applies the change by id to that fresh
// registry and writes it at once. A form typed and not saved is never let go
// without a question: closing the window by any way, "Novo", another row or
// another tab ask first. The list, the tabs and the form are built in
// CadastroJanela.cpp, the buttons live in CadastroAcoes.cpp.
class CadastroJanela : public QDialog
{
public:
    explicit CadastroJanela(QuarvelHost* host);

    // "Fechar", the close box and Escape all come here.
    void reject() override;

protected:
    void changeEvent(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    // --- The lists and the form (CadastroJanela.cpp) ---
    QWidget* montarLista();
    QWidget* montarFormulario();
    QLayout* montarBotoes();
    // Tab texts, the current tab's rows, the buttons that depend on them,
    // then the form unless comDetalhes is false.
    void atualizarLista(bool comDetalhes = true);
    void escreverAbas();
    void preencherTabela();
    // Every person or property of the tab, kept while the registry copy and
    // the day last; the people's through the index once the window is
    // complete.
    const LinhasSemBusca& linhasSemBusca(int aba);
    // The rows of a search, or of the duplicates tab whatever is typed: the
    // pairs' rows are made once per registry copy and kept. With nothing
    // searched, the people and properties tabs make their rows as they are
    // shown (LinhasSemBusca) instead.
    std::shared_ptr<const std::vector<LinhaCadastro>> linhasDaTela(int aba, const QString& termo);
    // The id in column 0 of the row, under the role; empty outside the list.
    QString idDaLinha(int linha, int papel = Qt::UserRole) const;
    // The form of the current tab with the current entry's values.
    void atualizarDetalhes();
    // The form's rows for that field table (the spouse choice, empty, with
    // the person's fields).
    void montarCampos(const QList<CampoDaTela>& campos);
    void mostrarPessoa(const PessoaCad& pessoa);
    void mostrarImovel(const ImovelCad& imovel);
    void aoTrocarAba(int nova);
    void aoSelecionar();
    // Selects the row of the current entry, or none (a new entry, or one the
    // search does not list), without taking it as the user's pick.
    void marcarAtual();
    // The form's values and spouse differ from what it was filled with.
    bool temAlteracoes() const;
    // Whether the form may be let go: nothing pending, or the user's answer
    // to the question (saving first when asked to).
    bool podeDeixar();
    int aba() const;
    const ParesDuplicados& pares();
    // The spouse choice of everyone, made once per registry copy.
    const std::shared_ptr<const std::vector<OpcaoDeConjuge>>& opcoesDeConjuges();
    // What the open leaves for once the window has been painted: the
    // duplicates' count, the search's columns, the registry's index and the
    // spouse choice of everyone (as long as a good part of the reading, on a
    // registry of hundreds of thousands). A keystroke or a pick that comes
    // first makes what it needs itself.
    void completarDepoisDePintar();

    // --- The registry copy ---
    // Takes the registry as the window's copy; the duplicate pairs are
    // worked out again only when the people changed. lido: the identity the
    // file had right before it was read, when the copy is the file's as read
    // (not given: the next activation reads the file whatever it looks like).
    void usar(Cadastro novo, const IdentidadeDeArquivo& lido = IdentidadeDeArquivo());
    // The registry file read now, with its identity taken right before (a
    // write that comes between is seen at the next activation).
    void lerDoArquivo();
    // Reads the file again when the window comes to the front and the file
    // changed since it was read; the list is refreshed when something
    // changed, the form only when it holds no typing of the user's. Not while
    // an export or import runs.
    void relerAoAtivar();

    // --- The buttons (CadastroAcoes.cpp) ---
    void novo();
    // False when a value failed its check (said in the status line, the
    // cursor in that field) or the write failed.
    bool salvar();
    void excluir();
    // Before a new person's form is written, the questions of whom it meets
    // (encontroDoNovo), naming who: the holder of its CPF, a namesake, an
    // erasure under the LGPD. False when the engineer chose to open the
    // other record instead; aceite receives the other answers.
    bool confirmarNovo(const QMap<QString, QString>& valores, AceiteDoNovo& aceite);
    // Shows that person's record in the form, nothing written.
    void abrirPessoa(const PessoaCad& pessoa);
    void juntar();
    void trazerDoDesenhoAberto();
    void exportar();
    void importar();
    // Runs an export or import under a progress dialog (its label acao while
    // files go, depois once they all went); on failure shows falha with the
    // error text, or erro alone when the user cancelled, and answers false.
    bool comProgresso(const QString& acao, const QString& depois, const QString& falha, const QString& erro,
                      const std::function<bool(const ProgressoBackup&)>& trabalho);
    // The deleted person's documents that are still in the bank; a failure
    // to remove one is shown.
    void removerDoBancoDeDocumentos(const QStringList& documentos);
    // Changes the stored registry with mudar under its lock (alterarCadastro),
    // takes what was written as the copy and shows feito (read once mudar
    // has run, so mudar may set it) and refreshes the list (and the form,
    // unless it holds typing not saved, which stays); a failed write
    // is shown, the registry read again. False when mudar declined (it says
    // why itself) or the write failed.
    bool alterar(const std::function<bool(Cadastro&)>& mudar, const QString& feito);
    QMap<QString, QString> valoresDoFormulario() const;
    // The spouse chosen in the form: its id, empty for none or no choice.
    QString conjugeDoFormulario() const;

    // Texts of the status line: plain, or a failure in the error colour.
    void informar(const QString& texto);
    void falhar(const QString& texto);

    QuarvelHost* host;
    Cadastro copia;                     // the window's copy of the registry
    IdentidadeDeArquivo identidadeLida; // of the file copia was read from; existe false when not the file's
    // The duplicate pairs are counted at each read (a window not shown yet:
    // once it has been painted), and listed only when their tab is shown: a
    // registry of common names has millions of them.
    std::optional<size_t> quantosPares;
    std::optional<ParesDuplicados> paresListados;
    std::shared_ptr<const std::vector<LinhaCadastro>> linhasDosPares; // while copia lasts
    std::optional<LinhasSemBusca> semBusca;                           // while copia lasts
    QString atual; // the person or property in the form; empty for none
    int abaMostrada = AbaPessoas;
    // What the form was filled with: an edit is a difference from them, so
    // that a fill by the window itself never counts as one.
    QMap<QString, QString> mostrados;
    QString conjugeMostrado;
    bool preenchendo = false; // the list is being filled: its selection means nothing
    bool emBackup = false;    // an export or import is running

    QLineEdit* busca = nullptr;
    QTabBar* abas = nullptr;
    QTableView* tabela = nullptr;
    ListaDoCadastro* lista = nullptr;
    QFormLayout* formulario = nullptr;
    QMap<QString, QLineEdit*> editores;
    const QList<CampoDaTela>* camposDoFormulario = nullptr;      // the field table the form was made for
    QComboBox* caixaDoConjuge = nullptr;                         // only in the person form
    std::shared_ptr<const std::vector<OpcaoDeConjuge>> conjuges; // everyone, while copia lasts
    bool completo = false;        // completarDepoisDePintar ran (or is on its way) for copia
    bool conjugesAdiados = false; // the spouse choice holds "(sem cônjuge)" alone until then
    QLabel* info = nullptr;
    QLabel* estado = nullptr;
    QPushButton* botaoExcluir = nullptr;
    QPushButton* botaoJuntar = nullptr;
};

} // namespace Zelvar
