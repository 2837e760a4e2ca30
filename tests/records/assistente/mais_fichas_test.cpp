// What the wizard's insertion makes of its readings: the record-card
// documents, the cards that take them, and what the registry is told.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

#include <algorithm>

#include "records/assistente/MaisFichas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Mapa = QMap<QString, QString>;

// Builds the smallest reading the tests need. Each one is filed under the card "prop", with no
// files, fields or date, so a test that cares about one of those sets it on the returned value. A
// titular of -1 stands for a reading tied to no single holder, as the deed cases use it.
DocLido leitura(TipoVaga vaga, int titular, const QString& tipo = QString())
{
    DocLido d;
    d.cartao = QStringLiteral("prop");
    d.titular = titular;
    d.tipoVaga = vaga;
    d.tipo = tipo;
    return d;
}

// Keeps the two sources of a holder's values apart: informados is what was already given, lidos
// what a document said. Tests that put a name only in lidos exercise the fallback to the read
// value.
Titular titular(const Mapa& informados, const Mapa& lidos = {})
{
    Titular t;
    t.informados = informados;
    t.lidos = lidos;
    return t;
}

Ficha ficha(const QString& titulo, const QString& confirmado = QString())
{
    Ficha f;
    f.titulo = titulo;
    if (!confirmado.isEmpty())
        f.confirmados.insert(QStringLiteral("nome"), confirmado);
    return f;
}

} // namespace

// The slot decides first and the type read by the service counts only in an identity slot. "rg"
// read in a Matricula slot still gives a deed, while "cnh" in an Identidade slot gives Cnh.
TEST(DocumentoDaLeitura, tipoPelaVagaEOQueOServicoDisse)
{
    struct Caso
    {
        TipoVaga vaga;
        const char* tipoLido;
        TipoDoc esperado;
    };
    // The identity rows also fix how the read text is normalised: " CPF " matches despite its
    // capitals and spaces, and both the combined "rg_cpf" and an empty type come out as Rg.
    const Caso casos[] = {
        {TipoVaga::Matricula, "rg", TipoDoc::Matricula},  {TipoVaga::MatriculaFinal, "", TipoDoc::Matricula},
        {TipoVaga::Casamento, "cnh", TipoDoc::Casamento}, {TipoVaga::Identidade, "cnh", TipoDoc::Cnh},
        {TipoVaga::Identidade, " CPF ", TipoDoc::Cpf},    {TipoVaga::Identidade, "rg_cpf", TipoDoc::Rg},
        {TipoVaga::Identidade, "", TipoDoc::Rg},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipoLido);
        EXPECT_EQ(documentoDaLeitura(leitura(c.vaga, 0, c.tipoLido), "x", {}).tipo, c.esperado);
    }
}

// A reading with two files yields one document that points at the first, with nomeOriginal cut
// down to the bare file name. Fields are carried over unformatted, so the CPF keeps its dots and
// dash.
TEST(DocumentoDaLeitura, levaOPrimeiroArquivoADataEOsValoresComoLidos)
{
    DocLido l = leitura(TipoVaga::Identidade, 1, "rg");
    l.conjuge = true;
    l.arquivos = QStringList{"/a/rg-frente.png", "/a/rg-verso.png"};
    l.campos = {{"nome", "Rui"}, {"cpf", "529.982.247-25"}};
    l.data = QDate(2020, 5, 6);
    const Documento d = documentoDaLeitura(l, "id-1", {});
    EXPECT_EQ(d.id, "id-1");
    EXPECT_TRUE(d.conjuge);
    EXPECT_EQ(d.arquivo, "/a/rg-frente.png");
    EXPECT_EQ(d.nomeOriginal, "rg-frente.png");
    EXPECT_EQ(d.data, QDate(2020, 5, 6));
    EXPECT_EQ(d.campos, l.campos);
    EXPECT_TRUE(d.duvidosos.isEmpty());
    EXPECT_EQ(d.origem, "leitura");
    // A reading without files must give an empty path; taking the first entry of the list
    // unconditionally would break here.
    EXPECT_TRUE(documentoDaLeitura(leitura(TipoVaga::Matricula, -1), "y", {}).arquivo.isEmpty());
}

// The card's document takes its file's identity and fingerprint from the
// list's row of that file, as its door read it: the path, renamed over
// since, is not looked at again.
TEST(DocumentoDaLeitura, arquivoComoAPortaOLeuNaLinhaDaLista)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The lambda returns a string, so it has to use EXPECT_TRUE: the ASSERT macros return void
    // from the function they are in. The QFile is closed when the lambda ends, so the bytes are on
    // disk before a caller asks for the file's identity.
    const auto gravar = [&pasta](const QString& nome, const QByteArray& bytes) {
        const QString c = pasta.filePath(nome);
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return c;
    };
    const QString frente = gravar("rg frente.png", "frente lida");
    const QString verso = gravar("rg verso.png", "verso lido");
    // Must be taken before the rename below, since it records the file as it was when listed.
    const IdentidadeDeArquivo lidoComo = identidadeDe(frente);
    const ConteudoDoArquivo conteudo = conteudoDosBytes("frente lida");
    // Another person's RG renamed over the path read.
    const QString outro = gravar("outro.png", "rg de outra pessoa");
    // std::rename is used because QFile::rename refuses to overwrite an existing file, and
    // replacing the one at this path is the point of the step.
    ASSERT_EQ(std::rename(QFile::encodeName(outro).constData(), QFile::encodeName(frente).constData()), 0);
    // Precondition of the whole test: if the replaced file had the same identity, a result taken
    // from the path again could not be told from one taken from the row.
    ASSERT_NE(identidadeDe(frente), lidoComo);

    // A row of the list: the path, the identity it was listed with and the content known then.
    // Passing {} as content leaves the row without a fingerprint of its own.
    const auto linha = [](const QString& arquivo, const IdentidadeDeArquivo& como, const ConteudoDoArquivo& c) {
        DocTriagem d;
        d.arquivo = arquivo;
        d.listadoComo = como;
        d.conteudo = c;
        return d;
    };
    const IdentidadeDeArquivo desconhecida;
    // A file this process received: its content known by its identity alone.
    const IdentidadeDeArquivo doVerso = identidadeDe(verso);
    // Has to run before the cases: the rows for verso carry empty content, so the fingerprint
    // expected in "conteúdo sabido pela identidade" can come only from what is remembered here
    // under the same identity.
    lembrarConteudo(doVerso, conteudoDosBytes("verso lido"));
    // Rows are matched by the exact path of the reading's first file, not by their position: with
    // frente and verso both listed, frente wins although its row comes second. "/./rg frente.png"
    // names the same file but is different text, so it finds nothing. A row without identity gives
    // no fingerprint either, even though it holds content, and an empty file list must not match a
    // row whose path is empty.
    const struct
    {
        const char* caso;
        QStringList arquivos;
        std::vector<DocTriagem> listados;
        IdentidadeDeArquivo arquivoComo;
        QString impressao;
    } casos[] = {
        {"a linha do arquivo",
         {frente},
         {linha(verso, doVerso, {}), linha(frente, lidoComo, conteudo)},
         lidoComo,
         conteudo.impressao},
        {"de dois arquivos, o primeiro",
         {frente, verso},
         {linha(verso, doVerso, {}), linha(frente, lidoComo, conteudo)},
         lidoComo,
         conteudo.impressao},
        {"conteúdo sabido pela identidade",
         {verso},
         {linha(verso, doVerso, {})},
         doVerso,
         conteudoDosBytes("verso lido").impressao},
        {"nenhuma linha do arquivo", {frente}, {linha(verso, doVerso, {})}, desconhecida, QString()},
        {"linha sem identidade", {frente}, {linha(frente, desconhecida, conteudo)}, desconhecida, QString()},
        {"outro caminho para o mesmo arquivo",
         {pasta.path() + "/./rg frente.png"},
         {linha(frente, lidoComo, conteudo)},
         desconhecida,
         QString()},
        {"sem arquivo", {}, {linha(QString(), lidoComo, conteudo)}, desconhecida, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DocLido l = leitura(TipoVaga::Identidade, 0, "rg");
        l.arquivos = c.arquivos;
        const Documento d = documentoDaLeitura(l, "id", c.listados);
        EXPECT_EQ(d.arquivoComo, c.arquivoComo);
        EXPECT_EQ(d.impressao, c.impressao);
    }
}

// A deed goes to the holders counted by quantidade, a personal document to the one holder its
// index names.
TEST(TitularesDaLeitura, quemRecebeODocumento)
{
    Cartao c;
    c.chave = QStringLiteral("prop");
    // Three holders with quantidade 2, so the third is still on the card but beyond the count. It
    // is left out of the deed's {0, 1}, yet its own identity document reaches it as {2}.
    c.titulares = {titular({{"nome", "Ana"}}), titular({{"nome", "Bia"}}), titular({{"cpf", "1"}}, {{"nome", "Caio"}})};
    c.quantidade = 2;
    struct Caso
    {
        const char* nome;
        DocLido leitura;
        QList<int> esperado;
    };
    // For the deed slots the -1 index is ignored; for Casamento the same -1, like 3 in a list of
    // three, is out of range and yields an empty list.
    const Caso casos[] = {
        {"matrícula: só os primeiros da quantidade", leitura(TipoVaga::Matricula, -1), {0, 1}},
        {"certidão final da matrícula", leitura(TipoVaga::MatriculaFinal, -1), {0, 1}},
        {"identidade do titular", leitura(TipoVaga::Identidade, 1), {1}},
        {"além da quantidade, ainda no cartão", leitura(TipoVaga::Identidade, 2), {2}},
        {"titular que não existe", leitura(TipoVaga::Casamento, 3), {}},
        {"índice negativo", leitura(TipoVaga::Casamento, -1), {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(titularesDaLeitura(c, k.leitura), k.esperado);
    }
}

namespace {

// A card tied to row or segment indice, where -1 means it has none. With fora set, the card counts
// as having left the table and takes no more readings.
Ficha daLinha(const QString& titulo, int indice, bool fora = false)
{
    Ficha f = ficha(titulo);
    f.indiceGeo = indice;
    f.foraDaTabela = fora;
    return f;
}

// An owner row in the host's JSON shape, with the name nested under "titular".
QJsonObject dono(const char* nome)
{
    return {{"titular", QJsonObject{{"nome", QString::fromUtf8(nome)}}}};
}

} // namespace

// The box read stands for one holder's row (or one neighbour's segment), as
// the wizard showed it: its card takes the reading, whoever else bears the
// same name; only a holder without a row is looked up by name, and then
// only where one card alone bears it.
TEST(FichaDoTitular, aFichaDaLinhaDaCaixaNuncaPeloNome)
{
    // The host's owner rows: a blank row between the two Anas.
    const QJsonArray linhas{dono("Ana Lima"), QJsonObject(), dono("Ana Lima")};
    // Holders pair with the rows that are not blank, in order: holder 0 has row 0 and holder 1 has
    // row 2, as the empty row 1 is skipped. Holders 2 to 5 have no row left and go by name.
    Cartao donos;
    donos.dosProprietarios = true;
    donos.titulares = {titular({{"nome", "Ana Lima"}}),
                       titular({{"nome", "Ana Lima"}}),
                       titular({{"nome", "Bia"}}, {{"nome", "Beatriz"}}),
                       titular({{"nome", "Caio"}}),
                       titular({{"nome", "Davi"}}),
                       titular({{"nome", "Ana Lima"}})};
    struct Caso
    {
        const char* nome;
        int titular;
        QMap<QString, bool> escolhas;
        int esperado; // index of the card found; -1 a new one; -2 none
        const char* titulo = "";
    };
    // The name looked up follows the user's choice: holder 2 is "Bia" by default and finds card 2,
    // but with "t2:nome" chosen becomes "Beatriz", which no card bears, so a new one is made.
    // Holder 5 shares its name with cards 0 and 1, yet those belong to rows, which leaves card 6
    // as the single match.
    const Caso casos[] = {
        {"a primeira Ana: a linha 0", 0, {}, 0},
        {"a segunda Ana: a linha 2, não a primeira do nome", 1, {}, 1},
        {"sem linha: a única ficha nova do nome", 2, {}, 2},
        {"sem linha, o nome lido escolhido", 2, {{"t2:nome", true}}, -1, "Beatriz"},
        {"quem saiu da tabela não recebe", 3, {}, -1, "Caio"},
        {"duas fichas novas do nome: nenhuma", 4, {}, -1, "Davi"},
        {"sem linha, homônima das linhas: a ficha nova do nome", 5, {}, 6},
        {"titular que não existe", 6, {}, -2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Rebuilt for each case because the call may append a card, which would shift the counts
        // and name matches of the cases after it.
        std::vector<Ficha> fichas = {daLinha("Ana Lima", 0),    daLinha("Ana Lima", 2), daLinha("Bia", -1),
                                     daLinha("Caio", -1, true), daLinha("Davi", -1),    daLinha("Davi", -1),
                                     daLinha("Ana Lima", -1)};
        const size_t antes = fichas.size();
        Ficha* achada = fichaDoTitular(fichas, donos, k.titular, linhas, k.escolhas);
        if (k.esperado == -2) {
            EXPECT_EQ(achada, nullptr);
            EXPECT_EQ(fichas.size(), antes);
        } else if (k.esperado == -1) {
            // Fatal on purpose: the checks below read the last card as the newly added one, which
            // holds only if exactly one was appended.
            ASSERT_EQ(fichas.size(), antes + 1);
            EXPECT_EQ(achada, &fichas.back());
            EXPECT_EQ(achada->titulo, QString::fromUtf8(k.titulo));
            EXPECT_EQ(achada->papel, Papel::Detentor);
            EXPECT_EQ(achada->indiceGeo, -1);
        } else {
            EXPECT_EQ(achada, &fichas[size_t(k.esperado)]);
            EXPECT_EQ(fichas.size(), antes);
        }
    }

    // Two neighbours of one name on two deeds: each box its own segment's card.
    std::vector<Ficha> vizinhos = {daLinha("Caio Prado", 3), daLinha("Caio Prado", 4), daLinha("Caio Prado", 6, true)};
    Cartao doOutro;
    // Segments are tried in order: 6 belongs to a card outside the table, so the reading falls to
    // segment 4, which is vizinhos[1]. The name cannot settle it, as all three cards share it.
    doOutro.trechos = {6, 4}; // the first segment's card left the table
    doOutro.titulares = {titular({{"nome", "Caio Prado"}})};
    EXPECT_EQ(fichaDoTitular(vizinhos, doOutro, 0, {}, {}), &vizinhos[1]);
    doOutro.trechos = {3};
    EXPECT_EQ(fichaDoTitular(vizinhos, doOutro, 0, {}, {}), &vizinhos[0]);
}

// Dates are gathered per card key. Both a and b are under "prop", so b's date replaces a's, and
// the undated deed that follows must not erase it.
TEST(DatasDasCertidoes, soMatriculasComDataAUltimaFica)
{
    DocLido a = leitura(TipoVaga::Matricula, -1);
    a.data = QDate(2024, 1, 1);
    DocLido b = a;
    b.data = QDate(2024, 2, 1);
    DocLido semData = a;
    semData.data = QDate();
    DocLido identidade = leitura(TipoVaga::Identidade, 0);
    // A card key of its own makes a wrongly accepted identity date show up as a second entry,
    // instead of being hidden under "prop".
    identidade.cartao = QStringLiteral("m0-9");
    identidade.data = QDate(2000, 1, 1);
    QMap<QString, QDate> datas;
    datasDasCertidoes({a, b, semData, identidade}, datas);
    EXPECT_EQ(datas, (QMap<QString, QDate>{{"prop", QDate(2024, 2, 1)}}));
}

// The answer is "ia" as soon as one slot was read by the service and brought something of this
// person; otherwise it is "desenho".
TEST(OrigemNoCadastro, iaSoComVagaLidaPeloServico)
{
    Vaga lida;
    lida.lida = true;
    lida.impressao = QStringLiteral("abc");
    // Starts as a copy of a slot already read, so the case checks that filling it from the
    // register stops it from counting as a reading.
    Vaga doCadastro = lida;
    preencherDoCadastro(doCadastro);
    Vaga vazia;
    Vaga semNada = lida;
    semNada.nadaLido = true;
    Vaga deOutraPessoa = lida;
    deOutraPessoa.outraPessoa = QStringLiteral("Ana");
    struct Caso
    {
        const char* nome;
        std::vector<Vaga> vagas;
        const char* esperado;
    };
    const Caso casos[] = {{"sem vagas", {}, "desenho"},
                          {"nada lido", {vazia}, "desenho"},
                          {"só do cadastro", {doCadastro, vazia}, "desenho"},
                          {"lida sem trazer nada", {semNada}, "desenho"},
                          {"lida com o documento de outra pessoa", {deOutraPessoa}, "desenho"},
                          {"uma lida", {doCadastro, lida}, "ia"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Cartao c;
        c.vagas = k.vagas;
        EXPECT_EQ(origemNoCadastro(c), k.esperado);
    }
}

// The third argument set to true gives the bare name; false puts the card's letter in front. The
// name is trimmed, and the read one serves when none was given. An index past the holders yields
// an empty name, so "B · " stays with nothing after it.
TEST(PessoaDoConflito, nomeComALetraDoVizinho)
{
    Cartao c;
    c.letra = QStringLiteral("B");
    c.titulares = {titular({{"nome", " Ana "}}), titular({}, {{"nome", "Bia"}})};
    EXPECT_EQ(pessoaDoConflito(c, 0, true), "Ana");
    EXPECT_EQ(pessoaDoConflito(c, 1, false), "B · Bia");
    EXPECT_EQ(pessoaDoConflito(c, 5, false), "B · ");
    EXPECT_EQ(pessoaDoConflito(c, 5, true), "");
}

// The spouse's filiation typed in the host's row is a given value like the
// other spouse fields: a reading that differs is a conflict to choose, not a
// silent replacement.
TEST(CartaoDosProprietarios, filiacaoDoConjugeDigitadaEntraComoInformada)
{
    // The spaces around the filiation check that it is trimmed on the way in; otherwise they would
    // be carried into the conflict's given value.
    const QJsonObject linha{{"titular", QJsonObject{{"nome", "Ana"}}},
                            {"estadoCivil", "casada"},
                            {"conjuge", QJsonObject{{"nome", "Rui"}, {"filiacao", " Pais de Rui "}}}};
    Cartao c = cartaoDosProprietarios(QJsonArray{linha});
    ASSERT_EQ(c.titulares.size(), 1u);
    EXPECT_EQ(c.titulares[0].informados.value("conjugeFiliacao"), "Pais de Rui");
    // Added after the card is built, as a later reading would be. It differs from the typed value,
    // which is what makes it a conflict.
    c.titulares[0].lidos.insert("conjugeFiliacao", "Outros Pais");
    const std::vector<Conflito> k = conflitos(c);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].chave, "conjugeFiliacao");
    EXPECT_EQ(k[0].valorInformado, "Pais de Rui");
    EXPECT_EQ(k[0].valorLido, "Outros Pais");
    // With no choice recorded the typed value stands. The choice key is the holder's index joined
    // to the conflict's key, here "t0:conjugeFiliacao", and setting it to true takes the read
    // value instead.
    const QJsonArray mantido = detentoresDoCartao(c, QJsonArray{linha}, {});
    EXPECT_EQ(mantido[0]["conjuge"]["filiacao"].toString(), "Pais de Rui");
    const QJsonArray trocado = detentoresDoCartao(c, QJsonArray{linha}, {{"t0:conjugeFiliacao", true}});
    EXPECT_EQ(trocado[0]["conjuge"]["filiacao"].toString(), "Outros Pais");
}

// A deed's card along several segments writes its holders into each
// segment of its person and into one that names nobody yet (the deed says
// who holds it there); never into a segment another person holds.
TEST(TrechosParaOHost, titularDaMatriculaNosSeusTrechosENosSemNome)
{
    const QString cpf = QStringLiteral("529.982.247-25");
    // All four segments are on property 123. Segments 0 and 3 carry the same name and CPF, 1 names
    // nobody and 2 belongs to someone else.
    const QJsonArray trechos{
        QJsonObject{{"indice", 0}, {"nome", "Sebastião Prado"}, {"cpf", cpf}, {"imovelNumero", "123"}},
        QJsonObject{{"indice", 1}, {"imovelNumero", "123"}},
        QJsonObject{{"indice", 2}, {"nome", "Pedro Reis"}, {"cpf", "418.237.650-17"}, {"imovelNumero", "123"}},
        QJsonObject{{"indice", 3}, {"nome", "Sebastião Prado"}, {"cpf", cpf}, {"imovelNumero", "123"}},
    };
    const std::vector<Cartao> cartoes = cartoesDosConfrontantes(trechos);
    // Finds the deed's card by its covering more than two segments, so the test does not depend on
    // the order in which the cards are built.
    const auto daMatricula =
        std::find_if(cartoes.begin(), cartoes.end(), [](const Cartao& c) { return c.trechos.size() > 2; });
    // Fatal because the iterator is dereferenced below, which is undefined at end().
    ASSERT_NE(daMatricula, cartoes.end());
    QList<int> escritos;
    for (const QJsonValue& v : trechosParaOHost(*daMatricula, {}, trechos))
        escritos << v["indice"].toInt();
    // Compared as an ordered list: the segments must come back in ascending index, without
    // repeats, and with Pedro's segment 2 left out.
    EXPECT_EQ(escritos, (QList<int>{0, 1, 3}));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
