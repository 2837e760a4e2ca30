#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "records/Vagas.h"
#include "storage/LeiturasDasNotas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

using LeiturasDasNotas = DadosNovos;

QJsonObject leitura(const char* cartorio)
{
    return {{"cartorio", cartorio}, {"exigencias", QJsonArray{QJsonObject{{"texto", "Apresentar o CCIR."}}}}};
}

// A note's file is known by its content alone, by the one identity of a
// file's content every store of paid readings uses: the same bytes under
// another name or folder are the same note, one byte more is another, and a
// file that cannot be read has no fingerprint at all.
TEST_F(LeiturasDasNotas, aImpressaoEDosBytesDoArquivo)
{
    const QByteArray pdf = "%PDF-1.4\nnota devolutiva\n%%EOF\n";
    const QByteArray grande(600 * 1024, 'x'); // past one piece of the reading
    const struct
    {
        const char* caso;
        QString caminho;
        QByteArray bytes;
    } casos[] = {
        {"a nota", raiz.filePath("a/nota.pdf"), pdf},
        {"a mesma com outro nome", raiz.filePath("b/scan001.pdf"), pdf},
        {"um byte a mais", raiz.filePath("c/nota.pdf"), pdf + "\n"},
        {"vazia", raiz.filePath("d/vazia.pdf"), QByteArray()},
        {"em vários pedaços", raiz.filePath("e/grande.pdf"), grande},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(c.caminho).path())) << c.caso;
        escreverBytes(c.caminho, c.bytes);
        EXPECT_EQ(
            impressaoDoConteudo(c.caminho),
            QString::fromLatin1(
                QCryptographicHash::hash(c.bytes + "|", QCryptographicHash::Sha256).toHex().left(kDigitosDaImpressao)))
            << c.caso;
        EXPECT_EQ(impressaoDoConteudo(c.caminho), impressaoDosArquivos({c.caminho})) << c.caso;
    }
    EXPECT_EQ(impressaoDoConteudo(casos[0].caminho), impressaoDoConteudo(casos[1].caminho));
    EXPECT_NE(impressaoDoConteudo(casos[0].caminho), impressaoDoConteudo(casos[2].caminho));
    EXPECT_TRUE(impressaoDoConteudo(raiz.filePath("nao-existe.pdf")).isEmpty());
    EXPECT_TRUE(impressaoDoConteudo(raiz.filePath("a")).isEmpty()); // a folder
}

TEST_F(LeiturasDasNotas, cadaLeituraGuardadaPelaSuaImpressao)
{
    const QString a(64, 'a'), b(64, 'b');
    EXPECT_TRUE(leituraGuardadaDaNota(a).isEmpty());
    ASSERT_TRUE(guardarLeituraDaNota(a, leitura("Itu")));
    ASSERT_TRUE(guardarLeituraDaNota(b, leitura("Tatuí")));
    EXPECT_EQ(leituraGuardadaDaNota(a), leitura("Itu"));
    EXPECT_EQ(leituraGuardadaDaNota(b), leitura("Tatuí"));
    // Read again, the newer reading takes the place of the older one.
    ASSERT_TRUE(guardarLeituraDaNota(a, leitura("Salto")));
    EXPECT_EQ(leituraGuardadaDaNota(a), leitura("Salto"));
    EXPECT_EQ(leituraGuardadaDaNota(b), leitura("Tatuí"));
    // Nothing to keep is no failure, and keeps nothing.
    const QByteArray antes = lerBytes(arquivo("leiturasDasNotas.json"));
    EXPECT_TRUE(guardarLeituraDaNota(QString(), leitura("Itu")));
    EXPECT_TRUE(guardarLeituraDaNota(a, QJsonObject()));
    EXPECT_EQ(lerBytes(arquivo("leiturasDasNotas.json")), antes);
    EXPECT_TRUE(leituraGuardadaDaNota(QString()).isEmpty());
}

// A pasted text is known by its words, blanks around them aside; and each
// reading keeps what it cost, when the reply said, for the price of reading
// it again.
TEST_F(LeiturasDasNotas, textoColadoEOGastoDeCadaLeitura)
{
    const QString texto = impressaoDoTextoDaNota("1) Apresentar o CCIR.");
    EXPECT_EQ(texto.size(), 64);
    EXPECT_EQ(impressaoDoTextoDaNota("  1) Apresentar o CCIR.\n"), texto);
    EXPECT_NE(impressaoDoTextoDaNota("1) Apresentar o CAR."), texto);
    EXPECT_TRUE(impressaoDoTextoDaNota(" \n ").isEmpty());

    const QString arquivo(64, 'a');
    ASSERT_TRUE(guardarLeituraDaNota(texto, leitura("Itu"), nullptr, 8));
    ASSERT_TRUE(guardarLeituraDaNota(arquivo, leitura("Tatuí")));
    EXPECT_EQ(gastoDaLeituraDaNota(texto), 8);
    EXPECT_EQ(gastoDaLeituraDaNota(arquivo), -1);
    ASSERT_TRUE(guardarLeituraDaNota(texto, leitura("Salto")));
    EXPECT_EQ(gastoDaLeituraDaNota(texto), -1); // the newer reading did not say
    EXPECT_EQ(leituraGuardadaDaNota(texto), leitura("Salto"));
}

TEST_F(LeiturasDasNotas, arquivoDanificadoNaoSePerdeEOQueNaoGravaDizPorque)
{
    const QString a(64, 'a');
    escreverBytes(arquivo("leiturasDasNotas.json"), "{ quebrado");
    EXPECT_TRUE(leituraGuardadaDaNota(a).isEmpty());
    QString erro;
    ASSERT_TRUE(guardarLeituraDaNota(a, leitura("Itu"), &erro));
    EXPECT_TRUE(erro.contains("danificado")) << erro.toStdString(); // and kept aside, as every store does
    EXPECT_EQ(leituraGuardadaDaNota(a), leitura("Itu"));

    ASSERT_TRUE(QFile::remove(arquivo("leiturasDasNotas.json")));
    ASSERT_TRUE(QDir().mkpath(arquivo("leiturasDasNotas.json")));
    EXPECT_FALSE(guardarLeituraDaNota(a, leitura("Itu"), &erro));
    EXPECT_TRUE(erro.startsWith("Não foi possível gravar ")) << erro.toStdString();
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
