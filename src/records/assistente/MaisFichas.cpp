// Rules of the wizard's insertion: wizard/ZelvarMaisFichas.cpp and
// wizard/ZelvarMaisInsercao.cpp. They live here, apart from the widgets, so
// that they are tested without a screen.

#include "records/assistente/MaisFichas.h"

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

QString nomeFinal(const Cartao& cartao, int titular, const QMap<QString, bool>& escolhas)
{
    return valoresFinais(cartao.titulares[size_t(titular)], titular, escolhas).value(QStringLiteral("nome"));
}

// nome is one of the holders of a card's "; "-separated list of them.
bool umDosTitulares(const QString& titulares, const QString& nome)
{
    const QStringList lista = titulares.split(QLatin1Char(';'));
    return lista.size() > 1
           && std::any_of(lista.begin(), lista.end(), [&nome](const QString& t) { return mesmoNome(t, nome); });
}

} // namespace

bool leituraDeMatricula(const DocLido& leitura)
{
    return leitura.tipoVaga == TipoVaga::Matricula || leitura.tipoVaga == TipoVaga::MatriculaFinal;
}

Documento documentoDaLeitura(const DocLido& leitura, const QString& id)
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
    return d;
}

QStringList nomesDaLeitura(const Cartao& cartao, const DocLido& leitura, const QMap<QString, bool>& escolhas)
{
    const int titulares = int(cartao.titulares.size());
    if (!leituraDeMatricula(leitura)) {
        if (leitura.titular < 0 || leitura.titular >= titulares)
            return {};
        return {nomeFinal(cartao, leitura.titular, escolhas)};
    }
    QStringList nomes;
    const int n = std::min(titulares, cartao.quantidade);
    for (int i = 0; i < n; ++i)
        nomes << nomeFinal(cartao, i, escolhas);
    return nomes;
}

Ficha* fichaDoMesmoNome(std::vector<Ficha>& fichas, const QString& nome, Papel papel)
{
    const QString limpo = nome.trimmed();
    if (limpo.isEmpty())
        return nullptr;
    for (Ficha& f : fichas) {
        if (mesmoNome(f.titulo, limpo) || mesmoNome(f.confirmados.value(QStringLiteral("nome")), limpo))
            return &f;
    }
    // A segment of several holders (a couple) has one card, titled with all
    // of them, which the host's row meets: a holder's reading goes there, not
    // to a card of the holder alone that no row would ever take.
    for (Ficha& f : fichas) {
        if (umDosTitulares(f.titulo, limpo) || umDosTitulares(f.confirmados.value(QStringLiteral("nome")), limpo))
            return &f;
    }
    Ficha nova;
    nova.papel = papel;
    nova.titulo = limpo;
    nova.indiceGeo = -1;
    fichas.push_back(std::move(nova));
    return &fichas.back();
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
