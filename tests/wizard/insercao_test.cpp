// The end of the wizard: the conflicts dialog and the rows handed to the
// host.

#include "ApoioInsercao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioInsercao;

// ---------------------------------------------------------------- host rows

// The rows are the record functions' rows of the window's own cards under the
// choices made in the dialog.
TEST_F(Insercao, linhasDoHostSaoAsDosCartoesComAsEscolhas)
{
    // Each case takes one path through the loop below: the window is built from dados, ler plants
    // readings, usarLido answers the dialog. The last two inputs must agree: escolhas restates for
    // the record functions what usarLido picks in the dialog, or the expected rows part from the
    // window's.
    struct Caso
    {
        const char* nome;
        bool proprietarios;
        QJsonObject dados;
        std::function<void(std::vector<Cartao>&)> ler; // what the readings left on the cards
        QStringList usarLido;
        // Keyed by card, then by holder and field: {"prop", {{"t0:cpf", true}}} takes the read CPF
        // for the first holder.
        Escolhas escolhas; // what the dialog choices amount to
        std::function<void(const QJsonArray&)> conferir;
    };
    const QJsonArray doisDonos{dono("Ana", kCpfAna), dono("Bia")};
    // The spaces around 812 are deliberate: the rows must come out with "812".
    const QJsonArray vizinhoEmDoisTrechos{
        trecho(3, {{"nome", "Caio Prado"}, {"estadoCivil", "casado"}, {"imovelNumero", " 812 "}, {"cns", "026"}}),
        trecho(4, {{"nome", "Caio Prado"}, {"estadoCivil", "casado"}, {"imovelNumero", " 812 "}, {"cns", "026"}})};
    // Both segments carry a number and a CNS on purpose, so that their absence from the rows shows
    // they were dropped, not that they were never there.
    const QJsonArray viaEPosse{
        trecho(0, {{"divisaTipo", 2},
                   {"viaNome", "Estrada Municipal"},
                   {"nome", "Estrada Municipal"},
                   {"imovelNumero", "1"},
                   {"cns", "2"}}),
        trecho(1, {{"imovelTipo", 2}, {"nome", "Raimundo"}, {"imovelNumero", "55"}, {"cns", "77"}})};
    const std::vector<Caso> casos{
        {"duas linhas e três titulares, o CPF lido escolhido",
         true,
         {{"detentores", doisDonos}},
         [](std::vector<Cartao>& c) {
             // The table has two rows, so the third holder exists only through the readings and
             // needs both the raised count and an entry of its own.
             c[0].quantidade = 3;
             c[0].titulares[0].lidos = {{"cpf", kCpfLido}};
             Titular terceiro;
             terceiro.lidos = {{"nome", "Caio"}, {"cpf", "111.444.777-35"}};
             c[0].titulares.push_back(terceiro);
         },
         {kCpfLido},
         {{"prop", {{"t0:cpf", true}}}},
         [](const QJsonArray& linhas) {
             ASSERT_EQ(linhas.size(), 3);
             EXPECT_EQ(linhas[0]["titular"]["cpf"].toString(), kCpfLido);
             EXPECT_EQ(linhas[2]["titular"]["nome"].toString(), "Caio");
             // The default of -1 tells a missing condicao from a real 0.
             EXPECT_EQ(linhas[2]["condicao"].toInt(-1), 0);
             // Three shares of 33.33 add up to 99.99; the last row is expected to carry the odd
             // hundredth.
             EXPECT_EQ(linhas[2]["percentual"].toDouble(), 33.34);
         }},
        {"vizinho nos trechos 3 e 4 com cônjuge",
         false,
         {{"trechos", vizinhoEmDoisTrechos}},
         [](std::vector<Cartao>& c) {
             // Nothing was typed for the spouse, so the read name is expected in the rows without
             // any choice made.
             c[0].titulares[0].lidos = {{"conjugeNome", "Dora Prado"}};
         },
         {},
         {},
         [](const QJsonArray& linhas) {
             // Dora is put on the first card alone, yet both rows must name her: segments 3 and 4
             // have to share that card and still give one row each.
             ASSERT_EQ(linhas.size(), 2);
             EXPECT_EQ(linhas[0]["indice"].toInt(), 3);
             EXPECT_EQ(linhas[1]["indice"].toInt(), 4);
             for (const QJsonValue& l : linhas) {
                 EXPECT_EQ(l["nome"].toString(), "Caio Prado; Dora Prado");
                 // Only "casado" was given; the spouse's "casada" is derived.
                 EXPECT_EQ(l["estadoCivil"].toString(), "casado; casada");
                 EXPECT_EQ(l["imovelNumero"].toString(), "812");
             }
         }},
        {"via pública e posse sem número nem CNS",
         false,
         {{"trechos", viaEPosse}},
         nullptr,
         {},
         {},
         [](const QJsonArray& linhas) {
             // Without this an empty array would pass, since the loop would check nothing.
             ASSERT_FALSE(linhas.isEmpty());
             for (const QJsonValue& l : linhas) {
                 EXPECT_FALSE(l.toObject().contains("imovelNumero"));
                 EXPECT_FALSE(l.toObject().contains("cns"));
             }
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto j = janela(caso.proprietarios, caso.dados);
        // The last case has no readings, and calling an empty std::function throws.
        if (caso.ler)
            mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) { caso.ler(r.cartoes); });
        // The answers have to be in place before inserir, which runs the dialog before it returns.
        responderConflitos(caso.usarLido);
        j->inserir(false);
        EXPECT_EQ(j->result(), QDialog::Accepted);
        QJsonArray esperadas;
        if (caso.proprietarios) {
            // The expected rows come from the cards the window holds after inserting, so whatever
            // it did to them counts on both sides of the comparison.
            esperadas = detentoresDoCartao(j->vista().cartoes[0], caso.dados["detentores"].toArray(),
                                           caso.escolhas.value("prop"));
        } else {
            for (const Cartao& c : j->vista().cartoes)
                for (const QJsonValue& l : trechosDoCartao(c, caso.escolhas.value(c.chave)))
                    esperadas.append(l);
        }
        const QString chave = caso.proprietarios ? "detentores" : "trechos";
        // The whole object is compared, so a stray second key fails too.
        EXPECT_EQ(j->vista().resultado, (QJsonObject{{chave, esperadas}}));
        // The comparison above uses the record functions on both sides and would miss a mistake in
        // them; these literal values would not.
        caso.conferir(j->vista().resultado[chave].toArray());
    }
}

// ------------------------------------------------------------ the dialog

// A company's number is named by what it is: its row says CNPJ.
TEST_F(Insercao, dialogoDeConflitosMostraEManterODigitadoVemPrimeiro)
{
    const QString cnpj = QStringLiteral("34.567.890/0001-30");
    const QString cnpjLido = QStringLiteral("11.222.333/0001-81");
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana", kCpfAna), dono("Agro Vale Ltda.", cnpj)}}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        // Two fields of one holder and one of the other differ from what was typed: three rows in
        // a single dialog.
        r.cartoes[0].titulares[0].lidos = {{"cpf", kCpfLido}, {"nome", "ANA LIDA"}};
        r.cartoes[0].titulares[1].lidos = {{"cpf", cnpjLido}};
    });
    responderConflitos({});
    j->inserir(false);
    EXPECT_EQ(vista.vezes, 1);
    EXPECT_EQ(vista.titulo, "Zelvar + · dados diferentes do digitado");
    EXPECT_EQ(vista.minimo, QSize(760, 360));
    EXPECT_EQ(vista.colunas, (QStringList{"Pessoa", "Dado", "Digitado", "Lido", "Usar"}));
    // The person is named as typed, "Ana", even on the row where the name itself was read
    // differently.
    EXPECT_EQ(vista.linhas,
              (QStringList{"Ana | CPF | " + kCpfAna + " | " + kCpfLido
                               + " | Manter o digitado, Usar o lido, Manter o digitado",
                           "Ana | Nome | Ana | ANA LIDA | Manter o digitado, Usar o lido, Manter o digitado",
                           "Agro Vale Ltda. | CNPJ | " + cnpj + " | " + cnpjLido
                               + " | Manter o digitado, Usar o lido, Manter o digitado"}));
    // Left as shown: what was typed stays.
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["cpf"].toString(), kCpfAna);
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["nome"].toString(), "Ana");
}

TEST_F(Insercao, voltarNaoGravaNadaEOAssistenteFica)
{
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana", kCpfAna)}}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        r.cartoes[0].titulares[0].lidos = {{"cpf", kCpfLido}};
        // A reading gives the insertion something to store, so finding nothing stored afterwards
        // means something.
        r.leituras.push_back(lida("prop", TipoVaga::Identidade, 0, {pasta.png("rg.png")}, {{"cpf", kCpfLido}}));
    });
    // Taken just before inserting, so that files written while the window opened don't count as a
    // difference.
    const QMap<QString, QByteArray> antes = conteudo(pastaDeDados());
    // The read value is picked but the dialog is turned down: the pick must not reach the result.
    responderConflitos({kCpfLido}, false);
    j->inserir(false);
    EXPECT_EQ(vista.vezes, 1);
    EXPECT_NE(j->result(), QDialog::Accepted);
    EXPECT_TRUE(j->vista().resultado.isEmpty());
    EXPECT_EQ(j->vista().leituras.size(), 1u);
    EXPECT_TRUE(host.desenho()->lerDados("zelvarDocumentos").isEmpty());
    EXPECT_TRUE(bloco().isEmpty());
    EXPECT_EQ(conteudo(pastaDeDados()), antes);
    // Pressed again, it asks again.
    responderConflitos({kCpfLido});
    // The refusal must not be remembered as an answer: vezes goes on from 1 to 2.
    j->inserir(false);
    EXPECT_EQ(vista.vezes, 2);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["cpf"].toString(), kCpfLido);
}

TEST_F(Insercao, faceAutomaticaELeituraEmCursoNuncaMostramODialogo)
{
    semDialogo();
    const QJsonObject dados{{"detentores", QJsonArray{dono("Ana", kCpfAna)}}};
    {
        auto j = janela(true, dados);
        mudarRegistros(j.get(), [](RegistrosDoAssistente& r) {
            // The conflict is planted so that there is something to ask about; otherwise the
            // missing dialog would prove nothing.
            r.cartoes[0].titulares[0].lidos = {{"cpf", kCpfLido}};
        });
        // A reading under way: its request held by the service.
        ServicoLigado servico;
        ASSERT_TRUE(servico.ligar());
        j->soltar("prop", "prop:0:id", {pasta.png("rg.png")});
        esperarVerificacao(j);
        // Scripted before lerTudo, or the request could be answered at once and no reading would
        // be under way.
        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        ASSERT_TRUE(j->lerTudo());
        // Inserting before the service holds the request would test an idle window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return servico.retidos() == 1; }, 10000));
        // Neither way of inserting may close the window or leave a result while the reading runs.
        j->inserir(false);
        j->inserir(true);
        EXPECT_NE(j->result(), QDialog::Accepted);
        EXPECT_TRUE(j->vista().resultado.isEmpty());
        EXPECT_TRUE(bloco().isEmpty());
        // The reading is let finish before the block destroys the window and the service.
        servico.liberarRetidos();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 10000));
    }
    // The next window opens on a drawing without the first one's state.
    host.desenho()->gravarDados("zelvarMais", {});
    auto j = janela(true, dados, true);
    mudarRegistros(j.get(), [](RegistrosDoAssistente& r) { r.cartoes[0].titulares[0].lidos = {{"cpf", kCpfLido}}; });
    j->inserir(true);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    // With nobody asked, the typed CPF wins over the read one.
    EXPECT_EQ(j->vista().resultado["detentores"][0]["titular"]["cpf"].toString(), kCpfAna);
    // The host is shared by both windows, so this covers the whole test.
    EXPECT_TRUE(host.chamadasDe("executarDialogo").isEmpty());
}

TEST_F(Insercao, semDesenhoAsLinhasVoltamENadaSeGrava)
{
    auto j = janela(true, {{"detentores", QJsonArray{dono("Ana")}}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) {
        // The date is there so that an empty datasMatricula below means it was not recorded,
        // rather than that there was none.
        r.leituras = {lida("prop", TipoVaga::Matricula, -1, {pasta.pdf("m.pdf", 2)}, {}, QDate(2025, 1, 1))};
    });
    // The drawing goes away only after the window has opened with it.
    host.definirDesenho(nullptr);
    const QMap<QString, QByteArray> antes = conteudo(pastaDeDados());
    j->inserir(false);
    EXPECT_EQ(j->result(), QDialog::Accepted);
    ASSERT_EQ(j->vista().resultado["detentores"].toArray().size(), 1);
    EXPECT_EQ(j->vista().leituras.size(), 1u);
    EXPECT_TRUE(j->vista().docsNoBanco.isEmpty());
    EXPECT_TRUE(j->vista().datasMatricula.isEmpty());
    EXPECT_EQ(conteudo(pastaDeDados()), antes);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
