#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

#include "QuarvelDesenho.h"
#include "records/FichasDesenho.h"

// Only green values leave the cards: the converters of the documents unit
// evaluate each card again and pass on nothing else, so a value still
// yellow or red never replaces what the host holds.
namespace Zelvar {

namespace {

// What the cards are judged by: the window's rules and day.
struct Juizo
{
    const Regras& regras;
    QDate hoje;
};

struct Relato
{
    QString enviado; // what went, as the report's first part
    QStringList avisos;
};

// A card out of the table named so that the engineer tells it from a
// namesake still in the table: by its CPF, else its RG, where one is.
QString quemSaiu(const Ficha& f, const std::vector<Ficha>& fichas)
{
    const bool temHomonimo = std::any_of(fichas.begin(), fichas.end(), [&f](const Ficha& outra) {
        return !outra.foraDaTabela && mesmoNome(outra.titulo, f.titulo);
    });
    for (const char* chave : {"cpf", "rg"}) {
        const QString k = QString::fromLatin1(chave);
        const QString valor = f.confirmados.value(k, f.noQuarvel.value(k)).trimmed();
        if (temHomonimo && !valor.isEmpty())
            return QStringLiteral("%1 (%2 %3)").arg(f.titulo, k.toUpper(), valor);
    }
    return f.titulo;
}

// A card whose person left the host's table goes nowhere: written back, it
// would bring the person back, or give a row another's values.
bool foraDaTabela(const Ficha& f, const std::vector<Ficha>& fichas, Relato& r)
{
    if (f.foraDaTabela)
        r.avisos << QStringLiteral("%1: pessoa fora da tabela do Quarvel (não enviada)").arg(quemSaiu(f, fichas));
    return f.foraDaTabela;
}

Relato enviarProprietarios(QuarvelDesenho* desenho, const FichasDoDesenho& fichas, const Juizo& j)
{
    Relato r;
    bool blocoGravado = false;
    const QJsonObject bloco = blocoDaFicha(fichas.imovel, j.regras, j.hoje);
    if (!bloco.isEmpty()) {
        blocoGravado = desenho->gravarBlocoDeIdentificacao(bloco);
        if (!blocoGravado)
            r.avisos << QStringLiteral("sem Bloco de Identificação no desenho (dados do imóvel não enviados)");
    }
    QJsonArray linhas = desenho->lerProprietarios();
    int enviados = 0;
    for (const Ficha& f : fichas.proprietarios) {
        if (foraDaTabela(f, fichas.proprietarios, r))
            continue;
        if (f.indiceGeo >= 0 && f.indiceGeo < linhas.size()) {
            linhas[f.indiceGeo] = detentorDaFicha(f, linhas.at(f.indiceGeo).toObject(), j.regras, j.hoje);
            ++enviados;
            continue;
        }
        const QJsonObject linha = detentorDaFicha(f, QJsonObject(), j.regras, j.hoje);
        if (linha.value("titular").toObject().value("nome").toString().isEmpty()) {
            r.avisos << QStringLiteral("%1: nome ainda não está verde").arg(f.titulo);
            continue;
        }
        linhas.append(linha);
        ++enviados;
    }
    desenho->gravarProprietarios(linhas);
    r.enviado = QStringLiteral("%1 proprietário(s)%2")
                    .arg(enviados)
                    .arg(blocoGravado ? QStringLiteral(" e o imóvel no Bloco") : QString());
    return r;
}

Relato enviarConfrontantes(QuarvelDesenho* desenho, const FichasDoDesenho& fichas, const Juizo& j)
{
    Relato r;
    int enviados = 0;
    for (const Ficha& f : fichas.confrontantes) {
        if (foraDaTabela(f, fichas.confrontantes, r))
            continue;
        if (f.indiceGeo < 0) {
            r.avisos << QStringLiteral("%1: crie o trecho no Inserir Confrontantes").arg(f.titulo);
            continue;
        }
        const QJsonObject dados = confrontanteDaFicha(f, j.regras, j.hoje);
        if (!dados.isEmpty() && desenho->gravarConfrontante(f.indiceGeo, dados))
            ++enviados;
    }
    r.enviado = QStringLiteral("%1 confrontante(s)").arg(enviados);
    return r;
}

} // namespace

QString enviarFichas(QuarvelDesenho* desenho, const FichasDoDesenho& fichas, Papel janela, const Regras& regras,
                     const QDate& hoje)
{
    if (!desenho)
        return {};
    const Juizo j{regras, hoje};
    const Relato r = janela == Papel::Confrontante ? enviarConfrontantes(desenho, fichas, j)
                                                   : enviarProprietarios(desenho, fichas, j);
    QString texto = QStringLiteral("Enviado para o Quarvel (só os dados verdes): ") + r.enviado;
    if (!r.avisos.isEmpty())
        texto += QStringLiteral(". Atenção: ") + r.avisos.join(QStringLiteral("; "));
    return texto;
}

} // namespace Zelvar
