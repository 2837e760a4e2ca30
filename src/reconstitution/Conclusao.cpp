/*
 * Puts the outcome of a reconstitution into words and into JSON. conclusaoModelo builds the
 * Portuguese conclusion sentence by sentence, leaving the overlay sentence to sobreposicao and the
 * wording on closure to juizoDaPrecisao and precisaoTexto. resumoDoEstudo lays the same result out
 * as a JSON object, with one entry per course. No geometry is worked out here: the text rounds the
 * figures for reading, while the JSON keeps them as the run left them.
 */
#include "reconstitution/Reconstituicao.h"

#include "budget/Orcamento.h"

#include <QJsonArray>

#include <algorithm>

namespace Zelvar {

namespace {

// The precision is the perimeter over the closing error, so larger is better: 2000 m with an error
// of 4 m gives 500, the middle wording.
QString juizoDaPrecisao(double precisao)
{
    // Zero stands for a traverse that closes, not for a poor one, so it has to be caught here;
    // otherwise it would fall through to the worst wording.
    if (precisao >= 1000 || precisao == 0)
        return QStringLiteral("indica descrição coerente");
    if (precisao >= 200)
        return QStringLiteral("é compatível com levantamentos antigos");
    return QStringLiteral("indica descrição precária ou lance com medida errada");
}

QString sobreposicao(const ParametrosReconstituicao& p, const ResultadoReconstituicao& r)
{
    // Courses that could not be traced carry no grade, so they stay out of the "de %4 lances"
    // total.
    const int graduados = r.coincidem + r.atencao + r.divergem;
    const QString escala = p.escala ? QStringLiteral(", escala %1").arg(numero(r.escala, 4)) : QString();
    // The eight values go in through a single arg call, so their order must follow the numbers of
    // the placeholders. The turn shown is the total one, declination plus fit.
    return QStringLiteral(" Sobreposta ao levantamento (giro de %1°%2), %3 de %4 lances coincidem com a divisa "
                          "levantada (até %5 m), %6 pedem atenção e %7 divergem; desvio médio de %8 m.")
        .arg(numero(r.giroTotal, 2), escala, QString::number(r.coincidem), QString::number(graduados),
             numero(p.tolerancia, 1), QString::number(r.atencao), QString::number(r.divergem),
             numero(r.desvioMedio, 2));
}

} // namespace

QString precisaoTexto(double precisao)
{
    return precisao > 0 ? QStringLiteral("1:%1").arg(numero(precisao, 0)) : QStringLiteral("fecha");
}

QString conclusaoModelo(const ParametrosReconstituicao& p, const ResultadoReconstituicao& r)
{
    QString t = QStringLiteral("A descrição da matrícula foi reconstituída lance a lance, com as medidas convertidas "
                               "para metros (braça de %1 m) e os rumos convertidos em azimutes")
                    .arg(numero(p.braca, 2));
    // Both branches end the sentence opened above; the full stop belongs to them.
    t += p.declinacao != 0
             ? QStringLiteral(", corrigidos pela declinação magnética de %1°.").arg(numero(p.declinacao, 2))
             : QStringLiteral(".");
    // An exact closure reads "precisão fecha", as the study writes it, not "1:0".
    t += QStringLiteral(" A poligonal resultante tem perímetro de %1 m e erro de fechamento de %2 m (precisão %3), o "
                        "que %4.")
             .arg(numero(r.perimetro, 2), numero(r.erroFechamento, 2), precisaoTexto(r.precisao),
                  juizoDaPrecisao(r.precisao));
    // Four decimals of a hectare go down to 1 m². A deed area of zero or less counts as not given
    // and prints the bracketed note instead of a figure.
    t += QStringLiteral(" A área formada pela descrição é de %1 ha; a matrícula declara %2 ha e o levantamento "
                        "georreferenciado apurou %3 ha.")
             .arg(numero(r.areaDescricaoHa, 4),
                  r.areaMatriculaHa > 0 ? numero(r.areaMatriculaHa, 4) : QStringLiteral("[não informada]"),
                  numero(r.areaLevantamentoHa, 4));
    // Without a graded course the overlay sentence would read "0 de 0", so it is left out.
    if (r.coincidem + r.atencao + r.divergem > 0)
        t += sobreposicao(p, r);
    // This count also takes in courses whose bearing was not recognised or whose distance was
    // invalid, not just those marked as having no measure.
    if (r.semMedida > 0)
        t += QStringLiteral(" %1 lance(s) da descrição não têm rumo ou medida e não puderam ser traçados.")
                 .arg(r.semMedida);
    t += QStringLiteral(" A poligonal reconstituída é um estudo da descrição registral e não substitui o perímetro "
                        "levantado.");
    return t;
}

QJsonObject resumoDoEstudo(const std::vector<Lance>& lances, const ParametrosReconstituicao& p,
                           const ResultadoReconstituicao& r)
{
    // Only the courses the result has a row for: the table may have been
    // edited after the run.
    QJsonArray linhas;
    // Courses and rows are paired by position alone: the table gives what was typed, the row what
    // the run made of it. With 6 courses and 5 rows, 5 entries are written.
    const size_t n = std::min(lances.size(), r.lances.size());
    for (size_t i = 0; i < n; ++i) {
        const Lance& l = lances[i];
        const ResultadoLance& rl = r.lances[i];
        QJsonObject o;
        o.insert(QStringLiteral("n"), int(i) + 1);
        o.insert(QStringLiteral("rumo"), l.rumo);
        o.insert(QStringLiteral("distancia"), l.distancia);
        o.insert(QStringLiteral("unidade"), l.unidade);
        o.insert(QStringLiteral("metros"), rl.metros);
        o.insert(QStringLiteral("confrontante"), l.confrontante);
        // The larger of the two end deviations is also the one the grade is based on, so this
        // figure explains "situacao": 0.3 and 0.8 give 0.8.
        o.insert(QStringLiteral("desvio"), std::max(rl.desvioInicio, rl.desvioFim));
        o.insert(QStringLiteral("situacao"), nomeSituacao(rl.situacao));
        linhas.append(o);
    }
    QJsonObject o;
    o.insert(QStringLiteral("lances"), linhas);
    o.insert(QStringLiteral("braca"), p.braca);
    o.insert(QStringLiteral("declinacao"), p.declinacao);
    // The turn of the fit alone; "declinacao" has to be added to it to get the total turn quoted
    // in the conclusion.
    o.insert(QStringLiteral("giroEncaixe"), r.giroEncaixe);
    o.insert(QStringLiteral("escala"), r.escala);
    o.insert(QStringLiteral("perimetro"), r.perimetro);
    o.insert(QStringLiteral("erroFechamento"), r.erroFechamento);
    // Stored raw: a reader of this key must take 0 as a closed traverse.
    o.insert(QStringLiteral("precisao"), r.precisao);
    o.insert(QStringLiteral("areaMatriculaHa"), r.areaMatriculaHa);
    o.insert(QStringLiteral("areaDescricaoHa"), r.areaDescricaoHa);
    o.insert(QStringLiteral("areaLevantamentoHa"), r.areaLevantamentoHa);
    o.insert(QStringLiteral("desvioMedio"), r.desvioMedio);
    o.insert(QStringLiteral("desvioMaximo"), r.desvioMaximo);
    o.insert(QStringLiteral("coincidem"), r.coincidem);
    o.insert(QStringLiteral("atencao"), r.atencao);
    o.insert(QStringLiteral("divergem"), r.divergem);
    o.insert(QStringLiteral("semMedida"), r.semMedida);
    o.insert(QStringLiteral("tolerancia"), p.tolerancia);
    return o;
}

} // namespace Zelvar
