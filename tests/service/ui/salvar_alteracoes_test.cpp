#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioGestos.h"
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
            if (QLatin1String(k.botao) == QLatin1String("Escape"))
                QTest::keyClick(d, Qt::Key_Escape);
            else if (*k.botao)
                Gestos::clicarNoBotao<QAbstractButton>(d, QLatin1String(k.botao));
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
            if (QLatin1String(k.botao) == QLatin1String("Escape"))
                QTest::keyClick(d, Qt::Key_Escape);
            else if (*k.botao)
                Gestos::clicarNoBotao<QAbstractButton>(d, QLatin1String(k.botao));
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

// What a question says: its title, text and informative text, then the
// texts of the buttons of those object names.
QStringList textosDaPergunta(QDialog* d, std::initializer_list<const char*> botoes)
{
    auto* caixa = qobject_cast<QMessageBox*>(d);
    QStringList textos{caixa->windowTitle(), caixa->text(), caixa->informativeText()};
    for (const char* nome : botoes)
        textos << d->findChild<QAbstractButton*>(QLatin1String(nome))->text();
    return textos;
}

// The same question at a door whose service writes an answer: named so.
TEST(LeituraJaPaga, umaRespostaPagaNaoEChamadaLeitura)
{
    HostSimulado host;
    QWidget janela;
    QStringList textos;
    host.conduzirPorNome["zelLeituraPaga"] = [&](QDialog* d) {
        textos = textosDaPergunta(d, {"zelLeituraPagaUsar", "zelLeituraPagaLerDeNovo"});
        d->reject();
        return 0;
    };
    EXPECT_EQ(usarOuLerDeNovo(&host, &janela, QStringLiteral("o mesmo texto"), 3, true), LeituraJaPaga::Cancelar);
    EXPECT_EQ(textos, (QStringList{"Resposta já paga", "Já há uma resposta paga para o mesmo texto.",
                                   "Usar a resposta paga não gasta nada; perguntar de novo cobra outra resposta.",
                                   "Usar a resposta paga", "Perguntar de novo (~3 QuarvelTokens)"}));
}

// The question about a paid request still on its way, no change to save:
// what is on its way and what becomes of its reply, kept or lost; "Fechar
// agora" (or the window's own way out) lets the window go, "Esperar", the
// Escape key and a question closed unanswered keep it.
TEST(PedidoACaminho, cadaRespostaEODestinoDaResposta)
{
    const QString guardada = "O que o serviço responder fica guardado quando chegar e não é cobrado de novo. Esperar "
                             "mantém a janela aberta para mostrar a resposta.";
    const QString perdida = "Sem o desenho aberto, o que o serviço responder se perde ao chegar, e pode ser cobrado "
                            "assim mesmo. Esperar mantém a janela aberta para mostrar a resposta.";
    const struct
    {
        const char* botao; // empty: closed without an answer
        bool guardada;
        const char* sair; // the way-out button's text asked for; empty: the default one
        bool deixa;
        const char* textoDoSair;
    } casos[] = {
        {"zelPedidoACaminhoSair", true, "", true, "Fechar agora"},
        {"zelPedidoACaminhoSair", false, "Trocar de nota agora", true, "Trocar de nota agora"},
        {"zelPedidoACaminhoEsperar", true, "", false, "Fechar agora"},
        {"", false, "", false, "Fechar agora"},
        {"Escape", true, "", false, "Fechar agora"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(*k.botao ? k.botao : "sem resposta") + (k.guardada ? " / guardada" : " / perdida"));
        HostSimulado host;
        QWidget janela;
        QStringList textos;
        host.conduzirPorNome["zelPedidoACaminho"] = [&](QDialog* d) {
            textos = textosDaPergunta(d, {"zelPedidoACaminhoSair", "zelPedidoACaminhoEsperar"});
            EXPECT_EQ(qobject_cast<QMessageBox*>(d)->defaultButton(),
                      d->findChild<QAbstractButton*>("zelPedidoACaminhoEsperar"));
            if (QLatin1String(k.botao) == QLatin1String("Escape"))
                QTest::keyClick(d, Qt::Key_Escape);
            else if (*k.botao)
                Gestos::clicarNoBotao<QAbstractButton>(d, QLatin1String(k.botao));
            else
                d->reject();
            return 0;
        };
        const QString pedido = QStringLiteral("a leitura paga com IA");
        const bool deixa = *k.sair ? podeDeixarPedidoACaminho(&host, &janela, pedido, k.guardada, k.sair)
                                   : podeDeixarPedidoACaminho(&host, &janela, pedido, k.guardada);
        EXPECT_EQ(deixa, k.deixa);
        EXPECT_EQ(textos, (QStringList{"Pedido pago a caminho", "Ainda a caminho: a leitura paga com IA.",
                                       k.guardada ? guardada : perdida, k.textoDoSair, "Esperar"}));
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
