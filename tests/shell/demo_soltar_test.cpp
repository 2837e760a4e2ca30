#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ApoioDemo.h"
#include "DesenhoSimulado.h"
#include "records/FichasDesenho.h"
#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kDocumentos = QStringLiteral(QUARVEL_AMOSTRAS "/documentos");

class DemoSoltar : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    QString em(const QString& nome) const { return pasta.filePath(nome); }

    QTemporaryDir pasta;
};

// The sample folder dropped on the owners' automatic face, the demo waiting
// for the readings before "Abrir Inserir Proprietários": the host's table is
// filled, the record cards hold the documents, and the drawing written at
// exit keeps both for a second run.
TEST_F(DemoSoltar, pastaLidaPelaFaceAutomaticaEDesenhoGravado)
{
    const SaidaDaDemo s = rodarDemo({"--ferramenta", "inserirProprietarios", "--botao", "Importar documentos...",
                                     "--soltar", kDocumentos, "--clicar", "zelImportarAbrir", "--salvar-desenho",
                                     em("desenho.json"), "--captura", em("tabela.png")},
                                    em("dados"));
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    const QImage tabela(em("tabela.png"));
    EXPECT_EQ(tabela.size() / tabela.devicePixelRatio(), QSize(1000, 420)); // the owners' table, not the wizard

    QString erro;
    const std::unique_ptr<DesenhoSimulado> desenho = DesenhoSimulado::carregar(em("desenho.json"), &erro);
    ASSERT_TRUE(desenho) << erro.toStdString();
    const QJsonArray donos = desenho->lerProprietarios();
    ASSERT_EQ(donos.size(), 3);
    // Blank in the sample, read from the marriage certificate and the spouse's RG.
    EXPECT_EQ(donos[0]["conjuge"]["filiacao"].toString(), "João Batista Moreira e Terezinha de Jesus Moreira");
    // The misread digit was not taken.
    EXPECT_EQ(donos[1]["titular"]["cpf"].toString(), "639.402.715-43");

    QStringList fichas;
    for (const Ficha& f : lerFichas(desenho.get()).proprietarios)
        fichas << QString("%1: %2").arg(f.titulo).arg(f.documentos.size());
    EXPECT_EQ(fichas,
              (QStringList{"José Antônio Ribeiro: 3", "Ana Beatriz Ribeiro Costa: 1", "Carlos Eduardo Ribeiro: 1"}));
}

// NOME=CAMINHO drops on the box of that object name: Ana Beatriz's CNH on her
// identity box of the card face, read with "Ler com IA" and kept in the
// drawing by "Cancelar".
TEST_F(DemoSoltar, arquivoNaCaixaDoNome)
{
    const SaidaDaDemo s = rodarDemo({"--ferramenta", "inserirProprietarios", "--botao", "Zelvar +", "--soltar",
                                     "zelMaisZona_prop:1:id=" + kDocumentos + "/cnh-ana-beatriz-ribeiro-costa.png",
                                     "--clicar", "zelMaisLer", "--clicar", "zelMaisCancelar", "--salvar-desenho",
                                     em("desenho.json"), "--captura", em("tabela.png")},
                                    em("dados"));
    ASSERT_EQ(s.codigo, 0) << s.erros.toStdString();
    QString erro;
    const std::unique_ptr<DesenhoSimulado> desenho = DesenhoSimulado::carregar(em("desenho.json"), &erro);
    ASSERT_TRUE(desenho) << erro.toStdString();
    const std::vector<DocLido> lidas = leiturasGuardadas(desenho->lerDados("zelvarMais"), true);
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].titular, 1);
    EXPECT_EQ(lidas[0].campos.value("cpf"), "639.402.718-43");
}

TEST_F(DemoSoltar, caminhoOuCaixaQueNaoHaEncerraComAviso)
{
    const struct
    {
        QString soltar;
        const char* aviso;
    } casos[] = {
        {"/nao/existe.pdf", "O arquivo ou pasta /nao/existe.pdf não existe."},
        {"zelNaoHa=" + kDocumentos, "não tem a caixa zelNaoHa."},
    };
    for (const auto& c : casos) {
        const SaidaDaDemo s = rodarDemo({"--ferramenta", "inserirProprietarios", "--botao", "Zelvar +", "--soltar",
                                         c.soltar, "--captura", em("x.png")},
                                        em("dados"));
        EXPECT_EQ(s.codigo, 1) << c.aviso;
        EXPECT_TRUE(s.erros.contains(QString::fromUtf8(c.aviso))) << s.erros.toStdString();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
