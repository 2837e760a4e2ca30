#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "HostSimulado.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The question about changes not saved: each answer, with a save that goes
// through and one that a value refuses. Salvar runs the save and lets go
// only when it went through; Descartar lets go without saving; Cancelar, and
// a question closed unanswered, keep everything and save nothing.
TEST(SalvarAlteracoes, cadaRespostaComOSalvarQueGravaEOQueRecusa)
{
    const struct
    {
        const char* botao; // empty: closed without an answer
        bool salvarDa;
        bool deixa;
        int salvamentos;
    } casos[] = {
        {"zelSalvarAlteracoesSalvar", true, true, 1},
        {"zelSalvarAlteracoesSalvar", false, false, 1},
        {"zelSalvarAlteracoesDescartar", true, true, 0},
        {"zelSalvarAlteracoesDescartar", false, true, 0},
        {"zelSalvarAlteracoesCancelar", true, false, 0},
        {"zelSalvarAlteracoesCancelar", false, false, 0},
        {"", true, false, 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(*k.botao ? k.botao : "sem resposta") + (k.salvarDa ? " / grava" : " / recusa"));
        HostSimulado host;
        QWidget janela;
        QString pergunta;
        QStringList botoes;
        host.conduzirPorNome["zelSalvarAlteracoes"] = [&](QDialog* d) {
            auto* caixa = qobject_cast<QMessageBox*>(d);
            EXPECT_NE(caixa, nullptr);
            pergunta = caixa ? caixa->text() : QString();
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                if (b->objectName().startsWith("zelSalvarAlteracoes"))
                    botoes << b->text();
            if (*k.botao)
                QTest::mouseClick(d->findChild<QAbstractButton*>(QLatin1String(k.botao)), Qt::LeftButton);
            else
                d->reject();
            return 0;
        };
        int salvamentos = 0;
        const bool deixa = podeDeixarAlteracoes(&host, &janela, QStringLiteral("cadastro de Ana Souza"), [&] {
            ++salvamentos;
            return k.salvarDa;
        });
        EXPECT_EQ(deixa, k.deixa);
        EXPECT_EQ(salvamentos, k.salvamentos);
        EXPECT_EQ(pergunta, "Há alterações não salvas: cadastro de Ana Souza.");
        botoes.sort();
        EXPECT_EQ(botoes, (QStringList{"Cancelar", "Descartar", "Salvar"}));
    }
}

// The question about content already paid for: each answer, the price of
// reading again named by what the paid reading cost, or said unknown; a
// question closed unanswered does neither.
TEST(LeituraJaPaga, cadaRespostaEOPrecoDeLerDeNovo)
{
    const struct
    {
        const char* botao; // empty: closed without an answer
        int gasto;
        LeituraJaPaga escolha;
        const char* deNovo;
    } casos[] = {
        {"zelLeituraPagaUsar", 1234, LeituraJaPaga::Usar, "Ler de novo (~1.234 QuarvelTokens)"},
        {"zelLeituraPagaLerDeNovo", 8, LeituraJaPaga::LerDeNovo, "Ler de novo (~8 QuarvelTokens)"},
        {"zelLeituraPagaLerDeNovo", -1, LeituraJaPaga::LerDeNovo, "Ler de novo (cobra outra vez)"},
        {"zelLeituraPagaCancelar", 8, LeituraJaPaga::Cancelar, "Ler de novo (~8 QuarvelTokens)"},
        {"", 8, LeituraJaPaga::Cancelar, "Ler de novo (~8 QuarvelTokens)"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(*k.botao ? k.botao : "sem resposta") + " / " + std::to_string(k.gasto));
        HostSimulado host;
        QWidget janela;
        QString pergunta, deNovo;
        host.conduzirPorNome["zelLeituraPaga"] = [&](QDialog* d) {
            auto* caixa = qobject_cast<QMessageBox*>(d);
            EXPECT_NE(caixa, nullptr);
            pergunta = caixa ? caixa->text() : QString();
            if (auto* b = d->findChild<QAbstractButton*>("zelLeituraPagaLerDeNovo"))
                deNovo = b->text();
            if (*k.botao)
                QTest::mouseClick(d->findChild<QAbstractButton*>(QLatin1String(k.botao)), Qt::LeftButton);
            else
                d->reject();
            return 0;
        };
        EXPECT_EQ(usarOuLerDeNovo(&host, &janela, QStringLiteral("esta nota"), k.gasto), k.escolha);
        EXPECT_EQ(pergunta, QStringLiteral("Já há uma leitura paga para esta nota."));
        EXPECT_EQ(deNovo, QString::fromUtf8(k.deNovo));
    }
}

// Enter takes the free choice, the paid reading: reading again is paid and
// is never what a key pressed without a look at the question does.
TEST(LeituraJaPaga, enterUsaALeituraPaga)
{
    HostSimulado host;
    QWidget janela;
    QString padrao;
    host.conduzirPorNome["zelLeituraPaga"] = [&](QDialog* d) {
        auto* caixa = qobject_cast<QMessageBox*>(d);
        padrao = caixa && caixa->defaultButton() ? caixa->defaultButton()->objectName() : QString();
        QTest::keyClick(d, Qt::Key_Return);
        return 0;
    };
    EXPECT_EQ(usarOuLerDeNovo(&host, &janela, QStringLiteral("esta nota"), 8), LeituraJaPaga::Usar);
    EXPECT_EQ(padrao, "zelLeituraPagaUsar");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
