#include <QDir>
#include <QFile>

#include "ApoioArquivosTeste.h"
#include "ApoioDevolutivas.h"
#include "records/Vagas.h"
#include "storage/LeiturasDasNotas.h"

// A note's reading is paid once per file or pasted text: kept by its
// content in the data folder, taken again for nothing unless the engineer
// reads again at its price, and said before it is lost where it could not be
// kept. A reading that brought no requirement is kept nowhere.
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

// Read, "Fechar", "Descartar"; the same file again, under another name and
// in another folder, in a new window on the same data folder, asks and,
// the paid reading taken, pays nothing and brings the same requirements.
// Other bytes are another file and pay.
TEST_F(DevolutivasLeituraPaga, oMesmoArquivoNaoPagaDuasVezes)
{
    abrir();
    QStringList leiturasPagas;
    responderLeituraPaga(host, "Usar", &leiturasPagas);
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
    EXPECT_EQ(leiturasPagas, QStringList{QStringLiteral("Já há uma leitura paga para este arquivo. | Ler de novo "
                                                        "(~%1 QuarvelTokens)")
                                             .arg(primeira.custo)});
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
    EXPECT_EQ(leiturasPagas.size(), 1);
}

// The text a paid reading of the file brought into "1 · Texto da nota" is
// that reading's content: "Ler a nota com IA" again asks about it, as for
// the same file, and the paid reading taken sends nothing, one request in
// all; the text changed by hand is another content and is read.
TEST_F(DevolutivasLeituraPaga, oTextoQueALeituraTrouxeEhDaLeituraPaga)
{
    QStringList perguntas;
    responderLeituraPaga(host, "Usar", &perguntas);
    abrir();
    const int custo = lerArquivo(copiaDaAmostra("nota-devolutiva.pdf")).custo;
    const QStringList lidas = requisitos();
    ASSERT_EQ(lidas.size(), 5);
    ASSERT_FALSE(w<QPlainTextEdit>("zelDevTexto")->toPlainText().trimmed().isEmpty());

    // The text box holds the reading's text now: that is what is read.
    const Leitura doTexto = lerArquivo(escolhido);
    EXPECT_FALSE(doTexto.pediu);
    EXPECT_EQ(pedidosDe("devolutiva").size(), 1u);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Já há uma leitura paga para o texto desta nota. | Ler de novo "
                                                    "(~%1 QuarvelTokens)")
                                         .arg(custo)});
    EXPECT_EQ(requisitos(), lidas);
    EXPECT_TRUE(estado().contains("Leitura já paga deste texto: nada foi cobrado de novo.")) << estado().toStdString();

    w<QPlainTextEdit>("zelDevTexto")->appendPlainText("3) Apresentar o CAR.");
    EXPECT_TRUE(lerArquivo(escolhido).pediu);
    EXPECT_EQ(perguntas.size(), 1);
}

// A reading that arrives after the user went to another note is not applied
// there, but it was paid: the same file read again takes it for nothing.
TEST_F(DevolutivasLeituraPaga, leituraQueChegaDepoisDaTrocaFicaGuardada)
{
    abrir();
    responderPergunta("Descartar");
    responderPedidoACaminho(host, "Sair");
    responderLeituraPaga(host, "Usar");
    escolhido = copiaDaAmostra("nota-devolutiva.pdf");
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    const int saldo = servico.saldo();
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    clicar("zelDevNova");
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled() && respostasTratadas(janela); }));
    EXPECT_EQ(estado(), QStringLiteral("A leitura chegou depois da troca de nota; leia de novo (a leitura ficou "
                                       "guardada e não é cobrada de novo)."));
    EXPECT_EQ(tabela()->rowCount(), 0);
    const int custo = saldo - servico.saldo();
    EXPECT_GT(custo, 0);

    const Leitura denovo = lerArquivo(escolhido);
    EXPECT_FALSE(denovo.pediu);
    EXPECT_EQ(denovo.custo, 0);
    EXPECT_EQ(tabela()->rowCount(), 5);
}

// Closed while a paid reading is on its way, "Fechar agora", then
// "Descartar" for the note not saved: the window goes at
// once, and the reading that comes later, applied to no note, is kept by the
// content read, so that the same file or text in a new window takes it for
// nothing: one request in all. A late reading that brought no requirement is
// kept nowhere, and the same text read again is sent again.
TEST_F(DevolutivasLeituraPaga, fechadaComALeituraACaminhoGuardaALeituraParaAProxima)
{
    const struct
    {
        const char* caso;
        bool arquivo;      // the sample file, else a pasted text
        bool semExigencia; // the reading that comes brings none
        size_t pedidos;    // in all, after the same content read in the new window
    } casos[] = {
        {"o arquivo", true, false, 1},
        {"o texto colado", false, false, 1},
        {"uma leitura sem exigência", false, true, 2},
    };
    escolhido = copiaDaAmostra("nota-devolutiva.pdf");
    const QString colada = "NOTA DEVOLUTIVA\n1) Apresentar o CCIR.";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(pasta() + "/leiturasDasNotas.json");
        servico.limparPedidos();
        const auto abrirELer = [&] {
            abrir();
            if (!c.arquivo)
                w<QPlainTextEdit>("zelDevTexto")->setPlainText(colada);
            clicar("zelDevLerIa");
        };
        servico.roteirizar(ServicoSimulado::Roteiro::reter());
        abrirELer();
        ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
        perguntas.clear();
        responderPergunta("Descartar");
        responderPedidoACaminho(host, "Sair", &perguntas);
        clicarEm("Fechar");
        EXPECT_EQ(perguntas, (QStringList{"Ainda a caminho: a leitura paga com IA.",
                                          "Há alterações não salvas: Notas Devolutivas."}));
        ASSERT_TRUE(esperarAte([&] { return janela.isNull(); }));
        if (c.semExigencia)
            for (const char* nome : {"devolutiva.json", "devolutiva.nota-devolutiva.json"})
                escreverBytes(amostras.filePath(nome), R"({"uf": "GO", "exigencias": []})");
        servico.liberarRetidos();
        ASSERT_TRUE(esperarAte([&] { return respostasTratadas(host.janelaPrincipal()); }));
        EXPECT_TRUE(notas().empty());
        const QString impressao = c.arquivo ? impressaoDoConteudo(escolhido) : impressaoDoTextoDaNota(colada);
        EXPECT_EQ(leituraGuardadaDaNota(impressao).isEmpty(), c.semExigencia);

        QStringList pagas;
        responderLeituraPaga(host, "Usar", &pagas);
        abrirELer();
        ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled() && respostasTratadas(janela); }));
        EXPECT_EQ(pedidosDe("devolutiva").size(), c.pedidos);
        EXPECT_EQ(pagas.size(), qsizetype(2 - c.pedidos));
        EXPECT_EQ(tabela()->rowCount(), c.semExigencia ? 0 : 5);
        EXPECT_EQ(estado().contains(QStringLiteral("Leitura já paga dest")), !c.semExigencia) << estado().toStdString();
    }
}

// A pasted text's reading is kept by the text: leaving unsaved loses
// nothing paid, and the same text, in another note, takes it for nothing.
// What could not be kept (a store that cannot be written: a folder where
// its file goes) is applied, said in the status, and named by the question
// before it goes.
TEST_F(DevolutivasLeituraPaga, aPerguntaDizQuandoUmaLeituraPagaSePerde)
{
    const QString colada = "NOTA DEVOLUTIVA\n1) Apresentar o CCIR.";
    abrir();
    responderPergunta("Cancelar");
    responderLeituraPaga(host, "Usar");
    w<QPlainTextEdit>("zelDevTexto")->setPlainText(colada);
    lerEsperar();
    ASSERT_EQ(tabela()->rowCount(), 5);
    QTest::keyClick(janela, Qt::Key_Escape);
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0], "Há alterações não salvas: Notas Devolutivas.");
    responderPergunta("Descartar");
    clicar("zelDevNova");
    w<QPlainTextEdit>("zelDevTexto")->setPlainText(colada + "\n");
    const size_t antes = pedidosDe("devolutiva").size();
    clicar("zelDevLerIa");
    EXPECT_EQ(pedidosDe("devolutiva").size(), antes);
    EXPECT_EQ(tabela()->rowCount(), 5);
    EXPECT_EQ(estado(), "5 exigência(s) lida(s) — confira e marque as resolvidas. Leitura já paga deste texto: nada "
                        "foi cobrado de novo. "
                            + textoCreditos());
    clicarEm("Fechar");
    ASSERT_EQ(perguntas.size(), 3);
    ASSERT_TRUE(esperarAte([&] { return janela.isNull() || !janela->isVisible(); }));

    const QString perde = "Há alterações não salvas: Notas Devolutivas; a leitura paga com IA só fica guardada se a "
                          "nota for salva (lida de novo, será paga de novo).";
    ASSERT_TRUE(QFile::remove(pasta() + "/leiturasDasNotas.json"));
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
    responderPergunta("Cancelar");
    clicarEm("Fechar");
    ASSERT_EQ(perguntas.size(), 4);
    EXPECT_EQ(perguntas[3], perde);
    EXPECT_TRUE(leituraGuardadaDaNota(impressaoDoConteudo(arquivo)).isEmpty());
}

// A reading that brought no requirement is no reading of the note: the
// status says so in red, nothing is kept, and the same file read again is
// sent again.
TEST_F(DevolutivasLeituraPaga, leituraSemExigenciaNaoFicaGuardada)
{
    abrir();
    responderLeituraPaga(host, "Usar");
    const QString arquivo = copiaDaAmostra("nota-devolutiva.pdf");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        servico.roteirizar(ServicoSimulado::Roteiro::json(
            200, {{"ok", true}, {"resultado", QJsonObject{{"uf", "GO"}, {"exigencias", QJsonArray()}}}}));
        const Leitura l = lerArquivo(arquivo);
        EXPECT_TRUE(l.pediu);
        EXPECT_EQ(estado(), erroHtml("Nenhuma exigência lida: a IA não encontrou exigências na nota, e esta leitura "
                                     "não foi guardada. Confira o arquivo ou cole o texto da nota.")
                                + " " + textoCreditos().toHtmlEscaped());
        EXPECT_EQ(tabela()->rowCount(), 0);
        EXPECT_EQ(campo("zelDevUf")->text(), QStringLiteral("GO"));
        EXPECT_TRUE(leituraGuardadaDaNota(impressaoDoConteudo(arquivo)).isEmpty());
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
