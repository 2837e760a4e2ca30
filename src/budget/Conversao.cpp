#include "budget/Conversao.h"

#include "budget/Divisas.h"
#include "budget/TextosBr.h"
#include "records/Textos.h"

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

// What the team collects from a person, and from a way, river or other
// public area, which has no personal documents: only its name.
const QString kDadosDaPessoa = QStringLiteral("nome, CPF, RG, estado civil, cônjuge, endereço, matrícula ou posse");
const QString kDadosDoPublico = QStringLiteral("só o nome (área pública, sem documentos pessoais)");

// The neighbours a section's lines name: those the drawing puts along it,
// else the one its own name gives.
std::vector<VizinhoDoTrecho> vizinhosDaLista(const Trecho& t)
{
    if (!t.vizinhosDoDesenho.empty())
        return t.vizinhosDoDesenho;
    return {{t.nomeVizinho, false}};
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
            texto += linhaCsv(trecho
                              + QStringList{nomeTipoVizinho(v.publico ? TipoVizinho::Publico : t.vizinho), v.nome,
                                            v.publico ? kDadosDoPublico : kDadosDaPessoa});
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
