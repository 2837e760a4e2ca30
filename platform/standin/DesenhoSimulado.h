#pragma once

#include "QuarvelDesenho.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// An in-memory drawing standing in for the Quarvel host's: it keeps whatever
// the module stores so tests can look at it, and it can be written to and
// read back from one JSON file, so stored blocks survive a close and reopen.
//
// Picks (escolherPonto, escolherPoligono, escolherPolilinha,
// desenharPolilinha and the point of inserirQuadro) never answer inside the
// call: the answer arrives on a later turn of the event loop, as a real CAD
// answers after the user clicks. A test scripts the answers beforehand with
// the roteirizar* functions, or answers a pick that is already waiting; the
// demo installs `escolhaInterativa`, which asks the user.
class DesenhoSimulado : public QuarvelDesenho
{
public:
    DesenhoSimulado();
    ~DesenhoSimulado() override;
    DesenhoSimulado(const DesenhoSimulado&) = delete;
    DesenhoSimulado& operator=(const DesenhoSimulado&) = delete;

    // A drawing read from a file written by salvar(); null with a Portuguese
    // message in erro when the file cannot be read or is not such a drawing.
    static std::unique_ptr<DesenhoSimulado> carregar(const QString& caminhoJson, QString* erro = nullptr);
    // The sample rural property of platform/samples.
    static std::unique_ptr<DesenhoSimulado> amostra();
    // Writes the whole drawing (the highlight excepted) through a save file,
    // so a failed write leaves the old file.
    bool salvar(const QString& caminhoJson, QString* erro = nullptr) const;

    // --- QuarvelDesenho ---
    std::vector<QuarvelPonto> lerPontos() const override;
    QJsonObject lerDados(const QString& chave) const override;
    void gravarDados(const QString& chave, const QJsonObject& dados) override;
    void limparCamada(const QString& camada) override;
    void garantirCamada(const QString& camada, const QColor& cor) override;
    void adicionarLinhas(const std::vector<QuarvelLinha>& linhas) override;
    void escolherPonto(std::function<void(QPointF)> aoEscolher, std::function<void()> aoTerminar) override;
    void escolherPoligono(std::function<void(std::vector<QPointF>)> aoEscolher,
                          std::function<void()> aoCancelar) override;
    void escolherPolilinha(std::function<void(std::vector<QPointF>)> aoEscolher,
                           std::function<void()> aoCancelar) override;
    void inserirQuadro(const QString& titulo, const QStringList& cabecalho, const std::vector<QStringList>& linhas,
                       double alturaTexto) override;
    void adicionarTextos(const std::vector<QuarvelTexto>& textos) override;
    void destacar(const std::vector<std::vector<QPointF>>& contornos, const QColor& cor, bool enquadrar) override;
    void limparDestaque() override;
    std::vector<int> adicionarGeometrias(const std::vector<std::vector<QPointF>>& poligonos,
                                         const QString& camadaPoligonos,
                                         const std::vector<std::vector<QPointF>>& linhas,
                                         const QString& camadaLinhas) override;
    void desenharPolilinha(std::function<void(std::vector<QPointF>)> aoTerminar, const QColor& cor,
                           const QString& instrucao, double reservadoA, int reservadoB, int reservadoC) override;
    QStringList lerTextosDosCarimbos() const override;
    QJsonArray lerProprietarios() const override;
    void gravarProprietarios(const QJsonArray& linhas) override;
    QJsonArray lerConfrontantes() const override;
    bool gravarConfrontante(int trecho, const QJsonObject& dados) override;
    QJsonObject lerBlocoDeIdentificacao() const override;
    bool gravarBlocoDeIdentificacao(const QJsonObject& bloco) override;
    QJsonArray lerChecklist() const override;
    void gravarChecklist(const QJsonArray& itens) override;

    // --- Set-up ---
    QString nome() const; // the drawing's name, shown in the window title
    void definirNome(const QString& nome);
    int fuso() const; // UTM zone kept with the drawing, 0 = none
    void definirFuso(int fuso);
    void definirPontos(std::vector<QuarvelPonto> pontos);
    // Stores a block without counting it as a write of the module.
    void definirDados(const QString& chave, const QJsonObject& dados);
    void definirProprietarios(const QJsonArray& linhas);
    void definirConfrontantes(const QJsonArray& linhas);
    void definirBloco(const QJsonObject& bloco);
    void removerBloco();
    bool temBloco() const;
    void definirChecklist(const QJsonArray& itens);
    void definirTextosDosCarimbos(const QStringList& textos);

    // --- Inspection ---
    // How many times gravarDados wrote under chave.
    int gravacoesDe(const QString& chave) const;
    // How many times gravarChecklist replaced the checklist.
    int gravacoesDoChecklist() const;
    QStringList chavesDeDados() const;
    // Layer name to colour.
    QMap<QString, QColor> camadas() const;
    const std::vector<QuarvelLinha>& linhas() const;
    const std::vector<QuarvelTexto>& textos() const;

    struct Quadro
    {
        QString titulo;
        QStringList cabecalho;
        std::vector<QStringList> linhas;
        double alturaTexto = 0.0;
        QPointF posicao; // where the user placed it
    };
    const std::vector<Quadro>& quadros() const;

    struct Geometria
    {
        int id = 0; // the handle adicionarGeometrias returned
        std::vector<QPointF> pontos;
        QString camada;
        bool fechada = false; // a polygon; false for an open polyline
    };
    const std::vector<Geometria>& geometrias() const;

    struct Destaque
    {
        std::vector<std::vector<QPointF>> contornos; // empty: no highlight
        QColor cor;
        bool enquadrar = false;
    };
    const Destaque& destaque() const;
    // Every destacar and limparDestaque, in order (a cleared one is empty).
    const std::vector<Destaque>& destaques() const;

    // Every desenharPolilinha as the module asked it: the rubber band's
    // colour, the instruction and the three reserved arguments.
    struct Tracado
    {
        QColor cor;
        QString instrucao;
        double reservadoA = 0.0;
        int reservadoB = 0;
        int reservadoC = 0;
    };
    const std::vector<Tracado>& tracados() const;

    // Every operation of QuarvelDesenho the module called, reads included, in
    // the order called: its name and its arguments as texts (layers and
    // keys as given, colours as "#rrggbb", JSON compact, lines as
    // "camada|#cor|traco|pontos", texts by their text, lists also by count).
    struct Operacao
    {
        QString nome;
        QStringList argumentos;
    };
    const std::vector<Operacao>& operacoes() const;
    // The names alone, in order.
    QStringList nomesDasOperacoes() const;
    void limparOperacoes();

    // --- Picks ---
    enum class Escolha { Nenhuma, Ponto, Poligono, Polilinha, Desenho, Quadro };

    // Each scripted answer serves the next pick of any kind, in order:
    // roteirizarPonto's points are clicked one by one and then Esc ends the
    // pick; for a polygon, a polyline or a drawn polyline they are its
    // vertices; for a table the first point is where it goes. An answer given
    // while a pick is waiting goes to that pick.
    void roteirizarPonto(std::vector<QPointF> pontos);
    void roteirizarPoligono(std::vector<QPointF> vertices);
    void roteirizarPolilinha(std::vector<QPointF> vertices);
    void roteirizarCancelamento();
    // The pick waiting for an answer (no script was there when it started).
    Escolha escolhaPendente() const;
    // Whether an answer is given and waits for its turn of the event loop.
    bool respostaACaminho() const { return m_aCaminho > 0; }
    QString instrucaoPendente() const; // desenharPolilinha's instruction

    // When set (the demo), a pick that finds no script asks this function on
    // the next event-loop turn; it returns the points, or nothing to cancel.
    std::function<std::optional<std::vector<QPointF>>(Escolha tipo, const QString& instrucao)> escolhaInterativa;

    // Called after every change of what the view shows.
    std::function<void()> aoAlterar;

private:
    struct Pedido
    {
        Escolha tipo = Escolha::Nenhuma;
        QString instrucao;
        // Delivers the answer; nothing means cancelled.
        std::function<void(const std::optional<std::vector<QPointF>>&)> responder;
    };
    void pedir(Pedido pedido);
    void entregar();
    void alterado();
    void anotar(const char* nome, const QStringList& argumentos = {}) const;

    QString m_nome;
    int m_fuso = 0;
    std::vector<QuarvelPonto> m_pontos;
    QMap<QString, QJsonObject> m_dados;
    QMap<QString, int> m_gravacoes;
    QJsonArray m_proprietarios;
    QJsonArray m_confrontantes;
    std::optional<QJsonObject> m_bloco;
    QJsonArray m_checklist;
    int m_gravacoesDoChecklist = 0;
    QStringList m_carimbos;
    QMap<QString, QColor> m_camadas;
    std::vector<QuarvelLinha> m_linhas;
    std::vector<QuarvelTexto> m_textos;
    std::vector<Quadro> m_quadros;
    std::vector<Geometria> m_geometrias;
    int m_proximaGeometria = 1;
    Destaque m_destaque;
    std::vector<Destaque> m_destaques;
    std::vector<Tracado> m_tracados;
    std::deque<std::optional<std::vector<QPointF>>> m_roteiro;
    std::optional<Pedido> m_pendente;
    int m_aCaminho = 0; // answers given, not yet delivered
    std::shared_ptr<bool> m_vivo;
    mutable std::vector<Operacao> m_operacoes;
};

// Position of the neighbour segment trecho among the rows: the row whose
// "indice" is trecho, else the row at position trecho when it has no
// "indice"; -1 when there is none.
int posicaoDoTrecho(const QJsonArray& trechos, int trecho);

// Writes the object's keys onto segment trecho (found as above), keeping the
// keys it does not send; false when there is no such segment.
bool mesclarNoTrecho(QJsonArray& trechos, int trecho, const QJsonObject& dados);
