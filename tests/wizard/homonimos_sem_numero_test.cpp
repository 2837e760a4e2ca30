// Two owners of one name with neither CPF nor RG, told apart only by their
// address and share: the engineer's choice of one of them (a drop on his
// box on the card face, his item picked with the keyboard on the automatic
// face) stays with that man after the host's rows are swapped, and
// "Inserir" writes what was read into his row alone, every other column of
// every row as it was.

#include "ApoioHomonimos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioHomonimos;

namespace {

const QString kBenedito = QStringLiteral("Benedito Alves Prado");
const QString kRg = QStringLiteral("1.234.567 SSP/GO");
const QString kPais = QStringLiteral("Joaquim Alves Prado e Rosa Maria Prado");

QJsonObject benedito(const QString& endereco, double percentual)
{
    return {{"titular", QJsonObject{{"nome", kBenedito}}},
            {"endereco", endereco},
            {"percentual", percentual},
            {"estadoCivil", "solteiro"},
            {"condicao", 0},
            {"tipo", 0}};
}

const QJsonObject kCedro = benedito("Rua do Cedro, 14", 60);
const QJsonObject kGoias = benedito("Avenida Goiás, 230", 40);

// The person columns of an owner row, column by column.
QStringList colunas(const QJsonObject& linha)
{
    const QJsonObject t = linha.value("titular").toObject();
    QStringList c;
    for (const char* k : {"nome", "cpf", "rg", "filiacao"})
        c << QStringLiteral("%1=%2").arg(k, t.value(k).toString());
    c << "endereco=" + linha.value("endereco").toString()
      << "percentual=" + QString::number(linha.value("percentual").toDouble())
      << "estadoCivil=" + linha.value("estadoCivil").toString();
    return c;
}

class HomonimosSemNumero : public Homonimos, public ::testing::WithParamInterface<bool>
{
protected:
    // The RG is on Benedito of Rua do Cedro: his box, by a drop on it on
    // the card face, or his item of the document's list, reached with the
    // keyboard, on the automatic face. Both items and boxes say which
    // Benedito they are.
    void escolherOCedro(ZelvarMaisJanela* j, bool automatica, const QString& arquivo)
    {
        if (!automatica) {
            soltarNaCaixaELer(j, "prop:0:id", arquivo);
            return;
        }
        ASSERT_TRUE(lerNaFaceAutomatica(j, {arquivo}));
        QComboBox* lista = nullptr;
        for (QComboBox* c : j->findChildren<QComboBox*>())
            if (c->objectName().startsWith("zelImportarEscolher_"))
                lista = c;
        ASSERT_NE(lista, nullptr) << "nada tem o nome: o engenheiro escolhe; destino "
                                  << j->documentoListado(arquivo)->destino.texto().toStdString();
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->itemText(i);
        EXPECT_TRUE(itens.contains("RG, RG+CPF ou CNH de Benedito Alves Prado (60,00 %)"))
            << itens.join(" | ").toStdString();
        EXPECT_TRUE(itens.contains("RG, RG+CPF ou CNH de Benedito Alves Prado (40,00 %)"))
            << itens.join(" | ").toStdString();
        Gestos::escolherPeloTeclado(lista, "prop:0:id");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                assentar();
                return !j->vista().lendo && vagaPorChave(j->vista().cartoes, "prop:0:id")->lida;
            },
            30000));
    }
};

} // namespace

TEST_P(HomonimosSemNumero, escolhaSegueAPessoaDepoisDaTroca)
{
    const bool automatica = GetParam();
    host.desenho()->gravarProprietarios({kCedro, kGoias});
    const QString arquivo = pasta.png("rg-benedito.png");
    leituraDe(arquivo,
              {{"tipo", "rg"}, {"campos", QJsonObject{{"nome", kBenedito}, {"rg", kRg}, {"filiacao", kPais}}}});
    {
        auto j = abrir(true, automatica);
        escolherOCedro(j.get(), automatica, arquivo);
        EXPECT_EQ(titular(j.get(), 0).lidos.value("rg"), kRg);
        EXPECT_TRUE(titular(j.get(), 1).lidos.isEmpty());
        fechar(j.get(), automatica);
    }
    // The host's rows swapped between the choice and "Inserir".
    host.desenho()->gravarProprietarios({kGoias, kCedro});

    auto j = reabrir(true, automatica);
    EXPECT_EQ(j->documentoListado(arquivo)->destino, Destino::vaga("prop:1:id"));
    EXPECT_EQ(titular(j.get(), 1).lidos.value("rg"), kRg);
    EXPECT_TRUE(titular(j.get(), 0).lidos.isEmpty());
    for (const Vaga& v : j->vista().cartoes[0].vagas)
        if (v.chave == "prop:1:id")
            EXPECT_EQ(v.rotulo, "RG, RG+CPF ou CNH de Benedito Alves Prado (60,00 %)");

    const QJsonArray linhas = inserir(j.get(), automatica);
    ASSERT_EQ(linhas.size(), 2);
    QJsonObject cedroComRg = kCedro;
    cedroComRg["titular"] = QJsonObject{{"nome", kBenedito}, {"rg", kRg}, {"filiacao", kPais}};
    EXPECT_EQ(colunas(linhas[0].toObject()), colunas(kGoias)) << "nada do RG na linha do outro";
    EXPECT_EQ(colunas(linhas[1].toObject()), colunas(cedroComRg));
    EXPECT_EQ(servico.pedidos().size(), 1u) << "nothing read again";
}

INSTANTIATE_TEST_SUITE_P(Faces, HomonimosSemNumero, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "automatica" : "dosCartoes";
});

} // namespace ZELVAR_ARQUIVO
} // namespace
