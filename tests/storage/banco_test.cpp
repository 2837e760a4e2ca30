/*
 * Exercises the document bank from its JSON form up to the files on disk: entries are written to
 * banco/indice.json with gravarBanco or adicionarAoBanco, read back with banco, then searched,
 * changed or removed. The index and the copies in banco/arquivos are the shared state, so the
 * tests look at loaded entries as well as raw bytes. The tests on the Banco fixture count on
 * starting with an empty bank. Order matters inside a test: a source file must exist before the
 * call that should copy it, and a snapshot is taken before the call that must change nothing.
 */
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "ApoioArquivosTeste.h"
#include "storage/Banco.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// The comarca is the same for each entry built here, so sorting and searching turn on the other
// fields. The kind stays at its default, which the first test shows to be matricula, and the id
// stays empty until a test sets it or adicionarAoBanco makes one.
EntradaBanco entrada(const QString& uf, const QString& numero, const QDate& data = {}, const QString& cns = {})
{
    EntradaBanco e;
    e.uf = uf;
    e.comarca = "Unaí";
    e.cns = cns;
    e.numero = numero;
    e.data = data;
    return e;
}

// Keeps the order of the input, so one comparison checks both which entries came back and in what
// order.
QStringList ids(const std::vector<EntradaBanco>& entradas)
{
    QStringList lista;
    for (const EntradaBanco& e : entradas)
        lista << e.id;
    return lista;
}

// Text that does not parse gives an empty document and so an empty object, without any failure
// here. A slip in a test's JSON would look like an entry with no keys.
QJsonObject json(const char* texto)
{
    return QJsonDocument::fromJson(texto).object();
}

// A default entry still writes its thirteen keys, with empty values where nothing is set.
// QJsonObject returns its keys sorted, which is why the expected list is alphabetical.
TEST(EntradaDoBanco, padraoVaiEVoltaComAsTrezeChaves)
{
    const QJsonObject o = EntradaBanco().paraJson();
    EXPECT_EQ(o.keys(), QStringList({"adicionado", "arquivo", "campos", "cartorio", "cns", "comarca", "data",
                                     "descricao", "id", "numero", "projetos", "tipo", "uf"}));
    EXPECT_EQ(o["tipo"], "matricula");
    // A null date is written as an empty string; the key is not dropped.
    EXPECT_EQ(o["data"], "");
    EXPECT_EQ(o["adicionado"], "");
    // Going back and forth and comparing the two JSON objects covers the thirteen keys at once.
    EXPECT_EQ(EntradaBanco::deJson(o).paraJson(), o);

    EntradaBanco cheia;
    cheia.id = "20240105-101010-abcd";
    cheia.tipo = TipoDoc::Car;
    cheia.uf = "MG";
    cheia.cartorio = "Cartório de Registro de Imóveis";
    cheia.cns = "03.456-7";
    cheia.numero = "MG-3170404-ABC";
    cheia.descricao = "CAR da fazenda";
    cheia.data = QDate(2024, 1, 5);
    cheia.arquivo = "/dados/banco/arquivos/x.pdf";
    cheia.campos = json(R"({"proprietarios": "Ana e João"})");
    cheia.projetos = QStringList({"p1", "p2"});
    // 29 February exists in 2024, a leap year, so this day is valid and has to survive the trip.
    cheia.adicionado = QDate(2024, 2, 29);
    const QJsonObject c = cheia.paraJson();
    EXPECT_EQ(c["data"], "2024-01-05");
    EXPECT_EQ(c["adicionado"], "2024-02-29");
    EXPECT_EQ(c["tipo"], "car");
    EXPECT_EQ(EntradaBanco::deJson(c).paraJson(), c);
}

// A missing key or a value of the wrong type leaves the field empty instead of failing the read.
// The kind falls back to Outro, which is not the matricula of a freshly built entry.
TEST(EntradaDoBanco, leituraTolerante)
{
    const EntradaBanco vazia = EntradaBanco::deJson({});
    EXPECT_EQ(vazia.tipo, TipoDoc::Outro);
    EXPECT_TRUE(vazia.id.isEmpty() && vazia.numero.isEmpty() && vazia.arquivo.isEmpty());
    EXPECT_TRUE(vazia.data.isNull() && vazia.adicionado.isNull());
    EXPECT_TRUE(vazia.campos.isEmpty() && vazia.projetos.isEmpty());

    // The kind is matched after trimming and without regard to case, so " CCIR " is Ccir. The
    // accent counts: "Matrícula" is not the stored key "matricula" and becomes Outro, as do an
    // empty string and a number.
    const struct
    {
        const char* json;
        TipoDoc tipo;
    } tipos[] = {
        {R"({"tipo": " CCIR "})", TipoDoc::Ccir}, {R"({"tipo": "Matrícula"})", TipoDoc::Outro},
        {R"({"tipo": ""})", TipoDoc::Outro},      {R"({"tipo": 3})", TipoDoc::Outro},
        {R"({"tipo": "itr"})", TipoDoc::Itr},
    };
    for (const auto& c : tipos)
        EXPECT_EQ(EntradaBanco::deJson(json(c.json)).tipo, c.tipo) << c.json;

    // Dates are read as year-month-day: 2023-02-30 names no real day and 05/01/2024 has another
    // format, so both end up null. The numbers and the boolean are not turned into text, so
    // numero, cns and uf stay empty.
    const EntradaBanco e = EntradaBanco::deJson(json(
        R"({"data": "2023-02-30", "adicionado": "05/01/2024", "projetos": ["a", 1, null], "numero": 123,
            "cns": 456, "campos": [1], "uf": true})"));
    EXPECT_TRUE(e.data.isNull());
    EXPECT_TRUE(e.adicionado.isNull());
    EXPECT_EQ(e.paraJson()["data"], "");
    // Elements that are not strings become empty strings, so the list keeps its length of three.
    EXPECT_EQ(e.projetos, QStringList({"a", "", ""}));
    EXPECT_TRUE(e.numero.isEmpty() && e.cns.isEmpty() && e.uf.isEmpty());
    EXPECT_TRUE(e.campos.isEmpty());
}

using Banco = DadosNovos;

// Fields compare as plain text: the empty state comes first, capitals go before small letters so
// "mg" falls after "SP", and number "10" comes before "9". Among the three entries for MG 10 the
// newest date leads, 2024 then 2023, and the undated one comes last.
TEST_F(Banco, ordemPorEstadoComarcaCnsNumeroEDataDescendente)
{
    std::vector<EntradaBanco> entradas = {
        entrada("SP", "1"),
        entrada("mg", "1"),
        entrada("MG", "9"),
        entrada("MG", "10"),
        entrada("", "1"),
        entrada("MG", "10", QDate(2023, 5, 1)),
        entrada("MG", "10", QDate(2024, 5, 1)),
    };
    // Each id is the position in the list above, so the expected order reads as indices into it.
    for (size_t i = 0; i < entradas.size(); ++i)
        entradas[i].id = QString::number(i);
    ASSERT_TRUE(gravarBanco(entradas));
    EXPECT_EQ(ids(banco()), QStringList({"4", "6", "5", "3", "2", "0", "1"}));
}

TEST_F(Banco, semIndiceOuComIndiceEstranhoOBancoEVazio)
{
    EXPECT_TRUE(banco().empty());
    // Reading alone must not create the index.
    EXPECT_FALSE(QFileInfo::exists(arquivo("banco/indice.json")));
    // Four ways to go wrong: text that is not JSON, an array at the top, documentos as an object,
    // and no documentos key.
    for (const char* conteudo : {"não é json", "[1, 2]", R"({"documentos": {"a": 1}})", R"({"outra": []})"}) {
        escreverBytes(arquivo("banco/indice.json"), conteudo);
        EXPECT_TRUE(banco().empty()) << conteudo;
    }
    // An element that is not an object is an entry of the kind Outro.
    escreverBytes(arquivo("banco/indice.json"), R"({"documentos": [7]})");
    ASSERT_EQ(banco().size(), 1u);
    EXPECT_EQ(banco()[0].tipo, TipoDoc::Outro);
}

// A stored path that no longer exists is looked up by its file name among the copies, so a data
// folder brought from another computer still finds them. movida is found there and gets the new
// path, sumida is found nowhere and keeps the old one, and fora still exists where it says and is
// left alone.
TEST_F(Banco, caminhoPerdidoEReparadoNaPastaDasCopias)
{
    escreverBytes(arquivo("banco/arquivos/certidao.pdf"), "pdf");
    EntradaBanco movida = entrada("MG", "1");
    movida.arquivo = "/computador/antigo/Zelvar/banco/arquivos/certidao.pdf";
    EntradaBanco sumida = entrada("MG", "2");
    sumida.arquivo = "/computador/antigo/outra.pdf";
    EntradaBanco fora = entrada("MG", "3");
    fora.arquivo = raiz.filePath("fora.pdf");
    escreverBytes(fora.arquivo, "fora");
    ASSERT_TRUE(gravarBanco({movida, sumida, fora}));

    const std::vector<EntradaBanco> lido = banco();
    // Numbers 1, 2 and 3 sort in the order they were written, so the indices below match movida,
    // sumida and fora.
    ASSERT_EQ(lido.size(), 3u);
    EXPECT_EQ(lido[0].arquivo, arquivo("banco/arquivos/certidao.pdf"));
    EXPECT_EQ(lido[1].arquivo, sumida.arquivo);
    EXPECT_EQ(lido[2].arquivo, fora.arquivo);
    // Only the loaded entry changes.
    EXPECT_EQ(lerArray(arquivo("banco/indice.json"), "documentos")[0].toObject()["arquivo"], movida.arquivo);
}

// versoes compares the digits of number and CNS plus the kind, and returns the newest first with
// undated entries last. procurarNoBanco compares digits too, but takes every kind and keeps the
// bank order.
TEST_F(Banco, versoesEProcuraPelosDigitos)
{
    std::vector<EntradaBanco> entradas = {
        entrada("MG", "12.345", QDate(2022, 1, 1), "03.456-7"),
        entrada("MG", "12345", QDate(2024, 1, 1), "034567"),
        entrada("SP", "12 345", {}, "99.999-9"),
        entrada("MG", "12345", QDate(2023, 1, 1), "03.456-7"),
        entrada("MG", "sem número", QDate(2023, 1, 1)),
        entrada("MG", "", QDate(2024, 1, 1)),
    };
    // Entry 3 has the same digits as entry 1 in number and CNS, so the kind alone keeps it out of
    // the matricula results.
    entradas[3].tipo = TipoDoc::Ccir;
    for (size_t i = 0; i < entradas.size(); ++i)
        entradas[i].id = QString::number(i);
    ASSERT_TRUE(gravarBanco(entradas));

    // 12.3-45 reduces to 12345 and an empty CNS sets no limit, so entry 1 (2024), entry 0 (2022)
    // and the undated entry 2 from SP match.
    EXPECT_EQ(ids(versoes("", "12.3-45", TipoDoc::Matricula)), QStringList({"1", "0", "2"}));
    // 034.567, 03.456-7 and 034567 reduce to the same digits; the SP entry, with 999999, drops
    // out.
    EXPECT_EQ(ids(versoes("034.567", "12345", TipoDoc::Matricula)), QStringList({"1", "0"}));
    EXPECT_EQ(ids(versoes("", "12345", TipoDoc::Ccir)), QStringList({"3"}));
    // A number without digits matches the entries whose number has none either: the empty one from
    // 2024, then "sem número" from 2023.
    const QStringList semDigitos = ids(versoes("", "", TipoDoc::Matricula));
    EXPECT_EQ(semDigitos, QStringList({"5", "4"}));
    // A CNS without digits matches only entries whose CNS has none.
    EXPECT_EQ(ids(versoes("s/n", "", TipoDoc::Matricula)), semDigitos);
    EXPECT_TRUE(versoes("s/n", "12345", TipoDoc::Matricula).empty());

    // Every kind, in bank order: MG before SP; in MG by CNS and number as
    // typed, where "." comes before the digits.
    EXPECT_EQ(ids(procurarNoBanco("12345", "")), QStringList({"0", "3", "1", "2"}));
    EXPECT_EQ(ids(procurarNoBanco("12345", "034.567")), QStringList({"0", "3", "1"}));
    // The leading zero counts, because digits are compared as text: 34567 is not 034567.
    EXPECT_TRUE(procurarNoBanco("12345", "34567").empty());
    // Unlike versoes, a search whose number has no digits finds nothing, even though two entries
    // here have such numbers.
    EXPECT_TRUE(procurarNoBanco("", "").empty());
    EXPECT_TRUE(procurarNoBanco("sem número", "").empty());
}

// Follows an addition through its steps: the source is copied under a new id, the entry goes into
// the index with the path of the copy, and the id is returned. The source itself must stay as it
// was.
TEST_F(Banco, adicionarCopiaComIdNovoEDataDeHoje)
{
    const QString origem = raiz.filePath("Certidao.PDF");
    escreverBytes(origem, "%PDF certidão");
    gravarBanco({entrada("SP", "1"), entrada("AC", "1")});

    // Starts with text so that the check below proves a success clears it.
    QString erro = "x";
    const QString id = adicionarAoBanco(entrada("MG", "77"), origem, &erro);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    ASSERT_EQ(id.size(), 20);
    // The copy is named after the id, and the extension goes to lower case: Certidao.PDF is stored
    // with .pdf.
    const QString copia = arquivo("banco/arquivos/" + nomeSeguro(id) + ".pdf");
    EXPECT_EQ(lerBytes(copia), "%PDF certidão");
    EXPECT_EQ(lerBytes(origem), "%PDF certidão");

    const QJsonArray indice = lerArray(arquivo("banco/indice.json"), "documentos");
    // AC now stands before SP although they were written the other way round, because the addition
    // loads the bank in its order and writes it back. The new MG entry is put at the end, not
    // sorted in; the order is applied again on the next load.
    ASSERT_EQ(indice.size(), 3);
    EXPECT_EQ(indice[0].toObject()["uf"], "AC");
    EXPECT_EQ(indice[1].toObject()["uf"], "SP");
    const EntradaBanco nova = EntradaBanco::deJson(indice[2].toObject());
    EXPECT_EQ(nova.id, id);
    EXPECT_EQ(nova.adicionado, QDate::currentDate());
    EXPECT_EQ(nova.arquivo, copia);

    // A file gone from where it was given: no entry without its file.
    {
        const size_t antes = banco().size();
        QString erroDoSumido;
        EXPECT_TRUE(adicionarAoBanco(entrada("MG", "79"), raiz.filePath("não existe.pdf"), &erroDoSumido).isEmpty());
        EXPECT_EQ(erroDoSumido, QStringLiteral("Não foi possível copiar %1 para o banco de documentos: o arquivo não "
                                               "existe mais; nada foi adicionado.")
                                    .arg(QDir::toNativeSeparators(raiz.filePath("não existe.pdf"))));
        EXPECT_EQ(banco().size(), antes);
    }
    // No file to copy: the path the caller gave stays, nothing is copied.
    {
        EntradaBanco e = entrada("MG", "78");
        e.arquivo = "/onde/o/usuario/disse.pdf";
        // A date of addition that is already set is kept; today's date fills only an empty one.
        e.adicionado = QDate(2020, 1, 1);
        const QString outro = adicionarAoBanco(e, QString());
        ASSERT_FALSE(outro.isEmpty());
        const auto lidas = banco();
        const auto achada =
            std::find_if(lidas.begin(), lidas.end(), [&](const EntradaBanco& x) { return x.id == outro; });
        ASSERT_NE(achada, lidas.end());
        EXPECT_EQ(achada->arquivo, "/onde/o/usuario/disse.pdf");
        EXPECT_EQ(achada->adicionado, QDate(2020, 1, 1));
    }
    // Of the three additions, only the first had a file that could be copied, so there is exactly
    // one copy.
    EXPECT_EQ(QDir(arquivo("banco/arquivos")).entryList(QDir::Files).size(), 1);
}

// A full disk: the copy fails, so nothing enters the bank (an entry
// pointing at the caller's file outside it would look stored) and erro says
// why; the old index and copies stay as they were.
TEST_F(Banco, copiaQueFalhaNaoAdicionaNadaEDizPorque)
{
    const QString origem = raiz.filePath("matricula grande.pdf");
    // The source is written before disco exists, so that only the copy meets the full disk.
    DiscoSemEspacoParaDocumentos::escreverDocumento(origem);
    ASSERT_TRUE(gravarBanco({entrada("SP", "1")}));
    const auto antes = conteudo(pasta());
    QString erro;
    // Starts non-empty, so an empty id afterwards must come from the failed call.
    QString id = "x";
    {
        DiscoSemEspacoParaDocumentos disco;
        id = adicionarAoBanco(entrada("MG", "77"), origem, &erro);
    }
    EXPECT_TRUE(id.isEmpty());
    // Only the start and the end of the message are fixed; the reason between them is left open.
    EXPECT_TRUE(erro.startsWith("Não foi possível copiar " + QDir::toNativeSeparators(origem)
                                + " para o banco de documentos: "))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith("nada foi adicionado.")) << erro.toStdString();
    EXPECT_EQ(conteudo(pasta()), antes);
}

// What the bank cannot take is said before anything is copied, the file
// named and why: a pipe (its open would wait for good), a link to a device
// (read, it would fill the disk), a sparse file of 3 GB, over the bank's own
// cap. Nothing is read of them and nothing is added.
TEST_F(Banco, oQueOBancoNaoTomaEDitoAntesDeCopiar)
{
    const QString pipe = raiz.filePath("fila.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString zero = raiz.filePath("zero.pdf");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString grande = raiz.filePath("grande.pdf");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The cast to qint64 is needed: 3 << 30 is 3,221,225,472, more than the 2,147,483,647 a
        // 32-bit int can hold.
        ASSERT_TRUE(f.resize(qint64(3) << 30));
    }
    ASSERT_TRUE(gravarBanco({entrada("SP", "1")}));
    const auto antes = conteudo(pasta());
    // The link gets the same reason as the pipe, so it is judged by what it points to and not as a
    // link.
    const QString naoComum = "não é um arquivo comum (é uma pasta, um pipe ou um dispositivo)";
    const struct
    {
        QString origem, motivo;
    } casos[] = {
        {pipe, naoComum},
        {zero, naoComum},
        {grande, "tem mais de 64 MB, o maior arquivo que o Zelvar guarda"},
    };
    for (const auto& c : casos) {
        QString erro;
        EXPECT_TRUE(adicionarAoBanco(entrada("MG", "77"), c.origem, &erro).isEmpty());
        EXPECT_EQ(erro, "Não foi possível copiar " + QDir::toNativeSeparators(c.origem)
                            + " para o banco de documentos: " + c.motivo + "; nada foi adicionado.");
        EXPECT_EQ(conteudo(pasta()), antes);
    }
}

// An entry that already has an id keeps it, so here the source and the target of the copy are the
// same file. Clearing the target before reading the source would destroy the only copy left, which
// is why the original is deleted first.
TEST_F(Banco, adicionarDeNovoComAPropriaCopiaGuardaACopia)
{
    const QString origem = raiz.filePath("matricula.pdf");
    escreverBytes(origem, "cópia única");
    const QString id = adicionarAoBanco(entrada("MG", "5"), origem);
    QFile::remove(origem);
    const EntradaBanco guardada = banco().front();
    ASSERT_EQ(guardada.arquivo, arquivo("banco/arquivos/" + id + ".pdf"));

    ASSERT_EQ(adicionarAoBanco(guardada, guardada.arquivo), id);
    EXPECT_EQ(lerBytes(guardada.arquivo), "cópia única");
    // Adding does not merge by id: the bank now holds two entries with one id, both naming the
    // same file.
    ASSERT_EQ(banco().size(), 2u);
    EXPECT_EQ(banco()[1].arquivo, guardada.arquivo);
    // Hidden files are listed as well, so a temporary file left behind under a dot name would show
    // up.
    EXPECT_EQ(QDir(arquivo("banco/arquivos")).entryList(QDir::Files | QDir::Hidden), QStringList({id + ".pdf"}));

    // A newer file under the same id replaces the copy whole.
    escreverBytes(origem, "versão nova");
    adicionarAoBanco(guardada, origem);
    EXPECT_EQ(lerBytes(guardada.arquivo), "versão nova");
}

// An unreadable index is not overwritten: it is set aside with its bytes intact, and a new index
// starts with just the added entry. The addition succeeds, so a non-empty erro is here a notice
// beside a valid id. Whether the call worked is told by the id, not by erro.
TEST_F(Banco, indiceIlegivelEGuardadoAParteEAvisado)
{
    const std::vector<QByteArray> ilegiveis = {R"({"documentos": )", R"({"documentos": {"a": 1}})"};
    for (const QByteArray& antigo : ilegiveis) {
        // Clears what the previous round set aside, so that exactly one such file is expected each
        // time.
        QDir(arquivo("banco")).removeRecursively();
        escreverBytes(arquivo("banco/indice.json"), antigo);
        QString erro;
        const QString id = adicionarAoBanco(entrada("MG", "1"), {}, &erro);
        EXPECT_FALSE(id.isEmpty());
        EXPECT_TRUE(erro.contains("guardado em")) << erro.toStdString();
        const QStringList aParte = QDir(arquivo("banco")).entryList({"indice.json.danificado-*"}, QDir::Files);
        ASSERT_EQ(aParte.size(), 1) << antigo.constData();
        EXPECT_EQ(lerBytes(arquivo("banco/" + aParte[0])), antigo);
        EXPECT_EQ(ids(banco()), QStringList({id}));
    }
}

// An update finds its entry by id. An unknown id is not inserted: the call returns false, fills
// erro and leaves the index byte for byte as it was.
TEST_F(Banco, atualizarSoOQueExiste)
{
    EntradaBanco e = entrada("MG", "1");
    e.id = "um";
    ASSERT_TRUE(gravarBanco({e}));
    const QByteArray antes = lerBytes(arquivo("banco/indice.json"));
    EntradaBanco outra = e;
    outra.id = "dois";
    QString erro;
    EXPECT_FALSE(atualizarNoBanco(outra, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(lerBytes(arquivo("banco/indice.json")), antes);

    e.descricao = "nova";
    e.data = QDate(2024, 3, 1);
    EXPECT_TRUE(atualizarNoBanco(e));
    ASSERT_EQ(banco().size(), 1u);
    EXPECT_EQ(banco()[0].descricao, "nova");
    EXPECT_EQ(banco()[0].data, QDate(2024, 3, 1));
}

// The copy goes only when it lies among the bank's copies by its real path:
// a text prefix of the data folder let a sibling folder or "<pasta>/../x"
// pass, and a relative data folder kept copies that should go.
TEST_F(Banco, removerApagaSoACopiaDentroDaPasta)
{
    const QString origem = raiz.filePath("doc.pdf");
    escreverBytes(origem, "pdf");
    const QString dentro = adicionarAoBanco(entrada("MG", "1"), origem);
    const QString copia = arquivo("banco/arquivos/" + dentro + ".pdf");
    ASSERT_TRUE(QFileInfo::exists(copia));

    const QString irma = raiz.filePath("zelvar-antigo/banco/arquivos/x.pdf");
    // Three steps up from arquivos lead to the parent of the data folder, although the text of the
    // path begins with the folder of the copies.
    const QString subindo = pasta() + "/banco/arquivos/../../../acima.pdf";
    const QString doConfig = arquivo("config.json");
    const QString ligacao = arquivo("banco/arquivos/ligacao.pdf");
    const QString alvoDaLigacao = raiz.filePath("alvo.pdf");
    for (const QString& f : {irma, raiz.filePath("acima.pdf"), doConfig, alvoDaLigacao})
        escreverBytes(f, "intocável");
    ASSERT_EQ(::symlink(QFile::encodeName(alvoDaLigacao).constData(), QFile::encodeName(ligacao).constData()), 0);

    QStringList idsFora;
    // Added with no source, so each entry keeps the path it was given and removal has to decide by
    // that path. origem is the file that dentro was copied from, so it must survive too.
    for (const QString& caminho : {irma, subindo, doConfig, origem}) {
        EntradaBanco e = entrada("SP", "1");
        e.arquivo = caminho;
        idsFora << adicionarAoBanco(e, {});
    }
    EntradaBanco l = entrada("SP", "2");
    l.arquivo = ligacao;
    const QString idLigacao = adicionarAoBanco(l, {});

    QString erro;
    EXPECT_FALSE(removerDoBanco("não há", &erro));
    EXPECT_FALSE(erro.isEmpty());
    for (const QString& id : idsFora)
        EXPECT_TRUE(removerDoBanco(id));
    for (const QString& f : {irma, raiz.filePath("acima.pdf"), doConfig, alvoDaLigacao, origem})
        EXPECT_EQ(lerBytes(f), f == origem ? "pdf" : "intocável") << f.toStdString();

    EXPECT_TRUE(removerDoBanco(dentro));
    EXPECT_FALSE(QFileInfo::exists(copia));
    // The link itself lies among the copies and goes, while the file it points to lies outside and
    // stays.
    EXPECT_TRUE(removerDoBanco(idLigacao));
    EXPECT_FALSE(QFileInfo(ligacao).isSymLink());
    EXPECT_EQ(lerBytes(alvoDaLigacao), "intocável");
    EXPECT_TRUE(banco().empty());
}

TEST_F(Banco, removerComPastaRelativaApagaACopia)
{
    // The working directory belongs to the whole process, so it is saved here and put back once
    // relativa has ended.
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(raiz.path()));
    {
        PastaDoModulo relativa("rel/dados");
        escreverBytes("origem.pdf", "pdf");
        const QString id = adicionarAoBanco(entrada("MG", "1"), QStringLiteral("origem.pdf"));
        const QString copia = banco().front().arquivo;
        EXPECT_EQ(copia, "rel/dados/banco/arquivos/" + id + ".pdf");
        // The same copy named by its absolute path goes as well.
        EntradaBanco absoluta = entrada("MG", "2");
        // Two entries now name one file, one by a relative path and one by an absolute path. The
        // copy may go only with the last of them, so the two spellings have to be recognised as
        // the same file.
        absoluta.arquivo = raiz.filePath(copia);
        const QString outro = adicionarAoBanco(absoluta, {});
        EXPECT_TRUE(removerDoBanco(id));
        EXPECT_TRUE(QFileInfo::exists(copia)) << "another entry still names it";
        EXPECT_TRUE(removerDoBanco(outro));
        EXPECT_FALSE(QFileInfo::exists(copia));
        EXPECT_EQ(lerBytes("origem.pdf"), "pdf");
    }
    QDir::setCurrent(antes);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
