#pragma once

// The windows of registry_windows that spread over several files. Nothing
// outside the folder includes this header but its tests and benchmarks.

#include <QDate>
#include <QDialog>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "registry_rules/BancoColetivo.h"
#include "registry_rules/Cartorio.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QuarvelHost;

namespace Zelvar {

class PedidosPagos;
struct ArquivoRecebido; // recebidos/DocumentoNoArquivo.h
struct Resposta;

// The people of the open drawing's property, whose names no example shows
// and no contribution sends: the owners and their spouses, the neighbours
// that are no public way (each holder of a segment) and the people of the
// registry used in this project; and the property's name in the
// identification block. Each name once. Empty without a drawing.
QStringList nomesDoImovel(QuarvelHost* host);

// Who signs the reply letter: the technical manager the office settings name.
ProfissionalResp signatarioDaResposta();

// The reply letter as a Word body: one justified 11 pt paragraph per line
// (an empty line gives an empty paragraph).
QString corpoDaResposta(const QString& minuta);

// The engineer's answer to the preview of what would go to the bank.
struct DecisaoDoEnvio
{
    // "Enviar" or "Não enviar" was pressed; false when the preview was
    // closed without a choice (Escape, the close box), which decides
    // nothing: what it showed is put again at the next save.
    bool decidiu = false;
    std::vector<ExigenciaParaOBanco> vao; // what "Enviar" sends, as shown; empty for "Não enviar"
};

// Shows, before anything goes to the collective bank, everything that would
// go (the dialog "zelDevEnvio", run modally through the host): the note's
// office as cartorioParaOBanco gives it (UF, comarca, CNS) and each
// requirement's category, text and answer as they would leave, what was
// masked shown as its tags; which note it is, for the engineer. The
// engineer may edit a text, which is cleaned again at once and shown so, or
// leave a requirement out; a cell still open at "Enviar" is cleaned and
// shown before anything goes.
DecisaoDoEnvio conferirEnvioAoBanco(QuarvelHost* host, QWidget* pai, const NotaDevolutiva& nota,
                                    const std::vector<ExigenciaParaOBanco>& propostas, const QStringList& nomes);

// The return notes: the stored notes on the left, the note being edited on
// the right in three tabs (its text, its requirements, the reply letter).
// DevolutivasJanela.cpp builds it and holds the note and the list,
// DevolutivasExigencias.cpp the requirements table, DevolutivasServico.cpp
// the three handlers that reach outside: the reading by the service, the
// reply as a Word file and the save with the collective bank, which
// EnvioAoBancoJanela.cpp shows before it goes.
class DevolutivasJanela : public QDialog
{
public:
    explicit DevolutivasJanela(QuarvelHost* host);
    // A field that loses the focus as the window goes emits editingFinished
    // from the base class's destructor: its handler is cut here, while the
    // window is still whole.
    ~DevolutivasJanela() override;

    // --- the note and the list (DevolutivasJanela.cpp)
    void coletar();
    // The note as the form shows it now; the note being edited is untouched.
    NotaDevolutiva doFormulario() const;
    // Whether the form holds what the note loaded or last saved did not.
    bool temAlteracoes() const;
    void carregar(const NotaDevolutiva& nota);
    // The stored notes again; the one of id manter is selected and loaded
    // when it is among them, else the first.
    void recarregarLista(const QString& manter = QString());
    void atualizarPrazo();
    void atualizarRecorrentes();
    // The deadline follows the note's date while it is the one the date
    // gave (or there is none); a deadline typed or read stays.
    void seguirDataDaNota();
    void preencherDoDesenho(NotaDevolutiva& nota);

    // --- the requirements (DevolutivasExigencias.cpp)
    void encherExig();
    void resumoResp();
    void separarLocal();

    // --- outside the window (DevolutivasServico.cpp)
    void lerIa(QPushButton* botao);
    // The note read from its text (no file) or from the file its door
    // received, by that fingerprint: a paid reading used, or a request.
    void lerNota(QPushButton* botao, const QList<ArquivoRecebido>& arquivos, const QString& impressao);
    void salvarWord();
    // Checks the note where it was typed and stores it; false, with the
    // reason in the status line and the cursor in the field, when it fails
    // its check or cannot be written.
    bool salvarNota();

    const NotaDevolutiva& notaEditada() const { return nota; }

protected:
    // Escape, the close box and "Fechar" come here: pending changes (a paid
    // reading among them) go only after the question.
    void reject() override;

private:
    // The column 4 widget of one requirement; temVertice answers whether the
    // drawing has a point of that code.
    QWidget* botoesIrPara(const Exigencia& exigencia, const std::function<bool(const QString&)>& temVertice);
    void montarLista(QWidget* coluna);
    QWidget* montarFormulario();
    QWidget* montarAbaTexto();
    QWidget* montarAbaExigencias();
    QWidget* montarAbaResposta();
    void ajustarColunasDasExigencias();
    void exigenciasDoFormulario(NotaDevolutiva& destino) const;
    // Asks before a reading on its way and the changes in the form are let
    // go, closing the window or, with trocarDeNota, leaving the note for
    // another; true when they may go.
    bool podeDeixar(bool trocarDeNota = false);
    // What the question about changes names: the window, and a paid reading
    // kept only by saving the note.
    QString oQueSePerde() const;
    void mostrarRecusa(const Recusa& recusa);

    // Puts another note in the editor; a reading asked for the note left
    // behind no longer applies.
    void trocarPara(const NotaDevolutiva& outra);
    void escolherNaLista(int linha);
    int linhaDaNota(const QString& id) const; // -1 for an unsaved note
    void marcarNaLista(int linha);            // without loading it again
    void novaNota();
    void apagar();
    void adicionarExigencia();
    void removerExigencia();
    void gerarMinuta();
    void aoMarcar(QTableWidgetItem* item);
    // The reply to a reading, already kept by the fingerprint of the file or
    // pasted text read when it had one (temImpressao); naoGuardou says why a
    // reading that brought requirements could not be kept.
    void leituraChegou(const Resposta& resposta, int sessaoPedida, bool temImpressao, const QString& naoGuardou);
    // The reading into the note being edited, shown; sufixo ends the status.
    void aplicarLeitura(const QJsonObject& resultado, const QString& sufixo);
    // After the note saved as salva says: the collective bank's part.
    void contribuir(const QString& salva);
    // The service's reply to the contribution of the note id (aceitas, with
    // the office cartorio): accepted, it is recorded as gone in the stored
    // note and, when it is that note, in the note being edited; refused,
    // nothing is, and the status says so.
    void envioRespondido(const Resposta& resposta, const QString& id, const CartorioParaOBanco& cartorio,
                         const std::vector<ExigenciaParaOBanco>& aceitas, const QString& sal, const QString& salva);
    // The stored note written again by the bank's part: the list's copy
    // follows it, so that choosing it again loads what was recorded.
    void guardadaDeNovo(const NotaDevolutiva& gravada);
    // After salva, in red: nothing went to the bank, and why.
    void nadaEnviado(const QString& salva, const QString& porque);

    QuarvelHost* host;
    NotaDevolutiva nota;
    NotaDevolutiva carregada; // as the form showed it when loaded or last saved
    std::vector<NotaDevolutiva> guardadas;
    QDate vencimentoDaData; // the deadline the note's date gave; invalid without a date
    int sessao = 0;         // changes whenever another note enters the editor
    bool lendo = false;     // a reading asked for and not answered yet
    PedidosPagos* pedidos;  // the readings on their way, which outlive the window
    // A reading paid for and kept nowhere but in the form (its store could
    // not be written): leaving unsaved loses it.
    bool leituraSoNoFormulario = false;

    QListWidget* lista = nullptr;
    QLineEdit* cartorio = nullptr;
    QLineEdit* cns = nullptr;
    QLineEdit* comarca = nullptr;
    QLineEdit* uf = nullptr;
    QLineEdit* prenotacao = nullptr;
    QLineEdit* imovel = nullptr;
    QLineEdit* matricula = nullptr;
    QDateEdit* data = nullptr;
    QDateEdit* vencimento = nullptr;
    QLabel* prazo = nullptr;
    QLabel* recorrentes = nullptr;
    QTabWidget* abas = nullptr;
    QPlainTextEdit* texto = nullptr;
    QTableWidget* exig = nullptr;
    QLabel* porResponsavel = nullptr;
    QPlainTextEdit* minuta = nullptr;
    QLabel* estado = nullptr;
};

} // namespace Zelvar
