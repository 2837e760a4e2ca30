// The registry window and the document-bank window at an office's size after
// years of work, each row against its budget in the same run:
//
// - the registry window opened (read, filled, shown and painted) over
//   10,000 / 20,000 / 50,000 / 200,000 people with 2 properties for every 5
//   people: within 250 ms at 50,000 and 1 s at 200,000; beside it at 50,000
//   and 200,000, the open with what the window does once painted (its
//   duplicates counted, its search's columns, the spouse choice of
//   everyone), and the floor under both: the same file read by the
//   registry's reader alone;
// - one keystroke in its search field (the name typed and erased letter by
//   letter) at those sizes: within 16 ms, as are the first keystroke after
//   the window opened, the keystroke that empties the search and lists
//   everyone, and a person picked (the form offers every other person as
//   spouse; every pick, the first after the window opened and the worst
//   included), at 50,000 and 200,000;
// - one keystroke in the bank window's filter over 10,000 versions, each
//   keystroke timed alone: median within 8 ms, worst within 33 ms; in a
//   bank whose groups fall apart in bank order too, where the filter
//   reorders the shown groups; 5,000 versions for the growth, and 20,000
//   whose worst keystroke is held to one frame, 16 ms.
//
// Run offscreen in the stand-in host, each size in a throw-away data folder
// of its own.

#include "HostSimulado.h"
#include "record_windows/CadastroJanela.h"
#include "record_windows/DocumentosJanelas.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "ProgramaDeJanelas.h"

namespace {

using namespace Zelvar;

const char* const kPrenomes[] = {"José", "Maria", "João",  "Ana",     "Antônio", "Francisca", "Sebastião", "Conceição",
                                 "Luís", "Inês",  "Zélia", "Gonçalo", "Márcio",  "Lúcia",     "André",     "Célia"};
const char* const kSobrenomes[] = {"da Silva",  "dos Santos", "Gonçalves", "Araújo", "Pereira", "Simões",
                                   "Magalhães", "Assunção",   "Brandão",   "Lopes",  "Camargo", "Rocha"};
const char* const kComarcas[] = {"Silvânia", "Anápolis", "Itu", "Sorocaba", "Botucatu", "Avaré", "Piraju"};

template <size_t N> QString um(const char* const (&nomes)[N], std::mt19937& g)
{
    return QString::fromUtf8(nomes[std::uniform_int_distribution<size_t>(0, N - 1)(g)]);
}

QString digitos(std::mt19937& g, int n)
{
    QString t;
    for (int i = 0; i < n; ++i)
        t += QChar('0' + std::uniform_int_distribution<int>(0, 9)(g));
    return t;
}

Cadastro registro(int pessoas)
{
    std::mt19937 g(2024);
    Cadastro c;
    for (int k = 0; k < pessoas; ++k) {
        PessoaCad p;
        p.id = QStringLiteral("20240101-101010-1000-p%1").arg(k);
        p.dados.insert("nome", um(kPrenomes, g) + ' ' + um(kSobrenomes, g) + ' ' + um(kSobrenomes, g));
        if (k % 5)
            p.dados.insert("cpf", digitos(g, 11));
        p.dados.insert("estadoCivil", k % 3 ? "casado" : "solteiro");
        if (k % 2)
            p.conjuge = QStringLiteral("20240101-101010-1000-p%1").arg(k ^ 1);
        p.conferido = QDate(2023, 1, 1).addDays(k % 900);
        p.usos.resize(size_t(1 + k % 3));
        c.pessoas.push_back(p);
    }
    for (int k = 0; k < pessoas * 2 / 5; ++k) {
        ImovelCad i;
        i.id = QStringLiteral("20240101-101010-1000-i%1").arg(k);
        i.dados.insert("numero", QString::number(1000 + k));
        i.dados.insert("denominacao", QStringLiteral("Fazenda ") + um(kSobrenomes, g));
        i.dados.insert("municipio", um(kComarcas, g));
        i.titulares = {c.pessoas[size_t(k * 2 % pessoas)].id, c.pessoas[size_t((k * 2 + 1) % pessoas)].id};
        c.imoveis.push_back(i);
    }
    return c;
}

// With intercalados, each CNS is written under two cartório names: the bank
// sorts by CNS and number, so the groups of one cartório interleave.
std::vector<EntradaBanco> documentos(int n, bool intercalados)
{
    std::mt19937 g(7);
    std::vector<EntradaBanco> b;
    for (int k = 0; k < n; ++k) {
        EntradaBanco e;
        e.id = QStringLiteral("20240101-101010-1000-d%1").arg(k);
        e.tipo = k % 4 ? TipoDoc::Matricula : TipoDoc::Ccir;
        e.uf = k % 3 ? "GO" : "SP";
        e.comarca = um(kComarcas, g);
        e.cns = QStringLiteral("0%1.%2-%3").arg(digitos(g, 1), digitos(g, 3), digitos(g, 1));
        e.cartorio = QStringLiteral("Cartório de Registro de Imóveis de ") + e.comarca;
        if (intercalados) {
            e.cns = QStringLiteral("01.%1-0").arg(k % 40, 3, 10, QChar('0'));
            if (k / 7 % 2)
                e.cartorio = QStringLiteral("Ofício de Registro de Imóveis de ") + e.comarca;
        }
        e.numero = QStringLiteral("%1.%2").arg(1 + k / 3 % 90).arg(k % 1000, 3, 10, QChar('0'));
        e.descricao = QStringLiteral("certidão de inteiro teor");
        e.data = QDate(2024, 1, 1).addDays(k % 500);
        e.campos.insert("proprietarios", um(kPrenomes, g) + ' ' + um(kSobrenomes, g));
        b.push_back(e);
    }
    return b;
}

// A data folder per registry size, written once.
const QString& pastaDe(int pessoas)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> pastas;
    static std::map<int, QString> caminhos;
    auto it = caminhos.find(pessoas);
    if (it == caminhos.end()) {
        auto dir = std::make_unique<QTemporaryDir>();
        qputenv("QUARVEL_ZELVAR_DIR", dir->path().toUtf8());
        gravarCadastro(registro(pessoas));
        it = caminhos.emplace(pessoas, dir->path()).first;
        pastas.emplace(pessoas, std::move(dir));
    }
    qputenv("QUARVEL_ZELVAR_DIR", it->second.toUtf8());
    return it->second;
}

// Opened until its first paint: what the user waits for.
QDialog* abrirOCadastro(HostSimulado& host)
{
    abrirCadastro(&host);
    auto* janela = host.janelaPrincipal()->findChild<QDialog*>("zelCadastroDialog");
    QApplication::processEvents(); // shown, activated and painted: the window reads the file again if it changed
    return janela;
}

// Opened and left to do what it leaves for after its first paint (the
// search's columns, the spouse choice of everyone): what a keystroke or a
// pick meets, the user being slower than that.
QDialog* abrirECompletar(HostSimulado& host)
{
    QDialog* janela = abrirOCadastro(host);
    QApplication::processEvents();
    return janela;
}

void fechar(QDialog* janela)
{
    janela->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

HostSimulado* oHost = nullptr;

// Each open timed, closing it not.
void medirAbertura(benchmark::State& estado, QDialog* (*abrirJanela)(HostSimulado&))
{
    pastaDe(int(estado.range(0)));
    for (auto _ : estado) {
        QDialog* janela = abrirJanela(*oHost);
        estado.PauseTiming();
        fechar(janela);
        estado.ResumeTiming();
    }
}

void abrir(benchmark::State& estado)
{
    medirAbertura(estado, abrirOCadastro);
}

// The same, the window done with what it leaves for after its first paint.
void abrirTudo(benchmark::State& estado)
{
    medirAbertura(estado, abrirECompletar);
}

// The floor under the open: the same file read by the registry's reader alone.
void lerOArquivo(benchmark::State& estado)
{
    pastaDe(int(estado.range(0)));
    for (auto _ : estado) {
        auto lido = std::make_unique<Cadastro>(cadastro());
        estado.PauseTiming();
        lido.reset();
        estado.ResumeTiming();
    }
}

// One keystroke each time, through names typed and erased letter by letter.
void teclas(benchmark::State& estado, QLineEdit* campo, const QStringList& palavras)
{
    QStringList sequencia;
    for (const QString& palavra : palavras) {
        for (qsizetype k = 1; k <= palavra.size(); ++k)
            sequencia << palavra.left(k);
        for (qsizetype k = palavra.size() - 1; k >= 1; --k)
            sequencia << palavra.left(k);
    }
    qsizetype i = 0;
    for (auto _ : estado) {
        campo->setText(sequencia[i++ % sequencia.size()]);
        QApplication::processEvents(); // the table's layout and paint
    }
}

void tecla(benchmark::State& estado)
{
    pastaDe(int(estado.range(0)));
    QDialog* janela = abrirECompletar(*oHost);
    auto* busca = janela->findChild<QLineEdit*>("zelCadBusca");
    teclas(estado, busca, {QStringLiteral("maria gonçalves"), QStringLiteral("12345"), QStringLiteral("fazenda")});
    estado.counters["linhas"] = janela->findChild<QTableView*>("zelCadTabela")->model()->rowCount();
    fechar(janela);
}

void apagarListaTodos(benchmark::State& estado)
{
    pastaDe(int(estado.range(0)));
    QDialog* janela = abrirECompletar(*oHost);
    auto* busca = janela->findChild<QLineEdit*>("zelCadBusca");
    for (auto _ : estado) {
        estado.PauseTiming();
        busca->setText(QStringLiteral("ma"));
        QApplication::processEvents();
        estado.ResumeTiming();
        busca->clear();
        QApplication::processEvents();
    }
    estado.counters["linhas"] = janela->findChild<QTableView*>("zelCadTabela")->model()->rowCount();
    fechar(janela);
}

// The first keystroke after the window opened: the one that used to build
// the search's index. Each iteration opens the window anew (untimed), and
// lets it do what it does once painted.
void primeiraTecla(benchmark::State& estado)
{
    pastaDe(int(estado.range(0)));
    for (auto _ : estado) {
        estado.PauseTiming();
        QDialog* janela = abrirECompletar(*oHost);
        auto* busca = janela->findChild<QLineEdit*>("zelCadBusca");
        estado.ResumeTiming();
        busca->setText(QStringLiteral("ma"));
        QApplication::processEvents();
        estado.PauseTiming();
        fechar(janela);
        estado.ResumeTiming();
    }
}

// A person picked in the list: the form and its spouse choice of everyone.
// Each pick timed alone, the first after the window opened among them: the
// window opens anew (untimed) every kEscolhasPorAbertura picks. The rows
// picked go all over the list, the first one far down already, so the
// people shown and their spouses lie anywhere in the registry. The row's
// time is the mean; the worst is kept.
constexpr int kEscolhasPorAbertura = 10;
std::map<int, double> piorEscolha; // by registry size, of the sizes that ran

void escolherPessoa(benchmark::State& estado)
{
    pastaDe(int(estado.range(0)));
    QDialog* janela = nullptr;
    QTableView* tabela = nullptr;
    double pior = 0;
    std::int64_t k = 0;
    QElapsedTimer relogio;
    for (auto _ : estado) {
        if (k % kEscolhasPorAbertura == 0) {
            estado.PauseTiming();
            if (janela)
                fechar(janela);
            janela = abrirECompletar(*oHost);
            tabela = janela->findChild<QTableView*>("zelCadTabela");
            estado.ResumeTiming();
        }
        const int linha = int((k++ * 7919 + 7919) % tabela->model()->rowCount());
        relogio.start();
        tabela->selectRow(linha);
        QApplication::processEvents();
        pior = std::max(pior, double(relogio.nsecsElapsed()) / 1e6);
    }
    piorEscolha[int(estado.range(0))] = pior;
    estado.counters["pior_ms"] = pior;
    fechar(janela);
}

// The bank filter, each keystroke timed alone: the median and the worst.
struct TeclasDoBanco
{
    double mediana = 0;
    double pior = 0;
};
std::map<std::pair<int, bool>, TeclasDoBanco> doBanco; // by size and intercalados, of the banks that ran

void filtroDoBanco(benchmark::State& estado)
{
    QTemporaryDir dir;
    qputenv("QUARVEL_ZELVAR_DIR", dir.path().toUtf8());
    const bool intercalados = estado.range(1) != 0;
    gravarBanco(documentos(int(estado.range(0)), intercalados));
    abrirBancoDocumentos(oHost);
    auto* janela = oHost->janelaPrincipal()->findChild<QDialog*>("zelBancoDialog");
    QApplication::processEvents();
    auto* filtro = janela->findChild<QLineEdit*>("zelBancoFiltro");
    QStringList sequencia;
    for (const QString& palavra : {QStringLiteral("12.345 silvânia"), QStringLiteral("cartório de itu"),
                                   QStringLiteral("maria"), QStringLiteral("05.1")}) {
        for (qsizetype k = 1; k <= palavra.size(); ++k)
            sequencia << palavra.left(k);
        for (qsizetype k = palavra.size() - 1; k >= 0; --k)
            sequencia << palavra.left(k);
    }
    std::vector<double> tempos;
    qsizetype i = 0;
    QElapsedTimer relogio;
    for (auto _ : estado) {
        relogio.start();
        filtro->setText(sequencia[i++ % sequencia.size()]);
        QApplication::processEvents();
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    TeclasDoBanco& teclas = doBanco[{int(estado.range(0)), intercalados}];
    teclas.mediana = tempos[tempos.size() / 2];
    teclas.pior = tempos.back();
    estado.counters["mediana_ms"] = teclas.mediana;
    estado.counters["pior_ms"] = teclas.pior;
    fechar(janela);
}

} // namespace

int main(int argc, char** argv)
{
    ProgramaDeJanelas programa(argc, argv);
    HostSimulado host;
    oHost = &host;
    // In the short run one small size of each.
    const std::vector<int> tamanhos = medida<std::vector<int>>({10000, 20000, 50000, 200000}, {50});
    const std::vector<int> grandes = medida<std::vector<int>>({50000, 200000}, {50});
    for (int n : tamanhos)
        registrarEmMs("cadastro/abrir", abrir)->Arg(n)->Iterations(medida(n < 50000 ? 3 : 2, 1));
    for (int n : grandes) {
        registrarEmMs("cadastro/abrirTudo", abrirTudo)->Arg(n)->Iterations(medida(2, 1));
        registrarEmMs("cadastro/lerArquivo", lerOArquivo)->Arg(n)->Iterations(medida(2, 1));
    }
    for (int n : grandes)
        registrarEmMs("cadastro/primeiraTecla", primeiraTecla)->Arg(n)->Iterations(medida(3, 1));
    for (int n : tamanhos)
        registrarEmMs("cadastro/tecla", tecla)->Arg(n);
    for (int n : tamanhos)
        registrarEmMs("cadastro/apagarListaTodos", apagarListaTodos)->Arg(n);
    for (int n : grandes)
        registrarEmMs("cadastro/escolherPessoa", escolherPessoa)
            ->Arg(n)
            ->Iterations(medida(3 * kEscolhasPorAbertura, 1));
    // The budgets are for 10,000 versions and for the worst at 20,000; 5,000
    // shows the growth.
    for (int versoes : medida<std::vector<int>>({5000, 10000, 20000}, {50}))
        for (int intercalados : {0, 1})
            registrarEmMs("banco/filtro", filtroDoBanco)
                ->Args({versoes, intercalados})
                ->ArgNames({"versoes", "intercalados"})
                ->Iterations(medida(400, 1));
    const int resultado = rodarBenchmarks(argc, argv, [](const Relator& r) {
        r.veredito("cadastro/abrir/50000/iterations:2", "cadastro de 50.000 pessoas, abrir a janela", 250);
        r.veredito("cadastro/abrir/200000/iterations:2", "cadastro de 200.000 pessoas, abrir a janela", 1000);
        r.veredito("cadastro/tecla/10000", "cadastro de 10.000 pessoas, uma tecla", 16, 2);
        r.veredito("cadastro/tecla/20000", "cadastro de 20.000 pessoas, uma tecla", 16, 2);
        r.veredito("cadastro/tecla/50000", "cadastro de 50.000 pessoas, uma tecla", 16, 2);
        r.veredito("cadastro/tecla/200000", "cadastro de 200.000 pessoas, uma tecla", 16, 2);
        for (int n : {50000, 200000}) {
            const std::string pessoas = n == 50000 ? "50.000" : "200.000";
            r.veredito("cadastro/primeiraTecla/" + std::to_string(n) + "/iterations:3",
                       "cadastro de " + pessoas + " pessoas, a primeira tecla depois de abrir", 16);
            const std::string escolher = "cadastro/escolherPessoa/" + std::to_string(n)
                                         + "/iterations:" + std::to_string(3 * kEscolhasPorAbertura);
            r.veredito(escolher, "cadastro de " + pessoas + " pessoas, escolher uma pessoa (média)", 16);
            if (r.tempo(escolher) >= 0 && piorEscolha.count(n))
                std::printf("cadastro de %s pessoas, escolher uma pessoa: pior %.1f ms (orçamento 16 ms: %s)\n",
                            pessoas.c_str(), piorEscolha[n], piorEscolha[n] <= 16 ? "dentro" : "fora");
        }
        r.veredito("cadastro/apagarListaTodos/50000", "cadastro de 50.000 pessoas, apagar a busca (todas as linhas)",
                   16, 2);
        for (const auto& [banco, teclas] : doBanco) {
            const auto& [versoes, intercalados] = banco;
            const QString nome = QStringLiteral("banco de %1 versões%2, uma tecla no filtro")
                                     .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(versoes))
                                     .arg(intercalados ? QStringLiteral(" de grupos intercalados") : QString());
            if (versoes == 20000) {
                std::printf("%s: mediana %.2f ms, pior %.2f ms (orçamento 16 ms: %s)\n", qPrintable(nome),
                            teclas.mediana, teclas.pior, teclas.pior <= 16 ? "dentro" : "fora");
                continue;
            }
            if (versoes != 10000) {
                std::printf("%s: mediana %.2f ms, pior %.2f ms\n", qPrintable(nome), teclas.mediana, teclas.pior);
                continue;
            }
            std::printf("%s: mediana %.2f ms (orçamento 8 ms: %s), pior %.2f ms (orçamento 33 ms: %s)\n",
                        qPrintable(nome), teclas.mediana, teclas.mediana <= 8 ? "dentro" : "fora", teclas.pior,
                        teclas.pior <= 33 ? "dentro" : "fora");
        }
    });
    oHost = nullptr;
    return resultado;
}
