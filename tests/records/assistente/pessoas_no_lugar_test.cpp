// What the wizard kept of each holder goes to that holder's person at the
// next opening, whatever rows were inserted, deleted or moved between: the
// read values, the slot, the document placed on it and the reading kept for
// the record card. A person the evidence cannot find, or namesakes it
// cannot tell apart, lose what was kept of them; their documents are placed
// again by what they are.

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "records/assistente/MaisEstado.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// An owner row; namesakes without a CPF are told apart by the rest of it.
struct Linha
{
    const char* nome;
    const char* cpf;
    const char* rg = "";
    const char* endereco = "";
    double percentual = 0;
};

// Who a row is in the test's words, and the name of the file read of it:
// its name, and the RG or address that tells it from a namesake.
QString quem(const Linha& l)
{
    const QString nome = QString::fromUtf8(l.nome);
    return *l.rg ? nome + " RG " + l.rg : *l.endereco ? nome + ", " + QString::fromUtf8(l.endereco) : nome;
}

const char* const kCpfAna = "529.982.247-25";
const char* const kCpfBruno = "418.237.650-17";

Cartao donos(const std::vector<Linha>& linhas)
{
    QJsonArray rows;
    for (const Linha& l : linhas) {
        QJsonObject titular{{"nome", l.nome}};
        if (*l.cpf)
            titular.insert("cpf", l.cpf);
        if (*l.rg)
            titular.insert("rg", l.rg);
        QJsonObject linha{{"titular", titular}};
        if (*l.endereco)
            linha.insert("endereco", QString::fromUtf8(l.endereco));
        if (l.percentual > 0)
            linha.insert("percentual", l.percentual);
        rows.append(linha);
    }
    return cartaoDosProprietarios(rows);
}

// The block saved after each holder's identity document was read (its name
// and CPF as the row has them, or leitura's name for a holder the deed
// brought), its file placed on its slot and its reading kept.
QJsonObject salvo(const std::vector<Linha>& linhas, const char* trazidoPelaMatricula, bool comAsPessoas)
{
    Cartao c = donos(linhas);
    if (*trazidoPelaMatricula) {
        c.titulares.emplace_back();
        c.quantidade = int(c.titulares.size());
        montarVagas(c);
    }
    std::vector<DocTriagem> docs;
    std::vector<DocLido> leituras;
    for (int i = 0; i < int(c.titulares.size()); ++i) {
        Titular& t = c.titulares[size_t(i)];
        const QString nome = i < int(linhas.size()) ? QString::fromUtf8(linhas[size_t(i)].nome)
                                                    : QString::fromUtf8(trazidoPelaMatricula);
        const QString rotulo = i < int(linhas.size()) ? quem(linhas[size_t(i)]) : nome;
        t.lidos = {{"nome", nome}};
        if (const QString cpf = t.informados.value("cpf"); !cpf.isEmpty())
            t.lidos.insert("cpf", cpf);
        const QString chave = QStringLiteral("prop:%1:id").arg(i);
        for (Vaga& v : c.vagas)
            if (v.chave == chave)
                registrarLeitura(v, "0123456789abcdef0123456789abcdef", {});
        DocTriagem d;
        d.arquivo = "/docs/" + rotulo + ".png";
        d.tipo = TipoDeDocumento::Identidade;
        d.destino = Destino::vaga(chave);
        docs.push_back(d);
        DocLido l;
        l.cartao = "prop";
        l.titular = i;
        l.tipoVaga = TipoVaga::Identidade;
        l.campos = t.lidos;
        l.arquivos = {d.arquivo};
        leituras.push_back(l);
    }
    QJsonObject bloco = blocoComEstado({}, {c}, docs, {}, leituras, true);
    if (!comAsPessoas) {
        QJsonObject estado = bloco["proprietarios"].toObject();
        QJsonObject prop = estado["prop"].toObject();
        prop.remove("pessoas");
        estado["prop"] = prop;
        bloco["proprietarios"] = estado;
    }
    return bloco;
}

// Where the block now keeps what was read of each person, by quem: the
// holder whose read values, read slot, placed document and kept reading are
// hers; -1 when none is kept (and her document waits to be placed).
QMap<QString, int> ondeEsta(const QJsonObject& bloco)
{
    QMap<QString, int> onde;
    const QJsonObject prop = bloco["proprietarios"]["prop"].toObject();
    const QJsonArray lidos = prop["lidos"].toArray();
    for (const QJsonValue& v : bloco["docsProprietarios"].toArray()) {
        const QString arquivo = v["arquivo"].toString();
        const QString rotulo = QFileInfo(arquivo).completeBaseName();
        const QString nome = rotulo.section(QRegularExpression(" RG |, "), 0, 0);
        const QString destino = v["destino"].toString();
        const int i = destino.isEmpty() ? -1 : destino.section(':', 1, 1).toInt();
        int lida = -1;
        for (const QJsonValue& vaga : prop["vagas"].toArray())
            if (vaga["chave"].toString() == destino && vaga["lida"].toBool())
                lida = i;
        int guardada = -1;
        for (const QJsonValue& l : bloco["leiturasProprietarios"].toArray())
            if (l["arquivos"].toArray().contains(arquivo))
                guardada = l["titular"].toInt();
        const bool seus = i >= 0 && lidos.at(i)["nome"].toString() == nome;
        onde.insert(rotulo, lida == i && guardada == i && (i < 0 || seus) ? i : -100);
    }
    return onde;
}

} // namespace

TEST(PessoasNoLugar, oQueFoiLidoSegueAPessoa)
{
    const struct
    {
        const char* caso;
        std::vector<Linha> antes;
        const char* trazidoPelaMatricula;
        std::vector<Linha> agora;
        QMap<QString, int> onde;
        // Blocks saved before kept no persons: a holder the deed brought
        // is not told from one whose row went.
        bool soComAsPessoas = false;
    } casos[] = {
        {"uma linha inserida acima",
         {{"Ana Souza", kCpfAna}, {"Bruno Lima", ""}},
         "",
         {{"Pedro Alves", ""}, {"Ana Souza", kCpfAna}, {"Bruno Lima", ""}},
         {{"Ana Souza", 1}, {"Bruno Lima", 2}}},
        {"a primeira linha apagada",
         {{"Ana Souza", kCpfAna}, {"Bruno Lima", kCpfBruno}},
         "",
         {{"Bruno Lima", kCpfBruno}},
         {{"Ana Souza", -1}, {"Bruno Lima", 0}}},
        {"linhas trocadas, o nome corrigido pelo CPF",
         {{"Ana Souza", kCpfAna}, {"Bruno Lima", kCpfBruno}},
         "",
         {{"Bruno de Lima", kCpfBruno}, {"Ana Souza", kCpfAna}},
         {{"Ana Souza", 1}, {"Bruno Lima", 0}}},
        // Namesakes of equal rows keep their order, as their record cards
        // do; the last of them is the one looked at.
        {"homônimos só pelo nome, uma linha inserida: cada um na sua ordem",
         {{"Ana Souza", ""}, {"Ana Souza", ""}},
         "",
         {{"Pedro Alves", ""}, {"Ana Souza", ""}, {"Ana Souza", ""}},
         {{"Ana Souza", 2}},
         true},
        {"homônimos sem números trocados: cada um pelo endereço e pela parte",
         {{"Benedito Alves Prado", "", "", "Rua do Cedro, 14", 60},
          {"Benedito Alves Prado", "", "", "Avenida Goiás, 230", 40}},
         "",
         {{"Benedito Alves Prado", "", "", "Avenida Goiás, 230", 40},
          {"Benedito Alves Prado", "", "", "Rua do Cedro, 14", 60}},
         {{"Benedito Alves Prado, Rua do Cedro, 14", 1}, {"Benedito Alves Prado, Avenida Goiás, 230", 0}},
         true},
        {"homônimos só com RG trocados: cada um pelo seu RG",
         {{"Ana Souza", "", "1.111.111"}, {"Ana Souza", "", "2.222.222"}},
         "",
         {{"Ana Souza", "", "2.222.222"}, {"Ana Souza", "", "1.111.111"}},
         {{"Ana Souza RG 1.111.111", 1}, {"Ana Souza RG 2.222.222", 0}},
         true},
        {"quem a matrícula trouxe segue os titulares",
         {{"Ana Souza", kCpfAna}},
         "Carla Dias",
         {{"Pedro Alves", ""}, {"Ana Souza", kCpfAna}},
         {{"Ana Souza", 1}, {"Carla Dias", 2}},
         true},
    };
    for (const bool comAsPessoas : {true, false})
        for (const auto& c : casos) {
            if (c.soComAsPessoas && !comAsPessoas)
                continue;
            SCOPED_TRACE(std::string(c.caso) + (comAsPessoas ? "" : ", bloco de antes"));
            const QJsonObject bloco = salvo(c.antes, c.trazidoPelaMatricula, comAsPessoas);
            const QJsonObject agora = blocoComAsPessoasNoLugar(bloco, {donos(c.agora)}, {}, {}, true);
            const QMap<QString, int> onde = ondeEsta(agora);
            for (auto it = c.onde.cbegin(); it != c.onde.cend(); ++it)
                EXPECT_EQ(onde.value(it.key(), -100), it.value()) << it.key().toStdString();
        }
}

// Opened on the rows it was saved with, the block is left as it is: nothing
// is written at an opening that changes nothing.
TEST(PessoasNoLugar, comAsMesmasLinhasNadaMuda)
{
    for (const std::vector<Linha>& linhas :
         {std::vector<Linha>{{"Ana Souza", ""}, {"Ana Souza", ""}}, {{"Ana Souza", kCpfAna}, {"Bruno Lima", ""}}}) {
        const QJsonObject bloco = salvo(linhas, "Carla Dias", true);
        EXPECT_EQ(blocoComAsPessoasNoLugar(bloco, {donos(linhas)}, {}, {}, true), bloco);
    }
}

// A block of before whose holder had only a marriage certificate read
// (nothing that names a person): with the same rows it stays; with a row
// inserted above, nothing tells whose it is, and it goes.
TEST(PessoasNoLugar, leituraSemPessoaSoFicaSemMudanca)
{
    const std::vector<Linha> linhas = {{"Ana Souza", kCpfAna}, {"Bruno Lima", ""}};
    QJsonObject bloco = salvo(linhas, "", false);
    QJsonObject estado = bloco["proprietarios"].toObject();
    QJsonObject prop = estado["prop"].toObject();
    QJsonArray lidos = prop["lidos"].toArray();
    lidos[1] = QJsonObject{{"estadoCivil", "casado"}, {"dataCasamento", "1999-05-01"}};
    prop["lidos"] = lidos;
    estado["prop"] = prop;
    bloco["proprietarios"] = estado;
    EXPECT_EQ(blocoComAsPessoasNoLugar(bloco, {donos(linhas)}, {}, {}, true), bloco);

    const QJsonObject agora =
        blocoComAsPessoasNoLugar(bloco, {donos({{"Pedro Alves", ""}, linhas[0], linhas[1]})}, {}, {}, true);
    const QJsonArray depois = agora["proprietarios"]["prop"]["lidos"].toArray();
    EXPECT_EQ(depois.at(1)["cpf"].toString(), kCpfAna);
    for (const QJsonValue& l : depois)
        EXPECT_FALSE(l.toObject().contains("dataCasamento"));
}

} // namespace ZELVAR_ARQUIVO
} // namespace
