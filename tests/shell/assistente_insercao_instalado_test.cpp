// The whole road through the stand-in host's table button and the stand-in
// service: documents dropped, read, conflicts chosen, rows in the host's
// table, documents in the record cards, a version in the bank, people in the
// registry.

#include <QTest>
#include <sys/stat.h>

#include "ApoioAssistente.h"
#include "ApoioGestos.h"
#include "ApoioServicoSimulado.h"
#include "QuarvelDesenho.h"
#include "records/FichasDesenho.h"
#include "shell/ZelvarModule.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kCpfDigitado = QStringLiteral("529.982.247-25");
const QString kCpfLido = QStringLiteral("418.237.650-17");
const QString kCpfCaio = QStringLiteral("111.444.777-35");

QJsonObject respostaLida(const QJsonObject& resultado)
{
    return {{"ok", true},
            {"resultado", resultado},
            {"creditos", QJsonObject{{"plano", 5000}, {"restantes", 4000}, {"gasto", 100}}}};
}

class PontaAPonta : public AssistenteComServico
{
protected:
    void SetUp() override
    {
        AssistenteComServico::SetUp();
        instalar(&host, ligacoesDoModulo());
        host.desenho()->gravarProprietarios(
            {QJsonObject{{"titular", QJsonObject{{"nome", "Ana Beta"}, {"cpf", kCpfDigitado}}}, {"tipo", 0}},
             QJsonObject{{"titular", QJsonObject{{"nome", "Caio Delta"}}}, {"tipo", 0}}});
        matricula = pasta.pdf("matricula.pdf", 5);
        rgAna = pasta.png("rg ana.png");
        rgCaio = pasta.png("rg caio.png");
    }

    // The deed and the two identities, in the order the run reads them.
    void roteirizarLeituras()
    {
        servico.roteirizar(ServicoSimulado::Roteiro::json(
            200, respostaLida(
                     {{"tipo", "matricula"},
                      {"titulares", QJsonArray{QJsonObject{{"nome", "ANA BETA"}}, QJsonObject{{"nome", "CAIO DELTA"}}}},
                      {"campos", QJsonObject{{"matricula", "23.456"}, {"cns", "025478"}}},
                      {"data", "2025-03-10"}})));
        servico.roteirizar(ServicoSimulado::Roteiro::json(
            200, respostaLida({{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "Ana Beta"}, {"cpf", kCpfLido}}}})));
        servico.roteirizar(ServicoSimulado::Roteiro::json(
            200, respostaLida({{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "Caio Delta"}, {"cpf", kCpfCaio}}}})));
    }

    // Drops the documents on their boxes and reads them all.
    void soltarNasCaixasELer(ZelvarMaisJanela* j)
    {
        j->soltar("prop", "prop:mat", {matricula});
        esperarVerificacao(j);
        j->soltar("prop", "prop:0:id", {rgAna});
        esperarVerificacao(j);
        j->soltar("prop", "prop:1:id", {rgCaio});
        esperarVerificacao(j);
        assentar();
        lerAteOFim(j);
        ASSERT_EQ(servico.pedidos().size(), 3u);
    }

    // Clicks the host's "Zelvar +" of the owners table; the wizard is driven by dirigir.
    void clicarZelvarMais(const std::function<void(ZelvarMaisJanela*)>& dirigir)
    {
        QPointer<QDialog> tabela = host.abrirFerramenta("inserirProprietarios");
        ASSERT_TRUE(tabela);
        QPushButton* zelvarMais = Gestos::botaoComTexto<QPushButton>(tabela, "Zelvar +");
        ASSERT_NE(zelvarMais, nullptr);
        host.conduzirDialogo = [dirigir](QDialog* d) {
            auto* j = qobject_cast<ZelvarMaisJanela*>(d);
            EXPECT_NE(j, nullptr);
            if (j) {
                dirigir(j);
                esperarInsercao(j);
            }
            return d->result();
        };
        zelvarMais->click();
        delete tabela.data();
    }

    void usarOCpfLido()
    {
        host.conduzirPorNome["zelMaisConflitos"] = [this](QDialog* d) {
            ++conflitosVistos;
            auto* tabela = d->findChild<QTableWidget*>("zelMaisConflitosTabela");
            for (int r = 0; tabela && r < tabela->rowCount(); ++r)
                if (tabela->item(r, 3)->text() == kCpfLido)
                    qobject_cast<QComboBox*>(tabela->cellWidget(r, 4))->setCurrentIndex(1);
            Gestos::clicarNoBotao<QPushButton>(d, "zelMaisConflitosOk");
            return d->result();
        };
    }

    void conferirGravado()
    {
        const QJsonArray linhas = host.desenho()->lerProprietarios();
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[0]["titular"]["cpf"].toString(), kCpfLido);
        EXPECT_EQ(linhas[1]["titular"]["cpf"].toString(), kCpfCaio);
        EXPECT_EQ(linhas[0]["percentual"].toDouble(), 50);
        EXPECT_EQ(linhas[1]["percentual"].toDouble(), 50);

        const FichasDoDesenho fichas = lerFichas(host.desenho());
        ASSERT_EQ(fichas.proprietarios.size(), 2u);
        for (const Ficha& f : fichas.proprietarios) {
            SCOPED_TRACE(f.titulo.toStdString());
            QStringList tipos;
            for (const Documento& d : f.documentos) {
                tipos << nomeTipoDoc(d.tipo);
                EXPECT_EQ(d.origem, "leitura");
            }
            EXPECT_EQ(tipos, (QStringList{"Matrícula", "RG"}));
        }
        EXPECT_EQ(fichas.proprietarios[0].documentos[1].campos.value("cpf"), kCpfLido);

        const std::vector<EntradaBanco> b = banco();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0].numero, "23.456");
        EXPECT_TRUE(b[0].arquivo.startsWith(arquivo("banco/arquivos/")));
        EXPECT_EQ(lerBytes(b[0].arquivo), lerBytes(matricula));
        EXPECT_EQ(fichas.proprietarios[0].documentos[0].arquivo, b[0].arquivo);

        QStringList pessoas;
        for (const PessoaCad& p : cadastro().pessoas)
            pessoas << p.nome() + " · " + p.cpf() + " · " + p.origem;
        EXPECT_EQ(pessoas, (QStringList{"Ana Beta · " + kCpfLido + " · ia", "Caio Delta · " + kCpfCaio + " · ia"}));
    }

    QString matricula, rgAna, rgCaio;
    int conflitosVistos = 0;
};

TEST_F(PontaAPonta, cartoesLidosEInseridosPeloBotaoDoHost)
{
    roteirizarLeituras();
    usarOCpfLido();
    clicarZelvarMais([this](ZelvarMaisJanela* j) {
        soltarNasCaixasELer(j);
        QTest::mouseClick(achar<QPushButton>(j, "zelMaisInserir"), Qt::LeftButton);
    });
    EXPECT_EQ(conflitosVistos, 1);
    conferirGravado();
}

// Read in one opening and closed with "Fechar": the readings wait in the
// drawing and reach the record cards and the bank at the next insertion.
TEST_F(PontaAPonta, lidoFechadoReabertoEInserido)
{
    roteirizarLeituras();
    {
        auto j = janela(true, tabelaDosDonos(), true);
        soltarNasCaixasELer(j.get());
        QTest::mouseClick(achar<QPushButton>(j.get(), "zelImportarFechar"), Qt::LeftButton);
        EXPECT_EQ(j->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(lerFichas(host.desenho()).proprietarios.empty());
    EXPECT_TRUE(banco().empty());

    usarOCpfLido();
    clicarZelvarMais([](ZelvarMaisJanela* j) {
        EXPECT_EQ(j->vista().leituras.size(), 3u);
        QTest::mouseClick(achar<QPushButton>(j, "zelMaisInserir"), Qt::LeftButton);
    });
    EXPECT_EQ(conflitosVistos, 1);
    EXPECT_EQ(servico.pedidos().size(), 3u); // nothing read again
    conferirGravado();
}

// The deed read, then replaced on disk by a named pipe or a sparse file of
// 2 GB before "Inserir": the click returns, the path is never opened again
// (a pipe would hold the copy, gigabytes would fill the disk), and the bank
// keeps the bytes that were read, without a request more.
class MatriculaTrocada : public PontaAPonta
{
protected:
    void trocarEInserir(const std::function<bool(const QString&)>& trocar)
    {
        roteirizarLeituras();
        usarOCpfLido();
        const QByteArray lidos = lerBytes(matricula);
        clicarZelvarMais([&](ZelvarMaisJanela* j) {
            soltarNasCaixasELer(j);
            ASSERT_TRUE(trocar(matricula));
            QTest::mouseClick(achar<QPushButton>(j, "zelMaisInserir"), Qt::LeftButton);
            EXPECT_EQ(j->result(), 0); // the copy runs while the host takes events
        });
        EXPECT_EQ(servico.pedidos().size(), 3u); // the three readings, nothing more
        const std::vector<EntradaBanco> b = banco();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(lerBytes(b[0].arquivo), lidos);
        const QJsonArray linhas = host.desenho()->lerProprietarios();
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(linhas[0]["titular"]["cpf"].toString(), kCpfLido);
        const FichasDoDesenho fichas = lerFichas(host.desenho());
        ASSERT_EQ(fichas.proprietarios.size(), 2u);
        ASSERT_FALSE(fichas.proprietarios[0].documentos.empty());
        EXPECT_EQ(fichas.proprietarios[0].documentos[0].arquivo, b[0].arquivo);
        EXPECT_EQ(cadastro().pessoas.size(), 2u);
    }
};

TEST_F(MatriculaTrocada, porUmPipe)
{
    trocarEInserir(
        [](const QString& c) { return QFile::remove(c) && ::mkfifo(QFile::encodeName(c).constData(), 0600) == 0; });
}

TEST_F(MatriculaTrocada, porUmArquivoEsparsoDe2GB)
{
    trocarEInserir([](const QString& c) {
        QFile f(c);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(qint64(2) << 30);
    });
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
