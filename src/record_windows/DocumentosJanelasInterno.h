#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QDate>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QTreeView>
#include <functional>
#include <optional>
#include <vector>

#include "records/Documentos.h"
#include "records/FichasDesenho.h"
#include "records/RegrasDasFichas.h"
#include "service/IaProtocolo.h"
#include "service/LeituraDaFicha.h"
#include "storage/BancoTela.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QuarvelDesenho;
class QuarvelHost;

// The two dialogs of the record-card windows, shared by their files: the
// card window (FichasJanela.cpp: list, display, the send and the openers;
// FichasAcoes.cpp: the card actions) and the document dialog
// (DocumentoJanela.cpp, with the card window's editarDocumento, which runs
// it and stores what it returns); and the document-bank window's tree, its
// model and view (BancoDocumentosArvore.cpp), which the window
// (BancoDocumentosJanela.cpp) fills.
namespace Zelvar {

struct ArquivoRecebido; // recebidos/DocumentoNoArquivo.h
struct CofreDasPagas;

class PedidosPagos;

// What the document-bank window's view holds beside its texts, under these
// roles of column 0: the row's depth (0 a UF, 3 a document, 4 a version)
// and whether a group is open (none for a version).
enum PapelDoBanco { kPapelNivel = Qt::UserRole + 1, kPapelAberto };

// The bank's tree as the view reads it: the rows of the tree the filter
// gave, one flat list the view asks only for the rows it shows, replaced
// whole at each fill. Column 0 holds a version's id under Qt::UserRole and
// every row's depth and open state under the bank's roles; the date of a
// deed certificate past its validity is yellow.
class ModeloDoBanco : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Reads the bank again when its index changed, and shows the versions
    // that pass the filter, every group open, coloured as on hoje; returns
    // their count.
    int preencher(const QString& filtro, const QDate& hoje, int validadeDias);
    // Collapses or opens the group at that row; nothing for a version.
    void recolher(int linha, bool recolhido);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    BancoDaTela banco; // kept while the bank's index is unchanged
    ArvoreDoBanco arvore;
    std::vector<char> passamDaArvore; // the filter's flags the rows were made of
    int quantasVersoes = 0;           // how many passed
    QDate hojeMostrado;
    int validadeMostrada = 0;
    QBrush vencida;
};

class DesenhoDoBanco; // BancoDocumentosArvore.cpp

// The bank's rows as a tree the user opens and collapses: a click on a
// group's arrow or a double click on it, and the arrow keys, as in the
// toolkit's own tree.
class VistaDoBanco : public QTreeView
{
public:
    explicit VistaDoBanco(ModeloDoBanco* modelo);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // Whether the group at that index is open; none for a version.
    std::optional<bool> aberto(const QModelIndex& indice) const;
    int nivel(int linha) const { return modelo->index(linha, 0).data(kPapelNivel).toInt(); }

    ModeloDoBanco* modelo;
    DesenhoDoBanco* desenho; // draws the rows as a tree
};

// The record-card window of one role over the drawing open when it was
// built. It shows its own copy of the cards; every change re-reads the cards
// from the drawing, finds its card again and writes only its own change, so
// another window's work, or the wizard's, written meanwhile stays. It acts
// only while that drawing is still the open one.
class FichasJanela : public QDialog
{
public:
    FichasJanela(QuarvelHost* host, QuarvelDesenho* desenho, Papel papel, QWidget* pai);

    // The card at the list's current row, or null.
    Ficha* atual();
    void mostrar();
    void encherLista(int linha);

    // The actions.
    void editarDocumento(int indice);
    void novaFicha();
    void confirmar();
    void digitar();
    void doBanco();
    void remover();
    void abrirArquivo();
    void enviar();

protected:
    // Activated again: the cards are read anew, in case another window, the
    // wizard or the host changed them meanwhile.
    bool event(QEvent* evento) override;

private:
    void montar();
    void ligar();
    void mostrarDados(const Ficha& ficha, const Avaliacao& avaliacao);
    void mostrarDocumentos(const Ficha& ficha);
    void recarregar();

    // The open drawing when it is still this window's; otherwise null and,
    // with avisar, the status line says so.
    QuarvelDesenho* desenhoDaJanela(bool avisar = true);
    // The drawing's project id, created when missing; empty when the
    // drawing is no longer this window's.
    QString imovelDaJanela();
    // The cards read anew and the card with that identity in them; null,
    // with the list refilled and a message, when that card is gone.
    Ficha* relerFicha(QuarvelDesenho* desenho, FichasDoDesenho& novas, const IdentidadeDaFicha& identidade);
    // Writes the cards, takes them as the window's copy and shows that card.
    void gravarEMostrar(QuarvelDesenho* desenho, const FichasDoDesenho& novas, const IdentidadeDaFicha& identidade);
    // Re-reads, changes that one card and writes; false when nothing was written.
    bool alterar(const IdentidadeDaFicha& identidade, const std::function<void(Ficha&)>& mudanca);
    // Writes the document into the card at once; a new property document
    // then goes into the office's bank (guardarNoBanco).
    void guardarDocumento(const IdentidadeDaFicha& identidade, Documento documento, bool novo);
    static QString textoDoGravado(const Documento& documento);
    // Copies the document's file into the bank off the host's thread, the
    // status line saying so, and when the copy ends points the card's
    // document at the bank's copy, in the drawing even when this window was
    // closed meanwhile; the status line then says what was kept, or why the
    // bank did not take it.
    void guardarNoBanco(const IdentidadeDaFicha& identidade, const EntradaBanco& entrada, const Documento& documento);
    static QString copiaDoBanco(const QString& id);
    // The document with that id, in the card with that identity and its
    // sisters, given the bank's copy; nothing when the drawing is no longer
    // the window's, the card is gone or the copy has no file.
    static void apontarParaOBanco(QuarvelHost* host, DesenhoDaJanela& desenhoDaFicha,
                                  const IdentidadeDaFicha& identidade, const QString& documento, const QString& copia);
    // The field key and shown value of the data table's current row.
    QString dadoSelecionado(QString* valor) const;
    // The document of the documents table's current row, when it is one of
    // the current card's.
    const Documento* documentoSelecionado();
    void mostrarEstado(const QString& texto); // plain text
    void avisarErro(const QString& texto);

    QuarvelHost* host;
    DesenhoDaJanela origem; // the drawing the window was opened on
    Papel papel;
    FichasDoDesenho fichas;

    QListWidget* lista = nullptr;
    QLabel* cabecalho = nullptr;
    QLabel* resumo = nullptr;
    QLabel* estado = nullptr;
    QTableWidget* dados = nullptr;
    QTableWidget* documentos = nullptr;
};

// The dialog of one document of a card: kind, spouse's or not, file, date and
// the kind's fields, typed or read by the online service. It works on a copy;
// the card window stores it after "Gravar".
class DocumentoJanela : public QDialog
{
public:
    DocumentoJanela(QuarvelHost* host, QWidget* pai, const Documento& documento, Papel papel, const QString& titulo);
    // A reading on its way outlives the dialog: it is kept in the drawing
    // when it comes.
    ~DocumentoJanela() override;

    QStringList campos() const;
    void encher();
    void coletar();
    void lerIa(QPushButton* botao);
    const Documento& documento() const { return doc; }

    // Gives the property id sent with a reading; may be left empty.
    std::function<QString()> imovel;
    // Gives the card window's drawing while it is still the open one, else
    // null: the readings it paid for are taken from it and kept in it.
    std::function<QuarvelDesenho*()> desenho;
    // Whose the card is: a reading of another kind, person or deed is named
    // and never taken into the document.
    DonoDaFicha dono;
    // The card's other documents, which this one may not repeat.
    std::vector<Documento> outros;

    // "Cancelar", the close box and Escape: a document typed or read (a
    // reading is paid for) and not recorded is never let go without a
    // question; "Salvar" records it as "Gravar" does.
    void reject() override;
    // "Gravar": a document the card already holds, one whose reading brought
    // nothing and that holds no value, one dated after today, or whose file
    // this drawing read as another kind, person or deed, stays open, the
    // reason named. The file is known by the fingerprint its door took when
    // it was chosen or read here (kept with the document); a file named by
    // hand is received first, and "Gravar" goes on at the answer.
    void accept() override;

private:
    // The file received at its door is read: its paid reading used, or a
    // request sent, both by the fingerprint the door took.
    void lerRecebido(const ArquivoRecebido& recebido, const QPointer<QPushButton>& botao);
    void receber(const Resposta& resposta, const QString& lido, const QPointer<QPushButton>& botao);
    // Starts the reception of a file named by hand whose paid reading must
    // be looked up before "Gravar", and says so; false when none is needed.
    bool receberAntesDeGravar();
    // A file is being checked at its door: choosing another, reading and
    // "Gravar" wait for the answer, every other field takes input.
    void verificar(bool sim);
    static QJsonObject semImpressao(const Documento& documento);
    // Takes the reading of the file lido into the document when it is one
    // of the chosen kind of the card's; otherwise names what it is and takes
    // nothing. A reading that brought nothing changes nothing either.
    bool usarLeitura(const LeituraDoDocumento& leitura, const QString& lido);
    // The reading this drawing paid for the document's file; empty when none.
    LeituraDoDocumento leituraPaga() const;
    // Where this drawing keeps its paid document readings.
    CofreDasPagas cofre() const;
    // Why the document's file, as this drawing read it, is not the chosen kind of the card's; empty when it is.
    QString recusaDoArquivo() const;
    void escolherArquivo();
    void estadoDaLeitura();
    // The form (collected into doc) differs from the document as the dialog
    // opened.
    bool temAlteracoes();
    // Nothing pending and no reading on its way, or the user's answer to the
    // question. "Salvar" is "Gravar": accept closes the dialog with the
    // document, or keeps it open on a refused date; either way it is not to
    // be rejected after that.
    bool podeDeixar();

    QuarvelHost* host;
    Documento doc;
    const Documento aberto; // the document as the dialog opened
    Papel papel;
    QString titulo;
    bool lendo = false;       // a reading is under way: the button stays disabled
    bool verificando = false; // a file is being checked at its door
    // The fingerprint of each file received here, and of the document's own
    // as it came, by path; empty for one its door refused.
    QHash<QString, QString> impressoes;
    PedidosPagos* pedidos; // the readings on their way, which outlive the dialog
    QString lidoSemNada;   // the file whose last reading brought nothing; empty when none
    QJsonObject mostrado;  // the document as the dialog opened, as collected from it
    QString dataMostrada;  // the date's text as the dialog opened: a date not read yet is a change too

    QComboBox* tipo = nullptr;
    QCheckBox* conjuge = nullptr;
    QLineEdit* arquivo = nullptr;
    QLineEdit* data = nullptr; // "dd/mm/aaaa"; empty until the date is given
    QTableWidget* tabela = nullptr;
    QLabel* estado = nullptr;
    QPushButton* lerComIa = nullptr;
    QPushButton* escolher = nullptr;
    QPushButton* botaoGravar = nullptr;
};

} // namespace Zelvar
