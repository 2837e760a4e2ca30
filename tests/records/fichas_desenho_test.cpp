/*
 * Checks how cards kept in a drawing are read, written and brought into line with the host's
 * tables. lerFichas and gravarFichas move them in and out of the drawing's data, juntar merges one
 * stored card with one built from a host row, and fichasAtualizadas does the work for whole
 * tables, returning one card per row followed by the cards that found none. Pairing goes by person
 * and not by bare row number, and an accepted value lasts while the host stands still. Most tests
 * store cards first, edit the host, merge, and look at titles, indexes and document ids.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ApoioDocumentos.h"
#include "DesenhoSimulado.h"
#include "records/FichasDesenho.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

QJsonObject json(const char* texto)
{
    return QJsonDocument::fromJson(texto).object();
}

// Shows each card as title@index, so one comparison covers order, title and row; @-1 marks a card
// without a row number.
QStringList titulos(const std::vector<Ficha>& fichas)
{
    QStringList l;
    for (const Ficha& f : fichas)
        l << QStringLiteral("%1@%2").arg(f.titulo).arg(f.indiceGeo);
    return l;
}

// Reads first so that the property card in the drawing is kept while both lists are replaced. It
// makes a single write to zelvarDocumentos, which matters to tests that count writes.
void guardar(DesenhoSimulado& desenho, std::vector<Ficha> donos, std::vector<Ficha> vizinhos = {})
{
    FichasDoDesenho f = lerFichas(&desenho);
    f.proprietarios = std::move(donos);
    f.confrontantes = std::move(vizinhos);
    gravarFichas(&desenho, f);
}

// The identifier has eight digits, six digits and four lowercase hex digits, joined by hyphens. It
// is made on the first request and written once; the second call returns the stored one without
// another write.
TEST(ProjetoNoDesenho, identificadorCriadoUmaVezEGuardado)
{
    DesenhoSimulado desenho;
    const QString id = imovelDoDesenho(&desenho);
    EXPECT_TRUE(QRegularExpression("^\\d{8}-\\d{6}-[0-9a-f]{4}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(desenho.lerDados("zelvarProjeto"), QJsonObject({{"imovel", id}}));
    EXPECT_EQ(imovelDoDesenho(&desenho), id);
    EXPECT_EQ(desenho.gravacoesDe("zelvarProjeto"), 1);

    DesenhoSimulado branco;
    // Two spaces are not an empty text, so they count as an identifier already given and are
    // returned as they stand, with nothing written.
    branco.definirDados("zelvarProjeto", json(R"({"imovel": "  "})"));
    EXPECT_EQ(imovelDoDesenho(&branco), "  ");
    EXPECT_EQ(branco.gravacoesDe("zelvarProjeto"), 0);

    EXPECT_EQ(imovelDoDesenho(nullptr), "");
}

TEST(ProjetoNoDesenho, oOrcamentoDoProjetoFicaQuandoOIdentificadorEhCriado)
{
    DesenhoSimulado desenho;
    const QJsonObject orcamento = json(R"({"id": "orc-1", "cliente": "Ana", "trechos": [1, 2]})");
    // zelvarProjeto is shared with other data, so creating the identifier must add its key to the
    // object found there. Writing a new object with the identifier alone would lose the budget and
    // the unrelated key.
    desenho.definirDados("zelvarProjeto", QJsonObject({{"orcamento", orcamento}, {"outra", 3}}));
    const QString id = imovelDoDesenho(&desenho);
    const QJsonObject projeto = desenho.lerDados("zelvarProjeto");
    EXPECT_EQ(projeto.value("imovel").toString(), id);
    EXPECT_EQ(projeto.value("orcamento").toObject(), orcamento);
    EXPECT_EQ(projeto.value("outra"), QJsonValue(3));
}

TEST(FichasNoDesenho, gravadasELidasDeVolta)
{
    DesenhoSimulado desenho;
    FichasDoDesenho f = lerFichas(&desenho);
    // With nothing stored, reading still gives a usable property card with its role, title and
    // index -1, so callers need no special case for a new drawing.
    EXPECT_EQ(f.imovel.papel, Papel::Imovel);
    EXPECT_EQ(f.imovel.titulo, "Imóvel");
    EXPECT_EQ(f.imovel.indiceGeo, -1);
    EXPECT_TRUE(f.proprietarios.empty() && f.confrontantes.empty());

    // Wrong on purpose: reading must put the property card's role and title back to their fixed
    // values while keeping what was confirmed on it. Cards in the lists get no such correction, as
    // Ana's role shows.
    f.imovel.papel = Papel::Confrontante;
    f.imovel.titulo = "Outro título";
    f.imovel.confirmados.insert("denominacao", "Fazenda");
    f.proprietarios = {cartao(Papel::Confrontante, "Ana", 0, "d1"), cartao(Papel::Detentor, "Bruno", -1)};
    f.confrontantes = {cartao(Papel::Confrontante, "Carlos", 3, "d2")};
    gravarFichas(&desenho, f);
    const QJsonObject bloco = desenho.lerDados("zelvarDocumentos");
    // QJsonObject keeps its keys sorted, so the expected list is alphabetical and does not follow
    // the order of writing.
    EXPECT_EQ(bloco.keys(), QStringList({"confrontantes", "imovel", "proprietarios"}));

    const FichasDoDesenho lidas = lerFichas(&desenho);
    EXPECT_EQ(lidas.imovel.papel, Papel::Imovel);
    EXPECT_EQ(lidas.imovel.titulo, "Imóvel");
    EXPECT_EQ(lidas.imovel.confirmados.value("denominacao"), "Fazenda");
    EXPECT_EQ(titulos(lidas.proprietarios), QStringList({"Ana@0", "Bruno@-1"}));
    EXPECT_EQ(lidas.proprietarios[0].papel, Papel::Confrontante); // stored papel of a list card stays
    EXPECT_EQ(lidas.proprietarios[0].documentos.at(0).id, "d1");
    EXPECT_EQ(titulos(lidas.confrontantes), QStringList({"Carlos@3"}));

    gravarFichas(nullptr, f); // nothing to write to
    EXPECT_TRUE(lerFichas(nullptr).proprietarios.empty());
    EXPECT_EQ(fichasAtualizadas(nullptr).imovel.titulo, "Imóvel");
}

TEST(FichasNoDesenho, blocoDoDesenhoComTiposErradosNaoDerruba)
{
    DesenhoSimulado desenho;
    // Each part fails on its own: a text in place of the property gives the default card, and an
    // object in place of a list gives an empty list. The 3 inside an array still yields a blank
    // card, so the entry after it keeps its position.
    desenho.definirDados(
        "zelvarDocumentos",
        json(R"({"imovel": "texto", "proprietarios": {"a": 1}, "confrontantes": [3, {"titulo": "X"}]})"));
    const FichasDoDesenho f = lerFichas(&desenho);
    EXPECT_EQ(f.imovel.titulo, "Imóvel");
    EXPECT_TRUE(f.proprietarios.empty());
    EXPECT_EQ(titulos(f.confrontantes), QStringList({"@-1", "X@-1"}));
}

TEST(JuntarComOHost, valorTrocadoNoHostPerdeOAceite)
{
    Ficha guardada = cartao(Papel::Detentor, "Ana", 0, "d1");
    // All three values are accepted, and the card has no note of what the host held before. The
    // merge then has just the two current values to compare.
    guardada.confirmados = {{"cpf", "529.982.247-25"}, {"profissao", "agricultora"}, {"rg", "123"}};
    guardada.aceitos = {"cpf", "rg", "profissao"};

    // The host agrees on cpf, differs on rg and is silent on profissao. So rg becomes 456 and
    // loses its acceptance, while the other two keep theirs; an absence is no change when the host
    // was not known to hold the value.
    Ficha nova =
        fichaDoDetentor(json(R"({"titular": {"nome": "Ana Souza", "cpf": "529.982.247-25", "rg": "456"}})"), 2);
    juntar(guardada, nova);
    EXPECT_EQ(guardada.confirmados.value("cpf"), "529.982.247-25");
    EXPECT_EQ(guardada.confirmados.value("rg"), "456");
    EXPECT_EQ(guardada.confirmados.value("profissao"), "agricultora");
    EXPECT_EQ(guardada.aceitos, (QSet<QString>{"cpf", "profissao"}));
    EXPECT_EQ(guardada.titulo, "Ana Souza");
    EXPECT_EQ(guardada.indiceGeo, 2);
    EXPECT_EQ(guardada.papel, Papel::Detentor);
    ASSERT_EQ(guardada.documentos.size(), 1u);
    EXPECT_EQ(guardada.documentos[0].id, "d1");

    // The row number does follow the incoming card, even down to -1, while an empty title is not
    // taken over.
    juntar(guardada, Ficha{}); // an empty title keeps the stored one
    EXPECT_EQ(guardada.titulo, "Ana Souza");
    EXPECT_EQ(guardada.indiceGeo, -1);
}

// One field of a stored card against the host's row: what the engineer
// accepted stays while the host holds what it held when the card last met
// it, or gives it back as sent; a value changed or emptied in the host
// since wins, and the card's is kept to say so.
TEST(JuntarComOHost, oQueOHostMudouDepoisDoAceiteVenceEFicaMarcado)
{
    // Texts are compared by what they mean for the key, so 33,3 and 33,30 are the same share and
    // go and GO the same state. Each case then sets three things against each other: the card's
    // value, what the host held at the last meeting, and what it holds now.
    const struct
    {
        const char* protege;
        const char* chave;
        const char* guardado; // empty: the card has no value
        bool aceito;
        const char* noQuarvel; // null: the card never met the host
        const char* doHost;    // null: the row holds none
        const char* fica;
        bool aceitoDepois;
        const char* alterado; // the engineer's value kept; null: none
    } casos[] = {
        {"enviado e devolvido com outras casas", "percentual", "33,3", true, "50,00", "33,30", "33,3", true, nullptr},
        {"enviado e devolvido como digitado", "percentual", "33,333", true, "33,333", "33,333", "33,333", true,
         nullptr},
        {"aceito e ainda não enviado, o Quarvel intocado", "percentual", "33,333", true, "50,00", "50,00", "33,333",
         true, nullptr},
        {"enviado e depois mudado no Quarvel", "percentual", "33,333", true, "33,333", "40,00", "40,00", false,
         "33,333"},
        {"aceito e mudado no Quarvel antes do envio", "percentual", "33,333", true, "50,00", "60,00", "60,00", false,
         "33,333"},
        {"aceito numa ficha que nunca encontrou o Quarvel", "percentual", "33,333", true, nullptr, "50,00", "50,00",
         false, "33,333"},
        {"valor do próprio Quarvel não aceito segue o Quarvel", "percentual", "50,00", false, "50,00", "40,00", "40,00",
         false, nullptr},
        {"condição enviada e mudada no Quarvel", "condicao", "Usufrutuário", true, "Usufrutuário", "Proprietário",
         "Proprietário", false, "Usufrutuário"},
        {"UF enviada em minúsculas volta em sigla", "uf", "go", true, "GO", "GO", "go", true, nullptr},
        {"UF enviada e mudada no Quarvel", "uf", "go", true, "GO", "MG", "MG", false, "go"},
        {"nome aceito e ainda não enviado", "nome", "Ana Maria", true, "Ana", "Ana", "Ana Maria", true, nullptr},
        {"condição que a ficha não tinha vem do Quarvel", "condicao", "", false, nullptr, "Proprietário",
         "Proprietário", false, nullptr},
        {"aceito e apagado no Quarvel", "endereco", "Rua A, 1", true, "Rua A, 1", nullptr, "(nenhum)", false,
         "Rua A, 1"},
        {"enviado e apagado no Quarvel", "percentual", "33,333", true, "33,333", nullptr, "(nenhum)", false, "33,333"},
        {"do Quarvel, não aceito, e apagado lá", "profissao", "agricultora", false, "agricultora", nullptr, "(nenhum)",
         false, "agricultora"},
        {"apagado no Quarvel sem valor na ficha lembra o do Quarvel", "uf", "", false, "GO", nullptr, "(nenhum)", false,
         "GO"},
        {"aceito e nunca no Quarvel espera o envio", "profissao", "agricultora", true, nullptr, nullptr, "agricultora",
         true, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        const QString chave = QString::fromUtf8(c.chave);
        Ficha guardada = cartao(Papel::Detentor, "Ana", 0);
        // An empty text in the table means that the key is absent, not that an empty value is
        // stored, and the merge can treat those two differently.
        if (*c.guardado)
            guardada.confirmados.insert(chave, QString::fromUtf8(c.guardado));
        if (c.aceito)
            guardada.aceitos.insert(chave);
        if (c.noQuarvel)
            guardada.noQuarvel.insert(chave, QString::fromUtf8(c.noQuarvel));
        // Stands for the card built from the host's row; a null doHost leaves the key out, as a
        // row without that field would.
        Ficha nova = cartao(Papel::Detentor, "Ana", 0);
        if (c.doHost)
            nova.confirmados.insert(chave, QString::fromUtf8(c.doHost));

        // Taking the case changed before the send: the card has 33,333, the host was last seen
        // with 50,00 and now holds 60,00. The host moved, so 60,00 wins, the acceptance goes and
        // 33,333 is kept in alteradosNoQuarvel. Had the host stayed at 50,00, the card's value
        // would have remained.
        juntar(guardada, nova);
        // The default text tells a key that was removed from one left behind with an empty value.
        EXPECT_EQ(guardada.confirmados.value(chave, QStringLiteral("(nenhum)")), QString::fromUtf8(c.fica));
        EXPECT_EQ(guardada.aceitos.contains(chave), c.aceitoDepois);
        EXPECT_EQ(guardada.alteradosNoQuarvel.keys(), (c.alterado ? QStringList{chave} : QStringList{}));
        // QString::fromUtf8 turns a null pointer into a null string, which compares equal to the
        // empty text that value returns for a missing key.
        EXPECT_EQ(guardada.alteradosNoQuarvel.value(chave), QString::fromUtf8(c.alterado));
        // What the next merge compares with.
        EXPECT_EQ(guardada.noQuarvel.keys(), (c.doHost ? QStringList{chave} : QStringList{}));
        // The note takes the host's present value in the host's own form even when the card's
        // value wins. After 33,3 meets 33,30 the card shows 33,3 and the note says 33,30.
        EXPECT_EQ(guardada.noQuarvel.value(chave), QString::fromUtf8(c.doHost));
    }
}

// The title follows the name the card holds from the host: not the host's
// when the engineer's accepted name waits for the send, and a segment
// without a name titles only a card without one of its own.
TEST(JuntarComOHost, tituloSegueONomeQueAFichaGuardaDoHost)
{
    // A title made from a segment's number and vertices is replaceable, so it gives way when the
    // segment is renumbered from V2 to V3. A person's name such as Rosa Prado is not replaced by
    // such a title.
    const struct
    {
        const char* protege;
        const char* titulo;
        const char* nomeAceito; // null: none
        const char* nomeNoHost; // null: the row names nobody
        const char* tituloDoHost;
        const char* fica;
    } casos[] = {
        {"o host renomeia", "Ana", nullptr, "Ana Souza", "Ana Souza", "Ana Souza"},
        {"o nome do engenheiro espera o envio", "Ana Maria", "Ana Maria", "Ana", "Ana", "Ana Maria"},
        {"trecho sem nome não tira o nome de um documento", "Rosa Prado", nullptr, nullptr, "Trecho 1 (V1 a V2)",
         "Rosa Prado"},
        {"trecho sem nome renumerado", "Trecho 1 (V1 a V2)", nullptr, nullptr, "Trecho 1 (V1 a V3)",
         "Trecho 1 (V1 a V3)"},
        {"ficha sem título", "", nullptr, nullptr, "Trecho 2 (V2 a V3)", "Trecho 2 (V2 a V3)"},
        {"sem título do host fica o guardado", "Ana", nullptr, nullptr, "", "Ana"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        Ficha guardada = cartao(Papel::Confrontante, QString::fromUtf8(c.titulo), 0);
        if (c.nomeAceito) {
            guardada.confirmados.insert("nome", QString::fromUtf8(c.nomeAceito));
            guardada.aceitos.insert("nome");
            // The note equals the host's current name, which tells the merge that the host has not
            // moved and that the accepted name is still waiting to be sent.
            guardada.noQuarvel.insert("nome", QString::fromUtf8(c.nomeNoHost));
        }
        Ficha nova = cartao(Papel::Confrontante, QString::fromUtf8(c.tituloDoHost), 0);
        // Title and name are set apart on purpose: a segment nobody is named on still brings a
        // title, and the merge has to look at the missing name to know that the title is a
        // generated one.
        if (c.nomeNoHost)
            nova.confirmados.insert("nome", QString::fromUtf8(c.nomeNoHost));
        juntar(guardada, nova);
        EXPECT_EQ(guardada.titulo, QString::fromUtf8(c.fica));
    }
}

TEST(JuntarComOHost, proprietariosPelaPessoaNuncaPeloNumeroDaLinha)
{
    DesenhoSimulado desenho;
    desenho.definirProprietarios(jsonArray(R"([{"titular": {"nome": "Ana"}}, {"titular": {"nome": "Bruno"}},
        {"titular": {"nome": "Carla Dias"}}])"));
    // Has no row number, so the name alone must find Carla's row. The comparison disregards case,
    // the doubled space and the final full stop.
    Ficha semLinha = cartao(Papel::Confrontante, "CARLA  DIAS.", -1, "d2");
    guardar(desenho, {cartao(Papel::Confrontante, "ana", 0, "d1"), semLinha, cartao(Papel::Confrontante, "Zé", 1, "d3"),
                      cartao(Papel::Detentor, "Rui", -1, "d4")});

    const FichasDoDesenho f = fichasAtualizadas(&desenho);
    // Cards come back in the order of the host's rows, followed by the ones left without a row in
    // their stored order. The positions used below depend on this, hence the assertion instead of
    // a plain expectation.
    ASSERT_EQ(titulos(f.proprietarios), QStringList({"Ana@0", "Bruno@1", "Carla Dias@2", "Zé@-1", "Rui@-1"}));
    EXPECT_EQ(f.proprietarios[0].documentos.at(0).id, "d1");
    EXPECT_TRUE(f.proprietarios[1].documentos.empty()); // a fresh card: Zé's row number is Bruno's now
    EXPECT_EQ(f.proprietarios[2].documentos.at(0).id, "d2");
    EXPECT_EQ(f.proprietarios[3].documentos.at(0).id, "d3");
    // Zé had a row and left the table; Rui was made before he had one.
    EXPECT_TRUE(f.proprietarios[3].foraDaTabela);
    EXPECT_FALSE(f.proprietarios[4].foraDaTabela);
    EXPECT_FALSE(f.proprietarios[0].foraDaTabela);
    // A card that met its row is an owner's; one that lost its row keeps its papel.
    EXPECT_EQ(f.proprietarios[0].papel, Papel::Detentor);
    EXPECT_EQ(f.proprietarios[2].papel, Papel::Detentor);
    EXPECT_EQ(f.proprietarios[3].papel, Papel::Confrontante);
    EXPECT_EQ(desenho.gravacoesDe("zelvarDocumentos"), 1); // only the set-up wrote
}

// The host's owner table edited after the cards met it: each card stays
// with its person, by CPF when the row and the card both hold one, else by
// name; its row number keeps it only while the row holds its person.
TEST(JuntarComOHost, fichaSegueSuaPessoaQuandoOQuarvelMudaAsLinhas)
{
    // The table each case starts from. Ana sits in the middle, so removing or moving her shifts
    // her neighbours and exposes any pairing made by row number alone.
    const char* const antes = R"([
        {"titular": {"nome": "João Lima", "cpf": "111.444.777-35"}},
        {"titular": {"nome": "Ana Souza", "cpf": "529.982.247-25"}},
        {"titular": {"nome": "Carlos Dias", "cpf": "222.333.444-05"}}])";
    // Two cases look alike but differ by row. Ana's name with another CPF on a different row is a
    // namesake, who gets a fresh card, while the same change on Ana's own row is a correction and
    // her card stays. With the CPF unchanged, a new name is a correction as well.
    const struct
    {
        const char* protege;
        const char* linhas;
        QStringList fica; // title@row:documents, then the detached cards
    } casos[] = {
        {"Ana apagada",
         R"([{"titular": {"nome": "João Lima", "cpf": "111.444.777-35"}},
            {"titular": {"nome": "Carlos Dias", "cpf": "222.333.444-05"}}])",
         {"João Lima@0:joao", "Carlos Dias@1:carlos", "Ana Souza@-1:ana fora"}},
        {"Ana apagada, só os nomes no Quarvel",
         R"([{"titular": {"nome": "João Lima"}},
            {"titular": {"nome": "Carlos Dias"}}])",
         {"João Lima@0:joao", "Carlos Dias@1:carlos", "Ana Souza@-1:ana fora"}},
        {"as duas primeiras trocadas",
         R"([{"titular": {"nome": "Ana Souza", "cpf": "529.982.247-25"}},
            {"titular": {"nome": "João Lima", "cpf": "111.444.777-35"}},
            {"titular": {"nome": "Carlos Dias", "cpf": "222.333.444-05"}}])",
         {"Ana Souza@0:ana", "João Lima@1:joao", "Carlos Dias@2:carlos"}},
        {"pessoa nova no começo",
         R"([{"titular": {"nome": "Pedro Reis"}},
            {"titular": {"nome": "João Lima", "cpf": "111.444.777-35"}},
            {"titular": {"nome": "Ana Souza", "cpf": "529.982.247-25"}},
            {"titular": {"nome": "Carlos Dias", "cpf": "222.333.444-05"}}])",
         {"Pedro Reis@0:", "João Lima@1:joao", "Ana Souza@2:ana", "Carlos Dias@3:carlos"}},
        {"outra pessoa na linha da Ana",
         R"([{"titular": {"nome": "João Lima", "cpf": "111.444.777-35"}},
            {"titular": {"nome": "Pedro Reis"}},
            {"titular": {"nome": "Carlos Dias", "cpf": "222.333.444-05"}}])",
         {"João Lima@0:joao", "Pedro Reis@1:", "Carlos Dias@2:carlos", "Ana Souza@-1:ana fora"}},
        {"homônima da Ana com outro CPF no lugar dela",
         R"([{"titular": {"nome": "João Lima", "cpf": "111.444.777-35"}},
            {"titular": {"nome": "Carlos Dias", "cpf": "222.333.444-05"}},
            {"titular": {"nome": "Ana Souza", "cpf": "390.533.447-05"}}])",
         {"João Lima@0:joao", "Carlos Dias@1:carlos", "Ana Souza@2:", "Ana Souza@-1:ana fora"}},
        {"nome corrigido com o mesmo CPF",
         R"([{"titular": {"nome": "João Lima", "cpf": "111.444.777-35"}},
            {"titular": {"nome": "Ana Maria Souza", "cpf": "529.982.247-25"}},
            {"titular": {"nome": "Carlos Dias", "cpf": "222.333.444-05"}}])",
         {"João Lima@0:joao", "Ana Maria Souza@1:ana", "Carlos Dias@2:carlos"}},
        {"CPF corrigido na mesma linha",
         R"([{"titular": {"nome": "João Lima", "cpf": "111.444.777-35"}},
            {"titular": {"nome": "Ana Souza", "cpf": "390.533.447-05"}},
            {"titular": {"nome": "Carlos Dias", "cpf": "222.333.444-05"}}])",
         {"João Lima@0:joao", "Ana Souza@1:ana", "Carlos Dias@2:carlos"}},
        {"Ana de volta depois de sair", antes, {"João Lima@0:joao", "Ana Souza@1:ana", "Carlos Dias@2:carlos"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protege);
        DesenhoSimulado desenho;
        desenho.definirProprietarios(jsonArray(antes));
        // Nothing is stored yet, so this makes one new card per row and records the row's name and
        // CPF on it. Those are what later pairing has to go by.
        FichasDoDesenho f = fichasAtualizadas(&desenho);
        for (Ficha& ficha : f.proprietarios) {
            Documento d = doc(TipoDoc::Cnh, {{"nome", ficha.titulo}});
            // Names the document after its person: the first word of the normalised title in lower
            // case, so João Lima gives joao. The expected lists can then show whose documents
            // ended up on which card.
            d.id = normalizarTexto(ficha.titulo).section(' ', 0, 0).toLower();
            ficha.documentos.push_back(d);
        }
        gravarFichas(&desenho, f);
        // Found by the beginning of the case's description, so changing that text would skip the
        // step. It also relies on the first case being the table without Ana. Her card is stored
        // detached here, and the table below must attach it again.
        if (QByteArray(c.protege).startsWith("Ana de volta")) { // she left, then came back
            desenho.definirProprietarios(jsonArray(casos[0].linhas));
            gravarFichas(&desenho, fichasAtualizadas(&desenho));
        }

        desenho.definirProprietarios(jsonArray(c.linhas));
        QStringList fica;
        for (const Ficha& ficha : fichasAtualizadas(&desenho).proprietarios) {
            QStringList docs;
            for (const Documento& d : ficha.documentos)
                docs << d.id;
            // The first two cards of a case read like João Lima@0:joao, and a detached one ends in
            // fora. A fresh card has nothing after the colon, which is how a newcomer is told from
            // a person whose documents followed.
            fica << QStringLiteral("%1@%2:%3%4")
                        .arg(ficha.titulo)
                        .arg(ficha.indiceGeo)
                        .arg(docs.join(","), ficha.foraDaTabela ? QStringLiteral(" fora") : QString());
        }
        EXPECT_EQ(fica, c.fica);
    }
}

// A neighbour's segments follow the neighbour: one along two segments keeps
// a card on each, and a segment given to another neighbour takes that
// neighbour's card.
TEST(JuntarComOHost, trechosSeguemSeuConfrontante)
{
    DesenhoSimulado desenho;
    desenho.definirConfrontantes(jsonArray(R"([
        {"indice": 0, "nome": "Pedro Alves"},
        {"indice": 1, "nome": "Sebastião Prado", "cpf": "111.444.777-35"},
        {"indice": 2, "nome": "Sebastião Prado", "cpf": "111.444.777-35"},
        {"indice": 3, "nome": "Rosa Lima; Luís Lima"}])"));
    guardar(desenho, {},
            {cartao(Papel::Confrontante, "Pedro Alves", 0, "pedro"),
             cartao(Papel::Confrontante, "Sebastião Prado", 1, "seb1"),
             cartao(Papel::Confrontante, "Sebastião Prado", 2, "seb2"),
             cartao(Papel::Confrontante, "Rosa Lima; Luís Lima", 3, "rosa")});
    // Merging and storing once puts the host's CPF on the two Sebastião cards, so the edit below
    // meets cards that have already met their rows.
    gravarFichas(&desenho, fichasAtualizadas(&desenho));

    // Segment 2 still holds its person, so seb2 stays there by number. Segment 3 passes to the
    // same neighbour, written without accent or CPF, and takes the card left free, seb1. Pedro and
    // Rosa are found by name on their new segments.
    desenho.definirConfrontantes(jsonArray(R"([
        {"indice": 0, "nome": "Rosa Lima; Luís Lima"},
        {"indice": 1, "nome": "Pedro Alves"},
        {"indice": 2, "nome": "Sebastião Prado", "cpf": "111.444.777-35"},
        {"indice": 3, "nome": "SEBASTIAO PRADO"}])"));
    QStringList fica;
    for (const Ficha& c : fichasAtualizadas(&desenho).confrontantes)
        fica << QStringLiteral("%1@%2:%3").arg(c.titulo).arg(c.indiceGeo).arg(c.documentos.at(0).id);
    EXPECT_EQ(fica, QStringList({"Rosa Lima; Luís Lima@0:rosa", "Pedro Alves@1:pedro", "Sebastião Prado@2:seb2",
                                 "SEBASTIAO PRADO@3:seb1"}));
}

TEST(JuntarComOHost, linhaSemNomeNuncaCasaPorNome)
{
    DesenhoSimulado desenho;
    // Neither row names anybody, and the two stored cards are blank as well, so a comparison of
    // names would pair them all.
    desenho.definirProprietarios(jsonArray(R"([{"titular": {"nome": ""}}, {"titular": {}}])"));
    guardar(desenho, {cartao(Papel::Detentor, "", -1, "d1"), cartao(Papel::Detentor, "", 1, "d2")});
    const FichasDoDesenho f = fichasAtualizadas(&desenho);
    // The card d2 keeps row 1 by its number. Row 0 gets a fresh card rather than d1, which shares
    // nothing with it but the lack of a name, and d1 is kept at the end without a row.
    EXPECT_EQ(titulos(f.proprietarios), QStringList({"@0", "@1", "@-1"}));
    EXPECT_TRUE(f.proprietarios[0].documentos.empty());
    EXPECT_EQ(f.proprietarios[1].documentos.at(0).id, "d2");
    EXPECT_EQ(f.proprietarios[2].documentos.at(0).id, "d1");
}

TEST(JuntarComOHost, blocoDeIdentificacaoAtualizaAFichaDoImovel)
{
    DesenhoSimulado desenho;
    FichasDoDesenho guardadas = lerFichas(&desenho);
    guardadas.imovel.confirmados = {{"denominacao", "Fazenda Velha"}, {"car", "SP-1"}};
    guardadas.imovel.aceitos = {"denominacao", "car"};
    guardadas.imovel.documentos.push_back(doc(TipoDoc::Car, {{"car", "SP-1"}}));
    gravarFichas(&desenho, guardadas);

    // Without a block there is nothing to merge, so the property card must come back with its
    // values and acceptances untouched; a missing block does not mean that its fields were
    // emptied.
    desenho.removerBloco();
    FichasDoDesenho f = fichasAtualizadas(&desenho);
    EXPECT_EQ(f.imovel.confirmados, guardadas.imovel.confirmados);
    EXPECT_EQ(f.imovel.aceitos, guardadas.imovel.aceitos);
    EXPECT_EQ(f.imovel.titulo, "Imóvel");

    // The new name replaces the accepted one, which loses its acceptance. The block says nothing
    // about car, so that value stays accepted, and its estado reaches the card as uf.
    desenho.definirBloco(json(R"({"imovel": "Fazenda Nova", "estado": "SP"})"));
    f = fichasAtualizadas(&desenho);
    EXPECT_EQ(f.imovel.confirmados.value("denominacao"), "Fazenda Nova");
    EXPECT_EQ(f.imovel.confirmados.value("uf"), "SP");
    EXPECT_EQ(f.imovel.aceitos, QSet<QString>{"car"});
    EXPECT_EQ(f.imovel.documentos.size(), 1u);
    EXPECT_EQ(f.imovel.titulo, "Imóvel");
    EXPECT_EQ(f.imovel.papel, Papel::Imovel);
}

TEST(JuntarComOHost, confrontantesPeloPrimeiroNomeDoTrecho)
{
    DesenhoSimulado desenho;
    // The second row has no indice, so its card carries -1 although it belongs to a row, and it is
    // paired through joão lima, the first of the names separated by semicolons. The third names
    // nobody and is titled by its index plus one, Trecho 3.
    desenho.definirConfrontantes(jsonArray(R"([
        {"indice": 0, "nome": "Pedro Alves"},
        {"nome": "joão lima; Maria Lima"},
        {"indice": 2, "de": 3, "ate": 4}])"));
    guardar(desenho, {},
            {cartao(Papel::Confrontante, "pedro alves", 0, "d1"), cartao(Papel::Confrontante, "João Lima", -1, "d2"),
             cartao(Papel::Confrontante, "Sem trecho", 9, "d3")});
    const FichasDoDesenho f = fichasAtualizadas(&desenho);
    EXPECT_EQ(titulos(f.confrontantes),
              QStringList({"Pedro Alves@0", "joão lima; Maria Lima@-1", "Trecho 3 (V3 a V4)@2", "Sem trecho@-1"}));
    EXPECT_EQ(f.confrontantes[0].documentos.at(0).id, "d1");
    EXPECT_EQ(f.confrontantes[1].documentos.at(0).id, "d2");
    EXPECT_TRUE(f.confrontantes[2].documentos.empty());
    EXPECT_EQ(f.confrontantes[3].documentos.at(0).id, "d3"); // the segment went, the documents stay
}

// Each call reads the host again and stores the result, as the record-card
// window does: the cards must neither multiply nor disappear.
TEST(JuntarComOHost, dezSincronizacoesSeguidasNaoDuplicamNemPerdemFichas)
{
    DesenhoSimulado desenho;
    // Numbered by the host from 3, rows without "indice" (one of them without
    // a name either), and a row the host lists twice under the same number.
    desenho.definirConfrontantes(jsonArray(R"([
        {"indice": 3, "nome": "Pedro Alves"},
        {"indice": 4, "nome": "Rosa Prado"},
        {"nome": "João Lima; Maria Lima"},
        {"indice": 4, "nome": "Rosa Prado"},
        {"de": 7, "ate": 8}])"));
    desenho.definirProprietarios(jsonArray(R"([{"titular": {"nome": "Ana"}}])"));
    // Two owner cards claim row 0, and on the neighbours' side two cards claim number 4, which the
    // host lists twice. Pairing must use each stored card once, so neither clash may copy or drop
    // one.
    guardar(desenho, {cartao(Papel::Detentor, "Ana", 0, "a1"), cartao(Papel::Detentor, "Ana bis", 0, "a2")},
            {cartao(Papel::Confrontante, "Pedro Alves", 3, "d1"), cartao(Papel::Confrontante, "João Lima", -1, "d2"),
             cartao(Papel::Confrontante, "Rosa Prado", 4, "d3"), cartao(Papel::Confrontante, "ROSA PRADO", 4, "d4"),
             cartao(Papel::Confrontante, "Vizinho antigo", 1, "d5")});

    QStringList primeira;
    for (int vez = 0; vez < 10; ++vez) {
        const FichasDoDesenho f = fichasAtualizadas(&desenho);
        // Storing the result inside the loop is what makes this a test of repetition: each pass
        // starts from the previous pass's output, so a card gained or lost once would add up over
        // ten passes.
        gravarFichas(&desenho, f);
        QStringList docs;
        // The dash holds the place of a card without documents, so comparing with the first pass
        // catches cards that change places as well as cards that vanish.
        for (const Ficha& c : f.confrontantes)
            docs << (c.documentos.empty() ? QString("-") : c.documentos[0].id);
        for (const Ficha& c : f.proprietarios)
            docs << (c.documentos.empty() ? QString("-") : c.documentos[0].id);
        if (vez == 0)
            primeira = docs;
        // Five rows plus the old neighbour without a segment make six. The owners are one row and
        // the second card that claimed it, which makes two.
        EXPECT_EQ(f.confrontantes.size(), 6u) << "sincronização " << vez;
        EXPECT_EQ(f.proprietarios.size(), 2u) << "sincronização " << vez;
        EXPECT_EQ(docs, primeira) << "sincronização " << vez;
    }
    // Every stored card is there once: one per row (a fresh one for the
    // unnamed segment), then the neighbour whose segment is gone; of the two
    // owner cards sharing row 0 the second is kept, detached.
    EXPECT_EQ(primeira, QStringList({"d1", "d3", "d2", "d4", "-", "d5", "a1", "a2"}));
}

// One neighbour along two segments of one deed: the documents read for him,
// stored on the card of his first segment, are on the card of the second
// too; a public way keeps its kind from the host's row.
TEST(JuntarComOHost, vizinhoDeDoisTrechosMostraOQueFoiLidoNosDois)
{
    DesenhoSimulado desenho;
    desenho.definirConfrontantes(jsonArray(R"([
        {"indice": 0, "nome": "Estrada Municipal", "divisaTipo": 2},
        {"indice": 1, "nome": "Sebastião Pereira", "imovelNumero": "12.345"},
        {"indice": 2, "nome": "Sebastião Pereira", "imovelNumero": "12.345"},
        {"indice": 3, "nome": "Rosa Prado"}])"));
    // Sebastião's card has no segment yet, so the merge has to find both of his by person. The two
    // rows share the name and the property number 12.345.
    guardar(desenho, {},
            {cartao(Papel::Confrontante, "Sebastião Pereira", -1, "d1"),
             cartao(Papel::Confrontante, "Rosa Prado", 3, "d2")});
    FichasDoDesenho f = fichasAtualizadas(&desenho);
    EXPECT_EQ(titulos(f.confrontantes),
              QStringList({"Estrada Municipal@0", "Sebastião Pereira@1", "Sebastião Pereira@2", "Rosa Prado@3"}));
    // The row's divisaTipo of 2 is what makes this card a public way, and no neighbour's documents
    // are spread onto it.
    EXPECT_TRUE(f.confrontantes[0].publico);
    EXPECT_TRUE(f.confrontantes[0].documentos.empty());
    EXPECT_EQ(f.confrontantes[1].documentos.at(0).id, "d1");
    EXPECT_EQ(f.confrontantes[2].documentos.at(0).id, "d1");
    EXPECT_FALSE(f.confrontantes[2].publico);
    EXPECT_EQ(f.confrontantes[3].documentos.size(), 1u);

    // Once stored, each card keeps its own: a document removed from the
    // second segment's card does not come back.
    f.confrontantes[2].documentos.clear();
    // The cleared card must be stored before merging again; without this the merge would start
    // from the older cards and share out the document as it did the first time.
    gravarFichas(&desenho, f);
    f = fichasAtualizadas(&desenho);
    EXPECT_TRUE(f.confrontantes[2].documentos.empty());
    EXPECT_EQ(f.confrontantes[1].documentos.size(), 1u);
    // Read straight from the drawing, without a merge, so this shows that the flag itself is saved
    // with the card and not just recomputed from the row.
    EXPECT_TRUE(lerFichas(&desenho).confrontantes[0].publico);

    // The host's row decides the kind: the segment no longer a public way.
    desenho.definirConfrontantes(jsonArray(R"([{"indice": 0, "nome": "Estrada Municipal"}])"));
    EXPECT_FALSE(fichasAtualizadas(&desenho).confrontantes[0].publico);
}

// Both cards carry number 0, but just one can have the row. It goes to the card whose name
// matches, and the other stays with index -1 and its document instead of being merged into the
// first or dropped.
TEST(JuntarComOHost, duasFichasComOMesmoTrechoGuardamAsDuas)
{
    DesenhoSimulado desenho;
    desenho.definirConfrontantes(jsonArray(R"([{"indice": 0, "nome": "Pedro"}])"));
    guardar(desenho, {},
            {cartao(Papel::Confrontante, "Pedro", 0, "d1"), cartao(Papel::Confrontante, "Pedro II", 0, "d2")});
    const FichasDoDesenho f = fichasAtualizadas(&desenho);
    EXPECT_EQ(titulos(f.confrontantes), QStringList({"Pedro@0", "Pedro II@-1"}));
    EXPECT_EQ(f.confrontantes[1].documentos.at(0).id, "d2");
}

} // namespace

namespace {

// The sample property of the stand-in host, untouched by the engineer: the
// cards follow the host's tables, stay the same from one synchronisation to
// the next, and sending them changes nothing in the host, since nothing is
// green before a document or the engineer backs it but what no document can
// back (the road's name, the possession's holding), which goes back as the
// host has it.
TEST(JuntarComOHost, imovelDeAmostraSincronizadoEEnviadoSemMudarNada)
{
    const std::unique_ptr<DesenhoSimulado> desenho = DesenhoSimulado::amostra();
    ASSERT_TRUE(desenho);
    // Taken before the first merge, these are the reference for everything below. QJsonArray has
    // value semantics, so later changes in the drawing would not show in them.
    const QJsonArray donos = desenho->lerProprietarios();
    const QJsonArray trechos = desenho->lerConfrontantes();

    FichasDoDesenho f = fichasAtualizadas(desenho.get());
    gravarFichas(desenho.get(), f);
    const QJsonObject primeiro = desenho->lerDados("zelvarDocumentos");
    // Merging its own output again has to store exactly the same object; a difference would mean
    // that cards drift a little with each synchronisation.
    f = fichasAtualizadas(desenho.get());
    gravarFichas(desenho.get(), f);
    EXPECT_EQ(desenho->lerDados("zelvarDocumentos"), primeiro);
    ASSERT_EQ(f.proprietarios.size(), size_t(donos.size()));
    ASSERT_EQ(f.confrontantes.size(), size_t(trechos.size()));

    // detentorDaFicha receives the existing row and returns it with the card's green values laid
    // over it. Getting the same row back means that sending would change nothing; the index is
    // usable as a position because the sizes were asserted equal.
    for (const Ficha& c : f.proprietarios)
        EXPECT_EQ(detentorDaFicha(c, donos.at(c.indiceGeo).toObject(), Regras{}, QDate::currentDate()),
                  donos.at(c.indiceGeo).toObject());
    QStringList enviados;
    // confrontanteDaFicha takes no row and returns just the fields it would send. Each one is
    // therefore compared with the host's field of the same name, and listed to show exactly which
    // fields go out.
    for (const Ficha& c : f.confrontantes) {
        const QJsonObject trecho = confrontanteDaFicha(c, Regras{}, QDate::currentDate());
        for (auto it = trecho.begin(); it != trecho.end(); ++it) {
            EXPECT_EQ(it.value(), trechos.at(c.indiceGeo)[it.key()])
                << c.titulo.toStdString() << " " << it.key().toStdString();
            enviados << QStringLiteral("%1:%2").arg(c.indiceGeo).arg(it.key());
        }
    }
    // Just segments 0 and 3 send anything. The keys of segment 3 appear in alphabetical order
    // because that is how QJsonObject iterates, so the expected list must stay sorted.
    EXPECT_EQ(enviados, QStringList({"0:nome", "3:estadoCivil", "3:imovelTipo", "3:nacionalidade", "3:profissao"}));
    // The block to send is empty even though uf is on the card with the value GO, as the last
    // check shows: a value that came from the host is confirmed without being green.
    EXPECT_EQ(blocoDaFicha(f.imovel, Regras{}, QDate::currentDate()), QJsonObject());
    EXPECT_EQ(f.imovel.confirmados.value("uf"), "GO");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
