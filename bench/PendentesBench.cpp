// The pending count the module's menu shows each time it opens: the record
// cards of the drawing evaluated and every stored return note read again.
// 50 cards in the drawing (the property, 25 owners, 24 neighbours, each with
// three documents) and 500 stored notes of three requirements each.
// Budget: 16 ms per call, so the menu opens within one frame.

#include "service/Pendentes.h"

#include "HostSimulado.h"
#include "records/FichasDesenho.h"
#include "storage/Notas.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "NotasDeBench.h"
#include "ProgramaDeJanelas.h"

namespace {

const int kNotas = medida(500, 20);
// With the one property card, 25 owners and 24 neighbours make 50 cards. The verdict text in main
// spells out that 50, so it has to follow any change here.
constexpr int kProprietarios = 25;
constexpr int kConfrontantes = 24;
constexpr double kOrcamentoMs = 16.0;

// Notes of one office, a third of their requirements already resolved.
bool guardarNotasPendentes()
{
    return guardarNotas(
        kNotas,
        [](Zelvar::NotaDevolutiva& nota, int n) {
            nota.cartorio = QStringLiteral("Cartório de Registro de Imóveis de Silvânia");
            nota.prenotacao = QString::number(10000 + n);
        },
        [](int n, int i) {
            // Replaces the default sample requirement: the category comes from classifying the
            // text, not from taking the categories in turn.
            Zelvar::Exigencia e = Zelvar::classificar(QString::fromUtf8(kTextosDeExigencia[i]));
            // As i runs over 0, 1 and 2, exactly one requirement per note is resolved: i = 0 in
            // note 0, i = 2 in note 1, i = 1 in note 2. 500 notes thus leave 1000 of 1500 open.
            e.resolvida = (n + i) % 3 == 0;
            return e;
        });
}

Zelvar::Documento documento(Zelvar::TipoDoc tipo, std::initializer_list<std::pair<const char*, QString>> campos)
{
    Zelvar::Documento d;
    d.tipo = tipo;
    // Dated relative to today, so a document is ten days old whenever the bench runs.
    d.data = QDate::currentDate().addDays(-10);
    d.origem = QStringLiteral("leitura");
    for (const auto& [chave, valor] : campos)
        d.campos.insert(QString::fromLatin1(chave), valor);
    return d;
}

// The title doubles as the confirmed name and as the name in the documents, so those agree. Owners
// and neighbours both number from 0, so the same titles occur in both roles.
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

// The drawing has to be set before the cards are written, because they are stored in it. Each
// benchmark that needs cards calls this on its own host, before its timed loop.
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
    // Read back from the drawing instead of taken from the constants, so the reported number shows
    // the cards really stored: 1 + 25 + 24 = 50.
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

// Needs no host or drawing: it works from the notes main stored in the data folder. The Zelvar::
// prefix matters, as the plain name would mean this benchmark itself.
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
    ProgramaDeJanelas programa(argc, argv);
    // The notes are written only once the data folder exists, and before any benchmark runs.
    // Either failure ends the program with 1 and the same message.
    if (!programa.pronta() || !guardarNotasPendentes()) {
        std::fprintf(stderr, "não foi possível gravar as notas\n");
        return 1;
    }
    registrarEmMs("zelvar/contarPendentes", contarPendentes);
    registrarEmMs("zelvar/pendentesDoDesenho", dadosDoDesenho);
    registrarEmMs("zelvar/exigenciasAbertas", exigenciasAbertas);
    registrarEmMs("zelvar/notas", notasGuardadas);
    return rodarBenchmarks(argc, argv, [](const Relator& relator) {
        relator.veredito("zelvar/contarPendentes", "50 fichas e " + std::to_string(kNotas) + " notas", kOrcamentoMs, 1,
                         " por contagem");
    });
}
