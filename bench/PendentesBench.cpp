// The pending count the module's menu shows each time it opens: the record
// cards of the drawing evaluated and every stored return note read again.
// 50 cards in the drawing (the property, 25 owners, 24 neighbours, each with
// three documents) and 500 stored notes of three requirements each.
// Budget: 16 ms per call, so the menu opens within one frame.

#include "service/Pendentes.h"

#include "HostSimulado.h"
#include "records/FichasDesenho.h"
#include "storage/Notas.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Relator.h"

namespace {

constexpr int kNotas = 500;
constexpr int kProprietarios = 25;
constexpr int kConfrontantes = 24;
constexpr double kOrcamentoMs = 16.0;

bool guardarNotas()
{
    const char* textos[] = {
        "Apresentar a certidão de ônus reais atualizada da matrícula nº 23.456, expedida há menos de 30 dias.",
        "A área do memorial descritivo diverge da área constante da matrícula; retificar ou justificar.",
        "Falta a anuência do confrontante JOÃO DA SILVA PEREIRA, CPF 123.456.789-09, com firma reconhecida.",
    };
    for (int n = 0; n < kNotas; ++n) {
        Zelvar::NotaDevolutiva nota;
        nota.cartorio = QStringLiteral("Cartório de Registro de Imóveis de Silvânia");
        nota.prenotacao = QString::number(10000 + n);
        nota.texto = QStringLiteral("Nota devolutiva %1").arg(n);
        for (int i = 0; i < 3; ++i) {
            Zelvar::Exigencia e = Zelvar::classificar(QString::fromUtf8(textos[i]));
            e.resolvida = (n + i) % 3 == 0;
            nota.exigencias.push_back(e);
        }
        if (!Zelvar::gravarNota(nota))
            return false;
    }
    return true;
}

Zelvar::Documento documento(Zelvar::TipoDoc tipo, std::initializer_list<std::pair<const char*, QString>> campos)
{
    Zelvar::Documento d;
    d.tipo = tipo;
    d.data = QDate::currentDate().addDays(-10);
    d.origem = QStringLiteral("leitura");
    for (const auto& [chave, valor] : campos)
        d.campos.insert(QString::fromLatin1(chave), valor);
    return d;
}

Zelvar::Ficha pessoa(Zelvar::Papel papel, int n)
{
    Zelvar::Ficha f;
    f.papel = papel;
    f.titulo = QStringLiteral("Pessoa %1").arg(n);
    f.confirmados.insert(QStringLiteral("nome"), f.titulo);
    f.confirmados.insert(QStringLiteral("estadoCivil"), QStringLiteral("casado"));
    f.documentos.push_back(documento(Zelvar::TipoDoc::Rg, {{"nome", f.titulo}, {"rg", QStringLiteral("1.234.567")}}));
    f.documentos.push_back(documento(Zelvar::TipoDoc::Cpf, {{"cpf", QStringLiteral("418.237.650-17")}}));
    f.documentos.push_back(
        documento(Zelvar::TipoDoc::Matricula, {{"proprietarios", f.titulo}, {"matricula", QString::number(n)}}));
    return f;
}

void prepararDesenho(HostSimulado& host)
{
    host.definirDesenho(std::make_unique<DesenhoSimulado>());
    Zelvar::FichasDoDesenho fichas;
    fichas.imovel.papel = Zelvar::Papel::Imovel;
    fichas.imovel.titulo = QStringLiteral("Imóvel");
    fichas.imovel.documentos.push_back(
        documento(Zelvar::TipoDoc::Matricula, {{"matricula", QStringLiteral("23.456")}}));
    fichas.imovel.documentos.push_back(documento(Zelvar::TipoDoc::Ccir, {{"codigoIncra", QStringLiteral("950")}}));
    fichas.imovel.documentos.push_back(documento(Zelvar::TipoDoc::Itr, {{"nirf", QStringLiteral("1.234")}}));
    for (int n = 0; n < kProprietarios; ++n)
        fichas.proprietarios.push_back(pessoa(Zelvar::Papel::Detentor, n));
    for (int n = 0; n < kConfrontantes; ++n)
        fichas.confrontantes.push_back(pessoa(Zelvar::Papel::Confrontante, n));
    Zelvar::gravarFichas(host.desenho(), fichas);
}

void contarPendentes(benchmark::State& estado)
{
    HostSimulado host;
    prepararDesenho(host);
    int total = 0;
    for (auto _ : estado)
        benchmark::DoNotOptimize(total = Zelvar::contarPendentes(&host));
    const Zelvar::FichasDoDesenho fichas = Zelvar::fichasAtualizadas(host.desenho());
    estado.counters["fichas"] = double(1 + fichas.proprietarios.size() + fichas.confrontantes.size());
    estado.counters["pendentes"] = double(total);
}

// The two halves of the count, to see where its time goes.
void dadosDoDesenho(benchmark::State& estado)
{
    HostSimulado host;
    prepararDesenho(host);
    for (auto _ : estado)
        benchmark::DoNotOptimize(Zelvar::pendentesDoDesenho(&host));
}

void exigenciasAbertas(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(Zelvar::exigenciasAbertas());
}

// The whole notes, as the pending-items window reads them once.
void notasGuardadas(benchmark::State& estado)
{
    for (auto _ : estado)
        benchmark::DoNotOptimize(Zelvar::notas());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return 1;
    qputenv("QUARVEL_ZELVAR_DIR", pasta.filePath(QStringLiteral("zelvar")).toUtf8());
    QApplication app(argc, argv);
    if (!guardarNotas()) {
        std::fprintf(stderr, "não foi possível gravar as notas\n");
        return 1;
    }
    benchmark::RegisterBenchmark("zelvar/contarPendentes", contarPendentes)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    benchmark::RegisterBenchmark("zelvar/pendentesDoDesenho", dadosDoDesenho)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("zelvar/exigenciasAbertas", exigenciasAbertas)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("zelvar/notas", notasGuardadas)->Unit(benchmark::kMillisecond)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);

    const auto tempo = relator.tempos.find("zelvar/contarPendentes/real_time");
    if (tempo != relator.tempos.end())
        std::printf("\n50 fichas e %d notas: %.1f ms por contagem (orçamento %.0f ms: %s)\n", kNotas, tempo->second,
                    kOrcamentoMs, tempo->second <= kOrcamentoMs ? "dentro" : "fora");
    benchmark::Shutdown();
    return 0;
}
