#include <QEvent>
#include <QJsonArray>
#include <QTemporaryDir>

#include "ApoioFichas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// What the engineer confirms and sends, and what the host's tables may hold
// after it: José's share and holding, and the property's state.
struct DadoEnviado
{
    int cartao; // 0 the property card, 1 José's
    const char* chave;
    const char* digitado;
    const char* noQuarvelDepois; // as the card shows the host's value once changed there
};
const DadoEnviado kDados[] = {
    {1, "percentual", "33,333", "40,00"},
    {1, "condicao", "Usufrutuário", "Proprietário"},
    {0, "uf", "go", "MG"},
};

// The owners' window over a drawing saved and opened again, as a user who
// closes Quarvel between two sends: what the engineer confirmed and sent
// comes back green while the host's table still holds it; a value changed in
// the host's table since is shown as the host holds it, not green, saying
// why, and no send writes the old value back over it.
class ValorDoQuarvel : public JanelaDeFichas
{
protected:
    struct Celula
    {
        QString valor;
        QString situacao;
        QString fundo; // the colour's name
    };
    Celula celula(QDialog* janela, const DadoEnviado& d)
    {
        selecionarCartao(janela, d.cartao);
        auto* dados = em<QTableWidget>(janela, "zelDocDados");
        const int r = linhaDoDado(dados, QString::fromUtf8(d.chave));
        if (r < 0)
            return {};
        return {dados->item(r, 1)->text(), dados->item(r, 2)->text(), dados->item(r, 1)->background().color().name()};
    }

    void digitar(QDialog* janela, const DadoEnviado& d)
    {
        selecionarCartao(janela, d.cartao);
        selecionarDado(janela, QString::fromUtf8(d.chave));
        auto vista = responderTexto(QString::fromUtf8(d.digitado));
        clicar(janela, "zelDocDigitar");
        ASSERT_TRUE(vista->respondida);
    }

    // What the host's tables hold under each datum: José's row and the block.
    QJsonObject linhaDeJose() { return desenho()->lerProprietarios().at(0).toObject(); }
    QString noQuarvel(const DadoEnviado& d)
    {
        const QString chave = QString::fromUtf8(d.chave);
        const QJsonValue valor = chave == QLatin1String("uf") ? desenho()->lerBlocoDeIdentificacao().value("estado")
                                                              : linhaDeJose().value(chave);
        return valor.isString() ? valor.toString() : QString::number(valor.toDouble());
    }
    QStringList tudoNoQuarvel()
    {
        QStringList valores;
        for (const DadoEnviado& d : kDados)
            valores << noQuarvel(d);
        return valores;
    }

    // The user changes José's row and the block in the host's own tables.
    void mudarNoQuarvel()
    {
        QJsonArray linhas = desenho()->lerProprietarios();
        QJsonObject jose = linhas.at(0).toObject();
        jose.insert("percentual", 40);
        jose.insert("condicao", 0);
        linhas[0] = jose;
        desenho()->gravarProprietarios(linhas);
        QJsonObject bloco = desenho()->lerBlocoDeIdentificacao();
        bloco.insert("estado", "MG");
        desenho()->gravarBlocoDeIdentificacao(bloco);
    }

    // Saved to a file, closed and opened again, the window open once more
    // and activated, as the user's click on it does.
    QDialog* reabrir()
    {
        QString erro;
        const QString arquivo = pasta.filePath("desenho.json");
        EXPECT_TRUE(desenho()->salvar(arquivo, &erro)) << erro.toStdString();
        host.definirDesenho(nullptr);
        host.definirDesenho(DesenhoSimulado::carregar(arquivo, &erro));
        EXPECT_NE(desenho(), nullptr) << erro.toStdString();
        QDialog* janela = abrir(Papel::Detentor);
        QEvent ativacao(QEvent::WindowActivate);
        QApplication::sendEvent(janela, &ativacao);
        return janela;
    }

    QTemporaryDir pasta;
};

TEST_F(ValorDoQuarvel, confirmadoEEnviadoFicaVerdeAteOQuarvelMudar)
{
    for (const bool mudado : {false, true}) {
        SCOPED_TRACE(mudado ? "mudado no Quarvel" : "intocado no Quarvel");
        host.definirDesenho(DesenhoSimulado::amostra());
        QPointer<QDialog> janela = abrir(Papel::Detentor);
        for (const DadoEnviado& d : kDados)
            digitar(janela, d);
        clicar(janela, "zelDocEnviar");
        EXPECT_EQ(tudoNoQuarvel(), (QStringList{"33.333", "2", "GO"}));
        janela->close();

        if (mudado) {
            mudarNoQuarvel();
            EXPECT_EQ(tudoNoQuarvel(), (QStringList{"40", "0", "MG"}));
        }
        const QStringList doQuarvel = tudoNoQuarvel();
        janela = reabrir();
        for (const DadoEnviado& d : kDados) {
            SCOPED_TRACE(d.chave);
            const Celula c = celula(janela, d);
            if (mudado) {
                EXPECT_EQ(c.valor, QString::fromUtf8(d.noQuarvelDepois));
                EXPECT_NE(c.fundo, corFundo(Cor::Verde).name());
                EXPECT_TRUE(c.situacao.startsWith(
                    QStringLiteral("alterado no Quarvel (conferido antes: %1)").arg(QString::fromUtf8(d.digitado))))
                    << c.situacao.toStdString();
            } else {
                EXPECT_EQ(c.valor, QString::fromUtf8(d.digitado));
                EXPECT_EQ(c.fundo, corFundo(Cor::Verde).name());
                EXPECT_EQ(c.situacao, QStringLiteral("conferido pelo engenheiro"));
            }
        }

        clicar(janela, "zelDocEnviar");
        EXPECT_EQ(tudoNoQuarvel(), doQuarvel);
        janela->close();
    }
}

// Seen and confirmed, the host's value is the engineer's again: green, and
// sent as it is.
TEST_F(ValorDoQuarvel, valorDoQuarvelConferidoFicaVerde)
{
    QPointer<QDialog> janela = abrir(Papel::Detentor);
    for (const DadoEnviado& d : kDados)
        digitar(janela, d);
    clicar(janela, "zelDocEnviar");
    janela->close();
    mudarNoQuarvel();
    janela = reabrir();
    for (const DadoEnviado& d : kDados) {
        SCOPED_TRACE(d.chave);
        selecionarCartao(janela, d.cartao);
        selecionarDado(janela, QString::fromUtf8(d.chave));
        clicar(janela, "zelDocConfirmar");
        const Celula c = celula(janela, d);
        EXPECT_EQ(c.valor, QString::fromUtf8(d.noQuarvelDepois));
        EXPECT_EQ(c.situacao, QStringLiteral("conferido pelo engenheiro"));
        EXPECT_EQ(c.fundo, corFundo(Cor::Verde).name());
    }
    clicar(janela, "zelDocEnviar");
    EXPECT_EQ(tudoNoQuarvel(), (QStringList{"40", "0", "MG"}));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
