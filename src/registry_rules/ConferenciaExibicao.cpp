/*
 * Turns the check's items into what the window and the report show, and gathers the part of the
 * input that lives in the drawing. entradaDoDesenho comes before the check; the other functions
 * work on its items, their states or the identification block and return rows, counts, marks or
 * texts without changing what they were given. Table rows point back at items by index, and the
 * header is computed once as plain fields that the rich and the plain version both format.
 */
#include "registry_rules/ConferenciaExibicao.h"

#include "QuarvelDesenho.h"

namespace Zelvar {

EntradaConferencia entradaDoDesenho(const QuarvelDesenho* desenho)
{
    EntradaConferencia entrada;
    if (!desenho)
        return entrada;
    entrada.bloco = desenho->lerBlocoDeIdentificacao();
    entrada.proprietarios = desenho->lerProprietarios();
    entrada.confrontantes = desenho->lerConfrontantes();
    entrada.checklist = desenho->lerChecklist();
    entrada.mais = desenho->lerDados(QStringLiteral("zelvarMais"));
    entrada.carimbos = desenho->lerTextosDosCarimbos();
    const std::vector<QuarvelPonto> pontos = desenho->lerPontos();
    entrada.nomesPontos.reserve(qsizetype(pontos.size()));
    for (const QuarvelPonto& ponto : pontos)
        entrada.nomesPontos.append(ponto.nome);
    return entrada;
}

MarcaDoEstado marcaDoEstado(EstadoDaConferencia estado)
{
    switch (estado) {
    case EstadoDaConferencia::Ok:
        return {QStringLiteral("\u2713"), QColor(46, 125, 50)};
    case EstadoDaConferencia::Alerta:
        return {QStringLiteral("\u26A0"), QColor(183, 121, 31)};
    case EstadoDaConferencia::Falta:
        return {QStringLiteral("\u2716"), QColor(198, 40, 40)};
    case EstadoDaConferencia::Info:
        // Info leaves the switch for the shared return below, which also answers a value outside
        // the four; with no default label, a compiler can still warn about a state added later.
        break;
    }
    return {QStringLiteral("\u2139"), QColor(110, 120, 130)};
}

bool atalhoEmDestaque(EstadoDaConferencia estado)
{
    return estado == EstadoDaConferencia::Falta || estado == EstadoDaConferencia::Alerta;
}

std::vector<LinhaDaConferencia> linhasDaTabela(const std::vector<ItemConferencia>& itens)
{
    std::vector<LinhaDaConferencia> linhas;
    // The current group starts empty, so an item of an empty group opens no
    // group row, as the first of any other does.
    QString grupoAtual;
    // Items of groups A, A, B give five rows: title A, 0, 1, title B, 2. A group that returns
    // later in the list gets its title again, since only the previous item is compared.
    for (int i = 0; i < int(itens.size()); ++i) {
        const QString& grupo = itens[size_t(i)].grupo;
        if (grupo != grupoAtual) {
            linhas.push_back({grupo, -1});
            grupoAtual = grupo;
        }
        // The row keeps a position, not the item, so it stays right only while the list is neither
        // reordered nor shortened.
        linhas.push_back({QString(), i});
    }
    return linhas;
}

PlacarDaConferencia placarDaConferencia(const std::vector<ItemConferencia>& itens)
{
    PlacarDaConferencia placar;
    for (const ItemConferencia& item : itens) {
        switch (item.estado) {
        case EstadoDaConferencia::Ok:
            ++placar.conferem;
            break;
        case EstadoDaConferencia::Alerta:
            ++placar.conferir;
            break;
        case EstadoDaConferencia::Falta:
            ++placar.faltam;
            break;
        case EstadoDaConferencia::Info:
            break;
        }
    }
    return placar;
}

QString placarHtml(const PlacarDaConferencia& placar)
{
    // Filling the marks one at a time works because the values are integers and cannot contain a
    // mark of their own.
    return QStringLiteral("<b style='color:#2e7d32'>\u2713 %1 conferem</b> &nbsp; <b style='color:#b7791f'>\u26A0 %2 "
                          "conferir</b> &nbsp; <b style='color:#c62828'>\u2716 %3 faltam</b>")
        .arg(placar.conferem)
        .arg(placar.conferir)
        .arg(placar.faltam);
}

CabecalhoDaConferencia cabecalhoDaConferencia(const QJsonObject& bloco)
{
    const auto texto = [&bloco](const char* chave) { return bloco.value(QLatin1String(chave)).toString().trimmed(); };
    CabecalhoDaConferencia cabecalho;
    cabecalho.imovel = texto("imovel");
    if (cabecalho.imovel.isEmpty())
        cabecalho.imovel = QStringLiteral("Imóvel sem nome no Bloco");
    if (!texto("matricula").isEmpty())
        cabecalho.partes.append(QStringLiteral("matrícula ") + texto("matricula"));
    if (!texto("cns").isEmpty())
        cabecalho.partes.append(QStringLiteral("CNS ") + texto("cns"));
    if (!texto("municipioComarca").isEmpty())
        cabecalho.partes.append(texto("municipioComarca"));
    return cabecalho;
}

QString cabecalhoHtml(const CabecalhoDaConferencia& cabecalho, const QString& corNota)
{
    // All three values go in with one arg call, so a property name holding "%2" stays as typed.
    // Escaping comes after the join, which covers every part at once.
    return QStringLiteral("<b style='font-size:15px'>%1</b> <span style='color:%2'>%3</span>")
        .arg(cabecalho.imovel.toHtmlEscaped(), corNota.toHtmlEscaped(),
             cabecalho.partes.join(QStringLiteral(" \u00B7 ")).toHtmlEscaped());
}

QString cabecalhoTexto(const CabecalhoDaConferencia& cabecalho)
{
    return cabecalho.imovel + QLatin1Char(' ') + cabecalho.partes.join(QStringLiteral(" \u00B7 "));
}

QStringList paragrafosDoRelatorio(const CabecalhoDaConferencia& cabecalho, const std::vector<ItemConferencia>& itens,
                                  const QDate& hoje)
{
    // hoje should be a valid date: an invalid QDate formats as empty text, and the title would end
    // at the dash.
    QStringList paragrafos{
        QStringLiteral("Conferência antes do protocolo — %1").arg(hoje.toString(QStringLiteral("dd/MM/yyyy"))),
        cabecalhoTexto(cabecalho)};
    paragrafos += linhasDoRelatorio(itens);
    return paragrafos;
}

} // namespace Zelvar
