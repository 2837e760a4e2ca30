/*
 * Tests the budget store, a folder with one JSON file per budget. Listing goes by what a file
 * contains, whatever its name, while saving, deleting and fetching a single budget go by the file
 * named after the id. Much of the testing happens where the two disagree, so the fixture can write
 * a budget under any file name, past the store's own save function. The remaining cases cover what
 * may be overwritten or deleted when a file is damaged or holds another kind of record.
 */
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "storage/Orcamentos.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

class Orcamentos : public DadosNovos
{
protected:
    // Takes a sub-path as well as a plain name, as in pasta.json/dentro.json.
    QString naPasta(const QString& nome) const { return arquivo("orcamentos/" + nome); }

    // A budget file as the store writes it, whatever its name.
    void escreverOrcamento(const QString& nome, const QString& id, const QString& cliente = QString())
    {
        // The id is set by hand, so the one gravarOrcamento would assign plays no part. The mark
        // that gets the file listed comes from paraJson.
        Orcamento o;
        o.id = id;
        o.cliente = cliente;
        escreverBytes(naPasta(nome), QJsonDocument(o.paraJson()).toJson());
    }

    // Leaves order and repeated ids untouched, since the tests check both.
    QStringList idsListados() const
    {
        QStringList ids;
        for (const Orcamento& o : orcamentos())
            ids.append(o.id);
        return ids;
    }
};

TEST_F(Orcamentos, pastaVaziaOuAusenteNaoListaNadaEFicaCriada)
{
    // A listing that finds nothing is no error, and the folder exists afterwards.
    EXPECT_TRUE(orcamentos().empty());
    EXPECT_TRUE(QFileInfo(arquivo("orcamentos")).isDir());
}

// The order comes from the ids compared as text, descending. They begin with date and time, so
// this puts the newest first, and within one second the last four digits decide: fffe before a000.
// File names have no say, two files with the same id are both listed, and an empty id goes last.
TEST_F(Orcamentos, soArquivosJsonComAMarcaExataEntramMaisNovosPrimeiro)
{
    escreverOrcamento("a.json", "20241231-235959-a000");
    escreverOrcamento("B.JSON", "20250101-000000-1000"); // the suffix in any case
    escreverOrcamento("c.json", "20241231-235959-fffe");
    escreverOrcamento("nome-diferente.json", "20240601-120000-1234");
    escreverOrcamento("repetido-1.json", "20230101-000000-1000", "Ana");
    escreverOrcamento("repetido-2.json", "20230101-000000-1000", "Bruno");
    escreverBytes(naPasta("so-a-marca.json"), R"({"formato": "QuarvelZelvarOrcamento"})");

    // Left out: wrong mark, another kind of record, another suffix, a hidden
    // file, a sub-folder (and what is below it), damaged JSON, an array.
    escreverBytes(naPasta("minusculas.json"), R"({"formato": "quarvelzelvarorcamento", "id": "9"})");
    escreverBytes(naPasta("nota.json"), R"({"formato": "QuarvelZelvarDevolutiva", "id": "9"})");
    // These ids would sort to the very top, so a file let in by mistake shows at once.
    escreverOrcamento("texto.txt", "99999999-999999-9999");
    escreverOrcamento(".oculto.json", "99999999-999999-9998");
    escreverOrcamento("pasta.json/dentro.json", "99999999-999999-9997");
    escreverBytes(naPasta("quebrado.json"), R"({"formato": "QuarvelZelvarOrcamento", "id": )");
    escreverBytes(naPasta("lista.json"), R"([{"formato": "QuarvelZelvarOrcamento"}])");

    const std::vector<Orcamento> lista = orcamentos();
    ASSERT_EQ(idsListados(), (QStringList{"20250101-000000-1000", "20241231-235959-fffe", "20241231-235959-a000",
                                          "20240601-120000-1234", "20230101-000000-1000", "20230101-000000-1000", ""}));
    // Both entries have the same id, so their order between themselves is not fixed; sorting makes
    // the check independent of it.
    QStringList clientes{lista[4].cliente, lista[5].cliente};
    clientes.sort();
    EXPECT_EQ(clientes, (QStringList{"Ana", "Bruno"}));
    // Only the mark: a default budget.
    EXPECT_EQ(lista.back().paraJson(), Orcamento::deJson({}).paraJson());
    // Listing passes over a damaged file without moving or deleting it.
    EXPECT_TRUE(QFileInfo::exists(naPasta("quebrado.json")));
}

TEST_F(Orcamentos, primeiraGravacaoDaUmIdentificadorEASegundaSubstituiOMesmoArquivo)
{
    Orcamento o;
    o.cliente = "José da Silva";
    QString erro = "x";
    ASSERT_TRUE(gravarOrcamento(o, &erro));
    EXPECT_EQ(erro, QString());
    // The third group cannot begin with 0, so it has four hex digits without padding.
    static const QRegularExpression forma("^\\d{8}-\\d{6}-[1-9a-f][0-9a-f]{3}$");
    ASSERT_TRUE(forma.match(o.id).hasMatch()) << o.id.toStdString();
    EXPECT_EQ(QDir(arquivo("orcamentos")).entryList(QDir::Files), QStringList{o.id + ".json"});

    // The first save wrote the new id into o. The second save relies on it to find the same file,
    // which is why the folder must still hold exactly one.
    const QString id = o.id;
    o.cliente = "Maria Souza";
    ASSERT_TRUE(gravarOrcamento(o));
    EXPECT_EQ(o.id, id);
    EXPECT_EQ(QDir(arquivo("orcamentos")).entryList(QDir::Files), QStringList{id + ".json"});
    const std::vector<Orcamento> lista = orcamentos();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].id, id);
    EXPECT_EQ(lista[0].cliente, "Maria Souza");
    EXPECT_EQ(lerJson(naPasta(id + ".json")).value("formato").toString(), "QuarvelZelvarOrcamento");
}

// Saving a budget read from a hand-made copy writes a second file under the id's own name, so the
// same id is listed twice. Deleting by id removes just the file with that name, and the copy goes
// on being listed.
TEST_F(Orcamentos, arquivoComNomeDiferenteDoIdentificadorContinuaListadoAoApagarOOutro)
{
    escreverOrcamento("copia-manual.json", "20240601-120000-1234");
    std::vector<Orcamento> lista = orcamentos();
    ASSERT_EQ(lista.size(), 1u);

    ASSERT_TRUE(gravarOrcamento(lista[0]));
    EXPECT_TRUE(QFileInfo::exists(naPasta("20240601-120000-1234.json")));
    EXPECT_EQ(orcamentos().size(), 2u);

    EXPECT_TRUE(apagarOrcamento("20240601-120000-1234"));
    EXPECT_FALSE(QFileInfo::exists(naPasta("20240601-120000-1234.json")));
    EXPECT_EQ(idsListados(), QStringList{"20240601-120000-1234"});
}

TEST_F(Orcamentos, apagarSoRemoveUmArquivoDeOrcamentoQueExiste)
{
    escreverBytes(arquivo("perfis.json"), R"({"perfis": []})");
    escreverBytes(naPasta("nota.json"), R"({"formato": "QuarvelZelvarDevolutiva", "id": "nota"})");
    escreverBytes(naPasta("quebrado.json"), "{");
    // This is the name an empty id would lead to. It carries the right mark, so the refusal below
    // has to come from the id being empty.
    escreverBytes(naPasta(".json"), R"({"formato": "QuarvelZelvarOrcamento"})");
    QDir().mkpath(naPasta("pasta.json"));

    // In turn: an id with no file, a path out of the folder, another kind of record, a damaged
    // file, an empty id, and a folder named like a budget file.
    for (const QString id : {"20240101-000000-1000", "../perfis", "nota", "quebrado", "", "pasta"}) {
        QString erro;
        EXPECT_FALSE(apagarOrcamento(id, &erro)) << id.toStdString();
        EXPECT_FALSE(erro.isEmpty()) << id.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(arquivo("perfis.json")));
    // The four are nota.json, quebrado.json, .json and the folder pasta.json. Without QDir::Hidden
    // the third would not be counted.
    EXPECT_EQ(QDir(arquivo("orcamentos")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 4);

    Orcamento o;
    ASSERT_TRUE(gravarOrcamento(o));
    QString erro = "x";
    EXPECT_TRUE(apagarOrcamento(o.id, &erro));
    EXPECT_EQ(erro, QString());
    EXPECT_TRUE(orcamentos().empty());
    EXPECT_FALSE(apagarOrcamento(o.id));
}

// A readable file of another kind blocks the save and keeps its bytes. A damaged file does not
// block it: its text is moved aside and the budget takes its name.
TEST_F(Orcamentos, gravarNaoSubstituiArquivoAlheioEGuardaODanificadoAParte)
{
    const QByteArray nota = R"({"formato": "QuarvelZelvarDevolutiva", "id": "20240101-000000-1000"})";
    escreverBytes(naPasta("20240101-000000-1000.json"), nota);
    Orcamento o;
    o.id = "20240101-000000-1000";
    QString erro;
    EXPECT_FALSE(gravarOrcamento(o, &erro));
    EXPECT_TRUE(erro.contains("não foi substituído")) << erro.toStdString();
    EXPECT_EQ(lerBytes(naPasta("20240101-000000-1000.json")), nota);

    const QByteArray quebrado = R"({"formato": "QuarvelZelvarOrcamento", "id": "20240202)";
    escreverBytes(naPasta("20240202-000000-1000.json"), quebrado);
    o.id = "20240202-000000-1000";
    ASSERT_TRUE(gravarOrcamento(o, &erro));
    // The save returned true and still left text here, so a caller must judge failure by the
    // return value, not by a non-empty message.
    EXPECT_TRUE(erro.contains("danificado")) << erro.toStdString();
    const QStringList aParte =
        QDir(arquivo("orcamentos")).entryList({"20240202-000000-1000.json.danificado-*"}, QDir::Files);
    ASSERT_EQ(aParte.size(), 1);
    EXPECT_EQ(lerBytes(naPasta(aParte[0])), quebrado);
}

} // namespace

namespace {

// A budget is returned only when the file named after the id also holds that id.
// "20240101-000000-1000" fails because it sits under another name, "20240202-000000-1000" because
// its file holds a different id. The answer is then a default budget, which a caller can recognise
// by its empty id.
TEST_F(Orcamentos, umGuardadoLidoPeloSeuArquivoOuUmPadrao)
{
    Orcamento ana;
    ana.cliente = "Ana";
    ASSERT_TRUE(gravarOrcamento(ana));
    escreverBytes(naPasta("nota.json"), R"({"formato": "QuarvelZelvarDevolutiva", "id": "nota"})");
    escreverOrcamento("outro-nome.json", "20240101-000000-1000", "Bruno"); // its name is not its id's
    escreverOrcamento("20240202-000000-1000.json", "20240303-000000-1000", "Caio");

    EXPECT_EQ(orcamentoGuardado(ana.id).cliente, "Ana");
    EXPECT_EQ(orcamentoGuardado(ana.id).id, ana.id);
    for (const char* id : {"", "nota", "20240101-000000-1000", "20240202-000000-1000", "../orcamentos/x", "nenhum"}) {
        const Orcamento o = orcamentoGuardado(QString::fromLatin1(id));
        EXPECT_TRUE(o.id.isEmpty()) << id;
        EXPECT_TRUE(o.cliente.isEmpty()) << id;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
