#pragma once

// The backup tests' people and properties, the archive read back with the
// tests' plain reader, and the fixture of a fresh data folder with a way to
// write any archive into it.

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include <optional>
#include <vector>

#include "ApoioArquivosTeste.h"
#include "ApoioFormatos.h"
#include "formats/OdsWriter.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

namespace ApoioBackupTeste {

using namespace Zelvar;
using namespace ApoioFormatos;

inline const QByteArray kManifesto = "quarvel-zelvar.json";

inline PessoaCad pessoa(const QString& id, const QString& nome, const QString& cpf, const QDate& conferido = {})
{
    PessoaCad p;
    p.id = id;
    p.dados.insert("nome", nome);
    if (!cpf.isEmpty())
        p.dados.insert("cpf", cpf);
    p.conferido = conferido;
    return p;
}

inline ImovelCad imovel(const QString& id, const QString& numero, const QString& cns = {})
{
    ImovelCad i;
    i.id = id;
    i.dados.insert("numero", numero);
    if (!cns.isEmpty())
        i.dados.insert("cns", cns);
    return i;
}

inline QJsonObject resumoJson(const ResumoImportacao& r)
{
    return QJsonObject{{"pessoasNovas", r.pessoasNovas},
                       {"pessoasAtualizadas", r.pessoasAtualizadas},
                       {"imoveis", r.imoveis},
                       {"documentos", r.documentos},
                       {"arquivos", r.arquivos}};
}

// Files relative to pasta with their bytes.
inline QMap<QString, QByteArray> relativos(const QString& pasta)
{
    QMap<QString, QByteArray> saida;
    const QMap<QString, QByteArray> todos = conteudo(pasta);
    for (auto it = todos.cbegin(); it != todos.cend(); ++it)
        saida.insert(QDir(pasta).relativeFilePath(it.key()), it.value());
    return saida;
}

// The archive's entries as the tests' plain reader reads them (zlib, not the
// module's ZIP code), in the archive's order; none when it does not read
// whole.
inline OdsWriter::Entradas lidasDoZip(const QString& caminho)
{
    return lerZipSimples(lerBytes(caminho)).value_or(OdsWriter::Entradas());
}

inline QStringList nomesDoZip(const QString& caminho)
{
    QStringList nomes;
    for (const auto& [nome, bytes] : lidasDoZip(caminho))
        nomes << nome;
    return nomes;
}

// The bytes of the archive's entry of that name; nothing when it has none.
inline std::optional<QByteArray> entradaDoZip(const QString& caminho, const QString& nome)
{
    for (const auto& [lido, bytes] : lidasDoZip(caminho))
        if (lido == nome)
            return bytes;
    return std::nullopt;
}

class Backup : public DadosNovos
{
protected:
    QString zip(const QString& nome = "backup.zip") const { return raiz.filePath(nome); }

    // An archive with the manifest first and then the entries.
    QString backupCom(std::vector<EntradaZip> entradas, const QString& nome = "hostil.zip")
    {
        entradas.insert(entradas.begin(), EntradaZip(kManifesto, "{}"));
        escreverBytes(zip(nome), montarZip(entradas));
        return zip(nome);
    }

    // Everything under raiz but the data folder: what an import must never touch.
    QMap<QString, QByteArray> forDaPasta() const
    {
        QMap<QString, QByteArray> fora = conteudo(raiz.path());
        for (auto it = fora.begin(); it != fora.end();)
            it = it.key().startsWith(pasta() + "/") ? fora.erase(it) : std::next(it);
        return fora;
    }

    // A data folder with a registry, a bank entry and its copy, settings
    // and a budget, made through the stores.
    void montarPastaDeOrigem()
    {
        Cadastro c;
        PessoaCad ana = pessoa("p-ana", "Ana Souza", "529.982.247-25", QDate(2024, 3, 1));
        ana.conjuge = "p-bruno";
        ana.documentos = QStringList{"doc-1"};
        PessoaCad bruno = pessoa("p-bruno", "Bruno Souza", "111.444.777-35", QDate(2024, 3, 1));
        bruno.conjuge = "p-ana";
        ImovelCad fazenda = imovel("i-1", "1.234", "03.456-7");
        fazenda.titulares = QStringList{"p-ana", "p-bruno"};
        fazenda.certidao = QDate(2024, 2, 1);
        c.pessoas = {ana, bruno};
        c.imoveis = {fazenda};
        ASSERT_TRUE(gravarCadastro(c));
        escreverBytes(raiz.filePath("certidão.pdf"), "%PDF matrícula 1234");
        EntradaBanco e;
        e.id = "doc-1";
        e.uf = "MG";
        e.numero = "1.234";
        ASSERT_EQ(adicionarAoBanco(e, raiz.filePath("certidão.pdf")), "doc-1");
        ConfigZelvar cfg;
        cfg.servidor = "https://servidor.do.escritorio/v1";
        cfg.validadeMatriculaDias = 45;
        ASSERT_TRUE(gravarConfig(cfg));
        escreverBytes(arquivo("orcamentos/20240101-000000-1000.json"), R"({"formato": "QuarvelZelvarOrcamento"})");
        escreverBytes(arquivo("logo.png"), "png");
        escreverBytes(arquivo(".oculto"), "fica de fora");
    }
};

} // namespace ApoioBackupTeste
