#pragma once

#include "storage/pasta/Armazem.h"

#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <vector>

// Records kept one per file in a sub-folder of the data folder (budgets,
// return notes). A file is named by the safe form of the record's
// identifier; the identifier itself is read from the content, and the
// "formato" mark is the only thing that tells a store's file from any other
// file that found its way into the folder. Private to the stores: callers
// use the stores' own functions.
namespace Zelvar {

// The objects of the plain "*.json" files (suffix in any case; no hidden
// files, no sub-folders) of the sub-folder pasta whose "formato" is exactly
// formato, in the order the file system gives. Unreadable, damaged and
// foreign files are left out silently and stay where they are.
std::vector<QJsonObject> objetosDaPasta(const QString& pasta, const QString& formato);

// The object of the file of id in the sub-folder pasta when it holds this
// store's formato and that very identifier under "id"; else empty. Reads
// one file, not the folder.
QJsonObject objetoDaPasta(const QString& pasta, const QString& formato, const QString& id);

// Writes objeto, with formato put under "formato", as the file of id in the
// sub-folder pasta, as gravarJson. A file of that name that holds another
// JSON object (another kind of record, a hand-made file) is not replaced:
// false, and erro says so. A damaged one is kept aside by gravarJson.
bool gravarNaPasta(const QString& pasta, const QString& formato, const QString& id, const QJsonObject& objeto,
                   QString* erro = nullptr);

// Deletes the file of id in the sub-folder pasta, only when it holds this
// store's formato; false with erro when there is no such file, it holds
// something else or the file system refuses.
bool apagarDaPasta(const QString& pasta, const QString& formato, const QString& id, QString* erro = nullptr);

// One store of records of type Registro, which has a text `id`, a const
// paraJson() and a static deJson(QJsonObject).
template <class Registro> struct PastaDeRegistros
{
    QString pasta;   // sub-folder of the data folder
    QString formato; // the mark under "formato" in each file

    // Every record of the store, greatest identifier first: identifiers made
    // by novoId list the newest first. Records with one identifier come in
    // no particular order.
    std::vector<Registro> listar() const
    {
        std::vector<Registro> registros;
        for (const QJsonObject& objeto : objetosDaPasta(pasta, formato))
            registros.push_back(Registro::deJson(objeto));
        std::sort(registros.begin(), registros.end(), [](const Registro& a, const Registro& b) { return a.id > b.id; });
        return registros;
    }

    // The record of that identifier, read from its own file; false, leaving
    // registro alone, when there is none.
    bool ler(const QString& id, Registro& registro) const
    {
        const QJsonObject objeto = objetoDaPasta(pasta, formato, id);
        if (objeto.isEmpty())
            return false;
        registro = Registro::deJson(objeto);
        return true;
    }

    // Saves the record; one without an identifier first receives a new one,
    // kept by the caller's record even when the write fails, so that the
    // next save replaces the same file.
    bool gravar(Registro& registro, QString* erro = nullptr) const
    {
        if (registro.id.isEmpty())
            registro.id = novoId();
        return gravarNaPasta(pasta, formato, registro.id, registro.paraJson(), erro);
    }

    bool apagar(const QString& id, QString* erro = nullptr) const { return apagarDaPasta(pasta, formato, id, erro); }
};

} // namespace Zelvar
