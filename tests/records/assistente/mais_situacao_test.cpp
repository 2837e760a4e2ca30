/*
 * Checks the texts, colours and prices the wizard shows for its documents, slots, cards and
 * header. The status and label tests load named scenarios from a JSON fixture, rebuild the cards
 * from the host's table and lay the saved state over them; the later tests build small cards by
 * hand. Most expected texts are compared whole, markup included, so a changed word or tag fails.
 * Fingerprints and estimates are passed in as simple functions whose results can be read back in
 * the expected text. The last tests hand one price function to both the document rows and the
 * header, to hold the two to the same figure.
 */
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ApoioTriagem.h"
#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisLeitura.h"
#include "records/assistente/MaisRegras.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The scenarios of tests/dados/wizard/zelvarMais.json: the host's table, the
// drawing's block, and the window that reads them.
struct Cenario
{
    // Overwritten from the scenario; it selects how the cards are built and which saved block is
    // read.
    bool proprietarios = true;
    std::vector<Cartao> cartoes;
    // Each document points at its slot by key, so the documents make sense only beside the cards
    // of the same scenario.
    std::vector<DocTriagem> docs;
};

// Reads the fixture again on each call. The function returns a value, so it cannot use a fatal
// assertion: when the file does not open, the failure is recorded, an empty object comes back, and
// cenario then reports its name too.
QJsonObject fixture()
{
    QFile f(QStringLiteral(ZELVAR_DADOS_TESTE "/wizard/zelvarMais.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

// The order matters: the cards are first built from the host's rows, and the saved state is then
// restored onto those cards. Restoring before they exist would leave nothing to receive it.
Cenario cenario(const char* nome)
{
    const QJsonObject c = fixture().value("cenarios").toObject().value(QLatin1String(nome)).toObject();
    // Looking up an unknown name yields an empty object rather than an error. Without this check a
    // misspelt scenario would run on with no documents and fail later for a less obvious cause.
    EXPECT_FALSE(c.isEmpty()) << nome;
    Cenario r;
    r.proprietarios = c.value("janela").toString() == QLatin1String("proprietarios");
    if (r.proprietarios)
        r.cartoes.push_back(cartaoDosProprietarios(c.value("linhas").toArray()));
    else
        r.cartoes = cartoesDosConfrontantes(c.value("trechos").toArray());
    const QJsonObject bloco = c.value("zelvarMais").toObject();
    // Each window keeps its cards and documents under its own keys in the block, so the window has
    // to be settled before either is looked up.
    restaurarEstado(r.cartoes, bloco.value(chaveDosCartoes(r.proprietarios)).toObject());
    for (const QJsonValue& v : bloco.value(chaveDosDocumentos(r.proprietarios)).toArray())
        r.docs.push_back(DocTriagem::deJson(v.toObject()));
    return r;
}

// Estimates that read no file: the kind that was estimated.
QString estimativaPeloTipo(const QString& tipo, const QStringList&)
{
    // Putting the kind in the price lets the expected text show which kind was priced:
    // "~E(casamento)" for a slot's document, "~E(auto)" for one still to be identified.
    return QStringLiteral("E(%1)").arg(tipo);
}

// Compares the bare file name, leaving the folder out. The reference returned points into the
// scenario's own list, so the caller must keep the scenario in a variable for as long as it uses
// the document.
const DocTriagem& docDe(const Cenario& c, const char* nome)
{
    for (const DocTriagem& d : c.docs)
        if (QFileInfo(d.arquivo).fileName() == QLatin1String(nome))
            return d;
    ADD_FAILURE() << "sem o documento " << nome;
    // The failure above does not stop the test, and a reference still has to be returned; a static
    // object outlives the call, which a local one would not.
    static const DocTriagem vazio;
    return vazio;
}

// The rows follow the numbered rules, and the same name under another scenario shows how context
// changes the answer. casamento.pdf is queued when it sits on a slot, waits for the deed when the
// owners' deed is missing, and asks for a person in the neighbours' window.
TEST(SituacaoDoDocumento, cadaRegraComOTextoDoNivel)
{
    const struct
    {
        const char* cenario;
        const char* arquivo;
        NivelDaSituacao nivel;
        const char* texto;
    } casos[] = {
        // 1: read here and placed
        {"proprietariosLiberados", "matricula-lida.pdf", NivelDaSituacao::Ok, "✓ lido"},
        // 2: the slot read exactly these files
        {"proprietariosLiberados", "matricula.pdf", NivelDaSituacao::Ok, "✓ lido"},
        // 3: a new file on a read slot whose exchange is free
        {"proprietariosLiberados", "rg-novo.jpg", NivelDaSituacao::Alerta, "troca na fila (~E(identidade) QT)"},
        // 4: the exchange is used
        {"proprietariosLiberados", "cnh-nova.jpg", NivelDaSituacao::Erro, "caixa já trocada"},
        // 5: too large for the automatic identification
        {"proprietariosLiberados", "grande.pdf", NivelDaSituacao::Erro, "escolha o tipo"},
        // 6: set aside for the neighbours' window
        {"proprietariosLiberados", "vizinho.pdf", NivelDaSituacao::Nota, "→ aba Confrontantes"},
        {"confrontantes", "matricula-inteira.pdf", NivelDaSituacao::Nota, "→ aba Proprietários"},
        // 7: typed, never read
        {"proprietariosLiberados", "ccir.pdf", NivelDaSituacao::Nota, "sem IA (digitado)"},
        {"proprietariosLiberados", "comprovante.pdf", NivelDaSituacao::Nota, "sem IA (digitado)"},
        // 8, 9: the service is to say what it is
        {"proprietariosLiberados", "scan.pdf", NivelDaSituacao::Alerta, "a IA identifica (~E(auto) QT)"},
        {"proprietariosLiberados", "desconhecido.pdf", NivelDaSituacao::Erro, "não é documento lido aqui"},
        // 10: read, no slot: a person's document asks whose it is
        {"proprietariosLiberados", "rg-lido.jpg", NivelDaSituacao::Alerta, "lido · de quem é? escolha a pessoa"},
        // 11: on an unread slot, priced as the slot's kind
        {"proprietariosLiberados", "casamento.pdf", NivelDaSituacao::Alerta, "na fila (~E(casamento) QT)"},
        // 12: the identities wait for the deed; before the marriage rule
        {"proprietariosSemMatricula", "rg.jpg", NivelDaSituacao::Nota, "espera a matrícula"},
        {"proprietariosSemMatricula", "casamento.pdf", NivelDaSituacao::Nota, "espera a matrícula"},
        // 13: no married holder has a certificate slot
        {"proprietariosLiberados", "casamento-2.pdf", NivelDaSituacao::Nota, "ninguém casado ainda"},
        // 14: an excerpt too long for any slot
        {"proprietariosLiberados", "trecho-final.pdf", NivelDaSituacao::Erro, "5 pág. — máx. 3"},
        {"proprietariosSemMatricula", "trecho.pdf", NivelDaSituacao::Erro, "5 pág. — máx. 3"},
        {"confrontantes", "trecho.pdf", NivelDaSituacao::Erro, "5 pág. — máx. 3"},
        // 15: nothing else applies; the neighbours window never says "ninguém casado"
        {"proprietariosLiberados", "rg-joao.jpg", NivelDaSituacao::Alerta, "escolha a pessoa"},
        {"confrontantes", "casamento.pdf", NivelDaSituacao::Alerta, "escolha a pessoa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cenario) + " " + c.arquivo);
        const Cenario cen = cenario(c.cenario);
        // Level and text are compared as one value, so the right words at the wrong level, and
        // hence in the wrong colour, fail too.
        EXPECT_EQ(situacaoDoDocumento(docDe(cen, c.arquivo), cen.cartoes, cen.proprietarios, impressaoPeloTexto,
                                      estimativaPeloTipo),
                  (SituacaoNaLista{c.nivel, QString::fromUtf8(c.texto)}));
    }
}

// A name read with a bar in it shows whole, in the error's colour.
TEST(SituacaoDoDocumento, oTextoVaiInteiroMesmoComBarra)
{
    Cartao c;
    c.chave = "prop";
    Vaga v;
    v.chave = "prop:0:id";
    v.arquivos = {"rg.jpg"};
    v.lida = true;
    // The stored fingerprint is not set, so it does not match the file either. The name of the
    // other person must decide before any talk of an exchange or a queue.
    v.outraPessoa = "Ana | Bia";
    c.vagas = {v};
    EXPECT_EQ(situacaoDoDocumento(documento("rg.jpg", TipoDeDocumento::Identidade, Destino::vaga("prop:0:id")), {c},
                                  true, impressaoPeloTexto, {}),
              (SituacaoNaLista{NivelDaSituacao::Erro, "é de Ana | Bia"}));
}

TEST(SituacaoDoDocumento, doisArquivosSumidosNaoSaoOMesmoArquivo)
{
    // The toolkit's file equality takes two vanished files for one (both
    // have no canonical path); the wizard would then drop or move the wrong
    // entry.
    EXPECT_FALSE(mesmoArquivo(QStringLiteral("/sumiu/a.pdf"), QStringLiteral("/sumiu/b.pdf")));
    // Neither file exists, so the paths themselves are compared once "x/.." is folded away; two
    // spellings of one vanished file are still the same file.
    EXPECT_TRUE(mesmoArquivo(QStringLiteral("/sumiu/x/../a.pdf"), QStringLiteral("/sumiu/a.pdf")));
}

TEST(IdentificacaoDoDocumento, oQueOAssistenteMostraDeCadaTipo)
{
    const struct
    {
        const char* arquivo;
        const char* identificado;
    } casos[] = {
        {"scan.pdf", "identificando..."},
        {"grande.pdf", "não reconhecido"},
        {"desconhecido.pdf", "não reconhecido"},
        {"rg-joao.jpg", "RG"},
        {"ident-cnh.jpg", "CNH"},
        {"ident-cpf.jpg", "CPF"},
        {"ident-rgcpf.jpg", "RG + CPF"},
        {"ident-outro.jpg", "RG"},
        {"casamento.pdf", "Certidão de casamento"},
        // the deed number, as the placing reads it: campos.imovelNumero, then campos.matricula, then the result's own
        {"mat-campo.pdf", "Matrícula 5.678"},
        {"mat-numero.pdf", "Matrícula (trecho final) 5.678"},
        {"mat-raiz.pdf", "Matrícula 999"},
        {"mat-nada.pdf", "Matrícula (trecho final)"},
        {"matricula.pdf", "Matrícula"},
        {"ccir.pdf", "CCIR"},
        {"comprovante.pdf", "Comprovante de endereço"},
    };
    const Cenario cen = cenario("proprietariosLiberados");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        EXPECT_EQ(identificacaoDoDocumento(docDe(cen, c.arquivo)), QString::fromUtf8(c.identificado));
    }
}

// An identity document handed over unread is labelled by its file name as
// its reading would label it, so both windows call it the same; read, the
// reading decides.
TEST(IdentificacaoDoDocumento, identidadeSemLeituraPeloNomeDoArquivo)
{
    // The name is searched for words, so "carteira de habilitação" counts as a CNH and a name with
    // both rg and cpf gives "RG + CPF". With no hint, as in scan001.pdf, the label lists the three
    // possibilities. The last two rows have names that contradict the reading, and the reading
    // wins.
    const struct
    {
        const char* arquivo;
        const char* tipoLido; // empty: not read
        const char* identificado;
    } casos[] = {
        {"cnh-ana-beatriz-ribeiro-costa.png", "", "CNH"},
        {"rg-cpf-maria-aparecida-ribeiro.pdf", "", "RG + CPF"},
        {"cpf-joao.pdf", "", "CPF"},
        {"rg-carlos-eduardo-ribeiro.pdf", "", "RG"},
        {"identidade-joao.jpg", "", "RG"},
        {"carteira de habilitação.jpg", "", "CNH"},
        {"scan001.pdf", "", "RG, CPF ou CNH"},
        {"rg-carlos-eduardo-ribeiro.pdf", "cnh", "CNH"},
        {"cnh-ana.png", "rg", "RG"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        DocTriagem d;
        d.arquivo = QStringLiteral("/d/") + QString::fromUtf8(c.arquivo);
        d.tipo = TipoDeDocumento::Identidade;
        // Tests the first character: an empty string leaves the reading at its default, which is
        // how a document not yet read looks.
        if (*c.tipoLido)
            d.leitura = leituraDoDocumento({{"tipo", QString::fromUtf8(c.tipoLido)}});
        EXPECT_EQ(identificacaoDoDocumento(d), QString::fromUtf8(c.identificado));
    }
}

// ------------------------------------------------------------------- header

// A slot of the owners card with files, read or not.
Cartao cartaoCom(std::initializer_list<Vaga> vagas)
{
    Cartao c;
    c.chave = QStringLiteral("prop");
    c.dosProprietarios = true;
    c.vagas = vagas;
    return c;
}

// For a slot to count as read with its present files, the fingerprint given here must equal what
// impressaoPeloTexto makes of them, as "H(m.pdf)" does for m.pdf. The strings are decoded as
// Latin-1, so keys and fingerprints should stay plain ASCII.
Vaga vaga(const char* chave, TipoVaga tipo, QStringList arquivos, bool lida = false, const char* impressao = "",
          int trocas = 0)
{
    Vaga v;
    v.chave = QString::fromLatin1(chave);
    v.tipo = tipo;
    v.arquivos = arquivos;
    v.lida = lida;
    v.impressao = QString::fromLatin1(impressao);
    v.trocas = trocas;
    return v;
}

// Works on a copy and returns it, so a filled slot can be written straight into a table row.
Vaga doCadastro(Vaga v)
{
    preencherDoCadastro(v);
    return v;
}

// A waiting slot counts as one reading however many files it holds, while its price covers them
// all: two identity photos give 1 reading and 20 tokens. A read slot with changed files counts
// while its exchange is free and stops counting once that is spent.
TEST(LeiturasEsperando, contaOQueUmaLeituraMandaria)
{
    // Identity files cost 10 and other kinds 100, so a total tells both the kind and the number of
    // files that were priced.
    const auto estimar = [](const QString& tipo, const QStringList& arquivos) {
        return (tipo == QLatin1String("identidade") ? 10 : 100) * int(arquivos.size());
    };
    const struct
    {
        const char* caso;
        Vaga vaga;
        int leituras;
        int tokens;
    } casos[] = {
        {"vazia", vaga("a", TipoVaga::Identidade, {}), 0, 0},
        {"arquivos não lidos", vaga("a", TipoVaga::Identidade, {"x.jpg", "y.jpg"}), 1, 20},
        {"lida com esses arquivos", vaga("a", TipoVaga::Matricula, {"m.pdf"}, true, "H(m.pdf)"), 0, 0},
        {"troca livre", vaga("a", TipoVaga::Matricula, {"n.pdf"}, true, "H(m.pdf)"), 1, 100},
        {"troca usada", vaga("a", TipoVaga::Matricula, {"n.pdf"}, true, "H(m.pdf)", 1), 0, 0},
        // filled from the registry and given a file: a run reads it, exchange or not
        {"do cadastro com arquivo", doCadastro(vaga("a", TipoVaga::Identidade, {"rg.jpg"}, false, "", 1)), 1, 10},
        {"do cadastro sem arquivo", doCadastro(vaga("a", TipoVaga::Identidade, {})), 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The card holds one slot and there are no documents, so both totals belong to that slot.
        const Espera e = leiturasEsperando({cartaoCom({c.vaga})}, {}, impressaoPeloTexto, estimar);
        EXPECT_EQ(e.leituras, c.leituras);
        EXPECT_EQ(e.tokens, c.tokens);
    }
}

// A document to identify is priced as the identification its request is
// ("auto"), not as an identity reading: the header then adds what the run
// spends on it.
TEST(LeiturasEsperando, documentosParaIdentificarContamComoAIdentificacao)
{
    // Four documents of which one qualifies: b.pdf has been read, c.pdf already has a kind, and
    // d.pdf is marked as too large. The first keeps its default kind and situation.
    std::vector<DocTriagem> docs(4);
    docs[0].arquivo = "a.pdf"; // auto, not identified yet
    docs[1].arquivo = "b.pdf";
    docs[1].situacao = SituacaoDoDoc::Lida;
    docs[2].arquivo = "c.pdf";
    docs[2].tipo = TipoDeDocumento::Identidade;
    docs[3].arquivo = "d.pdf";
    docs[3].situacao = SituacaoDoDoc::Grande;
    // Records the calls to the estimate. Comparing the whole list shows that it was asked once,
    // for a.pdf as "auto", and not for the three others.
    QStringList estimados;
    const Espera e =
        leiturasEsperando({}, docs, impressaoPeloTexto, [&](const QString& tipo, const QStringList& arquivos) {
            estimados << tipo + ":" + arquivos.join(',');
            return 7;
        });
    EXPECT_EQ(e.leituras, 1);
    EXPECT_EQ(e.tokens, 7);
    EXPECT_EQ(estimados, QStringList{"auto:a.pdf"});
    // The list of documents to identify must pick the same one the header counted; otherwise the
    // header would announce a reading that is not made, or miss one that is.
    EXPECT_EQ(documentosAIdentificar(docs), QStringList{"a.pdf"});
}

// With nothing waiting, the middle part goes away together with its price, so the "0" passed in
// does not show. The balance text is put into markup and has to be escaped: "<x> & y" must appear
// as typed and not act as a tag.
TEST(TextoDoCabecalho, comESemLeiturasEsperando)
{
    EXPECT_EQ(textoDoCabecalho(2, 5, 0, "0", "QuarvelTokens: —"),
              "<b>Leituras: 2 de 5</b> &nbsp;·&nbsp; QuarvelTokens: —");
    EXPECT_EQ(textoDoCabecalho(0, 3, 2, "1.234", "QuarvelTokens: 5 <x> & y"),
              "<b>Leituras: 0 de 3</b> · 2 esperando leitura (~1.234 QuarvelTokens) &nbsp;·&nbsp; QuarvelTokens: 5 "
              "&lt;x&gt; &amp; y");
}

// ------------------------------------------------------------------- cards

const CoresDoAssistente kCores{"#nota", "#alerta", "#erro", "#ok"};

// A status shows in its level's colour of the theme: nothing of the
// wizard's green or amber is fixed, since neither reads on both appearances.
TEST(CorDoNivel, cadaNivelNaCorDoTema)
{
    // The four colours are words such as "#ok" rather than real colour values, so a green or amber
    // fixed in the code could not match.
    const std::pair<NivelDaSituacao, const char*> casos[] = {{NivelDaSituacao::Ok, "#ok"},
                                                             {NivelDaSituacao::Alerta, "#alerta"},
                                                             {NivelDaSituacao::Erro, "#erro"},
                                                             {NivelDaSituacao::Nota, "#nota"}};
    for (const auto& [nivel, cor] : casos)
        EXPECT_EQ(corDoNivel(nivel, kCores), cor) << testing::PrintToString(nivel);
}

TEST(CartaoDoAssistente, estadoETitulo)
{
    // A card with no slots is "falta". Asking whether each slot is read would be true of an empty
    // list, so this case has to be told apart.
    Cartao semVagas;
    semVagas.letra = "A";
    semVagas.titulo = "V1–V2";
    EXPECT_EQ(estadoDoCartao(semVagas), "falta");
    EXPECT_EQ(tituloDoCartao(semVagas, false), "A · V1–V2 — falta");

    Cartao lido = semVagas;
    // The slot is marked read without files, which is enough for "lido". Adding an unread identity
    // slot below turns the whole card back to "falta".
    lido.vagas = {vaga("a", TipoVaga::MatriculaFinal, {}, true)};
    lido.imovelTipo = 2;
    EXPECT_EQ(estadoDoCartao(lido), "lido");
    EXPECT_EQ(tituloDoCartao(lido, false), "A · V1–V2 · posse — lido");
    lido.vagas.push_back(vaga("b", TipoVaga::Identidade, {}));
    EXPECT_EQ(estadoDoCartao(lido), "falta");

    Cartao publico = semVagas;
    // Being public takes over the title: the "posse" that kind 2 would add and the reading state
    // both give way to "público".
    publico.publico = true;
    publico.imovelTipo = 2;
    EXPECT_EQ(tituloDoCartao(publico, false), "A · V1–V2 — público");

    // The owners card has a fixed title, with no letter and no state, even when it is built from
    // no rows.
    Cartao dono = cartaoDosProprietarios({});
    EXPECT_EQ(tituloDoCartao(dono, true), "Proprietários do imóvel");
}

// Possession, kind 2, asks for its count and leaves the identities unlocked although no holder is
// known. A neighbour with neither deed nor possession hides the question and stays locked, while a
// public way hides it without locking. The owners may go down to 0 holders, the others to 1.
TEST(CartaoDoAssistente, quantidadeETrava)
{
    const struct
    {
        const char* caso;
        bool donos;
        int imovelTipo;
        bool publico;
        bool conhecidos;
        bool mostra;
        int minimo;
        const char* pergunta;
        bool travado;
    } casos[] = {
        {"proprietários sem matrícula", true, 0, false, false, true, 0, "Quantos proprietários?", true},
        {"proprietários conhecidos", true, 0, false, true, true, 0, "Quantos proprietários?", false},
        {"posse", false, 2, false, false, true, 1, "Quantos posseiros?", false},
        {"vizinho sem matrícula", false, 0, false, false, false, 1, "Quantos donos?", true},
        {"vizinho conhecido", false, 1, false, true, true, 1, "Quantos donos?", false},
        {"via pública", false, 0, true, true, false, 1, "Quantos donos?", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Cartao k;
        k.dosProprietarios = c.donos;
        k.imovelTipo = c.imovelTipo;
        k.publico = c.publico;
        k.titularesConhecidos = c.conhecidos;
        EXPECT_EQ(mostraQuantidade(k), c.mostra);
        EXPECT_EQ(minimoDeTitulares(k), c.minimo);
        EXPECT_EQ(perguntaDaQuantidade(k), QString::fromUtf8(c.pergunta));
        EXPECT_EQ(identidadesTravadas(k), c.travado);
    }
}

// Sample data chosen for its edge cases. The name, the parentage and the deed number contain
// markup characters, to show escaping. The first CPF is valid; the spouse's 111.111.111-12 is not,
// since its last weighted sum is 65 and 650 leaves 1 modulo 11, not 2. The second holder has a CPF
// of ten digits and a date that is not in ISO form.
Cartao cartaoLido()
{
    Cartao c;
    c.chave = "prop";
    c.dosProprietarios = true;
    c.quantidade = 2;
    c.matricula = "12<3>";
    Titular t;
    t.lidos = {{"nome", "Ana & Bia"},
               {"cpf", "529.982.247-25"},
               {"filiacao", "Maria <Souza>"},
               {"conjugeNome", "Caio"},
               {"conjugeCpf", "111.111.111-12"},
               {"dataCasamento", "1980-03-01"},
               {"regimeBens", "comunhão universal de bens"}};
    Titular u;
    u.lidos = {{"nome", "Davi"}, {"cpf", "1234567890"}, {"dataCasamento", "1º de março"}};
    c.titulares = {t, u};
    return c;
}

// Each row pairs a slot state with its appearance and full text. Holder -1 gives the deed summary,
// holder 0 or 1 that person's data, and holder 5, who does not exist, an empty line under the
// label. The date 1980-03-01 becomes 01/03/1980, while "1º de março" cannot be parsed and shows as
// it was read.
TEST(TextoDaVaga, cadaAparenciaESeuTexto)
{
    const Cartao c = cartaoLido();
    auto com = [](Vaga v, const char* rotulo, int titular, bool conjuge) {
        v.rotulo = QString::fromUtf8(rotulo);
        v.titular = titular;
        v.conjuge = conjuge;
        return v;
    };
    // Expected on the read deed slot, whose exchange is free. The other read rows are built with
    // one exchange spent and must not offer another; the row filled from the registry has its own
    // wording, which invites a new reading.
    const QString alertaDeTroca = " <span style='color:#nota'>(solte outro arquivo para trocar)</span>";
    const struct
    {
        const char* caso;
        Vaga vaga;
        AparenciaDaCaixa aparencia;
        QString texto;
    } casos[] = {
        {"vazia", com(vaga("a", TipoVaga::Identidade, {}), "RG de <Ana>", 0, false), AparenciaDaCaixa::Vazia,
         "<b>RG de &lt;Ana&gt;</b><br><span style='color:#nota'>solte aqui o PDF ou as fotos (ou clique)</span>"},
        {"arquivos esperando", com(vaga("a", TipoVaga::Identidade, {"/x/rg <1>.jpg", "/x/cpf.jpg"}), "RG", 0, false),
         AparenciaDaCaixa::Pendente, "<b>RG</b><br>rg &lt;1&gt;.jpg, cpf.jpg — falta ler · custo"},
        {"matrícula lida", com(vaga("m", TipoVaga::Matricula, {}, true, "h"), "Matrícula", -1, false),
         AparenciaDaCaixa::Lida, "✔ <b>Matrícula</b><br>2 titular(es) · mat. 12&lt;3&gt;" + alertaDeTroca},
        {"identidade lida, CPF certo, filiação", com(vaga("i", TipoVaga::Identidade, {}, true, "h", 1), "RG", 0, false),
         AparenciaDaCaixa::Lida,
         "✔ <b>RG</b><br>Ana &amp; Bia · 529.982.247-25 <span style='color:#ok'>✓</span><br><span "
         "style='color:#nota'>Filiação:</span> Maria &lt;Souza&gt;"},
        {"cônjuge com CPF errado", com(vaga("c", TipoVaga::Identidade, {}, true, "h", 1), "Cônjuge", 0, true),
         AparenciaDaCaixa::Lida,
         "✔ <b>Cônjuge</b><br>Caio · 111.111.111-12 <span style='color:#erro'>✖ CPF inválido</span>"},
        {"CPF de dez dígitos: sem marca", com(vaga("i", TipoVaga::Identidade, {}, true, "h", 1), "RG", 1, false),
         AparenciaDaCaixa::Lida, "✔ <b>RG</b><br>Davi · 1234567890"},
        {"casamento", com(vaga("k", TipoVaga::Casamento, {}, true, "h", 1), "Casamento", 0, false),
         AparenciaDaCaixa::Lida, "✔ <b>Casamento</b><br>casamento 01/03/1980 · comunhão universal de bens"},
        {"data que não é ISO", com(vaga("k", TipoVaga::Casamento, {}, true, "h", 1), "Casamento", 1, false),
         AparenciaDaCaixa::Lida, "✔ <b>Casamento</b><br>casamento 1º de março · "},
        {"titular que não existe", com(vaga("z", TipoVaga::Identidade, {}, true, "h", 1), "RG", 5, false),
         AparenciaDaCaixa::Lida, "✔ <b>RG</b><br>"},
        {"do cadastro", com(doCadastro(vaga("i", TipoVaga::Identidade, {}, false, "", 1)), "RG", 1, false),
         AparenciaDaCaixa::Lida,
         "✔ <b>RG</b><br>Davi · 1234567890 <span style='color:#nota'>· do cadastro, 0 QuarvelTokens (solte um "
         "arquivo para ler de novo)</span>"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        EXPECT_EQ(aparenciaDaVaga(k.vaga), k.aparencia);
        // The cost is passed to each row, yet it may appear only on the slot waiting to be read.
        // An empty or a read slot that showed it would announce a charge that is not due.
        EXPECT_EQ(textoDaVaga(c, k.vaga, kCores, " · custo"), k.texto);
    }

    // Warnings come last, joined with "; " and escaped like the other data. Only the ending is
    // compared here, since the table above covers what precedes it.
    Vaga comAlertas = com(vaga("i", TipoVaga::Identidade, {}, true, "h", 1), "RG", 1, false);
    comAlertas.alertas = {"foto <borrada>", "verso"};
    EXPECT_TRUE(textoDaVaga(c, comAlertas, kCores, QString())
                    .endsWith("<br><span style='color:#alerta'>⚠ foto &lt;borrada&gt;; verso</span>"));
}

} // namespace

namespace {

// The estimate as the number of files, so that a sum shows which files
// each price was for.
int porArquivo(const QString&, const QStringList& arquivos)
{
    // The kind is ignored on purpose of the comparison below: when two kinds give different prices
    // for the same files, the difference comes from the simulation and not from this estimate.
    return 10 * int(arquivos.size());
}

} // namespace

// The header adds, for each slot, the very price its box shows: the
// service's simulated one while the slot holds the priced files, the
// estimate otherwise; a row of a slot's document repeats its slot's price.
TEST(CustoDaLeitura, caixaLinhaECabecalhoDaoOMesmoPreco)
{
    // Three situations side by side: slot a has a simulated price for its files, b was never
    // simulated, and c was simulated before it gained its second file.
    const std::vector<Cartao> cartoes{cartaoCom({vaga("a", TipoVaga::Identidade, {"rg-frente.jpg", "rg-verso.jpg"}),
                                                 vaga("b", TipoVaga::Identidade, {"rg-b.jpg"}),
                                                 vaga("c", TipoVaga::Identidade, {"rg-c.jpg", "cnh-c.jpg"})})};
    Simulacao simulacao;
    simulacao.tokens = {{"a", 19}, {"c", 5}};
    simulacao.arquivos = {{"a", {"rg-verso.jpg", "rg-frente.jpg"}}, {"c", {"rg-c.jpg"}}}; // c gained a file since
    // This one function serves the direct checks, the header's sum and the row's text. It captures
    // the cards and the simulation by reference, so both must outlive it.
    const auto custo = [&](const QString& tipo, const QStringList& arquivos) {
        return custoDaLeitura(cartoes, simulacao, tipo, arquivos, porArquivo);
    };
    // Slot a gets its simulated 19 although the simulation lists its two files in the other order.
    // Slot b falls back on 10 for one file, and c on 20 for two, since its simulated 5 was for
    // rg-c.jpg alone.
    EXPECT_EQ(custo("identidade", {"rg-frente.jpg", "rg-verso.jpg"}), 19);
    EXPECT_EQ(custo("identidade", {"rg-b.jpg"}), 10);
    EXPECT_EQ(custo("identidade", {"rg-c.jpg", "cnh-c.jpg"}), 20);
    EXPECT_EQ(custo("matricula", {"rg-frente.jpg", "rg-verso.jpg"}), 20); // another kind is another reading
    EXPECT_EQ(leiturasEsperando(cartoes, {}, impressaoPeloTexto, custo).tokens, 19 + 10 + 20);

    // The row is for one of the two files of slot a. It must show 19, the price of reading the
    // slot, and not the 10 that one file would be estimated at.
    DocTriagem verso;
    verso.arquivo = "rg-verso.jpg";
    verso.tipo = TipoDeDocumento::Identidade;
    verso.destino = Destino::vaga("a");
    EXPECT_EQ(situacaoDoDocumento(verso, cartoes, true, impressaoPeloTexto,
                                  [&](const QString& tipo, const QStringList& arquivos) {
                                      return QString::number(custo(tipo, arquivos));
                                  }),
              (SituacaoNaLista{NivelDaSituacao::Alerta, "na fila (~19 QT)"}));
}

// The simulation prices the documents to identify too: their row and the
// header's sum show that price while the document waits, the estimate once
// another file is in question.
TEST(CustoDaLeitura, identificacaoSimuladaValeNaLinhaENoCabecalho)
{
    const std::vector<Cartao> cartoes{cartaoCom({vaga("a", TipoVaga::Identidade, {"rg-a.jpg"})})};
    Simulacao simulacao;
    // Slots and documents to identify share the same two maps, so a document is filed under the
    // key made by chaveDaIdentificacao and the price is looked up through that key.
    simulacao.tokens = {{"a", 11}, {chaveDaIdentificacao("foto.png"), 20}};
    simulacao.arquivos = {{"a", {"rg-a.jpg"}}, {chaveDaIdentificacao("foto.png"), {"foto.png"}}};
    const auto custo = [&](const QString& tipo, const QStringList& arquivos) {
        return custoDaLeitura(cartoes, simulacao, tipo, arquivos, porArquivo);
    };
    // The simulated 20 applies to foto.png as an identification. Another file, or the same file
    // priced as an identity, falls back on the estimate of 10.
    EXPECT_EQ(custo(kTipoDaIdentificacao, {"foto.png"}), 20);
    EXPECT_EQ(custo(kTipoDaIdentificacao, {"outra.png"}), 10);
    EXPECT_EQ(custo("identidade", {"foto.png"}), 10); // the same file as another kind is another reading

    std::vector<DocTriagem> docs(1);
    docs[0].arquivo = "foto.png";
    docs[0].tipo = TipoDeDocumento::Auto;
    // The slot and the document are two separate readings, so the header shows 2 and adds both
    // simulated prices, 11 and 20, for a total of 31.
    const Espera espera = leiturasEsperando(cartoes, docs, impressaoPeloTexto, custo);
    EXPECT_EQ(espera.leituras, 2);
    EXPECT_EQ(espera.tokens, 11 + 20);
    EXPECT_EQ(situacaoDoDocumento(docs[0], cartoes, true, impressaoPeloTexto,
                                  [&](const QString& tipo, const QStringList& arquivos) {
                                      return QString::number(custo(tipo, arquivos));
                                  }),
              (SituacaoNaLista{NivelDaSituacao::Alerta, "a IA identifica (~20 QT)"}));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
