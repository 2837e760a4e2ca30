#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <random>
#include <sys/time.h>

#include "ApoioArquivosTeste.h"
#include "ApoioBackupSimples.h"
#include "ApoioBackupTeste.h"
#include "ApoioFerramentas.h"
#include "ApoioFormatos.h"
#include "formats/OdsWriter.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/Cadastro.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

namespace {

using namespace Zelvar;
using namespace ApoioFormatos;
using namespace ApoioBackupTeste;

const QString kScriptPython = QStringLiteral(ZELVAR_RAIZ "/tests/formats/zips_do_python.py");

QJsonObject resumo(int novas, int atualizadas, int imoveis, int documentos, int arquivos)
{
    ResumoImportacao r;
    r.pessoasNovas = novas;
    r.pessoasAtualizadas = atualizadas;
    r.imoveis = imoveis;
    r.documentos = documentos;
    r.arquivos = arquivos;
    return resumoJson(r);
}

TEST_F(Backup, pastaVaziaDaSoOManifesto)
{
    int total = -1;
    QString erro;
    ASSERT_TRUE(exportarZelvar(zip(), &erro, &total)) << erro.toStdString();
    EXPECT_EQ(total, 1); // what the user sees who opens the archive
    const OdsWriter::Entradas lidas = lidasDoZip(zip());
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].first, kManifesto);
    const QJsonObject m = QJsonDocument::fromJson(lidas[0].second).object();
    EXPECT_EQ(m["formato"], "Quarvel Zelvar");
    EXPECT_EQ(m["versao"], 1);
    EXPECT_TRUE(QDateTime::fromString(m["exportado"].toString(), Qt::ISODate).isValid());
    EXPECT_FALSE(QFileInfo::exists(zip() + ".parcial"));
}

// unzip and Python's zipfile accept the archive, its CRCs and its names,
// the manifest first.
TEST_F(Backup, unzipEZipfileDoPythonAceitamOBackup)
{
    if (!temPrograma("unzip") || !temPrograma(kPython))
        FALTA_FERRAMENTA("unzip ou python3 ausente");
    montarPastaDeOrigem();
    int total = 0;
    QString erro;
    ASSERT_TRUE(exportarZelvar(zip(), &erro, &total)) << erro.toStdString();
    const Execucao unzip = rodar("unzip", {"-t", zip()});
    EXPECT_EQ(unzip.codigo, 0) << unzip.saida.toStdString();
    const Execucao python = rodar(kPython, {kScriptPython, "conferir", zip()});
    ASSERT_EQ(python.codigo, 0) << python.saida.toStdString();
    const QJsonArray nomes = QJsonDocument::fromJson(python.saida.toUtf8()).array();
    ASSERT_EQ(nomes.size(), total);
    EXPECT_EQ(nomes[0].toObject()["nome"].toString(), QString(kManifesto));
}

// Export on one computer, import into an empty folder on another: the same
// registry, the same files, and the bank's entries pointing at their copies
// in the new folder.
TEST_F(Backup, exportarEImportarNumaPastaVaziaReproduzTudo)
{
    montarPastaDeOrigem();
    const Cadastro original = cadastro();
    const QMap<QString, QByteArray> arquivosDeOrigem = relativos(pasta());
    int total = 0;
    QString erro;
    ASSERT_TRUE(exportarZelvar(zip(), &erro, &total)) << erro.toStdString();
    EXPECT_EQ(total, arquivosDeOrigem.size()); // the hidden file stays out, the manifest is in

    const QStringList nomes = nomesDoZip(zip());
    ASSERT_EQ(nomes.size(), total);
    EXPECT_EQ(nomes[0], kManifesto);
    EXPECT_FALSE(nomes.contains(".oculto"));
    const std::optional<QByteArray> indice = entradaDoZip(zip(), "banco/indice.json");
    ASSERT_TRUE(indice.has_value());
    EXPECT_EQ(QJsonDocument::fromJson(*indice)["documentos"][0]["arquivo"], "banco/arquivos/doc-1.pdf");

    const QString nova = raiz.filePath("outro computador/Zelvar");
    PastaDoModulo outroComputador(nova.toUtf8());
    ResumoImportacao r;
    ASSERT_TRUE(importarZelvar(zip(), &erro, &r)) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // Registry and index are merged, not copied; the manifest is no document.
    EXPECT_EQ(resumoJson(r), resumo(2, 0, 1, 1, total - 3));

    EXPECT_EQ(cadastro().paraJson(), original.paraJson());
    const std::vector<EntradaBanco> doBanco = banco();
    ASSERT_EQ(doBanco.size(), 1u);
    EXPECT_EQ(doBanco[0].arquivo, nova + "/banco/arquivos/doc-1.pdf");
    EXPECT_EQ(lerBytes(doBanco[0].arquivo), "%PDF matrícula 1234");
    QMap<QString, QByteArray> esperados = arquivosDeOrigem;
    esperados.remove(".oculto");
    esperados.remove("banco/indice.json");
    QMap<QString, QByteArray> importados = relativos(nova);
    importados.remove("banco/indice.json");
    EXPECT_EQ(importados.keys(), esperados.keys());
    for (const char* nome : {"logo.png", "orcamentos/20240101-000000-1000.json", "banco/arquivos/doc-1.pdf"})
        EXPECT_EQ(importados.value(nome), esperados.value(nome)) << nome;
    // The settings came over, but not the service address.
    EXPECT_EQ(config().validadeMatriculaDias, 45);
    EXPECT_EQ(config().servidor, kServidorPadrao);

    // A second import finds everything again.
    ResumoImportacao segunda;
    ASSERT_TRUE(importarZelvar(zip(), &erro, &segunda)) << erro.toStdString();
    EXPECT_EQ(resumoJson(segunda), resumo(0, 0, 0, 0, 0));
    EXPECT_EQ(cadastro().paraJson(), original.paraJson());
    EXPECT_EQ(banco().size(), 1u);
}

TEST_F(Backup, juntaPessoasPelaDataDeConferenciaEImoveisPelosDigitos)
{
    Cadastro doBackup;
    PessoaCad antiga = pessoa("b-1", "Carla Lima", "529.982.247-25", QDate(2023, 1, 1));
    antiga.dados.insert("rg", "MG-1");
    antiga.dados.insert("profissao", "engenheira");
    PessoaCad recente = pessoa("b-2", "Davi Reis", "111.444.777-35", QDate(2025, 1, 1));
    recente.dados.insert("rg", "SP-2");
    recente.dados.insert("profissao", "");
    PessoaCad conjuge1 = pessoa("b-3", "Elisa Prado", "");
    conjuge1.conjuge = "b-4";
    PessoaCad conjuge2 = pessoa("b-4", "Fábio Prado", "");
    conjuge2.conjuge = "b-3";
    PessoaCad mesmoId = pessoa("l-1", "Gustavo Alves", "");
    ImovelCad ponto = imovel("bi-1", "12.345");
    ponto.titulares = QStringList{"b-1", "sem-mapa"};
    ponto.certidao = QDate(2024, 6, 1);
    doBackup.pessoas = {antiga, recente, conjuge1, conjuge2, mesmoId};
    doBackup.imoveis = {ponto};

    Cadastro local;
    PessoaCad carla = pessoa("l-1", "Carla Lima", "52998224725", QDate(2024, 1, 1));
    carla.dados.insert("rg", "");
    carla.dados.insert("profissao", "advogada");
    PessoaCad davi = pessoa("l-2", "Davi Reis", "11144477735", QDate(2024, 1, 1));
    davi.dados.insert("rg", "antigo");
    davi.dados.insert("profissao", "agrônomo");
    ImovelCad matricula = imovel("li-1", "12345", "03.456-7");
    matricula.certidao = QDate(2023, 1, 1);
    local.pessoas = {carla, davi};
    local.imoveis = {matricula};
    ASSERT_TRUE(gravarCadastro(local));

    const QString arquivoZip =
        backupCom({EntradaZip("cadastro/cadastro.json", QJsonDocument(doBackup.paraJson()).toJson())});
    ResumoImportacao r;
    QString erro;
    ASSERT_TRUE(importarZelvar(arquivoZip, &erro, &r)) << erro.toStdString();
    EXPECT_EQ(resumoJson(r), resumo(3, 1, 0, 0, 0));

    Cadastro depois = cadastro();
    ASSERT_EQ(depois.pessoas.size(), 5u);
    // Older in the backup: only the empty local value is filled.
    EXPECT_EQ(depois.pessoas[0].dados.value("rg"), "MG-1");
    EXPECT_EQ(depois.pessoas[0].dados.value("profissao"), "advogada");
    EXPECT_EQ(depois.pessoas[0].conferido, QDate(2024, 1, 1));
    // Newer: its non-empty values win, the empty one does not erase.
    EXPECT_EQ(depois.pessoas[1].dados.value("rg"), "SP-2");
    EXPECT_EQ(depois.pessoas[1].dados.value("profissao"), "agrônomo");
    EXPECT_EQ(depois.pessoas[1].conferido, QDate(2025, 1, 1));
    // New spouses linked by their new local ids; a taken id gets a new one.
    const PessoaCad& elisa = depois.pessoas[2];
    const PessoaCad& fabio = depois.pessoas[3];
    EXPECT_EQ(elisa.conjuge, fabio.id);
    EXPECT_EQ(fabio.conjuge, elisa.id);
    EXPECT_NE(depois.pessoas[4].id, "l-1");
    EXPECT_TRUE(depois.pessoas[4].id.endsWith("-p4")) << depois.pessoas[4].id.toStdString();
    // The property matched by digits whatever its office; not newer, so its
    // holders stay, but the later certificate date is taken.
    ASSERT_EQ(depois.imoveis.size(), 1u);
    EXPECT_TRUE(depois.imoveis[0].titulares.isEmpty());
    EXPECT_EQ(depois.imoveis[0].certidao, QDate(2024, 6, 1));
}

TEST_F(Backup, bancoSoGanhaEntradasDeIdsNovos)
{
    EntradaBanco local;
    local.id = "mesmo";
    local.descricao = "local";
    ASSERT_TRUE(gravarBanco({local}));
    EntradaBanco igual = local;
    igual.descricao = "do backup";
    EntradaBanco nova;
    nova.id = "nova";
    nova.uf = "SP";
    nova.arquivo = "C:/Users/eng/Zelvar/banco/arquivos/nova.pdf";
    const QJsonObject indice{{"documentos", QJsonArray{igual.paraJson(), nova.paraJson()}}};
    const QString arquivoZip = backupCom({EntradaZip("banco/indice.json", QJsonDocument(indice).toJson())});
    ResumoImportacao r;
    ASSERT_TRUE(importarZelvar(arquivoZip, nullptr, &r));
    EXPECT_EQ(r.documentos, 1);
    const std::vector<EntradaBanco> depois = banco();
    ASSERT_EQ(depois.size(), 2u);
    EXPECT_EQ(depois[0].descricao, "local");
    EXPECT_EQ(depois[1].id, "nova");
    EXPECT_EQ(depois[1].arquivo, QDir::cleanPath(QFileInfo(pasta()).absoluteFilePath()) + "/banco/arquivos/nova.pdf");
}

// What an import brings besides people and documents is said by name: the
// settings and the paid readings of return notes a fresh folder had none of.
// The same backup again brings nothing more, and says nothing more.
TEST_F(Backup, importacaoDizAsLojasQueTrouxe)
{
    const QString arquivoZip =
        backupCom({EntradaZip("config.json", R"({"validadeMatriculaDias": 45})"),
                   EntradaZip("leiturasDasNotas.json", R"({"leituras": {"ab": {"texto": "nota"}}})"),
                   EntradaZip("notas/ok.txt", "ok")});
    const QString soPessoas = "Importado: 0 pessoa(s) nova(s), 0 atualizada(s), 0 imóvel(is), 0 documento(s) no banco. "
                              "Nada do que já existia foi apagado.";
    ResumoImportacao r;
    QString erro;
    ASSERT_TRUE(importarZelvar(arquivoZip, &erro, &r)) << erro.toStdString();
    EXPECT_EQ(r.arquivos, 3);
    EXPECT_EQ(textoDaImportacao(r), soPessoas
                                        + " Vieram do backup, onde esta pasta não tinha: as configurações e as "
                                          "leituras já pagas das notas devolutivas.");
    r = ResumoImportacao();
    ASSERT_TRUE(importarZelvar(arquivoZip, &erro, &r)) << erro.toStdString();
    EXPECT_EQ(textoDaImportacao(r), soPessoas);
}

// A number pasted from a file with a byte-order mark: the index the backup
// rewrites carries the U+FEFF escaped, and the import keeps it.
TEST_F(Backup, marcaDeOrdemNoIndiceDoBancoAtravessaOBackup)
{
    const QString bom(QChar(0xFEFF));
    escreverBytes(raiz.filePath("certidão.pdf"), "%PDF");
    EntradaBanco e;
    e.id = "doc-1";
    e.numero = bom + "1.234";
    ASSERT_EQ(adicionarAoBanco(e, raiz.filePath("certidão.pdf")), "doc-1");
    QString erro;
    ASSERT_TRUE(exportarZelvar(zip(), &erro)) << erro.toStdString();
    const std::optional<QByteArray> indice = entradaDoZip(zip(), "banco/indice.json");
    ASSERT_TRUE(indice.has_value());
    EXPECT_TRUE(indice->contains(R"("\ufeff1.234")")) << indice->constData();
    EXPECT_FALSE(indice->contains("\xEF\xBB\xBF"));
    PastaDoModulo outroComputador(raiz.filePath("outro computador/Zelvar").toUtf8());
    ASSERT_TRUE(importarZelvar(zip(), &erro)) << erro.toStdString();
    ASSERT_EQ(banco().size(), 1u);
    EXPECT_EQ(banco()[0].numero, bom + "1.234");
}

// Files of many sizes in nested folders (accents, blanks, empty files, a few
// of megabytes), a registry of 300 people and 120 properties, a bank of 200
// entries with their copies (three of them without a usable file name), and
// the lock files and save-file leftovers writes leave. With parte > 1 only
// that fraction of the bank and of the files, so that a backup of a whole
// folder brings the rest.
void montarPastaGrande(const QString& base, int semente, int parte = 1)
{
    std::mt19937 gerador(semente);
    auto bytes = [&](int n) { return ApoioFormatos::aleatorio(n, gerador()); };
    Cadastro c;
    for (int i = 0; i < 300; ++i) {
        PessoaCad p = pessoa(QString("p-%1-%2").arg(semente).arg(i), QString("Pessoa %1 Conceição").arg(i % 260),
                             QString(), QDate(2020 + i % 5, 1 + i % 12, 1));
        p.dados.insert("profissao", i % 7 ? QString("lavrador %1").arg(semente) : QString());
        c.pessoas.push_back(p);
    }
    for (int i = 0; i < 120; ++i) {
        ImovelCad m = imovel(QString("i-%1-%2").arg(semente).arg(i), QString::number(1000 + i * 7));
        m.titulares = QStringList{c.pessoas[size_t(i)].id};
        c.imoveis.push_back(m);
    }
    ASSERT_TRUE(gravarCadastro(c));
    std::vector<EntradaBanco> entradas;
    for (int i = 0; i < 200 / parte; ++i) {
        EntradaBanco e;
        e.id = QString("doc-%1").arg(i);
        e.numero = QString::number(i);
        e.data = QDate(2024, 1, 1).addDays(i);
        e.descricao = QString("certidão %1").arg(i);
        e.arquivo = base + QString("/banco/arquivos/doc-%1.pdf").arg(i);
        if (i < 3)
            e.arquivo = QStringList{"", "C:/Users/eng/..", "/home/eng/banco/"}[i];
        else
            escreverBytes(e.arquivo, bytes(int(gerador() % 40000)));
        entradas.push_back(e);
    }
    ASSERT_TRUE(gravarBanco(entradas));
    for (int i = 0; i < 400 / parte; ++i)
        escreverBytes(
            base + QString("/%1/arquivo %2 ção.json").arg(i % 2 ? "orcamentos" : "devolutivas/sub pasta").arg(i),
            bytes(i % 50 ? int(gerador() % 20000) : 0));
    for (int i = 0; i < 3; ++i)
        escreverBytes(base + QString("/anexos/grande-%1.bin").arg(i), bytes(3 * 1024 * 1024 + i));
    escreverBytes(base + "/cadastro/cadastro.json.trava", "12345");
    escreverBytes(base + "/banco/.indice.json.zelvar-WfNaqN", "{");
    escreverBytes(base + "/orcamentos/.x.json.zelvar-q1W2e3", "{");
}

// The same folder exported the old way and the streaming way holds the
// same entries; imported the two ways into two folders holding the same
// earlier data, it gives the same files, registry, bank and counters.
TEST_F(Backup, idaEVoltaDeUmaPastaGrandeComoAntes)
{
    montarPastaGrande(pasta(), 1);
    const OdsWriter::Entradas esperadas = BackupSimples::exportar();
    int total = 0;
    QString erro;
    ASSERT_TRUE(exportarZelvar(zip(), &erro, &total)) << erro.toStdString();
    // Read by the plain reader, not the module's.
    OdsWriter::Entradas lidas = lidasDoZip(zip());
    ASSERT_FALSE(lidas.empty());
    EXPECT_EQ(lidas.front().first, kManifesto);
    EXPECT_EQ(total, int(lidas.size()));
    lidas.erase(lidas.begin());
    std::sort(lidas.begin(), lidas.end());
    ASSERT_EQ(lidas.size(), esperadas.size());
    for (size_t i = 0; i < lidas.size(); ++i) {
        EXPECT_EQ(lidas[i].first, esperadas[i].first);
        EXPECT_TRUE(lidas[i].second == esperadas[i].second) << lidas[i].first.toStdString();
    }
    for (const auto& [nome, bytes] : lidas)
        EXPECT_FALSE(nome.endsWith(".trava") || nome.endsWith(".WfNaqN") || nome.endsWith(".q1W2e3"))
            << nome.toStdString();

    const QString novo = raiz.filePath("novo/Zelvar"), antigo = raiz.filePath("antigo/Zelvar");
    ResumoImportacao pelaNova, pelaAntiga;
    for (const QString& destino : {novo, antigo}) {
        PastaDoModulo outro(destino.toUtf8());
        montarPastaGrande(destino, 2, 3); // other people, some of the bank ids and file names
        escreverBytes(destino + "/orcamentos/arquivo 1 ção.json", "o local fica");
        if (destino == novo)
            ASSERT_TRUE(importarZelvar(zip(), &erro, &pelaNova)) << erro.toStdString();
        else
            pelaAntiga = BackupSimples::importar(lerBytes(zip()));
    }
    EXPECT_EQ(resumoJson(pelaNova), resumoJson(pelaAntiga));
    EXPECT_GT(pelaNova.arquivos, 0);
    QMap<QString, QByteArray> daNova = relativos(novo), daAntiga = relativos(antigo);
    const QByteArray indiceNovo = daNova.take("banco/indice.json"), indiceAntigo = daAntiga.take("banco/indice.json");
    // The import takes the stores' locks, which clears the abandoned lock and
    // save files the folder held before; the old way took none.
    for (auto* arquivos : {&daNova, &daAntiga})
        arquivos->removeIf([](const auto& par) { return arquivoDeGravacao(QFileInfo(par.key()).fileName()); });
    EXPECT_EQ(daNova.keys(), daAntiga.keys());
    EXPECT_TRUE(daNova == daAntiga);
    EXPECT_EQ(QString::fromUtf8(indiceNovo).replace(novo, "RAIZ"),
              QString::fromUtf8(indiceAntigo).replace(antigo, "RAIZ"));
    EXPECT_EQ(lerBytes(novo + "/orcamentos/arquivo 1 ção.json"), "o local fica");
}

// Answering false to the progress stops an export (no archive; an older one
// of the same name stays) or an import (nothing changes) at any file; the
// progress counts every file once, in order.
TEST_F(Backup, cancelarEmCadaFaseNaoDeixaNada)
{
    montarPastaGrande(pasta(), 1);
    ASSERT_TRUE(exportarZelvar(zip()));
    const QByteArray backup = lerBytes(zip());
    const int entradas = int(nomesDoZip(zip()).size());
    std::vector<std::pair<int, int>> chamadas;
    ASSERT_TRUE(exportarZelvar(zip("outro.zip"), nullptr, nullptr, [&](int feitos, int total) {
        chamadas.emplace_back(feitos, total);
        return true;
    }));
    ASSERT_EQ(int(chamadas.size()), entradas - 1);
    for (size_t i = 0; i < chamadas.size(); ++i)
        EXPECT_EQ(chamadas[i], std::make_pair(int(i) + 1, entradas - 1));

    for (int parar : {1, entradas / 2, entradas - 1}) {
        QString erro;
        int total = -1;
        EXPECT_FALSE(exportarZelvar(zip(), &erro, &total, [&](int feitos, int) { return feitos < parar; }));
        EXPECT_EQ(erro, "Exportação cancelada; nenhum arquivo foi gravado.");
        EXPECT_EQ(total, -1);
        EXPECT_TRUE(lerBytes(zip()) == backup) << parar;
        EXPECT_FALSE(QFileInfo::exists(zip() + ".parcial"));
    }

    PastaDoModulo outro(raiz.filePath("outro/Zelvar").toUtf8());
    montarPastaGrande(pasta(), 2);
    const QMap<QString, QByteArray> antes = conteudo(pasta());
    for (int parar : {1, entradas / 2, entradas}) {
        QString erro;
        ResumoImportacao r;
        int ultima = 0;
        EXPECT_FALSE(importarZelvar(zip(), &erro, &r, [&](int feitos, int total) {
            EXPECT_EQ(total, entradas);
            EXPECT_EQ(feitos, ultima + 1);
            ultima = feitos;
            return feitos < parar;
        }));
        EXPECT_EQ(ultima, parar);
        EXPECT_EQ(erro, "Importação cancelada; nada foi alterado.");
        EXPECT_EQ(r.arquivos, 0);
        EXPECT_TRUE(conteudo(pasta()) == antes) << parar;
    }
    EXPECT_EQ(QDir(pasta())
                  .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                  .filter(QRegularExpression("^\\.")),
              QStringList());
}

// A bank entry whose file is "..", a folder or nothing comes in without a
// copy, counted, with its number, date and fields; an export writes it so.
TEST_F(Backup, entradaDoBancoSemArquivoDeVerdadeEntraSemCopia)
{
    QJsonArray documentos;
    const QStringList arquivos = {"C:/Users/eng/Zelvar/banco/arquivos/..", "banco/arquivos/", "", "..",
                                  "banco/arquivos/a.pdf"};
    for (int i = 0; i < arquivos.size(); ++i) {
        EntradaBanco e;
        e.id = QString("e-%1").arg(i);
        e.numero = QString::number(100 + i);
        e.data = QDate(2024, 5, 1 + i);
        e.descricao = "escritura";
        e.arquivo = arquivos[i];
        documentos.append(e.paraJson());
    }
    const QString arquivoZip =
        backupCom({EntradaZip("banco/indice.json", QJsonDocument(QJsonObject{{"documentos", documentos}}).toJson()),
                   EntradaZip("banco/arquivos/a.pdf", "%PDF")});
    ResumoImportacao r;
    QString erro;
    ASSERT_TRUE(importarZelvar(arquivoZip, &erro, &r)) << erro.toStdString();
    EXPECT_EQ(r.documentos, 5);
    EXPECT_EQ(r.arquivos, 1);
    const std::vector<EntradaBanco> depois = banco();
    ASSERT_EQ(depois.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(depois[size_t(i)].id, QString("e-%1").arg(i));
        EXPECT_EQ(depois[size_t(i)].numero, QString::number(100 + i));
        EXPECT_EQ(depois[size_t(i)].data, QDate(2024, 5, 1 + i));
        EXPECT_EQ(depois[size_t(i)].descricao, "escritura");
        EXPECT_EQ(depois[size_t(i)].arquivo.isEmpty(), i < 4) << depois[size_t(i)].arquivo.toStdString();
    }
    EXPECT_EQ(QDir(arquivo("banco/arquivos")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"a.pdf"});

    // Stored so by an older version: the export's index gives them no file.
    gravarBanco(std::vector<EntradaBanco>{EntradaBanco::deJson(documentos[0].toObject()),
                                          EntradaBanco::deJson(documentos[1].toObject())});
    ASSERT_TRUE(exportarZelvar(zip("de-volta.zip")));
    const std::optional<QByteArray> indice = entradaDoZip(zip("de-volta.zip"), "banco/indice.json");
    ASSERT_TRUE(indice.has_value());
    const QJsonArray devolvidas = QJsonDocument::fromJson(*indice)["documentos"].toArray();
    ASSERT_EQ(devolvidas.size(), 2);
    for (const QJsonValue& e : devolvidas)
        EXPECT_EQ(e["arquivo"], "");
}

// A store's file named in another case ("banco/indice.Json") is no store
// and no file of the folder: on a disk that ignores case it would be the
// store, and kept beside it here, the next export carries it first and the
// import after that takes it for the store and loses the bank.
TEST_F(Backup, lojaNomeadaEmOutraCaixaNaoTomaOLugarDaLoja)
{
    EntradaBanco e;
    e.id = "doc-1";
    e.numero = "1.234";
    e.descricao = "matrícula";
    const QByteArray indice = QJsonDocument(QJsonObject{{"documentos", QJsonArray{e.paraJson()}}}).toJson();
    const QByteArray vazio = R"({"documentos": []})";
    const QString arquivoZip =
        backupCom({EntradaZip("banco/indice.Json", vazio), EntradaZip("banco/indice.json", indice),
                   EntradaZip("Escritorio.json", "{}"), EntradaZip("notas/a.txt", "a")});
    for (const char* pastaNova : {"", "outro computador/Zelvar"}) {
        SCOPED_TRACE(pastaNova);
        std::optional<PastaDoModulo> outra;
        if (*pastaNova)
            outra.emplace(raiz.filePath(pastaNova).toUtf8());
        QString nota;
        ASSERT_TRUE(importarZelvar(*pastaNova ? zip("de-volta.zip") : arquivoZip, &nota)) << nota.toStdString();
        ASSERT_EQ(banco().size(), 1u);
        EXPECT_EQ(banco()[0].numero, "1.234");
        EXPECT_FALSE(relativos(pasta()).contains("banco/indice.Json"));
        EXPECT_FALSE(relativos(pasta()).contains("Escritorio.json"));
        EXPECT_TRUE(relativos(pasta()).contains("notas/a.txt"));
        if (!*pastaNova) {
            EXPECT_EQ(nota, "2 arquivos do backup não foram importados: banco/indice.Json, Escritorio.json.");
            ASSERT_TRUE(exportarZelvar(zip("de-volta.zip"), &nota)) << nota.toStdString();
        }
    }
}

// Lock files and what a killed write left beside a store stay on this
// computer: an export leaves them out (naming an older version's save
// file, whose form a person's file may have), an import never writes one.
TEST_F(Backup, travasESobrasDeGravacaoNuncaViajam)
{
    escreverBytes(arquivo("cadastro/cadastro.json.trava"), "123");
    escreverBytes(arquivo(".escritorio.json.zelvar-WfNaqN"), "{");
    escreverBytes(arquivo("escritorio.json.WfNaqN"), "{");
    escreverBytes(arquivo("escritorio.json"), "{}");
    mudarHora(arquivo("escritorio.json"), 60);
    escreverBytes(arquivo("orcamentos/a.json"), "{}");
    escreverBytes(arquivo("orcamentos/relatorio.backup"), "fica: só um ponto");
    int total = 0;
    QString mensagem;
    ASSERT_TRUE(exportarZelvar(zip(), &mensagem, &total));
    EXPECT_EQ(nomesDoZip(zip()), QStringList({QString(kManifesto), "escritorio.json", "orcamentos/a.json",
                                              "orcamentos/relatorio.backup"}));
    EXPECT_EQ(mensagem, "1 arquivo não foi para o backup: escritorio.json.WfNaqN.");

    const QString outraPasta = raiz.filePath("outro/Zelvar");
    PastaDoModulo outro(outraPasta.toUtf8());
    const QString hostil =
        backupCom({EntradaZip("config.json.trava", "1"), EntradaZip("notas/.a.txt.zelvar-Ab12Cd", "{"),
                   EntradaZip("cadastro/.cadastro.json.zelvar-aaaaaa", "{"), EntradaZip("notas/a.txt", "a")});
    ResumoImportacao r;
    ASSERT_TRUE(importarZelvar(hostil, nullptr, &r));
    EXPECT_EQ(r.arquivos, 1);
    EXPECT_EQ(relativos(outraPasta).keys(),
              QStringList({"banco/indice.json", "cadastro/cadastro.json", "notas/a.txt"}));
}

// The staging folder an import killed midway left is removed by a later
// import once it is a day old; a younger one may be another import's.
TEST_F(Backup, preparoDeImportacaoMortaSaiUmDiaDepois)
{
    escreverBytes(arquivo(".importacao-AbC123/notas/a.txt"), "meio");
    escreverBytes(arquivo(".importacao-XyZ789/notas/b.txt"), "agora");
    const timeval ontem[2] = {{::time(nullptr) - 2 * 86400, 0}, {::time(nullptr) - 2 * 86400, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(arquivo(".importacao-AbC123")).constData(), ontem), 0);
    ASSERT_TRUE(importarZelvar(backupCom({EntradaZip("notas/c.txt", "c")})));
    EXPECT_FALSE(QFileInfo::exists(arquivo(".importacao-AbC123")));
    EXPECT_EQ(lerBytes(arquivo(".importacao-XyZ789/notas/b.txt")), "agora");
    EXPECT_EQ(lerBytes(arquivo("notas/c.txt")), "c");
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
