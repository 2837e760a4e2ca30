// The registry searched the way its window searches it: once per keystroke
// over 50,000 people and 20,000 properties, recomputing every digit and
// normal form on each call, within a frame (16 ms). Also the list of likely
// duplicates of 10,000 people (within a second) and the load and save of the
// whole file.

#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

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

Cadastro gerar(int pessoas, int imoveis)
{
    std::mt19937 g(2024);
    Cadastro c;
    c.pessoas.reserve(size_t(pessoas));
    for (int k = 0; k < pessoas; ++k) {
        PessoaCad p;
        p.id = QStringLiteral("20240101-101010-%1-p%2").arg(0x1000 + k % 0xe000, 0, 16).arg(k);
        p.dados.insert("nome", um(kPrenomes, g) + ' ' + um(kSobrenomes, g) + ' ' + um(kSobrenomes, g));
        if (k % 5 != 0)
            p.dados.insert("cpf", cpf(g));
        p.dados.insert("estadoCivil", k % 3 ? "casado" : "solteiro");
        p.dados.insert("endereco", "Rua " + um(kSobrenomes, g) + ", " + QString::number(k % 900));
        if (k % 3 && k % 2)
            p.conjuge = QStringLiteral("20240101-101010-%1-p%2").arg(0x1000 + (k - 1) % 0xe000, 0, 16).arg(k - 1);
        p.usos.resize(size_t(1 + k % 2));
        c.pessoas.push_back(p);
    }
    c.imoveis.reserve(size_t(imoveis));
    for (int k = 0; k < imoveis; ++k) {
        ImovelCad i;
        i.id = QStringLiteral("20240101-101010-%1-i%2").arg(0x1000 + k % 0xe000, 0, 16).arg(k);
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

// As the window has it: written to the file and loaded back.
const Cadastro& grande()
{
    static QTemporaryDir pasta;
    static const Cadastro c = [] {
        qputenv("QUARVEL_ZELVAR_DIR", pasta.path().toUtf8());
        gravarCadastro(gerar(50000, 20000));
        return cadastro();
    }();
    return c;
}

void buscar(benchmark::State& estado, const char* consulta)
{
    const Cadastro& c = grande();
    const int limite = int(estado.range(0));
    size_t acertos = 0;
    for (auto _ : estado) {
        const std::vector<ResultadoCadastro> r = buscarNoCadastro(c, QString::fromUtf8(consulta), limite);
        acertos = r.size();
        benchmark::DoNotOptimize(r.data());
    }
    estado.counters["acertos"] = double(acertos);
}

void duplicadosDe10000(benchmark::State& estado)
{
    const Cadastro c = gerar(10000, 0);
    size_t pares = 0;
    for (auto _ : estado)
        pares = duplicados(c).size();
    estado.counters["pares"] = double(pares);
}

void gravarELer(benchmark::State& estado, bool ler)
{
    const Cadastro& c = grande();
    for (auto _ : estado) {
        if (ler)
            benchmark::DoNotOptimize(cadastro().pessoas.size());
        else
            gravarCadastro(c);
    }
    estado.counters["MB"] = double(QFileInfo(pastaBase() + "/cadastro/cadastro.json").size()) / (1 << 20);
}

} // namespace

// Words of a name, a CPF prefix, one and two digits; at the window's limit
// and at the wizard card's.
BENCHMARK_CAPTURE(buscar, nome_silva, "silva")->Arg(500)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, nome_maria_conceicao, "maria conceição")->Arg(500)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, nome_jose_simoes, "josé simões")->Arg(500)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, cpf_prefixo, "529.98")->Arg(500)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, cpf_inteiro, "529.982.247-25")->Arg(500)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, um_digito, "7")->Arg(500)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(buscar, dois_digitos, "12")->Arg(500)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(duplicadosDe10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gravarELer, gravar, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(gravarELer, ler, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
