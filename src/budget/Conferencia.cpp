#include "budget/Orcamento.h"
#include "records/ValoresDigitados.h"

#include <initializer_list>

namespace Zelvar {

namespace {

using Conferir = QString (*)(const QString& rotulo, const QString& valor);

// One typed value: the member's JSON key, the field's label, the value and
// its check.
struct ValorDigitado
{
    const char* campo;
    const char* rotulo;
    QString valor;
    Conferir conferir;
};

RecusaDoFormulario primeiraRecusa(std::initializer_list<ValorDigitado> valores)
{
    for (const ValorDigitado& v : valores) {
        const QString motivo = v.conferir(QString::fromUtf8(v.rotulo), v.valor);
        if (!motivo.isEmpty())
            return {QString::fromLatin1(v.campo), motivo};
    }
    return {};
}

// A budget or an office may go without a name; one typed must be a name.
QString recusaDoNomeDigitado(const QString& rotulo, const QString& valor)
{
    return valor.trimmed().isEmpty() ? QString() : recusaDoNome(rotulo, valor);
}

// "Silvânia/GO": the city is free text, what follows its last "/" a UF.
QString recusaDaUfDaCidade(const QString& rotulo, const QString& valor)
{
    const int barra = valor.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : recusaDaUf(rotulo, valor.mid(barra + 1));
}

} // namespace

RecusaDoFormulario recusaDoOrcamento(const Orcamento& o)
{
    return primeiraRecusa({{"cliente", "Cliente", o.cliente, recusaDoNomeDigitado},
                           {"telefone", "Telefone", o.telefone, recusaDoTelefone},
                           {"uf", "UF", o.uf, recusaDaUf}});
}

RecusaDoFormulario recusaDosTrechos(const Orcamento& o)
{
    const int n = trechosSemComprimento(o);
    if (n == 0)
        return {};
    return {QStringLiteral("trechos"),
            QStringLiteral("%1 trecho(s) sem comprimento: meça ou remova antes de orçar").arg(n)};
}

RecusaDoFormulario recusaDoEscritorio(const Escritorio& e)
{
    return primeiraRecusa({{"empresa", "Nome", e.empresa, recusaDoNomeDigitado},
                           {"documento", "Documento", e.documento, recusaDoCpfOuCnpj},
                           {"cidadeUf", "Cidade/UF", e.cidadeUf, recusaDaUfDaCidade},
                           {"telefone", "Telefone", e.telefone, recusaDoTelefone},
                           {"email", "E-mail", e.email, recusaDoEmail},
                           {"crea", "CREA", e.crea, recusaDoCrea},
                           {"credenciamento", "Credenciamento INCRA", e.credenciamento, recusaDoCredenciado}});
}

QString recusaDoEscritorioNaProposta(const Escritorio& e)
{
    QString falta;
    if (!e.completo(&falta))
        return QStringLiteral("Preencha o %1 no Escritório antes de gerar a proposta.").arg(falta);
    const RecusaDoFormulario recusa = recusaDoEscritorio(e);
    if (!recusa.motivo.isEmpty())
        return QStringLiteral("Corrija no Escritório antes de gerar a proposta: %1").arg(recusa.motivo);
    return {};
}

} // namespace Zelvar
