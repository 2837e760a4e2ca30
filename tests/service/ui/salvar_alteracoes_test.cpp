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

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
