/*
 * Translates between the documents of record cards and the entries of the document bank, in both
 * directions. The two entry builders start from a blank entry and set neither state nor office, so
 * localDoCartorioDoBloco can complete an entry afterwards, in place. On the way back,
 * documentoDoBanco filters the stored fields by kind and role before a card receives them. The
 * functions share no state and work on their arguments alone.
 */
#include "storage/BancoDasFichas.h"

#include "records/Numeros.h"
#include "records/RegrasDasFichas.h"

namespace Zelvar {

EntradaBanco entradaDaFicha(const Documento& documento, Papel papel, const QString& titulo, const QString& imovel)
{
    EntradaBanco e;
    e.tipo = documento.tipo;
    e.numero = documento.campos.value(campoDoNumeroNoBanco(documento.tipo, papel));
    e.cns = documento.campos.value(QStringLiteral("cns"));
    e.comarca = documento.campos.value(QStringLiteral("municipio"));
    e.descricao = titulo;
    e.data = documento.data;
    for (auto it = documento.campos.cbegin(); it != documento.campos.cend(); ++it)
        e.campos.insert(it.key(), it.value());
    if (!imovel.isEmpty())
        e.projetos << imovel;
    return e;
}

EntradaBanco entradaDaLeitura(const DocLido& leitura, const Cartao& cartao, const QString& imovel)
{
    EntradaBanco e;
    e.tipo = TipoDoc::Matricula;
    e.cns = cartao.cns;
    e.numero = cartao.matricula;
    e.descricao = (cartao.dosProprietarios ? QStringLiteral("Imóvel") : QStringLiteral("Confrontante ") + cartao.letra)
                  + QStringLiteral(" · Zelvar +");
    e.data = leitura.data;
    for (auto it = leitura.campos.cbegin(); it != leitura.campos.cend(); ++it)
        e.campos.insert(it.key(), it.value());
    if (!imovel.isEmpty())
        e.projetos << imovel;
    return e;
}

// The CNS is matched by its digits, so "02.547-8" and "025478" are one office. An entry without
// digits returns early: otherwise it would match a block that has no CNS either and take its
// place.
void localDoCartorioDoBloco(EntradaBanco& entrada, const QJsonObject& bloco)
{
    const QString cns = soDigitos(entrada.cns);
    if (cns.isEmpty() || cns != soDigitos(bloco.value(QStringLiteral("cns")).toString()))
        return;
    // Only a blank text is filled, spaces counting as blank; a state or district the entry already
    // has stays.
    if (entrada.uf.trimmed().isEmpty())
        entrada.uf = siglaDaUf(bloco.value(QStringLiteral("estado")).toString());
    if (entrada.comarca.trimmed().isEmpty())
        entrada.comarca = comarcaDoBloco(bloco);
}

QString escolhaDoBanco(const EntradaBanco& entrada)
{
    // What the entry lacks is left out, never shown as empty parentheses.
    QString texto = nomeTipoDoc(entrada.tipo);
    if (!entrada.numero.isEmpty())
        texto += QLatin1Char(' ') + entrada.numero;
    if (!entrada.descricao.isEmpty())
        texto += QStringLiteral(" — ") + entrada.descricao;
    if (entrada.data.isValid())
        texto += QStringLiteral(" (%1)").arg(entrada.data.toString(QStringLiteral("dd/MM/yyyy")));
    return texto;
}

Documento documentoDoBanco(const EntradaBanco& entrada, Papel papel, const QString& id)
{
    Documento d;
    d.id = id;
    d.tipo = entrada.tipo;
    d.arquivo = entrada.arquivo;
    d.data = entrada.data;
    d.origem = QStringLiteral("banco");
    const QStringList permitidos = camposDoTipo(entrada.tipo, papel);
    for (auto it = entrada.campos.begin(); it != entrada.campos.end(); ++it) {
        // A number an entry kept from a reading reads as every reader writes it.
        if (permitidos.contains(it.key()))
            d.campos.insert(it.key(),
                            it.value().isDouble() ? textoDoNumeroLido(it.value().toDouble()) : it.value().toString());
    }
    // Runs after the copy, so a number stored among the fields wins over the entry's own. The test
    // is on the key: a field stored as empty text also stops the fallback. For any other role
    // campo stays empty and nothing is inserted.
    if (entrada.tipo == TipoDoc::Matricula) {
        const QString campo = papel == Papel::Confrontante ? QStringLiteral("imovelNumero")
                              : papel == Papel::Imovel     ? QStringLiteral("matricula")
                                                           : QString();
        if (!campo.isEmpty() && !d.campos.contains(campo))
            d.campos.insert(campo, entrada.numero);
    }
    // Must come after the loop, since insert overwrites the value the loop may have copied.
    if (!entrada.cns.isEmpty() && permitidos.contains(QStringLiteral("cns")))
        d.campos.insert(QStringLiteral("cns"), entrada.cns);
    return d;
}

} // namespace Zelvar
