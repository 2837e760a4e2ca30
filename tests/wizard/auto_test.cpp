// The automatic face ("Importar documentos..."): its runs after each action
// of the user, over real HTTP to the stand-in service, and what it shows.

#include <QDir>
#include <QProgressBar>
#include <QTest>

#include "ApoioAmostrasDoServico.h"
#include "ApoioContraste.h"
#include "ApoioLeitura.h"
#include "recebidos/Impressao.h"
#include "records/assistente/MaisAuto.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "service/ui/ZelvarUi.h"
#include "shell/tema/PluginTema.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

class FaceAutomatica : public AssistenteComAmostras
{
protected:
    void TearDown() override { j.reset(); }

    void abrir(bool proprietarios)
    {
        j = janela(proprietarios, proprietarios ? tabelaDosDonos() : tabelaDosVizinhos(), true);
        assentar();
    }

    // Drops the files on the face's zone and waits until its runs are over.
    void soltarEsperando(const QStringList& arquivos)
    {
        ASSERT_TRUE(arrastarPara(achar<ZonaGeral>(j.get(), "zelImportarZona"), arquivos));
        esperarVerificacao(j);
        esperarPronto();
    }
    void esperarPronto()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                assentar();
                return j->vista().pronto && !j->vista().lendo;
            },
            30000));
        assentar();
    }

    QTableWidget* tabela() { return achar<QTableWidget>(j.get(), "zelImportarTabela"); }
    QString celula(int linha, int coluna)
    {
        const QTableWidgetItem* item = tabela()->item(linha, coluna);
        return item ? item->text() : QString();
    }
    QLabel* rotulo(const char* nome) { return achar<QLabel>(j.get(), nome); }
    QPushButton* inserir() { return achar<QPushButton>(j.get(), "zelImportarAbrir"); }
    int linhaDe(const QString& arquivo)
    {
        for (int r = 0; r < tabela()->rowCount(); ++r)
            if (celula(r, 0) == QFileInfo(arquivo).fileName())
                return r;
        return -1;
    }

    std::unique_ptr<ZelvarMaisJanela> j;
};

TEST_F(FaceAutomatica, semDocumentosSoAZonaAlta)
{
    abrir(true);
    auto* zona = achar<ZonaGeral>(j.get(), "zelImportarZona");
    EXPECT_EQ(zona->minimumHeight(), 200);
    EXPECT_EQ(zona->maximumHeight(), 16777215);
    for (const char* nome : {"zelImportarTabela", "zelImportarProgresso", "zelImportarBarra", "zelImportarResultado",
                             "zelImportarConferir"})
        EXPECT_TRUE(achar<QWidget>(j.get(), nome)->isHidden()) << nome;
    EXPECT_FALSE(inserir()->isEnabled());
    EXPECT_FALSE(j->vista().pronto);
    EXPECT_EQ(
        rotulo("zelImportarGasto")->text(),
        QStringLiteral("<span style='color:%1'>%2</span>").arg(PluginTema::nota(), textoCreditos().toHtmlEscaped()));
    EXPECT_TRUE(servico.pedidos().empty());
}

// A deed dropped on the owners' face: read in the first run, listed as what
// was read, then ready with the summary, the cost and the insert button.
TEST_F(FaceAutomatica, matriculaLidaNaPrimeiraRodadaEPronto)
{
    abrir(true);
    const QString mat = pasta.pdf("matricula 23456.pdf", 3);
    servico.roteirizar(ServicoSimulado::Roteiro::json(
        200, lido(1500, {{"tipo", "matricula"}, {"campos", QJsonObject{{"matricula", "23.456"}}}})));
    soltarEsperando({mat});

    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos()[0].dados()["vaga"].toString(), "prop:mat");
    EXPECT_EQ(j->vista().rodadas, 1);
    ASSERT_EQ(tabela()->rowCount(), 1);
    EXPECT_EQ(celula(0, 0), "matricula 23456.pdf");
    // Three pages made it look like an excerpt; the reading says it is the property's own deed.
    EXPECT_EQ(celula(0, 1), "Matrícula 23.456");
    EXPECT_EQ(celula(0, 2), "imóvel · 3 titular(es)");
    EXPECT_EQ(celula(0, 3), "✓");
    auto* zona = achar<ZonaGeral>(j.get(), "zelImportarZona");
    EXPECT_EQ(zona->minimumHeight(), 90);
    EXPECT_EQ(zona->maximumHeight(), 110);
    EXPECT_FALSE(tabela()->isHidden());
    EXPECT_TRUE(achar<QProgressBar>(j.get(), "zelImportarBarra")->isHidden());
    EXPECT_EQ(rotulo("zelImportarProgresso")->text(), "<b>1 documento(s) — pronto</b>");
    EXPECT_FALSE(rotulo("zelImportarResultado")->isHidden());
    EXPECT_TRUE(rotulo("zelImportarResultado")
                    ->text()
                    .startsWith(QStringLiteral("<b style='color:%1'>Pronto para o Inserir Proprietários:</b> 3 "
                                               "proprietário(s), 1 cônjuge(s), matrícula ")
                                    .arg(corTexto(Cor::Verde).name())));
    EXPECT_EQ(rotulo("zelImportarGasto")->text(), QStringLiteral("<span style='color:%1'>Gasto: 1.500 QuarvelTokens · "
                                                                 "%2</span>")
                                                      .arg(PluginTema::nota(), textoCreditos().toHtmlEscaped()));
    EXPECT_TRUE(inserir()->isEnabled());
}

// No row with "✓": the runs are over and still nothing to insert.
TEST_F(FaceAutomatica, semNenhumLidoOBotaoFicaDesligado)
{
    abrir(true);
    soltarEsperando({pasta.pdf("ccir 2024.pdf", 1)});
    EXPECT_TRUE(servico.pedidos().empty());
    ASSERT_EQ(tabela()->rowCount(), 1);
    EXPECT_EQ(celula(0, 3), "—");
    EXPECT_FALSE(inserir()->isEnabled());
    EXPECT_TRUE(rotulo("zelImportarResultado")->isHidden());
    EXPECT_FALSE(rotulo("zelImportarConferir")->isHidden());
    EXPECT_EQ(rotulo("zelImportarConferir")->text(),
              QStringLiteral("<b style='color:%1'>⚠ 1 item(ns) para conferir:</b><br>ccir 2024.pdf: CCIR é digitado "
                             "(sem leitura).")
                  .arg(PluginTema::alerta()));
}

// What a drop or a pick sets aside is named in the list to check, each file
// with its reason in the card face's words, even when nothing else was
// listed; the next action says only what it set aside itself.
TEST_F(FaceAutomatica, oQueFicouDeForaTemNomeEMotivo)
{
    const QString alerta = PluginTema::alerta();
    const QString ccir = pasta.pdf("ccir 2024.pdf", 1);
    const QString zip = pasta.gravar("docs.zip", "PK");
    const QString digitado = "ccir 2024.pdf: CCIR é digitado (sem leitura).";
    const auto naoEntra = [&](const char* nome) {
        return QStringLiteral("<span style='color:%1'>%2 não entra: o Zelvar lê PDF, JPG, PNG e WEBP; de um ZIP, "
                              "extraia os documentos e solte-os aqui.</span>")
            .arg(alerta, QLatin1String(nome));
    };
    const QString semZip = naoEntra("docs.zip");
    QStringList semDocumento;
    QStringList motivos;
    for (const PastaDeDocumentos::SemDocumento& s : pasta.semDocumento()) {
        semDocumento << s.caminho;
        motivos << s.motivo;
    }
    const QString semMotivos =
        QStringLiteral("<span style='color:%1'>%2.</span>").arg(alerta, motivos.join("; ").toHtmlEscaped());
    pasta.pdf("lote/ccir.pdf", 1);
    pasta.gravar("lote/notas.txt", "notas");
    pasta.gravar("textos/leia-me.txt", "leia");
    const struct
    {
        const char* caso;
        QStringList antes; // dropped first, in an action of its own
        QStringList soltos;
        QStringList itens; // the list to check
        int linhas;
    } casos[] = {
        {"um ZIP sozinho: a janela não fica em branco", {}, {zip}, {semZip}, 0},
        {"um ZIP com um documento", {}, {ccir, zip}, {semZip, digitado}, 1},
        {"a cópia de um arquivo já solto",
         {ccir},
         {pasta.copia(ccir, "scan 7.pdf")},
         {"scan 7.pdf ficou de fora: é o mesmo arquivo que ccir 2024.pdf.", digitado},
         1},
        {"um arquivo de mais de 12 MB",
         {},
         {pasta.esparso("grande.pdf", 13 << 20)},
         {QStringLiteral("<span style='color:%1'>grande.pdf passa de 12 MB.</span>").arg(alerta)},
         0},
        {"depois do ZIP, um documento: só o que esta ação deixou de fora", {zip}, {ccir}, {digitado}, 1},
        {"arquivos sem documento: nenhum é enviado", {}, semDocumento, {semMotivos}, 0},
        {"uma pasta com um texto: o texto é nomeado",
         {},
         {pasta.caminho("lote")},
         {naoEntra("notas.txt"), "ccir.pdf: CCIR é digitado (sem leitura)."},
         1},
        {"uma pasta só com um texto: nada a ler, e diz por quê",
         {},
         {pasta.caminho("textos")},
         {naoEntra("leia-me.txt")},
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        host.definirDesenho(DesenhoSimulado::amostra());
        abrir(true);
        if (!c.antes.isEmpty())
            soltarEsperando(c.antes);
        soltarEsperando(c.soltos);
        EXPECT_EQ(tabela()->rowCount(), c.linhas);
        EXPECT_EQ(tabela()->isHidden(), c.linhas == 0);
        EXPECT_FALSE(rotulo("zelImportarConferir")->isHidden());
        EXPECT_EQ(rotulo("zelImportarConferir")->text(), textoParaConferir(c.itens, alerta));
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

// The green "Abrir Inserir" button, off until something is read and then
// on, in the host's light and dark appearance: its text stands 3:1 off its
// background either way, and in the dark appearance the button that is off
// is dimmer than when on, not a pale block on the dark window.
TEST_F(FaceAutomatica, botaoDeAbrirLegivelDesligadoELigadoNasDuasAparencias)
{
    for (const bool escuro : {false, true}) {
        SCOPED_TRACE(escuro ? "escura" : "clara");
        qApp->setProperty("quarvelEscuro", escuro);
        abrir(false);
        QPushButton* botao = inserir();
        ASSERT_FALSE(botao->isEnabled());
        const Medida desligado = medir(retrato(botao), botao->rect());
        botao->setEnabled(true);
        const Medida ligado = medir(retrato(botao), botao->rect());
        EXPECT_GE(desligado.contraste, kContrasteMinimo) << desligado.fundo.name().toStdString();
        EXPECT_GE(ligado.contraste, kContrasteMinimo) << ligado.fundo.name().toStdString();
        if (escuro) {
            EXPECT_LT(luminancia(desligado.fundo), luminancia(ligado.fundo))
                << desligado.fundo.name().toStdString() << " " << ligado.fundo.name().toStdString();
        }
    }
    qApp->setProperty("quarvelEscuro", QVariant());
}

// A slot whose reading always fails: six runs after the drop, then ready,
// the message once in the list to check.
TEST_F(FaceAutomatica, leituraQueSempreFalhaSeisRodadasEUmaMensagem)
{
    abrir(true);
    ServicoSimulado::Roteiro recusa = ServicoSimulado::Roteiro::json(200, {{"ok", false}, {"erro", "recusado"}});
    recusa.vezes = 20;
    servico.roteirizar(recusa);
    soltarEsperando({pasta.pdf("matricula.pdf", 3)});
    EXPECT_EQ(servico.pedidos().size(), 6u);
    EXPECT_EQ(j->vista().rodadas, 6);
    EXPECT_EQ(j->vista().alertasTotais.size(), 6);
    const QString texto = rotulo("zelImportarConferir")->text();
    EXPECT_TRUE(texto.contains("⚠ 1 item(ns) para conferir:")) << texto.toStdString();
    EXPECT_EQ(texto.count("recusado"), 1);
    EXPECT_FALSE(inserir()->isEnabled());
    EXPECT_EQ(celula(0, 3), "…");

    // Another action: six more runs.
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelImportarMais"), Qt::LeftButton);
    EXPECT_EQ(servico.pedidos().size(), 6u) << "cancelled chooser: nothing";
    host.responderArquivoParaAbrir = [&](const QString& titulo, const QString& filtro) {
        EXPECT_EQ(titulo, "Documento");
        EXPECT_EQ(filtro, "PDF ou foto (*.pdf *.jpg *.jpeg *.png *.webp)");
        return pasta.pdf("ccir.pdf", 1);
    };
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelImportarMais"), Qt::LeftButton);
    esperarPronto();
    EXPECT_EQ(servico.pedidos().size(), 12u);
    EXPECT_EQ(tabela()->rowCount(), 2);
}

// An identification that always fails: six runs, then ready; its message
// gathered six times is listed once.
TEST_F(FaceAutomatica, identificacaoQueSempreFalhaSeisRodadasEUmaMensagem)
{
    abrir(true);
    ServicoSimulado::Roteiro recusa = ServicoSimulado::Roteiro::json(200, {{"ok", false}, {"erro", "recusado"}});
    recusa.vezes = 20;
    servico.roteirizar(recusa);
    const QString foto = pasta.jpg("foto 0001.jpg");
    soltarEsperando({foto});
    ASSERT_EQ(servico.pedidos().size(), 6u);
    for (const auto& p : servico.pedidos())
        EXPECT_EQ(p.dados(), (QJsonObject{{"tipo", "auto"}, {"papel", "proprietario"}, {"paginasMax", 4}}));
    EXPECT_EQ(j->vista().alertasTotais.size(), 6);
    EXPECT_EQ(j->documentoListado(foto)->tipo, TipoDeDocumento::Auto);
    EXPECT_EQ(j->documentoListado(foto)->situacao, SituacaoDoDoc::Nova);
    EXPECT_EQ(celula(0, 1), "identificando...");
    const QString texto = rotulo("zelImportarConferir")->text();
    EXPECT_EQ(texto, QStringLiteral("<b style='color:%1'>⚠ 1 item(ns) para conferir:</b><br>foto 0001.jpg: recusado")
                         .arg(PluginTema::alerta()));
    EXPECT_FALSE(inserir()->isEnabled());
}

// No deed among the documents: the RG of one person and the CNH of another
// make two owners, and the list to check says how they were counted.
TEST_F(FaceAutomatica, semMatriculaUmDonoPorPessoaLidaNasIdentidades)
{
    host.desenho()->gravarProprietarios({});
    abrir(true);
    const QString rg = pasta.png("scan 01.png");
    const QString cnh = pasta.jpg("scan 02.jpg");
    gravarLeituraDeAmostra(amostras.path(), "auto", rg,
                           {{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "Ana Souza"}, {"cpf", "529.982.247-25"}}}});
    gravarLeituraDeAmostra(
        amostras.path(), "auto", cnh,
        {{"tipo", "cnh"}, {"campos", QJsonObject{{"nome", "Bruno Lima"}, {"cpf", "111.444.777-35"}}}});
    soltarEsperando({rg, cnh});
    EXPECT_EQ(servico.pedidos().size(), 2u) << "each read once, when identified";
    ASSERT_EQ(j->vista().cartoes.size(), 1u);
    EXPECT_EQ(j->vista().cartoes[0].quantidade, 2);
    EXPECT_TRUE(j->vista().quantidadePelasIdentidades);
    EXPECT_EQ(celula(0, 1), "RG");
    EXPECT_EQ(celula(1, 1), "CNH");
    EXPECT_EQ(celula(0, 2), "Ana Souza");
    EXPECT_EQ(celula(1, 2), "Bruno Lima");
    EXPECT_EQ(celula(0, 3), "✓");
    EXPECT_EQ(celula(1, 3), "✓");
    EXPECT_EQ(rotulo("zelImportarResultado")->text(),
              QStringLiteral("<b style='color:%1'>Pronto para o Inserir Proprietários:</b> 2 proprietário(s).")
                  .arg(corTexto(Cor::Verde).name()));
    EXPECT_TRUE(rotulo("zelImportarConferir")
                    ->text()
                    .contains("Sem matrícula entre os documentos: um proprietário para cada pessoa lida no RG/CNH — "
                              "confira a quantidade e os percentuais."));
    EXPECT_TRUE(inserir()->isEnabled());
}

// A read document no slot claims asks whose it is; leaving it out restarts
// the runs and the row then says so.
TEST_F(FaceAutomatica, deixarDeForaRecomecaAsRodadas)
{
    abrir(true);
    ServicoSimulado::Roteiro recusa = ServicoSimulado::Roteiro::json(200, {{"ok", false}, {"erro", "recusado"}});
    recusa.vezes = 20;
    servico.roteirizar(recusa);
    // An identity read before, of somebody the table does not name.
    DocTriagem solto;
    solto.arquivo = pasta.imagem("documento.png");
    solto.tipo = TipoDeDocumento::Identidade;
    solto.situacao = SituacaoDoDoc::Lida;
    solto.leitura = leituraDoDocumento({{"tipo", "rg"}, {"campos", QJsonObject{{"nome", "FULANO DE TAL"}}}});
    mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) { r.docs.push_back(solto); });
    // And a deed whose reading keeps failing.
    soltarEsperando({pasta.pdf("matricula.pdf", 3)});
    ASSERT_EQ(servico.pedidos().size(), 6u);
    const int linha = linhaDe(solto.arquivo);
    ASSERT_GE(linha, 0);
    auto* escolha = achar<QComboBox>(j.get(), QStringLiteral("zelImportarEscolher_%1").arg(linha));
    ASSERT_NE(escolha, nullptr);
    EXPECT_EQ(celula(linha, 3), "⚠");
    QStringList itens;
    for (int i = 0; i < escolha->count(); ++i)
        itens << escolha->itemText(i) + "=" + escolha->itemData(i).toString();
    EXPECT_EQ(itens.constFirst(), "escolher...=");
    EXPECT_EQ(itens.constLast(), "deixar de fora=@fora");
    EXPECT_TRUE(itens.contains("RG, RG+CPF ou CNH de Ana Beatriz Ribeiro Costa=prop:1:id"))
        << itens.join('\n').toStdString();
    EXPECT_TRUE(rotulo("zelImportarConferir")
                    ->text()
                    .contains("<b>RG</b> (FULANO DE TAL): de quem é? Escolha na lista ou deixe de fora."));

    // "escolher..." changes nothing and starts nothing.
    servico.limparPedidos();
    j->escolherNaFaceAutomatica(solto.arquivo, QString());
    assentar();
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(j.get()));
    EXPECT_TRUE(j->vista().pronto);
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_TRUE(j->documentoListado(solto.arquivo)->destino.vazio());

    escolha->setCurrentIndex(escolha->count() - 1);
    esperarPronto();
    EXPECT_EQ(servico.pedidos().size(), 6u) << "the runs start again";
    EXPECT_EQ(j->documentoListado(solto.arquivo)->destino, Destino(Marca::Fora));
    EXPECT_TRUE(j->documentoListado(solto.arquivo)->manual);
    EXPECT_EQ(celula(linha, 2), "deixado de fora");
    EXPECT_EQ(celula(linha, 3), "→");
    EXPECT_EQ(tabela()->cellWidget(linha, 2), nullptr);
}

// Opened again over documents read before: nothing left to read, ready at
// once; with something left it waits for the user.
TEST_F(FaceAutomatica, reabertaSemPendentesFicaProntaNaHora)
{
    abrir(true);
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(10, {{"tipo", "matricula"}})));
    soltarEsperando({pasta.pdf("matricula.pdf", 3)});
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelImportarFechar"), Qt::LeftButton);

    abrir(true);
    EXPECT_TRUE(j->vista().pronto);
    EXPECT_EQ(celula(0, 3), "✓");
    EXPECT_TRUE(inserir()->isEnabled());
    EXPECT_FALSE(rotulo("zelImportarResultado")->isHidden());
    EXPECT_EQ(servico.pedidos().size(), 1u);

    // A document still to read (its name names nobody, so it takes the free
    // slot): the face waits, and says so without "Lendo".
    j->adicionarDocs({pasta.imagem("rg.png")});
    esperarVerificacao(j);
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelImportarFechar"), Qt::LeftButton);
    abrir(true);
    EXPECT_FALSE(j->vista().pronto);
    EXPECT_FALSE(inserir()->isEnabled());
    EXPECT_EQ(rotulo("zelImportarProgresso")->text(), "<b>2 documento(s)</b> 1 de 2");
    EXPECT_TRUE(rotulo("zelImportarResultado")->isHidden());
    ASSERT_TRUE(esperarOQueFoiPostado());
    EXPECT_TRUE(respostasTratadas(j.get())) << "opening starts no run";
    EXPECT_EQ(servico.pedidos().size(), 1u) << "opening starts no run";
}

// The same, opened by the next process from a drawing saved before the
// files' content was kept beside them: the deed is received once at its
// door, off the host's thread, never read by its path, and the face is
// ready once it is, with nothing sent again.
TEST_F(FaceAutomatica, reabertaPeloProximoProcessoComUmDesenhoDeAntesFicaPronta)
{
    abrir(true);
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(10, {{"tipo", "matricula"}})));
    soltarEsperando({pasta.pdf("matricula.pdf", 3)});
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelImportarFechar"), Qt::LeftButton);
    ASSERT_EQ(bloco().value("docsProprietarios").toArray().size(), 1);
    host.desenho()->gravarDados("zelvarMais", semConteudoGuardado(bloco(), "docsProprietarios", 0));
    esquecerImpressoes();
    ASSERT_TRUE(QDir(sub(QString::fromLatin1(kPastaDosRecebidos))).removeRecursively());
    const qint64 abertos = arquivosLidosPeloCaminho();

    abrir(true);
    EXPECT_FALSE(achar<QPushButton>(j.get(), "zelImportarFechar")->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return inserir()->isEnabled(); }, 20000));
    EXPECT_TRUE(j->vista().pronto);
    EXPECT_EQ(celula(0, 3), "✓");
    EXPECT_EQ(arquivosLidosPeloCaminho(), abertos);
    EXPECT_EQ(servico.pedidos().size(), 1u);
}

// A 12-page PDF left unidentified: never sent to be identified. The owners
// read it as their deed in the next run; the neighbours are told to cut it.
TEST_F(FaceAutomatica, pdfDeDozePaginasSemTipo)
{
    const auto semTipo = [&](const QString& nome) {
        DocTriagem d;
        d.arquivo = pasta.pdf(nome, 12);
        d.paginas = 12;
        d.tipo = TipoDeDocumento::Auto;
        mudarRegistros(j.get(), [&](RegistrosDoAssistente& r) { r.docs.push_back(d); });
        return d.arquivo;
    };
    abrir(true);
    servico.roteirizar(ServicoSimulado::Roteiro::json(200, lido(10, {{"tipo", "matricula"}})));
    const QString dosDonos = semTipo("digitalizado.pdf");
    j->recomecarAuto();
    esperarPronto();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    EXPECT_EQ(servico.pedidos()[0].dados()["tipo"].toString(), "matricula");
    EXPECT_EQ(servico.pedidos()[0].dados()["vaga"].toString(), "prop:mat");
    EXPECT_EQ(j->vista().rodadas, 2);
    EXPECT_EQ(j->documentoListado(dosDonos)->tipo, TipoDeDocumento::Matricula);
    EXPECT_EQ(j->documentoListado(dosDonos)->situacao, SituacaoDoDoc::Lida);
    EXPECT_EQ(celula(0, 3), "✓");

    servico.limparPedidos();
    abrir(false);
    const QString dosVizinhos = semTipo("digitalizado do vizinho.pdf");
    j->recomecarAuto();
    esperarPronto();
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(j->documentoListado(dosVizinhos)->situacao, SituacaoDoDoc::Grande);
    const int linha = linhaDe(dosVizinhos);
    EXPECT_EQ(celula(linha, 3), "⚠");
    const QString conferir = rotulo("zelImportarConferir")->text();
    EXPECT_TRUE(conferir.contains(
        "digitalizado do vizinho.pdf: 12 páginas — separe as últimas páginas da matrícula do vizinho (até 3)."))
        << conferir.toStdString();
    EXPECT_TRUE(
        conferir.contains("digitalizado do vizinho.pdf: 12 páginas — escolha o tipo (matrícula?) antes de ler"));
    EXPECT_FALSE(rotulo("zelImportarConferir")->isHidden());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
