// The registry window and the document-bank window at an office's size after
// years of work, as the engineer types in their search fields: 10,000 people
// and 3,000 properties in the registry (budget 50 ms a keystroke; the
// duplicate pairs are worked out when the registry changes, never per
// keystroke), and 5,000 versions in the bank (budget 100 ms a keystroke, the
// bank's index read again each time). Also the worst keystrokes: the one
// that empties the search and lists everything. Run offscreen in the
// stand-in host, on a throw-away data folder. Picking a person, whose form
// offers every other person as spouse, is measured too.

#include "HostSimulado.h"
#include "record_windows/CadastroJanela.h"
#include "record_windows/DocumentosJanelas.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <random>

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

Cadastro registro()
{
    std::mt19937 g(2024);
    Cadastro c;
    for (int k = 0; k < 10000; ++k) {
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
    for (int k = 0; k < 3000; ++k) {
        ImovelCad i;
        i.id = QStringLiteral("20240101-101010-1000-i%1").arg(k);
        i.dados.insert("numero", QString::number(1000 + k));
        i.dados.insert("denominacao", QStringLiteral("Fazenda ") + um(kSobrenomes, g));
        i.dados.insert("municipio", um(kComarcas, g));
        i.titulares = {c.pessoas[size_t(k * 3)].id, c.pessoas[size_t(k * 3 + 1)].id};
        c.imoveis.push_back(i);
    }
    return c;
}

std::vector<EntradaBanco> documentos()
{
    std::mt19937 g(7);
    std::vector<EntradaBanco> b;
    for (int k = 0; k < 5000; ++k) {
        EntradaBanco e;
        e.id = QStringLiteral("20240101-101010-1000-d%1").arg(k);
        e.tipo = k % 4 ? TipoDoc::Matricula : TipoDoc::Ccir;
        e.uf = k % 3 ? "GO" : "SP";
        e.comarca = um(kComarcas, g);
        e.cns = QStringLiteral("0%1.%2-%3").arg(digitos(g, 1), digitos(g, 3), digitos(g, 1));
        e.cartorio = QStringLiteral("Cartório de Registro de Imóveis de ") + e.comarca;
        e.numero = QStringLiteral("%1.%2").arg(1 + k / 3 % 90).arg(k % 1000, 3, 10, QChar('0'));
        e.descricao = QStringLiteral("certidão de inteiro teor");
        e.data = QDate(2024, 1, 1).addDays(k % 500);
        e.campos.insert("proprietarios", um(kPrenomes, g) + ' ' + um(kSobrenomes, g));
        b.push_back(e);
    }
    return b;
}

struct Bancada
{
    HostSimulado host;
    QLineEdit* busca = nullptr;
    QTableView* tabela = nullptr;
    QLineEdit* filtro = nullptr;
    QTreeWidget* arvore = nullptr;

    Bancada()
    {
        gravarCadastro(registro());
        gravarBanco(documentos());
        abrirCadastro(&host);
        auto* cadastro = host.janelaPrincipal()->findChild<QDialog*>("zelCadastroDialog");
        busca = cadastro->findChild<QLineEdit*>("zelCadBusca");
        tabela = cadastro->findChild<QTableView*>("zelCadTabela");
        abrirBancoDocumentos(&host);
        auto* banco = host.janelaPrincipal()->findChild<QDialog*>("zelBancoDialog");
        filtro = banco->findChild<QLineEdit*>("zelBancoFiltro");
        arvore = banco->findChild<QTreeWidget*>("zelBancoArvore");
    }
};

Bancada* aBancada = nullptr;

// One keystroke each time, through a name typed and erased letter by letter.
void teclas(benchmark::State& estado, QLineEdit* campo, const QString& palavra)
{
    int i = 0;
    const int n = int(palavra.size());
    for (auto _ : estado) {
        const int k = i++ % (2 * n - 2) + 1;
        campo->setText(palavra.left(k <= n ? k : 2 * n - k));
        QApplication::processEvents(); // the table's layout and paint
    }
}

void buscaNoCadastro(benchmark::State& estado)
{
    teclas(estado, aBancada->busca, QStringLiteral("maria gonçalves"));
    estado.counters["linhas"] = aBancada->tabela->model()->rowCount();
}
BENCHMARK(buscaNoCadastro)->Unit(benchmark::kMillisecond)->UseRealTime();

void buscaApagadaListaTodos(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        aBancada->busca->setText(QStringLiteral("ma"));
        QApplication::processEvents();
        estado.ResumeTiming();
        aBancada->busca->clear();
        QApplication::processEvents();
    }
    estado.counters["linhas"] = aBancada->tabela->model()->rowCount();
}
BENCHMARK(buscaApagadaListaTodos)->Unit(benchmark::kMillisecond)->UseRealTime();

// A person picked in the list: the form and its spouse choice of 10,000 people.
void escolherPessoa(benchmark::State& estado)
{
    aBancada->busca->clear();
    int i = 0;
    for (auto _ : estado) {
        aBancada->tabela->selectRow(i++ % 50);
        QApplication::processEvents();
    }
}
BENCHMARK(escolherPessoa)->Unit(benchmark::kMillisecond)->UseRealTime();

void filtroDoBanco(benchmark::State& estado)
{
    teclas(estado, aBancada->filtro, QStringLiteral("12.345 silvânia"));
}
BENCHMARK(filtroDoBanco)->Unit(benchmark::kMillisecond)->UseRealTime();

void filtroApagadoMostraTudo(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        aBancada->filtro->setText(QStringLiteral("x"));
        QApplication::processEvents();
        estado.ResumeTiming();
        aBancada->filtro->clear();
        QApplication::processEvents();
    }
}
BENCHMARK(filtroApagadoMostraTudo)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return rodarSobre(argc, argv, aBancada);
}
