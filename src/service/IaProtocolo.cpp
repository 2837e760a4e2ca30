#include "service/IaProtocolo.h"

#include "budget/TextosBr.h"
#include "storage/Armazem.h"

namespace Zelvar {

namespace Acao {
const QString Ler = QStringLiteral("ler");
const QString Devolutiva = QStringLiteral("devolutiva");
const QString ExplicarSigef = QStringLiteral("explicar_sigef");
const QString LancesMatricula = QStringLiteral("lances_matricula");
const QString EstudoReconstituicao = QStringLiteral("estudo_reconstituicao");
const QString TextoProposta = QStringLiteral("texto_proposta");
const QString VizinhosCitados = QStringLiteral("vizinhos_citados");
const QString Contribuir = QStringLiteral("contribuir");
const QString Exigencias = QStringLiteral("exigencias");
const QString Simular = QStringLiteral("simular");
const QString Creditos = QStringLiteral("creditos");
} // namespace Acao

namespace {
// Tokens consumed by reading one small area's documents.
constexpr int kTokensPorAreaPequena = 230;
} // namespace

QString servidor()
{
    const QString variavel = qEnvironmentVariable("QUARVEL_ZELVAR_SERVIDOR");
    return variavel.isEmpty() ? config().servidor : variavel;
}

QString textoQuarvelTokens(int n)
{
    return localeBr().toString(n);
}

QString textoCreditos()
{
    const int n = config().creditosRestantes;
    if (n < 0)
        return QStringLiteral("QuarvelTokens: —");
    const int areas = n / kTokensPorAreaPequena;
    const QString plural = areas == 1 ? QString() : QStringLiteral("s");
    return QStringLiteral("QuarvelTokens: %1 disponíveis (≈ %2 área%3 pequena%3)")
        .arg(textoQuarvelTokens(n), QString::number(areas), plural);
}

} // namespace Zelvar
