// The neighbours' automatic road end to end: the stand-in host's
// "Importar documentos..." button in its neighbours table, the documents
// dropped on the face, the stand-in service reading each file from its
// samples, and the rows the host writes back on its segments.

#include <QTest>

#include "ApoioAmostrasDoServico.h"
#include "ApoioAssistente.h"
#include "ApoioGestos.h"
#include "QuarvelDesenho.h"
#include "shell/ZelvarModule.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The sample farm's neighbours: 0 a public road, 1 and 2 Sebastião (deed
// 12.345), 3 Raimundo's possession, 4 the Mendes couple, 5 a company.
class ImportarPontaAPonta : public AssistenteComAmostras
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AssistenteComAmostras::SetUp());
        instalar(&host, ligacoesDoModulo());
        deixarEmBrancoOQueOsVizinhosTrazem();
    }

    void amostra(const QString& tipo, const QString& arquivo, const QJsonObject& resultado)
    {
        gravarLeituraDeAmostra(amostras.path(), tipo, arquivo, resultado);
    }
};

TEST_F(ImportarPontaAPonta, vizinhosLidosEInseridosPeloBotaoDoHost)
{
    const QString matricula = pasta.pdf("matricula 12.345 final.pdf", 2);
    const QString rgSebastiao = pasta.png("rg sebastiao pereira.png");
    // A photo whose name says nothing: the service identifies it.
    const QString rgRaimundo = pasta.jpg("foto 0007.jpg");
    const QString rgAntonio = pasta.png("rg antonio carlos mendes.png");
    const QString rgLucia = pasta.png("rg lucia helena mendes.png");
    amostra("matricula_final", matricula,
            {{"tipo", "matricula"},
             {"titulares", QJsonArray{QJsonObject{{"nome", "Sebastião Pereira de Almeida"}}}},
             {"campos", QJsonObject{{"matricula", "12.345"}, {"cns", "025478"}}}});
    amostra("identidade", rgSebastiao,
            {{"tipo", "rg"},
             {"campos", QJsonObject{{"nome", "Sebastião Pereira de Almeida"}, {"rg", "1.987.654 SSP/GO"}}}});
    amostra("auto", rgRaimundo,
            {{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "Raimundo Nonato Ferreira"}, {"cpf", "932.640.518-42"}}}});
    amostra("identidade", rgAntonio,
            {{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "Antônio Carlos Mendes"}, {"cpf", "701.583.629-77"}}}});
    amostra("identidade", rgLucia,
            {{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "Lúcia Helena Mendes"}, {"cpf", "356.902.184-05"}}}});

    QPointer<QDialog> tabela = host.abrirFerramenta("inserirConfrontantes");
    ASSERT_TRUE(tabela);
    QPushButton* importar = Gestos::botaoComTexto<QPushButton>(tabela, "Importar documentos...");
    ASSERT_NE(importar, nullptr);
    QJsonObject resposta;
    host.conduzirDialogo = [&](QDialog* d) {
        auto* j = qobject_cast<ZelvarMaisJanela*>(d);
        EXPECT_NE(j, nullptr);
        if (!j)
            return 0;
        EXPECT_EQ(j->objectName(), "zelImportarDialog");
        EXPECT_TRUE(lerNaFaceAutomatica(j, {matricula, rgSebastiao, rgRaimundo, rgAntonio, rgLucia}));
        for (const DocTriagem& doc : j->vista().docs)
            EXPECT_EQ(doc.situacao, SituacaoDoDoc::Lida) << doc.arquivo.toStdString();
        auto* linhas = achar<QTableWidget>(j, "zelImportarTabela");
        for (int r = 0; r < linhas->rowCount(); ++r) {
            EXPECT_EQ(linhas->item(r, 3)->text(), "✓") << r;
            if (linhas->item(r, 0)->text() == "foto 0007.jpg") {
                EXPECT_EQ(linhas->item(r, 1)->text(), "RG");
                EXPECT_TRUE(linhas->item(r, 2)->text().startsWith("C · ")) << linhas->item(r, 2)->text().toStdString();
            }
        }
        QPushButton* abrir = achar<QPushButton>(j, "zelImportarAbrir");
        EXPECT_TRUE(abrir->isEnabled());
        QTest::mouseClick(abrir, Qt::LeftButton);
        esperarInsercao(j);
        resposta = j->vista().resultado;
        return d->result();
    };
    importar->click();
    delete tabela.data();
    // The photo was identified and read in one request.
    ASSERT_EQ(servico.pedidos().size(), 5u);
    int identificacoes = 0;
    for (const auto& p : servico.pedidos())
        identificacoes += p.dados().value("tipo").toString() == "auto" ? 1 : 0;
    EXPECT_EQ(identificacoes, 1);

    // One row per segment of every card with a holder, under its own
    // "indice": the public road has none and stays as it was.
    QList<int> indices;
    for (const QJsonValue& v : resposta.value("trechos").toArray()) {
        const QJsonObject linha = v.toObject();
        indices << linha.value("indice").toInt(-1);
        if (linha.value("indice").toInt() == 3) {
            EXPECT_FALSE(linha.contains("imovelNumero"));
            EXPECT_FALSE(linha.contains("cns"));
        }
    }
    EXPECT_EQ(indices, (QList<int>{1, 2, 3, 4, 5}));

    // The neighbour over two segments: the reading on both.
    for (int i : {1, 2}) {
        EXPECT_EQ(trechoDe(i).value("nome").toString(), "Sebastião Pereira de Almeida") << i;
        EXPECT_EQ(trechoDe(i).value("rg").toString(), "1.987.654 SSP/GO") << i;
    }
    EXPECT_EQ(trechoDe(3).value("cpf").toString(), "932.640.518-42");
    EXPECT_EQ(trechoDe(3).value("imovelTipo").toInt(), 2);
    // The spouse's values follow the holder's in each list.
    EXPECT_EQ(trechoDe(4).value("nome").toString(), "Antônio Carlos Mendes; Lúcia Helena Mendes");
    EXPECT_EQ(trechoDe(4).value("cpf").toString(), "701.583.629-77; 356.902.184-05");
    EXPECT_EQ(trechoDe(0).value("divisaTipo").toInt(), 2);
    EXPECT_EQ(trechoDe(0).value("viaNome").toString(), "Estrada Municipal SLV-040");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
