#include <gtest/gtest.h>

#include <QRegularExpression>

#include "records/Documentos.h"
#include "records/Textos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

TEST(TextoSemAcento, tiraSoAsMarcasECaixaEPontuacaoFicam)
{
    const struct
    {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"Braças", "Bracas"},
        {"LÉGUA", "LEGUA"},
        {"pés", "pes"},
        {"Atenção, São João!", "Atencao, Sao Joao!"},
        {"ÂÃÀÁÄ çÇ ñ", "AAAAA cC n"},
        {"45º 30’", "45º 30’"}, // ordinal sign and quote marks are no accents
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(semAcento(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
    // an accent already decomposed goes too
    EXPECT_EQ(semAcento(QStringLiteral("a\u0301e\u0300")), QStringLiteral("ae"));
}

// The normal form of the record cards takes its accents off the same way.
TEST(TextoSemAcento, eOPassoDeAcentoDoTextoNormalizado)
{
    static const QRegularExpression pontuacao(QStringLiteral("[.,;:]"));
    const char* textos[] = {"  Fazenda São José, lote 3; área: 12,5 ha ", "Córrego do Açude", "NORDESTE", "ñandú  ü"};
    for (const char* t : textos) {
        const QString s = QString::fromUtf8(t);
        EXPECT_EQ(normalizarTexto(s), semAcento(s).toUpper().simplified().remove(pontuacao)) << t;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
