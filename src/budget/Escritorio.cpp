/*
 * Stores the office profile as JSON and builds the short texts that identify the office on a
 * proposal. deJson starts from a default Escritorio and then corrects values that could not be
 * used, namely the next number and the colour. completo tells which required names are still
 * blank, while the remaining functions only format fields and change nothing.
 */
#include "budget/Orcamento.h"
#include "records/Textos.h"
#include "records/ValoresDigitados.h"
#include "storage/pasta/ValoresJson.h"

#include <QColor>

#include <algorithm>

namespace Zelvar {

// ---- Office profile ----

QJsonObject Escritorio::paraJson() const
{
    // The keys must stay the same as those read in deJson; a field added here needs its
    // counterpart there.
    return QJsonObject{{"empresa", empresa},
                       {"documento", documento},
                       {"endereco", endereco},
                       {"cidadeUf", cidadeUf},
                       {"telefone", telefone},
                       {"email", email},
                       {"site", site},
                       {"logo", logo},
                       {"cor", cor},
                       {"prefixo", prefixo},
                       {"proximoNumero", proximoNumero},
                       {"responsavel", responsavel},
                       {"titulo", titulo},
                       {"crea", crea},
                       {"credenciamento", credenciamento},
                       {"rodapeQuarvel", rodapeQuarvel},
                       {"mostrarDivisas", mostrarDivisas},
                       {"mostrarAceite", mostrarAceite},
                       {"valorExtenso", valorExtenso}};
}

Escritorio Escritorio::deJson(const QJsonObject& o)
{
    Escritorio e;
    textoSeHouver(o, "empresa", &e.empresa);
    textoSeHouver(o, "documento", &e.documento);
    textoSeHouver(o, "endereco", &e.endereco);
    textoSeHouver(o, "cidadeUf", &e.cidadeUf);
    textoSeHouver(o, "telefone", &e.telefone);
    textoSeHouver(o, "email", &e.email);
    textoSeHouver(o, "site", &e.site);
    textoSeHouver(o, "logo", &e.logo);
    textoSeHouver(o, "cor", &e.cor);
    textoSeHouver(o, "prefixo", &e.prefixo);
    // A missing or non-numeric value reads as 1, and 0 or a negative number is raised to 1, so the
    // sequence starts at 1 at the lowest.
    e.proximoNumero = std::max(o.value("proximoNumero").toInt(1), 1);
    textoSeHouver(o, "responsavel", &e.responsavel);
    textoSeHouver(o, "titulo", &e.titulo);
    textoSeHouver(o, "crea", &e.crea);
    textoSeHouver(o, "credenciamento", &e.credenciamento);
    flagSeHouver(o, "rodapeQuarvel", &e.rodapeQuarvel);
    flagSeHouver(o, "mostrarDivisas", &e.mostrarDivisas);
    flagSeHouver(o, "mostrarAceite", &e.mostrarAceite);
    flagSeHouver(o, "valorExtenso", &e.valorExtenso);
    // The proposal paints with this colour: an unusable one falls back.
    if (!QColor::isValidColorName(e.cor))
        e.cor = Escritorio().cor;
    return e;
}

bool Escritorio::completo(QString* falta) const
{
    // Spaces alone count as blank. With both names blank the text is "nome do escritório e
    // responsável técnico".
    QStringList faltando;
    if (empresa.trimmed().isEmpty())
        faltando.append(QStringLiteral("nome do escritório"));
    if (responsavel.trimmed().isEmpty())
        faltando.append(QStringLiteral("responsável técnico"));
    // The pointer may be null. When it is given it is written in either case, so a complete
    // profile clears an older message.
    if (falta)
        *falta = faltando.join(QStringLiteral(" e "));
    return faltando.isEmpty();
}

QString numeroProposta(const Escritorio& e, int ano, int sequencia)
{
    // The sequence is padded to three digits and not cut: 7 in 2025 gives "2025/007", 1234 gives
    // "2025/1234".
    const QString base = QStringLiteral("%1/%2").arg(ano).arg(sequencia, 3, 10, QLatin1Char('0'));
    // A prefix " abc " is trimmed and raised, giving "ABC-2025/007"; a blank one leaves out the
    // hyphen too.
    const QString prefixo = e.prefixo.trimmed();
    return prefixo.isEmpty() ? base : prefixo.toUpper() + QLatin1Char('-') + base;
}

QString contato(const Escritorio& e)
{
    return juntarPreenchidos({e.telefone, e.email, e.site}, QStringLiteral(" · "));
}

QString responsavelLinha(const Escritorio& e)
{
    // Gathering the filled parts first means an empty field leaves no stray separator.
    QStringList partes;
    if (!e.responsavel.isEmpty())
        partes.append(e.responsavel);
    if (!e.titulo.isEmpty())
        partes.append(e.titulo);
    if (!e.crea.isEmpty())
        partes.append(creaImpresso(e.crea));
    if (!e.credenciamento.isEmpty())
        partes.append(QStringLiteral("Credenciado INCRA ") + e.credenciamento);
    return partes.join(QStringLiteral(" · "));
}

} // namespace Zelvar
