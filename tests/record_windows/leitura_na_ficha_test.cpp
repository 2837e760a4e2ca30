// The record cards' own document dialog holds a reading as the wizard holds
// one against a box: a document of another kind is named and never saved as
// the kind chosen, so no datum turns green from it; and a file this drawing
// already read and paid for, in the wizard or here, is offered before it is
// sent again.

#include <QFile>
#include <QJsonDocument>
#include <QTextDocumentFragment>

#include "ApoioFichas.h"
#include "records/assistente/MaisEstado.h"
#include "service/PedidosPagos.h"
#include "storage/Banco.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using T = TipoDoc;

class LeituraNaFicha : public JanelaDeFichas
{
protected:
    // A copy of a sample document of the farm, under its own name; the
    // stand-in service knows it by its bytes.
    QString copia(const char* nome)
    {
        const QString destino = arquivos.caminho(QString::fromUtf8(nome));
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos/") + QString::fromUtf8(nome),
                                destino));
        return destino;
    }

    static QJsonObject leituraDaAmostra(const char* nome)
    {
        QFile f(QStringLiteral(ZELVAR_RAIZ "/platform/samples/servico/ler.%1.json").arg(QLatin1String(nome)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    static QString estadoDoDialogo(QDialog* d)
    {
        return QTextDocumentFragment::fromHtml(em<QLabel>(d, "zelDocNovoEstado")->text()).toPlainText();
    }

    static QString valorNoDialogo(QDialog* d, const char* chave)
    {
        auto* tabela = em<QTableWidget>(d, "zelDocCampos");
        const int r = linhaDoDado(tabela, QLatin1String(chave));
        return r < 0 ? QStringLiteral("(sem linha)") : tabela->item(r, 1)->text();
    }

    // Clicks "Ler com IA" and waits for the status line to leave
    // "Verificando…" (the file at its door), then "Lendo…".
    static bool lerEEsperar(QDialog* d)
    {
        clicar(d, "zelDocNovoLerIa");
        return esperarAVerificacao(d)
               && esperarAte([d] { return !estadoDoDialogo(d).startsWith(QStringLiteral("Lendo")); }, 15000);
    }

    // Every "Situação" of the window's data table, one line each.
    static QStringList situacoes(QWidget* janela)
    {
        auto* dados = em<QTableWidget>(janela, "zelDocDados");
        QStringList t;
        for (int r = 0; r < dados->rowCount(); ++r)
            t << dados->item(r, 2)->text();
        return t;
    }

    QPointer<QDialog> janela;
};

// Sebastião's deed excerpt added with the dialog's first kind, RG: named,
// "Gravar" refused, nothing in his card, no datum "confere: RG". Chosen as
// what it is, the reading paid for is taken again without a request, and
// the wizard finds it kept in the drawing.
TEST_F(LeituraNaFicha, trechoDeMatriculaComoRgNomeadoSemGravarNemVerde)
{
    const QString trecho = copia("matricula-12.345-trecho-final.pdf");
    const QString recusa =
        QStringLiteral("O serviço leu uma matrícula, não um RG: escolha Matrícula ou outro arquivo.");
    QStringList pagas;
    responderLeituraPaga(host, "Usar", &pagas);
    janela = abrir(Papel::Confrontante);
    ASSERT_NE(janela, nullptr);
    selecionarCartao(janela, 1);
    ASSERT_TRUE(em<QListWidget>(janela, "zelDocFichas")->currentItem()->text().contains("Sebastião"));
    const QStringList antes = situacoes(janela);
    const int saldoAntes = servico.saldo();
    QString lido, naGravacao, comoMatricula, numero;
    bool aberto = false;
    size_t pedidosAntes = 0;
    conduzir([&](QDialog* d) {
        EXPECT_EQ(em<QComboBox>(d, "zelDocTipo")->currentText(), "RG");
        em<QLineEdit>(d, "zelDocArquivo")->setText(trecho);
        EXPECT_TRUE(lerEEsperar(d));
        lido = estadoDoDialogo(d);
        EXPECT_EQ(valorNoDialogo(d, "nome"), "");
        EXPECT_EQ(valorNoDialogo(d, "cpf"), "");
        gravar(d);
        aberto = d->isVisible();
        naGravacao = estadoDoDialogo(d);
        pedidosAntes = servico.pedidos().size();
        escolherTipo(d, T::Matricula);
        EXPECT_TRUE(lerEEsperar(d));
        comoMatricula = estadoDoDialogo(d);
        numero = valorNoDialogo(d, "imovelNumero");
        d->done(0);
        return 0;
    });
    clicar(janela, "zelDocAdicionar");
    ASSERT_EQ(dialogosVistos, 1);
    EXPECT_EQ(lido, recusa);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(naGravacao, recusa);
    EXPECT_EQ(pedidosAntes, 1u);
    EXPECT_EQ(servico.pedidos().size(), 1u); // the second reading was the first one's
    // Offered again at what the first reading cost, the only one paid.
    EXPECT_EQ(pagas, QStringList{QStringLiteral("Já há uma leitura paga para este arquivo. | Ler de novo (~%1 "
                                                "QuarvelTokens)")
                                     .arg(textoQuarvelTokens(saldoAntes - servico.saldo()))});
    EXPECT_TRUE(comoMatricula.endsWith("Já lido neste desenho: nada gasto.")) << comoMatricula.toStdString();
    EXPECT_EQ(numero, "12.345");
    for (const Ficha& f : guardadas().confrontantes)
        EXPECT_TRUE(f.documentos.empty()) << f.titulo.toStdString();
    EXPECT_EQ(situacoes(janela), antes);
    EXPECT_FALSE(situacoes(janela).join('\n').contains("confere: RG"));
    EXPECT_FALSE(cofreDasLeituras(&host, DesenhoDaJanela(desenho())).paga(impressaoDoConteudo(trecho)).vazia());
}

// José Antônio's RG, read and paid for by the wizard, chosen as "Matrícula":
// taken without a request, named, refused, never in the document bank;
// chosen as RG, it is his RG, still without a request.
TEST_F(LeituraNaFicha, rgLidoPeloAssistenteNaoEntraComoMatriculaNemNoBanco)
{
    const QString rg = copia("rg-jose-antonio-ribeiro.png");
    const LeiturasPagas pagas{
        {impressaoDosArquivos({rg}), leituraDoDocumento(leituraDaAmostra("rg-jose-antonio-ribeiro"))}};
    desenho()->gravarDados(kBlocoDoAssistente, blocoComLeiturasPagas({}, pagas));
    responderLeituraPaga(host, "Usar");
    const int saldo = servico.saldo();
    const QString recusa = QStringLiteral("O serviço leu um RG, não uma matrícula: escolha RG ou outro arquivo.");
    janela = abrir(Papel::Detentor);
    ASSERT_NE(janela, nullptr);
    selecionarCartao(janela, 1);
    QString comoMatricula, naGravacao, comoRg, nome;
    bool aberto = false;
    conduzir([&](QDialog* d) {
        escolherTipo(d, T::Matricula);
        em<QLineEdit>(d, "zelDocArquivo")->setText(rg);
        em<QLineEdit>(d, "zelDocData")->setText("15/01/2025");
        EXPECT_TRUE(lerEEsperar(d));
        comoMatricula = estadoDoDialogo(d);
        EXPECT_EQ(em<QLineEdit>(d, "zelDocData")->text(), "15/01/2025"); // not the RG's issue date
        gravar(d);
        aberto = d->isVisible();
        naGravacao = estadoDoDialogo(d);
        escolherTipo(d, T::Rg);
        EXPECT_TRUE(lerEEsperar(d));
        comoRg = estadoDoDialogo(d);
        nome = valorNoDialogo(d, "nome");
        return gravar(d);
    });
    clicar(janela, "zelDocAdicionar");
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(servico.saldo(), saldo);
    EXPECT_EQ(comoMatricula, recusa);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(naGravacao, recusa);
    EXPECT_EQ(comoRg, "Lido: 5 dado(s). Já lido neste desenho: nada gasto.");
    EXPECT_EQ(nome, "José Antônio Ribeiro");
    const Ficha jose = guardadas().proprietarios.at(0);
    ASSERT_EQ(jose.documentos.size(), 1u);
    EXPECT_EQ(jose.documentos[0].tipo, T::Rg);
    EXPECT_EQ(jose.documentos[0].data, QDate(2019, 3, 11));
    EXPECT_TRUE(banco().empty());
}

// The same RG typed by hand as "Matrícula" and recorded without a reading:
// "Gravar" first checks the file at its door, saying so, and then refuses
// it by the wizard's paid reading of those bytes; nothing is sent and the
// card is untouched.
TEST_F(LeituraNaFicha, gravarArquivoDigitadoVerificaAntesDeRecusar)
{
    const QString rg = copia("rg-jose-antonio-ribeiro.png");
    const LeiturasPagas pagas{
        {impressaoDosArquivos({rg}), leituraDoDocumento(leituraDaAmostra("rg-jose-antonio-ribeiro"))}};
    desenho()->gravarDados(kBlocoDoAssistente, blocoComLeiturasPagas({}, pagas));
    const QJsonObject antes = blocoDasFichas();
    janela = abrir(Papel::Detentor);
    ASSERT_NE(janela, nullptr);
    selecionarCartao(janela, 1);
    QString verificando, naGravacao;
    conduzir([&](QDialog* d) {
        escolherTipo(d, T::Matricula);
        em<QLineEdit>(d, "zelDocArquivo")->setText(rg);
        em<QLineEdit>(d, "zelDocData")->setText("15/01/2025");
        clicar(d, "zelDocGravar");
        verificando = estadoDoDialogo(d);
        EXPECT_TRUE(esperarAVerificacao(d));
        naGravacao = estadoDoDialogo(d);
        EXPECT_TRUE(d->isVisible());
        return 0;
    });
    clicar(janela, "zelDocAdicionar");
    EXPECT_EQ(verificando, "Verificando rg-jose-antonio-ribeiro.png...");
    EXPECT_EQ(naGravacao, "O serviço leu um RG, não uma matrícula: escolha RG ou outro arquivo.");
    EXPECT_TRUE(servico.pedidos().empty());
    EXPECT_EQ(blocoDasFichas(), antes);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
