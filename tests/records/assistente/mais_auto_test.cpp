// What the automatic face of the import wizard shows for each document and
// after its runs.

#include <QJsonArray>
#include <gtest/gtest.h>

#include "ApoioTriagem.h"
#include "records/assistente/MaisAuto.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Checks the functions that turn cards and sorted documents into what the wizard's automatic face
// shows, from a row's symbol, person and choice list to the closing summary and the list to check.
// Cards are built from JSON rows, then altered by hand to reach a given state, and montarVagas is
// run again when a change has to reach the slots. Documents point to slots by text keys such as
// "prop:0:id", or carry a mark for the other window or for being left out. The colours here are
// plain role names, so an expected text shows which role was picked.
const CoresDoAssistente kCores{"#nota", "#alerta", "#erro", "#ok"};

// Owners card: ANA married to BRUNO (given), CAIO single; deed number 23456.
Cartao cartaoDosDonos()
{
    // Only ANA has a spouse, so the card offers "prop:0:conj" but no spouse slot for holder 1; the
    // choice list and the spouse count below depend on that.
    const QJsonArray linhas{
        QJsonObject{{"titular", QJsonObject{{"nome", "ANA SOUZA"}}},
                    {"estadoCivil", "casada"},
                    {"conjuge", QJsonObject{{"nome", "BRUNO SOUZA"}}}},
        QJsonObject{{"titular", QJsonObject{{"nome", "CAIO LIMA"}}}, {"estadoCivil", "solteiro"}},
    };
    Cartao c = cartaoDosProprietarios(linhas);
    // Put on the card before montarVagas. The deed's number shows up later in the slot's label
    // ("Matrícula 23456 inteira") and, once the deed is read, in the summary.
    c.matricula = QStringLiteral("23456");
    montarVagas(c);
    return c;
}

// Neighbours: A a deed over segments 1 and 2, B a public road, C a possession.
std::vector<Cartao> cartoesDosVizinhos()
{
    // The two segments of deed 111 merge into one card, keyed "conf:m0-111", so four segments give
    // three cards. The tests reach them by position: 0 is A, the deed, and 1 is B, the road.
    const QJsonArray trechos{
        QJsonObject{{"indice", 1}, {"de", 1}, {"ate", 2}, {"nome", "DORA"}, {"imovelNumero", "111"}},
        QJsonObject{{"indice", 2}, {"de", 2}, {"ate", 3}, {"nome", "DORA"}, {"imovelNumero", "111"}},
        QJsonObject{{"indice", 3}, {"de", 3}, {"ate", 4}, {"divisaTipo", 2}, {"viaNome", "Estrada Municipal"}},
        QJsonObject{{"indice", 4}, {"de", 4}, {"ate", 1}, {"nome", "ELIO"}, {"imovelTipo", 2}},
    };
    return cartoesDosConfrontantes(trechos);
}

// The file "arq <1>.pdf" in that state, with that name read on it.
DocTriagem linha(TipoDeDocumento tipo, const Destino& destino, SituacaoDoDoc situacao = SituacaoDoDoc::Nova,
                 const QString& nomeLido = QString())
{
    // The angle brackets in the name are deliberate: a text that shows the file must come out as
    // "arq &lt;1&gt;.pdf", so a missing escape fails the comparison.
    DocTriagem d = documento(QStringLiteral("/docs/arq <1>.pdf"), tipo, destino);
    d.situacao = situacao;
    // Without a name the reading stays as documento left it, so a row can be in state Lida and
    // still have no name read.
    if (!nomeLido.isEmpty())
        d.leitura = leituraDoDocumento({{"campos", QJsonObject{{"nome", nomeLido}}}});
    return d;
}

// The rules are tried in order and the first that holds wins, so several rows satisfy more than
// one. "lido" has lendo set and still gets ✓, "deixado de fora" is at Alerta with a choice pending
// and still gets →, and "erro" shows ⚠ although a run is on.
TEST(AutoSimbolo, primeiraRegraQueValeDaOSimboloEOQueConta)
{
    const struct
    {
        const char* nome;
        NivelDaSituacao nivel;
        TipoDeDocumento tipo;
        Destino destino;
        // escolha says the row is asking the user for a box, lendo that a run is under way. With
        // neither, an unidentified document at Alerta just waits with "…".
        bool escolha, lendo;
        const char* simbolo;
        const char* cor;
        // pronto is narrower than feito: a typed, set aside or failed row is finished with, but
        // only the row that was read well is ready too.
        bool feito, pronto;
    } casos[] = {
        {"lido", NivelDaSituacao::Ok, TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), false, true, "✓", "#ok",
         true, true},
        {"digitado", NivelDaSituacao::Nota, TipoDeDocumento::Ccir, Destino(), false, true, "—", "#nota", true, false},
        {"outra janela", NivelDaSituacao::Nota, TipoDeDocumento::MatriculaFinal, Marca::Confrontantes, false, false,
         "→", "#nota", true, false},
        {"deixado de fora", NivelDaSituacao::Alerta, TipoDeDocumento::Identidade, Marca::Fora, true, false, "→",
         "#nota", true, false},
        {"erro", NivelDaSituacao::Erro, TipoDeDocumento::Auto, Destino(), false, true, "⚠", "#alerta", true, false},
        {"com lista", NivelDaSituacao::Alerta, TipoDeDocumento::Identidade, Destino(), true, false, "⚠", "#alerta",
         true, false},
        {"lendo", NivelDaSituacao::Alerta, TipoDeDocumento::Auto, Destino(), false, true, "⟳", "#nota", false, false},
        {"esperando", NivelDaSituacao::Alerta, TipoDeDocumento::Auto, Destino(), false, false, "…", "#nota", false,
         false},
    };
    for (const auto& c : casos) {
        // The fifth argument selects the owners window, which is why Marca::Confrontantes means
        // "the other window" in the table; the two checks after the loop pass false and the
        // meaning flips.
        const SimboloDaLinha s = simboloDaLinha(linha(c.tipo, c.destino), c.nivel, c.escolha, c.lendo, true, kCores);
        EXPECT_EQ(s.simbolo, QString::fromUtf8(c.simbolo)) << c.nome;
        EXPECT_EQ(s.cor, c.cor) << c.nome;
        EXPECT_EQ(s.feito, c.feito) << c.nome;
        EXPECT_EQ(s.pronto, c.pronto) << c.nome;
    }
    // The neighbours window's marker is its own.
    EXPECT_EQ(simboloDaLinha(linha(TipoDeDocumento::Identidade, Marca::Proprietarios), NivelDaSituacao::Nota, false,
                             false, false, kCores)
                  .simbolo,
              "→");
    // In the neighbours window this mark is no reason to set the document aside, so the row falls
    // through to the waiting symbol.
    EXPECT_EQ(simboloDaLinha(linha(TipoDeDocumento::Identidade, Marca::Confrontantes), NivelDaSituacao::Nota, false,
                             false, false, kCores)
                  .simbolo,
              "…");
}

// The column prefers the name known for the slot the document sits in and falls back to the name
// read on the document when the slot is missing or has no name to give.
TEST(AutoPessoa, textoDaColunaPeloDestino)
{
    const std::vector<Cartao> donos{cartaoDosDonos()};
    const std::vector<Cartao> vizinhos = cartoesDosVizinhos();
    Cartao semConjugeDado = cartaoDosDonos();
    // With the given name gone, only the read one is left, so the marriage text has to fall back
    // from informados to lidos.
    semConjugeDado.titulares[0].informados.remove("conjugeNome");
    semConjugeDado.titulares[0].lidos.insert("conjugeNome", "BRUNO LIDO");
    const std::vector<Cartao> conjugeLido{semConjugeDado};
    Cartao casadoSemNome = cartaoDosDonos();
    // Here neither a given nor a read spouse name remains: the marriage slot then shows the holder
    // alone, without the "×", and the spouse slot shows the name on the document.
    casadoSemNome.titulares[0].informados.remove("conjugeNome");
    const std::vector<Cartao> semNomeDoConjuge{casadoSemNome};
    const struct
    {
        const char* nome;
        // Points at one of the vectors above, which must stay alive and unchanged while the table
        // is in use.
        const std::vector<Cartao>* cartoes;
        bool proprietarios;
        Destino destino;
        const char* esperado;
    } casos[] = {
        {"fora", &donos, true, Marca::Fora, "deixado de fora"},
        {"outra, donos", &donos, true, Marca::Confrontantes, "→ fica para Importar Confrontantes"},
        {"outra, vizinhos", &vizinhos, false, Marca::Proprietarios, "→ fica para Importar Proprietários"},
        {"sem caixa", &donos, true, Destino(), "NOME LIDO"},
        {"caixa que não existe", &donos, true, Destino::vaga("prop:9:id"), "NOME LIDO"},
        {"vizinho", &vizinhos, false, Destino::vaga("conf:m0-111:mat"), "A · 1–2 e 2–3"},
        {"matrícula", &donos, true, Destino::vaga("prop:mat"), "imóvel · 2 titular(es)"},
        {"casamento", &donos, true, Destino::vaga("prop:0:cas"), "ANA SOUZA × BRUNO SOUZA"},
        {"casamento, cônjuge lido", &conjugeLido, true, Destino::vaga("prop:0:cas"), "ANA SOUZA × BRUNO LIDO"},
        {"casamento sem cônjuge", &semNomeDoConjuge, true, Destino::vaga("prop:0:cas"), "ANA SOUZA"},
        {"cônjuge", &donos, true, Destino::vaga("prop:0:conj"), "BRUNO SOUZA"},
        {"cônjuge sem nome", &semNomeDoConjuge, true, Destino::vaga("prop:0:conj"), "NOME LIDO"},
        {"titular", &donos, true, Destino::vaga("prop:1:id"), "CAIO LIMA"},
    };
    for (const auto& c : casos) {
        // The same read name goes into every row, so "NOME LIDO" in a result proves the fallback
        // was taken, and its absence proves the slot or the mark decided.
        const DocTriagem d = linha(TipoDeDocumento::Identidade, c.destino, SituacaoDoDoc::Lida, "NOME LIDO");
        EXPECT_EQ(pessoaDoDocumento(d, *c.cartoes, c.proprietarios), QString::fromUtf8(c.esperado)) << c.nome;
    }
}

TEST(AutoPessoa, titularSemNomeOuAlemDaListaMostraONomeLido)
{
    Cartao c = cartaoDosDonos();
    c.titulares[1].informados.clear();
    // Asking for three holders and rebuilding is what makes the slot "prop:2:id" exist for the
    // second half of the test.
    c.quantidade = 3;
    montarVagas(c);
    std::vector<Cartao> cartoes{c};
    const DocTriagem semNome =
        linha(TipoDeDocumento::Identidade, Destino::vaga("prop:1:id"), SituacaoDoDoc::Lida, "LIDO NO RG");
    EXPECT_EQ(pessoaDoDocumento(semNome, cartoes, true), "LIDO NO RG");
    // A slot whose holder left the list (the card shrank after it was built).
    cartoes[0].titulares.resize(2);
    // The slots were not rebuilt after the resize, so "prop:2:id" still names index 2 while the
    // list holds only 0 and 1. The function must check the index before using it and give the read
    // name instead.
    const DocTriagem alem =
        linha(TipoDeDocumento::Identidade, Destino::vaga("prop:2:id"), SituacaoDoDoc::Lida, "TERCEIRO");
    EXPECT_EQ(pessoaDoDocumento(alem, cartoes, true), "TERCEIRO");
}

// The list appears only when the runs are over, the kind is one that goes in a box, the file is
// not too large, and the document has neither a mark nor a box that exists. A key to a vanished
// box, such as "prop:7:id", counts as having none.
TEST(AutoEscolha, listaSoParaLidoSemCaixaDepoisDasRodadas)
{
    const std::vector<Cartao> donos{cartaoDosDonos()};
    const struct
    {
        const char* nome;
        DocTriagem doc;
        // Whether the runs are over. Before that a document without a box may still be placed by
        // them, so nothing is asked.
        bool pronto;
        bool esperado;
    } casos[] = {
        {"lido sem caixa", linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida), true, true},
        {"antes de pronto", linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida), false, false},
        // One whose name fits nobody: nothing sends it, the user places it.
        {"não lido", linha(TipoDeDocumento::Identidade, Destino()), true, true},
        {"grande demais", linha(TipoDeDocumento::MatriculaFinal, Destino(), SituacaoDoDoc::Grande), true, false},
        {"auto", linha(TipoDeDocumento::Auto, Destino(), SituacaoDoDoc::Lida), true, false},
        {"digitado", linha(TipoDeDocumento::Ccir, Destino(), SituacaoDoDoc::Lida), true, false},
        {"na caixa", linha(TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), SituacaoDoDoc::Lida), true, false},
        {"caixa que sumiu", linha(TipoDeDocumento::Identidade, Destino::vaga("prop:7:id"), SituacaoDoDoc::Lida), true,
         true},
        {"fora", linha(TipoDeDocumento::Identidade, Marca::Fora, SituacaoDoDoc::Lida), true, false},
        {"outra janela", linha(TipoDeDocumento::MatriculaFinal, Marca::Confrontantes, SituacaoDoDoc::Lida), true,
         false},
    };
    // The third argument is the owners window, so a document marked for the neighbours is already
    // settled here.
    for (const auto& c : casos)
        EXPECT_EQ(pedeEscolha(c.doc, donos, true, c.pronto), c.esperado) << c.nome;
}

// The list is made of the slots that accept the document's kind, in card order, between a first
// entry with an empty destination and a last one that leaves the document out.
TEST(AutoEscolha, itensDaListaEntreEscolherEDeixarDeFora)
{
    using Itens = std::vector<QPair<QString, Destino>>;
    const std::vector<Cartao> donos{cartaoDosDonos()};
    // An identity document fits the spouse's slot as well as the holders', so two holders and one
    // spouse give three entries between the two ends.
    EXPECT_EQ(itensDaEscolha(TipoDeDocumento::Identidade, donos),
              (Itens{{"escolher...", Destino()},
                     {"RG, RG+CPF ou CNH de ANA SOUZA", Destino::vaga("prop:0:id")},
                     {"Cônjuge: BRUNO SOUZA", Destino::vaga("prop:0:conj")},
                     {"RG, RG+CPF ou CNH de CAIO LIMA", Destino::vaga("prop:1:id")},
                     {"deixar de fora", Marca::Fora}}));
    const std::vector<Cartao> vizinhos = cartoesDosVizinhos();
    // Only card A has a slot for a final excerpt; the road and the possession add nothing. Its two
    // segments still give a single entry, since they share one card.
    EXPECT_EQ(itensDaEscolha(TipoDeDocumento::MatriculaFinal, vizinhos),
              (Itens{{"escolher...", Destino()},
                     {"A · Trecho final da matrícula 111 (até 3 páginas)", Destino::vaga("conf:m0-111:mat")},
                     {"deixar de fora", Marca::Fora}}));
    // A kind no slot takes: only the two ends.
    EXPECT_EQ(itensDaEscolha(TipoDeDocumento::Casamento, vizinhos),
              (Itens{{"escolher...", Destino()}, {"deixar de fora", Marca::Fora}}));
}

TEST(AutoEscolha, notaPerguntaDeQuemEEscapaOHtml)
{
    // The read name carries markup characters too, so both sources of the text in parentheses are
    // tested for escaping.
    DocTriagem d = linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida, "ANA <B>");
    EXPECT_EQ(notaDaEscolha(d, "RG + CPF", true), "<b>RG + CPF</b> (ANA &lt;B&gt;): de quem é? Escolha na lista ou "
                                                  "deixe de fora.");
    // With the reading gone there is no name, and the file name takes its place in the
    // parentheses.
    d.leitura = {};
    EXPECT_EQ(notaDaEscolha(d, "RG", true), "<b>RG</b> (arq &lt;1&gt;.pdf): de quem é? Escolha na lista ou deixe de "
                                            "fora.");
    // With the last argument false the question is about the segment, and neither the person nor
    // the file is mentioned. The label comes from the caller and has to be escaped as well.
    EXPECT_EQ(notaDaEscolha(d, "Matrícula <9>", false),
              "<b>Matrícula &lt;9&gt;</b> não aparece em nenhum trecho do desenho — escolha o trecho ou deixe de "
              "fora.");
}

// Only rows that need an explanation produce notes: a typed kind says it is not read, an oversized
// file says how many pages it has. A read document in its box gives an empty list.
TEST(AutoNotas, digitadoEGrande)
{
    EXPECT_EQ(notasDaLinha(linha(TipoDeDocumento::Ccir, Destino())),
              QStringList{"arq &lt;1&gt;.pdf: CCIR é digitado (sem leitura)."});
    DocTriagem grande = linha(TipoDeDocumento::Auto, Destino(), SituacaoDoDoc::Grande);
    grande.paginas = 12;
    EXPECT_EQ(
        notasDaLinha(grande),
        QStringList{"arq &lt;1&gt;.pdf: 12 páginas — separe as últimas páginas da matrícula do vizinho (até 3)."});
    EXPECT_TRUE(
        notasDaLinha(linha(TipoDeDocumento::Identidade, Destino::vaga("prop:0:id"), SituacaoDoDoc::Lida)).isEmpty());
}

// Without a deed the number of owners is the number of different names read on identity documents.
// The names are compared without regard to case, accents or repeated spaces.
TEST(AutoDonos, contadosPelasIdentidadesSemMatricula)
{
    Cartao vazio = cartaoDosProprietarios({});
    // Holders are not known yet, so identity slots are closed; this is the state in which counting
    // from the documents applies.
    ASSERT_FALSE(vazio.identidadesLiberadas());
    const std::vector<DocTriagem> docs{
        linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida, "Ana Souza"),
        linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida, "BRUNO LIMA"),
        linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida, "ána  souza"),
        linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Nova, "NÃO LIDO"),
        linha(TipoDeDocumento::Casamento, Destino(), SituacaoDoDoc::Lida, "CERTIDÃO"),
        linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida, ""),
        // a neighbour's, kept for the other window, and one the user left out: no owners
        linha(TipoDeDocumento::Identidade, Marca::Confrontantes, SituacaoDoDoc::Lida, "CARLOS MENDES"),
        linha(TipoDeDocumento::Identidade, Marca::Fora, SituacaoDoDoc::Lida, "DORA DIAS"),
    };
    Cartao c = vazio;
    ASSERT_TRUE(contarDonosPelasIdentidades(c, docs));
    // "Ana Souza" and "ána  souza" are one person and BRUNO LIMA the second. The unread file, the
    // certificate, the empty name and the two marked documents add nobody.
    EXPECT_EQ(c.quantidade, 2);
    EXPECT_TRUE(c.titularesConhecidos);
    // Run after the count so that the slots follow the new quantity; the second holder's slot then
    // exists and can receive a document.
    montarVagas(c);
    EXPECT_NE(vagaPorChave(std::vector<Cartao>{c}, "prop:1:id"), nullptr);

    // A deed in the list, even its final excerpt, decides instead.
    for (const TipoDeDocumento matricula : {TipoDeDocumento::Matricula, TipoDeDocumento::MatriculaFinal}) {
        std::vector<DocTriagem> comMatricula = docs;
        // The deed is added unread: its mere presence in the list stops the count, since the
        // owners are to come from it.
        comMatricula.push_back(linha(matricula, Destino()));
        Cartao outro = vazio;
        EXPECT_FALSE(contarDonosPelasIdentidades(outro, comMatricula)) << chaveDoTipo(matricula).toStdString();
        EXPECT_EQ(outro.quantidade, 0);
    }
    // Nobody named: nothing changes.
    Cartao semNomes = vazio;
    // The identity was read but gave no name. The card must stay untouched, because setting
    // titularesConhecidos with no one counted would claim holders that nobody found.
    EXPECT_FALSE(
        contarDonosPelasIdentidades(semNomes, {linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida)}));
    EXPECT_FALSE(semNomes.titularesConhecidos);
    // Holders already known: the card is left as it is.
    Cartao conhecido = cartaoDosDonos();
    EXPECT_FALSE(contarDonosPelasIdentidades(conhecido, docs));
    EXPECT_EQ(conhecido.quantidade, 2);
}

TEST(AutoDonos, quantidadeNuncaDiminuiNemPassaDoLimite)
{
    std::vector<DocTriagem> vinteECinco;
    // Gives 25 different names, "PESSOA A" to "PESSOA Y", so that duplicates play no part in the
    // result.
    for (int i = 0; i < 25; ++i)
        vinteECinco.push_back(linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida,
                                    QStringLiteral("PESSOA %1").arg(QChar(u'A' + i))));
    Cartao c = cartaoDosProprietarios({});
    ASSERT_TRUE(contarDonosPelasIdentidades(c, vinteECinco));
    // 25 names are cut to the limit of 20.
    EXPECT_EQ(c.quantidade, 20);
    Cartao tres = cartaoDosProprietarios({});
    tres.quantidade = 3;
    ASSERT_TRUE(contarDonosPelasIdentidades(
        tres, {linha(TipoDeDocumento::Identidade, Destino(), SituacaoDoDoc::Lida, "SO UM")}));
    // One name against a quantity of 3 keeps 3: the count may raise the number already on the
    // card, never lower it. The call still returns true.
    EXPECT_EQ(tres.quantidade, 3);
}

TEST(AutoPendentes, caixasComArquivosEDocumentosAIdentificar)
{
    // Stands in for the fingerprint of a slot's files by joining their names. A reading registered
    // under "m.pdf" therefore matches a slot whose only file is "m.pdf".
    const auto impressao = [](const QStringList& a) { return a.join(','); };
    std::vector<Cartao> cartoes{cartaoDosDonos()};
    std::vector<DocTriagem> docs{linha(TipoDeDocumento::Auto, Destino()),
                                 linha(TipoDeDocumento::Auto, Destino(), SituacaoDoDoc::Lida),
                                 linha(TipoDeDocumento::Ccir, Destino())};
    // Only the unread Auto document counts. The other Auto has been read already, a CCIR is typed,
    // and the boxes have no files yet.
    EXPECT_EQ(pendentesDaFaceAutomatica(cartoes, docs, impressao), 1);
    // The pointer goes into cartoes, so that vector must not grow or have its slots rebuilt while
    // mat is in use.
    Vaga* mat = vagaPorChave(cartoes, "prop:mat");
    mat->arquivos = QStringList{"m.pdf"};
    // The box now has a file that was never read: one box plus one document to identify.
    EXPECT_EQ(pendentesDaFaceAutomatica(cartoes, docs, impressao), 2);
    // Read with these very files: nothing more; other files: its one exchange.
    registrarLeitura(*mat, "m.pdf", {});
    EXPECT_EQ(pendentesDaFaceAutomatica(cartoes, docs, impressao), 1);
    mat->arquivos = QStringList{"m2.pdf"};
    // The files no longer match the fingerprint of the first reading, so the box counts again,
    // this once.
    EXPECT_EQ(pendentesDaFaceAutomatica(cartoes, docs, impressao), 2);
    registrarLeitura(*mat, "m2.pdf", {});
    mat->arquivos = QStringList{"m3.pdf"};
    // A third set of files after two readings adds nothing, and only the document to identify is
    // left. This caps the automatic readings of one box.
    EXPECT_EQ(pendentesDaFaceAutomatica(cartoes, docs, impressao), 1);
}

TEST(AutoResumo, donosComConjugeMatriculaENotas)
{
    Cartao c = cartaoDosDonos();
    c.vagas[0].lida = true; // the deed read: its number is part of what is ready
    // Marks the regime as worked out from the wedding date rather than read on the certificate,
    // which is what brings up the note about it.
    c.titulares[0].lidos.insert("regimeOrigem", "data");
    c.titulares[0].lidos.insert("regimeBens", "comunhão <universal>");
    // A read CPF that differs from the typed one is a conflict.
    c.titulares[1].informados.insert("cpf", "111.444.777-35");
    // Two different values under the same key in informados and lidos make the conflict. It adds a
    // closing note but leaves the headline at "Pronto".
    c.titulares[1].lidos.insert("cpf", "529.982.247-25");
    // The date is fixed so the result does not depend on the day the test runs. The flag before it
    // says whether the owners were counted from identity documents.
    const ResumoAutomatico r = resumoAutomatico({c}, {}, true, false, QDate(2026, 12, 14), kCores);
    EXPECT_EQ(r.texto, "<b style='color:#ok'>Pronto para o Inserir Proprietários:</b> 2 proprietário(s), 1 "
                       "cônjuge(s), matrícula 23456.");
    EXPECT_TRUE(r.notas.contains(
        "ANA SOUZA: certidão sem regime de bens — usado comunhão &lt;universal&gt; (pela data do casamento)."));
    EXPECT_EQ(r.notas.constLast(), "1 dado(s) diferente(s) do que já estava digitado — ficou o digitado; o lido "
                                   "fica na ficha de cada pessoa (confira em Documentos dos Proprietários, DOCPROP).");
}

// A datum kept as typed may have no column in the host's table (a
// neighbour's marital state): the note sends the engineer to the record
// card, which keeps the read value beside the typed one.
TEST(AutoResumo, dadoDiferenteDizQueOLidoFicaNaFicha)
{
    std::vector<Cartao> cartoes = cartoesDosVizinhos();
    cartoes[0].titulares[0].informados.insert("estadoCivil", "viúvo");
    cartoes[0].titulares[0].lidos.insert("estadoCivil", "casado");
    // The count of differing data comes last among the notes, and the screen it points to follows
    // the window: DOCCONF here, DOCPROP for the owners.
    EXPECT_EQ(resumoAutomatico(cartoes, {}, false, false, QDate(2026, 12, 14), kCores).notas.constLast(),
              "1 dado(s) diferente(s) do que já estava digitado — ficou o digitado; o lido fica na ficha de cada "
              "pessoa (confira em Documentos dos Confrontantes, DOCCONF).");
}

TEST(AutoResumo, donosPelasIdentidadesSemMatricula)
{
    Cartao c = cartaoDosProprietarios({});
    c.quantidade = 2;
    c.titularesConhecidos = true;
    montarVagas(c);
    // The headline has no deed number because no deed was read, and the flag set to true adds the
    // note asking to check quantity and shares. The same card with the flag off must not show it.
    const ResumoAutomatico r = resumoAutomatico({c}, {}, true, true, QDate(2026, 12, 14), kCores);
    EXPECT_EQ(r.texto, "<b style='color:#ok'>Pronto para o Inserir Proprietários:</b> 2 proprietário(s).");
    EXPECT_TRUE(r.notas.contains("Sem matrícula entre os documentos: um proprietário para cada pessoa lida no RG/CNH "
                                 "— confira a quantidade e os percentuais."));
    EXPECT_FALSE(resumoAutomatico({c}, {}, true, false, QDate(2026, 12, 14), kCores)
                     .notas.contains("Sem matrícula entre os documentos: um proprietário para cada pessoa lida no "
                                     "RG/CNH — confira a quantidade e os percentuais."));
}

TEST(AutoResumo, vizinhosLidosEPublicos)
{
    std::vector<Cartao> cartoes = cartoesDosVizinhos();
    const QDate hoje(2026, 12, 14);
    // Neighbours count only once something of theirs is read, so the first number is 0, while the
    // road counts as public with no document at all.
    EXPECT_EQ(resumoAutomatico(cartoes, {}, false, false, hoje, kCores).texto,
              "<b style='color:#ok'>Pronto para o Inserir Confrontantes:</b> 0 confrontante(s) com nome, CPF, "
              "matrícula e CNS, 1 público(s) (estrada, rio) sem documento.");
    registrarLeitura(*vagaPorChave(cartoes, "conf:m0-111:mat"), "h", {});
    // With no public card left, the whole clause disappears instead of saying 0. Card B has no
    // reading, so it does not join the neighbours counted.
    cartoes[1].publico = false;
    EXPECT_EQ(resumoAutomatico(cartoes, {}, false, false, hoje, kCores).texto,
              "<b style='color:#ok'>Pronto para o Inserir Confrontantes:</b> 1 confrontante(s) com nome, CPF, "
              "matrícula e CNS.");
}

// A slot that read someone else's document: none of it reaches the table,
// so the face does not say it is ready, and the list to check says which.
TEST(AutoResumo, documentoDeOutraPessoaNaoEstaPronto)
{
    std::vector<Cartao> cartoes = cartoesDosVizinhos();
    // A deed neighbour has no identity slots until the holders are known, so the flag is set and
    // the slots rebuilt before the key is looked up.
    cartoes[0].titularesConhecidos = true;
    montarVagas(cartoes[0]);
    Vaga* dora = vagaPorChave(cartoes, "conf:m0-111:0:id");
    ASSERT_NE(dora, nullptr);
    registrarLeitura(*dora, "h", {});
    // The reading itself succeeded; this field alone turns the headline from "Pronto" to "Confira
    // antes". The name must appear escaped in the note.
    dora->outraPessoa = "Ana <Costa>";
    const ResumoAutomatico r = resumoAutomatico(cartoes, {}, false, false, QDate(2026, 12, 14), kCores);
    EXPECT_EQ(r.texto, "<b style='color:#alerta'>Confira antes do Inserir Confrontantes:</b> 1 documento(s) de outra "
                       "pessoa numa caixa.");
    EXPECT_TRUE(r.notas.contains("A · RG, RG+CPF ou CNH de DORA: o documento lido é de Ana &lt;Costa&gt;, não de "
                                 "DORA — troque pelo documento dele(a)."))
        << r.notas.join('\n').toStdString();
}

// A file in which nothing was read is named as such, not as another
// person's document: on its red box, or off any box (the one to identify).
TEST(AutoResumo, leituraSemNadaNaoEhDocumentoDeOutraPessoa)
{
    std::vector<Cartao> cartoes{cartaoDosDonos()};
    Vaga* mat = vagaPorChave(cartoes, "prop:mat");
    mat->arquivos = {"/d/ilegivel.pdf"};
    registrarLeitura(*mat, "h", {});
    mat->nadaLido = true;
    // A reading with an alert and no fields is what counts as nothing read.
    const LeituraDoDocumento nada = leituraDoDocumento({{"alertas", QJsonArray{"Imagem ilegível"}}});
    std::vector<DocTriagem> docs{linha(TipoDeDocumento::Matricula, Destino::vaga("prop:mat"), SituacaoDoDoc::Lida),
                                 linha(TipoDeDocumento::Auto, Destino(), SituacaoDoDoc::Lida)};
    // The same path as the box's file, which lets the summary see one file in both places. The
    // total is then 2, the deed in its box and the photo outside, and not 3.
    docs[0].arquivo = "/d/ilegivel.pdf";
    docs[1].arquivo = "/d/foto.png";
    for (DocTriagem& d : docs)
        d.leitura = nada;
    const ResumoAutomatico r = resumoAutomatico(cartoes, docs, true, false, QDate(2026, 12, 14), kCores);
    EXPECT_EQ(r.texto, "<b style='color:#alerta'>Confira antes do Inserir Proprietários:</b> 2 documento(s) em que a "
                       "IA não leu nada.");
    EXPECT_TRUE(r.notas.contains("foto.png: a IA não leu nada.")) << r.notas.join('\n').toStdString();

    // Beside a box that read another person's document, each is counted for what it is.
    Vaga* id = vagaPorChave(cartoes, "prop:0:id");
    registrarLeitura(*id, "h2", {});
    id->outraPessoa = "Fulano";
    EXPECT_EQ(resumoAutomatico(cartoes, docs, true, false, QDate(2026, 12, 14), kCores).texto,
              "<b style='color:#alerta'>Confira antes do Inserir Proprietários:</b> 1 documento(s) de outra pessoa "
              "numa caixa e 2 documento(s) em que a IA não leu nada.");
}

// A listed file in which nothing was read is counted, and named, once and
// only where this window has it: on its red box by the box's note alone,
// off any box by its own note; kept for the other window or left out, it is
// not this window's to check.
TEST(AutoResumo, arquivoSemNadaContadoUmaVezEOndeEsta)
{
    // No deed number here, unlike the earlier summary: the deed box has not been read successfully
    // in any of these cases.
    const QString pronto = "<b style='color:#ok'>Pronto para o Inserir Proprietários:</b> 2 proprietário(s), 1 "
                           "cônjuge(s).";
    const QString conferir = "<b style='color:#alerta'>Confira antes do Inserir Proprietários:</b> 1 documento(s) em "
                             "que a IA não leu nada.";
    const QString regime = "ANA SOUZA é casado(a): falta o regime de bens"; // the card's own note, in every case
    const struct
    {
        const char* caso;
        Destino destino;
        QString texto;
        // The whole list is compared, so a second note about the same file would fail the test.
        QStringList notas;
    } casos[] = {
        {"na sua caixa",
         Destino::vaga("prop:mat"),
         conferir,
         {regime, "Matrícula 23456 inteira (descrição + proprietários): a IA não leu nada em ilegivel.pdf — troque "
                  "pela matrícula deste imóvel."}},
        {"sem caixa", Destino(), conferir, {regime, "ilegivel.pdf: a IA não leu nada."}},
        {"guardado para a outra janela", Marca::Confrontantes, pronto, {regime}},
        {"deixado de fora", Marca::Fora, pronto, {regime}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> cartoes{cartaoDosDonos()};
        DocTriagem d = linha(TipoDeDocumento::Matricula, c.destino, SituacaoDoDoc::Lida);
        d.arquivo = "/d/ilegivel.pdf";
        d.leitura = leituraDoDocumento({{"alertas", QJsonArray{"Imagem ilegível"}}});
        // Only the first case names a box. The other destinations find none, and the reading then
        // exists on the document alone.
        if (Vaga* caixa = vagaPorChave(cartoes, c.destino.chaveDaVaga())) {
            caixa->arquivos = {d.arquivo};
            registrarLeitura(*caixa, "h", {});
            caixa->nadaLido = true;
        }
        const ResumoAutomatico r = resumoAutomatico(cartoes, {d}, true, false, QDate(2026, 12, 14), kCores);
        EXPECT_EQ(r.texto, c.texto);
        EXPECT_EQ(r.notas, c.notas);
    }
}

// Alerts from a neighbour's analysis become notes headed by the card's letter and escaped, while
// entries of level "ok" are dropped.
TEST(AutoResumo, alertasDaAnaliseDeCadaVizinhoComALetra)
{
    std::vector<Cartao> cartoes = cartoesDosVizinhos();
    cartoes[0].analise = QJsonArray{QJsonObject{{"nivel", "alerta"}, {"texto", "Área <divergente>"}},
                                    QJsonObject{{"nivel", "ok"}, {"texto", "CNS confere"}}};
    const QStringList notas = resumoAutomatico(cartoes, {}, false, false, QDate(2026, 12, 14), kCores).notas;
    EXPECT_TRUE(notas.contains("A: Área &lt;divergente&gt;")) << notas.join('\n').toStdString();
    EXPECT_FALSE(notas.join('\n').contains("CNS confere"));
}

TEST(AutoConferir, cadaTextoUmaVezNaOrdem)
{
    // The second list follows the first, and a text is kept only at its first appearance: "b" is
    // already there and "falhou" comes twice, so seven entries become four.
    const QStringList lista = listaParaConferir({"a", "b", "a"}, {"falhou", "b", "falhou", "c"});
    EXPECT_EQ(lista, (QStringList{"a", "b", "falhou", "c"}));
    EXPECT_EQ(textoParaConferir(lista, "#alerta"),
              "<b style='color:#alerta'>⚠ 4 item(ns) para conferir:</b><br>a<br>b<br>falhou<br>c");
}

TEST(AutoTextos, gastoEProgresso)
{
    // With nothing spent only the balance text is shown. Above zero the number merely decides
    // that; the figure displayed is the already formatted second argument, and the balance is
    // escaped.
    EXPECT_EQ(textoDoGasto(0, "0", "QuarvelTokens: —", "#nota"), "<span style='color:#nota'>QuarvelTokens: —</span>");
    EXPECT_EQ(textoDoGasto(1500, "1.500", "Saldo <x>", "#nota"),
              "<span style='color:#nota'>Gasto: 1.500 QuarvelTokens · Saldo &lt;x&gt;</span>");
    EXPECT_EQ(textoDoProgresso(3, 1, false, false), "<b>Lendo 3 documento(s)...</b> 1 de 3");
    // The last flag drops the "Lendo" wording but keeps the count, while the one before it
    // replaces both with "pronto".
    EXPECT_EQ(textoDoProgresso(3, 1, false, true), "<b>3 documento(s)</b> 1 de 3");
    EXPECT_EQ(textoDoProgresso(3, 3, true, false), "<b>3 documento(s) — pronto</b>");
}

} // namespace

namespace {

// What drawing a card gives it, also where the card face is never drawn.
TEST(CartaoSemDesenho, completarTitularesAteOMinimoQuePergunta)
{
    // The first segment is a possession with no deed number, the second has deed 555: the two
    // kinds of neighbour that differ in how many holders they start with.
    const std::vector<Cartao> semNome =
        cartoesDosConfrontantes(QJsonArray{QJsonObject{{"indice", 1}, {"de", 1}, {"ate", 2}, {"imovelTipo", 2}},
                                           QJsonObject{{"indice", 2}, {"de", 2}, {"ate", 3}, {"imovelNumero", "555"}}});
    ASSERT_EQ(semNome.size(), 2u);
    Cartao posse = semNome[0];
    // As a state kept from before may leave it.
    posse.quantidade = 0;
    montarVagas(posse);
    ASSERT_TRUE(posse.vagas.empty());
    // Raises the quantity to the minimum of 1 and rebuilds the slots itself, returning whether
    // anything changed. The second call therefore returns false, so repeating it does no harm.
    EXPECT_TRUE(completarTitulares(posse));
    EXPECT_EQ(posse.quantidade, 1);
    EXPECT_EQ(posse.vagas.size(), 1u) << "the holder's identity slot";
    EXPECT_FALSE(completarTitulares(posse));

    // A deed not read yet does not ask how many; the owners may be none.
    Cartao matricula = semNome[1];
    EXPECT_FALSE(completarTitulares(matricula));
    EXPECT_EQ(matricula.quantidade, 0);
    Cartao donos = cartaoDosProprietarios({});
    EXPECT_FALSE(completarTitulares(donos));
    EXPECT_EQ(donos.quantidade, 0);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
