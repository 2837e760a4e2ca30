#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "storage/Cadastro.h"
#include "storage/CadastroInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

class Cadastros : public DadosNovos
{
protected:
    QString caminho() const { return arquivo(QStringLiteral("cadastro/cadastro.json")); }
    QJsonObject noArquivo() const { return QJsonDocument::fromJson(lerBytes(caminho())).object(); }
    void gravarTexto(const QByteArray& json) { escreverBytes(caminho(), json); }
    // The bytes of each damaged file kept aside.
    QList<QByteArray> guardadosAParte() const
    {
        QList<QByteArray> bytes;
        for (const QString& nome :
             QDir(arquivo("cadastro")).entryList(QStringList{"cadastro.json.danificado-*"}, QDir::Files))
            bytes << lerBytes(arquivo("cadastro/" + nome));
        return bytes;
    }
};

Cadastro completo()
{
    UsoCadastro uso;
    uso.projeto = QStringLiteral("20240101-101010-abcd");
    uso.nome = QStringLiteral("Fazenda Boa Vista");
    uso.papel = QStringLiteral("proprietário");
    uso.trecho = QStringLiteral("M-01–M-02");
    uso.data = QDate(2024, 3, 5);

    PessoaCad p;
    p.id = QStringLiteral("20240101-101010-1a2b-p0");
    p.dados = {{"nome", "José Antônio Gonçalves"}, {"cpf", "529.982.247-25"}, {"estadoCivil", "casado"}};
    p.conjuge = QStringLiteral("20240101-101010-1a2c-p1");
    p.origem = QStringLiteral("ia");
    p.conferido = QDate(2024, 3, 6);
    p.documentos = QStringList{"doc-1", "doc-2"};
    p.usos = {uso, UsoCadastro()};

    ImovelCad i;
    i.id = QStringLiteral("20240101-101010-1a2d-i0");
    i.tipo = 1;
    i.dados = {{"numero", "12.345"}, {"cns", "12.345-6"}, {"denominacao", "Sítio São João"}, {"outra", "mantida"}};
    i.titulares = QStringList{p.id, p.conjuge};
    i.certidao = QDate(2023, 12, 31);
    i.origem = QStringLiteral("desenho");
    i.documentos = QStringList{"doc-3"};
    i.usos = {uso};

    Cadastro c;
    c.pessoas = {p, PessoaCad()};
    c.imoveis = {i, ImovelCad()};
    return c;
}

TEST_F(Cadastros, semArquivoOCadastroEstaVazioEAPastaExiste)
{
    const Cadastro c = cadastro();
    EXPECT_TRUE(c.pessoas.empty());
    EXPECT_TRUE(c.imoveis.empty());
    EXPECT_TRUE(QFileInfo(arquivo("cadastro")).isDir());
}

TEST_F(Cadastros, gravarELerDevolveOMesmoCadastro)
{
    const Cadastro c = completo();
    QString mensagem = QStringLiteral("antes");
    ASSERT_TRUE(gravarCadastro(c, &mensagem));
    EXPECT_TRUE(mensagem.isEmpty());
    const Cadastro lido = cadastro();
    EXPECT_EQ(lido.pessoas, c.pessoas);
    EXPECT_EQ(lido.imoveis, c.imoveis);
}

TEST_F(Cadastros, todaChaveEhEscritaMesmoNoRegistroVazio)
{
    Cadastro c;
    c.pessoas.resize(1);
    c.imoveis.resize(1);
    c.imoveis[0].usos.resize(1);
    ASSERT_TRUE(gravarCadastro(c));
    const QJsonObject o = noArquivo();
    EXPECT_EQ(o.keys(), (QStringList{"imoveis", "pessoas", "versao"}));
    EXPECT_EQ(o["versao"], QJsonValue(1));
    const QJsonObject pessoa = o["pessoas"][0].toObject();
    EXPECT_EQ(pessoa.keys(), (QStringList{"conferido", "conjuge", "dados", "documentos", "id", "origem", "usos"}));
    EXPECT_EQ(pessoa["conferido"], QJsonValue(""));
    const QJsonObject imovel = o["imoveis"][0].toObject();
    EXPECT_EQ(imovel.keys(), (QStringList{"certidao", "conferido", "dados", "documentos", "id", "origem", "tipo",
                                          "titulares", "usos"}));
    EXPECT_EQ(imovel["tipo"], QJsonValue(0));
    EXPECT_EQ(imovel["certidao"], QJsonValue(""));
    EXPECT_EQ(imovel["usos"][0].toObject().keys(), (QStringList{"data", "nome", "papel", "projeto", "trecho"}));
    EXPECT_EQ(imovel["usos"][0]["data"], QJsonValue(""));
}

TEST_F(Cadastros, valorEmBrancoNaoEhGuardadoEEspacosDeUmValorFicam)
{
    Cadastro c;
    PessoaCad p;
    p.dados = {{"nome", " Ana Lúcia "}, {"estadoCivil", "   "}, {"rg", ""}};
    c.pessoas = {p};
    ASSERT_TRUE(gravarCadastro(c));
    EXPECT_EQ(noArquivo()["pessoas"][0]["dados"].toObject(), (QJsonObject{{"nome", " Ana Lúcia "}}));
    const PessoaCad lida = cadastro().pessoas.at(0);
    EXPECT_EQ(lida.dados.keys(), QStringList{"nome"});
    EXPECT_EQ(lida.nome(), " Ana Lúcia ");
    EXPECT_EQ(lida.cpf(), "");
}

// What a hand-edited or damaged file gives, key by key.
TEST_F(Cadastros, leituraTolerante)
{
    const struct
    {
        const char* imovel;
        int tipo;
    } tipos[] = {
        {R"({"tipo": 7})", 2},     {R"({"tipo": -1})", 0},   {R"({})", 0},
        {R"({"tipo": "1"})", 0},   {R"({"tipo": 1})", 1},    {R"({"tipo": 1.5})", 1},
        {R"({"tipo": 1e300})", 2}, {R"({"tipo": null})", 0}, {R"({"tipo": true})", 0},
        {R"({"tipo": [2]})", 0},
    };
    for (const auto& t : tipos) {
        const QJsonObject o = QJsonDocument::fromJson(t.imovel).object();
        EXPECT_EQ(ImovelCad::deJson(o).tipo, t.tipo) << t.imovel;
    }

    const PessoaCad p = PessoaCad::deJson(QJsonDocument::fromJson(R"({
        "id": 7, "conjuge": null, "origem": ["ia"],
        "dados": {"nome": "Rui", "cpf": 52998224725, "rg": null},
        "conferido": "2024-02-30",
        "documentos": ["a", 2, "c"],
        "usos": [{"projeto": "x", "data": "05/03/2024"}, 3, {"papel": "confrontante", "data": "2024-03-05"}]
    })")
                                              .object());
    EXPECT_EQ(p.id, "");
    EXPECT_EQ(p.conjuge, "");
    EXPECT_EQ(p.origem, "");
    EXPECT_EQ(p.dados, (QMap<QString, QString>{{"nome", "Rui"}, {"cpf", ""}, {"rg", ""}}));
    EXPECT_FALSE(p.conferido.isValid());
    EXPECT_EQ(p.documentos, (QStringList{"a", "", "c"}));
    ASSERT_EQ(p.usos.size(), 3u);
    EXPECT_EQ(p.usos[0].projeto, "x");
    EXPECT_FALSE(p.usos[0].data.isValid());
    EXPECT_EQ(p.usos[1], UsoCadastro());
    EXPECT_EQ(p.usos[2].data, QDate(2024, 3, 5));

    const PessoaCad nada = PessoaCad::deJson(
        QJsonDocument::fromJson(R"({"dados": [1], "documentos": "a", "usos": {"projeto": "x"}})").object());
    EXPECT_EQ(nada, PessoaCad());
}

TEST_F(Cadastros, arquivoSemVersaoOuComOutraLeIgualEElementosQueNaoSaoObjetosViramPadroes)
{
    for (const QByteArray& versao : {QByteArray(), QByteArray(R"("versao": 9,)"), QByteArray(R"("versao": "x",)")}) {
        gravarTexto("{" + versao + R"("pessoas": [{"id": "a"}, 5, "b"], "imoveis": [null, {"id": "i"}]})");
        const Cadastro c = cadastro();
        ASSERT_EQ(c.pessoas.size(), 3u) << versao.constData();
        EXPECT_EQ(c.pessoas[0].id, "a");
        EXPECT_EQ(c.pessoas[1], PessoaCad());
        EXPECT_EQ(c.pessoas[2], PessoaCad());
        ASSERT_EQ(c.imoveis.size(), 2u);
        EXPECT_EQ(c.imoveis[0], ImovelCad());
        EXPECT_EQ(c.imoveis[1].id, "i");
    }
    gravarTexto(R"({"pessoas": {"id": "a"}, "imoveis": "x"})");
    EXPECT_TRUE(cadastro().pessoas.empty());
    EXPECT_TRUE(cadastro().imoveis.empty());
}

TEST_F(Cadastros, arquivoDanificadoFicaGuardadoEAGravacaoDiz)
{
    gravarTexto("{\"pessoas\": [");
    EXPECT_TRUE(cadastro().pessoas.empty()); // read as empty, without a word
    QString mensagem;
    ASSERT_TRUE(gravarCadastro(completo(), &mensagem));
    EXPECT_TRUE(mensagem.contains("danificado")) << mensagem.toStdString();
    EXPECT_EQ(guardadosAParte(), QList<QByteArray>{"{\"pessoas\": ["});
    EXPECT_EQ(cadastro().pessoas.size(), 2u);
}

// A change reads the file once; what another program wrote into it
// meanwhile is still seen as damaged and kept aside before the write.
TEST_F(Cadastros, alteracaoGuardaOQueFoiDanificadoDepoisDaLeitura)
{
    ASSERT_TRUE(gravarCadastro(completo()));
    QString mensagem;
    ASSERT_TRUE(alterarCadastro(
        [&](Cadastro& c) {
            c.pessoas.pop_back();
            gravarTexto("{\"pessoas\": [");
            return true;
        },
        &mensagem));
    EXPECT_TRUE(mensagem.contains("danificado")) << mensagem.toStdString();
    EXPECT_EQ(guardadosAParte(), QList<QByteArray>{"{\"pessoas\": ["});
    EXPECT_EQ(cadastro().pessoas.size(), 1u);

    // Untouched since the read: written without a word.
    ASSERT_TRUE(alterarCadastro([](Cadastro& c) { return !c.pessoas.empty(); }, &mensagem));
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
}

// Another program rewrites the file in place, as cp, truncate or a sync
// client do (same inode, shorter): between reading the file and making
// records of it, the reading keeps the registry it read and the next one
// reads the new one, or nothing when the new one is cut short. A registry
// mapped from the file's pages instead dies here of a bus error, at the
// first page past the new end.
TEST_F(Cadastros, arquivoRegravadoNoLugarDaOAntigoOuONovoSemDerrubarNada)
{
    Cadastro grande = completo();
    grande.pessoas.resize(2000, grande.pessoas[0]);
    Cadastro pequeno = completo();
    pequeno.pessoas.resize(1);
    const QByteArray textoGrande = textoDoCadastro(grande);
    const struct
    {
        QByteArray texto;
        Cadastro cadastro; // what it reads as
    } regravacoes[] = {
        {textoGrande.left(textoGrande.size() / 3), Cadastro()}, // cut short: damaged
        {textoDoCadastro(pequeno), pequeno},
        {textoGrande, grande},
        {QByteArray(), Cadastro()},
    };
    ASSERT_TRUE(gravarCadastro(grande));
    const quint64 inode = identidadeDe(caminho()).inode;
    Cadastro antes = grande;
    for (const auto& r : regravacoes) {
        const LeituraDoCadastro lida = lerArquivoDoCadastro(caminho());
        ASSERT_TRUE(lida.estavel);
        escreverBytes(caminho(), r.texto);
        ASSERT_EQ(identidadeDe(caminho()).inode, inode); // in place
        const Cadastro lido = cadastroDeTexto(lida.texto);
        EXPECT_EQ(lido.pessoas, antes.pessoas);
        EXPECT_EQ(lido.imoveis, antes.imoveis);
        const Cadastro novo = cadastro();
        EXPECT_EQ(novo.pessoas, r.cadastro.pessoas);
        EXPECT_EQ(novo.imoveis, r.cadastro.imoveis);
        antes = novo;
    }
}

// Another program rewrites the file while it is being read: the reading
// starts over and keeps what the file holds once it held still through a
// whole reading; a file rewritten through every reading gives up (no
// registry is read of it) after three.
TEST_F(Cadastros, arquivoRegravadoDuranteALeituraEhLidoDeNovo)
{
    const struct
    {
        int regravadas; // the readings during which the file is rewritten, from the first
        int leituras;
        bool estavel;
    } casos[] = {{0, 1, true}, {1, 2, true}, {2, 3, true}, {3, 3, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regravadas);
        Cadastro cad = completo();
        ASSERT_TRUE(gravarCadastro(cad));
        int leituras = 0;
        const LeituraDoCadastro lida = lerArquivoDoCadastro(caminho(), [&](int leitura) {
            leituras = leitura + 1;
            if (leitura < c.regravadas) {
                cad.pessoas.push_back(cad.pessoas[0]);
                escreverBytes(caminho(), textoDoCadastro(cad));
            }
        });
        EXPECT_EQ(leituras, c.leituras);
        EXPECT_EQ(lida.estavel, c.estavel);
        if (c.estavel) {
            EXPECT_EQ(cadastroDeTexto(lida.texto).pessoas, cad.pessoas);
        }
    }
}

// A change of a registry read damaged would replace whatever the file holds
// when it is written: when another program rewrote it meanwhile (its copy
// over the file finished), nothing is written and the message says why.
TEST_F(Cadastros, alteracaoDeUmCadastroLidoDanificadoNaoGravaSobreONovoArquivo)
{
    gravarTexto("{\"pessoas\": [");
    const QByteArray novo = textoDoCadastro(completo());
    QString mensagem;
    EXPECT_FALSE(alterarCadastro(
        [&](Cadastro& c) {
            gravarTexto(novo);
            c.pessoas.emplace_back().id = QStringLiteral("p-novo");
            return true;
        },
        &mensagem));
    EXPECT_TRUE(mensagem.contains("mudou enquanto era lido")) << mensagem.toStdString();
    EXPECT_EQ(lerBytes(caminho()), novo);
    EXPECT_TRUE(guardadosAParte().isEmpty());

    // Read whole now: the change is written.
    EXPECT_TRUE(alterarCadastro([](Cadastro& c) { return c.pessoas.pop_back(), true; }, &mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(cadastro().pessoas.size(), 1u);
}

TEST_F(Cadastros, gravacaoQueFalhaDizPorqueEDeixaOArquivoAnterior)
{
    ASSERT_TRUE(gravarCadastro(completo()));
    const QByteArray antes = lerBytes(caminho());
    Cadastro grande = completo();
    grande.pessoas.resize(2000, grande.pessoas[0]);
    QString mensagem;
    {
        LimiteDeArquivo limite(antes.size() + 100);
        EXPECT_FALSE(gravarCadastro(grande, &mensagem));
    }
    EXPECT_FALSE(mensagem.isEmpty());
    EXPECT_EQ(lerBytes(caminho()), antes);
}

TEST(PrecisaConferir, conformeOsDiasDesdeAConferencia)
{
    const QDate hoje(2025, 6, 10);
    const struct
    {
        QDate conferido;
        bool precisa;
    } casos[] = {
        {hoje.addDays(-365), false}, {hoje.addDays(-366), true}, {QDate(), true}, {hoje, false},
        {hoje.addDays(3), false}, // confirmed "in the future": nothing is due
    };
    for (const auto& c : casos)
        EXPECT_EQ(precisaConferir(c.conferido, hoje, 365), c.precisa) << c.conferido.toString().toStdString();
}

TEST(PorIdentificador, achaOPrimeiroComOTextoExato)
{
    Cadastro c;
    c.pessoas.resize(3);
    c.pessoas[0].id = "a";
    c.pessoas[1].id = "b";
    c.pessoas[2].id = "b";
    c.imoveis.resize(1);
    c.imoveis[0].id = "i";
    EXPECT_EQ(c.pessoa("b"), &c.pessoas[1]);
    EXPECT_EQ(c.pessoa("B"), nullptr);
    EXPECT_EQ(c.pessoa(""), nullptr);
    EXPECT_EQ(c.imovel("i"), &c.imoveis[0]);
    EXPECT_EQ(c.imovel("a"), nullptr);
    const Cadastro& so = c;
    EXPECT_EQ(so.pessoa("a"), &c.pessoas[0]);
    EXPECT_EQ(so.imovel("x"), nullptr);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
