#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

#include "ApoioJanelas.h"
#include "budget/Orcamento.h"
#include "budget_windows/OrcamentoJanelas.h"
#include "storage/Escritorio.h"
#include "storage/Listas.h"
#include "storage/Orcamentos.h"

// What becomes of typed work when a budget window is left: with changes not
// yet saved the engineer is asked, and each answer does what it says; a
// value that fails its check is refused where it was typed, named, and kept.
namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// One window of the module: how it opens, a change typed into it as the
// engineer types, and whether that change is in the data folder.
struct JanelaComFormulario
{
    const char* nome;
    std::function<void()> preparar; // what must be stored before it opens
    std::function<void(QuarvelHost*)> abrir;
    const char* objeto;
    std::function<void(QDialog*)> digitar;
    std::function<bool()> guardouODigitado;
};

QLineEdit* linha(QDialog* janela, const char* nome)
{
    return janela->findChild<QLineEdit*>(QString::fromLatin1(nome));
}

void digitarEm(QDialog* janela, const char* nome, const QString& texto)
{
    QLineEdit* campo = linha(janela, nome);
    ASSERT_NE(campo, nullptr) << nome;
    campo->selectAll();
    QTest::keyClicks(campo, texto);
}

Orcamento orcamentoGuardadoDeAmostra()
{
    Orcamento o;
    o.cliente = QStringLiteral("Rui Prado");
    o.imovel = QStringLiteral("Sítio Aroeira");
    EXPECT_TRUE(gravarOrcamento(o));
    return o;
}

bool guardouOrcamentoDeAna()
{
    for (const Orcamento& o : orcamentos())
        if (o.cliente == QStringLiteral("Ana Souza") && o.telefone == QStringLiteral("(62) 98765-4321"))
            return true;
    return false;
}

template <typename Item> bool temNome(const std::vector<Item>& lista, const QString& nome)
{
    for (const auto& item : lista)
        if (item.nome == nome)
            return true;
    return false;
}

std::vector<JanelaComFormulario> janelas()
{
    return {
        {"orçamento novo", [] {}, abrirNovoOrcamento, "zelOrcamentoDialog",
         [](QDialog* j) {
             digitarEm(j, "zelOrcCliente", QStringLiteral("Ana Souza"));
             digitarEm(j, "zelOrcTelefone", QStringLiteral("(62) 98765-4321"));
         },
         guardouOrcamentoDeAna},
        {"escritório", [] {}, abrirEscritorio, "zelEscritorioDialog",
         [](QDialog* j) { digitarEm(j, "zelEscTelefone", QStringLiteral("(62) 3201-4455")); },
         [] { return escritorio().telefone == QStringLiteral("(62) 3201-4455"); }},
        {"perfis de região", [] {}, abrirPerfisRegiao, "zelPerfisDialog",
         [](QDialog* j) { digitarEm(j, "zelPerfilNome", QStringLiteral("Serra")); },
         [] { return temNome(perfis(), QStringLiteral("Serra")); }},
        {"tipos de serviço", [] {}, abrirTiposServico, "zelTiposDialog",
         [](QDialog* j) { digitarEm(j, "zelTipoNome", QStringLiteral("Desmembramento")); },
         [] { return temNome(tiposServico(), QStringLiteral("Desmembramento")); }},
        {"real × previsto", [] { orcamentoGuardadoDeAmostra(); }, abrirRealPrevisto, "zelRealPrevistoDialog",
         [](QDialog* j) {
             auto* horas = j->findChild<QDoubleSpinBox*>(QStringLiteral("zelRealHoras"));
             horas->selectAll();
             QTest::keyClicks(horas, QStringLiteral("12"));
         },
         [] {
             const std::vector<Orcamento> todos = orcamentos();
             return !todos.empty() && todos.front().horasRastreioReal == 12;
         }},
    };
}

// The ways out every such window has.
struct Saida
{
    const char* nome;
    std::function<void(QDialog*)> sair;
};

const std::vector<Saida>& saidas()
{
    static const std::vector<Saida> todas = {
        {"Fechar", [](QDialog* j) { clicar(j, QStringLiteral("Fechar")); }},
        {"caixa de fechar", [](QDialog* j) { j->close(); }},
        {"Esc", [](QDialog* j) { QTest::keyClick(j, Qt::Key_Escape); }},
    };
    return todas;
}

// Each answer to the question: whether the window may go on (close, or
// show another budget) and whether what was typed is then stored.
struct Resposta
{
    const char* botao;
    bool deixa;
    bool guarda;
};
const Resposta kRespostas[] = {
    {"zelSalvarAlteracoesCancelar", false, false},
    {"zelSalvarAlteracoesDescartar", true, false},
    {"zelSalvarAlteracoesSalvar", true, true},
};

class AlteracoesNaoSalvas : public JanelaDoOrcamento
{
protected:
    void responder(const char* botao) { responderAsAlteracoes(host, botao, &perguntas); }

    // Opens the window; null, with the test failed, when it did not open.
    QDialog* abrir(const JanelaComFormulario& j)
    {
        j.abrir(&host);
        QDialog* janela = janelaAberta(QString::fromLatin1(j.objeto));
        EXPECT_NE(janela, nullptr) << j.nome;
        return janela;
    }

    // A new budget's editor with the client's name typed.
    QDialog* orcamentoDeAna()
    {
        abrirNovoOrcamento(&host);
        QDialog* janela = janelaAberta(QStringLiteral("zelOrcamentoDialog"));
        if (janela)
            digitarEm(janela, "zelOrcCliente", QStringLiteral("Ana Souza"));
        return janela;
    }

    // Every window closed, whatever it held, before the next case opens
    // its own.
    void fecharTudo()
    {
        responder("zelSalvarAlteracoesDescartar");
        fecharJanelas();
    }

    int perguntas = 0;
};

TEST_F(AlteracoesNaoSalvas, semNadaDigitadoCadaSaidaFechaSemPerguntar)
{
    responder("zelSalvarAlteracoesCancelar");
    for (const JanelaComFormulario& j : janelas()) {
        j.preparar();
        for (const Saida& s : saidas()) {
            QPointer<QDialog> janela = abrir(j);
            ASSERT_TRUE(janela);
            s.sair(janela);
            EXPECT_TRUE(!janela || !janela->isVisible()) << j.nome << " · " << s.nome;
            EXPECT_EQ(perguntas, 0) << j.nome << " · " << s.nome;
        }
    }
}

TEST_F(AlteracoesNaoSalvas, cadaSaidaComODigitadoPerguntaECadaRespostaFazOQueDiz)
{
    for (const JanelaComFormulario& j : janelas())
        for (const Saida& s : saidas())
            for (const Resposta& r : kRespostas) {
                const std::string caso = std::string(j.nome) + " · " + s.nome + " · " + r.botao;
                fecharTudo();
                QDir(pasta()).removeRecursively();
                j.preparar();
                responder(r.botao);
                perguntas = 0;
                QPointer<QDialog> janela = abrir(j);
                ASSERT_TRUE(janela) << caso;
                j.digitar(janela);
                s.sair(janela);
                EXPECT_EQ(perguntas, 1) << caso;
                EXPECT_EQ(!janela || !janela->isVisible(), r.deixa) << caso;
                EXPECT_EQ(j.guardouODigitado(), r.guarda) << caso;
                if (!r.deixa) {
                    // Cancelar: everything as it was, the question again
                    // at the next way out.
                    s.sair(janela);
                    EXPECT_EQ(perguntas, 2) << caso;
                }
            }
}

// A value that fails its check is no reason to lose the rest: "Salvar" in
// the question refuses it too and the window stays with everything typed.
TEST_F(AlteracoesNaoSalvas, salvarNaPerguntaComValorRecusadoFicaNaJanela)
{
    responder("zelSalvarAlteracoesSalvar");
    QPointer<QDialog> janela = orcamentoDeAna();
    ASSERT_TRUE(janela);
    digitarEm(janela, "zelOrcUf", QStringLiteral("ZZ"));
    clicar(janela, QStringLiteral("Fechar"));
    EXPECT_EQ(perguntas, 1);
    ASSERT_TRUE(janela && janela->isVisible());
    EXPECT_TRUE(janela->findChild<QLabel*>(QStringLiteral("zelOrcEstado"))->text().contains(QStringLiteral("UF:")));
    EXPECT_EQ(linha(janela, "zelOrcCliente")->text(), QStringLiteral("Ana Souza"));
    EXPECT_TRUE(orcamentos().empty());

    // Mended, the same way out saves and closes.
    digitarEm(janela, "zelOrcUf", QStringLiteral("GO"));
    clicar(janela, QStringLiteral("Fechar"));
    EXPECT_TRUE(!janela || !janela->isVisible());
    ASSERT_EQ(orcamentos().size(), 1U);
    EXPECT_EQ(orcamentos().front().uf, QStringLiteral("GO"));
}

// A budget saved is what the window holds: closing after "Salvar" asks
// nothing, and a change after it asks again.
TEST_F(AlteracoesNaoSalvas, depoisDeSalvarSoPerguntaOQueMudouDepois)
{
    responder("zelSalvarAlteracoesCancelar");
    QPointer<QDialog> janela = orcamentoDeAna();
    ASSERT_TRUE(janela);
    clicar(janela, QStringLiteral("Salvar"));
    digitarEm(janela, "zelOrcMunicipio", QStringLiteral("Pires do Rio"));
    clicar(janela, QStringLiteral("Fechar"));
    EXPECT_EQ(perguntas, 1);
    clicar(janela, QStringLiteral("Salvar"));
    clicar(janela, QStringLiteral("Fechar"));
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(!janela || !janela->isVisible());
}

// Another budget chosen in "Real × Previsto" would replace the typed hours.
TEST_F(AlteracoesNaoSalvas, outroOrcamentoNoRealPrevistoPerguntaAntes)
{
    const Orcamento primeiro = orcamentoGuardadoDeAmostra();
    const Orcamento segundo = orcamentoGuardadoDeAmostra();
    for (const Resposta& r : kRespostas) {
        fecharTudo();
        for (const Orcamento& o : {primeiro, segundo}) {
            Orcamento limpo = orcamentoGuardado(o.id);
            limpo.horasRastreioReal = 0;
            ASSERT_TRUE(gravarOrcamento(limpo));
        }
        responder(r.botao);
        perguntas = 0;
        abrirRealPrevisto(&host);
        QDialog* janela = janelaAberta(QStringLiteral("zelRealPrevistoDialog"));
        ASSERT_NE(janela, nullptr);
        auto* escolha = janela->findChild<QComboBox*>(QStringLiteral("zelRealOrcamento"));
        auto* horas = janela->findChild<QDoubleSpinBox*>(QStringLiteral("zelRealHoras"));
        const QString mostrado = escolha->currentData().toString();
        horas->selectAll();
        QTest::keyClicks(horas, QStringLiteral("12"));
        escolha->setCurrentIndex(1);
        EXPECT_EQ(perguntas, 1) << r.botao;
        EXPECT_EQ(escolha->currentData().toString() != mostrado, r.deixa) << r.botao;
        EXPECT_DOUBLE_EQ(horas->value(), r.deixa ? 0 : 12) << r.botao;
        EXPECT_EQ(orcamentoGuardado(mostrado).horasRastreioReal == 12, r.guarda) << r.botao;
    }
}

// Each typed value × a value no one could mean: refused on "Salvar", named,
// the cursor in its field, everything typed kept, nothing written.
struct CampoRecusado
{
    const char* janela;
    std::function<void(QuarvelHost*)> abrir;
    const char* campo;
    const char* valor;
    const char* rotulo;
    const char* estado;
};

TEST_F(AlteracoesNaoSalvas, valorQueNaoPassaERecusadoOndeFoiDigitado)
{
    const CampoRecusado casos[] = {
        {"zelOrcamentoDialog", abrirNovoOrcamento, "zelOrcUf", "ZZ", "UF:", "zelOrcEstado"},
        {"zelOrcamentoDialog", abrirNovoOrcamento, "zelOrcTelefone", "abcdef", "Telefone:", "zelOrcEstado"},
        {"zelOrcamentoDialog", abrirNovoOrcamento, "zelOrcCliente", "123", "Cliente:", "zelOrcEstado"},
        {"zelEscritorioDialog", abrirEscritorio, "zelEscEmpresa", "123", "Nome:", "zelEscEstado"},
        {"zelEscritorioDialog", abrirEscritorio, "zelEscDocumento", "11.222.333/0001-82", "Documento:", "zelEscEstado"},
        {"zelEscritorioDialog", abrirEscritorio, "zelEscCidade", "Lages/ZZ", "Cidade/UF:", "zelEscEstado"},
        {"zelEscritorioDialog", abrirEscritorio, "zelEscTelefone", "abcdef", "Telefone:", "zelEscEstado"},
        {"zelEscritorioDialog", abrirEscritorio, "zelEscEmail", "abc", "E-mail:", "zelEscEstado"},
        {"zelEscritorioDialog", abrirEscritorio, "zelEscCrea", "abc", "CREA:", "zelEscEstado"},
        {"zelEscritorioDialog", abrirEscritorio, "zelEscCredenciamento", "abc-1",
         "Credenciamento INCRA:", "zelEscEstado"},
    };
    for (const CampoRecusado& c : casos) {
        fecharTudo();
        c.abrir(&host);
        QDialog* janela = janelaAberta(QString::fromLatin1(c.janela));
        ASSERT_NE(janela, nullptr) << c.campo;
        // Something else typed first, which must survive the refusal.
        const char* outro = QByteArray(c.campo).startsWith("zelOrc") ? "zelOrcImovel" : "zelEscEndereco";
        digitarEm(janela, outro, QStringLiteral("Rua das Flores, 10"));
        if (QByteArray(c.campo).startsWith("zelOrc"))
            // The refusal brings the field's tab forward.
            janela->findChild<QTabWidget*>(QStringLiteral("zelOrcAbas"))->setCurrentIndex(5);
        const QMap<QString, QByteArray> antes = conteudo(pasta());
        digitarEm(janela, c.campo, QString::fromUtf8(c.valor));
        clicar(janela, QStringLiteral("Salvar"));
        const QString estado = janela->findChild<QLabel*>(QString::fromLatin1(c.estado))->text();
        EXPECT_TRUE(estado.contains(QString::fromUtf8(c.rotulo))) << c.campo << ": " << estado.toStdString();
        EXPECT_EQ(linha(janela, c.campo)->text(), QString::fromUtf8(c.valor)) << c.campo;
        EXPECT_EQ(linha(janela, outro)->text(), QStringLiteral("Rua das Flores, 10")) << c.campo;
        EXPECT_EQ(janela->focusWidget(), linha(janela, c.campo)) << c.campo;
        EXPECT_TRUE(linha(janela, c.campo)->isVisibleTo(janela)) << c.campo;
        EXPECT_EQ(conteudo(pasta()), antes) << c.campo;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
