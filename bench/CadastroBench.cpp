// The registry at an office's sizes, each row against its budget in the same
// run, with the plain way (tests/storage/ApoioCadastroSimples.h: every form
// computed again at each call, all pairs) beside it:
//
// - the search the registry window runs at every keystroke, over 50,000
//   people and 20,000 properties (within 4 ms) and its growth at 10,000 /
//   50,000 / 200,000 people (with 2 properties for every 5 people; within
//   4 ms at 200,000 too), the index made once per load beforehand (timed apart);
// - the likely duplicates of 10,000 / 20,000 / 50,000 / 200,000 people,
//   names drawn from 18 first names and 18 x 18 surnames as in an office
//   (within 50 ms at 50,000 and 250 ms at 200,000);
// - the merge of a backup whose registry holds 100,000 people into a local
//   one of 50,000, half of them the same people (within 5 s; the import also
//   reads and writes the registry file, timed too), and at 2,000 and 5,000
//   against the plain way (which at 100,000 runs for hours);
// - the load and save of the whole file, and one change through the lock.

#include "ApoioCadastroSimples.h"
#include "storage/Cadastro.h"
#include "storage/CadastroIndice.h"
#include "storage/CadastroInterno.h"
#include "storage/pasta/Armazem.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

#include "Relator.h"

namespace {

using namespace Zelvar;

const char* const kPrenomes[] = {"José",      "Maria",     "João",  "Ana",   "Antônio",  "Francisca",
                                 "Sebastião", "Conceição", "Luís",  "Inês",  "Zélia",    "Gonçalo",
                                 "Márcio",    "Lúcia",     "André", "Célia", "Raimundo", "Aparecida"};
const char* const kSobrenomes[] = {"da Silva", "dos Santos", "Gonçalves", "Araújo",  "Conceição", "Pereira",
                                   "Simões",   "Magalhães",  "Assunção",  "Brandão", "Lopes",     "Camargo",
                                   "Fagundes", "Patrício",   "de Sá",     "Estêvão", "Rocha",     "Muniz"};
const char* const kMunicipios[] = {"Itu", "Sorocaba", "Botucatu", "Avaré", "São Manuel", "Piraju", "Tietê"};
const char* const kLugares[] = {"Fazenda", "Sítio", "Chácara", "Estância"};

// A CPF with right check digits from nine random digits.
QString cpf(std::mt19937& g)
{
    int d[11];
    std::uniform_int_distribution<int> digito(0, 9);
    for (int i = 0; i < 9; ++i)
        d[i] = digito(g);
    for (int n = 9; n <= 10; ++n) {
        int s = 0;
        for (int i = 0; i < n; ++i)
            s += d[i] * (n + 1 - i);
        d[n] = (s * 10) % 11 % 10;
    }
    QString t;
    for (int i = 0; i < 11; ++i) {
        t += QChar('0' + d[i]);
        if (i == 2 || i == 5)
            t += QLatin1Char('.');
        if (i == 8)
            t += QLatin1Char('-');
    }
    return t;
}

template <size_t N> QString um(const char* const (&nomes)[N], std::mt19937& g)
{
    return QString::fromUtf8(nomes[std::uniform_int_distribution<size_t>(0, N - 1)(g)]);
}

// People (one in five without a CPF) and properties; semente and prefixo
// make a second registry of other people.
Cadastro gerar(int pessoas, int imoveis, unsigned semente = 2024, const QString& prefixo = QStringLiteral("20240101"))
{
    std::mt19937 g(semente);
    Cadastro c;
    c.pessoas.reserve(size_t(pessoas));
    for (int k = 0; k < pessoas; ++k) {
        PessoaCad p;
        p.id = QStringLiteral("%1-101010-%2-p%3").arg(prefixo).arg(0x1000 + k % 0xe000, 0, 16).arg(k);
        p.dados.insert("nome", um(kPrenomes, g) + ' ' + um(kSobrenomes, g) + ' ' + um(kSobrenomes, g));
        if (k % 5 != 0)
            p.dados.insert("cpf", cpf(g));
        p.dados.insert("estadoCivil", k % 3 ? "casado" : "solteiro");
        p.dados.insert("endereco", "Rua " + um(kSobrenomes, g) + ", " + QString::number(k % 900));
        if (k % 3 && k % 2)
            p.conjuge =
                QStringLiteral("%1-101010-%2-p%3").arg(prefixo).arg(0x1000 + (k - 1) % 0xe000, 0, 16).arg(k - 1);
        p.conferido = QDate(2023, 1, 1).addDays(k % 700);
        p.usos.resize(size_t(1 + k % 2));
        c.pessoas.push_back(p);
    }
    c.imoveis.reserve(size_t(imoveis));
    for (int k = 0; k < imoveis; ++k) {
        ImovelCad i;
        i.id = QStringLiteral("%1-101010-%2-i%3").arg(prefixo).arg(0x1000 + k % 0xe000, 0, 16).arg(k);
        i.tipo = k % 10 == 0 ? 1 : 0;
        i.dados.insert("numero", QString::number(1 + k * 7 % 99991));
        i.dados.insert("cns", "12.345-6");
        i.dados.insert("denominacao", um(kLugares, g) + ' ' + um(kSobrenomes, g));
        i.dados.insert("municipio", um(kMunicipios, g));
        i.titulares = QStringList{c.pessoas[size_t(k * 2 % pessoas)].id, c.pessoas[size_t((k * 2 + 1) % pessoas)].id};
        i.certidao = QDate(2023, 1 + k % 12, 1);
        c.imoveis.push_back(i);
    }
    return c;
}

QTemporaryDir& pasta()
{
    static QTemporaryDir p;
    return p;
}

// A registry's size: n people when measuring, n / 200 (at least 20) in the
// short run.
int porte(int n)
{
    return medida(n, std::max(20, n / 200));
}

// As the window has it: written to the file and loaded back.
const Cadastro& grande()
{
    static const Cadastro c = [] {
        qputenv("QUARVEL_ZELVAR_DIR", pasta().path().toUtf8());
        gravarCadastro(gerar(porte(50000), porte(20000)));
        return cadastro();
    }();
    return c;
}

// A registry of n people (and 2n/5 properties) as loaded from its file (the
// same texts shared between records); one per size.
const Cadastro& dePessoas(int n)
{
    static std::map<int, Cadastro> feitos;
    auto it = feitos.find(n);
    if (it == feitos.end())
        it = feitos.emplace(n, Cadastro::deJson(gerar(n, n * 2 / 5).paraJson())).first;
    return it->second;
}

// Keystrokes of the window's search field: names, a CPF, a property and a
// municipality typed letter by letter (from the third character on, as the
// window searches nothing shorter than a word or three digits).
const QStringList& teclas()
{
    static const QStringList t = [] {
        QStringList lista;
        for (const char* palavra : {"maria conceição", "529.982.247-25", "fazenda silva", "josé simões", "sorocaba"}) {
            const QString p = QString::fromUtf8(palavra);
            for (qsizetype k = 1; k <= p.size(); ++k)
                lista << p.left(k);
        }
        return lista;
    }();
    return t;
}

void buscar(benchmark::State& estado, const char* consulta)
{
    const Cadastro& c = grande();
    c.indice().colunas(); // made once per load, as the window does, before the first keystroke
    const int limite = int(estado.range(0));
    size_t acertos = 0;
    for (auto _ : estado) {
        const std::vector<ResultadoCadastro> r = buscarNoCadastro(c, QString::fromUtf8(consulta), limite);
        acertos = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    estado.counters["acertos"] = double(acertos);
}

// One keystroke each time, through the keystrokes above; at the window's limit.
void digitar(benchmark::State& estado, bool simples)
{
    const Cadastro& c = dePessoas(int(estado.range(0)));
    // The search columns too: a first keystroke that built them would, in a
    // short run, be most of the row's time.
    c.indice().colunas();
    const QStringList& t = teclas();
    qsizetype i = 0;
    for (auto _ : estado) {
        const QString& texto = t[i++ % t.size()];
        const auto r = simples ? Simples::buscarNoCadastro(c, texto, 500) : buscarNoCadastro(c, texto, 500);
        benchmark::DoNotOptimize(r.data());
    }
}

// The index of a registry just loaded: what its first search pays.
void indiceAoCarregar(benchmark::State& estado)
{
    const Cadastro& modelo = dePessoas(int(estado.range(0)));
    for (auto _ : estado) {
        estado.PauseTiming();
        auto* c = new Cadastro(modelo); // a copy starts without an index
        estado.ResumeTiming();
        benchmark::DoNotOptimize(&c->indice());
        estado.PauseTiming();
        delete c;
        estado.ResumeTiming();
    }
}

// As the window has it: a registry read again, its index not made yet.
void duplicadosDe(benchmark::State& estado, bool simples)
{
    const Cadastro& c = dePessoas(int(estado.range(0)));
    size_t pares = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto* copia = new Cadastro(c);
        estado.ResumeTiming();
        pares = (simples ? Simples::duplicados(*copia) : duplicados(*copia)).size();
        estado.PauseTiming();
        delete copia;
        estado.ResumeTiming();
    }
    estado.counters["pares"] = double(pares);
}

// A backup of n people, the first half the local registry's own (the same
// ids, names and numbers), the second half people the office never met.
const Cadastro& backupDe(int n)
{
    static std::map<int, Cadastro> feitos;
    auto it = feitos.find(n);
    if (it == feitos.end()) {
        const Cadastro& local = dePessoas(n / 2);
        Cadastro b = gerar(n / 2, n / 5, 7, QStringLiteral("20250202"));
        b.pessoas.insert(b.pessoas.begin(), local.pessoas.begin(), local.pessoas.end());
        for (PessoaCad& p : b.pessoas)
            p.conferido = p.conferido.addDays(1);
        b.imoveis.insert(b.imoveis.begin(), local.imoveis.begin(), local.imoveis.end());
        it = feitos.emplace(n, Cadastro::deJson(b.paraJson())).first;
    }
    return it->second;
}

void juntar(benchmark::State& estado, bool simples)
{
    const int n = int(estado.range(0));
    const Cadastro& doBackup = backupDe(n);
    int novas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto* local = new Cadastro(dePessoas(n / 2));
        ResumoImportacao resumo;
        estado.ResumeTiming();
        if (simples)
            Simples::juntarCadastroDoBackup(*local, doBackup, resumo);
        else
            juntarCadastroDoBackup(*local, doBackup, resumo);
        novas = resumo.pessoasNovas;
        estado.PauseTiming();
        delete local;
        estado.ResumeTiming();
    }
    estado.counters["novas"] = novas;
}

// As the import goes through the registry: the local file read, the
// backup's registry read from its JSON, the merge and the file written.
void juntarComArquivo(benchmark::State& estado)
{
    const int n = int(estado.range(0));
    QTemporaryDir dir;
    qputenv("QUARVEL_ZELVAR_DIR", dir.path().toUtf8());
    const QByteArray json = QJsonDocument(backupDe(n).paraJson()).toJson(QJsonDocument::Compact);
    for (auto _ : estado) {
        estado.PauseTiming();
        gravarCadastro(dePessoas(n / 2));
        estado.ResumeTiming();
        // As the import does it: the backup's registry read, then merged
        // into the local one under its lock.
        const Cadastro doBackup = cadastroDeTexto(json);
        ResumoImportacao resumo;
        alterarCadastro([&](Cadastro& local) {
            juntarCadastroDoBackup(local, doBackup, resumo);
            return true;
        });
    }
    qputenv("QUARVEL_ZELVAR_DIR", pasta().path().toUtf8());
}

// ler, gravar, or one change as every action of the registry window makes
// it (under the lock: read, change, write).
enum class Acesso { ler, gravar, alterar };

void gravarELer(benchmark::State& estado, Acesso acesso)
{
    const Cadastro& c = grande();
    gravarCadastro(c);
    for (auto _ : estado) {
        if (acesso == Acesso::ler)
            benchmark::DoNotOptimize(cadastro().pessoas.size());
        else if (acesso == Acesso::gravar)
            gravarCadastro(c);
        else
            alterarCadastro([](Cadastro& c) {
                c.pessoas[7].conferido = c.pessoas[7].conferido.addDays(1);
                return true;
            });
    }
    estado.counters["MB"] = double(QFileInfo(pastaBase() + "/cadastro/cadastro.json").size()) / (1 << 20);
}

benchmark::internal::Benchmark* emMs(benchmark::internal::Benchmark* b)
{
    return b->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    // Words of a name, a CPF prefix, one and two digits; at the window's
    // limit and at the wizard card's.
    const std::pair<const char*, const char*> consultas[] = {{"nome_silva", "silva"},
                                                             {"nome_maria_conceicao", "maria conceição"},
                                                             {"nome_jose_simoes", "josé simões"},
                                                             {"cpf_prefixo", "529.98"},
                                                             {"cpf_inteiro", "529.982.247-25"},
                                                             {"um_digito", "7"},
                                                             {"dois_digitos", "12"},
                                                             {"municipio", "são manuel"}};
    std::vector<std::string> nomesDasBuscas;
    for (const auto& [nome, consulta] : consultas) {
        for (int limite : {500, 8}) {
            const std::string n = std::string("busca50k/") + nome;
            emMs(benchmark::RegisterBenchmark(n.c_str(), buscar, consulta))->Arg(limite);
            nomesDasBuscas.push_back(n + "/" + std::to_string(limite));
        }
    }
    const int tamanhos[] = {10000, 50000, 200000};
    for (int n : tamanhos) {
        emMs(benchmark::RegisterBenchmark("teclas", digitar, false))->Arg(porte(n));
        emMs(benchmark::RegisterBenchmark("teclas_simples", digitar, true))->Arg(porte(n));
    }
    for (int n : tamanhos)
        emMs(benchmark::RegisterBenchmark("indice_ao_carregar", indiceAoCarregar))->Arg(porte(n));
    for (int n : {10000, 20000, 50000, 200000})
        emMs(benchmark::RegisterBenchmark("duplicados", duplicadosDe, false))->Arg(porte(n));
    for (int n : {10000, 20000})
        emMs(benchmark::RegisterBenchmark("duplicados_simples", duplicadosDe, true))->Arg(porte(n));
    emMs(benchmark::RegisterBenchmark("duplicados_simples", duplicadosDe, true))->Arg(porte(50000))->Iterations(1);
    for (int n : {2000, 5000, 100000})
        emMs(benchmark::RegisterBenchmark("juncao_do_backup", juntar, false))
            ->Arg(porte(n))
            ->Iterations(medida(n < 100000 ? 5 : 2, 1));
    for (int n : {2000, 5000})
        emMs(benchmark::RegisterBenchmark("juncao_do_backup_simples", juntar, true))->Arg(porte(n))->Iterations(1);
    emMs(benchmark::RegisterBenchmark("juncao_com_arquivo", juntarComArquivo))->Arg(porte(100000))->Iterations(1);
    emMs(benchmark::RegisterBenchmark("gravar50k", gravarELer, Acesso::gravar));
    emMs(benchmark::RegisterBenchmark("ler50k", gravarELer, Acesso::ler));
    emMs(benchmark::RegisterBenchmark("alterar50k", gravarELer, Acesso::alterar));

    return rodarBenchmarks(argc, argv, [&](const Relator& r) {
        for (const std::string& n : nomesDasBuscas)
            r.veredito(n, n, 4, 2);
        r.veredito("teclas/10000", "busca por tecla, 10.000 pessoas", 4, 2);
        r.veredito("teclas/50000", "busca por tecla, 50.000 pessoas", 4, 2);
        r.veredito("teclas/200000", "busca por tecla, 200.000 pessoas", 4, 2);
        for (int n : tamanhos)
            r.vereditoDaRazao("busca por tecla, " + std::to_string(n) + " pessoas, contra a simples",
                              "teclas/" + std::to_string(n), "teclas_simples/" + std::to_string(n), 1.0);
        r.veredito("duplicados/50000", "duplicados de 50.000 pessoas", 50);
        r.veredito("duplicados/200000", "duplicados de 200.000 pessoas", 250);
        for (int n : {10000, 20000, 50000})
            r.vereditoDaRazao("duplicados de " + std::to_string(n) + " pessoas, contra todos os pares",
                              "duplicados/" + std::to_string(n),
                              "duplicados_simples/" + std::to_string(n) + (n == 50000 ? "/iterations:1" : ""), 1.0);
        r.veredito("juncao_do_backup/100000/iterations:2", "junção de um backup de 100.000 pessoas", 5000);
        r.veredito("juncao_com_arquivo/100000/iterations:1",
                   "junção de um backup de 100.000 pessoas, lendo e gravando o arquivo", 5000);
        for (int n : {2000, 5000})
            r.vereditoDaRazao("junção de um backup de " + std::to_string(n) + " pessoas, contra a simples",
                              "juncao_do_backup/" + std::to_string(n) + "/iterations:5",
                              "juncao_do_backup_simples/" + std::to_string(n) + "/iterations:1", 1.0);
    });
}
