/*
 * Checks typed budget and office values, giving each result as a Recusa that pairs the member's
 * JSON key with the message to show. Each value goes with its label through a check of one common
 * signature, and primeiraRecusa draws the answer from the list; an empty Recusa means nothing to
 * refuse.
 */
#include "budget/Orcamento.h"
#include "records/ValoresDigitados.h"

namespace Zelvar {

namespace {

using Conferir = QString (*)(const QString& rotulo, const QString& valor);

// What the check of one typed value says of it, under the member's JSON key.
Recusa conferido(const char* campo, const char* rotulo, const QString& valor, Conferir conferir)
{
    return {QString::fromLatin1(campo), -1, conferir(QString::fromUtf8(rotulo), valor)};
}

// A budget or an office may go without a name; one typed must be a name.
QString recusaDoNomeDigitado(const QString& rotulo, const QString& valor)
{
    // Blanks alone count as no name; anything else reaches the check untrimmed.
    return valor.trimmed().isEmpty() ? QString() : recusaDoNome(rotulo, valor);
}

// "Silvânia/GO": the city is free text, what follows its last "/" a UF.
QString recusaDaUfDaCidade(const QString& rotulo, const QString& valor)
{
    const int barra = valor.lastIndexOf(QLatin1Char('/'));
    // Without a slash there is no UF to check. "Silvânia/GO" passes on "GO".
    return barra < 0 ? QString() : recusaDaUf(rotulo, valor.mid(barra + 1));
}

} // namespace

Recusa recusaDoOrcamento(const Orcamento& o)
{
    return primeiraRecusa({conferido("cliente", "Cliente", o.cliente, recusaDoNomeDigitado),
                           conferido("telefone", "Telefone", o.telefone, recusaDoTelefone),
                           conferido("uf", "UF", o.uf, recusaDaUf)});
}

Recusa recusaDosTrechos(const Orcamento& o)
{
    const int n = trechosSemComprimento(o);
    // One unmeasured section is enough to refuse the whole table; the message gives the count, not
    // which ones.
    if (n == 0)
        return {};
    return {QStringLiteral("trechos"), -1,
            QStringLiteral("%1 trecho(s) sem comprimento: meça ou remova antes de orçar").arg(n)};
}

Recusa recusaDoEscritorio(const Escritorio& e)
{
    return primeiraRecusa({conferido("empresa", "Nome", e.empresa, recusaDoNomeDigitado),
                           conferido("documento", "Documento", e.documento, recusaDoCpfOuCnpj),
                           conferido("cidadeUf", "Cidade/UF", e.cidadeUf, recusaDaUfDaCidade),
                           conferido("telefone", "Telefone", e.telefone, recusaDoTelefone),
                           conferido("email", "E-mail", e.email, recusaDoEmail),
                           conferido("crea", "CREA", e.crea, recusaDoCrea),
                           conferido("credenciamento", "Credenciamento INCRA", e.credenciamento, recusaDoCredenciado)});
}

Recusa recusaDoEscritorioNaProposta(const Escritorio& e)
{
    QString falta;
    // Completeness comes first. The key is "responsavel" for whatever completo finds missing
    // besides the company name, so a new required member needs its own case here.
    if (!e.completo(&falta))
        return {e.empresa.trimmed().isEmpty() ? QStringLiteral("empresa") : QStringLiteral("responsavel"), -1,
                QStringLiteral("Preencha o %1 no Escritório antes de gerar a proposta.").arg(falta)};
    Recusa recusa = recusaDoEscritorio(e);
    // Only a real refusal gets the prefix; its key still points at the member to correct.
    if (!recusa.vazia())
        recusa.motivo = QStringLiteral("Corrija no Escritório antes de gerar a proposta: %1").arg(recusa.motivo);
    return recusa;
}

} // namespace Zelvar
