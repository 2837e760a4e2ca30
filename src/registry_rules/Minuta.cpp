/*
 * Writes the draft reply to a registry office's return note as one plain text. minutaResposta
 * joins the addressee, the reference and the opening, then each requirement with its answer, and
 * closes with the request and the signature. The helpers each return a finished piece ending in
 * its own line breaks, so they can be joined without separators, and an empty field is either
 * dropped with its label or replaced by fixed wording.
 */
#include "registry_rules/Cartorio.h"

#include "records/ValoresDigitados.h"

namespace Zelvar {

// Each piece is one pattern filled in one pass of QString::arg with all its
// values, so a value holding "%1" (a comarca, a requirement copied from the
// note) is written as it is and never filled in turn.
namespace {

QString cabecalho(const NotaDevolutiva& nota)
{
    QString oficio;
    // The state is written only after a comarca, as in " de Comarca/UF"; a state alone is left
    // out.
    if (!nota.comarca.isEmpty()) {
        oficio = QStringLiteral(" de ") + nota.comarca;
        if (!nota.uf.isEmpty())
            oficio += QLatin1Char('/') + nota.uf;
    }
    return QStringLiteral("Ao Oficial de Registro de Imóveis%1\n\n").arg(oficio);
}

QString referencia(const NotaDevolutiva& nota)
{
    // An empty filing number leaves a rule to be filled in, while deed and property vanish
    // together with their dashes.
    const QString prenotacao = nota.prenotacao.isEmpty() ? QStringLiteral("____") : nota.prenotacao;
    const QString matricula =
        nota.matricula.isEmpty() ? QString() : QStringLiteral(" — Matrícula nº ") + nota.matricula;
    const QString imovel = nota.imovel.isEmpty() ? QString() : QStringLiteral(" — ") + nota.imovel;
    return QStringLiteral("Ref.: Prenotação nº %1%2%3\n\n").arg(prenotacao, matricula, imovel);
}

QString abertura(const NotaDevolutiva& nota)
{
    const QString data = nota.dataNota.isValid()
                             ? QStringLiteral(" de ") + nota.dataNota.toString(QStringLiteral("dd/MM/yyyy"))
                             : QString();
    return QStringLiteral("Em atenção à nota devolutiva%1, apresentamos o atendimento às exigências formuladas:\n\n")
        .arg(data);
}

// A pending requirement names who still owes it; a typed answer waits.
QString atendimento(const Exigencia& e)
{
    if (!e.resolvida)
        return QStringLiteral("   Atendimento: [pendente — %1]\n\n").arg(nomeResponsavel(e.responsavel));
    const QString solucao = e.solucao.trimmed();
    // A requirement marked as solved but with a blank answer gets the standard sentence.
    return QStringLiteral("   Atendimento: %1\n\n")
        .arg(solucao.isEmpty() ? QStringLiteral("exigência atendida conforme documentação anexa.") : solucao);
}

QString assinatura(const ProfissionalResp& resp)
{
    QString s = QStringLiteral("______________________________________\n%1\n")
                    .arg(resp.nome.isEmpty() ? QStringLiteral("Responsável técnico") : resp.nome);
    if (!resp.crea.isEmpty())
        s += creaImpresso(resp.crea) + QLatin1Char('\n');
    if (!resp.credenciamento.isEmpty())
        s += QStringLiteral("Credenciado INCRA %1\n").arg(resp.credenciamento);
    return s;
}

} // namespace

QString minutaResposta(const NotaDevolutiva& nota, const ProfissionalResp& resp)
{
    QString minuta = cabecalho(nota) + referencia(nota) + abertura(nota);
    int numero = 0;
    for (const Exigencia& e : nota.exigencias) {
        // Numbers start at 1 and follow the note's order. The number becomes text because the
        // one-pass arg takes strings.
        minuta += QStringLiteral("%1. %2\n").arg(QString::number(++numero), e.texto);
        minuta += atendimento(e);
    }
    minuta += QStringLiteral("Requeremos o prosseguimento do registro.\n\nTermos em que pede deferimento.\n\n");
    return minuta + assinatura(resp);
}

} // namespace Zelvar
