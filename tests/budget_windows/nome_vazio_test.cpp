#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "storage/Listas.h"
#include "storage/pasta/Armazem.h"

// The lists of named items (service types, region profiles) never store an
// item without a name: an emptied name is refused on "Salvar" with its field
// named, as the registry refuses one, and leaving the window with it asks.
namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

struct JanelaDeLista
{
    const char* janela;
    std::function<void(QuarvelHost*)> abrir;
    std::function<bool()> guardar; // stores the list the window opens on
    const char* arquivo;
    const char* lista;
    const char* nome;
    const char* estado;
    const char* salvar;
    const char* recusa;
};

const JanelaDeLista kJanelas[] = {
    {"zelTiposDialog", abrirTiposServico, [] { return gravarTiposServico(tiposPadrao()); }, "tipos.json",
     "zelTiposLista", "zelTipoNome", "zelTiposEstado", "zelTiposSalvar", "Nome: informe o nome."},
    {"zelPerfisDialog", abrirPerfisRegiao, [] { return gravarPerfis({PerfilRegiao()}); }, "perfis.json",
     "zelPerfisLista", "zelPerfilNome", "zelPerfisEstado", "zelPerfisSalvar", "Região: informe o nome."},
};

// What the name field holds when "Salvar" is pressed.
struct NomeDigitado
{
    const char* oQue;
    std::function<void(QLineEdit*)> digitar;
};

const NomeDigitado kNomes[] = {
    {"apagado", [](QLineEdit* c) { c->clear(); }},
    {"só espaços", [](QLineEdit* c) { c->setText(QStringLiteral("   ")); }},
    {"sem letras", [](QLineEdit* c) { c->setText(QStringLiteral("123")); }},
};

class NomeVazio : public JanelaDoOrcamento
{
};

TEST_F(NomeVazio, recusadoAoSalvarEPerguntadoAoFechar)
{
    for (const JanelaDeLista& j : kJanelas) {
        for (const NomeDigitado& n : kNomes) {
            const std::string caso = std::string(j.janela) + ", " + n.oQue;
            ASSERT_TRUE(j.guardar()) << caso;
            const QString arquivo = pastaBase() + QLatin1Char('/') + QLatin1String(j.arquivo);
            const QByteArray antes = lerBytes(arquivo);
            j.abrir(&host);
            QDialog* janela = janelaAberta(QString::fromLatin1(j.janela));
            ASSERT_NE(janela, nullptr) << caso;
            auto* lista = janela->findChild<QListWidget*>(QString::fromLatin1(j.lista));
            auto* nome = janela->findChild<QLineEdit*>(QString::fromLatin1(j.nome));
            const QString nomeGuardado = lista->item(0)->text();
            n.digitar(nome);
            const QString digitado = nome->text();

            Gestos::clicarNoBotao<QPushButton>(janela, QString::fromLatin1(j.salvar));
            EXPECT_EQ(janela->findChild<QLabel*>(QString::fromLatin1(j.estado))->text(),
                      erroHtml(QString::fromUtf8(j.recusa)))
                << caso;
            EXPECT_EQ(janela->focusWidget(), nome) << caso;
            EXPECT_EQ(nome->text(), digitado) << caso;
            EXPECT_EQ(lista->item(0)->text(), nomeGuardado) << caso;
            EXPECT_EQ(lerBytes(arquivo), antes) << caso;

            // Leaving asks; "Salvar" there is refused the same way and the
            // window stays; "Descartar" lets it go with the file untouched.
            int perguntas = 0;
            responderAsAlteracoes(host, "zelSalvarAlteracoesSalvar", &perguntas);
            clicar(janela, QStringLiteral("Fechar"));
            EXPECT_EQ(perguntas, 1) << caso;
            ASSERT_NE(janelaAberta(QString::fromLatin1(j.janela)), nullptr) << caso;
            responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar", &perguntas);
            clicar(janela, QStringLiteral("Fechar"));
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_EQ(perguntas, 2) << caso;
            EXPECT_EQ(janelaAberta(QString::fromLatin1(j.janela)), nullptr) << caso;
            EXPECT_EQ(lerBytes(arquivo), antes) << caso;
        }
    }
}

// Leaving the item by another row, "Novo" or "Duplicar" is refused the same
// way: the item stays shown with what was typed, and the list keeps its
// names and its length (an emptied name was once put back without a word).
TEST_F(NomeVazio, recusadoAoSairDoItem)
{
    const struct
    {
        const char* oQue;
        std::function<void(QDialog*, QListWidget*)> sair;
    } saidas[] = {
        {"outra linha", [](QDialog*, QListWidget* lista) { lista->setCurrentRow(lista->count() - 1); }},
        {"Novo", [](QDialog* j, QListWidget*) { clicar(j, QStringLiteral("Novo")); }},
        {"Duplicar", [](QDialog* j, QListWidget*) { clicar(j, QStringLiteral("Duplicar")); }},
    };
    for (const JanelaDeLista& j : kJanelas) {
        for (const auto& saida : saidas) {
            const std::string caso = std::string(j.janela) + ", " + saida.oQue;
            ASSERT_TRUE(j.guardar()) << caso;
            j.abrir(&host);
            QDialog* janela = janelaAberta(QString::fromLatin1(j.janela));
            ASSERT_NE(janela, nullptr) << caso;
            auto* lista = janela->findChild<QListWidget*>(QString::fromLatin1(j.lista));
            auto* nome = janela->findChild<QLineEdit*>(QString::fromLatin1(j.nome));
            clicar(janela, QStringLiteral("Novo")); // two items, the second shown
            lista->setCurrentRow(0);
            QStringList nomes;
            for (int i = 0; i < lista->count(); ++i)
                nomes << lista->item(i)->text();
            nome->clear();

            saida.sair(janela, lista);
            EXPECT_EQ(lista->currentRow(), 0) << caso;
            EXPECT_EQ(janela->findChild<QLabel*>(QString::fromLatin1(j.estado))->text(),
                      erroHtml(QString::fromUtf8(j.recusa)))
                << caso;
            EXPECT_EQ(janela->focusWidget(), nome) << caso;
            EXPECT_TRUE(nome->text().isEmpty()) << caso;
            QStringList depois;
            for (int i = 0; i < lista->count(); ++i)
                depois << lista->item(i)->text();
            EXPECT_EQ(depois, nomes) << caso;

            // A name typed again lets the item go.
            nome->setText(QStringLiteral("Outro nome"));
            lista->setCurrentRow(1);
            EXPECT_EQ(lista->currentRow(), 1) << caso;
            EXPECT_EQ(lista->item(0)->text(), QStringLiteral("Outro nome")) << caso;
            responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar", nullptr);
            clicar(janela, QStringLiteral("Fechar"));
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
