#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioDemo.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

class DemoDigitar : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    QString em(const QString& nome) const { return pasta.filePath(nome); }
    QByteArray cadastro(const QString& dados) const
    {
        QFile f(dados + "/cadastro/cadastro.json");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The registry run through the demo with these clicks, in a data folder
    // of its own: it ends, and Carla Teste is saved or not as salva says.
    void conferirCarla(const char* caso, const QStringList& cliques, const QString& pastaDosDados, bool salva)
    {
        const QString dados = em(pastaDosDados);
        QStringList argumentos{"--comando", "CADASTRO"};
        for (const QString& p : cliques)
            argumentos << "--clicar" << p;
        argumentos << "--captura" << em("x.png");
        const SaidaDaDemo s = rodarDemo(argumentos, dados);
        EXPECT_EQ(s.codigo, 0) << caso << ": " << s.erros.toStdString();
        EXPECT_EQ(cadastro(dados).contains("Carla Teste"), salva) << caso;
    }

    QTemporaryDir pasta;
};

// A person typed into the registry through the demo, key by key as a user
// types: a CPF whose check digits fail keeps the person out of the file, a
// close with the form typed stops at the question (the picture is taken
// there, and the demo still ends), and a valid CPF saves.
TEST_F(DemoDigitar, pessoaDigitadaSoEntraNoCadastroQuandoPassa)
{
    const struct
    {
        const char* caso;
        QStringList passos;
        bool salva;
    } casos[] = {
        {"CPF de dígito errado", {"zelCadCampo_cpf=418.237.650-18", "zelCadSalvar"}, false},
        {"fechado com o formulário digitado", {"zelCadCampo_cpf=418.237.650-17", "zelCadFechar"}, false},
        {"CPF certo", {"zelCadCampo_cpf=418.237.650-17", "zelCadSalvar"}, true},
    };
    int n = 0;
    for (const auto& c : casos)
        conferirCarla(c.caso, QStringList{"zelCadNovo", "zelCadCampo_nome=Carla Teste"} + c.passos,
                      QString::number(n++), c.salva);
}

// A row or a tab chosen with the form typed raises the unsaved-changes
// question: the demo waits for it and answers it with the next --clicar, as
// the user would, instead of hanging on it; the answer decides whether the
// typed person is kept.
TEST_F(DemoDigitar, linhaOuAbaQuePerguntaEsperaAResposta)
{
    const QStringList antes{"zelCadNovo", "zelCadCampo_nome=Ana Primeira", "zelCadCampo_cpf=529.982.247-25",
                            "zelCadSalvar"};
    const struct
    {
        const char* caso;
        QStringList primeiro; // what is saved before the person typed
        const char* troca;    // the row or tab chosen with the form typed
        const char* resposta;
        bool salva;
    } casos[] = {
        {"outra aba, Salvar", {}, "Imóveis (0)", "Salvar", true},
        {"outra aba, Descartar", {}, "Imóveis (0)", "Descartar", false},
        {"outra linha, Salvar", antes, "zelCadTabela:0", "Salvar", true},
        {"outra linha, Cancelar", antes, "zelCadTabela:0", "Cancelar", false},
    };
    int n = 0;
    for (const auto& c : casos)
        conferirCarla(c.caso,
                      c.primeiro
                          + QStringList{"zelCadNovo", "zelCadCampo_nome=Carla Teste", "zelCadCampo_cpf=418.237.650-17",
                                        c.troca, c.resposta},
                      QStringLiteral("troca%1").arg(n++), c.salva);
}

// The office form opens beside the settings window: its fields are typed
// into and its Salvar pressed there, and what was typed is what is saved.
TEST_F(DemoDigitar, formularioDoEscritorioRecebeODigitado)
{
    const QString dados = em("escritorio");
    const SaidaDaDemo s =
        rodarDemo({"--comando", "ZELCONFIG", "--clicar", "zelCfgEscritorio", "--clicar",
                   "zelEscEmpresa=Agrimensura Serra", "--clicar", "zelEscSalvar", "--captura", em("x.png")},
                  dados);
    EXPECT_EQ(s.codigo, 0) << s.erros.toStdString();
    QFile salvo(dados + "/escritorio.json");
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly)) << salvo.fileName().toStdString();
    EXPECT_TRUE(salvo.readAll().contains("Agrimensura Serra"));
}

// A date box is typed into as a field is, day first as the box shows it:
// the return note is saved with the day typed; a text that is no date ends
// the demo with a message instead of leaving the box as it was.
TEST_F(DemoDigitar, caixaDeDataRecebeODiaDigitado)
{
    const struct
    {
        const char* caso;
        const char* data;
        int codigo;
        const char* salvo; // in the stored note; empty: nothing stored
    } casos[] = {
        {"como a caixa mostra", "zelDevData=05/03/2025", 0, "\"dataNota\": \"2025-03-05\""},
        {"dia e mês de um algarismo", "zelDevData=7/1/2025", 0, "\"dataNota\": \"2025-01-07\""},
        {"texto que não é data", "zelDevData=ontem", 1, ""},
    };
    int n = 0;
    for (const auto& c : casos) {
        const QString dados = em(QStringLiteral("nota%1").arg(n++));
        const SaidaDaDemo s = rodarDemo(
            {"--comando", "DEVOLUTIVA", "--clicar", "zelDevNova", "--clicar", "zelDevCartorio=Ofício de Silvânia",
             "--clicar", c.data, "--clicar", "zelDevTexto=1. Apresentar a certidão negativa de débitos.", "--clicar",
             "Separar e classificar (sem IA)", "--clicar", "zelDevSalvar", "--captura", em("x.png")},
            dados);
        EXPECT_EQ(s.codigo, c.codigo) << c.caso << ": " << s.erros.toStdString();
        QByteArray notas;
        for (const QFileInfo& f : QDir(dados + "/devolutivas").entryInfoList({"*.json"}, QDir::Files)) {
            QFile nota(f.filePath());
            if (nota.open(QIODevice::ReadOnly))
                notas += nota.readAll();
        }
        if (*c.salvo) {
            EXPECT_TRUE(notas.contains(c.salvo)) << c.caso << ": " << notas.toStdString();
        } else {
            EXPECT_TRUE(notas.isEmpty() && s.erros.contains("não é uma data dd/mm/aaaa"))
                << c.caso << ": " << s.erros.toStdString();
        }
    }
}

TEST_F(DemoDigitar, campoQueNaoHaEncerraComAviso)
{
    const SaidaDaDemo s =
        rodarDemo({"--comando", "CADASTRO", "--clicar", "zelNaoHa=abc", "--captura", em("x.png")}, em("dados"));
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.erros.contains("não tem o campo zelNaoHa.")) << s.erros.toStdString();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
