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

// Lines in the forms registry offices write, written by people who had seen
// neither the anonymiser nor its tests, so that the rules were not tuned to
// them; one file per set. Each line lists what is a person's ("pessoal")
// and what the requirement needs to keep reading ("manter"). A line the
// rules still get wrong says so in "falhaConhecida": why ("porque"), the
// personal items that still leave ("sai") and the kept ones lost
// ("perde"). Every other item of such a line is held like any line's, and
// the line fails as soon as it gets better or worse than its mark, so that
// the mark is mended with it.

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

// The blind sets, in the order they were written.
const char* const kConjuntos[] = {"exigencias-cegas.json", "exigencias-cegas-novas.json"};

TEST(AnonimizarLinhasCegas, nadaDaPessoaSaiEARequisicaoContinuaLegivel)
{
    for (const char* conjunto : kConjuntos) {
        QFile arquivo(QStringLiteral(ZELVAR_DADOS_TESTE "/registry_rules/") + QString::fromUtf8(conjunto));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << conjunto;
        const QJsonArray linhas = QJsonDocument::fromJson(arquivo.readAll()).array();
        ASSERT_FALSE(linhas.isEmpty()) << conjunto;
        for (const QJsonValue& v : linhas) {
            const QJsonObject linha = v.toObject();
            const QString texto = linha.value("texto").toString();
            const QString saida = anonimizar(texto, textos(linha.value("nomes")));
            QStringList sai, perde;
            for (const QString& p : textos(linha.value("pessoal")))
                if (sobra(p, saida))
                    sai << p;
            for (const QString& m : textos(linha.value("manter")))
                if (!saida.contains(m))
                    perde << m;
            const QJsonObject marca = linha.value("falhaConhecida").toObject();
            const QString sugerida =
                QString::fromUtf8(QJsonDocument(QJsonObject{{"sai", QJsonArray::fromStringList(sai)},
                                                            {"perde", QJsonArray::fromStringList(perde)}})
                                      .toJson(QJsonDocument::Compact));
            EXPECT_EQ(sai, textos(marca.value("sai")))
                << conjunto << ": " << texto.toStdString() << "\n → " << saida.toStdString()
                << "\n marca que o resultado de agora pede: " << sugerida.toStdString();
            EXPECT_EQ(perde, textos(marca.value("perde")))
                << conjunto << ": " << texto.toStdString() << "\n → " << saida.toStdString()
                << "\n marca que o resultado de agora pede: " << sugerida.toStdString();
        }
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
