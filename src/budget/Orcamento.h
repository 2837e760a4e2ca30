#pragma once

#include "budget/TextosBr.h"
#include "formats/Recusa.h"

#include <QDate>
#include <QIODevice>
#include <QJsonObject>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The budget model: the records a survey job is priced from, their JSON,
// the price calculation and what compares it with outside figures, the
// outline input, the Brazilian number texts and the office profile.
// Units: boundary in metres, travel in km, area in hectares, time in
// decimal hours, money in reais, percentages as numbers of percent. Each
// section names the source that implements it.
namespace Zelvar {

// ---- The records and their JSON: budget/Registros.cpp ----

// Stored as its integer value; indexes the per-type arrays below.
enum class TipoTrecho : int { Corrego = 0, Cerca = 1, Estrada = 2, ParedeSigef = 3, Outro = 4 };
enum class TipoVizinho : int { NaoCertificado = 0, Certificado = 1, Publico = 2 };

constexpr int kTiposTrecho = 5;
constexpr int kCriterios = 6;

using HorasPorTipo = std::array<double, kTiposTrecho>;

// A neighbour the drawing's table puts along a section: its name as the
// table writes it (a way's, river's or body's for a public one), and what
// tells its record card's kind: the holders' numbers as the table writes
// them ("cpf", where a CNPJ makes a company) and a possession, which has no
// deed.
struct VizinhoDoTrecho
{
    QString nome;
    bool publico = false;
    QString documento;
    bool posse = false;
};

// One boundary section of a budget.
struct Trecho
{
    TipoTrecho tipo = TipoTrecho::Cerca;
    double comprimento = 0;
    int marcos = 0; // a negative count sets no monument
    TipoVizinho vizinho = TipoVizinho::NaoCertificado;
    QString nomeVizinho;
    // The neighbour's SIGEF wall comes from a trusted professional: it is
    // not surveyed again.
    bool confianca = false;
    QString origem = QStringLiteral("digitado"); // "digitado", "polígono", "KML", "desenho"
    std::vector<QPointF> geometria;              // drawing plane, metres
    // The drawing's neighbours along a section cut from its perimeter, each
    // once, in the ring's order; empty for a section typed or drawn by hand.
    std::vector<VizinhoDoTrecho> vizinhosDoDesenho;
};

struct MembroEquipe
{
    QString funcao;
    double quantidade = 1;
    double diaria = 0;
    // Supplied by the owner: no daily rate, no lodging; fed only when the
    // profile says so.
    bool proprietario = false;
};

struct Composicao
{
    QString nome;
    std::vector<MembroEquipe> membros;
    double fatorTempo = 1; // above 1 for a team that works slower
};

struct Equipamento
{
    QString nome;
    double valorDia = 0;
    bool ativo = true;
};

// Cost and yield figures of one region where the office works.
struct PerfilRegiao
{
    PerfilRegiao(); // the profile "Padrão"

    QString nome;
    HorasPorTipo horasPorKm;
    double minutosPorMarco;
    double marcosPorKmCerca;
    double jornadaHoras;
    double velocidadeKmH;
    double kmParaPernoite; // one-way distance above which the team sleeps near the property
    std::vector<Composicao> composicoes;
    double consumoKmL;
    double combustivelL;
    double depreciacaoKm;
    std::vector<Equipamento> equipamentos;
    double hospedagem;
    double alimentacao;
    bool alimentaAjudante;
    double valorMarco;
    double impostosPct;
    double lucroPct;
    double fatorMercado;

    QJsonObject paraJson() const;
    static PerfilRegiao deJson(const QJsonObject& o);
};

// The six texts a proposal prints under their headings, one item per line
// where a text lists several: a service type's standard ones, and a
// budget's own, copied from its type by aplicarTipo and then edited.
struct TextosDaProposta
{
    QString objeto;
    QString escopo;
    QString prazo;
    QString naoIncluso;
    QString pagamento;
    QString observacoes;

    // The six under their own keys, added to o.
    void escreverEm(QJsonObject& o) const;
    // Those of the six that o holds as texts; the others stay as they are.
    void lerDe(const QJsonObject& o);
};

// A kind of service with its fees and the standard texts of its proposal.
struct TipoServico : TextosDaProposta
{
    QString nome = QStringLiteral("Georreferenciamento com certificação SIGEF");
    double escritorioFixo = 1500;
    double art = 99.64;
    double custoMatricula = 23; // one deed certificate per non-certified neighbour
    double custoVizNaoCert = 150;
    double custoVizCert = 40;
    double custoVizPublico = 15;
    QString subtitulo;

    QJsonObject paraJson() const;
    static TipoServico deJson(const QJsonObject& o);
};

// The user's override of one calculated cost line; negative means not set.
struct AjusteLinha
{
    double q = -1;
    double u = -1;
};

struct LinhaCusto
{
    QString id; // stable key that adjustments refer to
    QString item;
    double q = 0;
    QString un;
    double u = 0;
    double total = 0;
    bool ajustado = false;
};

struct Orcamento : TextosDaProposta
{
    QString id;
    QString numero;
    QDate data = QDate::currentDate();
    QString cliente;
    QString telefone;
    QString imovel;
    QString municipio;
    QString uf;
    PerfilRegiao perfil; // the budget's own copies: later edits of the
    TipoServico tipo;    // stored profiles and types never reprice it
    double distanciaKm = 30;
    double areaHa = 0;
    int proprietariosAprox = 1;
    int confrontantesAprox = 0;
    QString observacoesAnalise; // internal, never printed
    std::vector<Trecho> trechos;
    std::vector<QPointF> poligono;
    std::array<int, kCriterios> criterios{{5, 5, 5, 5, 5, 5}}; // 1 easiest .. 10
    QString composicao;
    std::vector<MembroEquipe> equipe;
    double fatorTempo = 1;
    QMap<QString, AjusteLinha> ajustes; // by cost-line id
    std::vector<LinhaCusto> linhasExtras;
    double fatorCliente = 1;
    double precoCombinado = 0; // 0 or less: no agreed price
    int validadeDias = 15;
    bool fechado = false;
    QDate dataFechamento;
    double horasRastreioReal = 0;
    double diasCampoReal = 0;

    void aplicarTipo(const TipoServico& t);
    void aplicarComposicao(const Composicao& c);
    void aplicarPerfil(const PerfilRegiao& p);
    double perimetro() const;

    QJsonObject paraJson() const;
    static Orcamento deJson(const QJsonObject& o);
};

std::vector<TipoServico> tiposPadrao();
// Whether the section has a length: one added and never measured (0 m) is
// no boundary yet, and has no neighbour to price or print.
bool trechoMedido(const Trecho& t);
// How many of the budget's sections have no length.
int trechosSemComprimento(const Orcamento& o);
QString nomeTipoTrecho(TipoTrecho t);
QString nomeTipoVizinho(TipoVizinho v);
QStringList nomesCriterios();
QStringList dicasCriterios();

// ---- Price calculation: budget/Calculo.cpp ----

struct Resultado
{
    int pontos = 30; // difficulty points, 6 to 60
    double fator = 0;
    HorasPorTipo metrosTipo{};
    HorasPorTipo horasTipo{}; // before the difficulty and team factors
    int marcos = 0;
    double horasMarcos = 0;
    double horasCampo = 0;
    double horasDeslocamento = 0; // one return trip
    double horasUteis = 0;
    double dias = 0; // in half days
    bool pernoite = false;
    double pernoites = 0;
    double km = 0;
    double pessoas = 0;
    int vizNaoCert = 0;
    int vizCert = 0;
    int vizPublico = 0;
    std::vector<LinhaCusto> linhas;
    double custo = 0;
    double precoBase = 0;
    double precoSugerido = 0; // a multiple of R$ 10
    double precoFinal = 0;    // the agreed price when there is one
    double lucro = 0;
    double margem = 0; // percent of the final price
};

// Prices a budget. Pure; never fails.
Resultado calcular(const Orcamento& o);

// ---- INCRA reference, calibration, planned versus actual: budget/Calculo.cpp ----

struct FaixaIncra
{
    int pontosMin = 0;
    int pontosMax = 0;
    double coeficiente = 0;
    double porKm = 0;
    double porHa = 0;
};

struct ReferenciaIncra
{
    bool achou = false;
    FaixaIncra faixa;
    int pontos = 0;
    double valorKm = 0;
    double valorHa = 0;
};

struct AjusteRendimentos
{
    HorasPorTipo horasAtuais{};
    HorasPorTipo horasSugeridas{};
    double minutosAtual = 0;
    double minutosSugerido = 0;
    double razao = 1; // real hours / planned hours
    bool ok = false;
    QString mensagem;
};

struct LinhaCalibracao
{
    QString rotulo; // the property, or the client when it has none
    double preco = 0;
};

struct Calibracao
{
    bool ok = false;
    double escritorioSugerido = 0;
    double erroMedio = 0; // percent
    int usados = 0;
    std::vector<LinhaCalibracao> linhas;
};

std::vector<FaixaIncra> tabelaIncra();
ReferenciaIncra referenciaIncra(const Orcamento& o);
// Learns the fixed office fee from the budgets that have an agreed price.
Calibracao calibrar(const std::vector<Orcamento>& orcamentos);
// What a calibration of the service type named tipo learns from, in the
// given order: the closed budgets with an agreed price whose own copy of the
// type bears exactly that name (case and accents count), so a type renamed
// since is learnt from under none of its names.
std::vector<Orcamento> orcamentosParaCalibrar(const std::vector<Orcamento>& orcamentos, const QString& tipo);
// Suggests yields halfway between the profile's and the ones observed.
AjusteRendimentos ajustarRendimentos(const Orcamento& o);

// ---- Outline input and plane geometry: budget/Contorno.cpp ----

// Read from KML: points are x = longitude, y = latitude, in degrees.
struct ConteudoKml
{
    std::vector<std::vector<QPointF>> poligonos;
    std::vector<std::vector<QPointF>> linhas;
    QStringList nomes; // the Placemark name of each line
};

// A typed pair, decimal or in degrees with hemisphere letters. On failure
// the outputs are left alone.
bool lerCoordenada(const QString& texto, double* latitude, double* longitude);
// Never fails: what was read before an XML error is returned; reading stops
// once there is one line more than an import takes (kMaxLinhasContorno).
// budget/ContornoKml.cpp.
ConteudoKml lerKml(const QByteArray& kml);
// The same from an open device, read from where it stands to its end (at
// most 64 MB and a byte, the import's limit), in blocks of `bloco` bytes
// (smaller only in tests, to put a block's edge in a small file). A device
// that can seek is read twice when the file holds characters the reader
// marks with, or character references.
ConteudoKml lerKml(QIODevice* kml, qint64 bloco = 256 * 1024);
// The pieces of a closed ring cut at the given vertices; consecutive pieces
// share their end vertex.
std::vector<std::vector<QPointF>> dividirAnel(const std::vector<QPointF>& anel, std::vector<int> cortes);
double comprimentoDe(const std::vector<QPointF>& pontos); // open chain
double areaDe(const std::vector<QPointF>& anel);          // closed ring

// ---- Brazilian number, money and duration texts: budget/TextosBr.h ----

// ---- Office profile: budget/Escritorio.cpp ----

struct Escritorio
{
    QString empresa;
    QString documento; // CNPJ or CPF
    QString endereco;
    QString cidadeUf;
    QString telefone;
    QString email;
    QString site;
    QString logo; // path of the logo image
    QString cor = QStringLiteral("#1F4E3D");
    QString prefixo;
    int proximoNumero = 1;
    QString responsavel;
    QString titulo;
    QString crea;
    QString credenciamento; // INCRA accreditation code
    bool rodapeQuarvel = true;
    bool mostrarDivisas = true;
    bool mostrarAceite = true;
    bool valorExtenso = true;

    QJsonObject paraJson() const;
    static Escritorio deJson(const QJsonObject& o);
    // A proposal needs the office's name and its technical responsible;
    // falta receives what is missing.
    bool completo(QString* falta = nullptr) const;
};

QString numeroProposta(const Escritorio& e, int ano, int sequencia);
// The proposal writers' contact line and responsible line.
QString contato(const Escritorio& e);
QString responsavelLinha(const Escritorio& e);

// ---- Typed values of a budget and of the office: budget/Conferencia.cpp ----

// Each refusal below names the field by the member's JSON key ("telefone"),
// so the window puts the cursor in it.

// The budget editor's typed values, in the order it shows them: the
// client's name (when typed), the phone and the UF. Its numbers and dates
// come from fields that hold nothing else.
Recusa recusaDoOrcamento(const Orcamento& o);
// What a proposal needs of the sections ("trechos"): a length for each; the
// reason names how many have none ("2 trecho(s) sem comprimento: meça ou
// remova antes de orçar"). A budget in progress is saved without it.
Recusa recusaDosTrechos(const Orcamento& o);
// The office form's, in its order: the office's name (when typed), the
// document (CNPJ or CPF), the UF after the last "/" of "Cidade/UF", the
// phone, the e-mail, and the technical responsible's CREA and INCRA
// credential (the code their SIGEF vertices begin with). Empty ones pass:
// what a proposal lacks is said apart (Escritorio::completo).
Recusa recusaDoEscritorio(const Escritorio& e);
// Why the office cannot sign a proposal yet, in the words the editor shows:
// a name or technical manager missing ("Preencha o … no Escritório antes de
// gerar a proposta."), or a value its own form refuses ("Corrija no
// Escritório antes de gerar a proposta: " and the form's reason), under the
// key of the office's field. Empty when it can.
Recusa recusaDoEscritorioNaProposta(const Escritorio& e);

} // namespace Zelvar
