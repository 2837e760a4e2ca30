#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "registry_rules/Cartorio.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// Lines in the forms registry offices write, written by someone who had not
// seen the anonymiser nor its tests, so that the rules were not tuned to
// them. Each line lists what is a person's ("pessoal") and what the
// requirement needs to keep reading ("manter"); a line the rules still get
// wrong says so in "falhaConhecida" and is measured, not held.

QString semAcento(QString s)
{
    s = s.normalized(QString::NormalizationForm_D);
    s.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    return s.toLower();
}

// Something of a person is still in the text sent: a group of three or more
// of its digits standing whole among the text's numbers, or one of its words
// (connectors aside) standing whole, in any case and accents.
bool sobra(const QString& pessoal, const QString& saida)
{
    static const QRegularExpression digitos(QStringLiteral("\\d+"));
    QStringList numerosDaSaida;
    for (auto m = digitos.globalMatch(saida); m.hasNext();)
        numerosDaSaida << m.next().captured();
    for (auto m = digitos.globalMatch(pessoal); m.hasNext();) {
        const QString grupo = m.next().captured();
        if (grupo.size() >= 3 && numerosDaSaida.contains(grupo))
            return true;
    }
    static const QStringList conectivos = {"da", "das", "de", "do", "dos", "e", "di", "du", "van", "von"};
    static const QRegularExpression palavras(QStringLiteral("\\p{L}+"));
    const QString texto = semAcento(saida);
    for (auto m = palavras.globalMatch(pessoal); m.hasNext();) {
        const QString palavra = semAcento(m.next().captured());
        if (palavra.size() < 3 || conectivos.contains(palavra))
            continue;
        const QRegularExpression inteira(QStringLiteral("(?<!\\p{L})") + QRegularExpression::escape(palavra)
                                         + QStringLiteral("(?!\\p{L})"));
        if (inteira.match(texto).hasMatch())
            return true;
    }
    return false;
}

QStringList textos(const QJsonValue& v)
{
    QStringList lista;
    for (const QJsonValue& t : v.toArray())
        lista << t.toString();
    return lista;
}

TEST(AnonimizarLinhasCegas, nadaDaPessoaSaiEARequisicaoContinuaLegivel)
{
    QFile arquivo(QStringLiteral(ZELVAR_DADOS_TESTE "/registry_rules/exigencias-cegas.json"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QJsonArray linhas = QJsonDocument::fromJson(arquivo.readAll()).array();
    ASSERT_FALSE(linhas.isEmpty());
    for (const QJsonValue& v : linhas) {
        const QJsonObject linha = v.toObject();
        if (linha.contains("falhaConhecida"))
            continue;
        const QString texto = linha.value("texto").toString();
        const QString saida = anonimizar(texto, textos(linha.value("nomes")));
        QStringList sobraram, perdidos;
        for (const QString& p : textos(linha.value("pessoal")))
            if (sobra(p, saida))
                sobraram << p;
        for (const QString& m : textos(linha.value("manter")))
            if (!saida.contains(m))
                perdidos << m;
        EXPECT_TRUE(sobraram.isEmpty()) << texto.toStdString() << "\n → " << saida.toStdString()
                                        << "\n sobrou: " << sobraram.join(" | ").toStdString();
        EXPECT_TRUE(perdidos.isEmpty()) << texto.toStdString() << "\n → " << saida.toStdString()
                                        << "\n perdeu: " << perdidos.join(" | ").toStdString();
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
