/*
 * Derives what a user sees while a return note awaits its answer: deadline text and colour,
 * labels, pending items, reply name and usable shortcuts. The functions work from their arguments
 * alone and keep no state between calls. They don't call one another either, so nomeDaResposta
 * does not rely on recusaDaResposta having accepted the note.
 */
#include "registry_rules/Acompanhamento.h"

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>

#include <map>

#include "records/Textos.h"
#include "registry_rules/CartorioInterno.h"

namespace Zelvar {

namespace {

constexpr int kDiasDaPrenotacao = 30;

} // namespace

QDate vencimentoSugerido(const QDate& dataNota)
{
    // Calendar days, weekends included: a note of 10 March gives 9 April.
    return dataNota.isValid() ? dataNota.addDays(kDiasDaPrenotacao) : QDate();
}

PrazoDaNota prazoDaPrenotacao(const QDate& hoje, const QDate& vencimento)
{
    if (!hoje.isValid() || !vencimento.isValid())
        return {};
    // Negative once the deadline has passed: hoje 10 March and vencimento 7 March give -3, shown
    // as 3 days overdue. The due day itself gives 0 and stays yellow.
    const qint64 dias = hoje.daysTo(vencimento);
    if (dias < 0)
        return {QStringLiteral("vencida há %1 dia(s)").arg(-dias), Cor::Vermelho};
    return {QStringLiteral("faltam %1 dia(s)").arg(dias), dias <= 7 ? Cor::Amarelo : Cor::Verde};
}

Recusa recusaDaResposta(const NotaDevolutiva& nota)
{
    if (nota.dataNota.isValid())
        return {};
    return {QStringLiteral("dataNota"), -1,
            QStringLiteral("Data da nota: informe a data da nota devolutiva antes de escrever a resposta.")};
}

QString nomeDaResposta(const NotaDevolutiva& nota)
{
    // Trimmed before the test, so a prenotation of blanks alone falls through to the date.
    if (!nota.prenotacao.trimmed().isEmpty())
        return QStringLiteral("Resposta - prenotação %1.docx").arg(nota.prenotacao.trimmed());
    // Hyphens here, unlike the slashes of rotuloDaNota, because a slash would be a path separator
    // in a file name.
    if (nota.dataNota.isValid())
        return QStringLiteral("Resposta - nota de %1.docx").arg(nota.dataNota.toString(QStringLiteral("dd-MM-yyyy")));
    return QStringLiteral("Resposta.docx");
}

QString providenciasPendentes(const NotaDevolutiva& nota)
{
    if (nota.exigencias.empty())
        return {};
    std::map<int, QStringList> porResponsavel; // ordered by the enumeration's value
    for (size_t i = 0; i < nota.exigencias.size(); ++i) {
        const Exigencia& e = nota.exigencias[i];
        // The number is the position among all requirements, resolved ones included: with the
        // second of three resolved, the list reads 1, 3.
        if (!e.resolvida)
            porResponsavel[int(e.responsavel)].append(QString::number(i + 1));
    }
    // The empty note has already returned, so an empty map here means every requirement is
    // resolved.
    if (porResponsavel.empty())
        return QStringLiteral("Todas as exigências atendidas.");
    QStringList partes;
    for (const auto& [responsavel, itens] : porResponsavel)
        partes.append(QStringLiteral("%1: itens %2")
                          .arg(nomeResponsavel(Responsavel(responsavel)), itens.join(QStringLiteral(", "))));
    return QStringLiteral("Providências pendentes — ") + partes.join(QStringLiteral(" · "));
}

QString rotuloDaNota(const NotaDevolutiva& nota)
{
    const QString data = nota.dataNota.isValid() ? nota.dataNota.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    const QString nome = nota.imovel.isEmpty() ? nota.cartorio : nota.imovel;
    // The two-argument arg fills both places in one pass, so a "%2" inside the prenotation is left
    // as text.
    return juntarPreenchidos({data, nome}, QStringLiteral(" · "))
           + QStringLiteral("\nprenotação %1 — %2 pendente(s)").arg(nota.prenotacao, QString::number(nota.pendentes()));
}

Cor corDaNota(const NotaDevolutiva& nota)
{
    return nota.pendentes() > 0 ? Cor::Vermelho : Cor::Verde;
}

QSet<QString> verticesNoDesenho(const QStringList& codigos, const std::vector<QuarvelPonto>& pontos)
{
    QSet<QString> procurados;
    // A first filter that rejects most names by hash without allocating a QString.
    QSet<size_t> resumos; // QString and QStringView of equal text hash alike
    for (const QString& codigo : codigos) {
        const QString forma = formaDoVertice(codigo);
        if (forma.isEmpty())
            continue;
        procurados.insert(forma);
        resumos.insert(qHash(forma));
    }
    QSet<QString> achados;
    if (procurados.isEmpty())
        return achados;
    // One buffer reused for every point.
    QVarLengthArray<QChar, 64> forma;
    for (const QuarvelPonto& ponto : pontos) {
        formaDoVertice(QStringView(ponto.nome), forma);
        const QStringView vista(forma.constData(), forma.size());
        if (!resumos.contains(qHash(vista)))
            continue;
        const QString texto = vista.toString();
        // Different texts may share a hash, so only this comparison decides.
        if (procurados.contains(texto))
            achados.insert(texto);
    }
    return achados;
}

std::vector<IrPara> atalhosDisponiveis(const Exigencia& exigencia, const std::function<bool(const QString&)>& temMenu,
                                       const std::function<bool(const QString&)>& temVertice, int limite)
{
    std::vector<IrPara> disponiveis;
    for (const IrPara& atalho : irParaDaExigencia(exigencia)) {
        // Tested before the callbacks, so a limite of zero or less asks nothing and returns an
        // empty list.
        if (int(disponiveis.size()) >= limite)
            break;
        if (!atalho.caminho.isEmpty() && !temMenu(atalho.caminho))
            continue;
        if (!atalho.vertice.isEmpty() && !temVertice(atalho.vertice))
            continue;
        disponiveis.push_back(atalho);
    }
    return disponiveis;
}

} // namespace Zelvar
