/*
 * Prepares the drawing's points for the boundary check and turns its result into texts, table
 * cells, a JSON block and highlight squares. Points are first grouped by layer to suggest which
 * layers are certified and which hold field points; papeisDosPontos then splits them by the chosen
 * layers into the two lists conferirParede takes. Everything after that reads only the
 * ResultadoParede, except the highlight, which looks the vertices up again among the points by
 * name. The functions keep no state between calls.
 */
#include "registry_rules/ParedeNoDesenho.h"

#include <QHash>

#include <algorithm>
#include <map>

#include "budget/TextosBr.h"
#include "registry_rules/Cartorio.h"

namespace Zelvar {

namespace {

// Besides filling empty cells, this must stay the same text that conferirParede uses as the code
// of the summary row without a professional, because credenciadosDaParede recognises that row by
// it.
const QString kTraco = QStringLiteral("\u2014");

QString desvioOuTraco(double desvio)
{
    // A negative deviation marks a vertex without a field point. Zero is a real measurement, an
    // exact match, and is shown as a number.
    return desvio < 0 ? kTraco : numero(desvio, 3);
}

// Four times the precision around the vertex, never under a metre, so that
// a tight precision still gives a square one sees at the survey's scale.
std::vector<QPointF> quadradoEm(QPointF centro, double precisao)
{
    // This is half the side: a precision of 0.5 gives 2 m and a square 4 m wide, while 0.1 gives
    // 0.4, raised to 1 m.
    const double l = std::max(4 * precisao, 1.0);
    const double x = centro.x(), y = centro.y();
    // The first corner is repeated as the fifth point to close the outline.
    return {{x - l, y - l}, {x + l, y - l}, {x + l, y + l}, {x - l, y + l}, {x - l, y - l}};
}

} // namespace

QSet<QString> verticesDoImovel(const QJsonArray& trechos)
{
    QSet<QString> formas;
    for (const QJsonValue& v : trechos) {
        // Both ends are collected, and the set keeps a vertex once when it ends one segment and
        // starts the next.
        for (const char* chave : {"deCodigo", "ateCodigo"}) {
            const QString forma = formaDoVertice(v.toObject().value(QLatin1String(chave)).toString());
            if (!forma.isEmpty())
                formas.insert(forma);
        }
    }
    return formas;
}

std::vector<CamadaDePontos> camadasDosPontos(const std::vector<QuarvelPonto>& pontos, const QSet<QString>& doImovel)
{
    std::map<QString, CamadaDePontos> porNome; // QString's order: UTF-16 code units
    for (const QuarvelPonto& p : pontos) {
        // The first point of a layer creates its entry with zero counts, so a layer without points
        // never appears.
        CamadaDePontos& camada = porNome[p.camada];
        camada.nome = p.camada;
        if (credenciadoDoCodigo(p.nome).isEmpty()) {
            ++camada.outros;
        } else {
            ++camada.codificados;
            // Only coded points get here, so doImovel cannot exceed codificados. When the
            // property's vertices are unknown the count stays 0, and comecaCertificada then
            // decides by the coded and other points alone.
            if (!doImovel.isEmpty() && doImovel.contains(formaDoVertice(p.nome)))
                ++camada.doImovel;
        }
    }
    std::vector<CamadaDePontos> camadas;
    camadas.reserve(porNome.size());
    for (const auto& [nome, camada] : porNome)
        camadas.push_back(camada);
    return camadas;
}

bool comecaCertificada(const CamadaDePontos& camada)
{
    // With 5 coded points and 2 others, a layer starts as certified if 3 of the coded ones are the
    // property's own, but not if all 5 are. A tie, such as 3 coded and 3 others, still passes.
    return camada.codificados >= 1 && camada.codificados >= camada.outros && camada.doImovel < camada.codificados;
}

bool comecaDeCampo(const CamadaDePontos& camada)
{
    // Defined as the exact opposite, so a layer cannot start ticked in both lists or in neither.
    return !comecaCertificada(camada);
}

QString rotuloCertificada(const CamadaDePontos& camada)
{
    return QStringLiteral("%1 (%2 vértice(s) SIGEF)").arg(camada.nome).arg(camada.codificados);
}

QString rotuloDeCampo(const CamadaDePontos& camada)
{
    // Coded points are included because a layer used only as a field layer contributes them as
    // field points too.
    return QStringLiteral("%1 (%2 ponto(s))").arg(camada.nome).arg(camada.codificados + camada.outros);
}

PontosDaParede papeisDosPontos(const std::vector<QuarvelPonto>& pontos, const QSet<QString>& certificadas,
                               const QSet<QString>& deCampo)
{
    PontosDaParede r;
    for (const QuarvelPonto& p : pontos) {
        // This test has to come first. On a layer ticked in both lists the coded points become
        // certified vertices and the others field points; with the tests swapped, that layer would
        // yield no certified vertex.
        if (certificadas.contains(p.camada) && !credenciadoDoCodigo(p.nome).isEmpty())
            r.certificados.push_back({p.nome, p.x, p.y});
        else if (deCampo.contains(p.camada))
            r.campo.push_back({p.nome, p.x, p.y});
    }
    return r;
}

Cor corDaSituacaoDoVertice(SituacaoVertice situacao)
{
    switch (situacao) {
    case SituacaoVertice::Confere:
    case SituacaoVertice::Confianca:
        return Cor::Verde;
    case SituacaoVertice::Atencao:
    case SituacaoVertice::SemCampo:
        return Cor::Amarelo;
    // Leaves the switch for the final return, so a value outside the enum is shown in red as well.
    case SituacaoVertice::Fora:
        break;
    }
    return Cor::Vermelho;
}

Cor corDaParede(const ResultadoParede& resultado)
{
    // The worst finding wins, so the order of the tests matters: one vertex in fora outweighs any
    // number in atencao. A result without vertices comes out green.
    if (resultado.fora > 0)
        return Cor::Vermelho;
    if (resultado.atencao > 0 || resultado.semCampo > 0)
        return Cor::Amarelo;
    return Cor::Verde;
}

QString resumoDaParede(const ResultadoParede& resultado)
{
    // Each arg() fills the lowest marker left, so the calls must follow the numbering.
    // conferirParede counts each vertex under exactly one situation, so the five counts add up to
    // the first number.
    return QStringLiteral("%1 vértice(s): %2 confere(m), %3 de confiança, %4 em atenção, %5 fora da precisão, %6 "
                          "sem ponto de campo")
        .arg(int(resultado.vertices.size()))
        .arg(resultado.confere)
        .arg(resultado.confianca)
        .arg(resultado.atencao)
        .arg(resultado.fora)
        .arg(resultado.semCampo);
}

QStringList celulasDoVertice(const ResultadoVertice& vertice)
{
    // The column order is shared: linhasDoQuadro removes the second cell by its index, and
    // cabecalhoDoQuadro names the five that remain.
    return {vertice.codigo,
            vertice.credenciado,
            vertice.ponto,
            desvioOuTraco(vertice.desvio),
            numero(vertice.tolerancia, 2),
            nomeSituacao(vertice.situacao)};
}

QStringList celulasDoCredenciado(const ResumoCredenciado& resumo)
{
    return {resumo.confiavel ? resumo.codigo + QStringLiteral(" (confiança)") : resumo.codigo,
            QString::number(resumo.vertices),
            QString::number(resumo.comCampo),
            QString::number(resumo.confere),
            QString::number(resumo.atencao),
            QString::number(resumo.fora),
            resumo.comCampo > 0 ? numero(resumo.maiorDesvio, 3) : kTraco};
}

QJsonObject blocoDaParede(const ResultadoParede& resultado, const QDate& hoje)
{
    // Only the day and the totals are kept; the individual vertices cannot be restored from this
    // block.
    return QJsonObject{
        {QStringLiteral("data"), hoje.toString(Qt::ISODate)},
        {QStringLiteral("confere"), resultado.confere},
        {QStringLiteral("confianca"), resultado.confianca},
        {QStringLiteral("atencao"), resultado.atencao},
        {QStringLiteral("fora"), resultado.fora},
        {QStringLiteral("semCampo"), resultado.semCampo},
    };
}

QString tituloDoQuadro()
{
    return QStringLiteral("CONFERÊNCIA DA PAREDE SIGEF");
}

QStringList cabecalhoDoQuadro()
{
    return {QStringLiteral("Vértice"), QStringLiteral("Ponto de campo"), QStringLiteral("Desvio (m)"),
            QStringLiteral("Precisão (m)"), QStringLiteral("Situação")};
}

std::vector<QStringList> linhasDoQuadro(const ResultadoParede& resultado)
{
    std::vector<QStringList> linhas;
    linhas.reserve(resultado.vertices.size());
    for (const ResultadoVertice& v : resultado.vertices) {
        QStringList celulas = celulasDoVertice(v);
        celulas.removeAt(1); // the professional's code is read in the vertex's own
        linhas.push_back(celulas);
    }
    return linhas;
}

DestaqueDaParede destaqueDaParede(const ResultadoParede& resultado, const std::vector<QuarvelPonto>& pontos)
{
    QHash<QString, QPointF> posicoes;
    for (const QuarvelPonto& p : pontos)
        posicoes.insert(p.nome, QPointF(p.x, p.y)); // of equal names, the last read
    DestaqueDaParede d;
    for (const ResultadoVertice& v : resultado.vertices) {
        // Vertices of trusted professionals get no square however far they are, since their
        // situation is Confianca.
        if (v.situacao != SituacaoVertice::Atencao && v.situacao != SituacaoVertice::Fora)
            continue;
        // ResultadoVertice carries no coordinates of its own, so the position has to come from the
        // drawing's points. A vertex renamed or deleted since the check is therefore not found.
        const auto achado = posicoes.constFind(v.codigo);
        if (achado == posicoes.constEnd())
            ++d.foraDoDesenho;
        else
            d.contornos.push_back(quadradoEm(*achado, v.tolerancia));
    }
    return d;
}

QString avisoDoDestaque(const DestaqueDaParede& destaque)
{
    QString aviso;
    if (destaque.contornos.empty())
        aviso = QStringLiteral(" \u2014 nada a destacar");
    // Appended rather than assigned, since both remarks can apply: two vertices to highlight, both
    // gone from the drawing, give " — nada a destacar — 2 vértice(s) fora do desenho".
    if (destaque.foraDoDesenho > 0)
        aviso += QStringLiteral(" \u2014 %1 vértice(s) fora do desenho").arg(destaque.foraDoDesenho);
    return aviso;
}

QStringList credenciadosDaParede(const ResultadoParede& resultado)
{
    QStringList codigos;
    for (const ResumoCredenciado& r : resultado.resumos)
        if (r.codigo != kTraco)
            codigos << r.codigo;
    return codigos;
}

} // namespace Zelvar
