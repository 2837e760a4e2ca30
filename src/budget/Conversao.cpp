#include "budget/Conversao.h"

#include "budget/Divisas.h"
#include "budget/TextosBr.h"
#include "records/Textos.h"

#include <QMap>
#include <QStringList>

namespace Zelvar {

namespace {

// A spreadsheet runs a cell that starts like a formula; the apostrophe makes
// it text and is not shown.
QString campoCsv(QString campo)
{
    static const QString formula = QStringLiteral("=+-@");
    if (!campo.isEmpty() && formula.contains(campo.front()))
        campo.prepend(QLatin1Char('\''));
    if (campo.contains(QLatin1Char(';')) || campo.contains(QLatin1Char('"')) || campo.contains(QLatin1Char('\n'))
        || campo.contains(QLatin1Char('\r'))) {
        campo.replace(QLatin1String("\""), QLatin1String("\"\""));
        campo = QLatin1Char('"') + campo + QLatin1Char('"');
    }
    return campo;
}

QString linhaCsv(const QStringList& campos)
{
    QStringList saida;
    for (const QString& c : campos)
        saida << campoCsv(c);
    return saida.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

// A way, river or other public area has no documents: only its name.
const QString kDadosDoPublico = QStringLiteral("só o nome (área pública, sem documentos pessoais)");

// The neighbour's record card as the drawing's table row gives it, so that
// the list asks what the card will ask.
Ficha fichaDoVizinho(const VizinhoDoTrecho& v)
{
    return fichaDoConfrontante(QJsonObject{{QStringLiteral("nome"), v.nome},
                                           {QStringLiteral("cpf"), v.documento},
                                           {QStringLiteral("divisaTipo"), v.publico ? 2 : 0},
                                           {QStringLiteral("imovelTipo"), v.posse ? 2 : 0}});
}

// What the team collects in the field, in the card's order: its data that
// a visit brings, the number under the card's own label (CPF, or CNPJ for a
// company). Nationality, profession, regime, registry office and who holds
// come with the documents and are not asked by name.
QString dadosAColetar(const VizinhoDoTrecho& v)
{
    if (v.publico)
        return kDadosDoPublico;
    static const QMap<QString, QString> palavras = {
        {QStringLiteral("nome"), QStringLiteral("nome")},
        {QStringLiteral("rg"), QStringLiteral("RG")},
        {QStringLiteral("estadoCivil"), QStringLiteral("estado civil")},
        {QStringLiteral("conjugeNome"), QStringLiteral("cônjuge")},
        {QStringLiteral("representante"), QStringLiteral("contrato social, representante legal")},
        {QStringLiteral("endereco"), QStringLiteral("endereço")},
        {QStringLiteral("imovelNumero"), QStringLiteral("matrícula ou posse")},
    };
    QStringList dados;
    for (const Dado& d : dadosDaFicha(fichaDoVizinho(v))) {
        if (d.chave == QLatin1String("cpf"))
            dados << d.rotulo;
        else if (palavras.contains(d.chave))
            dados << palavras.value(d.chave);
    }
    return dados.join(QStringLiteral(", "));
}

// The neighbours a section's lines name: those the drawing puts along it,
// else the one its own name gives.
std::vector<VizinhoDoTrecho> vizinhosDaLista(const Trecho& t)
{
    if (!t.vizinhosDoDesenho.empty())
        return t.vizinhosDoDesenho;
    return {{t.nomeVizinho, false, {}, false}};
}

void confirmarSeVazio(Ficha& ficha, const QString& chave, const QString& valor)
{
    if (!valor.isEmpty() && ficha.confirmados.value(chave).trimmed().isEmpty())
        ficha.confirmados.insert(chave, valor);
}

} // namespace

QByteArray listaDeCampoCsv(const Orcamento& o)
{
    QString texto = linhaCsv({QStringLiteral("Trecho"), QStringLiteral("Divisa"), QStringLiteral("Comprimento (m)"),
                              QStringLiteral("Marcos"), QStringLiteral("Confrontante"), QStringLiteral("Nome"),
                              QStringLiteral("Dados a coletar")});
    for (size_t i = 0; i < o.trechos.size(); ++i) {
        const Trecho& t = o.trechos[i];
        if (t.vizinho != TipoVizinho::NaoCertificado)
            continue;
        const QStringList trecho{QString::number(i + 1), nomeTipoTrecho(t.tipo), numero(t.comprimento, 1),
                                 QString::number(t.marcos)};
        for (const VizinhoDoTrecho& v : vizinhosDaLista(t))
            texto += linhaCsv(
                trecho
                + QStringList{nomeTipoVizinho(v.publico ? TipoVizinho::Publico : t.vizinho), v.nome, dadosAColetar(v)});
    }
    return QByteArray("\xEF\xBB\xBF") + texto.toUtf8();
}

ConversaoEmProjeto conversaoEmProjeto(const Orcamento& o, QJsonObject projeto, FichasDoDesenho fichas)
{
    ConversaoEmProjeto c;
    if (projeto.value(QLatin1String("imovel")).toString().isEmpty())
        projeto.insert(QStringLiteral("imovel"), o.id);
    projeto.insert(QStringLiteral("orcamento"), o.paraJson());
    c.projeto = projeto;

    for (const Trecho& t : o.trechos) {
        if (t.geometria.size() < 2)
            continue;
        QuarvelLinha l;
        l.pontos = t.geometria;
        l.camada = kCamadaPrevista;
        l.cor = corDoTrecho(t.tipo);
        l.traco = 2;
        c.guias.push_back(l);
    }

    QStringList conhecidos;
    for (const Ficha& f : fichas.confrontantes)
        conhecidos << normalizarTexto(f.titulo);
    for (const Trecho& t : o.trechos) {
        const QString nome = t.nomeVizinho.trimmed();
        if (t.vizinho == TipoVizinho::Publico || nome.isEmpty() || conhecidos.contains(normalizarTexto(nome)))
            continue;
        Ficha f;
        f.papel = Papel::Confrontante;
        f.titulo = nome;
        f.indiceGeo = -1;
        f.confirmados.insert(QStringLiteral("nome"), nome);
        fichas.confrontantes.push_back(f);
        conhecidos << normalizarTexto(nome);
        ++c.fichasNovas;
    }
    confirmarSeVazio(fichas.imovel, QStringLiteral("denominacao"), o.imovel);
    confirmarSeVazio(fichas.imovel, QStringLiteral("municipio"), o.municipio);
    c.fichas = std::move(fichas);
    return c;
}

} // namespace Zelvar
