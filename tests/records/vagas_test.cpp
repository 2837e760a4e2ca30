/*
 * Checks the state kept for a document slot: when its files may be read, how a reading is
 * recorded, how the slot travels through JSON, and how a card sums up its slots. A caller asks
 * podeLer with a fingerprint, then hands the same fingerprint to registrarLeitura, which updates
 * the state that the next podeLer judges. The fingerprint comes from impressaoDosArquivos, checked
 * here against real files in a temporary directory and against the system's sha256sum, so that
 * program must be installed. Most tests are tables whose rows carry their own name into
 * SCOPED_TRACE, so a failure tells which row broke.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "records/Vagas.h"

#include "ApoioFormatos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// A slot already read from files. doCadastro stays at its default, so even a fingerprint spelled
// "cadastro" counts here as a fingerprint and not as a registry fill.
Vaga lida(const QString& impressao, int trocas)
{
    Vaga v;
    v.lida = true;
    v.impressao = impressao;
    v.trocas = trocas;
    return v;
}

// A slot filled through preencherDoCadastro, so the tests see whatever state that call really
// leaves. trocas is set after the call, so the count asked for is the one the test gets.
Vaga doCadastro(int trocas)
{
    Vaga v;
    preencherDoCadastro(v);
    v.trocas = trocas;
    return v;
}

TEST(UmaTrocaPorVaga, tabelaDaLeituraEDaTroca)
{
    // registrarLeitura runs on each row, even where podeLer refuses, and it does not enforce the
    // limit itself. That is why a refused row ends above one swap: lida("aaa", 1) given "bbb"
    // yields TrocaGasta and trocas goes from 1 to 2. A caller that skips podeLer would therefore
    // go past the single swap unnoticed.
    const struct
    {
        const char* caso;
        Vaga antes;
        const char* impressao;
        LeituraDaVaga podeLer;
        int trocasDepois; // after registrarLeitura with impressao
    } casos[] = {
        {"não lida, qualquer arquivo", Vaga(), "aaa", LeituraDaVaga::Permitida, 0},
        {"não lida, mesmo com trocas gastas",
         [] {
             // An unread slot stays permitted with three swaps on record and still has three after
             // the reading: the first reading costs no swap, and the count does not block a slot
             // that is not read.
             Vaga v;
             v.trocas = 3;
             return v;
         }(),
         "aaa", LeituraDaVaga::Permitida, 3},
        {"lida do cadastro, qualquer arquivo", doCadastro(0), "aaa", LeituraDaVaga::Permitida, 0},
        {"lida do cadastro com trocas, ainda livre", doCadastro(1), "aaa", LeituraDaVaga::Permitida, 1},
        {"lida de arquivos cuja impressão se escreve cadastro: troca já usada", lida("cadastro", 1), "aaa",
         LeituraDaVaga::TrocaGasta, 2},
        {"lida, os mesmos arquivos", lida("aaa", 0), "aaa", LeituraDaVaga::ArquivosJaLidos, 0},
        {"lida, os mesmos arquivos depois da troca", lida("aaa", 1), "aaa", LeituraDaVaga::ArquivosJaLidos, 1},
        {"lida, outros arquivos: a troca", lida("aaa", 0), "bbb", LeituraDaVaga::Permitida, 1},
        {"lida, troca já usada", lida("aaa", 1), "bbb", LeituraDaVaga::TrocaGasta, 2},
        {"lida com impressão vazia, impressão vazia", lida("", 0), "", LeituraDaVaga::ArquivosJaLidos, 0},
        {"lida com impressão vazia, outra impressão", lida("", 0), "bbb", LeituraDaVaga::Permitida, 1},
        {"lida com impressão vazia e troca usada", lida("", 1), "bbb", LeituraDaVaga::TrocaGasta, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(podeLer(c.antes, c.impressao), c.podeLer);
        Vaga depois = c.antes;
        // The files are put in before the reading is recorded, so the last check of the loop can
        // tell that registrarLeitura left them as they were.
        depois.arquivos = {"/a.pdf"};
        registrarLeitura(depois, c.impressao, {"novo alerta"});
        EXPECT_EQ(depois.trocas, c.trocasDepois);
        EXPECT_TRUE(depois.lida);
        EXPECT_FALSE(depois.doCadastro);
        EXPECT_EQ(depois.impressao, c.impressao);
        EXPECT_EQ(depois.alertas, QStringList{"novo alerta"});
        EXPECT_EQ(depois.arquivos, QStringList{"/a.pdf"}); // the files are the wizard's
    }
}

// Only the latest fingerprint is remembered. Reading "primeiros" twice costs nothing, "segundos"
// uses the swap, and from then on "primeiros" is just another set of files, refused although it
// was read before.
TEST(UmaTrocaPorVaga, osPrimeirosArquivosDeVoltaDepoisDaTrocaSaoRecusados)
{
    Vaga v;
    registrarLeitura(v, "primeiros", {"a"});
    registrarLeitura(v, "primeiros", {"b"});
    EXPECT_EQ(v.trocas, 0);
    // The second reading's alerts replace the first one's: the list is {"b"}, not {"a", "b"}.
    EXPECT_EQ(v.alertas, QStringList{"b"});
    ASSERT_EQ(podeLer(v, "segundos"), LeituraDaVaga::Permitida);
    registrarLeitura(v, "segundos", {});
    EXPECT_EQ(v.trocas, 1);
    EXPECT_EQ(podeLer(v, "primeiros"), LeituraDaVaga::TrocaGasta);
    EXPECT_EQ(podeLer(v, "segundos"), LeituraDaVaga::ArquivosJaLidos);
}

// The first files read over a registry fill are not a swap, so trocas stays 0. That reading also
// ends the registry state: "outros" then uses the one swap and "terceiros" is refused.
TEST(UmaTrocaPorVaga, depoisDoCadastroValeARegraComum)
{
    Vaga v = doCadastro(0);
    registrarLeitura(v, "arquivos", {});
    EXPECT_EQ(v.trocas, 0);
    EXPECT_EQ(podeLer(v, "outros"), LeituraDaVaga::Permitida);
    registrarLeitura(v, "outros", {});
    EXPECT_EQ(podeLer(v, "terceiros"), LeituraDaVaga::TrocaGasta);
}

TEST(TiposDeVaga, chavesELimitesDePaginas)
{
    // The type is held as an int so the table can go past both ends of the enum. The values 4 and
    // -1 must give an empty key and the limit of 2 pages, which is the fallback and happens to
    // equal the limit of identidade.
    const struct
    {
        int tipo;
        const char* chave;
        int paginas;
    } casos[] = {{0, "matricula", 40}, {1, "matricula_final", 3}, {2, "identidade", 2}, {3, "casamento", 4}, {4, "", 2},
                 {-1, "", 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(chaveTipoVaga(TipoVaga(c.tipo)), c.chave);
        EXPECT_EQ(paginasMaximas(TipoVaga(c.tipo)), c.paginas);
    }
}

TEST(VagaEmJson, idaEVoltaSemRotuloTitularNemConjuge)
{
    Vaga v;
    v.chave = "conf:m0-812:0:conj";
    v.tipo = TipoVaga::Casamento;
    v.rotulo = "Cônjuge: Maria";
    // Zero differs from the default of -1, so the check after loading can tell a field that was
    // left out from one that was stored.
    v.titular = 0;
    v.conjuge = true;
    v.arquivos = {"/docs/rg frente.jpg", "/docs/rg verso.jpg"};
    v.impressao = "0123456789abcdef0123456789abcdef";
    v.lida = true;
    v.trocas = 1;
    v.alertas = {"CPF ilegível"};
    const QJsonObject o = v.paraJson();
    // QJsonObject returns its keys sorted, so the expected list is alphabetical. The exact
    // comparison also fails when a key is added, and it shows that impressao is stored under
    // "hash".
    EXPECT_EQ(QStringList(o.keys()), (QStringList{"alertas", "arquivos", "chave", "hash", "lida", "tipo", "trocas"}));
    const Vaga volta = Vaga::deJson(o);
    EXPECT_EQ(volta.chave, v.chave);
    EXPECT_EQ(volta.tipo, v.tipo);
    EXPECT_EQ(volta.arquivos, v.arquivos);
    EXPECT_EQ(volta.impressao, v.impressao);
    EXPECT_EQ(volta.lida, v.lida);
    EXPECT_EQ(volta.trocas, v.trocas);
    EXPECT_EQ(volta.alertas, v.alertas);
    // Label, owner and spouse flag are not in the JSON and come back as defaults, so code that
    // loads a slot has to set them again before relying on them.
    EXPECT_EQ(volta.rotulo, "");
    EXPECT_EQ(volta.titular, -1);
    EXPECT_FALSE(volta.conjuge);
}

// Drawings keep a slot filled from the registry with the "hash" "cadastro":
// it loads as filled from the registry, with no fingerprint, and is written
// back with the same words; any other "hash" is a fingerprint.
TEST(VagaEmJson, doCadastroComAsPalavrasDoDesenho)
{
    // The word is matched with its case: "Cadastro" is kept as a fingerprint. doCadastro and lida
    // are also independent, since the third row loads as filled from the registry yet not read.
    // Each row spells out all seven keys because the object written back must equal the row
    // exactly.
    const struct
    {
        const char* json;
        bool lida;
        bool doCadastro;
        const char* impressao;
    } casos[] = {
        {R"({"chave": "prop:mat", "tipo": 0, "arquivos": [], "hash": "cadastro", "lida": true, "trocas": 0,
            "alertas": []})",
         true, true, ""},
        {R"({"chave": "prop:1:id", "tipo": 2, "arquivos": ["/d/rg.jpg"], "hash": "cadastro", "lida": true,
            "trocas": 1, "alertas": ["a"]})",
         true, true, ""},
        {R"({"chave": "prop:0:id", "tipo": 2, "arquivos": [], "hash": "cadastro", "lida": false, "trocas": 0,
            "alertas": []})",
         false, true, ""},
        {R"({"chave": "prop:0:id", "tipo": 2, "arquivos": ["/d/rg.jpg"], "hash": "0123456789abcdef0123456789abcdef",
            "lida": true, "trocas": 0, "alertas": []})",
         true, false, "0123456789abcdef0123456789abcdef"},
        {R"({"chave": "prop:0:id", "tipo": 2, "arquivos": [], "hash": "Cadastro", "lida": true, "trocas": 0,
            "alertas": []})",
         true, false, "Cadastro"},
        {R"({"chave": "prop:0:id", "tipo": 2, "arquivos": [], "hash": "", "lida": false, "trocas": 0,
            "alertas": []})",
         false, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json);
        const QJsonObject guardado = QJsonDocument::fromJson(c.json).object();
        // Text that fails to parse gives an empty object, which would load as a default slot and
        // blur the cause of the failure. The test stops here instead.
        ASSERT_FALSE(guardado.isEmpty());
        const Vaga v = Vaga::deJson(guardado);
        EXPECT_EQ(v.lida, c.lida);
        EXPECT_EQ(v.doCadastro, c.doCadastro);
        EXPECT_EQ(v.impressao, c.impressao);
        EXPECT_EQ(v.paraJson(), guardado);
    }
    // Starts with a fingerprint to show that preencherDoCadastro wipes it. esquecerLeitura must
    // then drop both flags: if doCadastro stayed set, "hash" would still be written as "cadastro"
    // for a slot with nothing in it.
    Vaga preenchida;
    preenchida.impressao = "0123456789abcdef0123456789abcdef";
    preencherDoCadastro(preenchida);
    EXPECT_EQ(preenchida.paraJson().value("hash"), "cadastro");
    EXPECT_TRUE(preenchida.lida);
    EXPECT_EQ(preenchida.impressao, "");
    esquecerLeitura(preenchida);
    EXPECT_FALSE(preenchida.lida);
    EXPECT_FALSE(preenchida.doCadastro);
    EXPECT_EQ(preenchida.paraJson().value("hash"), "");
}

TEST(VagaEmJson, chavesAusentesOuDeTipoErradoDaoOPadrao)
{
    // An out-of-range type is brought to the nearest end: 9 gives Casamento and -4 gives
    // Matricula. 1e300 also gives Casamento, although it fits no int and a plain toInt() would
    // have returned the default. A fractional trocas such as 1.5 is not rounded but becomes 0. In
    // a list of files, 7 and null turn into empty strings, so the other entries keep their
    // positions.
    const struct
    {
        const char* json;
        TipoVaga tipo;
        int trocas;
        QStringList arquivos;
    } casos[] = {
        {R"({})", TipoVaga::Matricula, 0, {}},
        {R"({"tipo": 9})", TipoVaga::Casamento, 0, {}},
        {R"({"tipo": -4})", TipoVaga::Matricula, 0, {}},
        {R"({"tipo": 1e300})", TipoVaga::Casamento, 0, {}},
        {R"({"tipo": "2", "trocas": "1", "arquivos": "a.pdf"})", TipoVaga::Matricula, 0, {}},
        {R"({"tipo": 2, "trocas": 1.5, "arquivos": ["a.pdf", 7, null, "b.pdf"]})",
         TipoVaga::Identidade,
         0,
         {"a.pdf", "", "", "b.pdf"}},
        {R"({"tipo": 1, "trocas": 2, "lida": "sim", "hash": 5, "outra": true})", TipoVaga::MatriculaFinal, 2, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json);
        const Vaga v = Vaga::deJson(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(v.tipo, c.tipo);
        EXPECT_EQ(v.trocas, c.trocas);
        EXPECT_EQ(v.arquivos, c.arquivos);
        EXPECT_FALSE(v.lida);
        EXPECT_FALSE(v.doCadastro);
        EXPECT_EQ(v.impressao, "");
        EXPECT_EQ(v.chave, "");
    }
}

TEST(EstadoCivil, casadoOuEmUniaoEstavel)
{
    // Case and outer spaces do not matter, so "  casada  " counts. "união estável" is found in the
    // middle of a sentence too, while "descasado" fails because it does not begin with the word.
    const struct
    {
        const char* texto;
        bool casado;
    } casos[] = {{"casado", true},
                 {"Casada", true},
                 {"CASADO(A)", true},
                 {"  casada  ", true},
                 {"união estável", true},
                 {"Convivente", true},
                 {"vive em união estável", true},
                 {"solteiro", false},
                 {"", false},
                 {"divorciada", false},
                 {"descasado", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(casado(QString::fromUtf8(c.texto)), c.casado);
    }
}

// The two rules side by side on the same texts. casado asks who has a spouse
// today (the cards' spouse and regime): "CASAD" at the start, a stable union
// or a convivente. casadoNoCivil asks who ever married in a civil ceremony
// (the checklist's and the check before protocol's certificate): "CASAD"
// anywhere, so a widow or a separated owner once married is, a stable union
// is not, and "descasado" is, since it holds "CASAD".
TEST(EstadoCivil, casadoHojeECasadoUmDiaNoCivil)
{
    const struct
    {
        const char* texto;
        bool casado;
        bool noCivil;
    } casos[] = {{"Casada", true, true},
                 {"CASADO(A)", true, true},
                 {"casado em comunhão", true, true},
                 {"união estável", true, false},
                 {"Convivente", true, false},
                 {"solteiro", false, false},
                 {"", false, false},
                 {"divorciada", false, false},
                 {"descasado", false, true},
                 {"divorciado", false, false},
                 {"Viúva (foi casada)", false, true},
                 {"separada, antes casada", false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(casado(QString::fromUtf8(c.texto)), c.casado);
        EXPECT_EQ(casadoNoCivil(QString::fromUtf8(c.texto)), c.noCivil);
    }
}

// Whole lists are compared, so a change of order fails as well as a change of name. The two orders
// differ: birth is fourth for the person but last for the spouse, so one list cannot be indexed by
// positions taken from the other.
TEST(CamposDoTitular, listasNaOrdemQueAsLeiturasUsam)
{
    EXPECT_EQ(kCamposPessoa, (QStringList{"nome", "cpf", "rg", "nascimento", "filiacao", "nacionalidade", "profissao",
                                          "estadoCivil", "regimeBens", "endereco"}));
    EXPECT_EQ(kCamposConjuge, (QStringList{"conjugeNome", "conjugeCpf", "conjugeRg", "conjugeNacionalidade",
                                           "conjugeProfissao", "conjugeFiliacao", "conjugeNascimento"}));
}

// An owner of -1 marks the slot that belongs to no owner, which the card queries treat as the
// deed's. The type is left at its default in all these slots, so owner and reading state are what
// tell them apart.
Vaga vagaDe(int titular, bool lidaJa)
{
    Vaga v;
    v.titular = titular;
    v.lida = lidaJa;
    return v;
}

// A deed slot read, whose reading never reached the card.
Vaga matriculaDeOutro(void (*marcar)(Vaga&))
{
    // Starts from a slot that would count as a read deed, so the one mark set by the callback is
    // the sole reason for the card to reject it.
    Vaga v = vagaDe(-1, true);
    marcar(v);
    return v;
}

TEST(ConsultasDoCartao, matriculaLidaELiberacaoDasIdentidades)
{
    // A deed counts as read when its slot is read and carries none of the three marks: nothing
    // read, another deed, another document type. Identities are released by a read deed, by known
    // owners or by property type 2. A public way overrides all of these: the last row meets the
    // three conditions at once and still gives false.
    const struct
    {
        const char* caso;
        bool publico;
        int imovelTipo;
        bool conhecidos;
        std::vector<Vaga> vagas;
        bool matriculaLida;
        bool liberadas;
    } casos[] = {
        {"nada lido, titulares desconhecidos", false, 0, false, {vagaDe(-1, false), vagaDe(0, true)}, false, false},
        {"matrícula lida", false, 0, false, {vagaDe(-1, true)}, true, true},
        {"leitura que não trouxe nada",
         false,
         0,
         false,
         {matriculaDeOutro([](Vaga& v) { v.nadaLido = true; })},
         false,
         false},
        {"matrícula de outro imóvel",
         false,
         0,
         false,
         {matriculaDeOutro([](Vaga& v) { v.outraMatricula = "77.777"; })},
         false,
         false},
        {"outro tipo de documento",
         false,
         0,
         false,
         {matriculaDeOutro([](Vaga& v) { v.outroTipo = "rg"; })},
         false,
         false},
        {"titulares conhecidos", false, 1, true, {vagaDe(-1, false)}, false, true},
        {"posse libera logo", false, 2, false, {}, false, true},
        {"via pública nunca", true, 2, true, {vagaDe(-1, true)}, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Cartao k;
        k.publico = c.publico;
        k.imovelTipo = c.imovelTipo;
        k.titularesConhecidos = c.conhecidos;
        k.vagas = c.vagas;
        EXPECT_EQ(k.matriculaLida(), c.matriculaLida);
        EXPECT_EQ(k.identidadesLiberadas(), c.liberadas);
    }
}

// The middle card has no slots and must add nothing: 3 + 0 + 1 slots in total, of which 2 + 0 + 1
// are read.
TEST(ConsultasDoCartao, vagasTotaisELidasDeTodosOsCartoes)
{
    Cartao a;
    a.vagas = {vagaDe(-1, true), vagaDe(0, false), vagaDe(1, true)};
    Cartao b;
    Cartao c;
    c.vagas = {vagaDe(-1, true)};
    EXPECT_EQ(vagasTotais({a, b, c}), 4);
    EXPECT_EQ(vagasLidas({a, b, c}), 3);
    EXPECT_EQ(vagasTotais({}), 0);
}

// ------------------------------------------------------------ fingerprint

class ImpressaoDosArquivos : public ::testing::Test
{
protected:
    // googletest builds a new fixture for each test, so each gets its own directory, removed with
    // its files when the fixture is destroyed.
    QTemporaryDir pasta;

    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed open is
        // reported and the test goes on. The file is closed when f goes out of scope, which puts
        // the bytes on disk before the caller uses the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    // What the system's sha256sum says of the bytes, cut to 32 digits.
    QString sha256sum(const QByteArray& bytes)
    {
        QProcess p;
        p.start("sha256sum", {"-"});
        EXPECT_TRUE(p.waitForStarted()) << "sha256sum não encontrado";
        p.write(bytes);
        // sha256sum prints nothing until its input ends. With the channel left open it would keep
        // waiting, and waitForFinished would time out.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished());
        return QString::fromLatin1(p.readAllStandardOutput().left(32));
    }
};

TEST_F(ImpressaoDosArquivos, igualAoSha256sumDoConteudoSeguidoDeBarra)
{
    QByteArray grande(3 * 1024 * 1024 + 17, '\0'); // more than one piece of the reading
    // The pattern repeats every 251 bytes, which does not line up with blocks sized by powers of
    // two, so a piece that is skipped, repeated or swapped changes the digest.
    for (int i = 0; i < grande.size(); ++i)
        grande[i] = char(i * 7 % 251);
    const QString a = arquivo("a.pdf", "abc");
    const QString b = arquivo("b.jpg", grande);
    const QString vazio = arquivo("vazio.png", "");
    const QString ausente = pasta.filePath("nao existe.pdf");
    const QString umaPasta = pasta.path();
    // A file in a list: "A" and its digest.
    const auto lido = [](const QByteArray& bytes) {
        // The digest goes in as 32 raw bytes, not as hex, so a file that was read takes 33 bytes
        // in the list.
        return "A" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    };
    // A single readable file is hashed as its content plus "|", the same bytes as the older
    // fingerprint of one file. Any other list is hashed as one entry per file, "A" with a digest
    // or "X" when it cannot be read, closed by "#". A single missing file takes the list form too,
    // so it gives "X#" and not "|".
    const struct
    {
        const char* caso;
        QStringList arquivos;
        QByteArray bytes;
    } casos[] = {
        {"nenhum arquivo", {}, "#"},
        {"um arquivo", {a}, "abc|"},
        {"dois arquivos", {a, b}, lido("abc") + lido(grande) + "#"},
        {"dois na outra ordem", {b, a}, lido(grande) + lido("abc") + "#"},
        {"um arquivo vazio", {vazio}, "|"},
        {"um que não abre", {ausente}, "X#"},
        {"um que não abre e outro", {a, ausente}, lido("abc") + "X#"},
        {"uma pasta não se lê", {umaPasta, a}, "X" + lido("abc") + "#"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString h = impressaoDosArquivos(c.arquivos);
        EXPECT_EQ(h.size(), 32);
        EXPECT_EQ(h, sha256sum(c.bytes));
    }
    EXPECT_NE(impressaoDosArquivos({a, b}), impressaoDosArquivos({b, a}));
    // Lists whose bytes joined by "|" are the same, and a file not read
    // against an empty one, each had one fingerprint before.
    const QString barraAntes = arquivo("c.pdf", "a|"), barraDepois = arquivo("d.pdf", "|b");
    const QString soA = arquivo("e.pdf", "a"), soB = arquivo("f.pdf", "b");
    // Joined the older way, both lists give the same bytes: "a|" + "|" + "b" + "|" and "a" + "|" +
    // "|b" + "|" are both "a||b|". With a digest per file, the boundary between files can no
    // longer shift.
    EXPECT_NE(impressaoDosArquivos({barraAntes, soB}), impressaoDosArquivos({soA, barraDepois}));
    EXPECT_NE(impressaoDosArquivos({ausente}), impressaoDosArquivos({vazio}));
    EXPECT_NE(impressaoDosArquivos({a, ausente}), impressaoDosArquivos({a, vazio}));
}

// The fingerprint drawings saved before kept: each file's bytes and "|", a
// missing file only the "|".
TEST(ImpressaoDosArquivosSha256, comoAntes)
{
    QTemporaryDir pasta;
    const QByteArray a = ApoioFormatos::aleatorio(3 * 1024 * 1024 + 5, 1), b = "segundo";
    for (const auto& [nome, bytes] : {std::pair{"a.pdf", a}, std::pair{"b.pdf", b}}) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The missing file sits in the middle, so its lone "|" falls right after the one that closes
    // the first file. That is where the "||" in the expected bytes comes from.
    const QStringList arquivos = {pasta.filePath("a.pdf"), pasta.filePath("nenhum.pdf"), pasta.filePath("b.pdf")};
    const QByteArray esperado =
        QCryptographicHash::hash(a + "||" + b + "|", QCryptographicHash::Sha256).toHex().left(32);
    EXPECT_EQ(Zelvar::impressaoDosArquivosDeAntes(arquivos), QString::fromLatin1(esperado));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
