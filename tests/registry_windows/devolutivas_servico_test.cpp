#include <QJsonArray>
#include <QJsonDocument>

#include "ApoioArquivosTeste.h"
#include "ApoioDevolutivas.h"
#include "records/FichasDesenho.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;

class DevolutivasServico : public Devolutivas
{
protected:
    void SetUp() override
    {
        Devolutivas::SetUp();
        host.desenho()->definirPontos({ponto("ABCD-M-0002", 500100, 8200200)});
    }

    // The request the window sent for acao, whole, as the service received it.
    std::vector<ServicoSimulado::Pedido> pedidosDe(const QString& acao) const
    {
        std::vector<ServicoSimulado::Pedido> achados;
        for (const auto& p : servico.pedidos())
            if (p.acao() == acao)
                achados.push_back(p);
        return achados;
    }

    // The body every request of the module carries, with this installation's identity.
    QByteArray corpoEsperado(const QString& acao, const QString& imovel, const QJsonObject& dados,
                             const QJsonArray& arquivos = {}) const
    {
        const QJsonObject identidade = host.identificacaoDaInstalacao(kProdutoZelvar);
        return QJsonDocument(QJsonObject{{"acao", acao},
                                         {"id", identidade.value("id")},
                                         {"computador", identidade.value("computador")},
                                         {"imovel", imovel},
                                         {"versao", "1.0"},
                                         {"dados", dados},
                                         {"arquivos", arquivos}})
            .toJson(QJsonDocument::Compact);
    }

    QPushButton* ler() { return w<QPushButton>("zelDevLerIa"); }

    // Clicks the reading and waits for its reply to be applied.
    void lerEsperar()
    {
        const int antes = int(servico.pedidos().size());
        clicar("zelDevLerIa");
        ASSERT_TRUE(esperarAte([&] { return int(servico.pedidos().size()) > antes && ler()->isEnabled(); }));
    }

    // Saves and returns how many contributions the service has received
    // once the save's own, if the window says it sent one, has arrived and
    // every request of the window has had its reply handled (a second one
    // sent would be counted, a refused one forgotten).
    int salvarEContar()
    {
        const size_t antes = pedidosDe("contribuir").size();
        clicar("zelDevSalvar");
        if (estado().endsWith("banco coletivo.")) {
            EXPECT_TRUE(esperarAte([&] { return pedidosDe("contribuir").size() > antes; }));
        }
        EXPECT_TRUE(esperarAte([&] { return respostasTratadas(janela); }));
        return int(pedidosDe("contribuir").size());
    }
};

// ---------------------------------------------------------------- reading

TEST_F(DevolutivasServico, textoColadoVaiSemArquivoComAIdentidadeDaInstalacao)
{
    abrir();
    const QString colado = "  NOTA DEVOLUTIVA\n1) Apresentar o CCIR.\n";
    w<QPlainTextEdit>("zelDevTexto")->setPlainText(colado);
    campo("zelDevUf")->setText("go");
    campo("zelDevComarca")->setText(" Silvânia ");
    lerEsperar();

    EXPECT_TRUE(host.chamadasDe("escolherArquivoParaAbrir").isEmpty());
    const auto pedidos = pedidosDe("devolutiva");
    ASSERT_EQ(pedidos.size(), 1u);
    const QString imovel = imovelDoDesenho(host.desenho());
    EXPECT_FALSE(imovel.isEmpty());
    EXPECT_EQ(
        pedidos[0].corpo.toStdString(),
        corpoEsperado("devolutiva", imovel, {{"texto", colado}, {"uf", "GO"}, {"comarca", "Silvânia"}}).toStdString());
    const QJsonObject identidade = host.identificacaoDaInstalacao(kProdutoZelvar);
    EXPECT_EQ(identidade.value("id").toString().size(), 32);
    EXPECT_EQ(identidade.value("computador").toString().size(), 32);

    // The reading replaces the office data and the requirements; the pasted
    // text stays, since the box was not empty.
    EXPECT_EQ(w<QPlainTextEdit>("zelDevTexto")->toPlainText(), colado);
    EXPECT_EQ(campo("zelDevCartorio")->text(), "Cartório de Registro de Imóveis de Silvânia");
    EXPECT_EQ(campo("zelDevUf")->text(), "GO"); // read as "Goiás"
    EXPECT_EQ(campo("zelDevPrenotacao")->text(), "45.871");
    EXPECT_EQ(w<QDateEdit>("zelDevVencimento")->date(), QDate(2025, 4, 3));
    ASSERT_EQ(tabela()->rowCount(), 5);
    EXPECT_EQ(abas()->currentIndex(), 1);
    EXPECT_TRUE(estado().startsWith("5 exigência(s) lida(s) — confira e marque as resolvidas. QuarvelTokens: "))
        << estado().toStdString();
    EXPECT_EQ(estado(), "5 exigência(s) lida(s) — confira e marque as resolvidas. " + textoCreditos());
    EXPECT_TRUE(notas().empty()); // stored only by "Salvar"
}

TEST_F(DevolutivasServico, semTextoLeOPdfEscolhidoECitaOVerticeDoDesenho)
{
    const QString pdf = amostra("nota-devolutiva.pdf");
    QStringList pedidosDeArquivo;
    host.responderArquivoParaAbrir = [&](const QString& titulo, const QString& filtro) {
        pedidosDeArquivo << titulo << filtro;
        return pdf;
    };
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText(" \n ");
    lerEsperar();

    EXPECT_EQ(pedidosDeArquivo,
              (QStringList{"Nota devolutiva (PDF ou foto)", "PDF ou imagem (*.pdf *.jpg *.jpeg *.png)"}));
    const auto pedidos = pedidosDe("devolutiva");
    ASSERT_EQ(pedidos.size(), 1u);
    const QJsonArray arquivos{QJsonObject{{"nome", "nota-devolutiva.pdf"},
                                          {"mime", "application/pdf"},
                                          {"base64", QString::fromLatin1(lerBytes(pdf).toBase64())}}};
    EXPECT_TRUE(pedidos[0].corpo
                == corpoEsperado("devolutiva", imovelDoDesenho(host.desenho()),
                                 {{"texto", " \n "}, {"uf", ""}, {"comarca", ""}}, arquivos));

    // The box was blank: it takes the note's text as read.
    EXPECT_EQ(w<QPlainTextEdit>("zelDevTexto")->toPlainText(),
              QString::fromUtf8(lerBytes(amostra("nota-devolutiva.txt"))));
    janela->coletar();
    EXPECT_EQ(janela->notaEditada().arquivo, pdf);
    ASSERT_EQ(tabela()->rowCount(), 5);
    QStringList atalhos;
    for (QPushButton* b : tabela()->cellWidget(3, 4)->findChildren<QPushButton*>("zelDevIrPara"))
        atalhos << b->text();
    EXPECT_EQ(atalhos, (QStringList{"Memorial...", "Carimbo...", "Mostrar ABCD-M-0002"}));
    EXPECT_EQ(qobject_cast<QComboBox*>(tabela()->cellWidget(1, 2))->currentText(), "Confrontante");
}

TEST_F(DevolutivasServico, arquivoCanceladoNaoPedeNada)
{
    abrir();
    w<QLabel>("zelDevEstado")->setText("antes");
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(janela));
    EXPECT_EQ(host.chamadasDe("escolherArquivoParaAbrir").size(), 1);
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_TRUE(ler()->isEnabled());
    EXPECT_EQ(estado(), "antes");
}

TEST_F(DevolutivasServico, botaoDesativadoAteAResposta)
{
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    EXPECT_FALSE(ler()->isEnabled());
    EXPECT_EQ(estado(), "Lendo a nota no servidor do Zelvar...");
    // The rest of the window stays usable meanwhile.
    EXPECT_TRUE(w<QPushButton>("zelDevSalvar")->isEnabled());
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled(); }));
    EXPECT_EQ(tabela()->rowCount(), 5);
}

TEST_F(DevolutivasServico, falhaDoServicoEmVermelhoSemMudarANota)
{
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    const QString erro = "QuarvelTokens insuficientes: este pedido custa 8 e restam 2 <tudo>.";
    servico.roteirizar(ServicoSimulado::Roteiro::json(402, {{"ok", false}, {"erro", erro}}));
    lerEsperar();
    EXPECT_EQ(estado(), erroHtml(erro));
    EXPECT_EQ(tabela()->rowCount(), 0);
    EXPECT_TRUE(campo("zelDevCartorio")->text().isEmpty());
}

TEST_F(DevolutivasServico, ufPorExtensoViraSiglaEOutraCoisaNaoMuda)
{
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    campo("zelDevUf")->setText("PR");
    const struct
    {
        const char* lida;
        const char* uf;
    } casos[] = {{"Santa Catarina", "SC"}, {"Sa", "SC"}, {"Estado de Goiás", "SC"}, {"mg", "MG"}};
    for (const auto& c : casos) {
        servico.roteirizar(
            ServicoSimulado::Roteiro::json(200, {{"ok", true}, {"resultado", QJsonObject{{"uf", c.lida}}}}));
        lerEsperar();
        EXPECT_EQ(campo("zelDevUf")->text(), QString::fromLatin1(c.uf)) << c.lida;
    }
}

TEST_F(DevolutivasServico, respostaDepoisDeFecharAJanelaNaoEAplicada)
{
    abrir();
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    int perguntas = 0;
    responderAlteracoes(host, "Descartar", &perguntas);
    janela->close();
    EXPECT_EQ(perguntas, 1); // the text typed for the reading
    ASSERT_TRUE(esperarAte([&] { return janela.isNull(); }));
    // The reading went with the window: its connection closed, so the reply
    // released now reaches no one.
    ASSERT_TRUE(esperarAte([&] { return servico.conexoesAbertas() == 0; })) << "a leitura ficou viva sem a janela";
    servico.liberarRetidos();
    EXPECT_EQ(servico.retidos(), 0);
    EXPECT_TRUE(notas().empty());
    EXPECT_TRUE(host.chamadasDe("mostrarJanela").size() == 1);
}

TEST_F(DevolutivasServico, leituraQueChegaDepoisDaTrocaDeNotaEDescartada)
{
    NotaDevolutiva guardada;
    guardada.cartorio = "Registro de Imóveis de Tatuí";
    guardada.texto = "1) Apresentar o CCIR.";
    guardarNota(guardada);
    abrir();
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    clicar("zelDevNova");
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled(); }));
    EXPECT_EQ(estado(), "A leitura chegou depois da troca de nota; leia de novo.");
    EXPECT_EQ(tabela()->rowCount(), 0);
    EXPECT_TRUE(campo("zelDevCartorio")->text().isEmpty());

    // Away and back to the same stored note is still a switch.
    w<QListWidget>("zelDevLista")->setCurrentRow(0);
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    clicar("zelDevNova");
    w<QListWidget>("zelDevLista")->setCurrentRow(0);
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled(); }));
    EXPECT_EQ(estado(), "A leitura chegou depois da troca de nota; leia de novo.");
    EXPECT_EQ(campo("zelDevCartorio")->text(), "Registro de Imóveis de Tatuí");

    // Saving the note being read keeps it the same note.
    clicar("zelDevNova");
    campo("zelDevCartorio")->setText("Registro de Imóveis de Itu");
    w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
    clicar("zelDevSeparar");
    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevLerIa");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    clicar("zelDevSalvar");
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return ler()->isEnabled(); }));
    EXPECT_EQ(tabela()->rowCount(), 5);
    EXPECT_EQ(campo("zelDevCartorio")->text(), "Cartório de Registro de Imóveis de Silvânia");
}

// ---------------------------------------------------------------- saving

NotaDevolutiva notaParaOBanco()
{
    NotaDevolutiva n;
    n.uf = "GO";
    n.comarca = "Silvânia";
    n.cns = "025478";
    n.cartorio = "Cartório de Registro de Imóveis de Silvânia";
    n.prenotacao = "45.871";
    n.imovel = "Fazenda Boa Esperança";
    n.matricula = "23.456";
    Exigencia a = exigencia("Juntar a anuência de JOSÉ PEREIRA LIMA, CPF 123.456.789-09.", CategoriaExig::Anuencia,
                            Responsavel::Confrontante, true);
    a.solucao = "Anuência de JOSÉ PEREIRA LIMA colhida; telefone (62) 99876-5432.";
    Exigencia b = exigencia("Retificar a área da matrícula nº 23.456.", CategoriaExig::DivergenciaArea);
    b.solucao = "Em andamento com MARIA SOUZA.";
    n.exigencias = {a, b};
    return n;
}

TEST_F(DevolutivasServico, contribuicaoAnonimaUmaVezPorVersaoDaNota)
{
    bancoColetivo(true);
    guardarNota(notaParaOBanco());
    abrir();
    const NotaDevolutiva n = notaParaOBanco();
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)). Exigências anônimas enviadas ao banco coletivo.");
    const ServicoSimulado::Pedido pedido = pedidosDe("contribuir")[0];
    const QJsonObject dados{
        {"uf", "GO"},
        {"comarca", "Silvânia"},
        {"cns", "025478"},
        {"exigencias",
         QJsonArray{QJsonObject{{"categoria", 4},
                                {"texto", anonimizar(n.exigencias[0].texto)},
                                {"solucao", anonimizar(n.exigencias[0].solucao)}},
                    QJsonObject{{"categoria", 1}, {"texto", anonimizar(n.exigencias[1].texto)}, {"solucao", ""}}}}};
    EXPECT_EQ(pedido.corpo.toStdString(), corpoEsperado("contribuir", "", dados).toStdString());
    for (const char* pessoal : {"123.456.789-09", "JOSÉ", "PEREIRA", "99876", "23.456", "MARIA", "45.871", "Fazenda"})
        EXPECT_FALSE(QString::fromUtf8(pedido.corpo).contains(QString::fromUtf8(pessoal))) << pessoal;

    // The same note saved again: nothing new for the bank.
    EXPECT_EQ(salvarEContar(), 1);
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)).");
    // What the bank does not receive changes nothing either.
    campo("zelDevPrenotacao")->setText("45.999");
    EXPECT_EQ(salvarEContar(), 1);
    // A requirement answered is a new version.
    tabela()->item(1, 7)->setCheckState(Qt::Checked);
    EXPECT_EQ(salvarEContar(), 2);
    EXPECT_EQ(estado(), "Nota salva (0 pendente(s)). Exigências anônimas enviadas ao banco coletivo.");
    EXPECT_EQ(pedidosDe("contribuir")[1].dados()["exigencias"].toArray()[1].toObject()["solucao"].toString(),
              anonimizar(n.exigencias[1].solucao));

    // Reopened, the window still knows what went.
    abrir();
    EXPECT_EQ(salvarEContar(), 2);
}

// The names of the drawing's people leave with no contribution, however the
// note wrote them; the road's name is no person's.
TEST_F(DevolutivasServico, contribuicaoSemOsNomesDasPessoasDoDesenho)
{
    host.desenho()->definirProprietarios(
        QJsonArray{QJsonObject{{"titular", QJsonObject{{"nome", "Ana Beatriz Ribeiro Costa"}}}}});
    host.desenho()->definirConfrontantes(
        QJsonArray{QJsonObject{{"nome", "Sebastião Pereira de Almeida"}},
                   QJsonObject{{"divisaTipo", 2}, {"nome", "Estrada Municipal SLV-040"}}});
    bancoColetivo(true);
    NotaDevolutiva n = notaParaOBanco();
    n.exigencias[0].texto = "Anuência do confrontante Sebastião Pereira de Almeida pela Estrada Municipal SLV-040.";
    n.exigencias[0].solucao = "Colhida com sebastiao pereira de almeida e Ana Beatriz Ribeiro Costa.";
    guardarNota(n);
    abrir();
    ASSERT_EQ(salvarEContar(), 1);
    const QJsonArray exigencias = pedidosDe("contribuir")[0].dados()["exigencias"].toArray();
    EXPECT_EQ(exigencias[0].toObject()["texto"].toString(),
              "Anuência do confrontante [nome] pela Estrada Municipal SLV-040.");
    EXPECT_EQ(exigencias[0].toObject()["solucao"].toString(), "Colhida com [nome] e [nome].");
}

TEST_F(DevolutivasServico, envioQueFalhaVaiDeNovoNoProximoSalvar)
{
    bancoColetivo(true);
    guardarNota(notaParaOBanco());
    abrir();
    servico.roteirizar(ServicoSimulado::Roteiro::json(503, {{"ok", false}, {"erro", "fora do ar"}}));
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)). Exigências anônimas enviadas ao banco coletivo.");
    EXPECT_EQ(salvarEContar(), 2);
    EXPECT_EQ(salvarEContar(), 2);
}

TEST_F(DevolutivasServico, semBancoColetivoOuSemExigenciasNadaVai)
{
    guardarNota(notaParaOBanco());
    abrir();
    EXPECT_EQ(salvarEContar(), 0);
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)).");

    bancoColetivo(true);
    clicar("zelDevNova");
    campo("zelDevCartorio")->setText("Registro de Imóveis de Tatuí");
    EXPECT_EQ(salvarEContar(), 0); // a note without requirements is not even saved
    EXPECT_EQ(estado(), erroHtml("Exigências: a nota precisa de ao menos uma exigência — separe o texto, leia com "
                                 "IA ou adicione uma."));
    EXPECT_EQ(notas().size(), 1u);
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(DevolutivasServico, salvarGuardaONumeroDoProjetoESelecionaANota)
{
    guardarNota(notaParaOBanco());
    abrir();
    clicar("zelDevNova");
    campo("zelDevCartorio")->setText("Registro de Imóveis de Tatuí");
    clicarEm("Adicionar exigência");
    tabela()->item(0, 0)->setText("Apresentar o CCIR.");
    clicar("zelDevSalvar");
    const std::vector<NotaDevolutiva> guardadas = notas();
    ASSERT_EQ(guardadas.size(), 2u);
    const auto salva = std::find_if(guardadas.begin(), guardadas.end(), [](const NotaDevolutiva& n) {
        return n.cartorio == "Registro de Imóveis de Tatuí";
    });
    ASSERT_NE(salva, guardadas.end());
    EXPECT_EQ(salva->desenho, imovelDoDesenho(host.desenho()));
    EXPECT_EQ(salva->dataNota, QDate::currentDate());
    EXPECT_EQ(janela->notaEditada().id, salva->id);
    auto* lista = w<QListWidget>("zelDevLista");
    EXPECT_EQ(lista->item(lista->currentRow())->text().section('\n', 0, 0),
              QDate::currentDate().toString("dd/MM/yyyy") + " · Registro de Imóveis de Tatuí");
}

TEST_F(DevolutivasServico, pastaSomenteLeituraNaoSalvaNemEnvia)
{
    bancoColetivo(true);
    guardarNota(notaParaOBanco());
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    abrir();
    {
        SomenteLeitura trava({pasta(), arquivo("devolutivas")});
        ASSERT_TRUE(trava.valendo());
        EXPECT_EQ(salvarEContar(), 0);
        EXPECT_EQ(estado(), erroHtml("Não foi possível salvar."));
        int perguntas = 0;
        responderAlteracoes(host, "Descartar", &perguntas);
        clicar("zelDevNova"); // the note that could not be written is not let go in silence
        EXPECT_EQ(perguntas, 1);
        campo("zelDevCartorio")->setText("Registro de Imóveis de Tatuí");
        w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
        clicar("zelDevSeparar");
        EXPECT_EQ(salvarEContar(), 0);
        EXPECT_EQ(estado(), erroHtml("Não foi possível salvar."));
    }
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(notas().size(), 1u);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
