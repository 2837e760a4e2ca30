// A received file's private copy kept in the bank: the bytes copied are the
// copy's, and every message names the engineer's file, never the copy in
// the data folder; a copy gone refuses by name and adds nothing.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include "storage/Banco.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

TEST(BancoDaCopia, copiaOsBytesLidosENomeiaOArquivoDoEngenheiro)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString doEngenheiro = pasta.filePath("matrícula 12.pdf");
    const QString copia = pasta.filePath("0123abcd.pdf");
    QFile lida(copia);
    ASSERT_TRUE(lida.open(QIODevice::WriteOnly));
    lida.write("%PDF lido na porta");
    lida.close();
    QFile trocado(doEngenheiro);
    ASSERT_TRUE(trocado.open(QIODevice::WriteOnly));
    trocado.write("%PDF outro documento");
    trocado.close();

    EntradaBanco e;
    e.tipo = TipoDoc::Matricula;
    e.numero = "12";
    QString erro;
    const QString id = adicionarAoBanco(e, OrigemNoBanco(copia, doEngenheiro), &erro);
    ASSERT_FALSE(id.isEmpty()) << erro.toStdString();
    const auto entradas = banco();
    const auto guardada =
        std::find_if(entradas.begin(), entradas.end(), [&](const EntradaBanco& x) { return x.id == id; });
    ASSERT_NE(guardada, entradas.end());
    QFile noBanco(guardada->arquivo);
    ASSERT_TRUE(noBanco.open(QIODevice::ReadOnly));
    EXPECT_EQ(noBanco.readAll(), "%PDF lido na porta");

    // The copy removed from the data folder all the same: never the path.
    ASSERT_TRUE(QFile::remove(copia));
    const size_t antes = banco().size();
    EXPECT_TRUE(adicionarAoBanco(e, OrigemNoBanco(copia, doEngenheiro), &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Não foi possível copiar %1 para o banco de documentos: a cópia lida dele não está "
                                   "mais na pasta de dados do Zelvar; solte-o de novo; nada foi adicionado.")
                        .arg(QDir::toNativeSeparators(doEngenheiro)));
    EXPECT_EQ(banco().size(), antes);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
