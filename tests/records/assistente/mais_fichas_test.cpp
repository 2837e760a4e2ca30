// What the wizard's insertion makes of its readings: the record-card
// documents, the cards that take them, and what the registry is told.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "records/assistente/MaisFichas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using Mapa = QMap<QString, QString>;

DocLido leitura(TipoVaga vaga, int titular, const QString& tipo = QString())
{
    DocLido d;
    d.cartao = QStringLiteral("prop");
    d.titular = titular;
    d.tipoVaga = vaga;
    d.tipo = tipo;
    return d;
}

Titular titular(const Mapa& informados, const Mapa& lidos = {})
{
    Titular t;
    t.informados = informados;
    t.lidos = lidos;
    return t;
}

Ficha ficha(const QString& titulo, const QString& confirmado = QString())
{
    Ficha f;
    f.titulo = titulo;
    if (!confirmado.isEmpty())
        f.confirmados.insert(QStringLiteral("nome"), confirmado);
    return f;
}

} // namespace

TEST(DocumentoDaLeitura, tipoPelaVagaEOQueOServicoDisse)
{
    struct Caso
    {
        TipoVaga vaga;
        const char* tipoLido;
        TipoDoc esperado;
    };
    const Caso casos[] = {
        {TipoVaga::Matricula, "rg", TipoDoc::Matricula},  {TipoVaga::MatriculaFinal, "", TipoDoc::Matricula},
        {TipoVaga::Casamento, "cnh", TipoDoc::Casamento}, {TipoVaga::Identidade, "cnh", TipoDoc::Cnh},
        {TipoVaga::Identidade, " CPF ", TipoDoc::Cpf},    {TipoVaga::Identidade, "rg_cpf", TipoDoc::Rg},
        {TipoVaga::Identidade, "", TipoDoc::Rg},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipoLido);
        EXPECT_EQ(documentoDaLeitura(leitura(c.vaga, 0, c.tipoLido), "x").tipo, c.esperado);
    }
}

TEST(DocumentoDaLeitura, levaOPrimeiroArquivoADataEOsValoresComoLidos)
{
    DocLido l = leitura(TipoVaga::Identidade, 1, "rg");
    l.conjuge = true;
    l.arquivos = QStringList{"/a/rg-frente.png", "/a/rg-verso.png"};
    l.campos = {{"nome", "Rui"}, {"cpf", "529.982.247-25"}};
    l.data = QDate(2020, 5, 6);
    const Documento d = documentoDaLeitura(l, "id-1");
    EXPECT_EQ(d.id, "id-1");
    EXPECT_TRUE(d.conjuge);
    EXPECT_EQ(d.arquivo, "/a/rg-frente.png");
    EXPECT_EQ(d.nomeOriginal, "rg-frente.png");
    EXPECT_EQ(d.data, QDate(2020, 5, 6));
    EXPECT_EQ(d.campos, l.campos);
    EXPECT_TRUE(d.duvidosos.isEmpty());
    EXPECT_EQ(d.origem, "leitura");
    EXPECT_TRUE(documentoDaLeitura(leitura(TipoVaga::Matricula, -1), "y").arquivo.isEmpty());
}

TEST(NomesDaLeitura, quemRecebeODocumento)
{
    Cartao c;
    c.chave = QStringLiteral("prop");
    c.titulares = {titular({{"nome", "Ana"}}), titular({{"nome", "Bia"}}, {{"nome", "Beatriz"}}),
                   titular({{"cpf", "1"}}, {{"nome", "Caio"}})};
    c.quantidade = 2;
    struct Caso
    {
        const char* nome;
        DocLido leitura;
        QMap<QString, bool> escolhas;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"matrícula: só os primeiros da quantidade", leitura(TipoVaga::Matricula, -1), {}, {"Ana", "Bia"}},
        {"matrícula com o nome lido escolhido",
         leitura(TipoVaga::MatriculaFinal, -1),
         {{"t1:nome", true}},
         {"Ana", "Beatriz"}},
        {"identidade do titular", leitura(TipoVaga::Identidade, 1), {}, {"Bia"}},
        {"além da quantidade, ainda no cartão", leitura(TipoVaga::Identidade, 2), {}, {"Caio"}},
        {"titular que não existe", leitura(TipoVaga::Casamento, 3), {}, {}},
        {"índice negativo", leitura(TipoVaga::Casamento, -1), {}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(nomesDaLeitura(c, k.leitura, k.escolhas), k.esperado);
    }
}

TEST(FichaDaPessoa, achaPeloTituloOuNomeConfirmadoSenaoCria)
{
    struct Caso
    {
        const char* nome;
        QString procurado;
        int esperado; // index of the card found; -1 a new one; -2 none
    };
    const Caso casos[] = {
        {"acentos, caixa e pontuação", "  joão  da silva. ", 0},
        {"nome confirmado, não o título", "Maria Souza", 1},
        {"título vence o confirmado do cartão seguinte", "Pedro", 2},
        {"ninguém com o nome", "Zeca", -1},
        {"em branco", "   ", -2},
        {"só pontuação não casa com cartão sem nome", "...", -1},
        // A relative who shares the surnames, or the first name, has a card of her own.
        {"parente de sobrenome igual", "Ana Souza", -1},
        {"o mesmo primeiro nome", "João Pereira", -1},
        // A couple's segment has one card, which the host's row meets.
        {"primeiro titular do trecho", "Antônio Carlos Mendes", 4},
        {"segundo titular do trecho", "lucia helena mendes", 4},
        {"só o sobrenome do casal", "Mendes", -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        std::vector<Ficha> fichas = {ficha("JOAO DA SILVA"), ficha("Trecho 3", "Maria  Souza"), ficha("Pedro"),
                                     ficha("", ""), ficha("Antônio Carlos Mendes; Lúcia Helena Mendes")};
        Ficha* achada = fichaDoMesmoNome(fichas, k.procurado, Papel::Confrontante);
        if (k.esperado == -2) {
            EXPECT_EQ(achada, nullptr);
            EXPECT_EQ(fichas.size(), 5u);
        } else if (k.esperado == -1) {
            ASSERT_EQ(fichas.size(), 6u);
            EXPECT_EQ(achada, &fichas.back());
            EXPECT_EQ(achada->titulo, k.procurado.trimmed());
            EXPECT_EQ(achada->papel, Papel::Confrontante);
            EXPECT_EQ(achada->indiceGeo, -1);
            EXPECT_TRUE(achada->documentos.empty());
        } else {
            EXPECT_EQ(achada, &fichas[size_t(k.esperado)]);
            EXPECT_EQ(fichas.size(), 5u);
        }
    }
}

TEST(DatasDasCertidoes, soMatriculasComDataAUltimaFica)
{
    DocLido a = leitura(TipoVaga::Matricula, -1);
    a.data = QDate(2024, 1, 1);
    DocLido b = a;
    b.data = QDate(2024, 2, 1);
    DocLido semData = a;
    semData.data = QDate();
    DocLido identidade = leitura(TipoVaga::Identidade, 0);
    identidade.cartao = QStringLiteral("m0-9");
    identidade.data = QDate(2000, 1, 1);
    QMap<QString, QDate> datas;
    datasDasCertidoes({a, b, semData, identidade}, datas);
    EXPECT_EQ(datas, (QMap<QString, QDate>{{"prop", QDate(2024, 2, 1)}}));
}

TEST(OrigemNoCadastro, iaSoComVagaLidaPeloServico)
{
    Vaga lida;
    lida.lida = true;
    lida.impressao = QStringLiteral("abc");
    Vaga doCadastro = lida;
    preencherDoCadastro(doCadastro);
    Vaga vazia;
    Vaga semNada = lida;
    semNada.nadaLido = true;
    Vaga deOutraPessoa = lida;
    deOutraPessoa.outraPessoa = QStringLiteral("Ana");
    struct Caso
    {
        const char* nome;
        std::vector<Vaga> vagas;
        const char* esperado;
    };
    const Caso casos[] = {{"sem vagas", {}, "desenho"},
                          {"nada lido", {vazia}, "desenho"},
                          {"só do cadastro", {doCadastro, vazia}, "desenho"},
                          {"lida sem trazer nada", {semNada}, "desenho"},
                          {"lida com o documento de outra pessoa", {deOutraPessoa}, "desenho"},
                          {"uma lida", {doCadastro, lida}, "ia"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Cartao c;
        c.vagas = k.vagas;
        EXPECT_EQ(origemNoCadastro(c), k.esperado);
    }
}

TEST(PessoaDoConflito, nomeComALetraDoVizinho)
{
    Cartao c;
    c.letra = QStringLiteral("B");
    c.titulares = {titular({{"nome", " Ana "}}), titular({}, {{"nome", "Bia"}})};
    EXPECT_EQ(pessoaDoConflito(c, 0, true), "Ana");
    EXPECT_EQ(pessoaDoConflito(c, 1, false), "B · Bia");
    EXPECT_EQ(pessoaDoConflito(c, 5, false), "B · ");
    EXPECT_EQ(pessoaDoConflito(c, 5, true), "");
}

// The spouse's filiation typed in the host's row is a given value like the
// other spouse fields: a reading that differs is a conflict to choose, not a
// silent replacement.
TEST(CartaoDosProprietarios, filiacaoDoConjugeDigitadaEntraComoInformada)
{
    const QJsonObject linha{{"titular", QJsonObject{{"nome", "Ana"}}},
                            {"estadoCivil", "casada"},
                            {"conjuge", QJsonObject{{"nome", "Rui"}, {"filiacao", " Pais de Rui "}}}};
    Cartao c = cartaoDosProprietarios(QJsonArray{linha});
    ASSERT_EQ(c.titulares.size(), 1u);
    EXPECT_EQ(c.titulares[0].informados.value("conjugeFiliacao"), "Pais de Rui");
    c.titulares[0].lidos.insert("conjugeFiliacao", "Outros Pais");
    const std::vector<Conflito> k = conflitos(c);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].chave, "conjugeFiliacao");
    EXPECT_EQ(k[0].valorInformado, "Pais de Rui");
    EXPECT_EQ(k[0].valorLido, "Outros Pais");
    const QJsonArray mantido = detentoresDoCartao(c, QJsonArray{linha}, {});
    EXPECT_EQ(mantido[0]["conjuge"]["filiacao"].toString(), "Pais de Rui");
    const QJsonArray trocado = detentoresDoCartao(c, QJsonArray{linha}, {{"t0:conjugeFiliacao", true}});
    EXPECT_EQ(trocado[0]["conjuge"]["filiacao"].toString(), "Outros Pais");
}

} // namespace ZELVAR_ARQUIVO
} // namespace
