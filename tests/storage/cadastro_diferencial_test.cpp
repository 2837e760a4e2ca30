// The registry's searches over its index against the plain way
// (ApoioCadastroSimples.h) on random registries: the same hits in the same order
// with the same texts, the same person or property found, the same pairs of
// likely duplicates; also while one registry copy is changed step by step,
// its index brought in step at each search.

#include <gtest/gtest.h>

#include "ApoioCadastroAleatorio.h"
#include "ApoioCadastroSimples.h"
#include "storage/Cadastro.h"
#include "storage/CadastroIndice.h"
#include "storage/CadastroInterno.h"
#include "storage/CadastroTela.h"

#include <QJsonDocument>
#include <QSet>

#include <cstdio>
#include <map>
#include <random>
#include <set>

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;

QStringList textos(const std::vector<ResultadoCadastro>& r)
{
    QStringList s;
    for (const ResultadoCadastro& a : r)
        s << QStringLiteral("%1|%2|%3|%4|%5").arg(a.tipo).arg(a.id, a.titulo, a.detalhe).arg(a.pontos);
    return s;
}

QStringList textos(const std::vector<std::pair<QString, QString>>& pares)
{
    QStringList s;
    for (const auto& [a, b] : pares)
        s << a + QStringLiteral(" / ") + b;
    return s;
}

template <class Registro> std::ptrdiff_t posicao(const std::vector<Registro>& v, const Registro* r)
{
    return r ? r - v.data() : -1;
}

// What the comparisons met: searches with hits, people and properties found,
// pairs (so that a test shows it compared more than empty lists).
struct Vistos
{
    int buscas = 0;
    int achados = 0;
    size_t pares = 0;
};
Vistos vistos;

// Every search, match and pair of c against the plain way.
void conferir(std::mt19937& g, Cadastro& c, int consultas, const std::string& onde)
{
    SCOPED_TRACE(onde);
    for (int n = 0; n < consultas; ++n) {
        const QString q = Gerador::consulta(g, c);
        const int limite = umDe(g, {"-1", "0", "1", "8", "500", "500"}).toInt();
        const QStringList acertos = textos(buscarNoCadastro(c, q, limite));
        ASSERT_EQ(acertos, textos(Simples::buscarNoCadastro(c, q, limite)))
            << "consulta «" << q.toStdString() << "» limite " << limite;
        vistos.buscas += acertos.isEmpty() ? 0 : 1;
    }
    for (int n = 0; n < consultas; ++n) {
        QMap<QString, QString> valores = Gerador::pessoa(g, n).dados;
        if (!c.pessoas.empty() && Gerador::chance(g, 60)) {
            const PessoaCad& p = c.pessoas[size_t(Gerador::ate(g, int(c.pessoas.size()) - 1))];
            for (const char* chave : {"cpf", "rg", "nascimento"})
                if (Gerador::chance(g, 50))
                    valores.insert(chave, p.dados.value(chave));
            if (Gerador::chance(g, 70))
                valores.insert("nome", Gerador::chance(g, 30) ? p.nome().toUpper() + " " : p.nome());
        }
        const std::ptrdiff_t achada = posicao(c.pessoas, acharPessoa(c, valores));
        std::vector<size_t> homonimas, homonimasSimples;
        const std::ptrdiff_t simples = posicao(c.pessoas, Simples::acharPessoa(c, valores, &homonimasSimples));
        ASSERT_EQ(achada, simples) << QStringList(valores.values()).join(" | ").toStdString();
        ASSERT_EQ(c.indiceDasPessoas().pessoaAchada(valores, &homonimas), achada);
        ASSERT_EQ(homonimas, homonimasSimples);
        vistos.achados += achada >= 0 || !homonimas.empty() ? 1 : 0;
    }
    for (int n = 0; n < consultas; ++n) {
        int tipo = Gerador::ate(g, 3) - (Gerador::chance(g, 10) ? 1 : 0);
        QString numero = umDe(g, {"12", "120", "1234", "", "٣٤", "9", "x"});
        QString cns = umDe(g, {"", "123456", "11.111-1", "9"});
        if (!c.imoveis.empty() && Gerador::chance(g, 60)) {
            const ImovelCad& i = c.imoveis[size_t(Gerador::ate(g, int(c.imoveis.size()) - 1))];
            tipo = i.tipo;
            numero = i.numero();
            if (Gerador::chance(g, 50))
                cns = i.dados.value("cns");
        }
        const std::ptrdiff_t achado = posicao(c.imoveis, acharImovel(c, tipo, numero, cns));
        ASSERT_EQ(achado, posicao(c.imoveis, Simples::acharImovel(c, tipo, numero, cns)))
            << "tipo " << tipo << " número «" << numero.toStdString() << "» cns «" << cns.toStdString() << "»";
        vistos.achados += achado >= 0 ? 1 : 0;
    }
    const QStringList pares = textos(duplicados(c));
    ASSERT_EQ(pares, textos(Simples::duplicados(c)));
    ASSERT_EQ(c.indiceDasPessoas().quantosDuplicados(), size_t(pares.size()));
    vistos.pares += size_t(pares.size());
}

TEST(CadastroDiferencial, buscasAchadosEDuplicadosComoOsSimples)
{
    for (unsigned semente = 1; semente <= 150; ++semente) {
        std::mt19937 g(semente);
        const int n = umDe(g, {"0", "1", "2", "5", "30", "120", "400"}).toInt();
        Cadastro c = Gerador::cadastro(g, n);
        conferir(g, c, 25, "semente " + std::to_string(semente));
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(vistos.buscas, 500);
    EXPECT_GT(vistos.achados, 1500);
    EXPECT_GT(vistos.pares, 5000u);
    std::printf("buscas com acertos %d, achados %d, pares %zu\n", vistos.buscas, vistos.achados, vistos.pares);
}

QStringList textos(const std::vector<LinhaCadastro>& linhas)
{
    QStringList s;
    for (const LinhaCadastro& l : linhas)
        s << l.id + "|" + l.segundo + "|" + l.celulas.join("|") + (l.amarelo ? "|amarelo" : "");
    return s;
}

// The registry window's rows of each tab, for searches and with no search.
TEST(CadastroDiferencial, linhasDaJanelaComoAsSimples)
{
    int linhas = 0;
    for (unsigned semente = 1; semente <= 60; ++semente) {
        std::mt19937 g(7000 + semente);
        Cadastro c = Gerador::cadastro(g, umDe(g, {"0", "5", "60", "300"}).toInt());
        for (PessoaCad& p : c.pessoas)
            p.conferido =
                Gerador::chance(g, 20) ? QDate() : QDate(2022 + Gerador::ate(g, 3), 1 + Gerador::ate(g, 11), 9);
        const ParesDuplicados pares = Simples::duplicados(c);
        const QDate hoje(2024, 6, 1);
        for (int n = 0; n < 12; ++n) {
            const QString termo = n == 0 ? QString() : n == 1 ? QStringLiteral("  ") : Gerador::consulta(g, c);
            for (int aba : {AbaPessoas, AbaImoveis, AbaDuplicados}) {
                const QStringList rapidas = textos(linhasDaAba(c, aba, termo, pares, hoje));
                ASSERT_EQ(rapidas, textos(Simples::linhasDaAba(c, aba, termo, pares, hoje)))
                    << "semente " << semente << " aba " << aba << " termo «" << termo.toStdString() << "»";
                linhas += int(rapidas.size());
            }
        }
    }
    EXPECT_GT(linhas, 20000);
}

// The rows' dates written directly, as the toolkit writes them.
TEST(CadastroDiferencial, dataBrComoOToolkit)
{
    for (const QDate& d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(1000, 1, 9), QDate(2024, 2, 29),
                           QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-5, 3, 4), QDate(0, 1, 1)})
        EXPECT_EQ(dataBr(d), d.isValid() ? d.toString("dd/MM/yyyy") : QStringLiteral("\u2014")) << d.toJulianDay();
    for (qint64 j = QDate(1890, 1, 1).toJulianDay(); j < QDate(2110, 1, 1).toJulianDay(); j += 17)
        ASSERT_EQ(dataBr(QDate::fromJulianDay(j)), QDate::fromJulianDay(j).toString("dd/MM/yyyy"));
}

// Many namesakes without a number: every pair of them is listed, in order.
TEST(CadastroDiferencial, homonimosSemCpfDaoTodosOsPares)
{
    Cadastro c;
    for (int k = 0; k < 60; ++k) {
        PessoaCad p;
        p.id = QStringLiteral("p%1").arg(k);
        p.dados.insert("nome", k % 2 ? "José da Silva" : "JOSE  DA SILVA.");
        if (k % 3 == 0)
            p.dados.insert("cpf", QStringLiteral("%1").arg(k % 9, 11, 10, QLatin1Char('0')));
        c.pessoas.push_back(p);
    }
    EXPECT_EQ(textos(duplicados(c)), textos(Simples::duplicados(c)));
    EXPECT_GT(duplicados(c).size(), 1000u);
    EXPECT_EQ(c.indiceDasPessoas().quantosDuplicados(), Simples::duplicados(c).size());
}

// Forms apart only in letters of other scripts that share their low seven
// bits (Greek alpha and Cyrillic be, U+0391 and U+0411), which the search's
// byte image holds alike: at the start of a form, as a second word, inside
// a word, in names and in properties, every search as the plain way.
TEST(CadastroDiferencial, letrasDeMesmoByteNaoSeConfundem)
{
    const QString alfa = QString(QChar(0x0391));
    const QString be = QString(QChar(0x0411));
    Cadastro c;
    int k = 0;
    for (const QString& letra : {alfa, be}) {
        for (const QString& nome : {letra + " Silva", "Silva " + letra, "X" + letra + "Y Silva", letra + letra}) {
            PessoaCad p;
            p.id = QStringLiteral("p%1").arg(k);
            p.dados.insert("nome", nome);
            c.pessoas.push_back(p);
            ImovelCad i;
            i.id = QStringLiteral("i%1").arg(k++);
            i.dados.insert("numero", QString::number(k));
            i.dados.insert("denominacao", "Sítio " + nome);
            i.dados.insert("municipio", nome);
            c.imoveis.push_back(i);
        }
    }
    const QStringList consultas = {
        alfa,           be,      alfa + " silva", be + " silva", "silva " + be,          "x" + alfa,
        "x" + be + "y", be + be, alfa + be,       "sitio " + be, be.toLower() + " silva"};
    for (const QString& q : consultas)
        for (int limite : {1, 500})
            EXPECT_EQ(textos(buscarNoCadastro(c, q, limite)), textos(Simples::buscarNoCadastro(c, q, limite)))
                << q.toStdString() << " " << limite;
    EXPECT_EQ(textos(buscarNoCadastro(c, be + " silva", 500)).size(), 6); // three people, three properties
}

// One registry copy changed step by step through every road a window, the
// wizard or the import takes; each search brings its index in step.
TEST(CadastroDiferencial, indiceAcompanhaCadaMudanca)
{
    for (unsigned semente = 1; semente <= 40; ++semente) {
        std::mt19937 g(1000 + semente);
        Cadastro c = Gerador::cadastro(g, umDe(g, {"3", "40", "150"}).toInt());
        for (int passo = 0; passo < 30; ++passo) {
            const int np = int(c.pessoas.size()), ni = int(c.imoveis.size());
            const auto pessoa = [&]() -> PessoaCad& { return c.pessoas[size_t(Gerador::ate(g, np - 1))]; };
            const auto imovel = [&]() -> ImovelCad& { return c.imoveis[size_t(Gerador::ate(g, ni - 1))]; };
            switch (Gerador::ate(g, 13)) {
            case 0:
                if (np)
                    pessoa().dados.insert("nome", Gerador::nome(g));
                break;
            case 1:
                if (np)
                    pessoa().dados.insert("cpf", Gerador::cpf(g));
                break;
            case 2:
                c.pessoas.push_back(Gerador::pessoa(g, 900 + passo));
                break;
            case 3:
                if (np)
                    c.pessoas.erase(c.pessoas.begin() + Gerador::ate(g, np - 1));
                break;
            case 4:
                if (np)
                    pessoa().id = Gerador::id(g, "-p", passo);
                break;
            case 5:
                if (np > 1)
                    std::swap(pessoa(), pessoa());
                break;
            case 6:
                if (np)
                    pessoa().dados.clear();
                break;
            case 7:
                if (np > 1)
                    pessoa() = pessoa(); // shares the other's values
                break;
            case 8:
                if (ni)
                    imovel().tipo = Gerador::ate(g, 2);
                break;
            case 9:
                if (ni)
                    imovel().dados.insert(umDe(g, {"numero", "cns", "denominacao", "municipio"}),
                                          umDe(g, {"12", "Fazenda Silva", "Itu", "123456", ""}));
                break;
            case 10: {
                QMap<QString, QString> valores{{"nome", Gerador::nome(g)}, {"cpf", Gerador::cpf(g)}};
                registrarPessoa(c, valores, "manual", QDate(2024, 5, 1), UsoCadastro());
                break;
            }
            case 11:
                registrarImovel(c, Gerador::ate(g, 2), {{"numero", Gerador::digitos(g, 2)}}, {}, QDate(), "ia",
                                QDate(2024, 5, 1), UsoCadastro());
                break;
            case 12:
                if (np > 1)
                    juntarPessoas(c, pessoa().id, pessoa().id);
                break;
            default:
                if (np)
                    excluirPessoa(c, pessoa().id);
                if (ni && Gerador::chance(g, 50))
                    c.imoveis.erase(c.imoveis.begin() + Gerador::ate(g, ni - 1));
                break;
            }
            conferir(g, c, 4, "semente " + std::to_string(semente) + " passo " + std::to_string(passo));
            if (HasFatalFailure())
                return;
        }
    }
}

// The import's road: an index of its own, told of each change and append,
// finds what the plain rule finds over the registry as it grows.
TEST(CadastroDiferencial, indiceAvisadoAcompanhaOsAcrescimos)
{
    std::mt19937 g(77);
    Cadastro c = Gerador::cadastro(g, 50);
    IndiceDoCadastro indice(c);
    for (int passo = 0; passo < 400; ++passo) {
        const PessoaCad nova = Gerador::pessoa(g, 500 + passo);
        std::vector<size_t> homonimas, homonimasSimples;
        const std::ptrdiff_t achada = indice.pessoaAchada(nova.dados, &homonimas);
        ASSERT_EQ(achada, posicao(c.pessoas, Simples::acharPessoa(c, nova.dados, &homonimasSimples))) << passo;
        ASSERT_EQ(homonimas, homonimasSimples) << passo;
        // The person found, or a namesake, changed in place (its name, and
        // so its forms, the new one's or another), as a merge changes it.
        const std::ptrdiff_t mudada = achada >= 0 || homonimas.empty() ? achada : std::ptrdiff_t(homonimas.front());
        if (mudada >= 0) {
            c.pessoas[size_t(mudada)].dados.insert("nome", nova.nome() + (Gerador::chance(g, 50) ? "x" : ""));
            c.pessoas[size_t(mudada)].dados.insert("rg", nova.dados.value("rg"));
            indice.pessoaMudou(c, size_t(mudada));
        } else {
            c.pessoas.push_back(nova);
            indice.pessoaMudou(c, c.pessoas.size() - 1);
        }
        const ImovelCad novo = Gerador::imovel(g, 500 + passo);
        const QString cns = novo.dados.value("cns");
        const std::ptrdiff_t achado = indice.imovelAchado(novo.tipo, novo.numero(), cns);
        ASSERT_EQ(achado, posicao(c.imoveis, Simples::acharImovel(c, novo.tipo, novo.numero(), cns))) << passo;
        if (achado >= 0) {
            c.imoveis[size_t(achado)].dados.insert("cns", umDe(g, {"", "654321"}));
            indice.imovelMudou(c, size_t(achado));
        } else {
            c.imoveis.push_back(novo);
            indice.imovelMudou(c, c.imoveis.size() - 1);
        }
        ASSERT_EQ(indice.pessoaDeId(nova.id), posicao(c.pessoas, static_cast<const Cadastro&>(c).pessoa(nova.id)));
        ASSERT_EQ(indice.imovelDeId(novo.id), posicao(c.imoveis, static_cast<const Cadastro&>(c).imovel(novo.id)));
    }
}

// A registry as text, the identifiers drawn during a merge (not among
// conhecidos) written by their suffix alone: the two merges draw them at
// different moments.
QString comoTexto(const Cadastro& c, const QSet<QString>& conhecidos)
{
    const auto id = [&](const QString& i) {
        return conhecidos.contains(i) ? i : QStringLiteral("novo") + i.mid(i.lastIndexOf(QLatin1Char('-')));
    };
    QStringList linhas;
    for (const PessoaCad& p : c.pessoas) {
        PessoaCad q = p;
        q.id = id(p.id);
        q.conjuge = id(p.conjuge);
        linhas << QString::fromUtf8(QJsonDocument(q.paraJson()).toJson(QJsonDocument::Compact));
    }
    for (const ImovelCad& i : c.imoveis) {
        ImovelCad j = i;
        j.id = id(i.id);
        for (QString& t : j.titulares)
            t = id(t);
        linhas << QString::fromUtf8(QJsonDocument(j.paraJson()).toJson(QJsonDocument::Compact));
    }
    return linhas.join(QLatin1Char('\n'));
}

QSet<QString> ids(const Cadastro& a, const Cadastro& b)
{
    QSet<QString> todos{QString()};
    for (const Cadastro* c : {&a, &b}) {
        for (const PessoaCad& p : c->pessoas)
            todos << p.id << p.conjuge;
        for (const ImovelCad& i : c->imoveis) {
            todos << i.id;
            for (const QString& t : i.titulares)
                todos << t;
        }
    }
    return todos;
}

// Check dates, documents and uses drawn at random, so that every branch of
// the merge is taken.
void datarEUsar(std::mt19937& g, Cadastro& c)
{
    const auto data = [&] { return Gerador::chance(g, 20) ? QDate() : QDate(2020 + Gerador::ate(g, 5), 1, 1); };
    const auto uso = [&] {
        UsoCadastro u;
        u.projeto = umDe(g, {"", "proj-1", "proj-2"});
        u.papel = umDe(g, {"proprietário", "confrontante"});
        u.data = data();
        return u;
    };
    for (PessoaCad& p : c.pessoas) {
        p.conferido = data();
        p.documentos = QStringList{umDe(g, {"d1", "d2", ""})};
        p.usos = {uso()};
    }
    for (ImovelCad& i : c.imoveis) {
        i.conferido = data();
        i.documentos = QStringList{umDe(g, {"d1", "d3"})};
        i.usos = {uso()};
    }
}

TEST(CadastroDiferencial, juncaoDoBackupComoASimples)
{
    for (unsigned semente = 1; semente <= 60; ++semente) {
        std::mt19937 g(3000 + semente);
        Cadastro local = Gerador::cadastro(g, umDe(g, {"0", "5", "60", "200"}).toInt());
        Cadastro doBackup = Gerador::cadastro(g, umDe(g, {"0", "5", "60", "200"}).toInt());
        datarEUsar(g, local);
        datarEUsar(g, doBackup);
        // Part of the backup is the local registry itself, as an office's
        // second computer has it.
        for (size_t k = 0; k < local.pessoas.size(); k += 3)
            doBackup.pessoas.push_back(local.pessoas[k]);
        for (size_t k = 0; k < local.imoveis.size(); k += 2)
            doBackup.imoveis.push_back(local.imoveis[k]);
        const QSet<QString> conhecidos = ids(local, doBackup);

        Cadastro rapido = local;
        ResumoImportacao r1;
        juntarCadastroDoBackup(rapido, doBackup, r1);
        Cadastro simples = local;
        ResumoImportacao r2;
        Simples::juntarCadastroDoBackup(simples, doBackup, r2);
        ASSERT_EQ(comoTexto(rapido, conhecidos), comoTexto(simples, conhecidos)) << "semente " << semente;
        ASSERT_EQ(r1.pessoasNovas, r2.pessoasNovas);
        ASSERT_EQ(r1.pessoasAoLadoDeHomonimas, r2.pessoasAoLadoDeHomonimas);
        ASSERT_EQ(r1.pessoasAtualizadas, r2.pessoasAtualizadas);
        ASSERT_EQ(r1.imoveis, r2.imoveis);
        ASSERT_EQ(r1.registrosVazios, r2.registrosVazios);
        // The merged registry's own searches, over the index it has now.
        conferir(g, rapido, 5, "depois da junção " + std::to_string(semente));
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The groups of the index against a map of sets: records put in, taken out
// and put in other groups in any order, groups emptied and the table grown.
TEST(CadastroDiferencial, gruposPorChaveComoUmMapaDeConjuntos)
{
    std::mt19937 g(11);
    GruposPorChave grupos;
    std::map<QString, std::set<uint32_t>> modelo;
    std::map<uint32_t, QString> chaveDe;
    for (int passo = 0; passo < 20000; ++passo) {
        const auto k = uint32_t(Gerador::ate(g, 3000));
        const QString chave = QString::number(Gerador::ate(g, passo < 10000 ? 50 : 2000));
        if (chaveDe.count(k)) {
            grupos.retirar(k, chaveDe[k]);
            modelo[chaveDe[k]].erase(k);
            chaveDe.erase(k);
        }
        if (Gerador::chance(g, 70)) {
            grupos.inserir(k, chave);
            modelo[chave].insert(k);
            chaveDe[k] = chave;
        }
        if (passo % 500 == 0 || passo > 19900) {
            for (const auto& [c, registros] : modelo) {
                std::vector<uint32_t> lista;
                for (uint32_t r = grupos.primeiro(c); r != GruposPorChave::kNenhum; r = grupos.proximo(r))
                    lista.push_back(r);
                ASSERT_EQ(lista, std::vector<uint32_t>(registros.begin(), registros.end())) << c.toStdString();
                ASSERT_EQ(grupos.tamanho(c), registros.size());
            }
        }
    }
}

// Keys that share a hash are still told apart, each key's records linked
// in order; records without a key are left out.
TEST(CadastroDiferencial, seguintesDeMesmaChaveSeparaChavesDeMesmoHash)
{
    struct Registro
    {
        QString chave;
        uint64_t hash;
    };
    constexpr uint32_t n = GruposPorChave::kNenhum;
    for (const uint64_t outro : {uint64_t(7), uint64_t(3), uint64_t(9)}) {
        const std::vector<Registro> registros{{"b", 7}, {"a", 7},     {"b", 7}, {"", 7},
                                              {"a", 7}, {"c", outro}, {"b", 7}, {"c", outro}};
        EXPECT_EQ(seguintesDeMesmaChave(registros, &Registro::chave, &Registro::hash),
                  (std::vector<uint32_t>{2, 4, 6, n, n, 7, n, n}))
            << outro;
    }
}

// A copy starts with an index of its own: the original's later changes do
// not reach the copy's searches, nor the copy's the original's.
TEST(CadastroDiferencial, copiaTemIndiceProprio)
{
    std::mt19937 g(5);
    Cadastro a = Gerador::cadastro(g, 30);
    ASSERT_FALSE(buscarNoCadastro(a, "silva", 500).empty() && buscarNoCadastro(a, "jose", 500).empty());
    Cadastro b = a;
    for (PessoaCad& p : a.pessoas)
        p.dados.insert("nome", "Outro Nome");
    EXPECT_EQ(textos(buscarNoCadastro(b, "silva", 500)), textos(Simples::buscarNoCadastro(b, "silva", 500)));
    EXPECT_EQ(textos(buscarNoCadastro(a, "silva", 500)), textos(Simples::buscarNoCadastro(a, "silva", 500)));
    EXPECT_EQ(textos(buscarNoCadastro(a, "outro nome", 500)).size(), qsizetype(a.pessoas.size()));
    Cadastro c = std::move(b);
    EXPECT_EQ(textos(buscarNoCadastro(c, "jose", 500)), textos(Simples::buscarNoCadastro(c, "jose", 500)));
    a = c;
    EXPECT_EQ(textos(duplicados(a)), textos(Simples::duplicados(c)));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
