#include "reconstitution/Reconstituicao.h"

#include "records/Numeros.h"
#include "records/Textos.h"
#include "storage/pasta/ValoresJson.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace Zelvar {

namespace {

// A number given as text, as the service sometimes writes it ("12,5 m",
// "cerca de 30", "1.234,56"): its digits and separators only.
double numeroDeTextoOuValor(const QJsonValue& v)
{
    if (!v.isString())
        return v.toDouble(0);
    QString s = v.toString();
    s.removeIf(
        [](QChar c) { return !(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(',') && c != QLatin1Char('.'); });
    return numeroPeloUltimoSeparador(s);
}

} // namespace

QJsonObject Lance::paraJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("rumo"), rumo);
    o.insert(QStringLiteral("distancia"), distancia);
    o.insert(QStringLiteral("unidade"), unidade);
    o.insert(QStringLiteral("confrontante"), confrontante);
    o.insert(QStringLiteral("marco"), marco);
    o.insert(QStringLiteral("texto"), texto);
    o.insert(QStringLiteral("semMedida"), semMedida);
    return o;
}

Lance Lance::deJson(const QJsonObject& json)
{
    Lance l;
    l.rumo = textoDe(json, "rumo");
    l.confrontante = textoDe(json, "confrontante");
    l.marco = textoDe(json, "marco");
    l.texto = textoDe(json, "texto");
    l.unidade = textoDe(json, "unidade", l.unidade);
    l.distancia = numeroDeTextoOuValor(json.value(QStringLiteral("distancia")));
    l.semMedida = json.value(QStringLiteral("semMedida")).toBool(false);
    return l;
}

QJsonObject ParametrosReconstituicao::paraJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("braca"), braca);
    o.insert(QStringLiteral("declinacao"), declinacao);
    o.insert(QStringLiteral("encaixe"), encaixe);
    o.insert(QStringLiteral("escala"), escala);
    o.insert(QStringLiteral("tolerancia"), tolerancia);
    o.insert(QStringLiteral("areaMatriculaHa"), areaMatriculaHa);
    return o;
}

ParametrosReconstituicao ParametrosReconstituicao::deJson(const QJsonObject& json)
{
    ParametrosReconstituicao p;
    p.braca = json.value(QStringLiteral("braca")).toDouble(p.braca);
    p.declinacao = json.value(QStringLiteral("declinacao")).toDouble(p.declinacao);
    // A whole number only ("1" as text or 1.5 keep the default), then
    // brought into the three modes.
    const QJsonValue encaixe = json.value(QStringLiteral("encaixe"));
    const double e = encaixe.toDouble(p.encaixe);
    if (encaixe.isDouble() && std::isfinite(e) && std::floor(e) == e)
        p.encaixe = int(std::clamp(e, 0.0, 2.0));
    p.escala = json.value(QStringLiteral("escala")).toBool(p.escala);
    p.tolerancia = json.value(QStringLiteral("tolerancia")).toDouble(p.tolerancia);
    p.areaMatriculaHa = json.value(QStringLiteral("areaMatriculaHa")).toDouble(p.areaMatriculaHa);
    return p;
}

std::vector<Lance> lancesDaLeitura(const QJsonObject& resultado, QString* pontoInicial, double* areaHa,
                                   QStringList* alertas)
{
    std::vector<Lance> lances;
    for (const QJsonValue& v : resultado.value(QStringLiteral("lances")).toArray()) {
        Lance l = Lance::deJson(v.toObject());
        if (l.unidade.trimmed().isEmpty())
            l.unidade = QStringLiteral("metros");
        if (!l.semMedida && (l.rumo.trimmed().isEmpty() || !(l.distancia > 0)))
            l.semMedida = true;
        lances.push_back(l);
    }
    if (pontoInicial)
        *pontoInicial = textoDe(resultado, "pontoInicial");
    if (areaHa) {
        const QJsonValue area = resultado.value(QStringLiteral("areaHa"));
        *areaHa = area.isString() ? numeroPeloUltimoSeparador(area.toString()) : area.toDouble(0);
    }
    if (alertas) {
        for (const QJsonValue& v : resultado.value(QStringLiteral("alertas")).toArray()) {
            const QString a = v.toString().trimmed();
            if (v.isString() && !a.isEmpty())
                alertas->append(a);
        }
    }
    return lances;
}

} // namespace Zelvar
