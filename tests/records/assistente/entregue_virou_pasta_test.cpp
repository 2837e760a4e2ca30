// A document the other window handed over, in an older drawing that kept no
// look of its file, whose path became a folder: it stays listed, as a file
// that changed, and is counted and named as the tab counted it.

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

TEST(EntregueVirouPasta, ficaNaListaComoArquivoQueMudou)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString pasta = raiz.filePath("matricula 12.pdf");
    ASSERT_TRUE(QDir().mkpath(pasta));
    DocTriagem entregue;
    entregue.arquivo = pasta;
    QJsonObject pendente = entregue.paraJson();
    pendente.insert("para", "confrontantes");
    const QJsonObject bloco{{"pendentes", QJsonArray{pendente}}};

    DocumentosGuardados g = documentosGuardados(bloco, {}, false);
    ASSERT_EQ(g.docs.size(), 1u);
    EXPECT_EQ(g.recebidos, 1);
    std::vector<Cartao> cartoes;
    std::vector<DocLido> leituras;
    EXPECT_TRUE(marcarArquivosMudados(g.docs, cartoes, leituras).isEmpty());
    EXPECT_EQ(g.docs[0].situacao, SituacaoDoDoc::Mudou);
    EXPECT_FALSE(mudancaDoArquivo(g.docs[0].listadoComo, identidadeDe(pasta)).isEmpty());
}

} // namespace ZELVAR_ARQUIVO
} // namespace
