#pragma once

#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <limits>
#include <vector>

// The deed reconstitution's arithmetic: the bearings and old units of a deed
// read as numbers, the deed's courses and the study parameters with their
// JSON, the traverse traced from the start vertex and fitted onto the
// surveyed perimeter, and the model conclusion of the study.
// Drawing coordinates in metres, x to the east and y to the north; azimuths
// in degrees clockwise from north, 0 up to below 360, an azimuth a pointing
// along (sin a, cos a). A text that reads as no bearing or unit gives NaN,
// never 0 (0 is north). Each section names the source that implements it.
namespace Zelvar {

// ---- Bearings and old units: reconstitution/Rumos.cpp ----

// One row of the table of linear units.
struct UnidadeLinear
{
    QString nome; // plural, as shown
    double metros = 0;
    QString descricao;
};

// The eight units, in the order the course table lists them: metros,
// braças, varas, palmos, cordas, quadras, léguas, pés. Every unit but the pé
// (0,33 m) follows the braça of the study.
std::vector<UnidadeLinear> unidadesLineares(double braca);

// The azimuth of a deed bearing: a quadrant bearing ("N 45°30' E", "rumo
// nordeste 45 graus e 30 minutos", "45-30-15 NE"), a cardinal word ("norte")
// or an azimuth ("Az 123°45'10\""). NaN when the text reads as none of them.
// On a number, explicacao (when given) says how the text was read:
// "azimute" or "rumo 45°30'00\" NE".
double azimuteDoRumo(const QString& texto, QString* explicacao = nullptr);

// valor in the unit (a word of the unit table, without accents or case
// mattering; empty is metres) in metres; NaN for an unknown unit. On a
// number, explicacao (when given) receives the conversion, as
// "10,00 braças × 2,20 m = 22,00 m".
double metrosDe(double valor, const QString& unidade, double braca, QString* explicacao = nullptr);

// "45°30'00\"", reduced to 0 up to below 360 and rounded to the second;
// "—" for a value that is not a finite number.
QString formatarAzimute(double azimute);

// ---- Deed courses and study parameters: reconstitution/Lances.cpp ----

// One course of a deed description.
struct Lance
{
    QString rumo;         // as written in the deed
    double distancia = 0; // in unidade
    QString unidade = QStringLiteral("metros");
    QString confrontante;
    QString marco;
    QString texto; // the course's own words in the deed
    // Given by the deed without bearing or measure: kept, never traced.
    bool semMedida = false;

    QJsonObject paraJson() const;
    // From the defaults; a missing or mistyped key keeps its default. A
    // distance given as text is read from its digits and separators.
    static Lance deJson(const QJsonObject& json);
};

// The parameters of one reconstitution study.
struct ParametrosReconstituicao
{
    double braca = 2.2;    // metres
    double declinacao = 0; // degrees, added to every azimuth of the deed
    // 0 only the declination, 1 rotation about the start vertex, 2 rotation
    // and shift; always 0 to 2.
    int encaixe = 2;
    bool escala = false;        // in mode 2 the fit may also scale the traverse
    double tolerancia = 10;     // metres
    double areaMatriculaHa = 0; // declared by the deed; 0 not given

    QJsonObject paraJson() const;
    // From the defaults; a mistyped key keeps its default, encaixe is
    // brought into 0 to 2.
    static ParametrosReconstituicao deJson(const QJsonObject& json);
};

// The courses of the online service's reading of a deed ("lances_matricula"),
// one per element of "lances", none dropped: a course without bearing or
// with no positive distance is marked semMedida, an empty unit becomes
// "metros". Each pointer may be null; pontoInicial and areaHa are replaced,
// the alerts are appended to alertas.
std::vector<Lance> lancesDaLeitura(const QJsonObject& resultado, QString* pontoInicial, double* areaHa,
                                   QStringList* alertas);

// ---- Reconstitution and fitting: reconstitution/Encaixe.cpp ----

// The grade of one course.
enum class Situacao : int { Coincide = 0, Atencao = 1, Diverge = 2, SemMedida = 3 };

// "Coincide", "Atenção", "Diverge"; "Sem medida" for any other value.
QString nomeSituacao(Situacao situacao);

// One course of the traverse.
struct ResultadoLance
{
    int numero = 0;                                            // from 1
    double azimute = std::numeric_limits<double>::quiet_NaN(); // with the declination; NaN when not traced
    double metros = 0;
    QString conversao;       // of metrosDe, whenever the unit was read
    QPointF inicio;          // after the fit
    QPointF fim;             // after the fit; inicio when not traced
    double desvioInicio = 0; // to the surveyed perimeter, metres
    double desvioFim = 0;
    Situacao situacao = Situacao::SemMedida;
    bool tracado = false;
    QString observacao; // why it was not traced
};

struct ResultadoReconstituicao
{
    bool ok = false;
    QString erro;
    // The start vertex, then the vertex where each course ends (a course not
    // traced repeats the previous one), after the fit.
    std::vector<QPointF> poligono;
    std::vector<ResultadoLance> lances;
    double perimetro = 0;         // of the traced courses
    double erroFechamento = 0;    // before the fit
    double azimuteFechamento = 0; // from the last vertex to the first, before the fit
    double precisao = 0;          // perimetro / erroFechamento; 0 for a traverse that closes
    double areaDescricaoHa = 0;
    double areaLevantamentoHa = 0;
    double areaMatriculaHa = 0; // the parameter's, even when the run fails
    double giroEncaixe = 0;     // found by the fit, degrees, clockwise positive
    double giroTotal = 0;       // declination plus giroEncaixe
    double escala = 1;
    double deslocamentoX = 0; // first fitted vertex minus the start vertex
    double deslocamentoY = 0;
    double desvioMedio = 0; // of the traverse vertices to the perimeter
    double desvioMaximo = 0;
    int semMedida = 0; // courses not traced
    int coincidem = 0;
    int atencao = 0;
    int divergem = 0;
};

// Traces the courses from partida (the chosen vertex of the surveyed ring
// anel), fits the traverse onto the ring as the parameters say and grades
// every course by its distance to the ring. Fails (ok false, erro set) with
// a ring of fewer than 3 vertices or fewer than 2 courses traced; a course
// that cannot be traced never stops the run.
ResultadoReconstituicao reconstituir(const std::vector<Lance>& lances, const ParametrosReconstituicao& parametros,
                                     const std::vector<QPointF>& anel, const QPointF& partida);

// ---- The ring's geometry: reconstitution/Anel.cpp ----

// Distance from p to the closed ring (the last vertex joins the first); the
// first edge wins among equally near ones. An empty ring gives 1e300 and the
// point (0, 0).
double distanciaAoAnel(const QPointF& p, const std::vector<QPointF>& anel, QPointF* maisProximo = nullptr);

// Area of the closed ring, square metres.
double areaAnel(const std::vector<QPointF>& anel);

// ---- Conclusion and study summary: reconstitution/Conclusao.cpp ----

// "1:12.500"; "fecha" for 0 or less (a traverse that closes).
QString precisaoTexto(double precisao);

// The model conclusion of a study whose run succeeded: one paragraph.
QString conclusaoModelo(const ParametrosReconstituicao& parametros, const ResultadoReconstituicao& resultado);

// The study as the online service's "estudo_reconstituicao" reads it: the
// parameters and figures unrounded, and one object per course that has a row
// in the result.
QJsonObject resumoDoEstudo(const std::vector<Lance>& lances, const ParametrosReconstituicao& parametros,
                           const ResultadoReconstituicao& resultado);

} // namespace Zelvar
