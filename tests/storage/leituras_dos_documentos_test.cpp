// The paid readings of documents kept in the data folder: by content, the
// user's alone, taken away with a person erased under the LGPD, and carried
// by the backup as the office's data.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

#include "ApoioArquivosTeste.h"
#include "recebidos/GuardaDasCopias.h"
#include "recebidos/Impressao.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/LeiturasDosDocumentos.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

using LeiturasDosDocumentos = DadosNovos;

QJsonObject rgDe(const char* nome, const char* cpf)
{
    return {{"tipo", "identidade"}, {"campos", QJsonObject{{"nome", nome}, {"cpf", cpf}}}};
}

QString impressaoDe(const QByteArray& bytes)
{
    return conteudoDosBytes(bytes).impressao;
}

// Kept by content with its price and read back; the folder and each file
// are the user's alone (0700, 0600); a key that is no fingerprint names no
// file, read or written, and an empty reading keeps nothing.
TEST_F(LeiturasDosDocumentos, guardadaPeloConteudoSoParaOUsuario)
{
    const QString impressao = impressaoDe("rg de josé");
    QString erro;
    ASSERT_TRUE(guardarLeituraDoDocumento(impressao, rgDe("JOSÉ", "123.456.789-09"), &erro, 15)) << erro.toStdString();
    EXPECT_EQ(leituraGuardadaDoDocumento(impressao), rgDe("JOSÉ", "123.456.789-09"));
    EXPECT_EQ(gastoDaLeituraDoDocumento(impressao), 15);
    ASSERT_TRUE(guardarLeituraDoDocumento(impressao, rgDe("JOSÉ ANTÔNIO", "123.456.789-09"), &erro));
    EXPECT_EQ(leituraGuardadaDoDocumento(impressao).value("campos").toObject().value("nome").toString(),
              "JOSÉ ANTÔNIO");
    EXPECT_EQ(gastoDaLeituraDoDocumento(impressao), -1);

    const auto modo = [](const QString& caminho) {
        struct stat st
        {
        };
        EXPECT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
        return st.st_mode & 07777;
    };
    EXPECT_EQ(modo(arquivo(QStringLiteral("leituras/%1.json").arg(impressao))), 0600u);
    EXPECT_EQ(modo(arquivo(QStringLiteral("leituras"))), 0700u);
    EXPECT_EQ(QDir(pasta() + "/leituras").entryList(QDir::Files | QDir::Hidden), QStringList{impressao + ".json"});

    escreverBytes(arquivo(QStringLiteral("config.json")), R"({"resultado": {"campos": {"nome": "FORA"}}})");
    for (const QString& chave : {QStringLiteral("../config"), impressao.toUpper(), impressao.left(31), QString()}) {
        SCOPED_TRACE(chave.toStdString());
        EXPECT_TRUE(leituraGuardadaDoDocumento(chave).isEmpty());
        EXPECT_FALSE(guardarLeituraDoDocumento(chave, rgDe("OUTRO", "1"), &erro));
        EXPECT_FALSE(erro.isEmpty());
    }
    EXPECT_TRUE(guardarLeituraDoDocumento(impressaoDe("vazio"), {}, &erro));
    EXPECT_TRUE(leituraGuardadaDoDocumento(impressaoDe("vazio")).isEmpty());
    EXPECT_EQ(QDir(pasta() + "/leituras").entryList(QDir::Files | QDir::Hidden), QStringList{impressao + ".json"});
}

// A private copy of received bytes, named by their content as the
// reception names it.
QString copiaRecebida(const QString& impressao, const char* tipo)
{
    const QString copia = pastaDasCopias() + "/" + impressao + "." + tipo;
    escreverBytes(copia, "bytes lidos");
    return copia;
}

// The erasure of a person takes the readings of that person's bank
// documents and every reading that holds the person's CPF (a deed among
// whose holders the person is), and the private copies of those contents;
// another person's stay, and so does a copy a window still holds (the deed
// listed for Maria), until that window lets it go.
TEST_F(LeiturasDosDocumentos, aExclusaoDaPessoaLevaAsLeiturasEAsCopiasDela)
{
    const QString foto = raiz.filePath("rg jose.jpg");
    escreverBytes(foto, "\xFF\xD8 rg de josé");
    EntradaBanco rg;
    rg.tipo = TipoDoc::Outro;
    rg.descricao = "RG de José";
    QString erro;
    const QString id = adicionarAoBanco(rg, foto, &erro);
    ASSERT_FALSE(id.isEmpty()) << erro.toStdString();
    const QString doRg = impressaoDoConteudo(foto);
    const QString daMatricula = impressaoDe("matrícula de josé e maria");
    const QString daMaria = impressaoDe("rg de maria");
    const QString daCnh = impressaoDe("cnh de josé, nunca lida");
    ASSERT_TRUE(guardarLeituraDoDocumento(doRg, rgDe("JOSÉ", "sem número")));
    ASSERT_TRUE(guardarLeituraDoDocumento(
        daMatricula, {{"tipo", "matricula"},
                      {"titulares", QJsonArray{QJsonObject{{"nome", "JOSÉ"}, {"cpf", "CPF 123.456.789-09"}},
                                               QJsonObject{{"nome", "MARIA"}, {"cpf", "987.654.321-00"}}}}}));
    ASSERT_TRUE(guardarLeituraDoDocumento(daMaria, rgDe("MARIA", "987.654.321-00")));
    const QString copiaDoRg = copiaRecebida(doRg, "jpg");
    const QString copiaDaMatricula = copiaRecebida(daMatricula, "pdf");
    const QString copiaDaMaria = copiaRecebida(daMaria, "jpg");
    const QString copiaDaCnh = copiaRecebida(daCnh, "jpg");
    auto janelaDaMaria = std::make_unique<QObject>();
    segurarCopia(copiaDaMatricula, janelaDaMaria.get());

    ASSERT_TRUE(apagarRecebidosDaPessoa({id}, "12345678909", &erro)) << erro.toStdString();
    EXPECT_TRUE(leituraGuardadaDoDocumento(doRg).isEmpty());
    EXPECT_TRUE(leituraGuardadaDoDocumento(daMatricula).isEmpty());
    EXPECT_FALSE(leituraGuardadaDoDocumento(daMaria).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copiaDoRg));
    EXPECT_TRUE(QFileInfo::exists(copiaDaMatricula));
    EXPECT_TRUE(QFileInfo::exists(copiaDaMaria));
    EXPECT_TRUE(QFileInfo::exists(copiaDaCnh)) << "nada a liga a José";
    janelaDaMaria.reset();
    EXPECT_FALSE(QFileInfo::exists(copiaDaMatricula));
    // Without a CPF of its size only the documents' readings go.
    ASSERT_TRUE(apagarRecebidosDaPessoa({}, "987", &erro));
    EXPECT_FALSE(leituraGuardadaDoDocumento(daMaria).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(copiaDaMaria));
}

// The backup carries the readings, as it carries the return notes' paid
// readings and the registry: imported on another computer they are there,
// and a reading that computer kept of the same content stays its own.
TEST_F(LeiturasDosDocumentos, oBackupLevaAsLeituras)
{
    const QString doJose = impressaoDe("rg de josé");
    const QString daMaria = impressaoDe("rg de maria");
    ASSERT_TRUE(guardarLeituraDoDocumento(doJose, rgDe("JOSÉ", "123.456.789-09"), nullptr, 15));
    ASSERT_TRUE(guardarLeituraDoDocumento(daMaria, rgDe("MARIA", "987.654.321-00")));
    const QString zip = raiz.filePath("backup.zip");
    QString erro;
    ASSERT_TRUE(exportarZelvar(zip, &erro)) << erro.toStdString();

    const PastaDoModulo outro(raiz.filePath("outro").toUtf8());
    ASSERT_TRUE(guardarLeituraDoDocumento(daMaria, rgDe("MARIA DA SILVA", "987.654.321-00")));
    ASSERT_TRUE(importarZelvar(zip, &erro)) << erro.toStdString();
    EXPECT_EQ(leituraGuardadaDoDocumento(doJose), rgDe("JOSÉ", "123.456.789-09"));
    EXPECT_EQ(gastoDaLeituraDoDocumento(doJose), 15);
    EXPECT_EQ(leituraGuardadaDoDocumento(daMaria).value("campos").toObject().value("nome").toString(),
              "MARIA DA SILVA");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
