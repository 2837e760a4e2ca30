/*
 * Checks how a document brought in for sorting is classified, stored and found. The first tests
 * fix the words that stand for each kind and each destination, and the JSON round trip of
 * DocTriagem that keeps them in a drawing. The next ones feed file names, page counts and texts
 * read by the AI to the functions that guess a kind, a deed number or a person. The last ones
 * build real trees in a temporary directory, list them and follow, through a callback, which
 * folders the listing opens.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include "records/assistente/Triagem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Text that does not parse gives a null document, whose object() is empty, so a slip in a literal
// below shows up as an empty object and not as a parse error.
QJsonObject objeto(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// The kinds as the drawing keeps them: each word reads as its kind and is
// written back the same; any other word, or a word in another case, is a
// document not identified yet.
TEST(TiposDeTriagem, rotulosEQuemAIaLe)
{
    // Row order matters: the first nine words are written back unchanged and stand in the order of
    // tiposTriagem, and the later ones fall back to Auto. A new kind goes before those, and the 9
    // in the loop moves with it.
    const struct
    {
        const char* chave;
        TipoDeDocumento tipo;
        const char* rotulo;
        bool comIa;
        bool deMatricula;
    } casos[] = {
        {"matricula", TipoDeDocumento::Matricula, "Matrícula inteira", true, true},
        {"matricula_final", TipoDeDocumento::MatriculaFinal, "Matrícula (trecho final)", true, true},
        {"identidade", TipoDeDocumento::Identidade, "RG, CPF ou CNH", true, false},
        {"casamento", TipoDeDocumento::Casamento, "Certidão de casamento", true, false},
        {"comprovante", TipoDeDocumento::Comprovante, "Comprovante de endereço", false, false},
        {"ccir", TipoDeDocumento::Ccir, "CCIR", false, false},
        {"itr", TipoDeDocumento::Itr, "ITR", false, false},
        {"car", TipoDeDocumento::Car, "CAR", false, false},
        {"auto", TipoDeDocumento::Auto, "A IA identifica", true, false},
        {"rg", TipoDeDocumento::Auto, "A IA identifica", true, false},
        {"", TipoDeDocumento::Auto, "A IA identifica", true, false},
        {"MATRICULA", TipoDeDocumento::Auto, "A IA identifica", true, false},
        {"matriculas", TipoDeDocumento::Auto, "A IA identifica", true, false},
        {"matricula_inteira", TipoDeDocumento::Auto, "A IA identifica", true, false},
    };
    std::vector<TipoDeDocumento> tipos;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        const TipoDeDocumento tipo = tipoDeDocumentoDaChave(QString::fromUtf8(c.chave));
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(rotuloTipoTriagem(tipo), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(tipoComIa(tipo), c.comIa);
        EXPECT_EQ(tipoDeMatricula(tipo), c.deMatricula);
        // The vector grows only in this branch, so its size stops at 9. Past that the round trip
        // cannot hold: "rg" reads as Auto, which is written back as "auto".
        if (tipos.size() < 9) {
            EXPECT_EQ(chaveDoTipo(tipo), QString::fromUtf8(c.chave));
            tipos.push_back(tipo);
        }
    }
    EXPECT_EQ(tiposTriagem(), tipos);
    // Outro is not in the list of kinds and shares Auto's label, but tipoComIa tells them apart.
    EXPECT_EQ(rotuloTipoTriagem(TipoDeDocumento::Outro), "A IA identifica");
    EXPECT_FALSE(tipoComIa(TipoDeDocumento::Outro));
}

TEST(TiposDeTriagem, oTipoQueCadaVagaRecebe)
{
    const struct
    {
        // Cast straight to TipoVaga, so the rows pin the numeric values of that enumeration. Kinds
        // 2 and 7 both receive an identity document.
        int tipo;
        const char* triagem;
    } casos[] = {{0, "matricula"}, {1, "matricula_final"}, {2, "identidade"}, {3, "casamento"}, {7, "identidade"}};
    for (const auto& c : casos) {
        Vaga v;
        v.tipo = TipoVaga(c.tipo);
        EXPECT_EQ(chaveDoTipo(tipoDaVaga(v)), c.triagem) << c.tipo;
    }
}

TEST(DocumentoTriado, jsonDeIdaEVoltaETiposDesconhecidos)
{
    // The fields get values different from what an empty object loads as, so one lost on the way
    // out or back cannot pass for its default.
    DocTriagem d;
    d.arquivo = "/docs/RG Maria.jpg";
    d.tipo = TipoDeDocumento::Identidade;
    d.paginas = 2;
    d.destino = Destino::vaga("prop:0:id");
    d.situacao = SituacaoDoDoc::Lida;
    d.manual = true;
    d.leitura = leituraDoDocumento({{"nome", "MARIA"}});
    const QJsonObject o = d.paraJson();
    EXPECT_EQ(o, objeto(R"({"arquivo": "/docs/RG Maria.jpg", "tipo": "identidade", "paginas": 2,
        "destino": "prop:0:id", "situacao": "lido", "manual": true, "resultado": {"nome": "MARIA"}})"));
    const DocTriagem volta = DocTriagem::deJson(o);
    EXPECT_EQ(volta.paraJson(), o);

    // A value of the wrong JSON type falls back instead of being converted: the string "3" and the
    // fraction 2.5 both give 0 pages, and the number 2 is not taken for a kind.
    const struct
    {
        const char* json;
        const char* tipo;
        int paginas;
    } casos[] = {
        {R"({})", "auto", 0},
        {R"({"tipo": "rg", "paginas": "3"})", "auto", 0},
        {R"({"tipo": 2, "paginas": 2.5})", "auto", 0},
        {R"({"tipo": "ccir", "paginas": 4})", "ccir", 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json);
        const DocTriagem t = DocTriagem::deJson(objeto(c.json));
        EXPECT_EQ(chaveDoTipo(t.tipo), c.tipo);
        EXPECT_EQ(t.paginas, c.paginas);
        EXPECT_FALSE(t.manual);
        EXPECT_TRUE(t.leitura.vazia());
        EXPECT_EQ(t.arquivo, "");
    }

    // The state is kept by the words drawings already hold; any other reads as nothing done.
    const std::pair<const char*, SituacaoDoDoc> situacoes[] = {{"", SituacaoDoDoc::Nova},
                                                               {"lido", SituacaoDoDoc::Lida},
                                                               {"grande", SituacaoDoDoc::Grande},
                                                               {"ok:lido", SituacaoDoDoc::Nova}};
    for (const auto& [texto, situacao] : situacoes) {
        SCOPED_TRACE(texto);
        const DocTriagem t = DocTriagem::deJson(QJsonObject{{"situacao", texto}});
        EXPECT_EQ(t.situacao, situacao);
        // Nova is skipped because unknown words end there too: "ok:lido" loads as Nova, so the
        // text written back need not be the one read.
        if (situacao != SituacaoDoDoc::Nova) {
            EXPECT_EQ(t.paraJson().value("situacao").toString(), texto);
        }
    }
}

// The words drawings keep as a document's "destino" load as its kind of
// destination and are written back as they were; a marker is no slot key.
TEST(DocumentoTriado, destinoComAsPalavrasDoDesenho)
{
    const struct
    {
        const char* palavra;
        Destino destino;
        // Exactly one of the three holds in each row: a destination is empty, a slot or a marker.
        bool vazio, vaga, marca;
        const char* chave;
    } casos[] = {
        {"", Destino(), true, false, false, ""},
        {"prop:0:id", Destino::vaga("prop:0:id"), false, true, false, "prop:0:id"},
        {"conf:m0-812:mat", Destino::vaga("conf:m0-812:mat"), false, true, false, "conf:m0-812:mat"},
        {"@proprietarios", Marca::Proprietarios, false, false, true, ""},
        {"@confrontantes", Marca::Confrontantes, false, false, true, ""},
        {"@fora", Marca::Fora, false, false, true, ""},
        // A word no marker has is a slot's key, which no card may have: it comes back as it was.
        {"@FORA", Destino::vaga("@FORA"), false, true, false, "@FORA"},
        {"@outra", Destino::vaga("@outra"), false, true, false, "@outra"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palavra);
        const QJsonObject guardado{{"arquivo", "/d/a.pdf"}, {"destino", c.palavra}};
        const DocTriagem d = DocTriagem::deJson(guardado);
        EXPECT_EQ(d.destino, c.destino);
        EXPECT_EQ(d.destino.vazio(), c.vazio);
        EXPECT_EQ(d.destino.ehVaga(), c.vaga);
        EXPECT_EQ(d.destino.ehMarca(), c.marca);
        EXPECT_EQ(d.destino.chaveDaVaga(), c.chave);
        EXPECT_EQ(d.paraJson().value("destino").toString(), c.palavra);
    }
    EXPECT_EQ(DocTriagem::deJson(QJsonObject{}).destino, Destino());
    EXPECT_EQ(Destino::vaga(""), Destino());
    EXPECT_NE(Destino(Marca::Proprietarios), Destino(Marca::Confrontantes));
}

TEST(NomeDoArquivo, extensoesAceitas)
{
    // What follows the last dot of the file name decides, whatever the case of its letters:
    // "x.txt.pdf" passes and "x.pdf.txt" does not. A dot in a folder's name does not count, nor
    // does a bare "pdf".
    const struct
    {
        const char* caminho;
        bool aceita;
    } casos[] = {{"/a/b.pdf", true},        {"B.PDF", true},  {"foto.Jpeg", true}, {"x.jpg", true},
                 {"x.png", true},           {"x.webp", true}, {"x.tiff", false},   {"x.pdf.txt", false},
                 {"x.txt.pdf", true},       {"pdf", false},   {"", false},         {"/pasta.pdf/arquivo", false},
                 {"/pasta/arquivo.", false}};
    for (const auto& c : casos)
        EXPECT_EQ(extensaoAceita(c.caminho), c.aceita) << c.caminho;
}

TEST(NomeDoArquivo, tipoPeloNomeEPaginas)
{
    // A name can match several kinds, and a deed word wins: "CAR_matricula_123" is a deed, not a
    // CAR. For a deed, "inteira", "final" and "ultimas" beat the page count; without them 2 pages
    // make a final part and 4, 5 or 12 a whole deed. A name that says nothing needs 5 pages to be
    // taken for a deed, so "scan001.pdf" with 4 stays Auto.
    const struct
    {
        const char* nome;
        // With 0 the count has no say: "Matricula 456.pdf" is then a whole deed, though 2 pages
        // would make it a final part.
        int paginas;
        const char* tipo;
    } casos[] = {
        {"Certidao Casamento.pdf", 0, "casamento"},
        {"certidão-cas-joão.pdf", 0, "casamento"},
        {"certidao_nascimento.pdf", 2, "auto"},
        {"CCIR 2024.pdf", 0, "ccir"},
        {"DITR_2023.pdf", 0, "itr"},
        {"recibo CAR.pdf", 0, "car"},
        {"CAR_matricula_123.pdf", 2, "matricula_final"},
        {"CAR_matricula_123.pdf", 0, "matricula"},
        {"conta_luz.jpg", 0, "comprovante"},
        {"conta de telefone.pdf", 0, "comprovante"},
        {"endereço.png", 0, "comprovante"},
        {"CONTA MATRICULA.pdf", 0, "matricula"},
        {"Matricula 456.pdf", 12, "matricula"},
        {"Matricula 456.pdf", 2, "matricula_final"},
        {"Matricula inteira 456.pdf", 2, "matricula"},
        {"Matricula 456.pdf", 0, "matricula"},
        {"matrícula_123-final.pdf", 0, "matricula_final"},
        {"Matricula 456 ultimas.pdf", 30, "matricula_final"},
        {"mat12345.pdf", 5, "matricula"},
        {"matriculas.pdf", 0, "matricula"},
        {"transcrição 99.pdf", 4, "matricula"},
        {"RG_Joao.jpg", 0, "identidade"},
        {"identidades.jpg", 0, "identidade"},
        {"habilitação.pdf", 1, "identidade"},
        {"RG.frente2.jpg", 0, "auto"}, // the dot goes before the split: RGFRENTE, 2
        {"scan001.pdf", 6, "matricula"},
        {"scan001.pdf", 5, "matricula"},
        {"scan001.pdf", 4, "auto"},
        {"scan001.pdf", 1, "auto"},
        {"foto.jpg", 0, "auto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.nome << " " << c.paginas);
        EXPECT_EQ(chaveDoTipo(tipoPeloNome(QString::fromUtf8("/docs/") + QString::fromUtf8(c.nome), c.paginas)),
                  c.tipo);
    }
}

TEST(NomeDoArquivo, tipoInformadoPelaIa)
{
    // The whole text has to be a known phrase, once accents, case, underscores and outer spaces
    // are evened out: "RG_CPF" matches and "RG e CPF" does not, "car" matches and "CAR RURAL" does
    // not. The rest becomes Outro, not Auto as in tipoPeloNome.
    const struct
    {
        const char* lido;
        const char* tipo;
    } casos[] = {
        {"Certidão de Casamento", "casamento"},
        {"matrícula", "matricula"},
        {"Transcrição", "matricula"},
        {"rg", "identidade"},
        {" CNH ", "identidade"},
        {"RG_CPF", "identidade"},
        {"rg cpf", "identidade"},
        {"carteira de identidade", "identidade"},
        {"comprovante de residência", "comprovante"},
        {"CCIR", "ccir"},
        {"itr", "itr"},
        {"car", "car"},
        {"CAR RURAL", "outro"},
        {"RG e CPF", "outro"},
        {"certidão de nascimento", "outro"},
        {"", "outro"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(chaveDoTipo(tipoDaLeitura(QString::fromUtf8(c.lido))), c.tipo) << c.lido;
}

TEST(NomeDoArquivo, numeroDaMatriculaEPessoa)
{
    // A number has 3 to 7 digits once the dots between them are dropped: "12.345" gives 12345,
    // while 12 and 12345678 give nothing. Leading zeros stay, and digits in a folder's name are
    // not looked at. The person is what remains, in capitals without accents, after document
    // words, numbers and two-letter words are removed.
    const struct
    {
        const char* caminho;
        const char* numero;
        const char* pessoa;
    } casos[] = {
        {"/d/Matricula 12.345.pdf", "12345", ""},
        {"/d/1.234.567 final.pdf", "1234567", ""},
        {"/d/mat 812.pdf", "812", ""},
        {"/d/m1234567x.pdf", "1234567", ""},
        {"/d/mat 12.pdf", "", ""},
        {"/d/12345678.pdf", "", ""},
        {"/pasta 999/RG_Joao_da_Silva_frente.jpg", "", "JOAO SILVA"},
        {"/d/CNH - Maria Aparecida Souza (2).pdf", "", "MARIA APARECIDA SOUZA"},
        {"/d/Matrícula 123 José.pdf", "123", "JOSE"},
        {"/d/scan001.pdf", "001", ""},
        {"/d/certidão casamento Zé e Ana.pdf", "", "ANA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        EXPECT_EQ(numeroPeloNome(QString::fromUtf8(c.caminho)), c.numero);
        EXPECT_EQ(pessoaPeloNome(QString::fromUtf8(c.caminho)), c.pessoa);
    }
}

// ------------------------------------------------------------ folder listing

class ArquivosDaPasta : public ::testing::Test
{
protected:
    QTemporaryDir raiz;

    // Creates an empty file, with its folders, and returns the path in the form the listing must
    // give back, so results compare as plain strings.
    QString criar(const QString& relativo)
    {
        const QString caminho = raiz.filePath(relativo);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning QString cannot do.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << relativo.toStdString();
        return caminho;
    }

    // The folders the listing opens, relative to the root ("" for the root).
    QStringList abertas;
    // The callback writes into this fixture, so it may be used only while the test runs.
    AoAbrirPasta contar()
    {
        return [this](const QString& pasta) { abertas.append(QDir(raiz.path()).relativeFilePath(pasta)); };
    }
    int maisFunda() const
    {
        // Depth is the number of slashes plus one: "x/y" gives 2, and the root, seen as "." or as
        // an empty string, gives 0.
        int n = 0;
        for (const QString& p : abertas)
            n = std::max(n, p == "." || p.isEmpty() ? 0 : int(p.count('/')) + 1);
        return n;
    }
};

TEST_F(ArquivosDaPasta, cemArquivosDaoSessentaEmOrdem)
{
    QStringList criados;
    // Even numbers make "doc000.jpg" and odd ones "Doc001.PDF". A case-sensitive sort would put
    // the capitals first, so the mix shows whether case is ignored.
    for (int i = 0; i < 100; ++i)
        criados.append(criar(QString(i % 2 ? "Doc%1.PDF" : "doc%1.jpg").arg(i, 3, 10, QChar('0'))));
    criar("leia-me.txt");
    const QStringList lista = arquivosDaPasta(raiz.path(), 60);
    ASSERT_EQ(lista.size(), 60);
    EXPECT_TRUE(std::is_sorted(lista.begin(), lista.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }));
    EXPECT_EQ(QSet<QString>(lista.begin(), lista.end()).size(), 60);
    // Which sixty come back is left open, but the text file would fail here, since it was not
    // added to criados.
    for (const QString& a : lista)
        EXPECT_TRUE(criados.contains(a)) << a.toStdString();
}

TEST_F(ArquivosDaPasta, ateTresNiveisSemOcultosNemOutrosTipos)
{
    const QString a = criar("a.pdf");
    const QString b = criar("B.png");
    const QString c = criar("x/c.JPG");
    const QString d = criar("x/y/d.webp");
    criar("x/y/z/e.pdf");
    criar("x/y/z/w/f.pdf");
    criar(".oculto.pdf");
    criar(".oculta/g.pdf");
    const QString notas = criar("x/notas.txt");
    const QString leia = criar("Leia.md");
    // Neither of these two may reach outros: one is hidden, the other lies below the last folder
    // read.
    criar(".oculto.txt");
    criar("x/y/z/fundo.txt");
    QStringList outros;
    const QStringList lista = arquivosDaPasta(raiz.path(), 60, contar(), &outros);
    EXPECT_EQ(lista, (QStringList{a, b, c, d})); // a before B: case does not count
    EXPECT_EQ(maisFunda(), 2);
    // Leaving out the files of a deep folder is not enough: it must not be opened at all.
    EXPECT_FALSE(abertas.contains("x/y/z"));
    // The files of other kinds met on the way, for the drop to name them.
    EXPECT_EQ(outros, (QStringList{leia, notas}));
}

TEST_F(ArquivosDaPasta, arvoreDeCinquentaNiveisAbreSoTresPastas)
{
    QString caminho;
    for (int i = 1; i <= 50; ++i) {
        caminho += QString("n%1/").arg(i);
        criar(caminho + "doc.pdf");
    }
    const QStringList lista = arquivosDaPasta(raiz.path(), 60, contar());
    EXPECT_EQ(lista, (QStringList{raiz.filePath("n1/doc.pdf"), raiz.filePath("n1/n2/doc.pdf")}));
    EXPECT_EQ(abertas, (QStringList{".", "n1", "n1/n2"}));
}

TEST_F(ArquivosDaPasta, ligacoesDePastaNaoSaoSeguidas)
{
    const QString a = criar("a/doc.pdf");
    const QString b = criar("a/b/doc.pdf");
    // The links lead to the root, to an ancestor and to a sibling, so following them would loop or
    // list a document twice. ASSERT stops the test if one cannot be made, since it would then pass
    // without checking anything.
    ASSERT_TRUE(QFile::link(raiz.path(), raiz.filePath("a/volta")));
    ASSERT_TRUE(QFile::link(raiz.filePath("a"), raiz.filePath("a/b/volta")));
    ASSERT_TRUE(QFile::link(raiz.filePath("a"), raiz.filePath("atalho")));
    const QStringList lista = arquivosDaPasta(raiz.path(), 60, contar());
    EXPECT_EQ(lista, (QStringList{b, a})); // "a/b/…" sorts before "a/doc…"
    abertas.sort();
    EXPECT_EQ(abertas, (QStringList{".", "a", "a/b"}));
}

// A folder dropped on the wizard lists 60 documents: every one of a folder
// of 60, and 60 of a folder of 61.
TEST_F(ArquivosDaPasta, pastaSoltaNoAssistenteDaAteSessentaDocumentos)
{
    for (const int quantos : {60, 61}) {
        const QString pasta = QString("pasta de %1").arg(quantos);
        for (int i = 0; i < quantos; ++i)
            criar(QString("%1/doc%2.pdf").arg(pasta).arg(i, 2, 10, QChar('0')));
        EXPECT_EQ(tudoDaPasta(raiz.filePath(pasta)).size(), 60) << quantos;
    }
}

TEST_F(ArquivosDaPasta, pastaInexistenteOuLimiteZero)
{
    criar("a.pdf");
    EXPECT_TRUE(arquivosDaPasta(raiz.filePath("nao existe"), 60).isEmpty());
    EXPECT_TRUE(arquivosDaPasta(raiz.path(), 0).isEmpty());
    // A negative limit gives no files, not an unlimited listing.
    EXPECT_TRUE(arquivosDaPasta(raiz.path(), -1).isEmpty());
    EXPECT_EQ(arquivosDaPasta(raiz.filePath("a.pdf"), 60), QStringList());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
