/*
 * Checks which dropped files enter the wizard's list, which stay out and why, and the sentences
 * that tell the user so. The list tests go through one fixture method that hands the fixture's own
 * list to adicionarDocumentos, so a second call in a test sees what the first left there. The text
 * tests fill the same kind of summary by hand and compare whole sentences, with no file involved.
 * The last tests cover the memory of fingerprints and computed values, which must notice when the
 * content behind a path has changed.
 */
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <QTimeZone>
#include <cstdio>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioTriagem.h"
#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Keeps the list under test together with a record of what each callback was asked. All of it
// outlives a single call, so a test that makes several drops must clear whatever it doesn't want
// carried over.
class AdicionarDocumentos : public ::testing::Test
{
protected:
    ResumoDaAdicao adicionar(const QStringList& caminhos)
    {
        return adicionarDocumentos(
            docs, caminhos, impressaoDosArquivos,
            [this](const QString& c) {
                paginasPedidas << QFileInfo(c).fileName();
                // A fixed count, whatever the file holds: a listed PDF showing 3 pages got them
                // from this callback.
                return 3;
            },
            kDozeMegabytes,
            [this](const QString& c) {
                julgados << QFileInfo(c).fileName();
                // A name missing from recusas yields an empty string, which lets the file in; a
                // text keeps it out and becomes its reason in semDocumento.
                return recusas.value(QFileInfo(c).fileName());
            });
    }

    PastaDeDocumentos pasta;
    std::vector<DocTriagem> docs;
    QStringList paginasPedidas;
    QMap<QString, QString> recusas; // by file name: why the rule says it holds no document
    QStringList julgados;           // the files the rule was asked of
};

// A file that holds no document stays out with its reason, never listed nor
// counted; the rule is asked only of files within the size limit, of a
// suffix the wizard reads and not listed yet, so no file is read past the limit.
TEST_F(AdicionarDocumentos, semDocumentoFicaDeForaComOMotivo)
{
    const QString rg = pasta.png("rg ana.png");
    adicionar({rg});
    // Forgets the question asked about the RG in the first drop, so that julgados below covers the
    // second drop alone.
    julgados.clear();
    recusas["vazio.pdf"] = "vazio.pdf: arquivo vazio";
    // Five files with five outcomes: the empty PDF is refused by the rule, the RG is already
    // listed, the CNH enters, the .txt has a suffix that isn't read, and the last is one byte over
    // the limit. The rule therefore hears of two of them, and the list grows from one entry to
    // two.
    const ResumoDaAdicao r =
        adicionar({pasta.gravar("vazio.pdf", {}), rg, pasta.png("cnh ana.png"), pasta.gravar("notas.txt", "x"),
                   pasta.esparso("grande.pdf", kDozeMegabytes + 1)});
    EXPECT_EQ(r.semDocumento, QStringList{"vazio.pdf: arquivo vazio"});
    EXPECT_EQ(r.adicionados, 1);
    EXPECT_EQ(r.grandes, QStringList{"grande.pdf"});
    EXPECT_EQ(julgados, (QStringList{"vazio.pdf", "cnh ana.png"}));
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(QFileInfo(docs[1].arquivo).fileName(), "cnh ana.png");
}

TEST_F(AdicionarDocumentos, cadaArquivoUmaVez)
{
    const QString rg = pasta.png("rg ana.png");
    const QString mat = pasta.pdf("matricula.pdf", 3);
    const QString copia = pasta.copia(rg, "copia do rg.png");
    // The same file reached by a path spelled differently, so comparing the raw path texts would
    // not be enough to recognise it.
    const QString outraForma = pasta.raiz() + "/./sub/../rg ana.png";
    ResumoDaAdicao r = adicionar({rg, mat, rg, outraForma, copia, pasta.gravar("notas.txt", "x")});
    EXPECT_EQ(r.adicionados, 2);
    // The three repeats are the RG's second mention, its other spelling and the copy with the same
    // content under another name. The .txt counts as refused, not as a repeat.
    EXPECT_EQ(r.repetidos, 3);
    EXPECT_EQ(r.recusados, QStringList{"notas.txt"});
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0].arquivo, rg);
    // An image keeps a page count of 0, because the page counter is not asked about it;
    // paginasPedidas below confirms that it was asked about the PDF alone, and once.
    EXPECT_EQ(docs[0].paginas, 0);
    EXPECT_EQ(docs[0].tipo, TipoDeDocumento::Identidade);
    EXPECT_EQ(docs[1].paginas, 3);
    EXPECT_EQ(docs[1].tipo, TipoDeDocumento::MatriculaFinal);
    EXPECT_EQ(paginasPedidas, QStringList{"matricula.pdf"});

    // Two files that cannot be read are no copies of each other: a
    // fingerprint of no content equals nothing.
    r = adicionar({pasta.caminho("sumiu.pdf"), pasta.caminho("tambem sumiu.jpg")});
    EXPECT_EQ(r.adicionados, 2);
    EXPECT_EQ(r.repetidos, 0);
}

// The same file under two names, in one drop: the copy whose name says what
// the document is (read as that kind, not identified first) stays, in the
// place of the first, and the other is named as set aside. A copy of a file
// listed before stays out, whatever its name: that entry may be placed or
// read already.
TEST_F(AdicionarDocumentos, daMesmaCopiaFicaADeNomeQueDizOQueEla)
{
    const QString rg = pasta.pdf("rg-carlos-eduardo-ribeiro.pdf", 1);
    const QString scan = pasta.copia(rg, "scan001.pdf");
    const QString mat = pasta.pdf("matricula-8.910-trecho-final.pdf", 2);
    const QString matSoTipo = pasta.copia(mat, "matricula.pdf");
    // In the first case scan001.pdf comes first and the RG, with the same content, comes last. The
    // RG takes over position 0 and the matrícula stays at position 1, so the list does not follow
    // the order of the drop. In the last case the same two files come in separate drops, and
    // scan001.pdf stays with its type still "auto", although the other name says more.
    const struct
    {
        const char* caso;
        QList<QStringList> chamadas; // the drops, in order
        QStringList lista;           // the file names listed at the end
        QStringList tipos;
        std::vector<std::pair<QString, QString>> deixadas; // (set aside, kept) of the last drop
        bool peloNome;
    } casos[] = {
        {"o de nome vago antes",
         {{scan, mat, rg}},
         {"rg-carlos-eduardo-ribeiro.pdf", "matricula-8.910-trecho-final.pdf"},
         {"identidade", "matricula_final"},
         {{"scan001.pdf", "rg-carlos-eduardo-ribeiro.pdf"}},
         true},
        {"o de nome bom antes",
         {{rg, scan}},
         {"rg-carlos-eduardo-ribeiro.pdf"},
         {"identidade"},
         {{"scan001.pdf", "rg-carlos-eduardo-ribeiro.pdf"}},
         false},
        {"o número da matrícula diz de quem é",
         {{matSoTipo, mat}},
         {"matricula-8.910-trecho-final.pdf"},
         {"matricula_final"},
         {{"matricula.pdf", "matricula-8.910-trecho-final.pdf"}},
         true},
        {"o listado antes fica",
         {{scan}, {rg}},
         {"scan001.pdf"},
         {"auto"},
         {{"rg-carlos-eduardo-ribeiro.pdf", "scan001.pdf"}},
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one fixture, so an entry left by the previous case would turn this one's
        // files into repeats.
        docs.clear();
        ResumoDaAdicao r;
        // Each drop overwrites the summary, so the checks on copies below see the last drop, while
        // the list holds the result of all of them.
        for (const QStringList& chamada : c.chamadas)
            r = adicionar(chamada);
        QStringList lista, tipos;
        for (const DocTriagem& d : docs) {
            lista << QFileInfo(d.arquivo).fileName();
            tipos << chaveDoTipo(d.tipo);
        }
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ(tipos, c.tipos);
        // Stops here on a different size, since the loop below indexes both lists with the same i.
        ASSERT_EQ(r.copias.size(), c.deixadas.size());
        for (size_t i = 0; i < r.copias.size(); ++i) {
            EXPECT_EQ(r.copias[i].deixada, c.deixadas[i].first);
            EXPECT_EQ(r.copias[i].mantida, c.deixadas[i].second);
            EXPECT_EQ(r.copias[i].peloNome, c.peloNome);
        }
        // A copy set aside counts as a repeat whichever of the two files stayed, including when
        // the later one replaced the earlier.
        EXPECT_EQ(r.repetidos, int(c.deixadas.size()));
    }
}

// What a name says of the document, which decides between two copies.
TEST(NomeDizMais, oTipoPesaMaisQueAPessoa)
{
    // The answer is true when the first name says strictly more. A kind beats a person, so
    // "carlos.pdf" loses to "rg.pdf"; with the kind known in both, the person or the number
    // decides, as in "rg-carlos.pdf" against "rg.pdf". Names that say equally much give false, as
    // with "rg-carlos.pdf" and "cnh-ana.png", or with two that say nothing.
    const struct
    {
        const char* nome;
        const char* outro;
        bool diz;
    } casos[] = {
        {"rg-carlos.pdf", "scan001.pdf", true}, {"rg.pdf", "scan001.pdf", true},
        {"rg-carlos.pdf", "rg.pdf", true},      {"matricula-8.910.pdf", "matricula.pdf", true},
        {"carlos.pdf", "rg.pdf", false},        {"rg-carlos.pdf", "cnh-ana.png", false},
        {"IMG_0001.jpg", "scan001.pdf", false}, {"scan001.pdf", "rg.pdf", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomeDizMais(c.nome, c.outro), c.diz) << c.nome << " × " << c.outro;
}

TEST_F(AdicionarDocumentos, limiteDeDozeMegabytes)
{
    // The limit itself is allowed: a file of exactly kDozeMegabytes enters, and one more byte
    // sends it to grandes.
    const ResumoDaAdicao r = adicionar(
        {pasta.esparso("no limite.pdf", kDozeMegabytes), pasta.esparso("um byte a mais.pdf", kDozeMegabytes + 1)});
    EXPECT_EQ(r.adicionados, 1);
    EXPECT_EQ(r.grandes, QStringList{"um byte a mais.pdf"});
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(QFileInfo(docs[0].arquivo).fileName(), "no limite.pdf");
}

TEST_F(AdicionarDocumentos, aListaVaiAteOitentaEContaOsQueFicamDeFora)
{
    QStringList cem;
    // Each file holds its own index as content; with equal contents they would be set aside as
    // copies and the list would not fill up. The zero-padded names make f079.jpg the eightieth
    // file, the last one to fit.
    for (int i = 0; i < 100; ++i)
        cem << pasta.gravar(QStringLiteral("f%1.jpg").arg(i, 3, 10, QLatin1Char('0')), QByteArray::number(i));
    ResumoDaAdicao r = adicionar(cem);
    EXPECT_EQ(r.adicionados, 80);
    EXPECT_EQ(r.foraDoLimite, 20);
    EXPECT_EQ(docs.size(), 80u);
    EXPECT_EQ(QFileInfo(docs.back().arquivo).fileName(), "f079.jpg");

    // A full list takes no more: not even the first file of the next call.
    r = adicionar({pasta.png("mais um.png"), cem[0]});
    EXPECT_EQ(r.adicionados, 0);
    EXPECT_EQ(r.foraDoLimite, 1);
    EXPECT_EQ(r.repetidos, 1);
    EXPECT_EQ(docs.size(), 80u);
}

// Only the entries the last call added count, and only those the placing
// handed to the other window's marker of this window.
TEST(TextoDaAdicao, entreguesSaoOsUltimosQueForamParaAOutraJanela)
{
    const std::vector<DocTriagem> docs = {
        documento("/d/matricula 1.pdf", TipoDeDocumento::Matricula, Marca::Confrontantes),
        documento("/d/rg ana.jpg", TipoDeDocumento::Identidade, Destino()),
        documento("/d/matricula 2.pdf", TipoDeDocumento::Matricula, Marca::Confrontantes),
        documento("/d/rg jose.jpg", TipoDeDocumento::Identidade, Marca::Proprietarios),
    };
    // The number is how many entries to look at from the end, and the flag says whether this is
    // the owners' window. The last two entries are "matricula 2" for Confrontantes and "rg jose"
    // for Proprietarios, so either window hands over one. Asking for 9 of 4 entries looks at all
    // four and finds two.
    EXPECT_EQ(entreguesAOutra(docs, 4, true), 2);
    EXPECT_EQ(entreguesAOutra(docs, 2, true), 1);
    EXPECT_EQ(entreguesAOutra(docs, 2, false), 1);
    EXPECT_EQ(entreguesAOutra(docs, 0, true), 0);
    EXPECT_EQ(entreguesAOutra(docs, 9, true), 2);
}

TEST(TextoDaAdicao, oQueALinhaDeEstadoDiz)
{
    // Four different marks instead of real colours, so that a text painted with the wrong one
    // fails the comparison.
    const CoresDoAssistente cores{"#n", "#a", "#e", "#o"};
    // Sets the five results most cases need; copies, handed-over entries and nadaALer keep their
    // defaults until one of the helpers below changes them. Those take the summary by value and
    // return it, so a table row can wrap one call in another.
    auto resumo = [](int adicionados, int repetidos, QStringList recusados, QStringList grandes, int fora) {
        ResumoDaAdicao r;
        r.adicionados = adicionados;
        r.repetidos = repetidos;
        r.recusados = recusados;
        r.grandes = grandes;
        r.foraDoLimite = fora;
        return r;
    };
    auto comCopia = [](ResumoDaAdicao r, CopiaDeixada c) {
        r.copias.push_back(c);
        return r;
    };
    auto entregues = [](ResumoDaAdicao r, int n) {
        r.entregues = n;
        return r;
    };
    auto jaLidos = [](ResumoDaAdicao r) {
        r.nadaALer = true;
        return r;
    };
    // Handed-over entries are taken off the listed count: 3 added with 1 handed over reads as 2 in
    // the list. A repeat explained by a copy gets no general sentence, so 1 repeat with 1 copy
    // names the copy alone, while 2 repeats with 1 copy give both sentences. File names are
    // escaped because the result is markup, hence "scan &lt;1&gt;.pdf".
    const struct
    {
        const char* caso;
        ResumoDaAdicao resumo;
        const char* texto;
        bool proprietarios = true;
    } casos[] = {
        {"só documentos da outra janela: nada a ler aqui", entregues(resumo(2, 0, {}, {}, 0), 2),
         "2 documento(s) vão para a aba Confrontantes, onde são lidos. Nada a ler aqui."},
        {"o mesmo na janela dos confrontantes", entregues(resumo(1, 0, {}, {}, 0), 1),
         "1 documento(s) vão para a aba Proprietários, onde são lidos. Nada a ler aqui.", false},
        {"uns ficam, outros vão", entregues(resumo(3, 0, {}, {}, 0), 1),
         "2 documento(s) na lista. Confira o tipo e a pessoa de cada um e clique em Ler com IA. 1 documento(s) vão "
         "para a aba Confrontantes, onde são lidos."},
        {"adicionados", resumo(2, 1, {}, {}, 0),
         "2 documento(s) na lista. Confira o tipo e a pessoa de cada um e clique em Ler com IA."},
        {"adicionados, e nada espera leitura: o botão de ler está desligado", jaLidos(resumo(2, 0, {}, {}, 0)),
         "2 documento(s) na lista. Todos já foram lidos: confira o tipo e a pessoa de cada um."},
        {"só repetidos", resumo(0, 3, {}, {}, 0), "Esses documentos já estão na lista."},
        {"só grandes", resumo(0, 0, {}, {"scan <1>.pdf", "b.jpg"}, 0),
         "<span style='color:#a'>scan &lt;1&gt;.pdf passa de 12 MB; b.jpg passa de 12 MB.</span>"},
        {"grande e repetido", resumo(0, 1, {}, {"s.pdf"}, 0),
         "Esses documentos já estão na lista. <span style='color:#a'>s.pdf passa de 12 MB.</span>"},
        {"lista cheia", resumo(3, 0, {}, {}, 20),
         "3 documento(s) na lista. Confira o tipo e a pessoa de cada um e clique em Ler com IA. <span "
         "style='color:#a'>20 arquivo(s) ficaram de fora: a lista vai até 80 documentos.</span>"},
        {"nada de novo", resumo(0, 0, {}, {}, 0), "Nenhum documento novo: o Zelvar lê PDF, JPG, PNG e WEBP."},
        {"um ZIP e um texto recusados, cada um pelo nome", resumo(0, 0, {"docs <1>.zip", "leia.txt"}, {}, 0),
         "<span style='color:#a'>docs &lt;1&gt;.zip, leia.txt não entram: o Zelvar lê PDF, JPG, PNG e WEBP; de um ZIP, "
         "extraia os documentos e solte-os aqui.</span>"},
        {"um documento e um ZIP", resumo(1, 0, {"docs.zip"}, {}, 0),
         "1 documento(s) na lista. Confira o tipo e a pessoa de cada um e clique em Ler com IA. <span "
         "style='color:#a'>docs.zip não entra: o Zelvar lê PDF, JPG, PNG e WEBP; de um ZIP, extraia os documentos e "
         "solte-os aqui.</span>"},
        {"a cópia de nome melhor ficou", comCopia(resumo(1, 1, {}, {}, 0), {"scan001.pdf", "rg-ana.pdf", true}),
         "1 documento(s) na lista. Confira o tipo e a pessoa de cada um e clique em Ler com IA. scan001.pdf ficou de "
         "fora: é o mesmo arquivo que rg-ana.pdf, cujo nome diz o que ele é."},
        {"só a cópia de um arquivo já listado", comCopia(resumo(0, 1, {}, {}, 0), {"b<1>.pdf", "a.pdf", false}),
         "b&lt;1&gt;.pdf ficou de fora: é o mesmo arquivo que a.pdf."},
        {"uma cópia e um arquivo repetido", comCopia(resumo(0, 2, {}, {}, 0), {"b.pdf", "a.pdf", false}),
         "Esses documentos já estão na lista. b.pdf ficou de fora: é o mesmo arquivo que a.pdf."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(textoDaAdicao(c.resumo, cores, c.proprietarios), QString::fromUtf8(c.texto));
    }
}

// What the automatic face names: each file set aside with its reason, and
// nothing of the card face's own instructions or of a file already listed.
TEST(TextoDaAdicao, oQueFicouDeForaSemAsInstrucoesDaFaceDosCartoes)
{
    const CoresDoAssistente cores{"#n", "#a", "#e", "#o"};
    // Fills every reason at once, so the comparison also fixes their order. The added, repeated
    // and handed-over counts are set as well, to show that they produce no text here.
    ResumoDaAdicao tudo;
    tudo.adicionados = 2;
    tudo.repetidos = 2;
    tudo.entregues = 1;
    tudo.copias.push_back({"b.pdf", "a.pdf", false});
    tudo.recusados = {"docs.zip"};
    tudo.grandes = {"g.pdf"};
    tudo.semDocumento = {"vazio.pdf: arquivo vazio", "x.pdf não é um PDF que se possa abrir"};
    tudo.foraDoLimite = 3;
    ResumoDaAdicao soRepetidos;
    soRepetidos.repetidos = 2;
    const struct
    {
        const char* caso;
        ResumoDaAdicao resumo;
        QStringList textos;
    } casos[] = {
        {"cada motivo, na ordem da linha de estado",
         tudo,
         {"b.pdf ficou de fora: é o mesmo arquivo que a.pdf.",
          "<span style='color:#a'>docs.zip não entra: o Zelvar lê PDF, JPG, PNG e WEBP; de um ZIP, extraia os "
          "documentos e solte-os aqui.</span>",
          "<span style='color:#a'>g.pdf passa de 12 MB.</span>",
          "<span style='color:#a'>vazio.pdf: arquivo vazio; x.pdf não é um PDF que se possa abrir.</span>",
          "<span style='color:#a'>3 arquivo(s) ficaram de fora: a lista vai até 80 documentos.</span>"}},
        {"um arquivo já listado não ficou de fora", soRepetidos, {}},
        {"nada novo e nada deixado", ResumoDaAdicao(), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Comparing whole lists also catches an extra text, which matters for the two cases that
        // expect none.
        EXPECT_EQ(textosDoQueFicouDeFora(c.resumo, cores), c.textos);
    }
}

TEST(MemoriaDeArquivos, leDeNovoSoQuandoOArquivoMuda)
{
    PastaDeDocumentos pasta;
    const QString a = pasta.gravar("a.jpg", "um");
    MemoriaDeArquivos memoria;
    const QString h = memoria.impressao({a});
    EXPECT_EQ(h, impressaoDosArquivos({a}));
    EXPECT_EQ(memoria.impressao({a}), h);
    // One calculation for two requests: the second was answered from memory. The direct call to
    // impressaoDosArquivos bypasses the memory and isn't counted.
    EXPECT_EQ(memoria.calculadas(), 1);
    // The new content also has another length, 5 bytes instead of 2, so noticing it doesn't depend
    // on the clock having advanced between the two writes.
    pasta.gravar("a.jpg", "outro");
    EXPECT_EQ(memoria.impressao({a}), impressaoDosArquivos({a}));
    EXPECT_EQ(memoria.calculadas(), 2);

    int contas = 0;
    // Each run raises contas, so the result shows whether it ran again. The first call gives 1 + 1
    // = 2 and the second returns the remembered 2. Another key for the same file runs it once more
    // and gives 2 + 1 = 3; had the second call run it too, this would be 4.
    const auto calcular = [&](const QStringList& l) { return ++contas + int(l.size()); };
    EXPECT_EQ(memoria.valor("identidade", {a}, calcular), 2);
    EXPECT_EQ(memoria.valor("identidade", {a}, calcular), 2);
    EXPECT_EQ(memoria.valor("matricula", {a}, calcular), 3);
}

// Another file renamed over the listed one, of the same size and with its
// modification time set to the old one's, as a copy keeping times leaves it.
TEST(MemoriaDeArquivos, outroArquivoNoMesmoLugarComOsMesmosTempos)
{
    PastaDeDocumentos pasta;
    const QString a = pasta.gravar("a.jpg", "um");
    // The first file's time is a past one, so the second, written now, has
    // its own time set back to it.
    const QDateTime modificado(QDate(2024, 3, 1), QTime(9, 30), QTimeZone::utc());
    QFile primeiro(a);
    // Qt sets a file time only on an open file, hence the opening although nothing is written.
    ASSERT_TRUE(primeiro.open(QIODevice::ReadWrite));
    ASSERT_TRUE(primeiro.setFileTime(modificado, QFileDevice::FileModificationTime));
    primeiro.close();
    MemoriaDeArquivos memoria;
    const QString h = memoria.impressao({a});
    // Two bytes like "um" but different ones, so the size can't give the exchange away.
    const QString b = pasta.gravar("b.jpg", "us");
    // Makes sure the new file starts with a time of its own; otherwise setting it back would prove
    // nothing.
    ASSERT_NE(QFileInfo(b).lastModified(), modificado);
    QFile copia(b);
    ASSERT_TRUE(copia.open(QIODevice::ReadWrite));
    ASSERT_TRUE(copia.setFileTime(modificado, QFileDevice::FileModificationTime));
    copia.close();
    // QFile::rename refuses to replace an existing file, so the standard function is used to put b
    // over a.
    ASSERT_EQ(std::rename(QFile::encodeName(b).constData(), QFile::encodeName(a).constData()), 0);
    // Confirms the disguise before the real check: the path, size and modification time are those
    // the memory saw the first time, so it has to tell the files apart by something else.
    ASSERT_EQ(QFileInfo(a).size(), 2);
    ASSERT_EQ(QFileInfo(a).lastModified(), modificado);

    EXPECT_NE(memoria.impressao({a}), h);
    EXPECT_EQ(memoria.impressao({a}), impressaoDosArquivos({a}));
    // One calculation for the old file and one for the new; the second request after the exchange
    // was answered from memory.
    EXPECT_EQ(memoria.calculadas(), 2);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
