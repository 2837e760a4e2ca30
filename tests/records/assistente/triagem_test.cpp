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

QJsonObject objeto(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// The kinds as the drawing keeps them: each word reads as its kind and is
// written back the same; any other word, or a word in another case, is a
// document not identified yet.
TEST(TiposDeTriagem, rotulosEQuemAIaLe)
{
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
        if (tipos.size() < 9) {
            EXPECT_EQ(chaveDoTipo(tipo), QString::fromUtf8(c.chave));
            tipos.push_back(tipo);
        }
    }
    EXPECT_EQ(tiposTriagem(), tipos);
    EXPECT_EQ(rotuloTipoTriagem(TipoDeDocumento::Outro), "A IA identifica");
    EXPECT_FALSE(tipoComIa(TipoDeDocumento::Outro));
}

TEST(TiposDeTriagem, oTipoQueCadaVagaRecebe)
{
    const struct
    {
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
    const struct
    {
        const char* nome;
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

// ----------------------------------------------------------- destinations

// The owners of the property: Maria Aparecida Souza (single), José Souza
// married to Ana Souza, and a third owner not named yet.
Cartao proprietarios()
{
    Cartao c = cartaoDosProprietarios(QJsonDocument::fromJson(R"([
        {"titular": {"nome": "Maria Aparecida Souza"}, "estadoCivil": "solteira"},
        {"titular": {"nome": "José Souza"}, "estadoCivil": "casado", "conjuge": {"nome": "Ana Souza"}}
    ])")
                                          .array());
    c.quantidade = 3;
    montarVagas(c);
    return c;
}

// A public way carrying a deed slot of number 12345 (it must never be chosen
// by number), then the neighbours Ana (deed 812) and Beto (deed 12.345).
std::vector<Cartao> vizinhos()
{
    std::vector<Cartao> cs = cartoesDosConfrontantes(QJsonDocument::fromJson(R"([
        {"indice": 0, "imovelNumero": "812", "nome": "Ana Lima"},
        {"indice": 1, "imovelNumero": "12.345", "nome": "Beto Reis"}
    ])")
                                                         .array());
    Cartao via;
    via.chave = "p9";
    via.publico = true;
    via.matricula = "12345";
    Vaga v;
    v.chave = "conf:p9:mat";
    v.titular = -1;
    via.vagas = {v};
    cs.insert(cs.begin(), via);
    return cs;
}

TEST(VagasParaTipo, vagasQueRecebemCadaTipoComALetraDoVizinho)
{
    std::vector<Cartao> cs = {proprietarios()};
    const std::vector<Cartao> vs = cartoesDosConfrontantes(
        QJsonDocument::fromJson(R"([{"indice": 0, "imovelNumero": "812", "nome": "Ana Lima"}])").array());
    cs.insert(cs.end(), vs.begin(), vs.end());
    const auto rotulos = [&](const char* tipo) {
        QStringList l;
        for (const auto& [chave, rotulo] : vagasParaTipo(tipoDeDocumentoDaChave(QString::fromUtf8(tipo)), cs))
            l.append(chave + " | " + rotulo);
        return l;
    };
    const QStringList matriculas = {
        "prop:mat | Matrícula inteira (descrição + proprietários)",
        "conf:m0-812:mat | A · Trecho final da matrícula 812 (até 3 páginas)",
    };
    EXPECT_EQ(rotulos("matricula"), matriculas);
    EXPECT_EQ(rotulos("matricula_final"), matriculas);
    EXPECT_EQ(rotulos("identidade"), (QStringList{
                                         "prop:0:id | RG, RG+CPF ou CNH de Maria Aparecida Souza",
                                         "prop:1:id | RG, RG+CPF ou CNH de José Souza",
                                         "prop:1:conj | Cônjuge: Ana Souza",
                                         "prop:2:id | RG, RG+CPF ou CNH de titular 3",
                                         "conf:m0-812:0:id | A · RG, RG+CPF ou CNH de Ana Lima",
                                     }));
    EXPECT_EQ(rotulos("casamento"), QStringList{"prop:1:cas | Certidão de casamento de José Souza e Ana Souza"});
    EXPECT_TRUE(rotulos("car").isEmpty());
    EXPECT_TRUE(rotulos("auto").isEmpty());
    EXPECT_TRUE(rotulos("").isEmpty());
}

struct CasoDestino
{
    const char* caso;
    const char* arquivo;
    const char* tipo;
    int paginas;
    QStringList ocupadas;
    const char* nomeLido;
    std::function<void(std::vector<Cartao>&)> preparar; // the state of the slots
    Destino destino;
    QStringList daOutraJanela = {}; // the people of the other window's table
};

void conferir(const std::vector<Cartao>& base, bool janelaProprietarios, const std::vector<CasoDestino>& casos)
{
    for (const CasoDestino& c : casos) {
        SCOPED_TRACE(c.caso);
        std::vector<Cartao> cs = base;
        if (c.preparar)
            c.preparar(cs);
        DocTriagem d;
        d.arquivo = QString::fromUtf8("/docs/") + QString::fromUtf8(c.arquivo);
        d.tipo = tipoDeDocumentoDaChave(QString::fromUtf8(c.tipo));
        d.paginas = c.paginas;
        EXPECT_EQ(destinoSugerido(d, cs, janelaProprietarios, c.ocupadas, QString::fromUtf8(c.nomeLido),
                                  {c.daOutraJanela, {}}),
                  c.destino);
    }
}

// Slot i of card k marked read, or holding a file.
std::function<void(std::vector<Cartao>&)> lida(size_t k, size_t i)
{
    return [=](std::vector<Cartao>& cs) { cs[k].vagas[i].lida = true; };
}

std::function<void(std::vector<Cartao>&)> comArquivo(size_t k, size_t i)
{
    return [=](std::vector<Cartao>& cs) { cs[k].vagas[i].arquivos = {"/outro.pdf"}; };
}

TEST(DestinoSugerido, naJanelaDosProprietarios)
{
    // Slots: 0 prop:mat, 1 prop:0:id Maria Aparecida Souza, 2 prop:1:id José Souza,
    // 3 prop:1:conj Ana Souza, 4 prop:1:cas, 5 prop:2:id (no name).
    conferir(
        {proprietarios()}, true,
        {
            {"a IA identifica: fica sem destino", "scan.pdf", "auto", 3, {}, "", nullptr, Destino()},
            {"comprovante não vai a vaga", "conta luz.pdf", "comprovante", 1, {}, "", nullptr, Destino()},
            {"tipo desconhecido", "x.pdf", "rg", 1, {}, "", nullptr, Destino()},
            {"matrícula vai à vaga da matrícula",
             "Matricula 123.pdf",
             "matricula",
             9,
             {},
             "",
             nullptr,
             Destino::vaga("prop:mat")},
            {"mesmo já lida e ocupada",
             "Matricula 123.pdf",
             "matricula",
             9,
             {"prop:mat"},
             "",
             lida(0, 0),
             Destino::vaga("prop:mat")},
            {"trecho final pelo nome é do vizinho",
             "trecho final.pdf",
             "matricula_final",
             2,
             {},
             "",
             nullptr,
             Marca::Confrontantes},
            {"última página, com acento",
             "Última página 812.pdf",
             "matricula_final",
             1,
             {},
             "",
             nullptr,
             Marca::Confrontantes},
            {"trecho sem a palavra fica com os donos",
             "mat 812.pdf",
             "matricula_final",
             2,
             {},
             "",
             nullptr,
             Destino::vaga("prop:mat")},
            {"RG com o primeiro nome e o sobrenome",
             "RG Maria Souza.jpg",
             "identidade",
             1,
             {},
             "",
             nullptr,
             Destino::vaga("prop:0:id")},
            {"arquivos já postos não contam na pontuação",
             "RG Maria Souza.jpg",
             "identidade",
             1,
             {},
             "",
             comArquivo(0, 1),
             Destino::vaga("prop:0:id")},
            // Maria's slot is read: her document waits rather than go to José's.
            {"vaga lida não entra", "RG Maria Souza.jpg", "identidade", 1, {}, "", lida(0, 1), Destino()},
            // The surname alone may be anybody's of the family: nobody's here.
            {"só o sobrenome: a vaga de quem não tem nome",
             "RG Souza.jpg",
             "identidade",
             1,
             {},
             "",
             nullptr,
             Destino::vaga("prop:2:id")},
            {"só o sobrenome, sem vaga anônima livre",
             "RG Souza.jpg",
             "identidade",
             1,
             {"prop:2:id"},
             "",
             nullptr,
             Destino()},
            {"nome lido vence o do arquivo",
             "RG Maria Souza.jpg",
             "identidade",
             1,
             {},
             "Ana Souza",
             nullptr,
             Destino::vaga("prop:1:conj")},
            {"sem nome: a primeira vaga vazia", "rg.jpg", "identidade", 1, {}, "", nullptr, Destino::vaga("prop:0:id")},
            {"sem nome: pula a que tem arquivos",
             "rg.jpg",
             "identidade",
             1,
             {},
             "",
             comArquivo(0, 1),
             Destino::vaga("prop:1:id")},
            {"nome do arquivo sem par: a vaga de quem não tem nome",
             "RG Fulano.jpg",
             "identidade",
             1,
             {},
             "",
             nullptr,
             Destino::vaga("prop:2:id")},
            {"nome do arquivo sem par e sem vaga anônima livre",
             "RG Fulano.jpg",
             "identidade",
             1,
             {"prop:2:id"},
             "",
             nullptr,
             Destino()},
            {"nome de um vizinho vai à janela dos confrontantes",
             "RG Beto Reis.jpg",
             "identidade",
             1,
             {},
             "",
             nullptr,
             Marca::Confrontantes,
             {"Ana Lima", "Beto Reis"}},
            {"nome lido de um vizinho, mesmo com vaga anônima livre",
             "IMG_2024.jpg",
             "identidade",
             1,
             {},
             "Beto Reis",
             nullptr,
             Marca::Confrontantes,
             {"Beto Reis"}},
            {"uma palavra em comum com um vizinho não basta",
             "RG Pedro Carlos.jpg",
             "identidade",
             1,
             {},
             "",
             nullptr,
             Destino::vaga("prop:2:id"),
             {"Carlos Mendes"}},
            {"o mesmo primeiro nome de um vizinho basta",
             "RG Carlos.jpg",
             "identidade",
             1,
             {},
             "",
             nullptr,
             Marca::Confrontantes,
             {"Carlos Mendes"}},
            {"sobrenome de um dono e de um vizinho: de nenhum dos dois",
             "RG Souza.jpg",
             "identidade",
             1,
             {},
             "",
             nullptr,
             Destino::vaga("prop:2:id"),
             {"Carla Souza"}},
            {"nome lido sem par: a vaga de quem não tem nome",
             "rg.jpg",
             "identidade",
             1,
             {},
             "Fulano de Tal",
             nullptr,
             Destino::vaga("prop:2:id")},
            {"nome lido sem par e sem vaga anônima livre",
             "rg.jpg",
             "identidade",
             1,
             {"prop:2:id"},
             "Fulano",
             nullptr,
             Destino()},
            {"casamento pelo nome do titular",
             "certidão casamento José.pdf",
             "casamento",
             2,
             {},
             "",
             nullptr,
             Destino::vaga("prop:1:cas")},
            {"casamento sem vaga aberta",
             "certidão casamento José.pdf",
             "casamento",
             2,
             {"prop:1:cas"},
             "",
             nullptr,
             Destino()},
        });
}

TEST(DestinoSugerido, naJanelaDosConfrontantes)
{
    // Cards: 0 the public way p9, 1 Ana (deed 812), 2 Beto (deed 12.345).
    conferir(
        vizinhos(), false,
        {
            {"matrícula inteira é dos donos",
             "Matricula 812.pdf",
             "matricula",
             5,
             {},
             "",
             nullptr,
             Marca::Proprietarios},
            {"trecho final de 4 páginas também",
             "812 final.pdf",
             "matricula_final",
             4,
             {},
             "",
             nullptr,
             Marca::Proprietarios},
            {"número com pontos acha o cartão, mesmo lido",
             "Matricula 12.345 final.pdf",
             "matricula_final",
             2,
             {"conf:m0-12345:mat"},
             "",
             lida(2, 0),
             Destino::vaga("conf:m0-12345:mat")},
            // Every card knows its own number: another property's deed waits for the user.
            {"número de nenhum cartão: espera", "Matricula 777.pdf", "matricula_final", 2, {}, "", nullptr, Destino()},
            {"sem número, a via já tem arquivo",
             "trecho final.pdf",
             "matricula",
             3,
             {},
             "",
             comArquivo(0, 0),
             Destino::vaga("conf:m0-812:mat")},
            {"sem número, as primeiras lidas ou ocupadas",
             "trecho final.pdf",
             "matricula_final",
             1,
             {"conf:p9:mat"},
             "",
             lida(1, 0),
             Destino::vaga("conf:m0-12345:mat")},
            {"nenhuma vaga de matrícula vazia",
             "trecho.pdf",
             "matricula_final",
             1,
             {"conf:p9:mat", "conf:m0-812:mat", "conf:m0-12345:mat"},
             "",
             nullptr,
             Destino()},
            {"casamento é só dos donos",
             "certidão casamento Beto.pdf",
             "casamento",
             2,
             {},
             "",
             nullptr,
             Marca::Proprietarios},
            {"RG pelo nome", "RG Beto.jpg", "identidade", 1, {}, "", nullptr, Destino::vaga("conf:m0-12345:0:id")},
            {"RG pelo nome lido",
             "rg.jpg",
             "identidade",
             1,
             {},
             "ANA LIMA",
             nullptr,
             Destino::vaga("conf:m0-812:0:id")},
            {"a IA identifica", "Matricula 812.pdf", "auto", 2, {}, "", nullptr, Destino()},
        });
}

TEST(DestinoSugerido, oPrimeiroNomeDaPessoaPesaMais)
{
    const Cartao c = cartaoDosProprietarios(QJsonDocument::fromJson(R"([
        {"titular": {"nome": "Pedro Antônio Reis"}}, {"titular": {"nome": "Antônio Lima"}}, {"titular": {"nome": "Zé Lima"}}
    ])")
                                                .array());
    DocTriagem d;
    d.arquivo = "/docs/RG Antonio.jpg";
    d.tipo = TipoDeDocumento::Identidade;
    EXPECT_EQ(destinoSugerido(d, {c}, true, {}, "", {}), Destino::vaga("prop:1:id"));
    EXPECT_EQ(destinoSugerido(d, {c}, true, {}, "Pedro Reis", {}), Destino::vaga("prop:0:id"));
    // ZE is too short to count, and the surname alone may be anybody's of the family.
    EXPECT_EQ(destinoSugerido(d, {c}, true, {}, "Zé Reis", {}), Destino());
}

// The sample farm's tables: its owners card and its neighbours' cards, each
// with its identity slots open (the owners' and neighbours' names known).
struct MesaDaAmostra
{
    std::vector<Cartao> donos;
    std::vector<Cartao> vizinhos;
};

MesaDaAmostra mesaDaAmostra()
{
    QFile arquivo(QStringLiteral(ZELVAR_RAIZ "/platform/samples/fazenda-boa-esperanca.json"));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QJsonObject desenho = QJsonDocument::fromJson(arquivo.readAll()).object();
    MesaDaAmostra m{{cartaoDosProprietarios(desenho.value("proprietarios").toArray())},
                    cartoesDosConfrontantes(desenho.value("confrontantes").toArray())};
    for (std::vector<Cartao>* cs : {&m.donos, &m.vizinhos})
        for (Cartao& c : *cs) {
            c.titularesConhecidos = true;
            montarVagas(c);
        }
    return m;
}

// The label of the slot a destination names, so that the table reads by
// people rather than by keys; a marker or none as the drawing writes it.
QString deQuem(const std::vector<Cartao>& cartoes, const Destino& destino)
{
    for (const Cartao& c : cartoes)
        for (const Vaga& v : c.vagas)
            if (Destino::vaga(v.chave) == destino)
                return v.rotulo;
    return destino.texto();
}

// Every document of the sample folder, dropped on either window: a
// person's document goes to that person's slot, or to the other window when
// the person is in the other table, never to a free slot of someone else.
TEST(DestinoSugerido, documentosDaAmostraEmCadaJanela)
{
    const MesaDaAmostra m = mesaDaAmostra();
    const struct
    {
        const char* arquivo;
        const char* nomeLido; // what the identification read, for a name that says nothing
        const char* naJanelaDosDonos;
        const char* naJanelaDosVizinhos;
    } casos[] = {
        {"rg-jose-antonio-ribeiro.png", "", "RG, RG+CPF ou CNH de José Antônio Ribeiro", "@proprietarios"},
        {"rg-cpf-maria-aparecida-ribeiro.pdf", "", "Cônjuge: Maria Aparecida Ribeiro", "@proprietarios"},
        {"cnh-ana-beatriz-ribeiro-costa.png", "", "RG, RG+CPF ou CNH de Ana Beatriz Ribeiro Costa", "@proprietarios"},
        {"rg-carlos-eduardo-ribeiro.pdf", "", "RG, RG+CPF ou CNH de Carlos Eduardo Ribeiro", "@proprietarios"},
        {"rg-sebastiao-pereira-de-almeida.png", "", "@confrontantes",
         "RG, RG+CPF ou CNH de Sebastião Pereira de Almeida"},
        {"rg-raimundo-nonato-ferreira.png", "", "@confrontantes", "RG, RG+CPF ou CNH de Raimundo Nonato Ferreira"},
        {"rg-lucia-helena-mendes.pdf", "", "@confrontantes", "Cônjuge: Lúcia Helena Mendes"},
        // The phone's photo, once the service read whose it is.
        {"IMG_20240611_093512.png", "Antônio Carlos Mendes", "@confrontantes",
         "RG, RG+CPF ou CNH de Antônio Carlos Mendes"},
        // A name nobody in either table has: the user places it.
        {"rg-fulano-de-tal.png", "", "", ""},
        {"IMG_20240611_093512.png", "Fulano de Tal", "", ""},
        // A file naming nobody, not yet identified: the first free slot.
        {"IMG_20240611_093512.png", "", "RG, RG+CPF ou CNH de José Antônio Ribeiro",
         "RG, RG+CPF ou CNH de Sebastião Pereira de Almeida"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 (%2)").arg(c.arquivo, QString::fromUtf8(c.nomeLido)).toStdString());
        DocTriagem d;
        d.arquivo = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/") + c.arquivo;
        d.tipo = TipoDeDocumento::Identidade;
        const QString nomeLido = QString::fromUtf8(c.nomeLido);
        EXPECT_EQ(deQuem(m.donos, destinoSugerido(d, m.donos, true, {}, nomeLido, outraJanelaDosCartoes(m.vizinhos))),
                  QString::fromUtf8(c.naJanelaDosDonos));
        EXPECT_EQ(
            deQuem(m.vizinhos, destinoSugerido(d, m.vizinhos, false, {}, nomeLido, outraJanelaDosCartoes(m.donos))),
            QString::fromUtf8(c.naJanelaDosVizinhos));
    }
}

// Before the owners are known (an empty owners table, the deed not read
// yet), José Antônio's RG shares only "Antônio" with the neighbour Antônio
// Carlos Mendes: it waits for the deed rather than leave for the
// neighbours' window.
TEST(DestinoSugerido, donosAindaSemNomeNaoMandamOsDocumentosAosVizinhos)
{
    const MesaDaAmostra m = mesaDaAmostra();
    DocTriagem d;
    d.arquivo = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/rg-jose-antonio-ribeiro.png");
    d.tipo = TipoDeDocumento::Identidade;
    EXPECT_EQ(destinoSugerido(d, {cartaoDosProprietarios({})}, true, {}, "", outraJanelaDosCartoes(m.vizinhos)),
              Destino());
    d.arquivo = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/rg-lucia-helena-mendes.pdf");
    EXPECT_EQ(destinoSugerido(d, {cartaoDosProprietarios({})}, true, {}, "", outraJanelaDosCartoes(m.vizinhos)),
              Destino(Marca::Confrontantes));
}

// A deed read is the property's own, read whole, or another property's,
// read by its final excerpt of at most 3 pages: one of 3 pages is still an
// excerpt, one of 4 is a whole deed whoever's it is.
TEST(FormaDaMatriculaLida, deOutroImovelETrechoAteTresPaginas)
{
    const OutraJanela donos{{"ANA LIMA"}, {"23456"}};
    const auto matricula = [](const char* numero, const char* titular) {
        QJsonObject resultado{{"tipo", "matricula"}};
        if (*numero)
            resultado.insert("campos", QJsonObject{{"matricula", numero}});
        if (*titular)
            resultado.insert("titulares", QJsonArray{QJsonObject{{"nome", titular}}});
        return resultado;
    };
    const struct
    {
        const char* caso;
        QJsonObject resultado;
        int paginas;
        const char* forma;
    } casos[] = {
        {"do imóvel, de uma página", matricula("23.456", ""), 1, "matricula"},
        {"do imóvel, de três páginas", matricula("23.456", "BETO SOUZA"), 3, "matricula"},
        {"de outro imóvel, de uma página", matricula("812", ""), 1, "matricula_final"},
        {"de outro imóvel, de três páginas", matricula("812", "ANA LIMA"), 3, "matricula_final"},
        {"de outro imóvel, de quatro páginas", matricula("812", ""), 4, "matricula"},
        {"sem número, de outra pessoa, de três páginas", matricula("", "BETO SOUZA"), 3, "matricula_final"},
        {"sem número, de outra pessoa, de quatro páginas", matricula("", "BETO SOUZA"), 4, "matricula"},
        {"sem número, de quem é dono, de três páginas", matricula("", "Ana Lima"), 3, "matricula"},
        {"nada diz de quem é", matricula("", ""), 3, "nenhuma"},
        {"não é matrícula", QJsonObject{{"tipo", "rg"}, {"campos", QJsonObject{{"matricula", "812"}}}}, 1, "nenhuma"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::optional<TipoDeDocumento> forma =
            formaDaMatriculaLida(leituraDoDocumento(c.resultado), donos, c.paginas);
        EXPECT_EQ(forma ? chaveDoTipo(*forma) : QStringLiteral("nenhuma"), QString::fromUtf8(c.forma));
    }
}

TEST(PodeSerAPessoa, mesmoPrimeiroNomeOuDoisNomesEmComum)
{
    const struct
    {
        const char* nome;
        const char* pessoa;
        bool pode;
    } casos[] = {
        {"ANTONIO CARLOS MENDES", "Antônio Carlos Mendes", true},
        {"Lúcia", "Lúcia Helena Mendes", true},                         // the first name
        {"Maria Ana Souza", "Ana Souza", true},                         // two words in common
        {"José Antônio Ribeiro", "Antônio Carlos Mendes", false},       // one word, not the first
        {"Carlos Eduardo Ribeiro", "Ana Beatriz Ribeiro Costa", false}, // a family's surname
        {"Zé da Silva", "José da Silva", false},                        // ZE and DA are too short
        {"", "Ana Souza", false},
        {"Ana Souza", "", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(podeSerAPessoa(QString::fromUtf8(c.nome), QString::fromUtf8(c.pessoa)), c.pode) << c.nome;
}

TEST(PessoasDosCartoes, titularesEConjugesComNome)
{
    const MesaDaAmostra m = mesaDaAmostra();
    EXPECT_EQ(pessoasDosCartoes(m.donos), (QStringList{"José Antônio Ribeiro", "Maria Aparecida Ribeiro",
                                                       "Ana Beatriz Ribeiro Costa", "Carlos Eduardo Ribeiro"}));
    EXPECT_TRUE(pessoasDosCartoes(m.vizinhos).contains("Lúcia Helena Mendes"));
    EXPECT_TRUE(pessoasDosCartoes({}).isEmpty());
}

// ------------------------------------------------------------ folder listing

class ArquivosDaPasta : public ::testing::Test
{
protected:
    QTemporaryDir raiz;

    QString criar(const QString& relativo)
    {
        const QString caminho = raiz.filePath(relativo);
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << relativo.toStdString();
        return caminho;
    }

    // The folders the listing opens, relative to the root ("" for the root).
    QStringList abertas;
    AoAbrirPasta contar()
    {
        return [this](const QString& pasta) { abertas.append(QDir(raiz.path()).relativeFilePath(pasta)); };
    }
    int maisFunda() const
    {
        int n = 0;
        for (const QString& p : abertas)
            n = std::max(n, p == "." || p.isEmpty() ? 0 : int(p.count('/')) + 1);
        return n;
    }
};

TEST_F(ArquivosDaPasta, cemArquivosDaoSessentaEmOrdem)
{
    QStringList criados;
    for (int i = 0; i < 100; ++i)
        criados.append(criar(QString(i % 2 ? "Doc%1.PDF" : "doc%1.jpg").arg(i, 3, 10, QChar('0'))));
    criar("leia-me.txt");
    const QStringList lista = arquivosDaPasta(raiz.path(), 60);
    ASSERT_EQ(lista.size(), 60);
    EXPECT_TRUE(std::is_sorted(lista.begin(), lista.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }));
    EXPECT_EQ(QSet<QString>(lista.begin(), lista.end()).size(), 60);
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
    criar(".oculto.txt");
    criar("x/y/z/fundo.txt");
    QStringList outros;
    const QStringList lista = arquivosDaPasta(raiz.path(), 60, contar(), &outros);
    EXPECT_EQ(lista, (QStringList{a, b, c, d})); // a before B: case does not count
    EXPECT_EQ(maisFunda(), 2);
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
    EXPECT_TRUE(arquivosDaPasta(raiz.path(), -1).isEmpty());
    EXPECT_EQ(arquivosDaPasta(raiz.filePath("a.pdf"), 60), QStringList());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
