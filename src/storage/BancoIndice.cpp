#include "storage/BancoIndice.h"

#include "storage/pasta/LeitorJson.h"
#include "storage/pasta/ValoresJson.h"

#include <utility>

namespace Zelvar {

namespace {

// A string value each, as the bank writes them; any other value is kept
// in the entry as the parser reads it, so the text gives way to it.
QJsonObject camposDe(LeitorJson& l)
{
    QJsonObject campos;
    if (!l.proximo('{'))
        return l.pular(), campos;
    l.objeto([&](const ChaveJson& chave) {
        if (!l.proximo('"'))
            return l.ceder();
        campos.insert(chave.texto(), l.texto()); // a repeated key: the last one, as the parser keeps
    });
    return campos;
}

// The keys EntradaBanco::deJson reads; any other key is skipped.
void campoDe(LeitorJson& l, EntradaBanco& e, const ChaveJson& chave)
{
    // The fields read as plain text.
    static const std::pair<QLatin1String, QString EntradaBanco::*> kTextos[] = {
        {QLatin1String("id"), &EntradaBanco::id},
        {QLatin1String("uf"), &EntradaBanco::uf},
        {QLatin1String("comarca"), &EntradaBanco::comarca},
        {QLatin1String("cartorio"), &EntradaBanco::cartorio},
        {QLatin1String("cns"), &EntradaBanco::cns},
        {QLatin1String("numero"), &EntradaBanco::numero},
        {QLatin1String("descricao"), &EntradaBanco::descricao},
        {QLatin1String("arquivo"), &EntradaBanco::arquivo}};
    for (const auto& [nome, campo] : kTextos) {
        if (chave == nome) {
            e.*campo = l.texto();
            return;
        }
    }
    if (chave == QLatin1String("tipo"))
        e.tipo = tipoDocDeChave(l.texto());
    else if (chave == QLatin1String("data"))
        e.data = dataIsoDe(l.texto());
    else if (chave == QLatin1String("campos"))
        e.campos = camposDe(l);
    else if (chave == QLatin1String("projetos"))
        e.projetos = l.textos();
    else if (chave == QLatin1String("adicionado"))
        e.adicionado = dataIsoDe(l.texto());
    else
        l.pular();
}

void entradaDe(LeitorJson& l, EntradaBanco& e)
{
    e.tipo = TipoDoc::Outro; // what an entry without a usable kind reads as
    if (!l.proximo('{'))     // not an object: an entry of no field
        return l.pular();
    l.objeto([&](const ChaveJson& chave) { campoDe(l, e, chave); });
}

} // namespace

bool lerIndiceDoBanco(const QByteArray& texto, std::vector<EntradaBanco>* entradas)
{
    entradas->clear();
    LeitorJson l(texto);
    if (!l.proximo('{'))
        return false;
    l.objeto([&](const ChaveJson& chave) {
        if (chave != QLatin1String("documentos"))
            return l.pular();
        entradas->clear(); // a repeated key: the last one, as the parser keeps
        if (!l.proximo('['))
            return l.pular();
        l.lista([&] { entradaDe(l, entradas->emplace_back()); });
    });
    return l.terminou();
}

} // namespace Zelvar
