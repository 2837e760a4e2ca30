#include <QEvent>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ApoioFichas.h"
#include "service/ui/KitDeJanelas.h"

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
    QDialog* reabrir(Papel papel = Papel::Detentor)
    {
        QString erro;
        const QString arquivo = pasta.filePath("desenho.json");
        EXPECT_TRUE(desenho()->salvar(arquivo, &erro)) << erro.toStdString();
        host.definirDesenho(nullptr);
        host.definirDesenho(DesenhoSimulado::carregar(arquivo, &erro));
        EXPECT_NE(desenho(), nullptr) << erro.toStdString();
        QDialog* janela = abrir(papel);
        QEvent ativacao(QEvent::WindowActivate);
        QApplication::sendEvent(janela, &ativacao);
        return janela;
    }

    // The CNH read for the card's holder, with the birth date only a CNH gives.
    static Documento cnhDe(const Ficha& c, const char* nascimento)
    {
        Documento cnh;
        cnh.id = novoId();
        cnh.tipo = TipoDoc::Cnh;
        cnh.origem = QStringLiteral("leitura");
        cnh.campos = {{"nome", c.confirmados.value("nome")},
                      {"cpf", c.confirmados.value("cpf")},
                      {"nascimento", QString::fromUtf8(nascimento)}};
        return cnh;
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

// Each owner card holds its person's CNH, with the birth date only the CNH
// gives: whose documents a card shows is told by that date.
class FichaDaPessoa : public ValorDoQuarvel
{
protected:
    void SetUp() override
    {
        ValorDoQuarvel::SetUp();
        FichasDoDesenho f = fichasAtualizadas(desenho());
        const char* const nascimentos[] = {"02/03/1960", "14/07/1990", "21/11/1987"};
        ASSERT_EQ(f.proprietarios.size(), 3u);
        for (size_t i = 0; i < f.proprietarios.size(); ++i) {
            Ficha& c = f.proprietarios[i];
            c.documentos.push_back(cnhDe(c, nascimentos[i]));
        }
        gravarFichas(desenho(), f);
    }

    // Every owner card of the list: its name there and the birth date it
    // shows; and whether a datum tells the engineer to correct the host.
    QStringList quemTemOQue(QDialog* janela, bool* corrijaOQuarvel)
    {
        QStringList r;
        auto* lista = em<QListWidget>(janela, "zelDocFichas");
        for (int i = 1; i < lista->count(); ++i) {
            selecionarCartao(janela, i);
            auto* dados = em<QTableWidget>(janela, "zelDocDados");
            for (int d = 0; d < dados->rowCount(); ++d)
                *corrijaOQuarvel = *corrijaOQuarvel || dados->item(d, 2)->text().contains("corrija o Quarvel");
            const int n = linhaDoDado(dados, "nascimento");
            r << lista->item(i)->text().mid(2) + QStringLiteral(": ") + (n >= 0 ? dados->item(n, 1)->text() : "?");
        }
        return r;
    }
    static QJsonObject dono(const char* nome)
    {
        return QJsonObject{{"titular", QJsonObject{{"nome", QString::fromUtf8(nome)}}},
                           {"conjuge", QJsonObject()},
                           {"condicao", 0},
                           {"tipo", 0}};
    }
};

// The host's owner table edited after a send, as a new user would: a row
// deleted, two swapped, one added. Each card stays with its person, the one
// whose person left is kept apart and never sent, and each send leaves the
// host's rows exactly as edited.
TEST_F(FichaDaPessoa, cadaFichaFicaComSuaPessoaQuandoAsLinhasMudamNoQuarvel)
{
    QPointer<QDialog> janela = abrir(Papel::Detentor);
    clicar(janela, "zelDocEnviar");
    janela->close();
    const QJsonArray enviadas = desenho()->lerProprietarios();
    ASSERT_EQ(enviadas.size(), 3);
    const QJsonValue jose = enviadas[0], ana = enviadas[1], carlos = enviadas[2];
    const QString foraDaTabela = QStringLiteral("Ana Beatriz Ribeiro Costa · fora da tabela do Quarvel: 14/07/1990");

    const struct
    {
        const char* edicao;
        QJsonArray linhas;
        QStringList fica;
    } passos[] = {
        {"Ana apagada",
         {jose, carlos},
         {"José Antônio Ribeiro: 02/03/1960", "Carlos Eduardo Ribeiro: 21/11/1987", foraDaTabela}},
        {"as duas linhas trocadas",
         {carlos, jose},
         {"Carlos Eduardo Ribeiro: 21/11/1987", "José Antônio Ribeiro: 02/03/1960", foraDaTabela}},
        {"uma pessoa nova no começo",
         {dono("Pedro Reis"), carlos, jose},
         {"Pedro Reis: ", "Carlos Eduardo Ribeiro: 21/11/1987", "José Antônio Ribeiro: 02/03/1960", foraDaTabela}},
        {"Ana de volta no fim",
         {dono("Pedro Reis"), carlos, jose, ana},
         {"Pedro Reis: ", "Carlos Eduardo Ribeiro: 21/11/1987", "José Antônio Ribeiro: 02/03/1960",
          "Ana Beatriz Ribeiro Costa: 14/07/1990"}},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.edicao);
        desenho()->gravarProprietarios(p.linhas);
        janela = reabrir();
        bool corrija = false;
        EXPECT_EQ(quemTemOQue(janela, &corrija), p.fica);
        EXPECT_FALSE(corrija);
        clicar(janela, "zelDocEnviar");
        EXPECT_EQ(desenho()->lerProprietarios(), p.linhas);
        EXPECT_EQ(estado(janela).contains("pessoa fora da tabela do Quarvel (não enviada)"),
                  p.fica.contains(foraDaTabela));
        janela->close();
    }
}

// A second owner of Ana's name, without a CPF and with an RG of her own,
// added, put above her, and left alone when Ana goes: no card of one shows
// the other's documents, nothing asks to correct the host with the other's
// values, and each send leaves the host's rows exactly as edited.
TEST_F(FichaDaPessoa, duasDoMesmoNomeSaoDuasPessoas)
{
    QPointer<QDialog> janela = abrir(Papel::Detentor);
    clicar(janela, "zelDocEnviar");
    janela->close();
    const QJsonArray enviadas = desenho()->lerProprietarios();
    ASSERT_EQ(enviadas.size(), 3);
    const QJsonValue jose = enviadas[0], ana = enviadas[1], carlos = enviadas[2];
    QJsonObject homonima = dono("Ana Beatriz Ribeiro Costa");
    QJsonObject titular = homonima.value("titular").toObject();
    titular.insert("rg", "9.876.543 SSP/GO");
    homonima.insert("titular", titular);
    const QString deAna = QStringLiteral("Ana Beatriz Ribeiro Costa: 14/07/1990");
    const QString daOutra = QStringLiteral("Ana Beatriz Ribeiro Costa: ");
    const QString anaFora = QStringLiteral("Ana Beatriz Ribeiro Costa · fora da tabela do Quarvel: 14/07/1990");

    const struct
    {
        const char* edicao;
        QJsonArray linhas;
        QStringList fica;
    } passos[] = {
        {"a homônima acrescentada",
         {jose, ana, carlos, homonima},
         {"José Antônio Ribeiro: 02/03/1960", deAna, "Carlos Eduardo Ribeiro: 21/11/1987", daOutra}},
        {"a homônima posta acima dela",
         {jose, homonima, ana, carlos},
         {"José Antônio Ribeiro: 02/03/1960", daOutra, deAna, "Carlos Eduardo Ribeiro: 21/11/1987"}},
        {"Ana apagada, a homônima fica",
         {jose, carlos, homonima},
         {"José Antônio Ribeiro: 02/03/1960", "Carlos Eduardo Ribeiro: 21/11/1987", daOutra, anaFora}},
        {"Ana de volta abaixo da homônima",
         {jose, carlos, homonima, ana},
         {"José Antônio Ribeiro: 02/03/1960", "Carlos Eduardo Ribeiro: 21/11/1987", daOutra, deAna}},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.edicao);
        desenho()->gravarProprietarios(p.linhas);
        janela = reabrir();
        bool corrija = false;
        EXPECT_EQ(quemTemOQue(janela, &corrija), p.fica);
        EXPECT_FALSE(corrija);
        clicar(janela, "zelDocEnviar");
        EXPECT_EQ(desenho()->lerProprietarios(), p.linhas);
        janela->close();
    }
}

// A neighbour of Raimundo's name, without a CPF, given one of Sebastião's
// two segments, then Raimundo's own: the namesake's card never holds
// Raimundo's documents, no send writes Raimundo's CPF on his segment, and
// Sebastião, still on his other segment, is never "fora da tabela".
TEST_F(ValorDoQuarvel, doisVizinhosDoMesmoNomeSaoDuasPessoas)
{
    FichasDoDesenho f = fichasAtualizadas(desenho());
    ASSERT_EQ(f.confrontantes.size(), 6u);
    const char* const nascimentos[] = {"", "05/05/1950", "05/05/1950", "09/09/1970", "", ""};
    for (size_t i = 0; i < f.confrontantes.size(); ++i) {
        if (!*nascimentos[i])
            continue;
        Documento cnh = cnhDe(f.confrontantes[i], nascimentos[i]);
        cnh.id = QStringLiteral("cnh%1").arg(i == 2 ? 1 : i); // one document on Sebastião's two cards
        cnh.data = QDate::fromString(QString::fromUtf8(nascimentos[i]), "dd/MM/yyyy");
        f.confrontantes[i].documentos.push_back(cnh);
    }
    gravarFichas(desenho(), f);
    QPointer<QDialog> janela = abrir(Papel::Confrontante);
    clicar(janela, "zelDocEnviar");
    janela->close();

    // Every card of the list: its name there and the dates of the documents
    // it shows, which tell whose they are.
    const auto quemTemOQue = [this](QDialog* j) {
        QStringList r;
        auto* lista = em<QListWidget>(j, "zelDocFichas");
        for (int i = 0; i < lista->count(); ++i) {
            selecionarCartao(j, i);
            auto* docs = em<QTableWidget>(j, "zelDocLista");
            QStringList datas;
            for (int d = 0; d < docs->rowCount(); ++d)
                datas << docs->item(d, 1)->text();
            r << lista->item(i)->text().mid(2) + QStringLiteral(": ") + datas.join(",");
        }
        return r;
    };
    QJsonArray trechos = desenho()->lerConfrontantes();
    QJsonObject homonimo = trechos[2].toObject();
    for (const char* chave :
         {"cpf", "rg", "nacionalidade", "profissao", "estadoCivil", "endereco", "imovelNumero", "cns"})
        homonimo.insert(chave, "");
    homonimo.insert("nome", "Raimundo Nonato Ferreira");
    homonimo.insert("imovelTipo", 2);
    trechos[2] = homonimo;
    QJsonObject outra = trechos[3].toObject();
    outra.insert("nome", "Maria Alves");
    outra.insert("cpf", "");
    outra.insert("rg", "");
    QJsonArray semRaimundo = trechos;
    semRaimundo[3] = outra;

    const QString estrada = QStringLiteral("Estrada Municipal SLV-040: ");
    const QString sebastiao = QStringLiteral("Sebastião Pereira de Almeida: 05/05/1950");
    const QString mendes = QStringLiteral("Antônio Carlos Mendes; Lúcia Helena Mendes: ");
    const QString agro = QStringLiteral("Agropecuária Vale do Corumbá Ltda.: ");
    const struct
    {
        const char* edicao;
        QJsonArray linhas;
        QStringList fica;
        bool fora;
    } passos[] = {
        {"o homônimo no trecho 3, de Sebastião",
         trechos,
         {estrada, sebastiao,
          "Raimundo Nonato Ferreira · trecho 3: ", "Raimundo Nonato Ferreira · trecho 4: 09/09/1970", mendes, agro},
         false},
        {"o trecho 4 de Raimundo dado a outra",
         semRaimundo,
         {estrada, sebastiao, "Raimundo Nonato Ferreira: ", "Maria Alves: ", mendes, agro,
          "Raimundo Nonato Ferreira · fora da tabela do Quarvel: 09/09/1970"},
         true},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.edicao);
        desenho()->definirConfrontantes(p.linhas);
        janela = reabrir(Papel::Confrontante);
        EXPECT_EQ(quemTemOQue(janela), p.fica);
        // The summary counts the property's six neighbours, never the one who left.
        int contadas = 0;
        const QString resumo = em<QLabel>(janela, "zelDocResumo")->text();
        auto it =
            QRegularExpression(QStringLiteral("(\\d+) (ficha\\(s\\) verde|amarela|vermelha)")).globalMatch(resumo);
        while (it.hasNext())
            contadas += it.next().captured(1).toInt();
        EXPECT_EQ(contadas, 6) << resumo.toStdString();
        clicar(janela, "zelDocEnviar");
        EXPECT_EQ(desenho()->lerConfrontantes(), p.linhas);
        EXPECT_EQ(estado(janela).contains("fora da tabela"), p.fora) << estado(janela).toStdString();
        janela->close();
    }
}

// Values the engineer empties in the host's tables after a send are a
// change like any other: shown empty, not green, saying so; the next send
// leaves them empty.
TEST_F(ValorDoQuarvel, oQueOEngenheiroApagaNoQuarvelFicaApagado)
{
    const struct
    {
        Papel janela;
        int cartao;
        const char* chave;
        const char* antes;
    } apagados[] = {
        {Papel::Detentor, 1, "endereco", "Rua 7, nº 215, Centro, Silvânia/GO, CEP 75180-000"},
        {Papel::Detentor, 1, "profissao", "produtor rural"},
        {Papel::Detentor, 1, "percentual", "50,00"},
        {Papel::Detentor, 0, "uf", "GO"},
        {Papel::Confrontante, 1, "endereco", "Fazenda Santa Luzia, zona rural, Silvânia/GO"},
        {Papel::Confrontante, 1, "profissao", "pecuarista"},
    };
    const auto celulaDe = [this](QDialog* janela, int cartao, const char* chave) {
        return celula(janela, DadoEnviado{cartao, chave, "", ""});
    };
    for (const Papel papel : {Papel::Detentor, Papel::Confrontante}) {
        QPointer<QDialog> janela = abrir(papel);
        for (const auto& a : apagados) {
            if (a.janela != papel)
                continue;
            selecionarCartao(janela, a.cartao);
            selecionarDado(janela, QString::fromUtf8(a.chave));
            clicar(janela, "zelDocConfirmar");
            EXPECT_EQ(celulaDe(janela, a.cartao, a.chave).fundo, corFundo(Cor::Verde).name()) << a.chave;
        }
        clicar(janela, "zelDocEnviar");
        janela->close();
    }

    // The engineer empties them in the host's tables.
    QJsonArray linhas = desenho()->lerProprietarios();
    QJsonObject jose = linhas[0].toObject();
    QJsonObject titular = jose.value("titular").toObject();
    titular.insert("profissao", "");
    jose.insert("titular", titular);
    jose.insert("endereco", "");
    jose.remove("percentual");
    linhas[0] = jose;
    desenho()->gravarProprietarios(linhas);
    QJsonObject bloco = desenho()->lerBlocoDeIdentificacao();
    bloco.insert("estado", "");
    desenho()->gravarBlocoDeIdentificacao(bloco);
    QJsonObject trecho = desenho()->lerConfrontantes()[1].toObject();
    trecho.insert("endereco", "");
    trecho.insert("profissao", "");
    desenho()->gravarConfrontante(1, trecho);
    const QJsonArray donosApagados = desenho()->lerProprietarios();
    const QJsonArray trechosApagados = desenho()->lerConfrontantes();
    const QJsonObject blocoApagado = desenho()->lerBlocoDeIdentificacao();

    for (const Papel papel : {Papel::Detentor, Papel::Confrontante}) {
        QPointer<QDialog> janela = reabrir(papel);
        for (const auto& a : apagados) {
            if (a.janela != papel)
                continue;
            SCOPED_TRACE(a.chave);
            const Celula c = celulaDe(janela, a.cartao, a.chave);
            EXPECT_EQ(c.valor, "");
            EXPECT_NE(c.fundo, corFundo(Cor::Verde).name());
            EXPECT_TRUE(c.situacao.startsWith(
                QStringLiteral("apagado no Quarvel (conferido antes: %1)").arg(QString::fromUtf8(a.antes))))
                << c.situacao.toStdString();
        }
        clicar(janela, "zelDocEnviar");
        janela->close();
    }
    EXPECT_EQ(desenho()->lerProprietarios(), donosApagados);
    EXPECT_EQ(desenho()->lerConfrontantes(), trechosApagados);
    EXPECT_EQ(desenho()->lerBlocoDeIdentificacao(), blocoApagado);
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
