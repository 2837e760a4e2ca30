#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <thread>
#include <vector>

#include "registry_rules/anonimizacao/VocabularioInterno.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

struct Caso
{
    const char* palavra;
    ClasseDaPalavra classe;
    const char* porque;
};

const char* nomeDa(ClasseDaPalavra classe)
{
    switch (classe) {
    case ClasseDaPalavra::Comum:
        return "Comum";
    case ClasseDaPalavra::Verbal:
        return "Verbal";
    case ClasseDaPalavra::Desconhecida:
        break;
    }
    return "Desconhecida";
}

void conferir(const std::vector<Caso>& casos)
{
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.palavra) + ": " + c.porque);
        EXPECT_STREQ(nomeDa(classeDaPalavra(QString::fromUtf8(c.palavra))), nomeDa(c.classe));
    }
}

// What the dictionary makes of a word decides whether a run in capitals is a
// sentence or a name: a plural or a participle read as a verb, or a name
// read as an ordinary word, changes what leaves the office.
TEST(Vocabulario, classeDaPalavraDasFormasSimplesFlexionadasEDesconhecidas)
{
    conferir({
        {"PRAZO", ClasseDaPalavra::Comum, "forma simples"},
        {"PRAZOS", ClasseDaPalavra::Comum, "plural"},
        {"CERTIDÕES", ClasseDaPalavra::Comum, "plural que troca o fim da palavra"},
        {"AUTENTICADA", ClasseDaPalavra::Verbal, "particípio: uma forma do verbo"},
        {"APRESENTADAS", ClasseDaPalavra::Verbal, "particípio no feminino plural"},
        {"RECONHECIDA", ClasseDaPalavra::Verbal, "particípio com prefixo"},
        {"APRESENTAR", ClasseDaPalavra::Verbal, "infinitivo"},
        {"COPIAR", ClasseDaPalavra::Verbal, "infinitivo de um verbo cujo substantivo é comum"},
        {"RECONHECER", ClasseDaPalavra::Verbal, "infinitivo com prefixo"},
        {"LUGAR", ClasseDaPalavra::Comum, "substantivo terminado em r, que não é infinitivo"},
        {"APRESENTOU", ClasseDaPalavra::Verbal, "verbo conjugado"},
        {"PROCURADORA", ClasseDaPalavra::Comum, "adjetivo em -dor derivado de um verbo"},
        {"REQUERIMENTOS", ClasseDaPalavra::Comum, "substantivo derivado de um verbo, no plural"},
        {"REAVALIAÇÕES", ClasseDaPalavra::Comum, "prefixo e plural"},
        {"SOROCABA", ClasseDaPalavra::Desconhecida, "nome próprio do dicionário"},
        {"ZULEIDE", ClasseDaPalavra::Desconhecida, "palavra que o dicionário não tem"},
        {"MARIA", ClasseDaPalavra::Desconhecida, "prenome que o dicionário tem como palavra"},
        {"COPIA ", ClasseDaPalavra::Desconhecida, "só letras são lidas"},
        {"SÓCIA-GERENTE", ClasseDaPalavra::Desconhecida, "hífen: cada parte é lida por quem a separa"},
        {"", ClasseDaPalavra::Desconhecida, "vazio"},
    });
}

// A note written all in capitals is a note of words: every inflected form
// the dictionary's affixes make is one, in any case, with its accents or
// typed without them.
TEST(Vocabulario, formasFlexionadasEmQualquerCasoComOuSemAcento)
{
    conferir({
        {"DEVERÃO", ClasseDaPalavra::Verbal, "futuro em maiúsculas com acento"},
        {"DEVERAO", ClasseDaPalavra::Verbal, "o mesmo sem acento"},
        {"SOLICITAMOS", ClasseDaPalavra::Verbal, "primeira pessoa do plural"},
        {"Encaminharíamos", ClasseDaPalavra::Verbal, "condicional, com inicial maiúscula"},
        {"REQUERIMENTO", ClasseDaPalavra::Comum, "substantivo derivado"},
        {"INFORMAÇÕES", ClasseDaPalavra::Comum, "cedilha e til"},
        {"INFORMACOES", ClasseDaPalavra::Comum, "cedilha e til omitidos"},
        {"ACUCAR", ClasseDaPalavra::Comum, "cedilha antes de u omitida, com o acento"},
        {"certidoes", ClasseDaPalavra::Comum, "em minúsculas, sem cedilha nem til"},
        {"PrAzO", ClasseDaPalavra::Comum, "maiúsculas e minúsculas misturadas"},
        {"COPIA", ClasseDaPalavra::Comum, "sem acento: também é \"cópia\", substantivo"},
        {"cópia", ClasseDaPalavra::Comum, "em minúsculas"},
        {"TERRITÓRIOS", ClasseDaPalavra::Comum, "plural acentuado"},
        {"TERRITORIOS", ClasseDaPalavra::Comum, "o mesmo sem acento"},
        {"HIDROGRÁFICAS", ClasseDaPalavra::Comum, "adjetivo no feminino plural"},
        {"INDÍGENAS", ClasseDaPalavra::Comum, "adjetivo no plural"},
        {"JOSE", ClasseDaPalavra::Desconhecida, "prenome sem o acento"},
        {"GOIANIA", ClasseDaPalavra::Desconhecida, "nome próprio sem o acento"},
    });
}

// The plug-in carries its dictionary; one that could not be read (no
// temporary folder, a damaged file) knows no word, and the anonymiser then
// masks every capitalised word where a name may stand: more, never less.
TEST(Vocabulario, dicionarioAusenteOuDanificadoNaoConhecePalavraNenhuma)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString aff = pasta.filePath(QStringLiteral("lixo.aff"));
    const QString dic = pasta.filePath(QStringLiteral("lixo.dic"));
    for (const QString& caminho : {aff, dic}) {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        QByteArray lixo;
        for (int i = 0; i < 4096; ++i)
            lixo += char((i * 7919 + 13) % 256);
        arquivo.write(lixo);
    }
    const Dicionario ausente(pasta.filePath(QStringLiteral("nada.aff")), pasta.filePath(QStringLiteral("nada.dic")));
    const Dicionario danificado(aff, dic);
    for (const char* palavra : {"PRAZO", "prazo", "DEVERÃO", "COPIA", "Maria"}) {
        SCOPED_TRACE(palavra);
        EXPECT_STREQ(nomeDa(ausente.classe(QString::fromUtf8(palavra))), "Desconhecida");
        EXPECT_STREQ(nomeDa(danificado.classe(QString::fromUtf8(palavra))), "Desconhecida");
    }
}

// Hunspell keeps state between calls: the windows may anonymise from
// several threads, and each answer must be the one a single thread gets.
TEST(Vocabulario, variasThreadsAoMesmoTempoTemAsMesmasRespostas)
{
    const std::vector<QString> palavras = {QStringLiteral("DEVERÃO"),      QStringLiteral("CERTIDOES"),
                                           QStringLiteral("ZULEIDE"),      QStringLiteral("APRESENTAR"),
                                           QStringLiteral("REQUERIMENTO"), QStringLiteral("SOROCABA")};
    std::vector<ClasseDaPalavra> esperadas;
    for (const QString& p : palavras)
        esperadas.push_back(dicionarioPortugues().classe(p));
    std::vector<int> erradas(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < erradas.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int volta = 0; volta < 50; ++volta) {
                for (size_t i = 0; i < palavras.size(); ++i) {
                    // A word never asked before, so that Hunspell itself works.
                    const QString nova =
                        palavras[i] + QChar(u'A' + int(t)) + QChar(u'A' + volta % 26) + QChar(u'A' + volta / 26);
                    dicionarioPortugues().classe(nova);
                    erradas[t] += dicionarioPortugues().classe(palavras[i]) != esperadas[i];
                }
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(erradas, std::vector<int>(erradas.size(), 0));
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
