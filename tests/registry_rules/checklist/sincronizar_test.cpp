/*
 * Runs sincronizarChecklist against a simulated host and checks which checklist items it marks
 * ready, which registry-office requirements it appends or renames, what message it shows and how
 * often it saves. A test first fills the drawing with owners, property documents, title block or
 * earlier notes, then installs a checklist and fires the hook through disparar() or estadosApos().
 * The drawing is the shared state: the synchronisation receives nothing but the host, reads its
 * input from there and writes the list back. Setup must therefore be finished before the hook is
 * fired.
 */
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>

#include "ApoioArquivosTeste.h"
#include "ApoioNotaComFaltas.h"
#include "HostSimulado.h"
#include "records/FichasDesenho.h"
#include "registry_rules/checklist/Checklist.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// With the defaults the document has no fields and an invalid date, which is enough where its type
// alone makes an item ready.
Documento documento(TipoDoc tipo, const QMap<QString, QString>& campos = {}, const QDate& data = {})
{
    Documento d;
    d.tipo = tipo;
    d.campos = campos;
    d.data = data;
    return d;
}

// One owner: the host's row and the documents of the stored card.
struct Dono
{
    QString nome, cpf, rg, estadoCivil;
    // These go to the stored card, while the fields above go to the host's row. An owner without
    // documents still gets a card, an empty one.
    std::vector<Documento> documentos;
};

// An RG read with the row's number: the owner's RG is green.
Documento rgDe(const Dono& d)
{
    return documento(TipoDoc::Rg, {{"nome", d.nome}, {"rg", d.rg}});
}

// The CPF counterpart of rgDe: it repeats the number of the row, which is what makes the owner's
// CPF green.
Documento cpfDe(const Dono& d)
{
    return documento(TipoDoc::Cpf, {{"nome", d.nome}, {"cpf", d.cpf}});
}

// The synchronisation the host's checklist hook runs, on a drawing of the
// stand-in host; every test starts from an empty data folder.
class Checklist : public DadosNovos
{
protected:
    HostSimulado host;

    // The host takes ownership of the drawing, so the pointer from desenho() is borrowed and must
    // not be kept across another definirDesenho().
    void SetUp() override { host.definirDesenho(std::make_unique<DesenhoSimulado>()); }

    DesenhoSimulado* desenho() { return host.desenho(); }

    // Replaces all owners, writing row i of the host's table and card i from the same entry. A
    // later call in the same test leaves nothing of the earlier owners behind.
    void donos(const std::vector<Dono>& lista)
    {
        QJsonArray linhas;
        // The stored cards are read first and only the owners cleared, so property documents set
        // earlier by documentosDoImovel() survive the save.
        FichasDoDesenho fichas = lerFichas(desenho());
        fichas.proprietarios.clear();
        for (size_t i = 0; i < lista.size(); ++i) {
            const Dono& d = lista[i];
            linhas.append(QJsonObject{{"titular", QJsonObject{{"nome", d.nome}, {"cpf", d.cpf}, {"rg", d.rg}}},
                                      {"estadoCivil", d.estadoCivil}});
            Ficha f;
            f.titulo = d.nome;
            // Ties the card to its row by position: the first card carries 0 and belongs to the
            // first row appended above.
            f.indiceGeo = int(i);
            f.documentos = d.documentos;
            fichas.proprietarios.push_back(f);
        }
        desenho()->definirProprietarios(linhas);
        gravarFichas(desenho(), fichas);
    }

    // Changes the property's card alone and keeps the owners, so this and donos() can be called in
    // either order.
    void documentosDoImovel(const std::vector<Documento>& documentos)
    {
        FichasDoDesenho fichas = lerFichas(desenho());
        fichas.imovel.documentos = documentos;
        gravarFichas(desenho(), fichas);
    }

    // Runs the synchronisation as the hook does; returns the messages it showed.
    QStringList disparar()
    {
        // The host accumulates messages over the whole test. Remembering the count lets mid()
        // return just those of this run, so a test can fire the hook several times and check each
        // run separately.
        const qsizetype antes = host.mensagens().size();
        sincronizarChecklist(&host);
        return host.mensagens().mid(antes);
    }

    // The state of each item, by name, after one call of the hook.
    QMap<QString, int> estadosApos(const QJsonArray& itens)
    {
        // Installs a fresh list on each call, so states left by an earlier case do not carry over.
        // The result is keyed by name: items that share a name would collapse into the last one,
        // and a name that is absent reads as 0, the same as pending.
        desenho()->definirChecklist(itens);
        disparar();
        QMap<QString, int> estados;
        for (const QJsonValue& v : desenho()->lerChecklist())
            estados.insert(v.toObject().value("nome").toString(), v.toObject().value("estado").toInt());
        return estados;
    }
};

// One married and one single owner, both without documents. Tests copy them and add what a case
// needs.
const Dono kAna{"Ana Souza", "529.982.247-25", "12.345.678 SSP/SP", "casada", {}};
const Dono kBruno{"Bruno Dias", "111.444.777-35", "9.876.543 SSP/GO", "solteiro", {}};

// The owners' RG and CPF items in those states.
QJsonArray rgECpf(int rg, int cpf)
{
    return {itemDoChecklist("Proprietários", "RG", rg), itemDoChecklist("Proprietários", "CPF", cpf)};
}

// Ana with her RG and CPF green; Bruno with his RG green, his CPF typed only (yellow).
std::vector<Dono> anaVerdeEBrunoSemCpf()
{
    Dono ana = kAna;
    ana.documentos = {rgDe(ana), cpfDe(ana)};
    Dono bruno = kBruno;
    bruno.documentos = {rgDe(bruno)};
    return {ana, bruno};
}

TEST_F(Checklist, rgECpfProntosSoQuandoVerdesEmTodosOsProprietarios)
{
    donos(anaVerdeEBrunoSemCpf());

    desenho()->definirChecklist(rgECpf(0, 0));
    // The first number in the message counts items marked ready, the second counts items appended.
    // Both owners have a green RG, so that item is marked; one CPF is merely typed, so the CPF
    // item stays pending.
    EXPECT_EQ(disparar(), QStringList{kMensagemDoChecklist.arg(1).arg(0)});
    EXPECT_EQ(desenho()->lerChecklist(), rgECpf(1, 0));
    EXPECT_EQ(desenho()->gravacoesDoChecklist(), 1);
}

// An owner who left the host's table keeps a card, detached, which holds
// no item back: the RG and CPF are ready when every owner still in the
// table has them green.
TEST_F(Checklist, proprietarioForaDaTabelaNaoSeguraONemAprontaItem)
{
    donos(anaVerdeEBrunoSemCpf());
    gravarFichas(desenho(), fichasAtualizadas(desenho()));                            // the cards have met their rows
    desenho()->definirProprietarios(QJsonArray{desenho()->lerProprietarios().at(0)}); // Bruno left
    // Makes sure the second card really is detached. Otherwise the expectation below would not be
    // testing the rule about owners who left the table.
    ASSERT_TRUE(fichasAtualizadas(desenho()).proprietarios.at(1).foraDaTabela);

    desenho()->definirChecklist(rgECpf(0, 0));
    disparar();
    EXPECT_EQ(desenho()->lerChecklist(), rgECpf(1, 1));
}

// With no owners, a check that every owner has a document would hold trivially. The items must
// stay pending all the same, with no message and no save.
TEST_F(Checklist, semProprietarioNadaDosDonosFicaPronto)
{
    const QJsonArray itens{itemDoChecklist("P", "RG", 0), itemDoChecklist("P", "CPF", 0),
                           itemDoChecklist("P", "Certidão de casamento", 0)};
    desenho()->definirChecklist(itens);
    EXPECT_TRUE(disparar().isEmpty());
    EXPECT_EQ(desenho()->lerChecklist(), itens);
    EXPECT_EQ(desenho()->gravacoesDoChecklist(), 0);
}

// The certificate is required of each married owner and ignored for single ones. If nobody is
// married the item stays pending rather than becoming ready for lack of anyone to check.
TEST_F(Checklist, certidaoDeCasamentoDeCadaProprietarioCasado)
{
    const Documento certidao = documento(TipoDoc::Casamento, {{"nome", kAna.nome}, {"estadoCivil", "casada"}});
    Dono casadaComCertidao = kAna;
    casadaComCertidao.documentos = {rgDe(kAna), certidao};
    Dono casadaSemCertidao = kAna;
    casadaSemCertidao.documentos = {rgDe(kAna)};
    Dono casadaSemDocumentos = kAna;
    Dono solteira = kAna;
    solteira.estadoCivil = "solteira";
    // This owner holds a certificate whose own field says married, yet the row says single. The
    // case shows that the row's marital status decides.
    solteira.documentos = {certidao};

    const struct
    {
        const char* caso;
        std::vector<Dono> donos;
        int estado;
    } casos[] = {
        {"casada com a certidão e um solteiro", {casadaComCertidao, kBruno}, 1},
        {"casada sem a certidão", {casadaSemCertidao, kBruno}, 0},
        {"casada sem nenhum documento", {casadaSemDocumentos}, 0},
        {"ninguém casado", {solteira, kBruno}, 0},
    };
    for (const auto& c : casos) {
        donos(c.donos);
        EXPECT_EQ(
            estadosApos({itemDoChecklist("Proprietários", "Certidão de Casamento", 0)}).value("Certidão de Casamento"),
            c.estado)
            << c.caso;
    }
}

// The limit is inclusive: with a validity of 30 days, a document 30 days old is ready and one 31
// days old is not. A missing date is never ready, while a date five days ahead is.
TEST_F(Checklist, matriculaProntaAteOUltimoDiaDaValidade)
{
    // The synchronisation is not handed a date, so the cases are built relative to the current day
    // instead of using fixed dates.
    const QDate hoje = QDate::currentDate();
    const struct
    {
        const char* caso;
        QDate data;
        int validade;
        int estado;
    } casos[] = {
        {"exatamente na validade", hoje.addDays(-30), 30, 1},
        {"um dia mais velha", hoje.addDays(-31), 30, 0},
        {"sem data", QDate(), 30, 0},
        {"datada depois de hoje", hoje.addDays(5), 30, 1},
        {"validade de 90 dias das configurações", hoje.addDays(-90), 90, 1},
        {"um dia além dos 90", hoje.addDays(-91), 90, 0},
    };
    for (const auto& c : casos) {
        // Starts from the current settings and changes just the validity. It has to be saved
        // before the hook runs, because the synchronisation is not passed the value.
        ConfigZelvar cfg = config();
        cfg.validadeMatriculaDias = c.validade;
        ASSERT_TRUE(gravarConfig(cfg));
        documentosDoImovel({documento(TipoDoc::Matricula, {{"matricula", "23.456"}}, c.data)});
        EXPECT_EQ(estadosApos({itemDoChecklist("Imóvel", "Matrícula", 0)}).value("Matrícula"), c.estado) << c.caso;
    }
}

// Names match as a whole after case, accents and dots are evened out: "C.A.R." matches CAR, but
// "ITR" alone does not match "ITR/CND" even though an ITR document is on file.
TEST_F(Checklist, nomesComparadosNaFormaDeComparacao)
{
    documentosDoImovel({documento(TipoDoc::Itr), documento(TipoDoc::Ccir), documento(TipoDoc::Car)});
    // The reconstitution item depends on this flag in the drawing's data, not on a document of the
    // property.
    desenho()->definirDados("zelvarReconstituicao", QJsonObject{{"estudoGerado", true}});
    const QMap<QString, int> estados = estadosApos({
        itemDoChecklist("Imóvel", "ITR/CND", 0),
        itemDoChecklist("Imóvel", "ITR", 0),
        itemDoChecklist("Imóvel", " itr / cnd ", 0),
        itemDoChecklist("Imóvel", "ccir.", 0),
        itemDoChecklist("Imóvel", "C.A.R.", 0),
        itemDoChecklist("Imóvel", "Reconstituição da Poligonal", 0),
        itemDoChecklist("Imóvel", "Reconstituição", 0),
    });
    EXPECT_EQ(estados.value("ITR/CND"), 1);
    EXPECT_EQ(estados.value("ITR"), 0);
    EXPECT_EQ(estados.value(" itr / cnd "), 0) << "os espaços em volta da barra ficam";
    EXPECT_EQ(estados.value("ccir."), 1);
    EXPECT_EQ(estados.value("C.A.R."), 1);
    EXPECT_EQ(estados.value("Reconstituição da Poligonal"), 1);
    EXPECT_EQ(estados.value("Reconstituição"), 0);
}

// The text "true", the number 1, false and null all leave the item pending; nothing is converted
// to a boolean.
TEST_F(Checklist, estudoDaReconstituicaoSoComVerdadeiroBooleano)
{
    for (const QJsonValue& valor : {QJsonValue("true"), QJsonValue(1), QJsonValue(false), QJsonValue()}) {
        desenho()->definirDados("zelvarReconstituicao", QJsonObject{{"estudoGerado", valor}});
        EXPECT_EQ(estadosApos({itemDoChecklist("Peças", "Reconstituição da poligonal", 0)})
                      .value("Reconstituição da poligonal"),
                  0);
    }
}

// Only an item in state 0 may change, and only to 1. The RG in state 2 and the CCIR in state 7
// have their documents but keep their state, and entries that are not objects or lack a text name
// pass through in place.
TEST_F(Checklist, soItensPendentesMudamOutrosSeguemIntactos)
{
    Dono ana = kAna;
    ana.documentos = {rgDe(ana), cpfDe(ana)};
    donos({ana});
    documentosDoImovel({documento(TipoDoc::Ccir)});

    QJsonObject comChaves = itemDoChecklist("Proprietários", "CPF", 0);
    comChaves.insert("id", 17);
    comChaves.insert("obs", "conferir original");
    const QJsonArray itens{
        itemDoChecklist("Proprietários", "RG", 2),
        comChaves,
        itemDoChecklist("Imóvel", "CAR", 1), // ready in the host although its document is gone
        itemDoChecklist("Imóvel", "CCIR", 7),
        QJsonValue("um texto"),
        QJsonValue(42),
        QJsonObject{{"grupo", "Imóvel"}, {"estado", 0}},
        QJsonObject{{"grupo", "Imóvel"}, {"nome", 5}, {"estado", 0}},
    };
    desenho()->definirChecklist(itens);
    EXPECT_EQ(disparar(), QStringList{kMensagemDoChecklist.arg(1).arg(0)});

    QJsonArray esperado = itens;
    // The expected list is the input with entry 1 alone replaced. Comparing the whole array also
    // proves that the order, the extra keys id and obs, and the odd entries survived.
    comChaves.insert("estado", 1);
    esperado.replace(1, comChaves);
    EXPECT_EQ(desenho()->lerChecklist(), esperado);
}

TEST_F(Checklist, exigenciaDoCartorioAcrescentadaDepoisRenomeada)
{
    desenho()->definirBloco(QJsonObject{{"cns", "025478"}, {"municipioComarca", "Silvânia/GO"}, {"estado", "GO"}});
    // The two notes spell the office number differently and the second has no comarca, yet both
    // count for the block's cns. With one missing document in each, the item says 2.
    guardarNotaComFaltas("02.547-8", "Silvânia", "GO", 1);
    guardarNotaComFaltas("025478", "", "", 1);
    const QJsonArray antes{itemDoChecklist("Imóvel", "Planta", 1)};
    desenho()->definirChecklist(antes);

    EXPECT_EQ(disparar(), QStringList{kMensagemDoChecklist.arg(0).arg(1)});
    const QString duasVezes = kDocumentoFaltando + " 2 vez(es) neste cartório";
    EXPECT_EQ(desenho()->lerChecklist(), (QJsonArray{antes[0], itemDoChecklist(kGrupoDoCartorio, duasVezes, 0)}));

    // Right after, nothing is left to change.
    EXPECT_TRUE(disparar().isEmpty());
    // The counter covers saves made by the synchronisation, not the lists installed by
    // definirChecklist(). It stays at 1 because the second run found nothing to change.
    EXPECT_EQ(desenho()->gravacoesDoChecklist(), 1);

    // The engineer set it ready; a third note renames it in place.
    desenho()->definirChecklist(QJsonArray{antes[0], itemDoChecklist(kGrupoDoCartorio, duasVezes, 1)});
    guardarNotaComFaltas("025478", "Silvânia", "GO", 1);
    // A rename counts neither as marked nor as appended, so both numbers are 0, but the message is
    // still shown and the list saved. The ready state set by hand is kept.
    EXPECT_EQ(disparar(), QStringList{kMensagemDoChecklist.arg(0).arg(0)});
    EXPECT_EQ(
        desenho()->lerChecklist(),
        (QJsonArray{antes[0], itemDoChecklist(kGrupoDoCartorio, kDocumentoFaltando + " 3 vez(es) neste cartório", 1)}));
    EXPECT_EQ(desenho()->gravacoesDoChecklist(), 2);
}

// An item belongs to the category when its name begins with the category's text, whatever its
// group. The first such item gets the new wording and keeps its group and state; a second one is
// left as it is, and nothing is appended.
TEST_F(Checklist, itemDigitadoComOMesmoComecoEhODaCategoria)
{
    desenho()->definirBloco(QJsonObject{{"cns", "025478"}, {"municipioComarca", "Silvânia/GO"}});
    guardarNotaComFaltas("025478", "Silvânia", "GO", 2);
    const QJsonArray itens{itemDoChecklist("Minhas pendências", kDocumentoFaltando + " (ver a nota de março)", 1),
                           itemDoChecklist("Outros", kDocumentoFaltando + " outra vez", 0)};
    desenho()->definirChecklist(itens);

    EXPECT_EQ(disparar(), QStringList{kMensagemDoChecklist.arg(0).arg(0)});
    EXPECT_EQ(desenho()->lerChecklist(),
              (QJsonArray{itemDoChecklist("Minhas pendências", kDocumentoFaltando + " 2 vez(es) neste cartório", 1),
                          itens[1]}));

    // Letter case counts: this one is not the category's item.
    desenho()->definirChecklist(QJsonArray{itemDoChecklist("Outros", "documento faltando \u2014 já exigido", 0)});
    // The differently cased item is not recognised, so a new one is appended and the list grows
    // from one entry to two.
    EXPECT_EQ(disparar(), QStringList{kMensagemDoChecklist.arg(0).arg(1)});
    EXPECT_EQ(desenho()->lerChecklist().size(), 2);
}

// Neither note carries the block's cns, so only the comarca can match. "São José - SP" and "SAO
// JOSE" agree once accents, case and the state suffix are set aside, and the wording changes from
// the office to the comarca.
TEST_F(Checklist, exigenciaDaComarcaDizNestaComarca)
{
    desenho()->definirBloco(QJsonObject{{"cns", "111111"}, {"municipioComarca", "São José - SP"}, {"estado", "SP"}});
    guardarNotaComFaltas("999999", "SAO JOSE", "", 2);   // same comarca, no UF: counted
    guardarNotaComFaltas("999999", "São José", "SP", 5); // carries a UF: not counted here
    desenho()->definirChecklist(QJsonArray{});

    EXPECT_EQ(disparar(), QStringList{kMensagemDoChecklist.arg(0).arg(1)});
    EXPECT_EQ(desenho()->lerChecklist(),
              (QJsonArray{itemDoChecklist(kGrupoDoCartorio, kDocumentoFaltando + " 2 vez(es) nesta comarca", 0)}));
}

// Without a title block there is no office or comarca to look up. A note whose own fields are
// empty must not match on that emptiness, and with no CCIR document on file there is nothing to
// mark either.
TEST_F(Checklist, semBlocoNenhumaExigenciaSoMarcas)
{
    guardarNotaComFaltas("", "", "", 3);
    desenho()->definirChecklist(QJsonArray{itemDoChecklist("Imóvel", "CCIR", 0)});
    EXPECT_TRUE(disparar().isEmpty());
    EXPECT_EQ(desenho()->gravacoesDoChecklist(), 0);
}

TEST_F(Checklist, semDesenhoNadaAconteceNemMensagem)
{
    // Removes the drawing installed by SetUp(). The fixture helpers that go through desenho()
    // cannot be used after this point.
    host.definirDesenho(nullptr);
    EXPECT_TRUE(disparar().isEmpty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
