#pragma once

// The backup as it was first built, kept as the oracle of the streaming
// one: export gathers every file's bytes; import reads the archive whole
// with a plain reader of its own (zlib's inflate and CRC-32, not the
// module's ZIP code), writes each new file where the folder has none and
// merges the bank the plain way and the registry with the registry's plain
// merge (CadastroSimples.h).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "ApoioCadastroSimples.h"
#include "ApoioFormatos.h"
#include "formats/OdsWriter.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

namespace BackupSimples {

inline QString raiz()
{
    return QDir::cleanPath(QFileInfo(Zelvar::pastaBase()).absoluteFilePath());
}

// The entries of the archive but the manifest, whose content is the moment
// of the export.
inline OdsWriter::Entradas exportar()
{
    const QDir pasta(raiz());
    OdsWriter::Entradas entradas;
    QDirIterator it(raiz(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString nome = pasta.relativeFilePath(it.fileInfo().absoluteFilePath());
        if (Zelvar::arquivoDeGravacao(QFileInfo(nome).fileName()))
            continue;
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = f.readAll();
        if (nome == "banco/indice.json") {
            QJsonObject indice = QJsonDocument::fromJson(bytes).object();
            QJsonArray documentos = indice.value("documentos").toArray();
            for (qsizetype i = 0; i < documentos.size(); ++i) {
                QJsonObject e = documentos.at(i).toObject();
                const QString arquivo = e.value("arquivo").toString();
                if (arquivo.isEmpty())
                    continue;
                const QString copia = QFileInfo(arquivo).fileName();
                e.insert("arquivo",
                         copia.isEmpty() || copia == "." || copia == ".." ? QString() : "banco/arquivos/" + copia);
                documentos.replace(i, e);
            }
            indice.insert("documentos", documentos);
            bytes = QJsonDocument(indice).toJson(QJsonDocument::Indented);
        }
        entradas.emplace_back(nome, bytes);
    }
    std::sort(entradas.begin(), entradas.end());
    return entradas;
}

// Appends each entry of the backup's index whose id the bank has not seen,
// pointing at its copy under base; how many.
inline int juntarBanco(std::vector<Zelvar::EntradaBanco>& local, const QJsonObject& indice, const QString& base)
{
    int novas = 0;
    for (const QJsonValue& valor : indice.value("documentos").toArray()) {
        Zelvar::EntradaBanco e = Zelvar::EntradaBanco::deJson(valor.toObject());
        const auto mesmoId = [&](const Zelvar::EntradaBanco& outra) { return outra.id == e.id; };
        if (std::any_of(local.begin(), local.end(), mesmoId))
            continue;
        if (!e.arquivo.isEmpty()) {
            const QString copia = e.arquivo.mid(e.arquivo.lastIndexOf('/') + 1);
            e.arquivo =
                copia.isEmpty() || copia == "." || copia == ".." ? QString() : base + "/banco/arquivos/" + copia;
        }
        local.push_back(e);
        ++novas;
    }
    return novas;
}

// Merges the archive's entries into the data folder; the counters. An
// archive the plain reader cannot read merges nothing.
inline Zelvar::ResumoImportacao importar(const QByteArray& arquivo)
{
    Zelvar::ResumoImportacao r;
    const QString base = raiz();
    QJsonObject registro, indice;
    for (const auto& [nome, bytes] : ApoioFormatos::lerZipSimples(arquivo).value_or(OdsWriter::Entradas())) {
        if (nome == "quarvel-zelvar.json")
            continue;
        if (nome == "cadastro/cadastro.json") {
            registro = QJsonDocument::fromJson(bytes).object();
        } else if (nome == "banco/indice.json") {
            indice = QJsonDocument::fromJson(bytes).object();
        } else if (!QFileInfo::exists(base + "/" + nome)) {
            QDir().mkpath(QFileInfo(base + "/" + nome).absolutePath());
            if (Zelvar::gravarInteiro(base + "/" + nome, bytes))
                ++r.arquivos;
        }
    }
    std::vector<Zelvar::EntradaBanco> entradas = Zelvar::banco();
    r.documentos = juntarBanco(entradas, indice, base);
    Zelvar::gravarBanco(entradas);
    Zelvar::Cadastro local = Zelvar::cadastro();
    Zelvar::Simples::juntarCadastroDoBackup(local, Zelvar::Cadastro::deJson(registro), r);
    Zelvar::gravarCadastro(local);
    return r;
}

} // namespace BackupSimples
