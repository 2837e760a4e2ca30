// The registry window as an office uses it over days: a person erased under
// the LGPD is not brought back by a backup taken before, and the import says
// so; "Novo" with a CPF or a name someone already has asks, naming who, and
// never changes that person's record.

#include "ApoioCadastro.h"
#include "ApoioGestos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kCpfJose = "418.237.650-17";
const QString kCpfLucia = "246.813.579-28";

class CadastroDoEscritorio : public JanelaDoCadastro
{
protected:
    void SetUp() override
    {
        Cadastro c;
        c.pessoas = {pessoaCad("jose", "José Antônio Ribeiro", kCpfJose),
                     pessoaCad("maria", "Maria Aparecida Ribeiro", "123.456.789-09"),
                     pessoaCad("antonio", "Antônio Carlos Mendes", "987.654.321-00"),
                     pessoaCad("lucia", "Lúcia Helena Mendes", kCpfLucia)};
        ligar(c, "jose", "maria");
        ligar(c, "antonio", "lucia");
        c.imoveis = {imovelCad("fazenda", "4.321", {"antonio", "lucia"})};
        guardar(c);
    }

    static void ligar(Cadastro& c, const QString& a, const QString& b)
    {
        c.pessoa(a)->conjuge = b;
        c.pessoa(b)->conjuge = a;
    }

    // The questions the host was asked, as "title: question".
    QStringList perguntas()
    {
        QStringList p;
        for (const HostSimulado::Chamada& c : host.chamadasDe("perguntarSimNao"))
            p << c.argumentos.join(": ");
        return p;
    }

    QByteArray arquivoDoCadastro() { return lerBytes(arquivo("cadastro/cadastro.json")); }

    // A backup of the office as it stands, written to antes-da-exclusao.zip
    // by "Exportar", then Lúcia (row 3) erased with "Sim": the backup's path.
    QString exportarEExcluirLucia()
    {
        const QString zip = raiz.filePath("antes-da-exclusao.zip");
        host.responderArquivoParaSalvar = [zip](const QString&, const QString&, const QString&) { return zip; };
        clicar("zelCadExportar");
        EXPECT_TRUE(QFileInfo::exists(zip)) << estado().toStdString();
        host.responderSimNao = [](const QString&, const QString&) { return true; };
        selecionar(3);
        EXPECT_EQ(campo("nome")->text(), "Lúcia Helena Mendes");
        clicar("zelCadExcluir");
        return zip;
    }
};

TEST_F(CadastroDoEscritorio, excluidaPelaLgpdNaoVoltaComBackupAntigoEAImportacaoDiz)
{
    ASSERT_TRUE(abrir());
    const QString zip = exportarEExcluirLucia();
    EXPECT_EQ(perguntas(), QStringList{"Excluir (LGPD): Excluir Lúcia Helena Mendes do cadastro e os documentos dela "
                                       "do Banco de Documentos? Não dá para desfazer."});
    EXPECT_EQ(estado(), "Excluído.");

    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return zip; };
    // Twice: each import meets her again, and says so again.
    for (int vez = 0; vez < 2; ++vez) {
        clicar("zelCadImportar");
        EXPECT_EQ(estado(), "Importado: 0 pessoa(s) nova(s), 0 atualizada(s), 0 imóvel(is), 0 documento(s) no banco. "
                            "Nada do que já existia foi apagado. 1 pessoa excluída pela LGPD não foi trazida de volta.")
            << vez;
        const Cadastro depois = cadastro();
        QStringList nomes;
        for (const PessoaCad& p : depois.pessoas)
            nomes << p.nome();
        EXPECT_EQ(nomes, (QStringList{"José Antônio Ribeiro", "Maria Aparecida Ribeiro", "Antônio Carlos Mendes"}));
        EXPECT_TRUE(depois.pessoa("antonio")->conjuge.isEmpty()) << "o vínculo com ela não volta";
        EXPECT_EQ(depois.imovel("fazenda")->titulares, QStringList{"antonio"});
        for (const char* dela : {"Lúcia", "Lucia", "LUCIA", "246.813.579-28", "24681357928"})
            EXPECT_FALSE(arquivoDoCadastro().contains(dela)) << dela;
        EXPECT_EQ(abas()->tabText(0), "Pessoas (3)");
        EXPECT_FALSE(coluna(0).contains("Lúcia Helena Mendes"));
    }
}

// Erased, then registered again with "Sim": the backup taken before the
// erasure brings nothing of the old record into the new one, and the import
// says she was left out.
TEST_F(CadastroDoEscritorio, cadastradaDeNovoNaoRecebeOBackupDeAntesDaExclusao)
{
    Cadastro c = cadastro();
    c.pessoa("lucia")->dados.insert({{"rg", "12.345.678-9 SSP/SP"},
                                     {"filiacao", "Pedro e Ana Mendes"},
                                     {"endereco", "Rua das Flores, 10"},
                                     {"profissao", "professora"},
                                     {"estadoCivil", "casada"},
                                     {"regimeBens", "comunhão parcial"}});
    guardar(c);
    ASSERT_TRUE(abrir());
    const QString zip = exportarEExcluirLucia();
    ASSERT_EQ(estado(), "Excluído.");
    clicar("zelCadNovo");
    campo("nome")->setText("Lúcia Helena Mendes");
    campo("cpf")->setText(kCpfLucia);
    clicar("zelCadSalvar");
    ASSERT_EQ(estado(), "Salvo.");

    host.responderArquivoParaAbrir = [&](const QString&, const QString&) { return zip; };
    clicar("zelCadImportar");
    EXPECT_EQ(estado(), "Importado: 0 pessoa(s) nova(s), 0 atualizada(s), 0 imóvel(is), 0 documento(s) no banco. "
                        "Nada do que já existia foi apagado. 1 pessoa excluída pela LGPD não foi trazida de volta.");
    const Cadastro depois = cadastro();
    ASSERT_EQ(depois.pessoas.size(), 4u);
    const PessoaCad& ela = depois.pessoas.back();
    EXPECT_EQ(ela.dados, (QMap<QString, QString>{{"nome", "Lúcia Helena Mendes"}, {"cpf", kCpfLucia}}));
    EXPECT_TRUE(ela.conjuge.isEmpty());
    EXPECT_TRUE(depois.pessoa("antonio")->conjuge.isEmpty()) << "o vínculo com o registro apagado não volta";
    EXPECT_EQ(depois.imovel("fazenda")->titulares, QStringList{"antonio"});
    EXPECT_EQ(campo("rg")->text(), "");
}

// "Novo", typed and saved, against what the registry holds: each row says
// what the engineer answers, what is asked and what the window shows; no
// one else's record changes, links included.
TEST_F(CadastroDoEscritorio, novoComCpfOuNomeDeOutraPessoaPerguntaENaoMudaNinguem)
{
    const QString cpfDoJose = "Novo cadastro: O CPF/CNPJ 418.237.650-17 já é de José Antônio Ribeiro, no cadastro. "
                              "Abrir o cadastro de José Antônio Ribeiro? O que foi digitado aqui não será gravado.";
    const QString nomeDaMaria =
        "Novo cadastro: Já há Maria Aparecida Ribeiro (123.456.789-09) no cadastro. É a mesma pessoa? Sim abre o "
        "cadastro de Maria Aparecida Ribeiro sem gravar o que foi digitado; Não cadastra outra pessoa com o mesmo "
        "nome.";
    const struct
    {
        const char* caso;
        const char* nome;
        QString cpf;
        bool resposta;
        QStringList perguntas;
        QString estado;
        const char* formulario; // the name the form shows afterwards
        bool acrescenta;        // a new person was written
    } casos[] = {
        {"o CPF de José, não abrir",
         "Jose Ribeiro Filho",
         kCpfJose,
         false,
         {cpfDoJose},
         "O CPF/CNPJ 418.237.650-17 já é de José Antônio Ribeiro; nada foi gravado. Abra o cadastro de José Antônio "
         "Ribeiro para alterá-lo.",
         "Jose Ribeiro Filho",
         false},
        {"o CPF de José, abrir",
         "Jose Ribeiro Filho",
         kCpfJose,
         true,
         {cpfDoJose},
         "Este é o cadastro de José Antônio Ribeiro; nada foi alterado.",
         "José Antônio Ribeiro",
         false},
        {"o nome de Maria, a mesma pessoa",
         "Maria Aparecida Ribeiro",
         "",
         true,
         {nomeDaMaria},
         "Este é o cadastro de Maria Aparecida Ribeiro; nada foi alterado.",
         "Maria Aparecida Ribeiro",
         false},
        {"o nome de Maria, outra pessoa",
         "maria aparecida ribeiro",
         "",
         false,
         {nomeDaMaria},
         "Salvo.",
         "maria aparecida ribeiro",
         true},
        {"uma pessoa nova", "Eva Lima", "135.792.468-28", false, {}, "Salvo.", "Eva Lima", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        SetUp();
        const QByteArray antes = arquivoDoCadastro();
        const Cadastro doEscritorio = cadastro();
        ASSERT_TRUE(abrir());
        const size_t perguntadas = host.chamadasDe("perguntarSimNao").size();
        host.responderSimNao = [&](const QString&, const QString&) { return k.resposta; };
        clicar("zelCadNovo");
        campo("nome")->setText(QString::fromUtf8(k.nome));
        campo("cpf")->setText(k.cpf);
        clicar("zelCadSalvar");

        EXPECT_EQ(perguntas().mid(qsizetype(perguntadas)), k.perguntas);
        EXPECT_EQ(estado(), k.estado);
        EXPECT_EQ(campo("nome")->text(), QString::fromUtf8(k.formulario));
        const Cadastro depois = cadastro();
        ASSERT_EQ(depois.pessoas.size(), doEscritorio.pessoas.size() + (k.acrescenta ? 1 : 0));
        for (size_t i = 0; i < doEscritorio.pessoas.size(); ++i)
            EXPECT_EQ(depois.pessoas[i], doEscritorio.pessoas[i]) << doEscritorio.pessoas[i].id.toStdString();
        if (!k.acrescenta)
            EXPECT_EQ(arquivoDoCadastro(), antes);
        delete janela.data();
    }
}

// Someone erased under the LGPD typed again: the window asks before bringing
// the person back, and "Não" writes nothing.
TEST_F(CadastroDoEscritorio, novoDeAlguemExcluidoPerguntaAntes)
{
    ASSERT_TRUE(abrir());
    host.responderSimNao = [](const QString&, const QString&) { return true; };
    selecionar(3);
    clicar("zelCadExcluir");
    ASSERT_EQ(estado(), "Excluído.");
    const QByteArray excluida = arquivoDoCadastro();

    for (const bool resposta : {false, true}) {
        host.responderSimNao = [&](const QString&, const QString&) { return resposta; };
        clicar("zelCadNovo");
        campo("nome")->setText("Lúcia H. Mendes");
        campo("cpf")->setText(kCpfLucia);
        clicar("zelCadSalvar");
        EXPECT_EQ(perguntas().last(), "Novo cadastro: Uma pessoa com este CPF/CNPJ ou este nome foi excluída do "
                                      "cadastro pela LGPD em "
                                          + QDate::currentDate().toString("dd/MM/yyyy") + ". Cadastrar de novo?");
        if (!resposta) {
            EXPECT_EQ(estado(), "Uma pessoa com este CPF/CNPJ ou este nome foi excluída pela LGPD; nada foi gravado.");
            EXPECT_EQ(arquivoDoCadastro(), excluida);
            // The typing stays for the next answer; the form is let go.
            host.conduzirPorNome["zelSalvarAlteracoes"] = [](QDialog* d) {
                Gestos::clicarNoBotao<QPushButton>(d, "zelSalvarAlteracoesDescartar");
                return 0;
            };
        } else {
            EXPECT_EQ(estado(), "Salvo.");
            EXPECT_EQ(abas()->tabText(0), "Pessoas (4)");
        }
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
