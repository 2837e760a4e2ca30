// The boundary check window at the size of a large survey, as the engineer
// meets it: 2,000 certified vertices and 100,000 field points in the open
// drawing. Opening the window reads every point and fills the two layer
// lists (budget 200 ms); "Conferir" reads the points again, compares them
// and fills both tables (budget 1.5 s). Run offscreen in the stand-in host.

#include "HostSimulado.h"
#include "registry_windows/SigefCartorioJanelas.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <random>

#include "ProgramaDeJanelas.h"

namespace {

const int kCertificados = medida(2000, 100);
const int kCampo = medida(100000, 2000);

// Field points scattered over a 5 km square; every twentieth a few
// centimetres to a metre from a certified vertex, so that the tables hold
// every situation.
std::vector<QuarvelPonto> levantamento()
{
    std::mt19937 gerador(2024);
    std::uniform_real_distribution<double> area(0, 5000);
    std::uniform_real_distribution<double> erro(-0.8, 0.8);
    const char* tipos = "MPV";
    const char* profissionais[] = {"ABCD", "EFG1", "XY9", "QRST"};
    std::vector<QuarvelPonto> pontos;
    for (int i = 0; i < kCertificados; ++i) {
        QuarvelPonto p;
        p.nome =
            QStringLiteral("%1-%2-%3").arg(profissionais[i % 4]).arg(QChar(tipos[i % 3])).arg(i + 1, 4, 10, QChar('0'));
        p.x = 500000 + area(gerador);
        p.y = 7400000 + area(gerador);
        p.camada = QStringLiteral("SIGEF - VIZINHO");
        pontos.push_back(p);
    }
    for (int i = 0; i < kCampo; ++i) {
        QuarvelPonto p;
        p.nome = QStringLiteral("P%1").arg(i);
        p.camada = QStringLiteral("LEVANTAMENTO");
        if (i % 20 == 0) {
            const QuarvelPonto& c = pontos[size_t((i / 20) % kCertificados)];
            p.x = c.x + erro(gerador);
            p.y = c.y + erro(gerador);
        } else {
            p.x = 500000 + area(gerador);
            p.y = 7400000 + area(gerador);
        }
        pontos.push_back(p);
    }
    return pontos;
}

struct Bancada
{
    HostSimulado host;
    Bancada()
    {
        auto desenho = std::make_unique<DesenhoSimulado>();
        desenho->definirPontos(levantamento());
        host.definirDesenho(std::move(desenho));
    }
    QDialog* janela() { return host.janelaPrincipal()->findChild<QDialog*>("zelParedeDialog"); }
};

// Made and released inside main, while the application lives.
Bancada* aBancada = nullptr;

Bancada& bancada()
{
    return *aBancada;
}

void abrirJanela(benchmark::State& estado)
{
    Bancada& b = bancada();
    for (auto _ : estado) {
        Zelvar::abrirConferenciaParede(&b.host);
        estado.PauseTiming();
        delete b.janela();
        estado.ResumeTiming();
    }
}
BENCHMARK(abrirJanela)->Unit(benchmark::kMillisecond)->UseRealTime();

void conferir(benchmark::State& estado)
{
    Bancada& b = bancada();
    Zelvar::abrirConferenciaParede(&b.host);
    QDialog* janela = b.janela();
    auto* botao = janela->findChild<QPushButton*>("zelParedeConferir");
    for (auto _ : estado) {
        botao->click();
        QApplication::processEvents(); // the tables' layout and paint
    }
    estado.counters["linhas"] = janela->findChild<QTableWidget*>("zelParedeTabela")->rowCount();
    delete janela;
}
BENCHMARK(conferir)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return rodarSobre(argc, argv, aBancada);
}
