#include "ApoioCadastro.h"
#include "storage/Armazem.h"

using namespace Zelvar;

namespace {

QStringList nomesNoArquivo()
{
    QStringList nomes;
    for (const PessoaCad& p : cadastro().pessoas)
        nomes << p.nome();
    return nomes;
}

class Acoes : public JanelaDoCadastro
{
protected:
    void SetUp() override
    {
        Cadastro c;
        c.pessoas = {pessoaCad("a", "Ana Souza", "111.444.777-35"), pessoaCad("b", "Bruno Souza", "529.982.247-25"),
                     pessoaCad("d", "Davi Rocha")};
        c.pessoas[0].conjuge = "b";
        c.pessoas[1].conjuge = "a";
        c.imoveis = {imovelCad("i", "12.345", {"a", "b"})};
        guardar(c);
    }

    // The questions the host was asked, as "title: question".
    QStringList perguntas()
    {
        QStringList p;
        for (const HostSimulado::Chamada& c : host.chamadasDe("perguntarSimNao"))
            p << c.argumentos.join(": ");
        return p;
    }
};

TEST_F(Acoes, salvarRecusaSemNomeECpfOuSemNumero)
{
    ASSERT_TRUE(abrir());
    const QByteArray antes = lerBytes(arquivo("cadastro/cadastro.json"));
    const struct
    {
        int aba;
        const char* campo;
        const char* valor;
        const char* recusa;
    } casos[] = {
        {0, "nome", "   ", "Informe o nome ou o CPF."},
        {2, "cpf", "sem CPF", "Informe o nome ou o CPF."},
        {1, "numero", "s/n", "Informe o número da matrícula ou transcrição."},
    };
    for (const auto& k : casos) {
        abas()->setCurrentIndex(k.aba);
        campo(k.campo)->setText(k.valor);
        clicar("zelCadSalvar");
        EXPECT_EQ(estado(), k.recusa) << k.aba;
        EXPECT_FALSE(estadoEmErro());
        EXPECT_EQ(lerBytes(arquivo("cadastro/cadastro.json")), antes) << k.aba;
    }
}

TEST_F(Acoes, salvarAPessoaMostradaGuardaOQueOAssistenteGravouNoMeioTempo)
{
    ASSERT_TRUE(abrir());
    selecionar(2);
    campo("profissao")->setText("  lavrador ");

    // The wizard records someone while the window is open.
    Cadastro outro = cadastro();
    outro.pessoas.push_back(pessoaCad("e", "Eva Lima", "390.533.447-05"));
    guardar(outro);

    clicar("zelCadSalvar");
    EXPECT_EQ(estado(), "Salvo.");
    const Cadastro depois = cadastro();
    EXPECT_EQ(nomesNoArquivo(), (QStringList{"Ana Souza", "Bruno Souza", "Davi Rocha", "Eva Lima"}));
    EXPECT_EQ(depois.pessoa("d")->dados.value("profissao"), "lavrador");
    EXPECT_EQ(depois.pessoa("d")->conferido, QDate::currentDate());
    EXPECT_EQ(abas()->tabText(0), "Pessoas (4)");
    EXPECT_EQ(campo("nome")->text(), "Davi Rocha") << "a entrada salva continua no formulário";
    EXPECT_EQ(tabela()->currentRow(), 2);
}

TEST_F(Acoes, conjugeTrocadoSoltaOAntigoEPrendeONovo)
{
    ASSERT_TRUE(abrir());
    selecionar(0);
    conjuge()->setCurrentIndex(conjuge()->findData("d"));
    clicar("zelCadSalvar");
    Cadastro c = cadastro();
    EXPECT_EQ(c.pessoa("a")->conjuge, "d");
    EXPECT_EQ(c.pessoa("d")->conjuge, "a");
    EXPECT_EQ(c.pessoa("b")->conjuge, "");
    EXPECT_EQ(coluna(3), (QStringList{"Davi Rocha", "\u2014", "Ana Souza"}));

    conjuge()->setCurrentIndex(0);
    clicar("zelCadSalvar");
    c = cadastro();
    EXPECT_EQ(c.pessoa("a")->conjuge, "");
    EXPECT_EQ(c.pessoa("d")->conjuge, "");
}

TEST_F(Acoes, novoNosDuplicadosVoltaParaPessoasEAcrescenta)
{
    Cadastro c = cadastro();
    c.pessoas.push_back(pessoaCad("a2", "Ana Souza", "111.444.777-35"));
    guardar(c);
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(2);
    selecionar(0);
    clicar("zelCadNovo");
    EXPECT_EQ(abas()->currentIndex(), 0);
    EXPECT_EQ(tabela()->currentRow(), -1);
    EXPECT_TRUE(tabela()->selectedItems().isEmpty());
    EXPECT_TRUE(campo("nome")->text().isEmpty());
    EXPECT_EQ(estado(), "Preencha e clique em Salvar.");

    campo("nome")->setText("Fábio Nunes");
    conjuge()->setCurrentIndex(conjuge()->findData("d"));
    clicar("zelCadSalvar");
    c = cadastro();
    ASSERT_EQ(c.pessoas.size(), 5u);
    const PessoaCad& f = c.pessoas.back();
    EXPECT_EQ(f.nome(), "Fábio Nunes");
    EXPECT_EQ(f.origem, "manual");
    EXPECT_EQ(f.conjuge, "d");
    EXPECT_EQ(c.pessoa("d")->conjuge, f.id);
    EXPECT_EQ(campo("nome")->text(), "Fábio Nunes");
}

TEST_F(Acoes, salvarNosDuplicadosSalvaAPessoaMostrada)
{
    Cadastro c = cadastro();
    c.pessoas.push_back(pessoaCad("a2", "Ana Souza", "111.444.777-35"));
    guardar(c);
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(2);
    selecionar(0);
    EXPECT_EQ(campo("nome")->text(), "Ana Souza");
    campo("rg")->setText("9.999 SSP/GO");
    clicar("zelCadSalvar");
    EXPECT_EQ(estado(), "Salvo.");
    EXPECT_EQ(cadastro().pessoa("a")->dados.value("rg"), "9.999 SSP/GO");
    EXPECT_EQ(cadastro().pessoas.size(), 4u);
}

TEST_F(Acoes, imovelNovoEMatriculaSemTitulares)
{
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(1);
    clicar("zelCadNovo");
    EXPECT_EQ(abas()->currentIndex(), 1);
    campo("numero")->setText("4.321");
    campo("denominacao")->setText("Sítio Ipê");
    clicar("zelCadSalvar");
    EXPECT_EQ(estado(), "Salvo.");
    const Cadastro c = cadastro();
    ASSERT_EQ(c.imoveis.size(), 2u);
    EXPECT_EQ(c.imoveis[1].tipo, 0);
    EXPECT_TRUE(c.imoveis[1].titulares.isEmpty());
    EXPECT_FALSE(c.imoveis[1].certidao.isValid());
    EXPECT_EQ(coluna(0).last(), "Matrícula 4.321 \u00B7 Sítio Ipê");
    EXPECT_EQ(abas()->tabText(1), "Imóveis (2)");
}

TEST_F(Acoes, excluirPerguntaAntes)
{
    ASSERT_TRUE(abrir());
    clicar("zelCadExcluir");
    EXPECT_EQ(estado(), "Escolha na lista.");
    EXPECT_TRUE(perguntas().isEmpty());

    selecionar(0);
    host.responderSimNao = [](const QString&, const QString&) { return false; };
    clicar("zelCadExcluir");
    EXPECT_EQ(perguntas(), QStringList{"Excluir (LGPD): Excluir Ana Souza do cadastro e os documentos dela do Banco "
                                       "de Documentos? Não dá para desfazer."});
    EXPECT_EQ(cadastro().pessoas.size(), 3u);

    host.responderSimNao = [](const QString&, const QString&) { return true; };
    clicar("zelCadExcluir");
    EXPECT_EQ(estado(), "Excluído.");
    const Cadastro c = cadastro();
    EXPECT_EQ(nomesNoArquivo(), (QStringList{"Bruno Souza", "Davi Rocha"}));
    EXPECT_EQ(c.pessoa("b")->conjuge, "");
    EXPECT_EQ(c.imoveis[0].titulares, QStringList{"b"});
    EXPECT_TRUE(campo("nome")->text().isEmpty());
    EXPECT_EQ(abas()->tabText(0), "Pessoas (2)");
}

TEST_F(Acoes, excluirImovelDeixaOsTitulares)
{
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(1);
    selecionar(0);
    host.responderSimNao = [](const QString&, const QString&) { return true; };
    clicar("zelCadExcluir");
    EXPECT_EQ(perguntas(), QStringList{"Excluir: Excluir o imóvel 12.345 do cadastro?"});
    EXPECT_EQ(estado(), "Excluído.");
    EXPECT_TRUE(cadastro().imoveis.empty());
    EXPECT_EQ(cadastro().pessoas.size(), 3u);
    EXPECT_EQ(tabela()->rowCount(), 0);
}

TEST_F(Acoes, excluirOQueOutroJaApagouNaoPergunta)
{
    ASSERT_TRUE(abrir());
    selecionar(2);
    abas()->setCurrentIndex(1); // the entry goes with the tab
    clicar("zelCadExcluir");
    EXPECT_EQ(estado(), "Escolha na lista.");
    EXPECT_TRUE(perguntas().isEmpty());
}

TEST_F(Acoes, juntarSemLinhaEscolhidaJuntaOPrimeiroPar)
{
    Cadastro c = cadastro();
    c.pessoas.push_back(pessoaCad("d2", "DAVI ROCHA", "", QDate::currentDate().addDays(1)));
    c.pessoas.push_back(pessoaCad("b2", "Bruno S.", "52998224725"));
    c.imoveis[0].titulares = {"a", "b2"};
    guardar(c);
    ASSERT_TRUE(abrir());
    abas()->setCurrentIndex(2);
    ASSERT_EQ(coluna(0), (QStringList{"Bruno Souza", "Davi Rocha"}));
    clicar("zelCadJuntar");
    EXPECT_EQ(estado(), "Juntado.");
    EXPECT_TRUE(host.chamadasDe("perguntarSimNao").isEmpty());
    c = cadastro();
    EXPECT_EQ(c.pessoa("b2"), nullptr);
    EXPECT_EQ(c.imoveis[0].titulares, (QStringList{"a", "b"}));
    EXPECT_EQ(coluna(0), QStringList{"Davi Rocha"});

    // Neither has a CPF: the one checked later stays.
    clicar("zelCadJuntar");
    c = cadastro();
    EXPECT_EQ(c.pessoa("d"), nullptr);
    ASSERT_NE(c.pessoa("d2"), nullptr);
    EXPECT_EQ(abas()->tabText(2), "Duplicados (0)");
    EXPECT_FALSE(em<QPushButton>("zelCadJuntar")->isEnabled());
}

TEST_F(Acoes, trazerDoDesenhoContaEMostra)
{
    ASSERT_TRUE(abrir());
    clicar("zelCadDoDesenho");
    EXPECT_EQ(estado(), "Abra um desenho primeiro.");
    EXPECT_EQ(cadastro().pessoas.size(), 3u);

    host.definirDesenho(DesenhoSimulado::amostra());
    clicar("zelCadDoDesenho");
    EXPECT_EQ(estado(), "9 pessoa(s) do desenho aberto gravadas ou atualizadas.");
    EXPECT_EQ(cadastro().pessoas.size(), 12u);
    EXPECT_EQ(abas()->tabText(0), "Pessoas (12)");
    EXPECT_TRUE(coluna(0).contains("Sebastião Pereira de Almeida"));
    EXPECT_TRUE(coluna(0).contains("José Antônio Ribeiro"));
}

TEST_F(Acoes, discoQueNaoAceitaGravarMostraCadaFalha)
{
    ASSERT_TRUE(abrir());
    host.definirDesenho(DesenhoSimulado::amostra());
    host.responderSimNao = [](const QString&, const QString&) { return true; };
    const struct
    {
        const char* caso;
        int aba;
        int linha;
        const char* botao;
    } casos[] = {
        {"salvar", 0, 2, "zelCadSalvar"},
        {"excluir", 0, 2, "zelCadExcluir"},
        {"trazer", 0, -1, "zelCadDoDesenho"},
        {"juntar", 2, -1, "zelCadJuntar"},
    };
    Cadastro c = cadastro();
    c.pessoas.push_back(pessoaCad("d2", "Davi Rocha"));
    guardar(c);
    const QByteArray comPar = lerBytes(arquivo("cadastro/cadastro.json"));
    ativar();
    for (const auto& k : casos) {
        abas()->setCurrentIndex(k.aba);
        if (k.linha >= 0)
            selecionar(k.linha);
        {
            LimiteDeArquivo disco(0);
            clicar(k.botao);
        }
        EXPECT_TRUE(estado().startsWith("Não foi possível gravar o cadastro.")) << k.caso << estado().toStdString();
        EXPECT_TRUE(estadoEmErro()) << k.caso;
        EXPECT_EQ(lerBytes(arquivo("cadastro/cadastro.json")), comPar) << k.caso;
        ativar(); // the window shows the file again
    }
}

} // namespace
