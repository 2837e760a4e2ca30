/*
 * Runs the check made before filing and turns its result into a plain-text report.
 * conferirAntesDoProtocolo builds one context from the input and hands it to each group check in
 * turn; these append lines through adicionar to one shared list, so the order of the calls is the
 * order of the result. The other functions serve those checks: formatting numbers, looking up
 * checklist states and reading areas.
 */
#include "registry_rules/Conferencia.h"
#include "registry_rules/ConferenciaInterno.h"

#include <QRegularExpression>

#include "budget/TextosBr.h"
#include "records/Numeros.h"
#include "records/Textos.h"
#include "storage/pasta/ValoresJson.h"

namespace Zelvar {

namespace {

QString etiqueta(EstadoDaConferencia estado)
{
    switch (estado) {
    case EstadoDaConferencia::Ok:
        return QStringLiteral("[OK]");
    case EstadoDaConferencia::Falta:
        return QStringLiteral("[FALTA]");
    case EstadoDaConferencia::Alerta:
        return QStringLiteral("[CONFERIR]");
    case EstadoDaConferencia::Info:
        break;
    }
    return QStringLiteral("[INFO]");
}

} // namespace

// The braces fill ItemConferencia by position, so this order must follow its fields. The path is
// decoded as UTF-8 because of its " › ".
void adicionar(LinhasConferencia& linhas, const QString& grupo, EstadoDaConferencia estado, const QString& texto,
               const QString& detalhe, const QString& botao, const char* caminho)
{
    linhas.push_back(ItemConferencia{grupo, estado, texto, detalhe, botao, QString::fromUtf8(caminho)});
}

QString br(double valor, int casas)
{
    return localeBr().toString(valor, 'f', casas);
}

// Goes by prefix in comparison form, and the first fitting item in checklist order decides,
// whatever the order of nomes. An item without a readable state gives 0, while -1 means that no
// item fits.
int estadoNoChecklist(const QJsonArray& itens, const QStringList& nomes)
{
    QStringList procurados;
    for (const QString& nome : nomes)
        procurados.append(normalizarTexto(nome));
    for (const QJsonValue& valor : itens) {
        const QJsonObject item = valor.toObject();
        const QString nome = normalizarTexto(item.value(QLatin1String("nome")).toString());
        for (const QString& procurado : procurados) {
            if (nome.startsWith(procurado))
                return inteiroDe(item.value(QLatin1String("estado")), 0);
        }
    }
    return -1;
}

// Only the first number in the text counts. "123.456,78 m²" is read as 123456.78 and divided by
// 10000, giving 12.345678 ha.
double hectaresDoTexto(const QString& texto)
{
    const QString t = texto.trimmed().toLower();
    if (t.isEmpty())
        return 0;
    const bool emMetros = t.contains(QStringLiteral("m²")) || t.contains(QLatin1String("m2"))
                          || t.contains(QLatin1String("metros quadrados"));
    static const QRegularExpression primeiroNumero(QStringLiteral("([0-9][0-9.,]*)"));
    const QRegularExpressionMatch achado = primeiroNumero.match(t);
    if (!achado.hasMatch())
        return 0;
    // "123.456,78", "1,234.5", "1.234.567": the last separator decides.
    const double valor = numeroPeloUltimoSeparador(achado.captured(1));
    return emMetros ? valor / 10000 : valor;
}

ContextoConferencia contextoDaConferencia(const EntradaConferencia& entrada)
{
    ContextoConferencia contexto{entrada, entrada.hoje.isValid() ? entrada.hoje : QDate::currentDate(),
                                 cartaoDosProprietarios(entrada.proprietarios)};
    // restaurarEstado works on a list, so the single card is wrapped in one and taken back out
    // afterwards.
    std::vector<Cartao> cartoes{contexto.cartao};
    restaurarEstado(cartoes, entrada.mais.value(QLatin1String("proprietarios")).toObject());
    contexto.cartao = cartoes.front();
    return contexto;
}

QStringList linhasDoRelatorio(const std::vector<ItemConferencia>& itens)
{
    QStringList relatorio;
    QString grupoAtual;
    for (const ItemConferencia& item : itens) {
        // grupoAtual starts empty, so the first group gets its blank line and heading too. A group
        // whose lines were not consecutive would have its heading repeated.
        if (item.grupo != grupoAtual) {
            relatorio.append(QString());
            relatorio.append(item.grupo.toUpper());
            grupoAtual = item.grupo;
        }
        QString linha = etiqueta(item.estado) + QLatin1Char(' ') + item.texto;
        if (!item.detalhe.isEmpty())
            linha += QStringLiteral(" — ") + item.detalhe;
        relatorio.append(linha);
    }
    return relatorio;
}

std::vector<ItemConferencia> conferirAntesDoProtocolo(const EntradaConferencia& entrada)
{
    // Built once, so every check sees the same reference date.
    const ContextoConferencia contexto = contextoDaConferencia(entrada);
    LinhasConferencia linhas;
    conferirDocumentos(linhas, contexto);
    conferirProprietarios(linhas, contexto);
    conferirAnaliseDaMatricula(linhas, contexto);
    conferirArea(linhas, contexto);
    conferirConfrontantes(linhas, contexto);
    conferirPlanilhaSigef(linhas, contexto);
    conferirTextosDasPecas(linhas, contexto);
    conferirExigencias(linhas, contexto);
    return linhas;
}

} // namespace Zelvar
