// A deed dropped on a segment that names nobody belongs to that boundary,
// known by its vertex codes: after the host inserts a segment before it
// (renumbering the segments), "Inserir" writes the deed's holder into that
// boundary, never into the one that took its old number.

#include "ApoioHomonimos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioHomonimos;

namespace {

const QString kRaimundo = QStringLiteral("Raimundo Nonato Ferreira");
const QString kCpfDoRaimundo = QStringLiteral("932.640.518-42");
const QString kCaixa = QStringLiteral("conf:tABCD-P-0004–ABCD-V-0005:mat");

// The sample's segment 3 (ABCD-P-0004 to ABCD-V-0005) naming nobody, a deed's.
QJsonArray comOTrechoSemNome(QJsonArray trechos)
{
    QJsonObject t{{"indice", 3},
                  {"de", 4},
                  {"ate", 5},
                  {"deCodigo", "ABCD-P-0004"},
                  {"ateCodigo", "ABCD-V-0005"},
                  {"divisaTipo", 0},
                  {"imovelTipo", 0},
                  {"imovelNumero", ""},
                  {"cns", ""}};
    trechos[3] = t;
    return trechos;
}

// A vertex ABCD-P-0009 inserted in Sebastião's segment 1, before the
// segment without a name: the segments after it renumbered, their vertex
// codes kept.
QJsonArray comUmTrechoInseridoAntes(const QJsonArray& trechos)
{
    QJsonArray agora;
    for (int i = 0; i < trechos.size(); ++i) {
        QJsonObject t = trechos[i].toObject();
        if (i == 1) {
            QJsonObject primeiro = t;
            primeiro["ateCodigo"] = "ABCD-P-0009";
            agora.append(primeiro);
            t["deCodigo"] = "ABCD-P-0009";
        }
        if (i >= 1)
            t["indice"] = i + 1;
        agora.append(t);
    }
    return agora;
}

class MatriculaDoTrechoSemNome : public Homonimos, public ::testing::WithParamInterface<bool>
{
};

} // namespace

TEST_P(MatriculaDoTrechoSemNome, seguePelosCodigosDosVertices)
{
    const bool automatica = GetParam();
    const QJsonArray antes = comOTrechoSemNome(host.desenho()->lerConfrontantes());
    host.desenho()->definirConfrontantes(antes);
    const QString arquivo = pasta.png("matricula-do-vizinho.png");
    leituraDe(arquivo, {{"tipo", "matricula_final"},
                        {"campos", QJsonObject{{"imovelNumero", "7.777"}}},
                        {"titulares", QJsonArray{QJsonObject{{"nome", kRaimundo}, {"cpf", kCpfDoRaimundo}}}}});
    {
        auto j = abrir(false, automatica);
        if (automatica) {
            ASSERT_TRUE(lerNaFaceAutomatica(j.get(), {arquivo}));
            j->escolherNaFaceAutomatica(arquivo, kCaixa);
        } else {
            soltarNaCaixaELer(j.get(), kCaixa, arquivo);
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                assentar();
                return !j->vista().lendo && vagaPorChave(j->vista().cartoes, kCaixa)->lida;
            },
            30000));
        fechar(j.get(), automatica);
    }
    const QJsonArray agora = comUmTrechoInseridoAntes(antes);
    host.desenho()->definirConfrontantes(agora);

    auto j = reabrir(false, automatica);
    ASSERT_NE(vagaPorChave(j->vista().cartoes, kCaixa), nullptr);
    EXPECT_TRUE(vagaPorChave(j->vista().cartoes, kCaixa)->lida);
    EXPECT_EQ(j->documentoListado(arquivo)->destino, Destino::vaga(kCaixa));

    host.conduzirPorNome["zelMaisConflitos"] = [](QDialog*) { return 0; };
    QTest::mouseClick(achar<QPushButton>(j.get(), automatica ? "zelImportarAbrir" : "zelMaisInserir"), Qt::LeftButton);
    assentar();
    const QJsonArray depois = confrontantesAposResposta(agora, j->vista().resultado);
    ASSERT_EQ(depois.size(), agora.size());
    // Column by column: the boundary of the deed has its holder; every
    // other segment is as the host held it.
    for (int i = 0; i < agora.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject t = depois[i].toObject();
        if (t.value("deCodigo") == "ABCD-P-0004" && t.value("ateCodigo") == "ABCD-V-0005") {
            EXPECT_EQ(t.value("nome").toString(), kRaimundo);
            EXPECT_EQ(t.value("cpf").toString(), kCpfDoRaimundo);
            EXPECT_EQ(t.value("imovelNumero").toString(), "7.777");
            continue;
        }
        for (const char* coluna : {"nome", "cpf", "rg", "imovelNumero", "endereco", "estadoCivil"})
            EXPECT_EQ(t.value(coluna), agora[i].toObject().value(coluna)) << coluna;
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, MatriculaDoTrechoSemNome, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "automatica" : "dosCartoes";
                         });

} // namespace ZELVAR_ARQUIVO
} // namespace
