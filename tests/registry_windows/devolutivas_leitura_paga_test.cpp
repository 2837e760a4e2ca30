#include <QDir>
#include <QFile>

#include "ApoioArquivosTeste.h"
#include "ApoioDevolutivas.h"
#include "storage/LeiturasDasNotas.h"

// A note's reading is paid once per file: kept by the file's own bytes in
// the data folder, taken again for nothing, and said before it is lost
// where it is kept nowhere else.
namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;

class DevolutivasLeituraPaga : public Devolutivas
{
protected:
    void SetUp() override
    {
        Devolutivas::SetUp();
        ASSERT_TRUE(pastas.isValid());
        host.responderArquivoParaAbrir = [this](const QString&, const QString&) { return escolhido; };
    }

    // The sample note copied as a phone names files, in a folder of its own.
    QString copiaDaAmostra(const QString& nome, const QByteArray& acrescimo = {})
    {
        const QString destino = pastas.filePath(QString::number(++copias));
        EXPECT_TRUE(QDir().mkpath(destino));
        const QString caminho = destino + "/" + nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lerBytes(amostra("nota-devolutiva.pdf")) + acrescimo);
        return caminho;
    }

    // Reads the file through the window, the text box empty as the user
    // leaves it; what the service charged (its balance before less after)
    // and whether a request went.
    struct Leitura
    {
        int custo = 0;
        bool pediu = false;
    };
    Leitura lerArquivo(const QString& caminho)
    {
        escolhido = caminho;
        const int saldo = servico.saldo();
        const size_t antes = pedidosDe("devolutiva").size();
        clicar("zelDevLerIa");
        EXPECT_TRUE(esperarAte([&] { return ler()->isEnabled() && respostasTratadas(janela); }));
        return {saldo - servico.saldo(), pedidosDe("devolutiva").size() > antes};
    }

    QStringList requisitos()
    {
        QStringList textos;
        for (int i = 0; i < tabela()->rowCount(); ++i)
            textos << tabela()->item(i, 0)->text();
        return textos;
    }

    QTemporaryDir pastas;
    int copias = 0;
    QString escolhido;
};

// The road: read, "Fechar", "Descartar"; the same file again, under
// another name and in another folder, in a new window on the same data
// folder, pays nothing and brings the same requirements. Other bytes are
// another file and pay.
TEST_F(DevolutivasLeituraPaga, oMesmoArquivoNaoPagaDuasVezes)
{
    abrir();
    const Leitura primeira = lerArquivo(copiaDaAmostra("nota-devolutiva.pdf"));
    EXPECT_TRUE(primeira.pediu);
    EXPECT_GT(primeira.custo, 0);
    ASSERT_EQ(tabela()->rowCount(), 5);
    const QStringList lidas = requisitos();

    // Kept by the file: leaving loses nothing paid, and the question says
    // nothing of a reading.
    responderPergunta("Descartar");
    clicarEm("Fechar");
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0], "Há alterações não salvas: Notas Devolutivas.");
    ASSERT_TRUE(esperarAte([&] { return janela.isNull() || !janela->isVisible(); }));
    EXPECT_TRUE(notas().empty());

    abrir();
    const Leitura segunda = lerArquivo(copiaDaAmostra("scan001.pdf"));
    EXPECT_FALSE(segunda.pediu);
    EXPECT_EQ(segunda.custo, 0);
    EXPECT_EQ(requisitos(), lidas);
    EXPECT_EQ(w<QPlainTextEdit>("zelDevTexto")->toPlainText(),
              QString::fromUtf8(lerBytes(amostra("nota-devolutiva.txt"))));
    // The balance stays in the status, as after a paid reading: the first
    // reading's reply told it.
    EXPECT_NE(textoCreditos(), "QuarvelTokens: —");
    EXPECT_EQ(estado(), "5 exigência(s) lida(s) — confira e marque as resolvidas. Leitura já paga deste arquivo: "
                        "nada foi cobrado de novo. "
                            + textoCreditos());
    janela->coletar();
    EXPECT_EQ(janela->notaEditada().arquivo, escolhido); // the file chosen now

    // One byte more is another document.
    clicar("zelDevNova");
    const Leitura outra = lerArquivo(copiaDaAmostra("nota-devolutiva.pdf", "\n"));
    EXPECT_TRUE(outra.pediu);
    EXPECT_GT(outra.custo, 0);
}

// A reading that arrives after the user went to another note is not applied
// there, but it was paid: the same file read again takes it for nothing.
TEST_F(DevolutivasLeituraPaga, leituraQueChegaDepoisDaTrocaFicaGuardada)
{
    abrir();
    responderPergunta("Descartar");
    escolhido = copiaDaAmostra("nota-devolutiva.pdf");
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    const int saldo = servico.saldo();
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    clicar("zelDevNova");
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled() && respostasTratadas(janela); }));
    EXPECT_EQ(estado(), "A leitura chegou depois da troca de nota; leia de novo o arquivo (a leitura ficou guardada e "
                        "não é cobrada de novo).");
    EXPECT_EQ(tabela()->rowCount(), 0);
    const int custo = saldo - servico.saldo();
    EXPECT_GT(custo, 0);

    const Leitura denovo = lerArquivo(escolhido);
    EXPECT_FALSE(denovo.pediu);
    EXPECT_EQ(denovo.custo, 0);
    EXPECT_EQ(tabela()->rowCount(), 5);
}

// What is kept nowhere but in the form is named by the question before it
// goes: a pasted text's reading, and a file's reading that could not be
// kept. Saved, nothing is left to lose.
TEST_F(DevolutivasLeituraPaga, aPerguntaDizQuandoUmaLeituraPagaSePerde)
{
    const QString perde = "Há alterações não salvas: Notas Devolutivas; a leitura paga com IA só fica guardada se a "
                          "nota for salva (lida de novo, será paga de novo).";
    abrir();
    responderPergunta("Cancelar");
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("NOTA DEVOLUTIVA\n1) Apresentar o CCIR.");
    lerEsperar();
    ASSERT_EQ(tabela()->rowCount(), 5);
    QTest::keyClick(janela, Qt::Key_Escape);
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0], perde);
    EXPECT_TRUE(janela->isVisible());
    clicar("zelDevSalvar");
    EXPECT_TRUE(estado().startsWith("Nota salva")) << estado().toStdString();
    clicarEm("Fechar");
    EXPECT_EQ(perguntas.size(), 1);
    ASSERT_TRUE(esperarAte([&] { return janela.isNull() || !janela->isVisible(); }));

    // A store that cannot be written (a folder where its file goes): the
    // reading is applied, the status says it was not kept, and so does the
    // question.
    ASSERT_TRUE(QDir().mkpath(pasta() + "/leiturasDasNotas.json"));
    abrir();
    clicar("zelDevNova");
    const QString arquivo = copiaDaAmostra("nota-devolutiva.pdf");
    const Leitura l = lerArquivo(arquivo);
    EXPECT_TRUE(l.pediu);
    EXPECT_EQ(tabela()->rowCount(), 5) << estado().toStdString();
    EXPECT_TRUE(estado().contains("A leitura não pôde ser guardada (Não foi possível gravar "))
        << estado().toStdString();
    EXPECT_TRUE(estado().endsWith("): salve a nota para não pagá-la de novo.")) << estado().toStdString();
    clicarEm("Fechar");
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_EQ(perguntas[1], perde);
    EXPECT_TRUE(leituraGuardadaDaNota(impressaoDaNota(arquivo)).isEmpty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
