#include <QAbstractButton>
#include <QDialog>

#include <functional>

#include "ApoioCadastro.h"
#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "storage/CadastroTela.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// How the user leaves what the form holds.
enum class Saida { Fechar, CaixaDeFechar, Esc, Novo, OutraLinha, OutraAba };

const char* nomeDa(Saida s)
{
    switch (s) {
    case Saida::Fechar:
        return "Fechar";
    case Saida::CaixaDeFechar:
        return "caixa de fechar";
    case Saida::Esc:
        return "Esc";
    case Saida::Novo:
        return "Novo";
    case Saida::OutraLinha:
        return "outra linha";
    case Saida::OutraAba:
        return "outra aba";
    }
    return "";
}

constexpr Saida kSaidas[] = {Saida::Fechar, Saida::Novo,       Saida::CaixaDeFechar,
                             Saida::Esc,    Saida::OutraLinha, Saida::OutraAba};

class AlteracoesDoCadastro : public JanelaDoCadastro
{
protected:
    void SetUp() override { comecar(); }

    // Ana, a farmer, Bruno and one property, as the file holds them.
    void comecar()
    {
        Cadastro c;
        c.pessoas = {pessoaCad("a", "Ana Souza", "111.444.777-35"), pessoaCad("b", "Bruno Souza", "529.982.247-25")};
        c.pessoas[0].dados.insert("profissao", "lavradora");
        c.imoveis = {imovelCad("i", "12.345")};
        guardar(c);
        antes = lerBytes(arquivo("cadastro/cadastro.json"));
        perguntas.clear();
    }

    // The window closed or not, gone before the next one opens.
    void descartarJanela() { delete janela.data(); }

    // Each question about unsaved changes answered with the button; the
    // text it asked kept.
    void responder(const char* botao)
    {
        host.conduzirPorNome["zelSalvarAlteracoes"] = [this, botao](QDialog* d) {
            perguntas << d->property("text").toString();
            Gestos::clicarNoBotao<QAbstractButton>(d, QLatin1String(botao));
            return 0;
        };
    }

    void sair(Saida s)
    {
        switch (s) {
        case Saida::Fechar:
            clicar("zelCadFechar");
            break;
        case Saida::CaixaDeFechar:
            janela->close();
            break;
        case Saida::Esc:
            QTest::keyClick(janela, Qt::Key_Escape);
            break;
        case Saida::Novo:
            clicar("zelCadNovo");
            break;
        case Saida::OutraLinha:
            selecionar(1);
            break;
        case Saida::OutraAba:
            abas()->setCurrentIndex(AbaImoveis);
            break;
        }
    }

    static bool fecha(Saida s) { return s == Saida::Fechar || s == Saida::CaixaDeFechar || s == Saida::Esc; }

    bool aberta() { return janela && janela->isVisible(); }
    bool arquivoComoAntes() { return lerBytes(arquivo("cadastro/cadastro.json")) == antes; }

    QByteArray antes;
    QStringList perguntas;
};

// An existing person's profession edited, then every way out: asked once,
// and each answer does what it says.
TEST_F(AlteracoesDoCadastro, cadaSaidaComAlteracaoPerguntaECadaRespostaFazOQueDiz)
{
    for (const Saida s : kSaidas) {
        for (const char* resposta :
             {"zelSalvarAlteracoesCancelar", "zelSalvarAlteracoesDescartar", "zelSalvarAlteracoesSalvar"}) {
            SCOPED_TRACE(std::string(nomeDa(s)) + " / " + resposta);
            comecar();
            ASSERT_TRUE(abrir());
            selecionar(0);
            campo("profissao")->setText("agricultora");
            responder(resposta);

            sair(s);

            ASSERT_EQ(perguntas.size(), 1);
            EXPECT_EQ(perguntas[0], "Há alterações não salvas: cadastro de Ana Souza.");
            const QString cancelar = "zelSalvarAlteracoesCancelar";
            if (cancelar == resposta) {
                EXPECT_TRUE(aberta());
                EXPECT_TRUE(arquivoComoAntes());
                EXPECT_EQ(campo("profissao")->text(), "agricultora");
                EXPECT_EQ(campo("nome")->text(), "Ana Souza");
                EXPECT_EQ(abas()->currentIndex(), AbaPessoas);
                EXPECT_EQ(linhaAtual(), 0) << "a seleção fica na pessoa que se edita";
                EXPECT_TRUE(tabela()->selectionModel()->isRowSelected(0));
                descartarJanela();
                continue;
            }
            const bool salvou = QString("zelSalvarAlteracoesSalvar") == resposta;
            EXPECT_EQ(cadastro().pessoa("a")->dados.value("profissao"), salvou ? "agricultora" : "lavradora");
            EXPECT_EQ(arquivoComoAntes(), !salvou);
            EXPECT_EQ(aberta(), !fecha(s));
            if (s == Saida::Novo) {
                EXPECT_TRUE(campo("nome")->text().isEmpty());
            }
            if (s == Saida::OutraLinha) {
                EXPECT_EQ(campo("nome")->text(), "Bruno Souza");
                EXPECT_EQ(linhaAtual(), 1);
            }
            if (s == Saida::OutraAba) {
                EXPECT_EQ(abas()->currentIndex(), AbaImoveis);
            }
            descartarJanela();
        }
    }
}

// Only the spouse chosen, then every way out: asked too, and "Salvar" keeps
// the choice.
TEST_F(AlteracoesDoCadastro, soOConjugeEscolhidoTambemPergunta)
{
    for (const Saida s : kSaidas) {
        SCOPED_TRACE(nomeDa(s));
        comecar();
        ASSERT_TRUE(abrir());
        selecionar(0);
        const int bruno = conjuge()->findData("b");
        ASSERT_GE(bruno, 0);
        conjuge()->setCurrentIndex(bruno);
        responder("zelSalvarAlteracoesSalvar");

        sair(s);

        EXPECT_EQ(perguntas, QStringList{"Há alterações não salvas: cadastro de Ana Souza."});
        EXPECT_EQ(cadastro().pessoa("a")->conjuge, "b");
        descartarJanela();
    }
}

// A person picked, a tab changed, a search typed: the window's own fills are
// no change, and no way out asks.
TEST_F(AlteracoesDoCadastro, semAlteracaoNenhumaSaidaPergunta)
{
    responder("zelSalvarAlteracoesCancelar");
    for (const Saida s : kSaidas) {
        SCOPED_TRACE(nomeDa(s));
        ASSERT_TRUE(abrir());
        selecionar(0);
        procurar("Ana");
        procurar("");
        campo("profissao")->setText("  lavradora "); // blanks around are no change
        sair(s);
        EXPECT_TRUE(perguntas.isEmpty());
        EXPECT_EQ(aberta(), !fecha(s));
        descartarJanela();
    }
    EXPECT_TRUE(arquivoComoAntes());
}

// "Novo", a name and a CPF typed, another row clicked: the entry is not lost.
TEST_F(AlteracoesDoCadastro, pessoaNovaDigitadaNaoSomeAoClicarEmOutraLinha)
{
    ASSERT_TRUE(abrir());
    clicar("zelCadNovo");
    campo("nome")->setText("Carla Lima");
    campo("cpf")->setText("390.533.447-05");

    responder("zelSalvarAlteracoesCancelar");
    selecionar(1);
    ASSERT_EQ(perguntas, QStringList{"Há alterações não salvas: cadastro novo."});
    EXPECT_FALSE(tabela()->selectionModel()->hasSelection()) << "a pessoa nova continua a que se edita";
    EXPECT_EQ(campo("nome")->text(), "Carla Lima");
    EXPECT_EQ(campo("cpf")->text(), "390.533.447-05");
    EXPECT_TRUE(arquivoComoAntes());

    responder("zelSalvarAlteracoesSalvar");
    selecionar(1);
    EXPECT_EQ(perguntas.size(), 2);
    const Cadastro depois = cadastro();
    ASSERT_EQ(depois.pessoas.size(), 3u);
    EXPECT_EQ(depois.pessoas.back().nome(), "Carla Lima");
    EXPECT_EQ(depois.pessoas.back().cpf(), "390.533.447-05");
    EXPECT_EQ(depois.pessoas.back().origem, "manual");
    EXPECT_EQ(campo("nome")->text(), "Bruno Souza") << "e a linha clicada é mostrada";
    EXPECT_EQ(linhaAtual(), 1);
}

// "Salvar" in the question with a value that fails: nothing is written, the
// window stays on what was typed and says why.
TEST_F(AlteracoesDoCadastro, salvarNaPerguntaComValorErradoFicaNoFormulario)
{
    ASSERT_TRUE(abrir());
    clicar("zelCadNovo");
    campo("nome")->setText("Carla Lima");
    campo("cpf")->setText("418.237.650-18");
    responder("zelSalvarAlteracoesSalvar");
    for (const Saida s : kSaidas) {
        SCOPED_TRACE(nomeDa(s));
        sair(s);
        EXPECT_TRUE(aberta());
        EXPECT_EQ(estado(), "CPF/CNPJ: os dígitos verificadores do CPF não conferem.");
        EXPECT_TRUE(estadoEmErro());
        EXPECT_EQ(campo("nome")->text(), "Carla Lima");
        EXPECT_EQ(campo("cpf")->text(), "418.237.650-18");
        EXPECT_EQ(abas()->currentIndex(), AbaPessoas);
        EXPECT_FALSE(tabela()->selectionModel()->hasSelection());
        EXPECT_TRUE(arquivoComoAntes());
    }
    EXPECT_EQ(perguntas.size(), int(std::size(kSaidas)));
}

// Each field of either form with a value no one could mean: "Salvar" refuses
// it naming the field, puts the cursor there, keeps everything typed and
// writes nothing, so nothing is marked "Conferido".
TEST_F(AlteracoesDoCadastro, cadaCampoComValorErradoERecusadoENomeado)
{
    const struct
    {
        int aba;
        const char* campo;
        const char* valor;
        const char* recusa; // its beginning
    } casos[] = {
        {AbaPessoas, "nome", "", "Nome: informe o nome."},
        {AbaPessoas, "cpf", "418.237.650-18", "CPF/CNPJ: os dígitos verificadores do CPF não conferem."},
        {AbaPessoas, "cpf", "123", "CPF/CNPJ: "},
        {AbaPessoas, "nascimento", "31/02/1960", "Nascimento: "},
        {AbaPessoas, "rg", "abc", "RG e órgão emissor: "},
        {AbaImoveis, "numero", "12a34", "Número (matrícula/transcrição): "},
        {AbaImoveis, "numero", "", "Informe o número da matrícula ou transcrição."},
        {AbaImoveis, "cns", "02x547", "CNS do cartório: "},
        {AbaImoveis, "uf", "ZZ", "UF: "},
        {AbaImoveis, "ccir", "95o.041", "CCIR: "},
        {AbaImoveis, "nirf", "abc", "NIRF (ITR): "},
    };
    ASSERT_TRUE(abrir());
    for (const bool nova : {true, false}) {
        for (const auto& k : casos) {
            SCOPED_TRACE(std::string(nova ? "novo: " : "existente: ") + k.campo + " = " + k.valor);
            abas()->setCurrentIndex(k.aba);
            if (nova)
                clicar("zelCadNovo");
            else
                selecionar(0);
            if (k.aba == AbaPessoas) {
                campo("nome")->setText("Carla Lima");
                campo("cpf")->setText("390.533.447-05");
            } else {
                campo("numero")->setText("54.321");
            }
            campo(k.campo)->setText(QString::fromUtf8(k.valor));
            // A form made anew is shown once the window's events run.
            ASSERT_TRUE(esperarAte([&] { return campo(k.campo)->isVisible(); }));

            clicar("zelCadSalvar");
            EXPECT_TRUE(estado().startsWith(QString::fromUtf8(k.recusa))) << estado().toStdString();
            EXPECT_TRUE(estadoEmErro());
            EXPECT_EQ(janela->focusWidget(), campo(k.campo));
            EXPECT_EQ(campo(k.campo)->text(), QString::fromUtf8(k.valor));
            EXPECT_TRUE(arquivoComoAntes());

            // Left without saving, so the next case starts clean.
            responder("zelSalvarAlteracoesDescartar");
            abas()->setCurrentIndex(k.aba == AbaPessoas ? AbaImoveis : AbaPessoas);
        }
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
