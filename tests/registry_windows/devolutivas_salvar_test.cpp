#include <QApplication>
#include <QMap>

#include "ApoioArquivosTeste.h"
#include "ApoioDevolutivas.h"
#include "ApoioGestos.h"
#include "records/FichasDesenho.h"
#include "registry_rules/BancoColetivo.h"
#include "service/ui/KitDeJanelas.h"
#include "storage/Contribuicoes.h"

// Saving a note and what goes to the collective bank. The engineer sees each
// requirement as it would go before anything goes; these tests hold what the
// service received against what the preview showed, never against the words
// the anonymiser masks (its own tests say which): a CPF stands for what is
// always masked.
namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioDevolutivas;

const QString kCpf = QStringLiteral("123.456.789-09");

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
    n.dataNota = QDate(2025, 3, 4);
    Exigencia a = exigencia("Juntar a anuência de JOSÉ PEREIRA LIMA, CPF " + kCpf + ".", CategoriaExig::Anuencia,
                            Responsavel::Confrontante, true);
    a.solucao = "Anuência de JOSÉ PEREIRA LIMA colhida; CPF " + kCpf + " conferido.";
    Exigencia b = exigencia("Retificar a área da matrícula nº 23.456.", CategoriaExig::DivergenciaArea);
    b.solucao = "Em andamento com MARIA SOUZA.";
    n.exigencias = {a, b};
    return n;
}

// One row of the preview as the engineer saw it when answering.
struct Mostrada
{
    QString categoria, texto, solucao;
    bool vai = false;
};

// The ways the engineer answers the preview.
struct Resposta
{
    const char* nome;
    std::function<void(QDialog*)> responder;
};

void clicarNo(QDialog* d, const char* nome)
{
    Gestos::clicarNoBotao<QPushButton>(d, nome);
}

const Resposta kEnviar{"Enviar", [](QDialog* d) { clicarNo(d, "zelDevEnvioEnviar"); }};
const Resposta kNaoEnviar{"Não enviar", [](QDialog* d) { clicarNo(d, "zelDevEnvioNaoEnviar"); }};

// Types over a cell of the preview as a user does: the cell's editor, the
// text, Enter.
void digitar(QTableWidget* tabela, int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* item = tabela->item(linha, coluna);
    ASSERT_NE(item, nullptr);
    tabela->setCurrentItem(item);
    tabela->editItem(item);
    const QPointer<QLineEdit> editor = tabela->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "a célula não abriu para edição";
    editor->selectAll();
    editor->insert(texto); // as typed (key clicks take only ASCII)
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell takes the text as the editor closes, a turn of the loop later.
    ASSERT_TRUE(esperarAte([&] { return editor.isNull(); }));
}

class DevolutivasBanco : public Devolutivas
{
protected:
    void SetUp() override
    {
        Devolutivas::SetUp();
        responderPrevia(kEnviar);
    }

    // Answers the preview the next times it comes: first antes (edits,
    // rows left out), then resposta; what it showed then is kept.
    void responderPrevia(const Resposta& resposta, std::function<void(QDialog*)> antes = {})
    {
        host.conduzirPorNome["zelDevEnvio"] = [this, resposta, antes](QDialog* d) {
            ++previas;
            if (antes)
                antes(d);
            mostradas.clear();
            auto* tabela = em<QTableWidget>(d, "zelDevEnvioTabela");
            for (int i = 0; tabela && i < tabela->rowCount(); ++i)
                mostradas.push_back({textoDaCelula(tabela, i, 1), tabela->item(i, 2)->text(),
                                     tabela->item(i, 3)->text(), tabela->item(i, 0)->checkState() == Qt::Checked});
            resumo = em<QLabel>(d, "zelDevEnvioResumo")->text();
            qual = em<QLabel>(d, "zelDevEnvioNota")->text();
            cartorio = em<QLabel>(d, "zelDevEnvioCartorio")->text();
            resposta.responder(d);
            return d->result();
        };
    }

    // Saves and returns how many contributions the service has received,
    // once every request of the window has had its reply handled.
    int salvarEContar()
    {
        clicar("zelDevSalvar");
        EXPECT_TRUE(esperarAte([&] { return respostasTratadas(janela); }));
        return int(pedidosDe("contribuir").size());
    }

    // What the stored note records as gone to the bank, requirement by
    // requirement: the text that went, empty where nothing did.
    static QStringList gravadasComoEnviadas()
    {
        QStringList textos;
        for (const NotaDevolutiva& n : notas())
            for (const Exigencia& e : n.exigencias)
                textos << e.noBanco.texto;
        return textos;
    }

    // The requirements of the last contribution received.
    QJsonArray recebidas() const
    {
        const auto pedidos = pedidosDe("contribuir");
        return pedidos.empty() ? QJsonArray() : pedidos.back().dados()["exigencias"].toArray();
    }

    // What the service received is, row for row, what the preview showed
    // and left in.
    void recebidoIgualAoMostrado(const std::string& caso = {}) const
    {
        std::vector<Mostrada> vao;
        for (const Mostrada& m : mostradas)
            if (m.vai)
                vao.push_back(m);
        const QJsonArray chegou = recebidas();
        ASSERT_EQ(size_t(chegou.size()), vao.size()) << caso;
        for (size_t i = 0; i < vao.size(); ++i) {
            const QJsonObject e = chegou[int(i)].toObject();
            EXPECT_EQ(nomeCategoria(CategoriaExig(e["categoria"].toInt())), vao[i].categoria) << caso << " · " << i;
            EXPECT_EQ(e["texto"].toString(), vao[i].texto) << caso << " · " << i;
            EXPECT_EQ(e["solucao"].toString(), vao[i].solucao) << caso << " · " << i;
        }
    }

    int previas = 0;
    std::vector<Mostrada> mostradas;
    QString resumo;
    QString cartorio; // the office's fields as the preview showed them
    QString qual;     // the preview's first line: which note it is
};

// The preview shows each requirement as it would go, the CPF as its tag;
// "Enviar" sends exactly that, under each requirement's key and without
// this installation's identity, and the status says how many went.
TEST_F(DevolutivasBanco, oQueChegaEOQueAPreviaMostrou)
{
    bancoColetivo(true);
    const NotaDevolutiva n = guardarNota(notaParaOBanco());
    abrir();
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)). 2 exigência(s) enviada(s) ao banco coletivo.");
    ASSERT_EQ(mostradas.size(), 2u);
    EXPECT_EQ(resumo, "2 de 2 exigência(s) vão ao banco coletivo.");
    EXPECT_EQ(qual, "Nota de Cartório de Registro de Imóveis de Silvânia de 04/03/2025.");
    EXPECT_EQ(mostradas[0].categoria, "Anuência ou assinatura");
    EXPECT_TRUE(mostradas[0].texto.contains("[CPF]")) << mostradas[0].texto.toStdString();
    EXPECT_TRUE(mostradas[0].solucao.contains("[CPF]")) << mostradas[0].solucao.toStdString();
    EXPECT_TRUE(mostradas[1].solucao.isEmpty()); // pending: its answer is no answer to share
    recebidoIgualAoMostrado();
    // The whole request: the office and what was shown, each under its key;
    // no installation, no computer, nothing else.
    const QString sal = salDoBancoColetivo();
    ASSERT_FALSE(sal.isEmpty());
    QJsonArray exigencias;
    for (size_t i = 0; i < mostradas.size(); ++i)
        exigencias.append(QJsonObject{{"chave", chaveNoBanco(sal, n.id, n.exigencias[i].texto, 0)},
                                      {"categoria", int(n.exigencias[i].categoria)},
                                      {"texto", mostradas[i].texto},
                                      {"solucao", mostradas[i].solucao}});
    const QJsonObject dados{{"uf", "GO"}, {"comarca", "Silvânia"}, {"cns", "025478"}, {"exigencias", exigencias}};
    const ServicoSimulado::Pedido pedido = pedidosDe("contribuir")[0];
    anonimoEInteiro(pedido, "contribuir", dados);
    for (const char* pessoal : {"123.456.789-09", "45.871", "Fazenda"})
        EXPECT_FALSE(QString::fromUtf8(pedido.corpo).contains(QString::fromUtf8(pessoal))) << pessoal;

    // The same note saved again: nothing new to show or send.
    EXPECT_EQ(salvarEContar(), 1);
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)).");
    // What the bank does not receive changes nothing either.
    campo("zelDevPrenotacao")->setText("45.999");
    EXPECT_EQ(salvarEContar(), 1);
    EXPECT_EQ(previas, 1);

    // Reopened, the window still knows what went.
    abrir();
    EXPECT_EQ(salvarEContar(), 1);
    EXPECT_EQ(previas, 1);
}

// A requirement with words masked on weak evidence (a listed name, no one
// beside it) is yellow in the preview, the words in a column of their own
// (the other row's empty), a line above
// the table names its row, and it is the current row as the preview opens;
// what goes keeps none of those words.
TEST_F(DevolutivasBanco, aExigenciaComPalavrasDuvidosasVemMarcadaEPrimeiro)
{
    bancoColetivo(true);
    NotaDevolutiva n = notaParaOBanco();
    n.exigencias[0].texto = "Retificar a faixa de Ernestina Prado ao norte.";
    n.exigencias[0].solucao = "Retificada pelo topógrafo.";
    guardarNota(n);
    QString duvidas;
    QString palavras;
    QColor fundo;
    int atual = -1;
    responderPrevia(kEnviar, [&](QDialog* d) {
        auto* linha = d->findChild<QLabel*>("zelDevEnvioDuvidas");
        duvidas = linha ? linha->text() : QString();
        auto* tabela = em<QTableWidget>(d, "zelDevEnvioTabela");
        palavras = tabela->item(0, 4)->text();
        fundo = tabela->item(0, 2)->background().color();
        atual = tabela->currentRow();
        EXPECT_EQ(tabela->item(1, 4)->text(), QString());
    });
    abrir();
    ASSERT_EQ(salvarEContar(), 1);
    ASSERT_EQ(mostradas.size(), 2u);
    EXPECT_EQ(mostradas[0].texto, "Retificar a faixa de [nome] ao norte.");
    EXPECT_EQ(palavras, "Ernestina Prado");
    EXPECT_EQ(fundo, corFundo(Cor::Amarelo));
    EXPECT_EQ(atual, 0);
    EXPECT_TRUE(duvidas.startsWith("Confira primeiro a(s) linha(s) 1, em amarelo")) << duvidas.toStdString();
    recebidoIgualAoMostrado();
    EXPECT_FALSE(QString::fromUtf8(pedidosDe("contribuir")[0].corpo).contains("Ernestina"));
}

// Each requirement of a note goes to the bank once: saved again after one
// of them was answered, only that answer is shown, and it goes under the
// requirement's key with the text that went, so the stand-in's bank, and
// "Exigências por Cartório", count each requirement once after each save.
TEST_F(DevolutivasBanco, cadaExigenciaUmaVezEOAtendimentoDepoisJuntoDela)
{
    bancoColetivo(true);
    const NotaDevolutiva n = guardarNota(notaParaOBanco());
    // What "Exigências por Cartório" shows of the bank for this office:
    // times by category.
    const auto doBanco = [this] {
        QMap<QString, int> vezes;
        abrirExigenciasCartorio(&host);
        QPointer<QDialog> consulta = dialogo("zelExigenciasDialog");
        if (!consulta)
            return vezes;
        em<QLineEdit>(consulta, "zelExigUf")->setText("GO");
        em<QLineEdit>(consulta, "zelExigComarca")->setText("Silvânia");
        em<QLineEdit>(consulta, "zelExigCns")->setText("025478");
        QTest::mouseClick(em<QPushButton>(consulta, "zelExigConsultar"), Qt::LeftButton);
        EXPECT_TRUE(
            esperarAte([&] { return em<QLabel>(consulta, "zelExigEstado")->text().contains(" Banco coletivo: "); }));
        auto* tabela = em<QTableWidget>(consulta, "zelExigTabela");
        for (int i = 0; i < tabela->rowCount(); ++i)
            if (textoDaCelula(tabela, i, 3) == "banco coletivo")
                vezes[textoDaCelula(tabela, i, 0)] += textoDaCelula(tabela, i, 1).toInt();
        delete consulta.data();
        return vezes;
    };
    const QMap<QString, int> umaDeCada{{"Anuência ou assinatura", 1}, {"Divergência de área", 1}};

    abrir();
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_EQ(doBanco(), umaDeCada);
    const QJsonArray primeiras = recebidas();
    ASSERT_EQ(primeiras.size(), 2);

    // The second requirement answered, and saved again.
    tabela()->item(1, 7)->setCheckState(Qt::Checked);
    ASSERT_EQ(salvarEContar(), 2);
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(estado(), "Nota salva (0 pendente(s)). 1 exigência(s) enviada(s) ao banco coletivo.");
    ASSERT_EQ(mostradas.size(), 1u);
    EXPECT_EQ(mostradas[0].texto, primeiras[1]["texto"].toString());
    EXPECT_EQ(mostradas[0].solucao, anonimizar(n.exigencias[1].solucao, conhecidosDaNota(n, nomesDoImovel(&host))));
    recebidoIgualAoMostrado();
    EXPECT_EQ(recebidas().at(0)["chave"], primeiras[1]["chave"]);
    EXPECT_EQ(doBanco(), umaDeCada);

    // And again: nothing more goes.
    EXPECT_EQ(salvarEContar(), 2);
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(doBanco(), umaDeCada);
}

// Lines an office writes with what the anonymiser now masks (names in
// small letters and first names alone, a professional's registration and
// credential, what locates the property) go as the preview shows them, with
// the office that goes beside them; a changed comarca shows in the next
// preview, and goes as shown.
TEST_F(DevolutivasBanco, aPreviaMostraOCartorioEOQueFoiMascarado)
{
    bancoColetivo(true);
    NotaDevolutiva n = notaParaOBanco();
    Exigencia nomes = exigencia("Anuência de joão da silva e do vizinho zé do carmo; escrevente: Juliana.",
                                CategoriaExig::Anuencia, Responsavel::Confrontante, true);
    nomes.solucao = "Colhida com Pedro, Paulo e sebastião mendes da costa.";
    const Exigencia registros = exigencia("Juntar procuração do advogado OAB/GO 34.567; responsável CREA-GO "
                                          "12345/D, credenciado INCRA ABCD; vértice ABCD-M-0002 divergente.",
                                          CategoriaExig::Outra);
    const Exigencia lugar = exigencia("Ponto E 654.321,12 N 7.412.345,67 da Fazenda Boa Esperança, sítio Boa Vista, "
                                      "linha 7, lote 33; confrontante falecido em vinte e três de agosto de dois mil "
                                      "e quinze.",
                                      CategoriaExig::Outra);
    n.exigencias = {nomes, registros, lugar};
    guardarNota(n);
    abrir();
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_EQ(cartorio, "UF: GO · Comarca: Silvânia · CNS: 025478");
    ASSERT_EQ(mostradas.size(), 3u);
    const QString mostrado = mostradas[0].texto + mostradas[0].solucao + mostradas[1].texto + mostradas[2].texto;
    for (const char* pessoal :
         {"joão", "silva", "zé", "carmo", "Juliana", "Pedro", "Paulo", "sebastião", "mendes", "costa", "34.567",
          "12345", "ABCD", "654.321", "7.412.345", "Boa Esperança", "Boa Vista", "linha 7", "vinte e três"})
        EXPECT_FALSE(mostrado.contains(QString::fromUtf8(pessoal))) << pessoal << ": " << mostrado.toStdString();
    for (const char* fica : {"Anuência de", "OAB/GO", "CREA-GO", "-M-0002 divergente", "confrontante falecido em"})
        EXPECT_TRUE(mostrado.contains(QString::fromUtf8(fica))) << fica << ": " << mostrado.toStdString();
    recebidoIgualAoMostrado();
    const auto recebido = [this](const char* campo) {
        return pedidosDe("contribuir").back().dados()[campo].toString();
    };
    EXPECT_EQ(
        QStringLiteral("UF: %1 · Comarca: %2 · CNS: %3").arg(recebido("uf"), recebido("comarca"), recebido("cns")),
        cartorio);

    // Another comarca: asked again, and the preview says why.
    campo("zelDevComarca")->setText("Vianópolis");
    ASSERT_EQ(salvarEContar(), 2);
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(cartorio, "UF: GO · Comarca: Vianópolis · CNS: 025478");
    EXPECT_EQ(recebido("comarca"), "Vianópolis");
    recebidoIgualAoMostrado();

    // Another one, not sent: the note still records what went with the
    // comarca it went with.
    campo("zelDevComarca")->setText("Orizona");
    responderPrevia(kNaoEnviar);
    ASSERT_EQ(salvarEContar(), 2);
    EXPECT_EQ(previas, 3);
    EXPECT_EQ(cartorio, "UF: GO · Comarca: Orizona · CNS: 025478");
    const std::vector<NotaDevolutiva> guardadas = notas();
    ASSERT_EQ(guardadas.size(), 1u);
    for (const Exigencia& e : guardadas[0].exigencias) {
        EXPECT_EQ(e.noBanco.cartorio.comarca, "Vianópolis") << e.texto.toStdString();
        EXPECT_FALSE(e.noBanco.texto.isEmpty()) << e.texto.toStdString();
    }
}

// A text still being typed when "Enviar" is pressed does not go unseen: the
// press closes the cell and cleans its text, the preview shows it and says
// so, and the next press sends it as shown.
TEST_F(DevolutivasBanco, textoAindaEmEdicaoELimpoEMostradoAntesDeIr)
{
    const QString texto = "Juntar a cópia do CPF 987.654.321-00 do confrontante.";
    QString naCelulaDepoisDoPrimeiro, aviso;
    bool abertaDepoisDoPrimeiro = false;
    bancoColetivo(true);
    guardarNota(notaParaOBanco());
    abrir();
    responderPrevia(kEnviar, [&](QDialog* d) {
        auto* tabela = em<QTableWidget>(d, "zelDevEnvioTabela");
        tabela->setCurrentItem(tabela->item(0, 2));
        tabela->editItem(tabela->item(0, 2));
        QLineEdit* editor = tabela->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->insert(texto); // still open: no Enter
        clicarNo(d, "zelDevEnvioEnviar");
        abertaDepoisDoPrimeiro = d->isVisible() && d->result() != QDialog::Accepted;
        naCelulaDepoisDoPrimeiro = tabela->item(0, 2)->text();
        aviso = em<QLabel>(d, "zelDevEnvioLimpo")->text();
    });
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_TRUE(abertaDepoisDoPrimeiro);
    EXPECT_EQ(naCelulaDepoisDoPrimeiro, editadoParaOBanco(texto, nomesDoImovel(&host)));
    EXPECT_TRUE(naCelulaDepoisDoPrimeiro.contains("[CPF]")) << naCelulaDepoisDoPrimeiro.toStdString();
    EXPECT_EQ(aviso, "O texto editado foi limpo antes de ir; confira-o na tabela e clique em Enviar de novo.");
    ASSERT_EQ(mostradas.size(), 2u);
    EXPECT_EQ(mostradas[0].texto, naCelulaDepoisDoPrimeiro);
    recebidoIgualAoMostrado();
    EXPECT_FALSE(QString::fromUtf8(pedidosDe("contribuir")[0].corpo).contains("987.654.321-00"));
}

// "Não enviar", or "Enviar" with every requirement left out, declines what
// the preview showed; Escape or the close box decide nothing. Either way
// nothing goes, the note is saved all the same and the status says so.
// Declined, the same version is not put again; closed, it is, at each save.
// An answer typed afterwards is put to the engineer either way, with the
// requirement it answers, and goes as shown.
TEST_F(DevolutivasBanco, previaFechadaNaoDecideERecusadaVoltaQuandoMuda)
{
    const auto desmarcarTodas = [](QDialog* d) {
        auto* tabela = em<QTableWidget>(d, "zelDevEnvioTabela");
        for (int i = 0; i < tabela->rowCount(); ++i)
            tabela->item(i, 0)->setCheckState(Qt::Unchecked);
    };
    const QString kFechada = " Nada enviado ao banco coletivo por ora: o que a prévia mostrou volta ao salvar de novo.";
    const QString kRecusada = " Nada enviado ao banco coletivo.";
    const struct
    {
        Resposta resposta;
        std::function<void(QDialog*)> antes;
        bool decide;
    } casos[] = {
        {kNaoEnviar, {}, true},
        {{"Esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }}, {}, false},
        {{"a caixa de fechar", [](QDialog* d) { d->close(); }}, {}, false},
        {{"Enviar sem nenhuma", kEnviar.responder}, desmarcarTodas, true},
    };
    // Listed after the note saved: the list's second row.
    NotaDevolutiva outra = notaDe("00000000-000000-0000", "025478", "Silvânia", "GO", {});
    outra.cartorio = "Outro cartório";
    bancoColetivo(true);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.nome);
        for (const NotaDevolutiva& n : notas())
            ASSERT_TRUE(apagarNota(n.id));
        servico.limparPedidos();
        guardarNota(outra);
        guardarNota(notaParaOBanco());
        abrir();
        responderPrevia(c.resposta, c.antes);
        previas = 0;
        campo("zelDevImovel")->setText("Sítio Três Marias");
        EXPECT_EQ(salvarEContar(), 0);
        EXPECT_EQ(previas, 1);
        EXPECT_EQ(estado(), "Nota salva (1 pendente(s))." + (c.decide ? kRecusada : kFechada));
        ASSERT_EQ(notas().size(), 2u);
        EXPECT_EQ(notas()[0].imovel, "Sítio Três Marias");
        EXPECT_EQ(gravadasComoEnviadas(), QStringList({"", ""}));
        // Another note and back, as the list gives it: the choice came along.
        const QString id = janela->notaEditada().id;
        w<QListWidget>("zelDevLista")->setCurrentRow(1);
        ASSERT_EQ(janela->notaEditada().id, outra.id);
        w<QListWidget>("zelDevLista")->setCurrentRow(0);
        ASSERT_EQ(janela->notaEditada().id, id);
        EXPECT_EQ(salvarEContar(), 0);
        EXPECT_EQ(previas, c.decide ? 1 : 2);
        EXPECT_EQ(estado(), "Nota salva (1 pendente(s))." + (c.decide ? QString() : kFechada));

        // The pending requirement answered: it is put again with its answer,
        // and so is the other one where nothing was decided.
        responderPrevia(kEnviar);
        tabela()->item(1, 7)->setCheckState(Qt::Checked);
        EXPECT_EQ(salvarEContar(), 1);
        EXPECT_EQ(previas, c.decide ? 2 : 3);
        ASSERT_EQ(mostradas.size(), c.decide ? 1u : 2u);
        const NotaDevolutiva n = notas()[0];
        EXPECT_EQ(mostradas.back().texto, anonimizar(n.exigencias[1].texto, conhecidosDaNota(n, nomesDoImovel(&host))));
        EXPECT_EQ(mostradas.back().solucao,
                  anonimizar(n.exigencias[1].solucao, conhecidosDaNota(n, nomesDoImovel(&host))));
        EXPECT_FALSE(mostradas.back().solucao.isEmpty());
        recebidoIgualAoMostrado();
        EXPECT_EQ(gravadasComoEnviadas(),
                  QStringList({c.decide ? QString() : mostradas.front().texto, mostradas.back().texto}));
    }
}

// A text edited in the preview is cleaned again at once and shown cleaned:
// a CPF typed back by hand shows as its tag and never leaves.
TEST_F(DevolutivasBanco, textoEditadoPassaDeNovoPelaLimpeza)
{
    const QString outroCpf = QStringLiteral("987.654.321-00");
    const QString texto = "Juntar a cópia do CPF " + outroCpf + " do confrontante.";
    const QString solucao = "Colhida; CPF " + outroCpf + " conferido.";
    QString mostradoAoDigitar;
    bancoColetivo(true);
    guardarNota(notaParaOBanco());
    abrir();
    responderPrevia(kEnviar, [&](QDialog* d) {
        auto* tabela = em<QTableWidget>(d, "zelDevEnvioTabela");
        digitar(tabela, 0, 2, texto);
        mostradoAoDigitar = tabela->item(0, 2)->text();
        digitar(tabela, 0, 3, solucao);
    });
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_EQ(mostradoAoDigitar, editadoParaOBanco(texto, nomesDoImovel(&host)));
    ASSERT_EQ(mostradas.size(), 2u);
    EXPECT_EQ(mostradas[0].texto, mostradoAoDigitar);
    EXPECT_EQ(mostradas[0].solucao, editadoParaOBanco(solucao, nomesDoImovel(&host)));
    for (const Mostrada& m : mostradas) {
        EXPECT_FALSE(m.texto.contains(outroCpf)) << m.texto.toStdString();
        EXPECT_FALSE(m.solucao.contains(outroCpf)) << m.solucao.toStdString();
    }
    EXPECT_TRUE(mostradas[0].texto.contains("[CPF]")) << mostradas[0].texto.toStdString();
    recebidoIgualAoMostrado();
    EXPECT_FALSE(QString::fromUtf8(pedidosDe("contribuir")[0].corpo).contains(outroCpf));
    // The note itself keeps what the office wrote.
    EXPECT_EQ(notas()[0].exigencias[0].texto, notaParaOBanco().exigencias[0].texto);
}

// A requirement left out is not sent; the others go as shown.
TEST_F(DevolutivasBanco, exigenciaDeixadaDeForaNaoVai)
{
    bancoColetivo(true);
    guardarNota(notaParaOBanco());
    abrir();
    responderPrevia(kEnviar, [](QDialog* d) {
        em<QTableWidget>(d, "zelDevEnvioTabela")->item(0, 0)->setCheckState(Qt::Unchecked);
    });
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_EQ(resumo, "1 de 2 exigência(s) vão ao banco coletivo.");
    ASSERT_EQ(mostradas.size(), 2u);
    EXPECT_FALSE(mostradas[0].vai);
    recebidoIgualAoMostrado();
    ASSERT_EQ(recebidas().size(), 1);
    EXPECT_EQ(recebidas()[0].toObject()["categoria"].toInt(), int(CategoriaExig::DivergenciaArea));
    EXPECT_FALSE(QString::fromUtf8(pedidosDe("contribuir")[0].corpo).contains("[CPF]"));
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)). 1 exigência(s) enviada(s) ao banco coletivo.");
}

// The names of the drawing's people and of its property (the drawing's and
// the note's) leave with no contribution, however the note wrote them; the
// road is no person.
TEST_F(DevolutivasBanco, contribuicaoSemOsNomesDasPessoasDoDesenho)
{
    host.desenho()->definirProprietarios(
        QJsonArray{QJsonObject{{"titular", QJsonObject{{"nome", "Ana Beatriz Ribeiro Costa"}}}}});
    host.desenho()->definirConfrontantes(
        QJsonArray{QJsonObject{{"nome", "Sebastião Pereira de Almeida"}},
                   QJsonObject{{"divisaTipo", 2}, {"nome", "Estrada Municipal SLV-040"}}});
    host.desenho()->definirBloco({{"imovel", "Sítio Três Marias"}});
    bancoColetivo(true);
    NotaDevolutiva n = notaParaOBanco();
    n.exigencias[0].texto = "Anuência do confrontante Sebastião Pereira de Almeida pela Estrada Municipal SLV-040, "
                            "divisa do SÍTIO TRÊS MARIAS com a Fazenda Boa Esperança.";
    n.exigencias[0].solucao = "Colhida com sebastiao pereira de almeida e Ana Beatriz Ribeiro Costa.";
    guardarNota(n);
    abrir();
    ASSERT_EQ(salvarEContar(), 1);
    recebidoIgualAoMostrado();
    const QStringList nomes = nomesDoImovel(&host);
    ASSERT_TRUE(nomes.contains("Sebastião Pereira de Almeida"));
    ASSERT_FALSE(nomes.contains("Estrada Municipal SLV-040"));
    EXPECT_EQ(mostradas[0].texto, anonimizar(n.exigencias[0].texto, conhecidosDaNota(n, nomes)));
    EXPECT_EQ(mostradas[0].solucao, anonimizar(n.exigencias[0].solucao, conhecidosDaNota(n, nomes)));
    const QString corpo = QString::fromUtf8(pedidosDe("contribuir")[0].corpo);
    for (const char* nome : {"sebasti", "pereira", "almeida", "beatriz", "ribeiro", "três marias", "boa esperança"})
        EXPECT_FALSE(corpo.contains(QString::fromUtf8(nome), Qt::CaseInsensitive)) << nome;
    EXPECT_TRUE(mostradas[0].texto.contains("Estrada Municipal")) << mostradas[0].texto.toStdString();
    EXPECT_TRUE(mostradas[0].texto.endsWith("divisa do [imóvel] com a [imóvel].")) << mostradas[0].texto.toStdString();
}

// The note records as gone only what the service accepted: nothing of a
// contribution refused, nor of one still on its way. A refused one is put
// again at the next save; an accepted one is recorded in the stored note
// and in the window, which holds no change to save for it.
TEST_F(DevolutivasBanco, soOQueOServicoAceitouFicaComoEnviado)
{
    bancoColetivo(true);
    guardarNota(notaParaOBanco());
    abrir();
    servico.roteirizar(ServicoSimulado::Roteiro::json(503, {{"ok", false}, {"erro", "fora do ar"}}));
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)). " + erroHtml("Nada enviado ao banco coletivo: fora do ar"));
    EXPECT_EQ(gravadasComoEnviadas(), QStringList({"", ""}));

    servico.roteirizar(ServicoSimulado::Roteiro::reter());
    clicar("zelDevSalvar");
    ASSERT_TRUE(esperarAte([&] { return servico.retidos() == 1; }));
    EXPECT_EQ(previas, 2);
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)). Enviando 2 exigência(s) ao banco coletivo...");
    EXPECT_EQ(gravadasComoEnviadas(), QStringList({"", ""}));
    for (const Exigencia& e : janela->notaEditada().exigencias)
        EXPECT_TRUE(e.noBanco.texto.isEmpty()) << e.texto.toStdString();
    servico.liberarRetidos();
    ASSERT_TRUE(esperarAte([&] { return respostasTratadas(janela); }));
    EXPECT_EQ(estado(), "Nota salva (1 pendente(s)). 2 exigência(s) enviada(s) ao banco coletivo.");
    const QJsonArray foram = recebidas();
    ASSERT_EQ(foram.size(), 2);
    EXPECT_EQ(gravadasComoEnviadas(), QStringList({foram[0]["texto"].toString(), foram[1]["texto"].toString()}));
    EXPECT_EQ(janela->notaEditada().exigencias[0].noBanco.texto, foram[0]["texto"].toString());
    EXPECT_FALSE(janela->temAlteracoes());
    EXPECT_EQ(salvarEContar(), 2);
    EXPECT_EQ(previas, 2);
}

// A note answered before requirements had keys (the data folder's record
// of it, no record in the note) is not put again, whatever went then; a
// requirement added to it afterwards is.
TEST_F(DevolutivasBanco, notaRespondidaAntesDasChavesNaoVaiDeNovo)
{
    bancoColetivo(true);
    const NotaDevolutiva n = guardarNota(notaParaOBanco());
    ASSERT_TRUE(gravarJson(arquivo("contribuicoes.json"), QJsonObject{{"notas", QJsonObject{{n.id, "9f2c"}}}}));
    abrir();
    tabela()->item(1, 7)->setCheckState(Qt::Checked);
    EXPECT_EQ(salvarEContar(), 0);
    EXPECT_EQ(previas, 0);
    EXPECT_EQ(estado(), "Nota salva (0 pendente(s)).");
    const std::vector<NotaDevolutiva> guardadas = notas();
    ASSERT_EQ(guardadas.size(), 1u);
    for (const Exigencia& e : guardadas[0].exigencias)
        EXPECT_TRUE(!e.noBanco.decidida.isEmpty() && e.noBanco.texto.isEmpty()) << e.texto.toStdString();

    clicarEm("Adicionar exigência");
    tabela()->item(2, 0)->setText("Apresentar o CCIR quitado.");
    EXPECT_EQ(salvarEContar(), 1);
    ASSERT_EQ(mostradas.size(), 1u);
    EXPECT_EQ(mostradas[0].texto,
              anonimizar("Apresentar o CCIR quitado.", conhecidosDaNota(notas()[0], nomesDoImovel(&host))));
    recebidoIgualAoMostrado();
}

// A note stored by an older version, whose requirements were closed
// whatever the preview's outcome ("encerrada", nothing went), opens as it
// was, and each requirement is put to the engineer again under its key.
TEST_F(DevolutivasBanco, notaAntigaComExigenciaEncerradaAbreEVoltaAPrevia)
{
    bancoColetivo(true);
    NotaDevolutiva n = guardarNota(notaParaOBanco());
    QJsonObject json = n.paraJson();
    QJsonArray exigencias = json["exigencias"].toArray();
    for (int i = 0; i < exigencias.size(); ++i) {
        QJsonObject e = exigencias[i].toObject();
        e["noBanco"] = QJsonObject{{"chave", QStringLiteral("k-antiga-%1").arg(i)}, {"encerrada", true}, {"texto", ""}};
        exigencias[i] = e;
    }
    json["exigencias"] = exigencias;
    ASSERT_TRUE(gravarJson(arquivo("devolutivas/" + nomeSeguro(n.id) + ".json"), json));
    abrir();
    ASSERT_EQ(tabela()->rowCount(), 2);
    EXPECT_EQ(tabela()->item(0, 0)->text(), n.exigencias[0].texto);
    EXPECT_EQ(salvarEContar(), 1);
    EXPECT_EQ(previas, 1);
    recebidoIgualAoMostrado();
    ASSERT_EQ(recebidas().size(), 2);
    EXPECT_EQ(recebidas()[0].toObject()["chave"], "k-antiga-0");
    EXPECT_EQ(recebidas()[1].toObject()["chave"], "k-antiga-1");
}

TEST_F(DevolutivasBanco, semBancoColetivoOuSemExigenciasNadaVai)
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
    EXPECT_EQ(previas, 0);
}

TEST_F(DevolutivasBanco, salvarGuardaONumeroDoProjetoESelecionaANota)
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
    EXPECT_FALSE(salva->dataNota.isValid()); // none was given: today is not the note's date
    EXPECT_EQ(janela->notaEditada().id, salva->id);
    auto* lista = w<QListWidget>("zelDevLista");
    EXPECT_EQ(lista->item(lista->currentRow())->text().section('\n', 0, 0), "Registro de Imóveis de Tatuí");
}

// A note that cannot be written says why and where, as the store words it,
// and nothing is shown or sent.
TEST_F(DevolutivasBanco, pastaSomenteLeituraNaoSalvaNemEnvia)
{
    bancoColetivo(true);
    guardarNota(notaParaOBanco());
    ::chmod(QFile::encodeName(raiz.path()).constData(), 0755);
    abrir();
    // Why (the system's reason) and where (the note's own file), in red.
    const auto naoGravou = [this] {
        const QString arquivoDaNota = pasta() + "/devolutivas/" + nomeSeguro(janela->notaEditada().id) + ".json";
        const QString e = estado();
        return e.startsWith(erroHtml("Não foi possível gravar ").chopped(7))
               && e.contains(QStringLiteral("Não foi possível gravar %1: sem permissão de acesso")
                                 .arg(QDir::toNativeSeparators(arquivoDaNota)));
    };
    {
        SomenteLeitura trava({pasta(), arquivo("devolutivas")});
        ASSERT_TRUE(trava.valendo());
        EXPECT_EQ(salvarEContar(), 0);
        EXPECT_TRUE(naoGravou()) << estado().toStdString();
        int perguntas = 0;
        responderAlteracoes(host, "Descartar", &perguntas);
        clicar("zelDevNova"); // the note that could not be written is not let go in silence
        EXPECT_EQ(perguntas, 1);
        campo("zelDevCartorio")->setText("Registro de Imóveis de Tatuí");
        w<QPlainTextEdit>("zelDevTexto")->setPlainText("1) Apresentar o CCIR.");
        clicar("zelDevSeparar");
        EXPECT_EQ(salvarEContar(), 0);
        EXPECT_FALSE(janela->notaEditada().id.isEmpty());
        EXPECT_TRUE(naoGravou()) << estado().toStdString();
    }
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(notas().size(), 1u);
    EXPECT_EQ(previas, 0);
}

// Each row of the preview says, as its text's tip, why a requirement is put
// again: one declined and changed since is told it was declined, never that
// it went; one that went without its answer, that the answer goes now; one
// that went with an office corrected since, so.
TEST_F(DevolutivasBanco, aPreviaDizPorQueCadaExigenciaVoltou)
{
    QStringList dicas;
    const auto lerDicas = [&dicas](QDialog* d) {
        dicas.clear();
        auto* tabela = em<QTableWidget>(d, "zelDevEnvioTabela");
        for (int i = 0; i < tabela->rowCount(); ++i)
            dicas << tabela->item(i, 2)->toolTip();
    };
    bancoColetivo(true);
    guardarNota(notaParaOBanco());
    abrir();
    // The first left out, so declined; the second sent without its answer.
    responderPrevia(kEnviar, [&](QDialog* d) {
        lerDicas(d);
        em<QTableWidget>(d, "zelDevEnvioTabela")->item(0, 0)->setCheckState(Qt::Unchecked);
    });
    ASSERT_EQ(salvarEContar(), 1);
    EXPECT_EQ(dicas, QStringList({"", ""}));

    // The second answered and the comarca corrected: both put again.
    responderPrevia(kEnviar, lerDicas);
    tabela()->item(1, 7)->setCheckState(Qt::Checked);
    campo("zelDevComarca")->setText("Vianópolis");
    ASSERT_EQ(salvarEContar(), 2);
    EXPECT_EQ(dicas,
              QStringList({"Recusada antes como estava: mudou desde então e volta à prévia.",
                           "Já enviada sem atendimento: vai de novo, agora com ele, e toma o lugar da que foi."}));

    // Corrected again: both went, with their answers, to another office.
    campo("zelDevComarca")->setText("Orizona");
    ASSERT_EQ(salvarEContar(), 3);
    EXPECT_EQ(dicas,
              QStringList(2, "Já enviada com outro cartório: vai de novo com o de agora e toma o lugar da que foi."));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
