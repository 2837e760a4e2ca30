#include <gtest/gtest.h>

#include "registry_rules/BancoColetivo.h"

// What goes to the collective bank is checked against what anonimizar makes
// of each text, never against a fixed wording: which words it masks is its
// own table's business. A CPF stands for what is always masked.
namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kCpf = QStringLiteral("123.456.789-09");

Exigencia exigencia(CategoriaExig categoria, const QString& texto, const QString& solucao, bool resolvida)
{
    Exigencia e;
    e.categoria = categoria;
    e.texto = texto;
    e.solucao = solucao;
    e.resolvida = resolvida;
    e.responsavel = Responsavel::Confrontante;
    e.peca = QStringLiteral("Carta de anuência");
    e.oQueFazer = QStringLiteral("Colher a assinatura do confrontante.");
    return e;
}

ExigenciaParaOBanco paraOBanco(const char* texto, bool vai = true)
{
    ExigenciaParaOBanco e;
    e.categoria = CategoriaExig::DocumentoFaltando;
    e.texto = QString::fromUtf8(texto);
    e.vai = vai;
    return e;
}

// Each requirement of the note, in order, as it would go: the category, the
// text cleaned, and the answer cleaned only once it is resolved.
TEST(ExigenciasParaOBanco, cadaExigenciaComoIriaEmOrdem)
{
    NotaDevolutiva nota;
    nota.cartorio = QStringLiteral("Registro de Imóveis de Itu");
    nota.exigencias = {
        exigencia(CategoriaExig::Anuencia, "Anuência do confrontante, CPF " + kCpf + ".",
                  "Colhida; CPF " + kCpf + " conferido.", true),
        exigencia(CategoriaExig::DocumentoFaltando, "Juntar o CPF " + kCpf + " do proprietário.",
                  "Pedido ao proprietário, CPF " + kCpf + ".", false),
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o CCIR e o ITR."), QString(), true),
    };
    const QStringList nomes{QStringLiteral("Sebastião Pereira de Almeida")};
    const std::vector<ExigenciaParaOBanco> lista = exigenciasParaOBanco(nota, nomes);
    ASSERT_EQ(lista.size(), 3u);
    for (size_t i = 0; i < lista.size(); ++i) {
        const Exigencia& e = nota.exigencias[i];
        EXPECT_EQ(lista[i].categoria, e.categoria) << i;
        EXPECT_EQ(lista[i].texto, anonimizar(e.texto, nomes)) << i;
        EXPECT_EQ(lista[i].solucao, e.resolvida ? anonimizar(e.solucao, nomes) : QString()) << i;
        EXPECT_EQ(lista[i].resolvida, e.resolvida) << i;
        EXPECT_TRUE(lista[i].vai) << i;
        EXPECT_FALSE(lista[i].texto.contains(kCpf)) << i;
        EXPECT_FALSE(lista[i].solucao.contains(kCpf)) << i;
    }
    EXPECT_TRUE(lista[0].texto.contains(QStringLiteral("[CPF]")));
    // An answer still being worked out is not shared at all.
    EXPECT_TRUE(lista[1].solucao.isEmpty());

    // The people of the property are masked however the office wrote them.
    nota.exigencias = {exigencia(CategoriaExig::Anuencia, QStringLiteral("Anuência de sebastião pereira de almeida."),
                                 QString(), false)};
    const QString texto = exigenciasParaOBanco(nota, nomes).at(0).texto;
    EXPECT_EQ(texto, anonimizar(nota.exigencias[0].texto, nomes));
    EXPECT_FALSE(texto.contains(QStringLiteral("pereira"), Qt::CaseInsensitive)) << texto.toStdString();

    nota.exigencias.clear();
    EXPECT_TRUE(exigenciasParaOBanco(nota, nomes).empty());
}

// A text typed over a shown one is cleaned again: what the engineer put
// back by hand does not leave.
TEST(EditadoParaOBanco, oTextoDigitadoPassaDeNovoPelaLimpeza)
{
    const QStringList nomes{QStringLiteral("Sebastião Pereira de Almeida")};
    const struct
    {
        const char* caso;
        QString digitado;
    } casos[] = {
        {"um CPF escrito de novo", "Juntar a cópia do CPF " + kCpf + "."},
        {"brancos em volta", QStringLiteral("   Apresentar o CCIR.  \n")},
        {"um nome do imóvel", QStringLiteral("Anuência de Sebastião Pereira de Almeida.")},
        {"vazio", QStringLiteral("  ")},
    };
    for (const auto& c : casos) {
        const QString saiu = editadoParaOBanco(c.digitado, nomes);
        EXPECT_EQ(saiu, anonimizar(c.digitado.trimmed(), nomes)) << c.caso;
        EXPECT_FALSE(saiu.contains(kCpf)) << c.caso;
        EXPECT_FALSE(saiu.contains(QStringLiteral("Pereira"))) << c.caso;
        EXPECT_EQ(saiu, saiu.trimmed()) << c.caso;
    }
    EXPECT_TRUE(editadoParaOBanco(casos[0].digitado, nomes).contains(QStringLiteral("[CPF]")));
    EXPECT_TRUE(editadoParaOBanco(QStringLiteral(" "), nomes).isEmpty());
    // A shown text edited keeps the tags it showed.
    EXPECT_TRUE(editadoParaOBanco(QStringLiteral("Juntar a cópia do CPF [CPF] e do RG."), nomes)
                    .contains(QStringLiteral("[CPF]")));
}

// "Enviar" sends what was left in, as it stands; an empty text is nothing
// to send.
TEST(OQueVaiAoBanco, soAsDeixadasComTexto)
{
    const struct
    {
        const char* caso;
        std::vector<ExigenciaParaOBanco> revistas;
        std::vector<size_t> vao; // indices of revistas
    } casos[] = {
        {"todas", {paraOBanco("Apresentar o CCIR."), paraOBanco("Juntar a anuência.")}, {0, 1}},
        {"uma deixada de fora", {paraOBanco("Apresentar o CCIR.", false), paraOBanco("Juntar a anuência.")}, {1}},
        {"texto apagado", {paraOBanco("Apresentar o CCIR."), paraOBanco("  ")}, {0}},
        {"nenhuma", {paraOBanco("Apresentar o CCIR.", false), paraOBanco("Juntar a anuência.", false)}, {}},
        {"lista vazia", {}, {}},
    };
    for (const auto& c : casos) {
        std::vector<ExigenciaParaOBanco> esperadas;
        for (size_t i : c.vao)
            esperadas.push_back(c.revistas[i]);
        EXPECT_EQ(oQueVaiAoBanco(c.revistas), esperadas) << c.caso;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
