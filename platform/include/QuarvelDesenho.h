#pragma once

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// A named point of the drawing, filled by the host.
struct QuarvelPonto
{
    QString nome;      // name or vertex code
    double x = 0.0;    // easting, metres
    double y = 0.0;    // northing, metres
    double cota = 0.0; // elevation; modules do not read it
    QString camada;
};

// A polyline the module asks the host to store.
struct QuarvelLinha
{
    std::vector<QPointF> pontos; // in order
    QString camada;
    QColor cor;    // always set by the module
    int traco = 1; // stroke: 1 continuous, 2 dashed, 3 dotted
};

// A text the module asks the host to store.
struct QuarvelTexto
{
    QString texto;
    QPointF posicao;
    double angulo = 0.0; // degrees, counter-clockwise
    QString camada;
    QColor cor;
    double altura = 1.0; // text height, drawing units
    double escala = 1.0; // width factor
    bool visivel = true;
    bool negrito = false;
};

// The drawing open in the host. Obtained from QuarvelHost::desenhoAtual() for
// one operation and never owned by the module. Every call is made on the
// user-interface thread; the pick operations return at once and answer later
// through their callbacks, on the same thread.
class QuarvelDesenho
{
public:
    virtual ~QuarvelDesenho() = default;

    // Every named point of the drawing, in the host's order.
    virtual std::vector<QuarvelPonto> lerPontos() const = 0;
    // The JSON block stored under chave; an empty object when none was stored.
    virtual QJsonObject lerDados(const QString& chave) const = 0;
    // Replaces the whole block under chave; it is saved with the drawing.
    virtual void gravarDados(const QString& chave, const QJsonObject& dados) = 0;
    // Removes every entity of the layer; the layer itself stays.
    virtual void limparCamada(const QString& camada) = 0;
    // Creates the layer when missing and gives it that colour.
    virtual void garantirCamada(const QString& camada, const QColor& cor) = 0;
    // Stores the polylines in the drawing, each on its own layer.
    virtual void adicionarLinhas(const std::vector<QuarvelLinha>& linhas) = 0;
    // Asynchronous: aoEscolher runs for each clicked point (drawing
    // coordinates) until the user presses Esc, then aoTerminar runs once.
    virtual void escolherPonto(std::function<void(QPointF)> aoEscolher, std::function<void()> aoTerminar) = 0;
    // Asynchronous: the vertices of the closed ring the user clicks, or aoCancelar.
    virtual void escolherPoligono(std::function<void(std::vector<QPointF>)> aoEscolher,
                                  std::function<void()> aoCancelar) = 0;
    // Asynchronous: the vertices of the polyline the user clicks, or aoCancelar.
    virtual void escolherPolilinha(std::function<void(std::vector<QPointF>)> aoEscolher,
                                   std::function<void()> aoCancelar) = 0;
    // Asks the user for a point and places a table there.
    virtual void inserirQuadro(const QString& titulo, const QStringList& cabecalho,
                               const std::vector<QStringList>& linhas, double alturaTexto) = 0;
    // Stores the texts in the drawing.
    virtual void adicionarTextos(const std::vector<QuarvelTexto>& textos) = 0;
    // A temporary overlay, not stored; the view is framed on it when enquadrar.
    virtual void destacar(const std::vector<std::vector<QPointF>>& contornos, const QColor& cor, bool enquadrar) = 0;
    // Removes the overlay of destacar.
    virtual void limparDestaque() = 0;
    // Stores closed polygons and open polylines; returns the new entities' handles.
    virtual std::vector<int> adicionarGeometrias(const std::vector<std::vector<QPointF>>& poligonos,
                                                 const QString& camadaPoligonos,
                                                 const std::vector<std::vector<QPointF>>& linhas,
                                                 const QString& camadaLinhas) = 0;
    // Asynchronous rubber band: Enter ends and passes the vertices to
    // aoTerminar; Esc cancels and passes an empty list. The last three
    // arguments are reserved; modules pass zeros.
    virtual void desenharPolilinha(std::function<void(std::vector<QPointF>)> aoTerminar, const QColor& cor,
                                   const QString& instrucao, double reservadoA, int reservadoB, int reservadoC) = 0;
    // One text per title stamp, in the host's order.
    virtual QStringList lerTextosDosCarimbos() const = 0;
    // The owner table's rows, in table order.
    virtual QJsonArray lerProprietarios() const = 0;
    // Replaces every row of the owner table.
    virtual void gravarProprietarios(const QJsonArray& linhas) = 0;
    // One row per boundary segment; a row may lack "indice".
    virtual QJsonArray lerConfrontantes() const = 0;
    // Merges the object onto segment trecho; false when no such segment exists.
    virtual bool gravarConfrontante(int trecho, const QJsonObject& dados) = 0;
    // The identification block; an empty object when the drawing has none.
    virtual QJsonObject lerBlocoDeIdentificacao() const = 0;
    // Merges the object onto the block; false when the drawing has no block.
    virtual bool gravarBlocoDeIdentificacao(const QJsonObject& bloco) = 0;
    // The checklist of technical pieces: objects with "grupo", "nome", "estado".
    virtual QJsonArray lerChecklist() const = 0;
    // Replaces the checklist.
    virtual void gravarChecklist(const QJsonArray& itens) = 0;
};
