/*
 * Two decisions taken before the toolkit starts, which platform to run on and then which screen an
 * offscreen one gets; neither touches the environment or the disk, which is left to the caller.
 */
#include "TelaDaDemo.h"

#include <QRegularExpression>

PartidaDaDemo partidaDaDemo(const QByteArray& plataforma, bool captura, bool temTela)
{
    if (!plataforma.isEmpty())
        return {plataforma, false};
    if (!captura && temTela)
        return {};
    // Without captura this point is reached only when there is no display, so !captura alone marks
    // that case.
    return {"offscreen", !captura};
}

TelaDaDemo telaDaDemo(const QByteArray& plataforma, const QByteArray& tela, const QString& arquivo)
{
    TelaDaDemo t;
    const bool offscreen = plataforma == "offscreen" || plataforma.startsWith("offscreen:");
    if (!offscreen || plataforma.contains(":configfile="))
        return t;
    int largura = kTelaDaDemoLargura;
    int altura = kTelaDaDemoAltura;
    if (!tela.isEmpty()) {
        // Three to five digits a side, no leading zero: 100 to 99999, so toInt below cannot fail;
        // "99x728" is refused.
        static const QRegularExpression forma(QStringLiteral("^([1-9][0-9]{2,4})x([1-9][0-9]{2,4})$"));
        const QRegularExpressionMatch m = forma.match(QString::fromLatin1(tela));
        if (!m.hasMatch()) {
            // plataforma stays empty here too, so the caller must test erro first.
            t.erro = QStringLiteral("%1=%2: use LARGURAxALTURA em pixels, como 1366x728.")
                         .arg(QLatin1String(kVariavelDaTela), QString::fromLocal8Bit(tela));
            return t;
        }
        largura = m.captured(1).toInt();
        altura = m.captured(2).toInt();
    }
    t.plataforma = plataforma + ":configfile=" + arquivo.toUtf8();
    t.configuracao = QStringLiteral(R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": %1, "height": %2, )"
                                    R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(largura)
                         .arg(altura)
                         .toUtf8();
    return t;
}
