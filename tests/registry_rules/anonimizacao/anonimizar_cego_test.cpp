#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "registry_rules/anonimizacao/Anonimizar.h"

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

// The items of the line that the text sent still holds ("sai": personal
// data left) or lost ("perde": words the requirement needs).
struct Conferencia
{
    QString texto;
    QString saida;
    QStringList sai;
    QStringList perde;
};

Conferencia conferirLinha(const QJsonObject& linha)
{
    Conferencia c;
    c.texto = linha.value("texto").toString();
    c.saida = anonimizar(c.texto, textos(linha.value("nomes")));
    for (const QString& p : textos(linha.value("pessoal")))
        if (sobra(p, c.saida))
            c.sai << p;
    for (const QString& m : textos(linha.value("manter")))
        if (!c.saida.contains(m))
            c.perde << m;
    return c;
}

QJsonArray linhasDe(const char* conjunto)
{
    QFile arquivo(QStringLiteral(ZELVAR_DADOS_TESTE "/registry_rules/") + QString::fromUtf8(conjunto));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << conjunto;
    const QJsonArray linhas = QJsonDocument::fromJson(arquivo.readAll()).array();
    EXPECT_FALSE(linhas.isEmpty()) << conjunto;
    return linhas;
}

// The blind sets, in the order they were written.
const char* const kConjuntos[] = {"exigencias-cegas.json", "exigencias-cegas-novas.json"};

TEST(AnonimizarLinhasCegas, nadaDaPessoaSaiEARequisicaoContinuaLegivel)
{
    for (const char* conjunto : kConjuntos) {
        for (const QJsonValue& v : linhasDe(conjunto)) {
            const QJsonObject linha = v.toObject();
            const Conferencia c = conferirLinha(linha);
            const QJsonObject marca = linha.value("falhaConhecida").toObject();
            const QString sugerida =
                QString::fromUtf8(QJsonDocument(QJsonObject{{"sai", QJsonArray::fromStringList(c.sai)},
                                                            {"perde", QJsonArray::fromStringList(c.perde)}})
                                      .toJson(QJsonDocument::Compact));
            EXPECT_EQ(c.sai, textos(marca.value("sai")))
                << conjunto << ": " << c.texto.toStdString() << "\n → " << c.saida.toStdString()
                << "\n marca que o resultado de agora pede: " << sugerida.toStdString();
            EXPECT_EQ(c.perde, textos(marca.value("perde")))
                << conjunto << ": " << c.texto.toStdString() << "\n → " << c.saida.toStdString()
                << "\n marca que o resultado de agora pede: " << sugerida.toStdString();
        }
    }
}

// Lines as registry clerks write them, with every kind of personal datum
// (names, CPFs, RGs, dates in words and in figures, addresses, phones,
// e-mails, deed and registration numbers, parcel codes, marriages) beside
// the towns, councils, laws and citations a requirement needs: every
// personal datum goes and every one of those stays, with no known failure.
TEST(AnonimizarLinhasDeEscrevente, todoDadoPessoalSaiECidadesConselhosELeisFicam)
{
    for (const QJsonValue& v : linhasDe("exigencias-escreventes.json")) {
        const Conferencia c = conferirLinha(v.toObject());
        EXPECT_EQ(c.sai, QStringList()) << c.texto.toStdString() << "\n → " << c.saida.toStdString();
        EXPECT_EQ(c.perde, QStringList()) << c.texto.toStdString() << "\n → " << c.saida.toStdString();
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
