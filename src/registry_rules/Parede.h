#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// The boundary ("parede") shared with a neighbour already certified in
// SIGEF: each certified vertex against the field points surveyed on it,
// judged by a tolerance that depends on the vertex type and summed per
// accredited professional. Coordinates are drawing coordinates in metres
// (UTM easting x, northing y). Plain records and pure functions.
namespace Zelvar {

// How a certified vertex compares with the field survey.
enum class SituacaoVertice : int {
    Confere = 0,   // a field point within the tolerance
    Atencao = 1,   // beyond the tolerance, within twice the tolerance
    Fora = 2,      // beyond twice the tolerance
    SemCampo = 3,  // no field point within the search radius
    Confianca = 4, // the vertex belongs to a trusted professional
};

// The label shown for a situation; any other value gives an empty text.
QString nomeSituacao(SituacaoVertice situacao);

// A certified vertex as brought from SIGEF.
struct VerticeCert
{
    QString codigo; // the SIGEF code as read
    double x = 0;
    double y = 0;
};

// A point the engineer surveyed in the field.
struct PontoCampo
{
    QString nome;
    double x = 0;
    double y = 0;
};

// In metres.
struct ToleranciasParede
{
    double tolMarco = 0;   // monuments (type M) and codes that are not SIGEF codes
    double tolPonto = 0;   // points (type P)
    double tolVirtual = 0; // virtual vertices (type V)
    double raio = 0;       // how far to look for the nearest field point
};

// The comparison of one certified vertex.
struct ResultadoVertice
{
    QString codigo;      // as given
    QString credenciado; // the professional's code, upper case; empty for a text that is no SIGEF code
    QString ponto;       // nearest field point within the radius; empty when none
    double desvio = -1;  // distance to that point; -1 when none
    double tolerancia = 0;
    double dx = 0; // field point minus vertex; 0 when none
    double dy = 0;
    SituacaoVertice situacao = SituacaoVertice::SemCampo;
};

// The vertices of one accredited professional.
struct ResumoCredenciado
{
    QString codigo; // "—" for the vertices whose code is no SIGEF code
    int vertices = 0;
    int comCampo = 0; // with a field point within the radius
    int confere = 0;
    int atencao = 0;
    int fora = 0;
    double maiorDesvio = 0; // among the vertices with a field point
    bool confiavel = false;
};

struct ResultadoParede
{
    std::vector<ResultadoVertice> vertices; // one per certified vertex, in input order
    std::vector<ResumoCredenciado> resumos; // by code; "—" after every code
    int confere = 0;
    int atencao = 0;
    int fora = 0;
    int semCampo = 0;
    int confianca = 0;
};

// A SIGEF vertex code is the professional's three or four letters or digits,
// the type M, P or V and a sequence number, joined by hyphens; blanks around
// it and lower case are accepted.
// The professional's code in upper case, or empty when the text is no code.
QString credenciadoDoCodigo(const QString& codigo);
// 'M', 'P' or 'V', or the null character when the text is no code.
QChar tipoDoCodigo(const QString& codigo);
// The tolerance of the code's type; a text that is no code is taken as a monument.
double toleranciaDe(const QString& codigo, const ToleranciasParede& tol);

// Each certified vertex against the nearest field point (a plain scan: of
// equally near points the earliest wins), judged against its tolerance with
// a margin of 1e-9 m in favour of the better class. confiaveis are the
// trusted professionals' codes, compared trimmed and in upper case; their
// vertices are trusted whatever the distance.
ResultadoParede conferirParede(const std::vector<VerticeCert>& certificados, const std::vector<PontoCampo>& campo,
                               const QStringList& confiaveis, const ToleranciasParede& tol);

} // namespace Zelvar
