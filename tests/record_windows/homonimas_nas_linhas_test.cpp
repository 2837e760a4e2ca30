// Two owners of one name, each with her RG, parents and birth date typed on
// her card in the cards' window; the host's table edited between the
// window's openings and sends (a row inserted above, the two moved, one
// deleted, a name corrected): each card shows its own person's values and
// "Enviar para o Quarvel" writes each into its own row.

#include "ApoioFichas.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const char* const kAna = "Ana Beatriz Ribeiro Costa";

// An owner row as the host keeps it.
QJsonObject linha(const char* nome, const char* estadoCivil = "", double percentual = 0, const char* endereco = "",
                  const char* cpf = "")
{
    QJsonObject titular{{"nome", QString::fromUtf8(nome)}};
    if (*cpf)
        titular.insert("cpf", cpf);
    QJsonObject l{{"titular", titular}, {"condicao", 0}};
    if (*estadoCivil)
        l.insert("estadoCivil", estadoCivil);
    if (percentual > 0)
        l.insert("percentual", percentual);
    if (*endereco)
        l.insert("endereco", QString::fromUtf8(endereco));
    return l;
}

// The row as a send leaves it: the holder's kind and the spouse's object
// written even when nothing else is.
QJsonObject enviada(QJsonObject l)
{
    l.insert("conjuge", QJsonObject());
    l.insert("tipo", 0);
    return l;
}

// The row sent with the holder's RG and parents written into it.
QJsonObject comRgEPais(QJsonObject l, const char* rg, const char* filiacao)
{
    QJsonObject titular = l.value("titular").toObject();
    titular.insert("rg", rg);
    titular.insert("filiacao", QString::fromUtf8(filiacao));
    l.insert("titular", titular);
    return enviada(l);
}

// A row, column by column: "titular.nome=…", "percentual=60", …
QStringList colunas(const QJsonObject& l)
{
    QStringList c;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->isObject()) {
            const QJsonObject dentro = it->toObject();
            for (auto d = dentro.begin(); d != dentro.end(); ++d)
                c << QStringLiteral("%1.%2=%3").arg(it.key(), d.key(), d->toVariant().toString());
        } else {
            c << QStringLiteral("%1=%2").arg(it.key(), it->toVariant().toString());
        }
    }
    return c;
}

struct Pessoa
{
    const char* rg;
    const char* filiacao;
    const char* nascimento;
};

// Field key and value of each of the person's data typed on her card.
std::vector<std::pair<QString, QString>> dadosDe(const Pessoa& p)
{
    return {{"rg", QString::fromUtf8(p.rg)},
            {"filiacao", QString::fromUtf8(p.filiacao)},
            {"nascimento", QString::fromUtf8(p.nascimento)}};
}

const Pessoa kCasada{"1.111.111 SSP/GO", "José Costa e Maria Ribeiro", "12/03/1970"};
const Pessoa kSolteira{"2.222.222 SSP/GO", "Pedro Ramos e Lúcia Alves", "05/09/1995"};

class HomonimasNaJanela : public JanelaDeFichas
{
protected:
    // The card at that place of the owners' list (0 is the property's).
    void digitar(int cartao, const Pessoa& p)
    {
        QPointer<QDialog> janela = abrir(Papel::Detentor);
        for (const auto& [chave, valor] : dadosDe(p)) {
            selecionarCartao(janela, cartao);
            selecionarDado(janela, chave);
            auto vista = responderTexto(valor);
            clicar(janela, "zelDocDigitar");
            ASSERT_TRUE(vista->respondida) << chave.toStdString();
        }
        janela->close();
    }

    // The window opened again: that card shows that person's values, green.
    void confere(int cartao, const Pessoa& p)
    {
        QPointer<QDialog> janela = abrir(Papel::Detentor);
        selecionarCartao(janela, cartao);
        auto* dados = em<QTableWidget>(janela, "zelDocDados");
        for (const auto& [chave, valor] : dadosDe(p)) {
            const int r = linhaDoDado(dados, chave);
            ASSERT_GE(r, 0) << chave.toStdString();
            EXPECT_EQ(dados->item(r, 1)->text(), valor) << "ficha " << cartao << " " << chave.toStdString();
            EXPECT_EQ(dados->item(r, 1)->background().color(), corFundo(Cor::Verde))
                << "ficha " << cartao << " " << chave.toStdString();
        }
        janela->close();
    }

    // "Enviar para o Quarvel" clicked in a window opened anew: its report,
    // and the host's rows compared with esperadas column by column.
    QString enviarEConferir(const QJsonArray& esperadas)
    {
        QPointer<QDialog> janela = abrir(Papel::Detentor);
        clicar(janela, "zelDocEnviar");
        const QString relato = estado(janela);
        janela->close();
        const QJsonArray linhas = desenho()->lerProprietarios();
        EXPECT_EQ(linhas.size(), esperadas.size());
        for (qsizetype i = 0; i < std::min(linhas.size(), esperadas.size()); ++i)
            EXPECT_EQ(colunas(linhas.at(i).toObject()), colunas(esperadas.at(i).toObject())) << "linha " << i;
        return relato;
    }
};

} // namespace

TEST_F(HomonimasNaJanela, cadaAnaNaSuaLinhaEntreEdicoesEEnvios)
{
    const QJsonObject jose = linha("José Lima", "casado", 0, "", "111.444.777-35");
    const QJsonObject pedro = linha("Pedro Reis");
    const QJsonObject casada = linha(kAna, "casada", 60, "Rua das Flores, 10");
    const QJsonObject solteira = linha(kAna, "solteira", 40, "Rua do Sol, 5");
    desenho()->definirProprietarios({jose, casada, solteira});
    digitar(2, kCasada);
    digitar(3, kSolteira);

    // A row inserted above both before anything was sent.
    desenho()->definirProprietarios({jose, pedro, casada, solteira});
    confere(3, kCasada);
    confere(4, kSolteira);
    const QJsonObject casadaComRg = comRgEPais(casada, kCasada.rg, kCasada.filiacao);
    const QJsonObject solteiraComRg = comRgEPais(solteira, kSolteira.rg, kSolteira.filiacao);
    EXPECT_EQ(enviarEConferir({enviada(jose), enviada(pedro), casadaComRg, solteiraComRg}),
              "Enviado para o Quarvel (só os dados verdes): 4 proprietário(s)");

    // The two moved above José, the inserted row deleted; the birth date,
    // never sent, stays on each card.
    desenho()->definirProprietarios({solteiraComRg, casadaComRg, enviada(jose)});
    confere(1, kSolteira);
    confere(2, kCasada);
    EXPECT_EQ(enviarEConferir({solteiraComRg, casadaComRg, enviada(jose)}),
              "Enviado para o Quarvel (só os dados verdes): 3 proprietário(s)");
}

// The Ana with a CPF deleted in the host before anything was sent: the
// other keeps her card, her row gets her own RG and parents, and the
// warning tells the one who left by her CPF.
TEST_F(HomonimasNaJanela, aDoCpfApagadaNaoDaSeuRgAOutra)
{
    const QJsonObject jose = linha("José Lima", "casado", 0, "", "111.444.777-35");
    const QJsonObject casada = linha(kAna, "casada", 60, "Rua das Flores, 10", "529.982.247-25");
    const QJsonObject solteira = linha(kAna, "solteira", 40, "Rua do Sol, 5");
    desenho()->definirProprietarios({jose, casada, solteira});
    digitar(2, kCasada);
    digitar(3, kSolteira);

    desenho()->definirProprietarios({jose, solteira});
    confere(2, kSolteira);
    EXPECT_EQ(enviarEConferir({enviada(jose), comRgEPais(solteira, kSolteira.rg, kSolteira.filiacao)}),
              "Enviado para o Quarvel (só os dados verdes): 2 proprietário(s). Atenção: Ana Beatriz Ribeiro Costa "
              "(CPF 529.982.247-25): pessoa fora da tabela do Quarvel (não enviada)");
    // The card kept out of the table is the deleted Ana's, with her values.
    const FichasDoDesenho f = guardadas();
    ASSERT_EQ(f.proprietarios.size(), 3u);
    EXPECT_TRUE(f.proprietarios[2].foraDaTabela);
    EXPECT_EQ(f.proprietarios[2].confirmados.value("rg"), kCasada.rg);
    EXPECT_EQ(f.proprietarios[2].noQuarvel.value("cpf"), "529.982.247-25");
}

// A typo corrected in the host in the name of an owner known by the name
// alone: the card stays with the row, its values with it.
TEST_F(HomonimasNaJanela, nomeCorrigidoNoQuarvelFicaComAFicha)
{
    const QJsonObject jose = linha("José Lima", "casado", 0, "", "111.444.777-35");
    desenho()->definirProprietarios({jose, linha("Ana Btriz Ribeiro Costa"), linha("Pedro Reis")});
    digitar(2, kCasada);

    desenho()->definirProprietarios({jose, linha(kAna), linha("Pedro Reis")});
    confere(2, kCasada);
    EXPECT_EQ(enviarEConferir(
                  {enviada(jose), comRgEPais(linha(kAna), kCasada.rg, kCasada.filiacao), enviada(linha("Pedro Reis"))}),
              "Enviado para o Quarvel (só os dados verdes): 3 proprietário(s)");
    EXPECT_EQ(guardadas().proprietarios.size(), 3u);
}

} // namespace ZELVAR_ARQUIVO
} // namespace
