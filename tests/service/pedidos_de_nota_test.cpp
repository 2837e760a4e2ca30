#include <QJsonArray>
#include <gtest/gtest.h>

#include "service/PedidosDeNota.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

Exigencia exigencia(CategoriaExig categoria, const char* texto, const char* solucao, bool resolvida)
{
    Exigencia e;
    e.categoria = categoria;
    e.texto = QString::fromUtf8(texto);
    e.solucao = QString::fromUtf8(solucao);
    e.resolvida = resolvida;
    e.peca = QStringLiteral("Carta de anuência");
    e.oQueFazer = QStringLiteral("Colher a assinatura de Joana Prado Lima");
    return e;
}

// What the collective bank receives of a note: its office and, for each
// requirement in order, the category, the text cleaned and the answer
// cleaned only once it is resolved; the property's people go by the names
// the drawing knows, however the office wrote them, and the others by the
// rule. Nothing else of the note travels.
TEST(DadosDaContribuicao, soOEscritorioEAsExigenciasLimpas)
{
    NotaDevolutiva nota;
    nota.id = QStringLiteral("nota-1");
    nota.uf = QStringLiteral("SP");
    nota.comarca = QStringLiteral("Sorocaba");
    nota.cartorio = QStringLiteral("1º Oficial de Registro de Imóveis de Sorocaba");
    nota.cns = QStringLiteral("12.345-6");
    nota.prenotacao = QStringLiteral("187.452");
    nota.imovel = QStringLiteral("Fazenda Boa Vista");
    nota.matricula = QStringLiteral("12.345");
    nota.texto = QStringLiteral("Nota inteira de Sebastião Pereira de Almeida, CPF 123.456.789-09");
    nota.arquivo = QStringLiteral("/dados/nota.pdf");
    nota.desenho = QStringLiteral("PRJ-1");
    nota.minuta = QStringLiteral("Resposta assinada");
    nota.exigencias = {
        exigencia(CategoriaExig::Anuencia,
                  "Anuência do confrontante sebastião pereira de almeida (CPF 123 456 789 09).",
                  "Colhida com Maria Aparecida Souza, Rua das Flores, 120, Centro.", true),
        exigencia(CategoriaExig::DocumentoFaltando, "Juntar a certidão de óbito de Maria Aparecida Souza.",
                  "Pedida a Maria Aparecida Souza, tel. 98765-4321", false),
        exigencia(CategoriaExig::CertidoesImovel, "Apresentar o CCIR nº 950.068.010.030-5 e o ITR.", "", true),
    };

    const QString sal = QStringLiteral("9e1b44c0");
    const auto chave = [&](size_t i) { return chaveNoBanco(sal, nota.id, nota.exigencias[i].texto, 0); };
    const QJsonObject esperado{
        {"uf", "SP"},
        {"comarca", "Sorocaba"},
        {"cns", "12.345-6"},
        {"exigencias",
         QJsonArray{
             QJsonObject{{"chave", chave(0)},
                         {"categoria", int(CategoriaExig::Anuencia)},
                         {"texto", "Anuência do confrontante [nome] (CPF [CPF])."},
                         {"solucao", "Colhida com [nome], [endereço]."}},
             // An answer still being worked out is not shared at all.
             QJsonObject{{"chave", chave(1)},
                         {"categoria", int(CategoriaExig::DocumentoFaltando)},
                         {"texto", "Juntar a certidão de óbito de [nome]."},
                         {"solucao", ""}},
             QJsonObject{{"chave", chave(2)},
                         {"categoria", int(CategoriaExig::CertidoesImovel)},
                         {"texto", "Apresentar o CCIR [nº] e o ITR."},
                         {"solucao", ""}},
         }},
    };
    EXPECT_EQ(
        dadosDaContribuicao(nota, exigenciasParaOBanco(nota, {QStringLiteral("Sebastião Pereira de Almeida")}, sal)),
        esperado);

    // Without the known names the lower-case one is seen all the same, after
    // the role it is named in.
    const QJsonObject semNomes = dadosDaContribuicao(nota, exigenciasParaOBanco(nota, {}, sal));
    EXPECT_EQ(semNomes["exigencias"].toArray().at(0).toObject()["texto"].toString(),
              "Anuência do confrontante [nome] (CPF [CPF]).");

    nota.exigencias.clear();
    EXPECT_EQ(dadosDaContribuicao(nota, exigenciasParaOBanco(nota, {}, sal)),
              (QJsonObject{{"uf", "SP"}, {"comarca", "Sorocaba"}, {"cns", "12.345-6"}, {"exigencias", QJsonArray{}}}));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
