#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>

#include "ApoioGestos.h"
#include "ApoioOrcamento.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

// A budget open while its region profiles are edited in their own window:
// once they are saved, the budget shows the regions as stored and follows
// its own, renamed or edited; a deleted one it keeps, and says so.
namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

PerfilRegiao regiao(const QString& nome, double minutos)
{
    PerfilRegiao p;
    p.nome = nome;
    p.minutosPorMarco = minutos;
    return p;
}

QStringList itensDe(QComboBox* escolha)
{
    QStringList itens;
    for (int i = 0; i < escolha->count(); ++i)
        itens << escolha->itemText(i);
    return itens;
}

// What is done in the profiles window, opened from the module's menu.
struct AcaoNosPerfis
{
    const char* nome;
    std::function<void(QDialog*)> fazer;
    bool salvar;
    QStringList mostrados; // the budget's region selector afterwards
    const char* escolhida; // its current region
    double minutos;        // of the budget as then saved
    const char* estado;    // the budget's status line ("": none)
};

void mostrar(QDialog* perfis, int linha)
{
    perfis->findChild<QListWidget*>(QStringLiteral("zelPerfisLista"))->setCurrentRow(linha);
}

void renomear(QDialog* perfis, const QString& nome)
{
    auto* campo = perfis->findChild<QLineEdit*>(QStringLiteral("zelPerfilNome"));
    campo->selectAll();
    QTest::keyClicks(campo, nome);
}

void minutos(QDialog* perfis, int valor)
{
    perfis->findChild<QSpinBox*>(QStringLiteral("zelPerfilMinMarco"))->setValue(valor);
}

class PerfisSeguidos : public EditorDoOrcamento
{
};

TEST_F(PerfisSeguidos, salvarOsPerfisAtualizaOOrcamentoAberto)
{
    const AcaoNosPerfis acoes[] = {
        {"renomear e editar a região do orçamento",
         [](QDialog* p) {
             renomear(p, QStringLiteral("Goiania Norte"));
             minutos(p, 20);
         },
         true,
         {"Goiania Norte", "Serra"},
         "Goiania Norte",
         20,
         "Região \"Goiania Norte\" atualizada com os perfis de região salvos."},
        {"excluir a região do orçamento",
         [](QDialog* p) { clicar(p, QStringLiteral("Excluir")); },
         true,
         {"Serra", "Padrão"},
         "Padrão",
         12,
         "A região \"Padrão\" foi excluída dos perfis de região; este orçamento continua com os valores dela."},
        {"editar outra região e acrescentar uma",
         [](QDialog* p) {
             mostrar(p, 1);
             minutos(p, 30);
             clicar(p, QStringLiteral("Novo"));
         },
         true,
         {"Padrão", "Serra", "Região 3"},
         "Padrão",
         12,
         ""},
        {"renomear sem salvar",
         [](QDialog* p) { renomear(p, QStringLiteral("Goiania Norte")); },
         false,
         {"Padrão", "Serra"},
         "Padrão",
         12,
         ""},
    };
    for (const AcaoNosPerfis& a : acoes) {
        ASSERT_TRUE(gravarPerfis({regiao(QStringLiteral("Padrão"), 12), regiao(QStringLiteral("Serra"), 15)}));
        abrir();
        abrirPerfisRegiao(&host);
        QDialog* perfis = janelaAberta(QStringLiteral("zelPerfisDialog"));
        ASSERT_NE(perfis, nullptr) << a.nome;
        a.fazer(perfis);
        if (a.salvar)
            Gestos::clicarNoBotao<QPushButton>(perfis, QStringLiteral("zelPerfisSalvar"));
        responderAsAlteracoes(host, "zelSalvarAlteracoesDescartar");
        clicar(perfis, QStringLiteral("Fechar"));
        passar();

        auto* escolha = em<QComboBox>("zelOrcPerfil");
        EXPECT_EQ(itensDe(escolha), a.mostrados) << a.nome;
        EXPECT_EQ(escolha->currentText(), QString::fromUtf8(a.escolhida)) << a.nome;
        EXPECT_EQ(estado(), QString::fromUtf8(a.estado).toHtmlEscaped()) << a.nome;

        clicarEm("zelOrcSalvar");
        const std::vector<Orcamento> salvos = orcamentos();
        ASSERT_EQ(salvos.size(), 1u) << a.nome;
        EXPECT_EQ(salvos.front().perfil.nome, QString::fromUtf8(a.escolhida)) << a.nome;
        EXPECT_EQ(salvos.front().perfil.minutosPorMarco, a.minutos) << a.nome;

        janela->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(apagarOrcamento(salvos.front().id));
    }
}

// The first budget, as a new user meets it: the banner's "Perfis de
// região...", the only region renamed and its monuments made slower. The
// budget prices with the new figures at once and is saved with them.
TEST_F(PerfisSeguidos, primeiroOrcamentoRenomeiaARegiaoPeloAviso)
{
    abrir();
    clicarEm("zelOrcAddTrecho");
    passar();
    auto* marcos = qobject_cast<QSpinBox*>(trechos()->cellWidget(0, 2));
    ASSERT_NE(marcos, nullptr);
    marcos->setValue(6);
    passar();
    const QString antes = em<QLabel>("zelOrcTotalTrechos")->text();

    clicar(janela, QStringLiteral("Perfis de região..."));
    QDialog* perfis = janelaAberta(QStringLiteral("zelPerfisDialog"));
    ASSERT_NE(perfis, nullptr);
    renomear(perfis, QStringLiteral("Goiania Norte"));
    minutos(perfis, 20);
    Gestos::clicarNoBotao<QPushButton>(perfis, QStringLiteral("zelPerfisSalvar"));
    clicar(perfis, QStringLiteral("Fechar"));
    passar();

    EXPECT_EQ(itensDe(em<QComboBox>("zelOrcPerfil")), QStringList{"Goiania Norte"});
    EXPECT_EQ(em<QComboBox>("zelOrcPerfil")->currentText(), QStringLiteral("Goiania Norte"));
    // 6 monuments × 20 min = 2:00 of field time instead of 6 × 12 = 1:12.
    EXPECT_TRUE(antes.endsWith(QStringLiteral("1:12 de campo"))) << antes.toStdString();
    EXPECT_TRUE(em<QLabel>("zelOrcTotalTrechos")->text().endsWith(QStringLiteral("2:00 de campo")))
        << em<QLabel>("zelOrcTotalTrechos")->text().toStdString();

    clicarEm("zelOrcSalvar");
    const std::vector<Orcamento> salvos = orcamentos();
    ASSERT_EQ(salvos.size(), 1u);
    EXPECT_EQ(salvos.front().perfil.nome, QStringLiteral("Goiania Norte"));
    EXPECT_EQ(salvos.front().perfil.minutosPorMarco, 20);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
