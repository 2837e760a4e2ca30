// The registry list's model over rows made as they are shown: every cell,
// id and row found as the rows linhasDaAba makes, read in any order (rows
// far apart take the same place among the rows kept), and the new registry
// once the list is defined again over it.

#include <gtest/gtest.h>

#include "ApoioCadastro.h"
#include "record_windows/CadastroJanelaInterno.h"
#include "storage/CadastroTela.h"

#include <random>

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// n people, each married to the next but one, some without CPF, with a
// repeated id; a property for every third person, held by two of them.
Cadastro registro(int n)
{
    Cadastro c;
    for (int k = 0; k < n; ++k) {
        const QString id = k == n - 1 ? QStringLiteral("p1") : QStringLiteral("p%1").arg(k);
        c.pessoas.push_back(pessoaCad(id, QStringLiteral("Pessoa %1").arg(k),
                                      k % 4 ? QStringLiteral("%1").arg(10000000000LL + k) : QString()));
        c.pessoas.back().conjuge = QStringLiteral("p%1").arg((k + 2) % n);
        c.pessoas.back().conferido = QDate(2023, 1, 1).addDays(k % 700);
    }
    for (int k = 0; k < n / 3; ++k)
        c.imoveis.push_back(
            imovelCad(QStringLiteral("i%1").arg(k), QString::number(100 + k), {QStringLiteral("p%1").arg(k), "p1"}));
    return c;
}

QStringList linhaDoModelo(const ListaDoCadastro& lista, int r)
{
    QStringList celulas{lista.index(r, 0).data(Qt::UserRole).toString()};
    for (int c = 0; c < lista.columnCount(); ++c)
        celulas << lista.index(r, c).data().toString()
                       + (lista.index(r, c).data(Qt::BackgroundRole).isValid() ? QStringLiteral(" [amarelo]") : "");
    return celulas;
}

QStringList linhaFeita(const LinhaCadastro& l)
{
    QStringList celulas{l.id};
    for (qsizetype c = 0; c < l.celulas.size(); ++c)
        celulas << l.celulas[c] + (l.amarelo && c == l.celulas.size() - 1 ? QStringLiteral(" [amarelo]") : "");
    return celulas;
}

TEST(ListaDoCadastroAoMostrar, mesmasLinhasQueAsFeitasEmQualquerOrdem)
{
    const QDate hoje(2024, 6, 1);
    Cadastro c = registro(3000);
    ListaDoCadastro lista;
    std::mt19937 g(5);
    for (int rodada = 0; rodada < 2; ++rodada) {
        for (int aba : {AbaPessoas, AbaImoveis}) {
            SCOPED_TRACE(QStringLiteral("rodada %1 aba %2").arg(rodada).arg(aba).toStdString());
            lista.definir(colunasDaAba(aba), LinhasSemBusca(c, aba, hoje), -1);
            const std::vector<LinhaCadastro> feitas = linhasDaAba(c, aba, QString(), {}, hoje);
            ASSERT_EQ(lista.rowCount(), int(feitas.size()));
            // In order, then at random, then rows 1,024 apart one after another.
            std::vector<int> ordem;
            for (int r = 0; r < lista.rowCount(); ++r)
                ordem.push_back(r);
            for (int k = 0; k < 2000; ++k)
                ordem.push_back(std::uniform_int_distribution<int>(0, lista.rowCount() - 1)(g));
            for (int r = 0; r + 1024 < lista.rowCount(); r += 7)
                ordem.insert(ordem.end(), {r, r + 1024, r});
            for (int r : ordem)
                ASSERT_EQ(linhaDoModelo(lista, r), linhaFeita(feitas[size_t(r)])) << "linha " << r;
            for (const QString& id : {QStringLiteral("p1"), QStringLiteral("p2999"), QStringLiteral("i7"),
                                      QStringLiteral("i999"), QStringLiteral("x")}) {
                int esperada = -1;
                for (size_t r = 0; r < feitas.size() && esperada < 0; ++r)
                    if (feitas[r].id == id)
                        esperada = int(r);
                EXPECT_EQ(lista.linhaDe(id), esperada) << id.toStdString();
            }
        }
        // Another registry, smaller, in the same copy: the list defined again
        // shows it.
        c = registro(1500);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
