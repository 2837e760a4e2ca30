#include "registry_rules/checklist/Checklist.h"

#include <QDate>

#include <algorithm>

#include "QuarvelDesenho.h"
#include "QuarvelHost.h"
#include "records/Documentos.h"
#include "records/FichasDesenho.h"
#include "records/Textos.h"
#include "records/Vagas.h"
#include "storage/Notas.h"
#include "storage/pasta/ValoresJson.h"

namespace Zelvar {

namespace {

const char kGrupoCartorio[] = "Cartório (CRI)";

// True when the evaluation holds the field in green.
bool verde(const Avaliacao& avaliacao, const QString& chave)
{
    for (const AvaliacaoDado& d : avaliacao.dados)
        if (d.chave == chave)
            return d.cor == Cor::Verde;
    return false;
}

// Every owner has the field in green; no owner at all is not ready.
bool verdeEmTodos(const std::vector<Avaliacao>& donos, const QString& chave)
{
    if (donos.empty())
        return false;
    for (const Avaliacao& a : donos)
        if (!verde(a, chave))
            return false;
    return true;
}

// By the confirmed status or the evaluated one.
bool donoCasadoNoCivil(const Ficha& ficha, const Avaliacao& avaliacao)
{
    if (casadoNoCivil(ficha.confirmados.value(QStringLiteral("estadoCivil"))))
        return true;
    for (const AvaliacaoDado& d : avaliacao.dados)
        if (d.chave == QLatin1String("estadoCivil") && casadoNoCivil(d.valor))
            return true;
    return false;
}

bool temDocumento(const Ficha& ficha, TipoDoc tipo)
{
    for (const Documento& d : ficha.documentos)
        if (d.tipo == tipo)
            return true;
    return false;
}

// At least one owner is married, and every married owner's card holds the
// marriage certificate.
bool certidoesDeCasamento(const std::vector<Ficha>& donos, const std::vector<Avaliacao>& avaliacoes)
{
    bool algumCasado = false;
    bool todas = true;
    for (size_t i = 0; i < donos.size(); ++i) {
        if (!donoCasadoNoCivil(donos[i], avaliacoes[i]))
            continue;
        algumCasado = true;
        todas = todas && temDocumento(donos[i], TipoDoc::Casamento);
    }
    return algumCasado && todas;
}

// The property's documents only ever make their items ready: a deed
// certificate counts while within its validity (one dated in the future too).
void documentosDoImovel(const Ficha& imovel, const Regras& regras, const QDate& hoje, ProntosDoChecklist& prontos)
{
    for (const Documento& d : imovel.documentos) {
        switch (d.tipo) {
        case TipoDoc::Matricula:
            if (d.data.isValid() && d.data.daysTo(hoje) <= regras.validadeMatriculaDias)
                prontos.insert(QStringLiteral("MATRICULA"), true);
            break;
        case TipoDoc::Itr:
            prontos.insert(QStringLiteral("ITR/CND"), true);
            break;
        case TipoDoc::Ccir:
            prontos.insert(QStringLiteral("CCIR"), true);
            break;
        case TipoDoc::Car:
            prontos.insert(QStringLiteral("CAR"), true);
            break;
        default:
            break;
        }
    }
}

bool estudoGerado(const QuarvelDesenho* desenho)
{
    const QJsonValue v =
        desenho->lerDados(QStringLiteral("zelvarReconstituicao")).value(QStringLiteral("estudoGerado"));
    return v.isBool() && v.toBool();
}

// What the drawing's cards and reconstitution hold ready, with the rules of
// the settings as they are now.
ProntosDoChecklist prontosDoDesenho(QuarvelDesenho* desenho)
{
    FichasDoDesenho fichas = fichasAtualizadas(desenho);
    // A card whose person left the host's table is nobody of this property:
    // it neither holds an item back nor makes one ready.
    const auto fora = [](const Ficha& f) { return f.foraDaTabela; };
    fichas.proprietarios.erase(std::remove_if(fichas.proprietarios.begin(), fichas.proprietarios.end(), fora),
                               fichas.proprietarios.end());
    const Regras r = regras();
    const QDate hoje = QDate::currentDate();
    std::vector<Avaliacao> donos;
    donos.reserve(fichas.proprietarios.size());
    for (const Ficha& f : fichas.proprietarios)
        donos.push_back(avaliar(f, r, hoje));

    ProntosDoChecklist prontos;
    prontos.insert(QStringLiteral("RG"), verdeEmTodos(donos, QStringLiteral("rg")));
    prontos.insert(QStringLiteral("CPF"), verdeEmTodos(donos, QStringLiteral("cpf")));
    prontos.insert(QStringLiteral("CERTIDAO DE CASAMENTO"), certidoesDeCasamento(fichas.proprietarios, donos));
    documentosDoImovel(fichas.imovel, r, hoje, prontos);
    prontos.insert(QStringLiteral("RECONSTITUICAO DA POLIGONAL"), estudoGerado(desenho));
    return prontos;
}

// What the drawing's office, or its comarca, already required. The UF is
// left empty: the block's "estado" does not widen the count to the state.
std::vector<ExigenciaRecorrente> recorrentesDoDesenho(const QuarvelDesenho* desenho)
{
    const QJsonObject bloco = desenho->lerBlocoDeIdentificacao();
    const QString cns = bloco.value(QStringLiteral("cns")).toString();
    const QString comarca = comarcaDoBloco(bloco);
    // Nothing to compare with: the notes need not be read at all.
    if (soDigitos(cns).isEmpty() && normalizarTexto(comarca).isEmpty())
        return {};
    return exigenciasRecorrentes(notas(), cns, comarca, QString());
}

// "neste cartório", "nesta comarca", "neste estado".
QString nesteLugar(const QString& onde)
{
    if (onde == QLatin1String("comarca"))
        return QStringLiteral("nesta comarca");
    return QStringLiteral("neste ") + onde;
}

// Index of the first object item whose name, as written, begins with the prefix; -1 when none.
int itemComPrefixo(const QJsonArray& itens, const QString& prefixo)
{
    for (int i = 0; i < itens.size(); ++i)
        if (itens.at(i).isObject() && ItemChecklist::deJson(itens.at(i).toObject()).nome.startsWith(prefixo))
            return i;
    return -1;
}

int marcarProntos(QJsonArray& itens, const ProntosDoChecklist& prontos)
{
    int marcados = 0;
    for (int i = 0; i < itens.size(); ++i) {
        if (!itens.at(i).isObject())
            continue;
        QJsonObject o = itens.at(i).toObject();
        const ItemChecklist item = ItemChecklist::deJson(o);
        if (item.estado != 0 || !prontos.value(normalizarTexto(item.nome), false))
            continue;
        o.insert(QStringLiteral("estado"), 1);
        itens.replace(i, o);
        ++marcados;
    }
    return marcados;
}

int acrescentarExigencias(QJsonArray& itens, const std::vector<ExigenciaRecorrente>& recorrentes)
{
    int acrescentados = 0;
    for (const ExigenciaRecorrente& r : recorrentes) {
        const QString prefixo = nomeCategoria(r.categoria) + QStringLiteral(" \u2014 já exigido");
        const QString nome =
            QStringLiteral("%1 %2 vez(es) %3").arg(prefixo, QString::number(r.vezes), nesteLugar(r.onde));
        const int i = itemComPrefixo(itens, prefixo);
        if (i < 0) {
            itens.append(ItemChecklist{QString::fromUtf8(kGrupoCartorio), nome, 0}.paraJson());
            ++acrescentados;
            continue;
        }
        // Renamed in place: the engineer's group and state stay.
        QJsonObject o = itens.at(i).toObject();
        if (o.value(QStringLiteral("nome")).toString() != nome) {
            o.insert(QStringLiteral("nome"), nome);
            itens.replace(i, o);
        }
    }
    return acrescentados;
}

} // namespace

ItemChecklist ItemChecklist::deJson(const QJsonObject& o)
{
    ItemChecklist item;
    item.grupo = o.value(QStringLiteral("grupo")).toString();
    item.nome = o.value(QStringLiteral("nome")).toString();
    item.estado = inteiroDe(o.value(QStringLiteral("estado")), 0);
    return item;
}

QJsonObject ItemChecklist::paraJson() const
{
    return QJsonObject{
        {QStringLiteral("grupo"), grupo}, {QStringLiteral("nome"), nome}, {QStringLiteral("estado"), estado}};
}

QJsonArray marcarChecklist(const QJsonArray& itens, const ProntosDoChecklist& prontos,
                           const std::vector<ExigenciaRecorrente>& recorrentes, int* marcados, int* acrescentados)
{
    QJsonArray novo = itens;
    const int nMarcados = marcarProntos(novo, prontos);
    const int nAcrescentados = acrescentarExigencias(novo, recorrentes);
    if (marcados)
        *marcados = nMarcados;
    if (acrescentados)
        *acrescentados = nAcrescentados;
    return novo;
}

void sincronizarChecklist(QuarvelHost* host)
{
    QuarvelDesenho* desenho = host ? host->desenhoAtual() : nullptr;
    if (!desenho)
        return;
    const ProntosDoChecklist prontos = prontosDoDesenho(desenho);
    const std::vector<ExigenciaRecorrente> recorrentes = recorrentesDoDesenho(desenho);
    const QJsonArray lido = desenho->lerChecklist();
    int marcados = 0;
    int acrescentados = 0;
    const QJsonArray novo = marcarChecklist(lido, prontos, recorrentes, &marcados, &acrescentados);
    if (novo == lido)
        return;
    desenho->gravarChecklist(novo);
    host->mostrarMensagem(QStringLiteral("Quarvel Zelvar \u2014 checklist: %1 item(ns) marcados como prontos, %2 "
                                         "exigência(s) do cartório acrescentada(s)")
                              .arg(marcados)
                              .arg(acrescentados));
}

} // namespace Zelvar
