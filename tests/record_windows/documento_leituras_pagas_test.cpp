// The record cards' document dialog and paid readings: a reading that
// brought nothing is kept nowhere and never stands for a paid one; a paid
// reading is offered through the one question, at its price.

#include "ApoioDocumentos.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;
using namespace ApoioDocumentos;

namespace {

// José's RG as a photo the service reads nothing in: "Gravar" is refused,
// his card and the drawing untouched; the value then typed is kept, as
// typed, never as read.
TEST_F(Documentos, leituraSemNadaNaoGravaAteUmValorDigitado)
{
    const QString foto = arquivos.jpg("rg jose.jpg");
    const QJsonObject antes = blocoDasFichas();
    QString lido, recusa;
    bool aberto = false;
    editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
        em<QLineEdit>(d, "zelDocArquivo")->setText(foto);
        em<QLineEdit>(d, "zelDocData")->setText("10/01/2024");
        EXPECT_TRUE(lerEEsperar(d));
        lido = estadoDoDialogo(d);
        gravar(d);
        aberto = d->isVisible();
        recusa = estadoDoDialogo(d);
        EXPECT_EQ(blocoDasFichas(), antes);
        digitarNoDialogo(d, "rg", "1.234.567 SSP/GO");
        return gravar(d);
    });
    EXPECT_TRUE(lido.startsWith(QStringLiteral("Lido: 0 dado(s) — ⚠ Leitura simulada"))) << lido.toStdString();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(recusa, erroHtml(QStringLiteral(
                          "Nada foi lido neste arquivo: digite os dados do documento ou escolha outro arquivo.")));
    const std::vector<Documento> documentos = guardadas().proprietarios.at(0).documentos;
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_EQ(documentos[0].campos, (QMap<QString, QString>{{"rg", "1.234.567 SSP/GO"}}));
    EXPECT_EQ(linhaDoDocumento(documentos[0]), QStringList({"RG", "10/01/2024", "digitado", "rg jose.jpg"}));
}

// A reading that brought nothing is kept nowhere: left by "Cancelar", the
// drawing is as it was, and the same photo read again goes to the service
// again.
TEST_F(Documentos, leituraSemNadaNaoFicaNoDesenho)
{
    const QString foto = arquivos.jpg("rg jose.jpg");
    const QJsonObject antes = desenho()->lerDados("zelvarMais");
    responderAPergunta("zelSalvarAlteracoesDescartar");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const QString lido = lerECancelar(foto);
        EXPECT_TRUE(lido.startsWith(QStringLiteral("Lido: 0 dado(s) — ⚠ Leitura simulada"))) << lido.toStdString();
        EXPECT_EQ(desenho()->lerDados("zelvarMais"), antes);
        EXPECT_EQ(servico.pedidos().size(), size_t(vez));
    }
}

// A reading that brought nothing, as the wizard kept some in the drawing
// before, is no paid reading: the dialog sends the file. A paid reading
// that brought values is offered through the one question, and "Ler de
// novo" sends the file again.
TEST_F(Documentos, leituraPagaSemNadaNaoValeEAPagaPodeSerLidaDeNovo)
{
    amostra("identidade", QJsonObject{{"campos", QJsonObject{{"nome", "JOSÉ ANTÔNIO LIDO"}, {"rg", "4.321"}}}});
    const QString foto = arquivos.jpg("rg jose.jpg");
    desenho()->gravarDados(
        "zelvarMais", {{"leiturasPagas",
                        QJsonObject{{impressaoDosArquivos({foto}),
                                     QJsonObject{{"campos", QJsonObject()}, {"alertas", QJsonArray{"ilegível"}}}}}}});
    responderAPergunta("zelSalvarAlteracoesDescartar");
    QStringList pagas;
    responderLeituraPaga(host, "LerDeNovo", &pagas);
    const int saldoAntes = servico.saldo();
    int gasto = 0;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const QString lido = lerECancelar(foto);
        EXPECT_TRUE(lido.startsWith(QStringLiteral("Lido: 2 dado(s)"))) << lido.toStdString();
        EXPECT_EQ(servico.pedidos().size(), size_t(vez));
        EXPECT_EQ(pagas.size(), vez - 1);
        if (vez == 1)
            gasto = saldoAntes - servico.saldo();
    }
    // Read again at what the dialog's own reading cost.
    EXPECT_EQ(pagas.value(0),
              QStringLiteral("Já há uma leitura paga para este arquivo. | Ler de novo (~%1 QuarvelTokens)")
                  .arg(textoQuarvelTokens(gasto)));
}

// A reading the wizard kept with its price ("gasto" beside it) is offered
// at that price; one kept by an earlier version, with none, "cobra outra
// vez". "Usar a leitura paga" sends nothing.
TEST_F(Documentos, leituraPagaDoAssistenteTemOSeuPreco)
{
    const QString foto = arquivos.jpg("rg jose.jpg");
    const QJsonObject leitura{{"campos", QJsonObject{{"nome", "JOSÉ ANTÔNIO LIDO"}, {"rg", "4.321"}}}};
    const struct
    {
        const char* caso;
        QJsonValue gasto;
        const char* deNovo;
    } casos[] = {
        {"com o preço", 15, "Ler de novo (~15 QuarvelTokens)"},
        {"de antes, sem preço", QJsonValue(), "Ler de novo (cobra outra vez)"},
    };
    responderAPergunta("zelSalvarAlteracoesDescartar");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QJsonObject guardada = leitura;
        if (!c.gasto.isNull())
            guardada.insert("gasto", c.gasto);
        desenho()->gravarDados("zelvarMais",
                               {{"leiturasPagas", QJsonObject{{impressaoDosArquivos({foto}), guardada}}}});
        QStringList pagas;
        responderLeituraPaga(host, "Usar", &pagas);
        EXPECT_TRUE(lerECancelar(foto).startsWith(QStringLiteral("Lido: 2 dado(s)")));
        EXPECT_EQ(pagas, QStringList{"Já há uma leitura paga para este arquivo. | " + QString::fromUtf8(c.deNovo)});
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
