// Rules of the wizard's insertion: wizard/ZelvarMaisFichas.cpp and
// wizard/ZelvarMaisInsercao.cpp. They live here, apart from the widgets, so
// that they are tested without a screen.

#include "records/assistente/MaisFichas.h"

#include "records/MesmaPessoa.h"
#include "records/Textos.h"

#include <QFileInfo>

#include <algorithm>

namespace Zelvar {

namespace {

TipoDoc tipoDaIdentidade(const QString& tipoLido)
{
    const QString tipo = tipoLido.trimmed().toLower();
    if (tipo == QLatin1String("cnh"))
        return TipoDoc::Cnh;
    if (tipo == QLatin1String("cpf"))
        return TipoDoc::Cpf;
    return TipoDoc::Rg;
}

TipoDoc tipoDoDocumento(const DocLido& leitura)
{
    switch (leitura.tipoVaga) {
    case TipoVaga::Matricula:
    case TipoVaga::MatriculaFinal:
        return TipoDoc::Matricula;
    case TipoVaga::Casamento:
        return TipoDoc::Casamento;
    case TipoVaga::Identidade:
        break;
    }
    return tipoDaIdentidade(leitura.tipo);
}

// The document's file as its row in the wizard's list knows it since its
// door read it: the path is not looked at, whatever it holds by now.
void comoAPortaLeu(Documento& documento, const std::vector<DocTriagem>& listados)
{
    const auto linha = std::find_if(listados.begin(), listados.end(),
                                    [&documento](const DocTriagem& l) { return l.arquivo == documento.arquivo; });
    if (documento.arquivo.isEmpty() || linha == listados.end() || !linha->listadoComo.existe)
        return;
    documento.arquivoComo = linha->listadoComo;
    documento.impressao =
        linha->conteudo.valido() ? linha->conteudo.impressao : conteudoConhecido(linha->listadoComo).impressao;
}

QString nomeFinal(const Cartao& cartao, int titular, const QMap<QString, bool>& escolhas)
{
    return valoresFinais(cartao.titulares[size_t(titular)], titular, escolhas).value(QStringLiteral("nome"));
}

} // namespace

bool leituraDeMatricula(const DocLido& leitura)
{
    return leitura.tipoVaga == TipoVaga::Matricula || leitura.tipoVaga == TipoVaga::MatriculaFinal;
}

Documento documentoDaLeitura(const DocLido& leitura, const QString& id, const std::vector<DocTriagem>& listados)
{
    Documento d;
    d.id = id;
    d.tipo = tipoDoDocumento(leitura);
    d.conjuge = leitura.conjuge;
    d.arquivo = leitura.arquivos.value(0);
    // A deed's file becomes the bank's copy, named by its entry: the card
    // still shows the name the user dropped.
    d.nomeOriginal = QFileInfo(d.arquivo).fileName();
    d.data = leitura.data;
    d.campos = leitura.campos;
    d.origem = QStringLiteral("leitura");
    comoAPortaLeu(d, listados);
    return d;
}

QList<int> titularesDaLeitura(const Cartao& cartao, const DocLido& leitura)
{
    const int titulares = int(cartao.titulares.size());
    if (!leituraDeMatricula(leitura)) {
        if (leitura.titular < 0 || leitura.titular >= titulares)
            return {};
        return {leitura.titular};
    }
    QList<int> todos;
    const int n = std::min(titulares, cartao.quantidade);
    for (int i = 0; i < n; ++i)
        todos << i;
    return todos;
}

namespace {

// The card of the host's row or segment linha in the list, of someone in
// the table; null when none.
Ficha* fichaDaLinha(std::vector<Ficha>& fichas, int linha)
{
    for (Ficha& f : fichas)
        if (linha >= 0 && f.indiceGeo == linha && !f.foraDaTabela)
            return &f;
    return nullptr;
}

// The card of the row or segment the holder's box stands for: the owner row
// it came from, or the neighbour card's first segment that has a card; null
// for a holder the deed brought, who has no row yet.
Ficha* fichaDoQueOAssistenteMostrou(std::vector<Ficha>& fichas, const Cartao& cartao, int titular,
                                    const QJsonArray& linhas)
{
    if (cartao.dosProprietarios) {
        const QList<int> proprias = linhasComTitular(linhas);
        return titular < proprias.size() ? fichaDaLinha(fichas, proprias[titular]) : nullptr;
    }
    for (const int trecho : cartao.trechos)
        if (Ficha* f = fichaDaLinha(fichas, trecho))
            return f;
    return nullptr;
}

} // namespace

Ficha* fichaDoTitular(std::vector<Ficha>& fichas, const Cartao& cartao, int titular, const QJsonArray& linhas,
                      const QMap<QString, bool>& escolhas)
{
    if (titular < 0 || titular >= int(cartao.titulares.size()))
        return nullptr;
    if (Ficha* daLinha = fichaDoQueOAssistenteMostrou(fichas, cartao, titular, linhas))
        return daLinha;
    const QString nome = nomeFinal(cartao, titular, escolhas).trimmed();
    if (nome.isEmpty())
        return nullptr;
    // Without a row the card is known by its name only: one card of that
    // name made before its person had a row, never one of two namesakes.
    Ficha* doNome = nullptr;
    int comONome = 0;
    for (Ficha& f : fichas) {
        const bool semLinha = f.indiceGeo < 0 && !f.foraDaTabela;
        if (semLinha && (mesmoNome(f.titulo, nome) || mesmoNome(f.confirmados.value(QStringLiteral("nome")), nome))) {
            doNome = &f;
            ++comONome;
        }
    }
    if (comONome == 1)
        return doNome;
    Ficha nova;
    nova.papel = cartao.dosProprietarios ? Papel::Detentor : Papel::Confrontante;
    nova.titulo = nome;
    nova.indiceGeo = -1;
    fichas.push_back(std::move(nova));
    return &fichas.back();
}

namespace {

// The host's segment row of that index; empty when none.
QJsonObject trechoDoHost(const QJsonArray& doHost, int indice)
{
    for (const QJsonValue& v : doHost)
        if (v.toObject().value(QStringLiteral("indice")).toInt(-1) == indice)
            return v.toObject();
    return {};
}

// What a segment row says of its person (its first holder's).
QMap<QString, QString> valoresDoTrecho(const QJsonObject& trecho)
{
    QMap<QString, QString> valores;
    for (const QString& chave :
         {QStringLiteral("nome"), QStringLiteral("cpf"), QStringLiteral("rg"), QStringLiteral("imovelNumero")})
        valores.insert(chave, trecho.value(chave).toString());
    return valores;
}

// The segment may take the card's holders: it names nobody, or the same
// person as the card's first segment or the card's first holder as it ends.
bool trechoDaPessoa(const QJsonObject& trecho, const Pessoa& doPrimeiro, const Pessoa& doCartao)
{
    const Pessoa doTrecho = pessoaDosValores(valoresDoTrecho(trecho));
    if (doTrecho.ninguem())
        return true;
    if (evidencia(doTrecho, doCartao) == Evidencia::Contraria)
        return false;
    return evidencia(doTrecho, doPrimeiro) == Evidencia::Certa || evidencia(doTrecho, doCartao) == Evidencia::Certa;
}

} // namespace

QJsonArray trechosParaOHost(const Cartao& cartao, const QMap<QString, bool>& escolhas, const QJsonArray& doHost)
{
    const QJsonArray linhas = trechosDoCartao(cartao, escolhas);
    if (cartao.trechos.size() < 2 || cartao.titulares.empty())
        return linhas;
    const Pessoa doPrimeiro = pessoaDosValores(valoresDoTrecho(trechoDoHost(doHost, cartao.trechos.front())));
    QMap<QString, QString> finais = valoresFinais(cartao.titulares.front(), 0, escolhas);
    finais.insert(QStringLiteral("imovelNumero"), cartao.matricula);
    const Pessoa doCartao = pessoaDosValores(finais);
    QJsonArray daPessoa;
    for (const QJsonValue& v : linhas) {
        const int indice = v.toObject().value(QStringLiteral("indice")).toInt(-1);
        if (indice == cartao.trechos.front() || trechoDaPessoa(trechoDoHost(doHost, indice), doPrimeiro, doCartao))
            daPessoa.append(v);
    }
    return daPessoa;
}

void datasDasCertidoes(const std::vector<DocLido>& leituras, QMap<QString, QDate>& datas)
{
    for (const DocLido& l : leituras)
        if (leituraDeMatricula(l) && l.data.isValid())
            datas.insert(l.cartao, l.data);
}

QString origemNoCadastro(const Cartao& cartao)
{
    // A reading of another's document, or of nothing, put nothing in the card.
    for (const Vaga& v : cartao.vagas)
        if (v.lida && !v.doCadastro && !v.deOutro())
            return QStringLiteral("ia");
    return QStringLiteral("desenho");
}

QString pessoaDoConflito(const Cartao& cartao, int titular, bool proprietarios)
{
    const bool existe = titular >= 0 && titular < int(cartao.titulares.size());
    const QString nome = existe ? cartao.titulares[size_t(titular)].nome() : QString();
    return proprietarios ? nome : cartao.letra + QStringLiteral(" · ") + nome;
}

} // namespace Zelvar
