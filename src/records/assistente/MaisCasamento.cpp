// Rules of the wizard's marriage panel: wizard/ZelvarMaisCasamento.cpp. They
// live here, apart from the widgets, so that they are tested without a screen.

#include "records/assistente/MaisCasamento.h"

#include <algorithm>

namespace Zelvar {

// The tests run from the strongest source to the weakest, and the first that holds gives the text.
// The texts that warn must start with "⚠", because linhaDaOrigem picks the colour by that sign.
QString origemDoRegime(const Titular& titular)
{
    // The regime typed in the host table wins over anything read.
    if (!titular.informados.value(QStringLiteral("regimeBens")).trimmed().isEmpty())
        return QStringLiteral("digitado no GEO");
    const QString origem = titular.lidos.value(QStringLiteral("regimeOrigem"));
    if (origem == QStringLiteral("certidão"))
        return QStringLiteral("da certidão");
    if (origem == QLatin1String("data")) {
        const QDate casamento = QDate::fromString(titular.lidos.value(QStringLiteral("dataCasamento")), Qt::ISODate);
        // The day itself counts as after: a wedding on 25/12/1977 gives "antes de", one on
        // 26/12/1977 "depois de". An invalid QDate sorts before every valid one, so without
        // isValid() an unreadable date would be shown as "antes de".
        const bool antes = casamento.isValid() && casamento < QDate(1977, 12, 26);
        return QStringLiteral("⚠ não consta na certidão — pela data (%1 26/12/1977)")
            .arg(antes ? QStringLiteral("antes de") : QStringLiteral("depois de"));
    }
    if (origem == QLatin1String("escolhido"))
        return QStringLiteral("escolhido aqui");
    // Reached only when no known mark was stored. A regime read without a mark of origin is taken
    // as coming from the deed.
    if (!titular.lidos.value(QStringLiteral("regimeBens")).trimmed().isEmpty())
        return QStringLiteral("da matrícula");
    return QStringLiteral("⚠ falta: solte a certidão de casamento ou escolha (antes de 26/12/1977 o padrão era a "
                          "comunhão universal; depois, a parcial)");
}

namespace {

// An absent key and a value of blanks both come back empty, so callers can fall back on another
// source with a single isEmpty().
QString valorAparado(const QMap<QString, QString>& valores, const char* chave)
{
    return valores.value(QString::fromLatin1(chave)).trimmed();
}

QString cabecalhoDaAnalise(const Cartao& c, bool proprietarios)
{
    // A missing number still gives a usable heading: "Matrícula do imóvel" for the owners, "B ·
    // matrícula —" for a neighbour. The text is plain; textoDaAnalise escapes it.
    QString titulo =
        proprietarios
            ? QStringLiteral("Matrícula %1").arg(c.matricula.isEmpty() ? QStringLiteral("do imóvel") : c.matricula)
            : QStringLiteral("%1 · matrícula %2")
                  .arg(c.letra, c.matricula.isEmpty() ? QStringLiteral("—") : c.matricula);
    if (!c.cns.isEmpty())
        titulo += QStringLiteral(" (CNS %1)").arg(c.cns);
    return titulo;
}

// The card's deed slot read with this property's own deed: what the
// analysis shows comes from that reading, never from the host's table
// alone, a registry's data or another property's deed.
bool matriculaAnalisada(const Cartao& c)
{
    // The deed slot is the one with a negative titular. A card on which no slot passes all four
    // tests is skipped by textoDaAnalise, whatever number it shows.
    return std::any_of(c.vagas.cbegin(), c.vagas.cend(),
                       [](const Vaga& v) { return v.titular < 0 && v.lida && !v.doCadastro && !v.deOutro(); });
}

QString marcaDoNivel(NivelDaAnalise nivel, const CoresDoAssistente& cores)
{
    // Info leaves the switch for the return below, so a value outside the three levels would also
    // get the neutral mark.
    switch (nivel) {
    case NivelDaAnalise::Ok:
        return QStringLiteral("<span style='color:%1'>✓</span>").arg(cores.ok);
    case NivelDaAnalise::Alerta:
        return QStringLiteral("<span style='color:%1'>⚠</span>").arg(cores.alerta);
    case NivelDaAnalise::Info:
        break;
    }
    return QStringLiteral("<span style='color:%1'>ℹ</span>").arg(cores.nota);
}

} // namespace

QString linhaDaOrigem(const Titular& titular, const CoresDoAssistente& cores)
{
    const QString origem = origemDoRegime(titular);
    // The sign is looked for in the plain text, before escaping. A new warning in origemDoRegime
    // gets its colour with no change here.
    return QStringLiteral("<span style='color:%1'>%2</span>")
        .arg(origem.startsWith(QStringLiteral("⚠")) ? cores.alerta : cores.nota, origem.toHtmlEscaped());
}

QString regimeMostrado(const Titular& titular)
{
    // A given value of blanks does not hide the read one. A given value that is not blank is the
    // only one normalised, even if it fits no regime: the read one is then not tried.
    const QString dado = valorAparado(titular.informados, "regimeBens");
    return normalizarRegime(dado.isEmpty() ? valorAparado(titular.lidos, "regimeBens") : dado);
}

QString pactoMostrado(const Titular& titular)
{
    return titular.lidos.value(QStringLiteral("pactoAntenupcial")) == QStringLiteral("sim") ? QStringLiteral("sim")
                                                                                            : QStringLiteral("não");
}

QString cabecalhoDoCasamento(const Titular& titular)
{
    // The spouse's name given in the table wins over the one read, while the wedding date below
    // comes from the readings alone.
    QString conjuge = valorAparado(titular.informados, "conjugeNome");
    if (conjuge.isEmpty())
        conjuge = valorAparado(titular.lidos, "conjugeNome");
    const QDate data = QDate::fromString(titular.lidos.value(QStringLiteral("dataCasamento")), Qt::ISODate);
    // Missing pieces vanish with their separators. With "1980-03-05" stored, the full form ends in
    // "Ana + Bruno · 05/03/1980"; without spouse or valid date only "Ana" remains.
    return QStringLiteral("<b>CASAMENTO</b> &nbsp;%1%2%3")
        .arg(titular.nome().toHtmlEscaped(),
             conjuge.isEmpty() ? QString() : QStringLiteral(" + ") + conjuge.toHtmlEscaped(),
             data.isValid() ? QStringLiteral(" · ") + data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void escolherRegime(Titular& titular, const QString& regime)
{
    // Also as the given regime: the choice then wins over any later reading while the window is open.
    titular.informados.insert(QStringLiteral("regimeBens"), regime);
    titular.lidos.insert(QStringLiteral("regimeBens"), regime);
    // Replaces a mark such as "data" or "certidão". Left in place, "data" would keep the note of
    // resumoDosDonos saying that the regime came from the wedding date.
    titular.lidos.insert(QStringLiteral("regimeOrigem"), QStringLiteral("escolhido"));
}

QString textoDaAnalise(const std::vector<Cartao>& cartoes, bool proprietarios, const QDate& referencia,
                       const CoresDoAssistente& cores)
{
    QStringList linhas;
    for (const Cartao& c : cartoes) {
        if (!matriculaAnalisada(c))
            continue;
        // The reference date comes from the caller instead of the clock, so the same cards and
        // date can be analysed again in a test.
        const std::vector<ItemAnalise> itens = analiseDoCartao(c, referencia);
        if (itens.empty())
            continue;
        linhas << QStringLiteral("<b>%1</b>").arg(cabecalhoDaAnalise(c, proprietarios).toHtmlEscaped());
        for (const ItemAnalise& item : itens)
            linhas << QStringLiteral("%1&nbsp; %2").arg(marcaDoNivel(item.nivel, cores), item.texto.toHtmlEscaped());
        // Joined with "<br>", this empty entry becomes the blank line between cards. Two cards
        // with two and one findings make seven entries: 1 + 2 + 1 and 1 + 1 + 1.
        linhas << QString();
    }
    if (!linhas.isEmpty())
        return linhas.join(QStringLiteral("<br>"));
    return QStringLiteral("<span style='color:%1'>Nenhuma matrícula analisada. Depois de ler a matrícula aparece aqui: "
                          "se os últimos registros são "
                          "mesmo os donos atuais, usufruto, ônus (penhora, hipoteca, indisponibilidade, alienação "
                          "fiduciária), idade da certidão, CPF da matrícula × do documento, nome divergente, área, "
                          "CCIR e georreferenciamento averbado.</span>")
        .arg(cores.nota);
}

} // namespace Zelvar
