// Where a document dropped on the wizard goes: the slot each kind fills,
// the destination suggested by its kind, its number and the person it names,
// on the test tables and on the sample farm's, and the readings that rule uses.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "records/assistente/Triagem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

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

// Namesakes on neighbour cards of their own: each item says which one he
// is, by the CPF his segment gives, else by his segments.
TEST(VagasParaTipo, homonimosDeOutrosCartoesDizemQualE)
{
    const std::vector<Cartao> vs = cartoesDosConfrontantes(QJsonDocument::fromJson(R"([
        {"indice": 0, "imovelTipo": 2, "nome": "José Souza", "cpf": "529.982.247-25"},
        {"indice": 1, "imovelTipo": 2, "nome": "José Souza", "cpf": "418.237.650-17"},
        {"indice": 2, "imovelTipo": 2, "nome": "José Souza", "deCodigo": "V3", "ateCodigo": "V4"},
        {"indice": 3, "imovelTipo": 2, "nome": "Ana Lima"}
    ])")
                                                               .array());
    QStringList rotulos;
    for (const auto& [chave, rotulo] : vagasParaTipo(TipoDeDocumento::Identidade, vs))
        rotulos.append(rotulo);
    EXPECT_EQ(rotulos, (QStringList{
                           "A · RG, RG+CPF ou CNH de José Souza (CPF 529.982.247-25)",
                           "B · RG, RG+CPF ou CNH de José Souza (CPF 418.237.650-17)",
                           "C · RG, RG+CPF ou CNH de José Souza (V3–V4)",
                           "D · RG, RG+CPF ou CNH de Ana Lima",
                       }));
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
                                  {c.daOutraJanela, {}, {}}),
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
    const OutraJanela donos{{"ANA LIMA"}, {"23456"}, {}};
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

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
