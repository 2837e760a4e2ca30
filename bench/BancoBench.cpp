// Loading the document bank and finding a document's versions over 10,000
// entries, each with its stored copy in "banco/arquivos/": the bank window
// loads the whole bank when it opens, and the record-card windows count a
// document's versions before each addition. Both should stay within 100 ms.

#include "storage/Banco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "Relator.h"

namespace {

// The short run drops to 200 entries, still enough to hold entry 123, the one number 12.3 that
// versoes looks up.
const int kEntradas = medida(10000, 200);

// A bank of kEntradas versions spread over 27 states, 40 districts and 400
// numbers, each with a small copy.
bool montarBanco(const QString& pasta)
{
    // The variable stays set after this function returns: gravarBanco writes the bank under this
    // folder, and both timed functions read it from there.
    qputenv("QUARVEL_ZELVAR_DIR", pasta.toUtf8());
    static const char* ufs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    const QString copias = pasta + QStringLiteral("/banco/arquivos");
    QDir().mkpath(copias);
    std::vector<Zelvar::EntradaBanco> entradas;
    entradas.reserve(kEntradas);
    for (int i = 0; i < kEntradas; ++i) {
        Zelvar::EntradaBanco e;
        // The hexadecimal suffix keeps ids unique and four digits wide: entry 0 ends in 1000,
        // entry 9999 in 370f.
        e.id = QStringLiteral("20240101-000000-%1").arg(0x1000 + i, 4, 16);
        e.tipo = i % 5 == 0 ? Zelvar::TipoDoc::Ccir : Zelvar::TipoDoc::Matricula;
        e.uf = QLatin1String(ufs[i % 27]);
        e.comarca = QStringLiteral("Comarca %1").arg(i % 40);
        e.cartorio = QStringLiteral("Cartório de Registro de Imóveis de %1").arg(e.comarca);
        e.cns = QStringLiteral("%1.%2-%3")
                    .arg(i % 97, 2, 10, QLatin1Char('0'))
                    .arg(i % 1000, 3, 10, QLatin1Char('0'))
                    .arg(i % 7);
        // Entry 123 gives 12.3, as do 523, 923 and so on, so in the full run each number has 25
        // entries. As 400 is a multiple of 5, entries sharing a number also share their type.
        e.numero = QStringLiteral("%1.%2").arg(i % 400 / 10).arg(i % 10);
        e.descricao = QStringLiteral("Certidão de inteiro teor");
        e.data = QDate(2015, 1, 1).addDays(i % 3000);
        e.adicionado = QDate(2024, 1, 1);
        e.arquivo = copias + QLatin1Char('/') + e.id + QStringLiteral(".pdf");
        e.campos = QJsonObject{{QStringLiteral("proprietarios"), QStringLiteral("Fulano de Tal e Beltrana de Tal")}};
        e.projetos = QStringList{QStringLiteral("20230505-101010-abcd")};
        QFile copia(e.arquivo);
        if (!copia.open(QIODevice::WriteOnly) || copia.write("%PDF-1.4 cópia") < 0)
            return false;
        entradas.push_back(e);
    }
    return Zelvar::gravarBanco(entradas);
}

void banco(benchmark::State& estado)
{
    for (auto _ : estado) {
        const std::vector<Zelvar::EntradaBanco> lido = Zelvar::banco();
        // A bank that loads short would look fast, so it is reported as an error instead of a
        // time.
        if (lido.size() != size_t(kEntradas))
            estado.SkipWithError("banco incompleto");
        benchmark::DoNotOptimize(lido.data());
    }
}

void versoes(benchmark::State& estado)
{
    for (auto _ : estado) {
        // The bank writes this number as 12.3, so the lookup has to match across the different
        // separator. Its entries, 123 plus multiples of 400, are all Matricula, and an empty
        // result is an error.
        const auto achadas = Zelvar::versoes(QString(), QStringLiteral("12-3"), Zelvar::TipoDoc::Matricula);
        if (achadas.empty())
            estado.SkipWithError("nenhuma versão");
        benchmark::DoNotOptimize(achadas.data());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Deleted with its contents on destruction, so it must live in main until rodarBenchmarks
    // returns.
    QTemporaryDir pasta;
    if (!pasta.isValid() || !montarBanco(pasta.path())) {
        std::fprintf(stderr, "não foi possível montar o banco de teste\n");
        return 1;
    }
    // std::pair decays both names to const char* and both functions to the same pointer type,
    // which lets one braced list hold them.
    for (auto [nome, funcao] : {std::pair{"banco", banco}, std::pair{"versoes", versoes}}) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(nome, funcao)->Unit(benchmark::kMillisecond);
        // Only the full run asks for at least two seconds per row, for a steadier mean.
        if (!benchCurto())
            b->MinTime(2);
    }
    return rodarBenchmarks(argc, argv);
}
