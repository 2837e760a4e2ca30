#pragma once

// The windows of registry_windows that spread over several files. Nothing
// outside the folder includes this header but its tests and benchmarks.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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

struct Resposta;

// The people of the open drawing's property, whose names no example shows
// and no contribution sends: the owners and their spouses, the neighbours
// that are no public way (each holder of a segment) and the people of the
// registry used in this project; each name once. Empty without a drawing.
QStringList nomesDoImovel(QuarvelHost* host);

// Who signs the reply letter: the technical manager the office settings name.
ProfissionalResp signatarioDaResposta();

// The reply letter as a Word body: one justified 11 pt paragraph per line
// (an empty line gives an empty paragraph).
QString corpoDaResposta(const QString& minuta);

// The return notes: the stored notes on the left, the note being edited on
// the right in three tabs (its text, its requirements, the reply letter).
// DevolutivasJanela.cpp builds it and holds the note and the list,
// DevolutivasExigencias.cpp the requirements table, DevolutivasServico.cpp
// the three handlers that reach outside: the reading by the service, the
// reply as a Word file and the save with the collective bank.
class DevolutivasJanela : public QDialog
{
public:
    explicit DevolutivasJanela(QuarvelHost* host);

    // --- the note and the list (DevolutivasJanela.cpp)
    void coletar();
    void carregar(const NotaDevolutiva& nota);
    // The stored notes again; the one of id manter is selected and loaded
    // when it is among them, else the first.
    void recarregarLista(const QString& manter = QString());
    void atualizarPrazo();
    void atualizarRecorrentes();
    void preencherDoDesenho(NotaDevolutiva& nota);

    // --- the requirements (DevolutivasExigencias.cpp)
    void encherExig();
    void resumoResp();
    void separarLocal();

    // --- outside the window (DevolutivasServico.cpp)
    void lerIa(QPushButton* botao);
    void salvarWord();
    void salvarNota();

    const NotaDevolutiva& notaEditada() const { return nota; }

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
    void coletarExigencias();

    // Puts another note in the editor; a reading asked for the note left
    // behind no longer applies.
    void trocarPara(const NotaDevolutiva& outra);
    void escolherNaLista(int linha);
    void novaNota();
    void apagar();
    void adicionarExigencia();
    void removerExigencia();
    void gerarMinuta();
    void aoMarcar(QTableWidgetItem* item);
    void leituraChegou(const Resposta& resposta, int sessaoPedida);
    QString contribuir();

    QuarvelHost* host;
    NotaDevolutiva nota;
    std::vector<NotaDevolutiva> guardadas;
    int sessao = 0; // changes whenever another note enters the editor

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
