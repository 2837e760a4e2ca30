// The bank window's tree drawn from what BancoDaTela keeps against the plain
// way (the bank read again, every field normalised and the groups found by
// their keys at each keystroke), on random banks and filters, and while the
// bank changes between fills; its groups collapsed and opened;
// and a backup's bank merged in against the plain merge (ApoioBackupSimples.h).

#include <gtest/gtest.h>

#include "ApoioArquivosTeste.h"
#include "ApoioBackupSimples.h"
#include "ApoioBancoAleatorio.h"
#include "storage/Backup.h"
#include "storage/BancoTela.h"

#include <algorithm>
#include <array>
#include <functional>
#include <random>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

// Calls visitar(entry, its groups) for each version of the bank as it is
// stored now that passes the filter, in bank order.
template <class F> void paraCadaQuePassa(const QString& filtro, F&& visitar)
{
    const std::vector<EntradaBanco> entradas = banco();
    const auto grupos = gruposDoBanco(entradas);
    for (size_t k = 0; k < entradas.size(); ++k)
        if (passaNoFiltro(entradas[k], filtro))
            visitar(entradas[k], grupos[k]);
}

// The fill as lines: each passing version with its groups and columns.
QStringList plano(const QString& filtro)
{
    QStringList linhas;
    paraCadaQuePassa(filtro, [&](const EntradaBanco& e, const std::array<GrupoDoBanco, 4>& grupos) {
        QString l = e.id;
        for (const GrupoDoBanco& gr : grupos)
            l += "|" + gr.rotulo + "|" + gr.chave;
        linhas << l + "|" + colunasDaVersao(e).join("|");
    });
    return linhas;
}

QStringList daTela(const BancoDaTela& tela, const QString& filtro)
{
    QStringList linhas;
    for (size_t k = 0; k < tela.tamanho(); ++k) {
        if (!tela.passa(k, filtro))
            continue;
        QString l = tela.entrada(k).id;
        for (const GrupoDoBanco& gr : tela.grupos(k))
            l += "|" + gr.rotulo + "|" + gr.chave;
        linhas << l + "|" + tela.colunas(k).join("|");
    }
    return linhas;
}

// The window's tree the plain way: the passing versions in bank order, each
// group found among its siblings by key, a new one after them; as lines of
// depth and label (a version by its id).
QStringList arvoreSimples(const QString& filtro)
{
    struct NoSimples
    {
        QString chave, linha;
        std::vector<NoSimples> filhos;
    };
    NoSimples raiz;
    paraCadaQuePassa(filtro, [&](const EntradaBanco& e, const std::array<GrupoDoBanco, 4>& grupos) {
        NoSimples* pai = &raiz;
        for (const GrupoDoBanco& gr : grupos) {
            auto it = std::find_if(pai->filhos.begin(), pai->filhos.end(),
                                   [&](const NoSimples& n) { return n.chave == gr.chave; });
            if (it == pai->filhos.end())
                it = pai->filhos.insert(it, {gr.chave, gr.rotulo, {}});
            pai = &*it;
        }
        pai->filhos.push_back({QString(), "versão " + e.id, {}});
    });
    QStringList linhas;
    const std::function<void(const NoSimples&, int)> descer = [&](const NoSimples& no, int nivel) {
        for (const NoSimples& filho : no.filhos) {
            linhas << QString(nivel * 2, ' ') + filho.linha;
            descer(filho, nivel + 1);
        }
    };
    descer(raiz, 0);
    return linhas;
}

// The rows montar laid out, as arvoreSimples writes them.
QStringList linhasDa(const BancoDaTela& tela, const ArvoreDoBanco& arvore)
{
    QStringList linhas;
    for (const int n : arvore.linhas) {
        const ArvoreDoBanco::No& no = arvore.nos[size_t(n)];
        linhas << QString(no.nivel * 2, ' ')
                      + (no.nivel < 4 ? tela.grupos(no.entrada)[size_t(no.nivel)].rotulo
                                      : "versão " + tela.entrada(no.entrada).id);
    }
    return linhas;
}

using BancoDaTelaDiferencial = DadosNovos;

TEST_F(BancoDaTelaDiferencial, mesmaArvoreQueLerOBancoACadaTecla)
{
    std::mt19937 g(3);
    BancoDaTela tela;
    ArvoreDoBanco arvore;
    std::vector<EntradaBanco> entradas;
    int versoes = 0;
    for (int rodada = 0; rodada < 12; ++rodada) {
        // The bank changes between fills: the window's cache must see it.
        for (int n = 0; n < 40; ++n)
            entradas.push_back(entradaAleatoria(g, int(entradas.size())));
        if (rodada % 3 == 2)
            entradas.erase(entradas.begin());
        ASSERT_TRUE(gravarBanco(entradas));
        EXPECT_TRUE(tela.acompanhar());
        EXPECT_FALSE(tela.acompanhar()); // unchanged: nothing read again
        // Letters typed and erased, and words swapped: filtrar tests again
        // only what each change can turn.
        for (const char* digitado :
             {"", "12", "12.345", "12.3", "silv", "são", "sã", "maria da", "maria", "cri;", "9", "٣", " ", ""}) {
            const QString filtro = filtroDoBanco(QString::fromUtf8(digitado));
            const QStringList esperadas = plano(filtro);
            ASSERT_EQ(daTela(tela, filtro), esperadas) << rodada << " «" << digitado << "»";
            const std::vector<char>& passam = tela.filtrar(filtro);
            ASSERT_EQ(passam.size(), tela.tamanho());
            for (size_t k = 0; k < tela.tamanho(); ++k)
                ASSERT_EQ(bool(passam[k]), passaNoFiltro(tela.entrada(k), filtro)) << rodada << " «" << digitado << "»";
            tela.montar(filtro, &arvore);
            ASSERT_EQ(linhasDa(tela, arvore), arvoreSimples(filtro)) << rodada << " «" << digitado << "»";
            versoes += int(esperadas.size());
        }
    }
    EXPECT_GT(versoes, 5000);
}

// Groups collapsed and opened at random rows, nested ones too: the rows
// shown are the whole tree's less what each collapsed group holds.
TEST_F(BancoDaTelaDiferencial, recolherTiraSoOQueOGrupoGuarda)
{
    std::mt19937 g(11);
    std::vector<EntradaBanco> entradas;
    for (int k = 0; k < 300; ++k)
        entradas.push_back(entradaAleatoria(g, k));
    ASSERT_TRUE(gravarBanco(entradas));
    BancoDaTela tela;
    tela.acompanhar();
    ArvoreDoBanco arvore;
    tela.montar(QString(), &arvore);
    const std::vector<int> todas = arvore.linhas;
    int mudancas = 0;
    for (int passo = 0; passo < 400; ++passo) {
        const auto linha = std::uniform_int_distribution<int>(0, int(arvore.linhas.size()) - 1)(g);
        const bool recolhido = std::uniform_int_distribution<int>(0, 2)(g) != 0;
        const int n = arvore.linhas[size_t(linha)];
        const bool era = arvore.recolhidos[size_t(n)];
        const size_t antes = arvore.linhas.size();
        const int quantas = recolher(&arvore, linha, recolhido);
        const bool grupo = arvore.nos[size_t(n)].nivel < 4;
        ASSERT_EQ(quantas > 0, grupo && era != recolhido) << passo;
        ASSERT_EQ(arvore.linhas.size(), recolhido ? antes - size_t(quantas) : antes + size_t(quantas)) << passo;
        ASSERT_EQ(arvore.linhas[size_t(linha)], n) << passo;
        std::vector<int> esperadas;
        int fechadoAte = 5; // rows deeper than this are under a collapsed group
        for (const int m : todas) {
            const int nivel = arvore.nos[size_t(m)].nivel;
            if (nivel > fechadoAte)
                continue;
            fechadoAte = arvore.recolhidos[size_t(m)] ? nivel : 5;
            esperadas.push_back(m);
        }
        ASSERT_EQ(arvore.linhas, esperadas) << passo;
        mudancas += quantas > 0;
    }
    EXPECT_GT(mudancas, 100);
}

// Random local banks and backup indexes over a few shared ids (repeated in
// the backup too), with stored paths of every shape: the same entries in the
// same order, the same count.
TEST(JuncaoDoBanco, comoAJuncaoSimples)
{
    std::mt19937 g(5);
    const QStringList arquivos = {"",
                                  ".",
                                  "..",
                                  "/",
                                  "a/",
                                  "doc.pdf",
                                  "/antiga/raiz/banco/arquivos/d1.pdf",
                                  "banco/arquivos/d1.pdf",
                                  "C:\\Dados\\m.pdf",
                                  "/x/../y/ção 1.pdf",
                                  "/x/."};
    int juntadas = 0;
    for (int rodada = 0; rodada < 300; ++rodada) {
        const auto idAleatorio = [&] { return std::uniform_int_distribution<int>(0, 30)(g); };
        std::vector<EntradaBanco> local;
        for (int n = std::uniform_int_distribution<int>(0, 20)(g); n > 0; --n)
            local.push_back(entradaAleatoria(g, idAleatorio()));
        QJsonArray documentos;
        for (int n = std::uniform_int_distribution<int>(0, 25)(g); n > 0; --n) {
            EntradaBanco e = entradaAleatoria(g, idAleatorio());
            e.arquivo = umDe(g, arquivos);
            documentos.append(e.paraJson());
        }
        const QJsonObject indice{{"documentos", documentos}};
        std::vector<EntradaBanco> rapido = local, simples = local;
        const int n = juntarBancoDoBackup(rapido, indice, "/nova/raiz");
        ASSERT_EQ(n, BackupSimples::juntarBanco(simples, indice, "/nova/raiz")) << rodada;
        ASSERT_EQ(rapido.size(), simples.size()) << rodada;
        for (size_t i = 0; i < rapido.size(); ++i)
            ASSERT_EQ(rapido[i].paraJson(), simples[i].paraJson()) << rodada << " " << i;
        juntadas += n;
    }
    EXPECT_GT(juntadas, 1000);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
