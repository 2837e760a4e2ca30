// What the wizard's reading run asks of each slot, and what it keeps.

#include <gtest/gtest.h>

#include "records/assistente/MaisLeitura.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// Sets the four fields the cases vary and leaves the rest of the slot at its defaults, so a slot
// starts with no files and no reading recorded. A holder index of -1 marks the card's own deed
// slot, which belongs to no single holder.
Vaga vaga(const QString& chave, TipoVaga tipo, int titular, bool conjuge = false)
{
    Vaga v;
    v.chave = chave;
    v.tipo = tipo;
    v.titular = titular;
    v.conjuge = conjuge;
    return v;
}

Titular titular(const QString& nome, const QString& conjugeDado, const QString& conjugeLido)
{
    Titular t;
    t.informados.insert("nome", nome);
    // Null and empty mean different things here: a null name leaves the key out, while "" stores
    // an empty typed name. titular("CAIO", "", "DORA LIDA") therefore has a typed spouse that is
    // present but blank.
    if (!conjugeDado.isNull())
        t.informados.insert("conjugeNome", conjugeDado);
    if (!conjugeLido.isNull())
        t.lidos.insert("conjugeNome", conjugeLido);
    return t;
}

// Two cards are queued together to show that the grouping runs across cards: unread slots of both
// come before slots whose files changed after a reading, and inside each group the order is card,
// then slot.
TEST(FilaDeLeitura, naoLidasAntesDasTrocadasEmOrdemDeCartaoEVaga)
{
    // The fingerprint of a slot is its files joined: a read slot whose
    // fingerprint differs has new files.
    const Impressao impressao = [](const QStringList& a) { return a.join('|'); };
    // The parameter named impressao is the fingerprint stored at the last reading and hides the
    // function of the same name above. The slot is taken by value, so each row of the table gets
    // its own changed copy.
    auto com = [](Vaga v, const QStringList& arquivos, bool lida, const QString& impressao) {
        v.arquivos = arquivos;
        v.lida = lida;
        v.impressao = impressao;
        return v;
    };
    auto doCadastro = [](Vaga v, const QStringList& arquivos) {
        v.arquivos = arquivos;
        preencherDoCadastro(v);
        return v;
    };
    Cartao a;
    a.chave = "a";
    a.vagas = {com(vaga("a:mat", TipoVaga::MatriculaFinal, -1), {"m"}, true, "outro"),
               com(vaga("a:0:id", TipoVaga::Identidade, 0), {"r"}, false, ""),
               com(vaga("a:1:id", TipoVaga::Identidade, 1), {}, false, ""),
               com(vaga("a:2:id", TipoVaga::Identidade, 2), {"s"}, true, "s")};
    Cartao b;
    b.chave = "b";
    b.vagas = {com(vaga("b:mat", TipoVaga::MatriculaFinal, -1), {"n"}, false, ""),
               doCadastro(vaga("b:0:id", TipoVaga::Identidade, 0), {"t"})};
    // Other files on a slot whose one exchange is used: no run reads it, so
    // neither the header nor the simulation counts it.
    Vaga trocada = com(vaga("b:1:id", TipoVaga::Identidade, 1), {"u2"}, true, "u1");
    trocada.trocas = 1;
    b.vagas.push_back(trocada);
    const auto fila = filaDeLeitura({a, b}, impressao);
    // Unread with files are a:0:id and b:mat. Then a:mat, read as "outro" but now holding "m", and
    // b:0:id, filled from the registry and given "t". Left out are a:1:id with no files, a:2:id
    // whose "s" matches its fingerprint, and b:1:id with its exchange spent.
    std::vector<QPair<QString, QString>> esperada{{"a", "a:0:id"}, {"b", "b:mat"}, {"a", "a:mat"}, {"b", "b:0:id"}};
    EXPECT_EQ(fila, esperada);
    // Counting slot by slot with vaiSerLida must give the queue's own size, 4 here. If the two
    // rules drifted apart, the number announced to the user would differ from what the run sends.
    int esperando = 0;
    for (const Cartao& c : {a, b})
        for (const Vaga& v : c.vagas)
            esperando += vaiSerLida(v, impressao) ? 1 : 0;
    EXPECT_EQ(esperando, int(esperada.size()));
}

TEST(PlanoDaRodada, oQueARodadaEnviaEmCadaPonto)
{
    // Fingerprints are the files joined; "-" is a slot's empty box.
    const Impressao impressao = [](const QStringList& a) { return a.join('|'); };
    // A fingerprint of kDoCadastro: filled from the registry.
    static const QString kDoCadastro = QStringLiteral("<do cadastro>");
    // Builds an identity slot of holder 0, so the cases differ just in files and reading state.
    // The exchange count and the other person's name are set after the registry fill, so the
    // values given by the case stand whatever that fill leaves behind.
    auto caixa = [](const QString& chave, const QStringList& arquivos, bool lida = false, const QString& impressao = {},
                    int trocas = 0, const QString& outraPessoa = {}) {
        Vaga v = vaga(chave, TipoVaga::Identidade, 0);
        v.arquivos = arquivos;
        v.lida = lida;
        v.impressao = impressao;
        if (impressao == kDoCadastro)
            preencherDoCadastro(v);
        v.trocas = trocas;
        v.outraPessoa = outraPessoa;
        return v;
    };
    // Describes a step already sent without spending an exchange. Splitting the fingerprint at the
    // bars recovers the file list, so "x|y" becomes the files x and y, and the two fields agree as
    // they do in a planned step.
    auto enviado = [](const QString& vaga, const QString& impressao) {
        return PassoDaLeitura{"c", vaga, impressao.split('|'), impressao, false};
    };
    // Still of kind Auto and new, so a plan made at the start of a run lists it for
    // identification. The cases that queue slots again expect no identification, because that path
    // yields slot steps alone.
    DocTriagem aIdentificar;
    aIdentificar.arquivo = "novo.pdf";
    aIdentificar.tipo = TipoDeDocumento::Auto;
    aIdentificar.situacao = SituacaoDoDoc::Nova;
    // In the first case "nova" goes ahead of "trocada", which holds b after a reading of a and
    // spends its exchange; "ja-trocou" has spent its own and "mesma" has nothing new. A reading of
    // another person's document, or a registry fill, is repeated even with the exchange spent.
    // When slots are queued again, "aberta" stays out because it was not among the steps sent, and
    // files already sent through either slot are not sent a second time.
    struct Caso
    {
        const char* nome;
        std::vector<Vaga> vagas;
        std::vector<PassoDaLeitura> enviados;
        // "vaga=impressao" of each slot step, "+troca" when it spends the exchange.
        QStringList passos;
        QStringList identificar;
    } casos[] = {
        {"lida uma vez: a troca é gasta uma só vez",
         {caixa("trocada", {"b"}, true, "a"), caixa("nova", {"n"}), caixa("ja-trocou", {"e"}, true, "d", 1),
          caixa("mesma", {"s"}, true, "s")},
         {},
         {"nova=n", "trocada=b+troca"},
         {"novo.pdf"}},
        {"a leitura foi de outro ou do cadastro: não gasta troca",
         {caixa("de-outro", {"b"}, true, "a", 1, "FULANO"), caixa("cadastro", {"c"}, true, kDoCadastro, 1)},
         {},
         {"de-outro=b", "cadastro=c"},
         {"novo.pdf"}},
        {"os mesmos arquivos em duas caixas: lidos uma vez",
         {caixa("primeira", {"x", "y"}), caixa("segunda", {"x", "y"})},
         {},
         {"primeira=x|y"},
         {"novo.pdf"}},
        {"esvaziada por uma resposta da rodada: nada de novo",
         {caixa("enviada", {}), caixa("aberta", {"z"})},
         {enviado("enviada", "a")},
         {},
         {}},
        {"arquivos já enviados nesta rodada, por ela ou por outra caixa",
         {caixa("enviada", {"a"}, true, "b", 0, "FULANO"), caixa("outra", {"b"}, true, "c", 0, "BELTRANO")},
         {enviado("enviada", "b"), enviado("outra", "a")},
         {},
         {}},
        {"na fila de novo: a caixa lida com o documento de outro recebeu o seu",
         {caixa("enviada", {"proprio"}, true, "alheio", 0, "FULANO"), caixa("aberta", {"z"})},
         {enviado("enviada", "alheio")},
         {"enviada=proprio"},
         {}},
    };
    for (const Caso& caso : casos) {
        // The key has to be the "c" that enviado writes into its steps, since a step names both
        // its card and its slot.
        Cartao c;
        c.chave = "c";
        c.vagas = caso.vagas;
        const std::vector<Cartao> cartoes{c};
        // No step sent: the run's start. Sent ones: the slots it queues again.
        const PlanoDaRodada plano = caso.enviados.empty()
                                        ? planoDaRodada(cartoes, {aIdentificar}, impressao)
                                        : PlanoDaRodada{vagasDeNovoNaRodada(cartoes, impressao, caso.enviados), {}};
        QStringList passos;
        for (const PassoDaLeitura& p : plano.vagas) {
            EXPECT_EQ(p.cartao, "c") << caso.nome;
            EXPECT_EQ(p.impressao, impressao(p.arquivos)) << caso.nome;
            passos << p.vaga + "=" + p.impressao + (p.troca ? "+troca" : "");
        }
        EXPECT_EQ(passos, caso.passos) << caso.nome;
        EXPECT_EQ(plano.identificar, caso.identificar) << caso.nome;
        // The run checks each step again when its turn comes: a step planned
        // is still sent as long as nothing was sent meanwhile.
        for (const PassoDaLeitura& p : plano.vagas) {
            const Vaga* v = vagaPorChave(cartoes, p.vaga);
            EXPECT_TRUE(passoDaVaga(c, *v, impressao, caso.enviados).has_value()) << caso.nome;
            // With p itself counted as sent, the same question yields no step. That is what stops
            // one set of files from going out, and being charged, twice in a run.
            EXPECT_FALSE(passoDaVaga(c, *v, impressao, {p}).has_value()) << caso.nome;
        }
    }
}

// A deed slot has no person, and neither has a slot whose holder index is past the list, such as 3
// with three holders. For a spouse slot the typed name wins and the read one serves when the typed
// one is blank.
TEST(PessoaDaVaga, porTipoDeVaga)
{
    Cartao c;
    c.titulares = {titular("ANA", "BRUNO", "BRUNO LIDO"), titular("CAIO", "", "DORA LIDA"), titular("EVA", "", "")};
    struct Caso
    {
        Vaga vaga;
        QString pessoa;
    } casos[] = {
        {vaga("prop:mat", TipoVaga::Matricula, -1), ""},
        {vaga("prop:0:id", TipoVaga::Identidade, 0), "ANA"},
        {vaga("prop:0:conj", TipoVaga::Identidade, 0, true), "BRUNO"},
        {vaga("prop:1:conj", TipoVaga::Identidade, 1, true), "DORA LIDA"},
        {vaga("prop:2:conj", TipoVaga::Identidade, 2, true), ""},
        {vaga("prop:1:cas", TipoVaga::Casamento, 1), "CAIO"},
        {vaga("prop:3:id", TipoVaga::Identidade, 3), ""},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(pessoaDaVaga(c, caso.vaga), caso.pessoa) << caso.vaga.chave.toStdString();
}

// Whole objects are compared, so an extra or a missing key fails as well as a wrong value. The
// spouse slot must send BRUNO rather than ANA, and a deed slot still sends "pessoa", as an empty
// string. The page limit follows the kind: 2 for an identity, 3 for a final excerpt.
TEST(DadosDaLeitura, objetoExatoPorJanela)
{
    Cartao c;
    c.titulares = {titular("ANA", "BRUNO", {})};
    EXPECT_EQ(dadosDaLeitura(c, vaga("prop:0:conj", TipoVaga::Identidade, 0, true), true),
              (QJsonObject{{"tipo", "identidade"},
                           {"vaga", "prop:0:conj"},
                           {"papel", "proprietario"},
                           {"pessoa", "BRUNO"},
                           {"conjuge", true},
                           {"paginasMax", 2}}));
    EXPECT_EQ(dadosDaLeitura(c, vaga("conf:p1:mat", TipoVaga::MatriculaFinal, -1), false),
              (QJsonObject{{"tipo", "matricula_final"},
                           {"vaga", "conf:p1:mat"},
                           {"papel", "confrontante"},
                           {"pessoa", ""},
                           {"conjuge", false},
                           {"paginasMax", 3}}));
}

TEST(DocLidoDaVaga, titularesDaMatriculaViramProprietarios)
{
    const QJsonArray dois{QJsonObject{{"nome", "A"}}, QJsonObject{{"nome", "B"}}};
    // One awkward value of each sort: a JSON number, a JSON null and a padded text. They must come
    // out as "123", as no entry at all, and as "9".
    const QJsonObject campos{{"proprietarios", "X"}, {"cpf", 123}, {"nome", QJsonValue()}, {"rg", " 9 "}};
    struct Caso
    {
        const char* nome;
        int titular;
        QJsonArray titulares;
        QString proprietarios;
    } casos[] = {
        {"matrícula com dois", -1, dois, "A; B"},
        {"matrícula sem titulares", -1, {}, "X"},
        {"identidade", 0, dois, "X"},
    };
    for (const Caso& c : casos) {
        // The slot kind passed is Matricula in all three rows, so what sets the "identidade" row
        // apart is its holder index 0: the two names read do not replace "X" there. On the deed
        // slot they become "A; B", unless the list is empty.
        const DocLido d = docLidoDaVaga("prop", c.titular, false, TipoVaga::Matricula,
                                        leituraDoDocumento({{"campos", campos}, {"titulares", c.titulares}}), {"f"});
        EXPECT_EQ(d.campos.value("proprietarios"), c.proprietarios) << c.nome;
        EXPECT_EQ(d.campos.value("rg"), "9") << c.nome;
        EXPECT_EQ(d.campos.value("cpf"), "123") << c.nome; // a number, as every reader writes it
        EXPECT_FALSE(d.campos.contains("nome")) << c.nome;
    }
}

// At this point the document has no slot, so the request carries no slot key, person or spouse
// flag. The window still decides the role, and up to 4 pages may go.
TEST(Identificacao, dadosSoComTipoPapelEPaginas)
{
    EXPECT_EQ(dadosDaIdentificacao(true),
              (QJsonObject{{"tipo", "auto"}, {"papel", "proprietario"}, {"paginasMax", 4}}));
    EXPECT_EQ(dadosDaIdentificacao(false),
              (QJsonObject{{"tipo", "auto"}, {"papel", "confrontante"}, {"paginasMax", 4}}));
}

// The neighbours' window takes a deed of up to 3 pages as a final excerpt and one of 4 as a whole
// deed, with a count of 0 falling on the short side. The owners' window takes even a single page
// as a whole deed. Case and accents do not matter, and a word it does not know, or none, stays
// "auto".
TEST(Identificacao, tipoIdentificadoPorJanelaEPaginas)
{
    const struct
    {
        const char* lido;
        bool proprietarios;
        int paginas;
        const char* tipo;
    } casos[] = {
        {"Matrícula", false, 3, "matricula_final"},
        {"matricula", false, 0, "matricula_final"},
        {"MATRÍCULA", false, 4, "matricula"},
        {"Matrícula", true, 1, "matricula"},
        {"transcrição", false, 12, "matricula"},
        {"RG", false, 1, "identidade"},
        {"Certidão de Casamento", true, 2, "casamento"},
        {"CCIR", true, 1, "ccir"},
        {"outro", true, 1, "auto"},
        {"", false, 1, "auto"},
        {"passaporte", true, 1, "auto"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(chaveDoTipo(tipoIdentificado(QString::fromUtf8(c.lido), c.proprietarios, c.paginas)), c.tipo)
            << c.lido << " " << c.proprietarios << " " << c.paginas;
}

// A simulated price holds for the same set of files in either order. One file fewer or one
// replaced voids it, and two empty lists do not match either, so a slot without files never
// carries a simulated price.
TEST(SimulacaoVale, soComOsMesmosArquivos)
{
    const struct
    {
        QStringList arquivos, precificados;
        bool vale;
    } casos[] = {
        {{"a", "b"}, {"a", "b"}, true},
        {{"b", "a"}, {"a", "b"}, true},
        {{"a"}, {"a", "b"}, false},
        {{"a", "c"}, {"a", "b"}, false},
        {{"a"}, {}, false},
        {{}, {}, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(simulacaoVale(c.arquivos, c.precificados), c.vale)
            << c.arquivos.join(',').toStdString() << " / " << c.precificados.join(',').toStdString();
}

// The run's last line says what was read: ready when everything brought
// data; how many brought data and how many nothing when any brought
// nothing; never ready when nothing at all was read.
TEST(FimDaLeitura, dizQuantasTrouxeramDadosEQuantasNada)
{
    const struct
    {
        int comDados, semNada;
        // Selects the button named at the end of the message, one for each window. With no reading
        // that brought data, the message names neither and asks for a legible copy instead.
        bool proprietarios;
        const char* texto;
    } casos[] = {
        {2, 0, true, "Leitura pronta (gastou 48 QuarvelTokens). Confira e clique em Inserir na tabela."},
        {1, 0, false, "Leitura pronta (gastou 48 QuarvelTokens). Confira e clique em Inserir nos trechos."},
        {2, 1, true,
         "Leitura pronta (gastou 48 QuarvelTokens): 2 leitura(s) com dados e 1 em que a IA não leu nada. Confira e "
         "clique em Inserir na tabela."},
        {0, 2, true,
         "Nada lido (gastou 48 QuarvelTokens): 0 leitura(s) com dados e 2 em que a IA não leu nada. Solte nas caixas "
         "em vermelho uma cópia legível."},
    };
    for (const auto& c : casos)
        EXPECT_EQ(textoDoFimDaLeitura("48", c.comDados, c.semNada, c.proprietarios), QString::fromUtf8(c.texto));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
