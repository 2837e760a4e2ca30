/*
 * Keeps a whole drawing in memory, loads it from and saves it to JSON, and answers the drawing
 * calls without a CAD. The drawing calls first note themselves in an operation log and then read
 * or change the members, while the set-up methods change the same members without logging. Picks
 * are asynchronous: a request waits in m_pendente until an answer stands in m_roteiro, put there
 * by a script or by escolhaInterativa, and entregar() pairs the two. The callback then runs from a
 * zero timer, so picks need a running event loop.
 */
#include "DesenhoSimulado.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>

// ---------------------------------------------------------------------------
// The drawing file: one JSON object. Colours are "#rrggbb" or "#aarrggbb"
// names, points [x, y] pairs.
namespace {

// salvar() writes this under "formato", and carregar() refuses a file whose value differs.
const char* const kFormato = "quarvel-desenho-simulado";

QJsonArray pontoJson(const QPointF& p)
{
    return QJsonArray{p.x(), p.y()};
}

// Never fails: a missing or non-numeric coordinate reads as 0, so [3] gives (3, 0) and a value
// that is no array gives (0, 0).
QPointF pontoDeJson(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QPointF(a.at(0).toDouble(), a.at(1).toDouble());
}

QJsonArray listaJson(const std::vector<QPointF>& pontos)
{
    QJsonArray a;
    for (const QPointF& p : pontos)
        a.append(pontoJson(p));
    return a;
}

// The operation log's forms of the arguments.
QString json(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The first entry is the number of lines, then comes one entry per line. One red line with traco 2
// and 5 points on layer A gives "1", "A|#ff0000|2|5". The colour is logged without its alpha.
QStringList descreverLinhas(const std::vector<QuarvelLinha>& linhas)
{
    QStringList a{QString::number(linhas.size())};
    for (const QuarvelLinha& l : linhas)
        a << QStringLiteral("%1|%2|%3|%4").arg(l.camada, l.cor.name()).arg(l.traco).arg(l.pontos.size());
    return a;
}

QStringList descreverTextos(const std::vector<QuarvelTexto>& textos)
{
    QStringList a{QString::number(textos.size())};
    for (const QuarvelTexto& t : textos)
        a << t.texto;
    return a;
}

// A value that is no array gives an empty list, but a malformed element still takes its place as
// (0, 0), so the number of points is kept.
std::vector<QPointF> listaDeJson(const QJsonValue& v)
{
    std::vector<QPointF> pontos;
    for (const QJsonValue& p : v.toArray())
        pontos.push_back(pontoDeJson(p));
    return pontos;
}

// The alpha is written only when it matters: opaque red gives "#ff0000", red with alpha 128 gives
// "#80ff0000". QColor reads both forms back, so transparency survives a save and a load.
QString corJson(const QColor& cor)
{
    return cor.name(cor.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

QJsonArray textosJson(const QStringList& textos)
{
    return QJsonArray::fromStringList(textos);
}

// An entry that is no string becomes an empty one instead of being dropped, so the columns of a
// table row stay in place.
QStringList textosDeJson(const QJsonValue& v)
{
    QStringList textos;
    for (const QJsonValue& t : v.toArray())
        textos << t.toString();
    return textos;
}

// Writes the object's keys over the row, keeping the keys it does not send.
void mesclar(QJsonObject& linha, const QJsonObject& dados)
{
    for (auto it = dados.begin(); it != dados.end(); ++it)
        linha.insert(it.key(), it.value());
}

} // namespace

// Finds the array position of the row for a trecho, or -1. A row whose "indice" equals trecho
// wins; failing that, trecho counts as a position, but only if the row there has no "indice". With
// rows [{"indice": 5}, {}], trecho 5 gives 0, trecho 1 gives 1, and trecho 0 gives -1 because row
// 0 belongs to 5.
int posicaoDoTrecho(const QJsonArray& trechos, int trecho)
{
    for (int i = 0; i < trechos.size(); ++i) {
        const QJsonValue indice = trechos.at(i).toObject().value("indice");
        // Without isDouble() a missing or textual "indice" would read as 0 and match trecho 0.
        // Comparing as doubles keeps 2.5 from matching 2.
        if (indice.isDouble() && indice.toDouble() == trecho)
            return i;
    }
    if (trecho >= 0 && trecho < trechos.size() && !trechos.at(trecho).toObject().contains("indice"))
        return trecho;
    return -1;
}

// Merges dados into the row that posicaoDoTrecho() finds. With no such row it returns false and
// leaves the array as it was; it never adds a row.
bool mesclarNoTrecho(QJsonArray& trechos, int trecho, const QJsonObject& dados)
{
    const int i = posicaoDoTrecho(trechos, trecho);
    if (i < 0)
        return false;
    // toObject() gives a copy, so the merged row has to be put back with replace().
    QJsonObject linha = trechos.at(i).toObject();
    mesclar(linha, dados);
    trechos.replace(i, linha);
    return true;
}

// ---------------------------------------------------------------------------

DesenhoSimulado::DesenhoSimulado() : m_vivo(std::make_shared<bool>(true)) {}

DesenhoSimulado::~DesenhoSimulado()
{
    *m_vivo = false;
}

// Returns null on failure, with the reason in erro if the caller gave one. Only the file, the JSON
// syntax and the "formato" value can make it fail; missing or mistyped keys fall back to defaults.
// The members are filled directly, so loading leaves no trace in the operation log.
std::unique_ptr<DesenhoSimulado> DesenhoSimulado::carregar(const QString& caminhoJson, QString* erro)
{
    auto falha = [&](const QString& texto) {
        if (erro)
            *erro = texto;
        return std::unique_ptr<DesenhoSimulado>();
    };
    QFile arquivo(caminhoJson);
    if (!arquivo.exists())
        return falha(QString("O desenho %1 não existe.").arg(caminhoJson));
    if (!arquivo.open(QIODevice::ReadOnly))
        return falha(QString("Não foi possível abrir o desenho %1: %2").arg(caminhoJson, arquivo.errorString()));
    QJsonParseError problema;
    const QJsonDocument doc = QJsonDocument::fromJson(arquivo.readAll(), &problema);
    if (problema.error != QJsonParseError::NoError)
        return falha(QString("O desenho %1 não é um JSON válido: %2 (posição %3).")
                         .arg(caminhoJson, problema.errorString())
                         .arg(problema.offset));
    // If the root is an array, object() gives an empty object, which then fails the "formato" test
    // below.
    const QJsonObject raiz = doc.object();
    if (raiz.value("formato").toString() != kFormato)
        return falha(QString("O arquivo %1 não é um desenho do Quarvel (simulação).").arg(caminhoJson));

    auto d = std::make_unique<DesenhoSimulado>();
    d->m_nome = raiz.value("nome").toString();
    d->m_fuso = raiz.value("fuso").toInt();
    for (const QJsonValue& v : raiz.value("pontos").toArray()) {
        const QJsonObject p = v.toObject();
        d->m_pontos.push_back({p.value("nome").toString(), p.value("x").toDouble(), p.value("y").toDouble(),
                               p.value("cota").toDouble(), p.value("camada").toString()});
    }
    const QJsonObject dados = raiz.value("dados").toObject();
    // A value under "dados" that is no object is kept as an empty object, so its key still shows
    // up in chavesDeDados().
    for (auto it = dados.begin(); it != dados.end(); ++it)
        d->m_dados.insert(it.key(), it.value().toObject());
    d->m_proprietarios = raiz.value("proprietarios").toArray();
    d->m_confrontantes = raiz.value("confrontantes").toArray();
    // m_bloco stays unset unless the file holds an object. Even an empty {} counts as a block, and
    // that decides whether gravarBlocoDeIdentificacao() accepts a write.
    if (raiz.value("bloco").isObject())
        d->m_bloco = raiz.value("bloco").toObject();
    d->m_checklist = raiz.value("checklist").toArray();
    d->m_carimbos = textosDeJson(raiz.value("carimbos"));
    for (const QJsonValue& v : raiz.value("camadas").toArray()) {
        const QJsonObject c = v.toObject();
        d->m_camadas.insert(c.value("nome").toString(), QColor(c.value("cor").toString()));
    }
    for (const QJsonValue& v : raiz.value("linhas").toArray()) {
        const QJsonObject l = v.toObject();
        QuarvelLinha linha;
        linha.pontos = listaDeJson(l.value("pontos"));
        linha.camada = l.value("camada").toString();
        linha.cor = QColor(l.value("cor").toString());
        // A missing "traco" reads as 1. The texts below likewise default to height and scale 1.0
        // and to visible, since a plain 0 or false would make them vanish.
        linha.traco = l.value("traco").toInt(1);
        d->m_linhas.push_back(linha);
    }
    for (const QJsonValue& v : raiz.value("textos").toArray()) {
        const QJsonObject t = v.toObject();
        QuarvelTexto texto;
        texto.texto = t.value("texto").toString();
        texto.posicao = pontoDeJson(t.value("posicao"));
        texto.angulo = t.value("angulo").toDouble();
        texto.camada = t.value("camada").toString();
        texto.cor = QColor(t.value("cor").toString());
        texto.altura = t.value("altura").toDouble(1.0);
        texto.escala = t.value("escala").toDouble(1.0);
        texto.visivel = t.value("visivel").toBool(true);
        texto.negrito = t.value("negrito").toBool(false);
        d->m_textos.push_back(texto);
    }
    for (const QJsonValue& v : raiz.value("quadros").toArray()) {
        const QJsonObject q = v.toObject();
        Quadro quadro;
        quadro.titulo = q.value("titulo").toString();
        quadro.cabecalho = textosDeJson(q.value("cabecalho"));
        for (const QJsonValue& l : q.value("linhas").toArray())
            quadro.linhas.push_back(textosDeJson(l));
        quadro.alturaTexto = q.value("alturaTexto").toDouble();
        quadro.posicao = pontoDeJson(q.value("posicao"));
        d->m_quadros.push_back(quadro);
    }
    for (const QJsonValue& v : raiz.value("geometrias").toArray()) {
        const QJsonObject g = v.toObject();
        Geometria geometria;
        geometria.id = g.value("id").toInt();
        geometria.pontos = listaDeJson(g.value("pontos"));
        geometria.camada = g.value("camada").toString();
        geometria.fechada = g.value("fechada").toBool();
        // Keeps the next id above every loaded one, so adicionarGeometrias() can't hand out an id
        // already in use. Ids 7 and then 3 leave it at 8 or more; max() stops the 3 from lowering
        // it.
        d->m_proximaGeometria = std::max(d->m_proximaGeometria, geometria.id + 1);
        d->m_geometrias.push_back(geometria);
    }
    return d;
}

// Writes the drawing's content under the keys carregar() reads, so a new field has to be added in
// both. The operation log, write counts, highlights, traces and pending picks are session state
// and are not saved.
bool DesenhoSimulado::salvar(const QString& caminhoJson, QString* erro) const
{
    QJsonObject raiz{{"formato", kFormato}, {"versao", 1}, {"nome", m_nome}, {"fuso", m_fuso}};
    QJsonArray pontos;
    for (const QuarvelPonto& p : m_pontos)
        pontos.append(QJsonObject{{"nome", p.nome}, {"x", p.x}, {"y", p.y}, {"cota", p.cota}, {"camada", p.camada}});
    raiz.insert("pontos", pontos);
    QJsonObject dados;
    for (auto it = m_dados.begin(); it != m_dados.end(); ++it)
        dados.insert(it.key(), it.value());
    raiz.insert("dados", dados);
    raiz.insert("proprietarios", m_proprietarios);
    raiz.insert("confrontantes", m_confrontantes);
    // The key is left out when there is no block, so that a reload also has none instead of an
    // empty one.
    if (m_bloco)
        raiz.insert("bloco", *m_bloco);
    raiz.insert("checklist", m_checklist);
    raiz.insert("carimbos", textosJson(m_carimbos));
    QJsonArray camadas;
    for (auto it = m_camadas.begin(); it != m_camadas.end(); ++it)
        camadas.append(QJsonObject{{"nome", it.key()}, {"cor", corJson(it.value())}});
    raiz.insert("camadas", camadas);
    QJsonArray linhas;
    for (const QuarvelLinha& l : m_linhas)
        linhas.append(QJsonObject{
            {"pontos", listaJson(l.pontos)}, {"camada", l.camada}, {"cor", corJson(l.cor)}, {"traco", l.traco}});
    raiz.insert("linhas", linhas);
    QJsonArray textos;
    for (const QuarvelTexto& t : m_textos)
        textos.append(QJsonObject{{"texto", t.texto},
                                  {"posicao", pontoJson(t.posicao)},
                                  {"angulo", t.angulo},
                                  {"camada", t.camada},
                                  {"cor", corJson(t.cor)},
                                  {"altura", t.altura},
                                  {"escala", t.escala},
                                  {"visivel", t.visivel},
                                  {"negrito", t.negrito}});
    raiz.insert("textos", textos);
    QJsonArray quadros;
    for (const Quadro& q : m_quadros) {
        QJsonArray linhasDoQuadro;
        for (const QStringList& l : q.linhas)
            linhasDoQuadro.append(textosJson(l));
        quadros.append(QJsonObject{{"titulo", q.titulo},
                                   {"cabecalho", textosJson(q.cabecalho)},
                                   {"linhas", linhasDoQuadro},
                                   {"alturaTexto", q.alturaTexto},
                                   {"posicao", pontoJson(q.posicao)}});
    }
    raiz.insert("quadros", quadros);
    QJsonArray geometrias;
    for (const Geometria& g : m_geometrias)
        geometrias.append(
            QJsonObject{{"id", g.id}, {"pontos", listaJson(g.pontos)}, {"camada", g.camada}, {"fechada", g.fechada}});
    raiz.insert("geometrias", geometrias);

    QSaveFile arquivo(caminhoJson);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // at any of the three steps leaves the previous drawing on disk intact.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(QJsonDocument(raiz).toJson()) < 0 || !arquivo.commit()) {
        if (erro)
            *erro = QString("Não foi possível gravar o desenho %1: %2").arg(caminhoJson, arquivo.errorString());
        return false;
    }
    return true;
}

// QUARVEL_AMOSTRAS must be a string literal defined by the build, since it is joined to the file
// name at compile time. A failed load is logged as a warning and returns null, so callers have to
// check.
std::unique_ptr<DesenhoSimulado> DesenhoSimulado::amostra()
{
    QString erro;
    auto d = carregar(QStringLiteral(QUARVEL_AMOSTRAS "/fazenda-boa-esperanca.json"), &erro);
    if (!d)
        qWarning("%s", qPrintable(erro));
    return d;
}

// --- QuarvelDesenho --------------------------------------------------------

std::vector<QuarvelPonto> DesenhoSimulado::lerPontos() const
{
    anotar("lerPontos");
    return m_pontos;
}

// An unknown key gives an empty object, which looks the same as a stored empty one;
// chavesDeDados() tells them apart.
QJsonObject DesenhoSimulado::lerDados(const QString& chave) const
{
    anotar("lerDados", {chave});
    return m_dados.value(chave);
}

// Replaces the whole object under the key; keys absent from dados are lost, unlike in
// gravarConfrontante(). Each call raises the key's write count, even when the data is unchanged.
void DesenhoSimulado::gravarDados(const QString& chave, const QJsonObject& dados)
{
    anotar("gravarDados", {chave, json(dados)});
    m_dados.insert(chave, dados);
    ++m_gravacoes[chave];
}

// Removes the lines, texts and geometries on the layer and keeps the order of the rest. The layer
// with its colour stays in m_camadas, and the tables, which carry no layer, are untouched.
void DesenhoSimulado::limparCamada(const QString& camada)
{
    anotar("limparCamada", {camada});
    // A generic lambda, because it runs over three element types that share only the camada field.
    auto daCamada = [&](const auto& e) { return e.camada == camada; };
    m_linhas.erase(std::remove_if(m_linhas.begin(), m_linhas.end(), daCamada), m_linhas.end());
    m_textos.erase(std::remove_if(m_textos.begin(), m_textos.end(), daCamada), m_textos.end());
    m_geometrias.erase(std::remove_if(m_geometrias.begin(), m_geometrias.end(), daCamada), m_geometrias.end());
    alterado();
}

void DesenhoSimulado::garantirCamada(const QString& camada, const QColor& cor)
{
    anotar("garantirCamada", {camada, cor.name()});
    // insert() overwrites, so calling this for an existing layer changes its colour.
    m_camadas.insert(camada, cor);
    alterado();
}

void DesenhoSimulado::adicionarLinhas(const std::vector<QuarvelLinha>& linhas)
{
    anotar("adicionarLinhas", descreverLinhas(linhas));
    for (const QuarvelLinha& l : linhas) {
        // A layer not known yet takes the colour of its first line; an existing one keeps its own.
        // A red and then a blue line on a new layer leave that layer red.
        if (!m_camadas.contains(l.camada))
            m_camadas.insert(l.camada, l.cor);
        m_linhas.push_back(l);
    }
    alterado();
}

// aoEscolher runs once for each point of the answer, in order, and aoTerminar once after them. A
// cancel skips straight to aoTerminar, so it marks the end in both cases.
void DesenhoSimulado::escolherPonto(std::function<void(QPointF)> aoEscolher, std::function<void()> aoTerminar)
{
    anotar("escolherPonto");
    pedir({Escolha::Ponto, QString(), [aoEscolher, aoTerminar](const std::optional<std::vector<QPointF>>& r) {
               if (r)
                   for (const QPointF& p : *r)
                       if (aoEscolher)
                           aoEscolher(p);
               if (aoTerminar)
                   aoTerminar();
           }});
}

// At most one of the two callbacks runs, once. An answer without vertices counts as a cancel, so
// aoEscolher never gets an empty polygon.
void DesenhoSimulado::escolherPoligono(std::function<void(std::vector<QPointF>)> aoEscolher,
                                       std::function<void()> aoCancelar)
{
    anotar("escolherPoligono");
    pedir({Escolha::Poligono, QString(), [aoEscolher, aoCancelar](const std::optional<std::vector<QPointF>>& r) {
               if (r && !r->empty()) {
                   if (aoEscolher)
                       aoEscolher(*r);
               } else if (aoCancelar) {
                   aoCancelar();
               }
           }});
}

void DesenhoSimulado::escolherPolilinha(std::function<void(std::vector<QPointF>)> aoEscolher,
                                        std::function<void()> aoCancelar)
{
    anotar("escolherPolilinha");
    // Same rules as escolherPoligono(); the different type is what lets escolhaInterativa and
    // escolhaPendente() tell the two picks apart.
    pedir({Escolha::Polilinha, QString(), [aoEscolher, aoCancelar](const std::optional<std::vector<QPointF>>& r) {
               if (r && !r->empty()) {
                   if (aoEscolher)
                       aoEscolher(*r);
               } else if (aoCancelar) {
                   aoCancelar();
               }
           }});
}

// The table is copied now but joins m_quadros only when a position arrives, so quadros() doesn't
// show it right after the call. Only the first point of the answer is used. On a cancel nothing is
// inserted, and the caller isn't told.
void DesenhoSimulado::inserirQuadro(const QString& titulo, const QStringList& cabecalho,
                                    const std::vector<QStringList>& linhas, double alturaTexto)
{
    anotar("inserirQuadro", {titulo, QString::number(linhas.size())});
    Quadro quadro{titulo, cabecalho, linhas, alturaTexto, QPointF()};
    std::weak_ptr<bool> vivo = m_vivo;
    // Unlike the other picks, this callback changes the drawing itself, hence the captured this
    // and the check on vivo. It is mutable so that it can set the position in its own copy of the
    // table.
    pedir({Escolha::Quadro, QString(), [this, vivo, quadro](const std::optional<std::vector<QPointF>>& r) mutable {
               if (vivo.expired() || !r || r->empty())
                   return;
               quadro.posicao = r->front();
               m_quadros.push_back(quadro);
               alterado();
           }});
}

// Unlike adicionarLinhas(), this doesn't register the layers of the texts in m_camadas.
void DesenhoSimulado::adicionarTextos(const std::vector<QuarvelTexto>& textos)
{
    anotar("adicionarTextos", descreverTextos(textos));
    m_textos.insert(m_textos.end(), textos.begin(), textos.end());
    alterado();
}

void DesenhoSimulado::destacar(const std::vector<std::vector<QPointF>>& contornos, const QColor& cor, bool enquadrar)
{
    anotar("destacar", {QString::number(contornos.size()), cor.name()});
    // m_destaque is the highlight shown now and is replaced as a whole, while m_destaques keeps
    // every state in order.
    m_destaque = {contornos, cor, enquadrar};
    m_destaques.push_back(m_destaque);
    alterado();
}

void DesenhoSimulado::limparDestaque()
{
    anotar("limparDestaque");
    m_destaque = Destaque();
    // Clearing is recorded too, as an empty highlight: one destacar() followed by one
    // limparDestaque() leaves two entries.
    m_destaques.push_back(m_destaque);
    alterado();
}

// Stores the polygons as closed and the lines as open geometries. The ids come back in that order,
// polygons first: with 8 as the next id, two polygons and one line return 8, 9, 10.
std::vector<int> DesenhoSimulado::adicionarGeometrias(const std::vector<std::vector<QPointF>>& poligonos,
                                                      const QString& camadaPoligonos,
                                                      const std::vector<std::vector<QPointF>>& linhas,
                                                      const QString& camadaLinhas)
{
    anotar("adicionarGeometrias",
           {QString::number(poligonos.size()), camadaPoligonos, QString::number(linhas.size()), camadaLinhas});
    std::vector<int> ids;
    auto adicionar = [&](const std::vector<QPointF>& pontos, const QString& camada, bool fechada) {
        m_geometrias.push_back({m_proximaGeometria, pontos, camada, fechada});
        ids.push_back(m_proximaGeometria++);
    };
    for (const auto& p : poligonos)
        adicionar(p, camadaPoligonos, true);
    for (const auto& l : linhas)
        adicionar(l, camadaLinhas, false);
    alterado();
    return ids;
}

// There is one callback for both outcomes: a cancel calls aoTerminar with an empty list. The
// colour, instruction and reserved values don't affect the result; they are recorded in m_tracados
// for inspection.
void DesenhoSimulado::desenharPolilinha(std::function<void(std::vector<QPointF>)> aoTerminar, const QColor& cor,
                                        const QString& instrucao, double reservadoA, int reservadoB, int reservadoC)
{
    anotar("desenharPolilinha", {instrucao});
    m_tracados.push_back({cor, instrucao, reservadoA, reservadoB, reservadoC});
    pedir({Escolha::Desenho, instrucao, [aoTerminar](const std::optional<std::vector<QPointF>>& r) {
               if (aoTerminar)
                   aoTerminar(r ? *r : std::vector<QPointF>());
           }});
}

QStringList DesenhoSimulado::lerTextosDosCarimbos() const
{
    anotar("lerTextosDosCarimbos");
    return m_carimbos;
}

QJsonArray DesenhoSimulado::lerProprietarios() const
{
    anotar("lerProprietarios");
    return m_proprietarios;
}

void DesenhoSimulado::gravarProprietarios(const QJsonArray& linhas)
{
    anotar("gravarProprietarios", {QString::number(linhas.size())});
    m_proprietarios = linhas;
}

QJsonArray DesenhoSimulado::lerConfrontantes() const
{
    anotar("lerConfrontantes");
    return m_confrontantes;
}

bool DesenhoSimulado::gravarConfrontante(int trecho, const QJsonObject& dados)
{
    anotar("gravarConfrontante", {QString::number(trecho), json(dados)});
    // The call is logged before the row is looked up, so a refused write, which returns false,
    // appears in the log as well.
    return mesclarNoTrecho(m_confrontantes, trecho, dados);
}

QJsonObject DesenhoSimulado::lerBlocoDeIdentificacao() const
{
    anotar("lerBlocoDeIdentificacao");
    // Without a block this returns an empty object; temBloco() tells that from a block with no
    // fields.
    return m_bloco.value_or(QJsonObject());
}

// Merges into an existing block, keeping the fields it isn't given, but never creates one: without
// a block it returns false. The attempt is logged either way.
bool DesenhoSimulado::gravarBlocoDeIdentificacao(const QJsonObject& bloco)
{
    anotar("gravarBlocoDeIdentificacao", {json(bloco)});
    if (!m_bloco)
        return false;
    mesclar(*m_bloco, bloco);
    return true;
}

QJsonArray DesenhoSimulado::lerChecklist() const
{
    anotar("lerChecklist");
    return m_checklist;
}

// Replaces the whole list and counts the write; the log keeps only the number of items.
// definirChecklist() sets the same list without counting or logging.
void DesenhoSimulado::gravarChecklist(const QJsonArray& itens)
{
    anotar("gravarChecklist", {QString::number(itens.size())});
    m_checklist = itens;
    ++m_gravacoesDoChecklist;
}

// --- Set-up and inspection -------------------------------------------------

void DesenhoSimulado::anotar(const char* nome, const QStringList& argumentos) const
{
    // The const read methods log too, so m_operacoes has to be mutable in the class.
    m_operacoes.push_back({QString::fromLatin1(nome), argumentos});
}

// The reference shows later calls as well, but a reference to a single entry may dangle after the
// next logged call, when the vector grows.
const std::vector<DesenhoSimulado::Operacao>& DesenhoSimulado::operacoes() const
{
    return m_operacoes;
}

QStringList DesenhoSimulado::nomesDasOperacoes() const
{
    QStringList nomes;
    for (const Operacao& o : m_operacoes)
        nomes << o.nome;
    return nomes;
}

// Empties only the log; the write counts, traces and highlight history go on.
void DesenhoSimulado::limparOperacoes()
{
    m_operacoes.clear();
}

QString DesenhoSimulado::nome() const
{
    return m_nome;
}
void DesenhoSimulado::definirNome(const QString& nome)
{
    m_nome = nome;
}
int DesenhoSimulado::fuso() const
{
    return m_fuso;
}
void DesenhoSimulado::definirFuso(int fuso)
{
    m_fuso = fuso;
}

void DesenhoSimulado::definirPontos(std::vector<QuarvelPonto> pontos)
{
    m_pontos = std::move(pontos);
    // This is the only one of the definir methods here that calls alterado(); after the others a
    // view has to be refreshed by other means.
    alterado();
}

void DesenhoSimulado::definirDados(const QString& chave, const QJsonObject& dados)
{
    m_dados.insert(chave, dados);
}
void DesenhoSimulado::definirProprietarios(const QJsonArray& linhas)
{
    m_proprietarios = linhas;
}
void DesenhoSimulado::definirConfrontantes(const QJsonArray& linhas)
{
    m_confrontantes = linhas;
}
void DesenhoSimulado::definirBloco(const QJsonObject& bloco)
{
    m_bloco = bloco;
}
void DesenhoSimulado::removerBloco()
{
    // From here on gravarBlocoDeIdentificacao() returns false until definirBloco() sets a new
    // block.
    m_bloco.reset();
}
bool DesenhoSimulado::temBloco() const
{
    return m_bloco.has_value();
}
void DesenhoSimulado::definirChecklist(const QJsonArray& itens)
{
    m_checklist = itens;
}
void DesenhoSimulado::definirTextosDosCarimbos(const QStringList& textos)
{
    m_carimbos = textos;
}
int DesenhoSimulado::gravacoesDe(const QString& chave) const
{
    // value() gives 0 for a key never written, without adding it to the map. Data put in by
    // definirDados() or carregar() doesn't count.
    return m_gravacoes.value(chave);
}
int DesenhoSimulado::gravacoesDoChecklist() const
{
    return m_gravacoesDoChecklist;
}
QStringList DesenhoSimulado::chavesDeDados() const
{
    return m_dados.keys();
}
QMap<QString, QColor> DesenhoSimulado::camadas() const
{
    return m_camadas;
}
const std::vector<QuarvelLinha>& DesenhoSimulado::linhas() const
{
    return m_linhas;
}
const std::vector<QuarvelTexto>& DesenhoSimulado::textos() const
{
    return m_textos;
}
const std::vector<DesenhoSimulado::Quadro>& DesenhoSimulado::quadros() const
{
    return m_quadros;
}
const std::vector<DesenhoSimulado::Geometria>& DesenhoSimulado::geometrias() const
{
    return m_geometrias;
}
const DesenhoSimulado::Destaque& DesenhoSimulado::destaque() const
{
    return m_destaque;
}

const std::vector<DesenhoSimulado::Destaque>& DesenhoSimulado::destaques() const
{
    return m_destaques;
}

const std::vector<DesenhoSimulado::Tracado>& DesenhoSimulado::tracados() const
{
    return m_tracados;
}

// aoAlterar is optional and runs synchronously, inside the method that made the change. Callers
// finish updating their members first, so the handler sees a complete state, and adding many lines
// at once notifies once.
void DesenhoSimulado::alterado()
{
    if (aoAlterar)
        aoAlterar();
}

// --- Picks -----------------------------------------------------------------

void DesenhoSimulado::roteirizarPonto(std::vector<QPointF> pontos)
{
    // Answers are used first in, first out, and may be queued before or after the pick they are
    // for. If a pick is already waiting, it is served at once.
    m_roteiro.push_back(std::move(pontos));
    if (m_pendente)
        entregar();
}

// All answers share one queue and carry no type: these vertices go to the next pick, whatever its
// kind.
void DesenhoSimulado::roteirizarPoligono(std::vector<QPointF> vertices)
{
    roteirizarPonto(std::move(vertices));
}

void DesenhoSimulado::roteirizarPolilinha(std::vector<QPointF> vertices)
{
    roteirizarPonto(std::move(vertices));
}

void DesenhoSimulado::roteirizarCancelamento()
{
    // nullopt is the cancel answer and takes its turn in the queue, so points followed by a cancel
    // answer one pick and cancel the next.
    m_roteiro.push_back(std::nullopt);
    if (m_pendente)
        entregar();
}

// Returns Nenhuma as soon as an answer is assigned, even though the callback has yet to run.
DesenhoSimulado::Escolha DesenhoSimulado::escolhaPendente() const
{
    return m_pendente ? m_pendente->tipo : Escolha::Nenhuma;
}

QString DesenhoSimulado::instrucaoPendente() const
{
    return m_pendente ? m_pendente->instrucao : QString();
}

// A new pick ends a waiting one, as a new command does in a CAD: the old
// one is cancelled first.
void DesenhoSimulado::pedir(Pedido pedido)
{
    if (m_pendente) {
        // The cancel goes to the front so that the old pick gets it and leaves any scripted
        // answers to later picks. entregar() only queues the old callback, so that callback can't
        // start another pick halfway through this method.
        m_roteiro.push_front(std::nullopt);
        entregar();
    }
    m_pendente = std::move(pedido);
    // Scripted answers take precedence; escolhaInterativa is asked only when the queue is empty.
    if (!m_roteiro.empty()) {
        entregar();
        return;
    }
    if (escolhaInterativa) {
        std::weak_ptr<bool> vivo = m_vivo;
        // Asking on a later turn lets the method that requested the pick return first. By then a
        // script may have answered the pick or the drawing may be gone, so everything is checked
        // again.
        QTimer::singleShot(0, [this, vivo] {
            if (vivo.expired() || !m_pendente || !escolhaInterativa)
                return;
            m_roteiro.push_back(escolhaInterativa(m_pendente->tipo, m_pendente->instrucao));
            entregar();
        });
    }
}

// Takes the waiting pick and the first scripted answer and delivers them on
// the next event-loop turn.
void DesenhoSimulado::entregar()
{
    // Pairing needs both a waiting pick and an answer; with one missing, the other stays where it
    // is for a later call.
    if (!m_pendente || m_roteiro.empty())
        return;
    // The pick is cleared before its callback runs. A callback that starts another pick therefore
    // finds nothing waiting and doesn't cancel the one being answered.
    auto responder = std::move(m_pendente->responder);
    m_pendente.reset();
    auto resposta = m_roteiro.front();
    m_roteiro.pop_front();
    // The timer may fire after the drawing is destroyed. The weak pointer expires along with
    // m_vivo, so it has to be tested before any member is touched.
    std::weak_ptr<bool> vivo = m_vivo;
    ++m_aCaminho;
    QTimer::singleShot(0, [this, vivo, responder, resposta] {
        if (vivo.expired())
            return;
        // m_aCaminho counts the answers queued but not yet delivered. It goes down before the
        // callback, which thus doesn't count itself.
        --m_aCaminho;
        // The callback comes last and works on the lambda's own copies, since it may run arbitrary
        // caller code, including new picks.
        if (responder)
            responder(resposta);
    });
}
