#pragma once

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "ApoioImprimirZelvar.h"
#include "records/Documentos.h"
#include "records/Vagas.h"
#include "storage/pasta/Armazem.h"

namespace Zelvar {

// A document of the given kind with the given field values.
inline Documento doc(TipoDoc tipo, std::initializer_list<std::pair<QString, QString>> campos, bool conjuge = false)
{
    Documento d;
    d.tipo = tipo;
    d.conjuge = conjuge;
    for (const auto& [k, v] : campos)
        d.campos.insert(k, v);
    return d;
}

// The card's deed slot read, as a reading of its own deed leaves it.
inline void marcarMatriculaLida(Cartao& c)
{
    for (Vaga& v : c.vagas) {
        if (v.titular < 0)
            v.lida = true;
    }
}

// A card's analysis remarks as "nível: texto".
inline QStringList textosDaAnalise(const std::vector<ItemAnalise>& itens)
{
    QStringList t;
    for (const ItemAnalise& i : itens)
        t << chaveDoNivel(i.nivel) + QStringLiteral(": ") + i.texto;
    return t;
}

// A card of that role and title at that row of the host's table (-1: none);
// with idDoc, holding an RG of that id.
inline Ficha cartao(Papel papel, const QString& titulo, int indice, const QString& idDoc = {})
{
    Ficha f;
    f.papel = papel;
    f.titulo = titulo;
    f.indiceGeo = indice;
    if (!idDoc.isEmpty()) {
        Documento d = doc(TipoDoc::Rg, {{"nome", titulo}});
        d.id = idDoc;
        f.documentos.push_back(d);
    }
    return f;
}

inline QJsonArray jsonArray(const char* texto)
{
    return QJsonDocument::fromJson(texto).array();
}

// One of the example readings the stand-in service also answers with.
inline QJsonObject amostra(const char* nome)
{
    QFile f(QStringLiteral(ZELVAR_RAIZ "/platform/samples/servico/") + QString::fromLatin1(nome));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "amostra ausente: " << nome;
        return {};
    }
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Tests that set how long a deed certificate stays valid; the settings go
// at the end.
class ComValidade : public ::testing::Test
{
protected:
    void TearDown() override { QFile::remove(pastaBase() + "/config.json"); }

    static void validade(int dias)
    {
        ConfigZelvar cfg = config();
        cfg.validadeMatriculaDias = dias;
        ASSERT_TRUE(gravarConfig(cfg));
    }
};
} // namespace Zelvar
