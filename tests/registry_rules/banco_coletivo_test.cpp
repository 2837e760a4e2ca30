#include <gtest/gtest.h>

#include <functional>

#include "ApoioImprimirCartorio.h"
#include "registry_rules/BancoColetivo.h"

// What goes to the collective bank is checked against what anonimizar makes
// of each text, never against a fixed wording: which words it masks is its
// own table's business. A CPF stands for what is always masked.
namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kCpf = QStringLiteral("123.456.789-09");
const QString kSal = QStringLiteral("3f9c0a17d2b84e65");

Exigencia exigencia(CategoriaExig categoria, const QString& texto, const QString& solucao, bool resolvida)
{
    Exigencia e;
    e.categoria = categoria;
    e.texto = texto;
    e.solucao = solucao;
    e.resolvida = resolvida;
    e.responsavel = Responsavel::Confrontante;
    e.peca = QStringLiteral("Carta de anuência");
    e.oQueFazer = QStringLiteral("Colher a assinatura do confrontante.");
    return e;
}

ExigenciaParaOBanco paraOBanco(const char* texto, bool vai = true)
{
    ExigenciaParaOBanco e;
    e.categoria = CategoriaExig::DocumentoFaltando;
    e.texto = QString::fromUtf8(texto);
    e.vai = vai;
    return e;
}

// Each requirement of the note, in order, as it would go: the category, the
// text cleaned, and the answer cleaned only once it is resolved.
TEST(ExigenciasParaOBanco, cadaExigenciaComoIriaEmOrdem)
{
    NotaDevolutiva nota;
    nota.cartorio = QStringLiteral("Registro de Imóveis de Itu");
    nota.exigencias = {
        exigencia(CategoriaExig::Anuencia, "Anuência do confrontante, CPF " + kCpf + ".",
                  "Colhida; CPF " + kCpf + " conferido.", true),
        exigencia(CategoriaExig::DocumentoFaltando, "Juntar o CPF " + kCpf + " do proprietário.",
                  "Pedido ao proprietário, CPF " + kCpf + ".", false),
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o CCIR e o ITR."), QString(), true),
    };
    const QStringList nomes{QStringLiteral("Sebastião Pereira de Almeida")};
    const std::vector<ExigenciaParaOBanco> lista = exigenciasParaOBanco(nota, nomes, kSal);
    ASSERT_EQ(lista.size(), 3u);
    for (size_t i = 0; i < lista.size(); ++i) {
        const Exigencia& e = nota.exigencias[i];
        EXPECT_EQ(lista[i].categoria, e.categoria) << i;
        EXPECT_EQ(lista[i].texto, anonimizar(e.texto, nomes)) << i;
        EXPECT_EQ(lista[i].solucao, e.resolvida ? anonimizar(e.solucao, nomes) : QString()) << i;
        EXPECT_EQ(lista[i].resolvida, e.resolvida) << i;
        EXPECT_TRUE(lista[i].vai) << i;
        EXPECT_EQ(lista[i].indice, int(i)) << i;
        EXPECT_EQ(lista[i].chave, chaveNoBanco(kSal, nota.id, e.texto, 0))
            << "a chave da exigência " << i << " (\"" << e.texto.toStdString()
            << "\") não é a do seu texto, primeira vez na nota";
        EXPECT_FALSE(lista[i].texto.contains(kCpf)) << i;
        EXPECT_FALSE(lista[i].solucao.contains(kCpf)) << i;
    }
    EXPECT_TRUE(lista[0].texto.contains(QStringLiteral("[CPF]")));
    // An answer still being worked out is not shared at all.
    EXPECT_TRUE(lista[1].solucao.isEmpty());

    // The people of the property are masked however the office wrote them.
    nota.exigencias = {exigencia(CategoriaExig::Anuencia, QStringLiteral("Anuência de sebastião pereira de almeida."),
                                 QString(), false)};
    const QString texto = exigenciasParaOBanco(nota, nomes, kSal).at(0).texto;
    EXPECT_EQ(texto, anonimizar(nota.exigencias[0].texto, nomes));
    EXPECT_FALSE(texto.contains(QStringLiteral("pereira"), Qt::CaseInsensitive)) << texto.toStdString();

    nota.exigencias.clear();
    EXPECT_TRUE(exigenciasParaOBanco(nota, nomes, kSal).empty());
}

// The words masked on weak evidence (a listed name with no person beside
// it) are kept for the preview, from the text and then from the answer, as
// the note wrote them; the preview marks their requirements and opens on the
// first, and what they say goes masked all the same.
TEST(ExigenciasParaOBanco, asPalavrasMascaradasComPoucaEvidenciaFicamParaAPrevia)
{
    NotaDevolutiva nota;
    nota.exigencias = {
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o CCIR e o ITR."), QString(), false),
        exigencia(CategoriaExig::Anuencia, QStringLiteral("A faixa de Ernestina Prado confronta ao norte."),
                  QStringLiteral("Joana e o prazo foram acertados."), true),
        exigencia(CategoriaExig::Anuencia, "Anuência do confrontante Ernestina Prado, CPF " + kCpf + ".", QString(),
                  false),
    };
    const std::vector<ExigenciaParaOBanco> lista = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].duvidosos, QStringList());
    EXPECT_EQ(lista[1].duvidosos, (QStringList{QStringLiteral("Ernestina Prado"), QStringLiteral("Joana")}));
    EXPECT_EQ(lista[2].duvidosos, QStringList());
    EXPECT_EQ(lista[1].texto, anonimizar(nota.exigencias[1].texto));
    EXPECT_FALSE(lista[1].texto.contains(QStringLiteral("Ernestina")));
    EXPECT_FALSE(lista[1].solucao.contains(QStringLiteral("Joana")));
    EXPECT_EQ(duvidosasDaPrevia(lista), std::vector<size_t>{1});
    EXPECT_EQ(duvidosasDaPrevia({}), std::vector<size_t>());
}

// A requirement's key: the same for the same requirement of the same note,
// however its text is spaced or accented, and another for another note,
// another place among equal texts or another data folder's secret; it shows
// nothing of what it was made from.
TEST(ChaveNoBanco, umaPorExigenciaSemNadaDaNota)
{
    const QString id = QStringLiteral("20250304-101500-a1b2");
    const QString texto = QStringLiteral("Apresentar o CCIR de JOSÉ PEREIRA, CPF ") + kCpf;
    const QString chave = chaveNoBanco(kSal, id, texto, 0);
    EXPECT_EQ(chave.size(), 64);
    EXPECT_EQ(chave, chaveNoBanco(kSal, id, texto, 0));
    EXPECT_EQ(chave, chaveNoBanco(kSal, id, QStringLiteral("  apresentar o ccir de jose pereira cpf ") + kCpf, 0));
    const struct
    {
        const char* caso;
        QString outra;
    } casos[] = {
        {"outro segredo", chaveNoBanco(QStringLiteral("3f9c0a17d2b84e66"), id, texto, 0)},
        {"outra nota", chaveNoBanco(kSal, QStringLiteral("20250304-101500-a1b3"), texto, 0)},
        {"a segunda de texto igual", chaveNoBanco(kSal, id, texto, 1)},
        {"outro texto", chaveNoBanco(kSal, id, QStringLiteral("Apresentar o ITR."), 0)},
        {"sem segredo", chaveNoBanco(QString(), id, texto, 0)},
    };
    for (const auto& c : casos)
        EXPECT_NE(c.outra, chave) << c.caso;
    for (const char* parte : {"20250304", "a1b2", "CCIR", "PEREIRA", "123"})
        EXPECT_FALSE(chave.contains(QString::fromUtf8(parte), Qt::CaseInsensitive)) << parte;
}

// A requirement's place among equal texts is counted on the texts in their
// comparison form, as its key is made: two requirements written apart only
// in accents, case and punctuation are the first and the second of one
// text, and so go under two keys.
TEST(ChaveNoBanco, lugarEntreTextosIguaisNaFormaDeComparacao)
{
    NotaDevolutiva nota;
    nota.id = QStringLiteral("20250304-101500-a1b2");
    nota.exigencias = {
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Certidão de ônus: apresentar."), QString(), false),
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("CERTIDAO DE ONUS APRESENTAR"), QString(), false),
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o ITR."), QString(), false),
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("certidão de ônus; apresentar"), QString(), false),
    };
    const std::vector<ExigenciaParaOBanco> lista = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(lista.size(), 4u);
    const int lugares[] = {0, 1, 0, 2};
    for (size_t i = 0; i < lista.size(); ++i)
        EXPECT_EQ(lista[i].chave, chaveNoBanco(kSal, nota.id, nota.exigencias[i].texto, lugares[i]))
            << "a chave da exigência " << i << " (\"" << nota.exigencias[i].texto.toStdString() << "\") não é a da vez "
            << lugares[i] << " do seu texto na nota";
    EXPECT_NE(lista[0].chave, lista[1].chave);
    EXPECT_NE(lista[0].chave, lista[3].chave);
    EXPECT_NE(lista[1].chave, lista[3].chave);
}

// Of a note already put to the engineer, only what did not go yet: a
// requirement never put; the answer of one that went without it; and one
// that went with another office than the note's now. Each goes again with
// the text and the key it went under.
TEST(ExigenciasParaOBanco, soOQueAindaNaoFoi)
{
    NotaDevolutiva nota;
    nota.id = QStringLiteral("nota-1");
    nota.uf = QStringLiteral("GO");
    nota.comarca = QStringLiteral("Silvânia");
    nota.cns = QStringLiteral("025478");
    const CartorioParaOBanco cartorio = cartorioParaOBanco(nota);
    const auto registro = [&](const char* chave, const char* texto, const char* solucao, bool encerrada) {
        return ExigenciaNoBanco{
            QString::fromUtf8(chave), QString::fromUtf8(texto), QString::fromUtf8(solucao), encerrada, cartorio, {}};
    };
    const Exigencia nova =
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o CCIR."), QString(), false);
    Exigencia respondida =
        exigencia(CategoriaExig::Anuencia, "Anuência, CPF " + kCpf + ".", "Colhida; CPF " + kCpf + ".", true);
    respondida.noBanco = registro("k-respondida", "Anuência do vizinho (editada).", "", false);
    Exigencia pendente =
        exigencia(CategoriaExig::Outra, QStringLiteral("Outra coisa."), QStringLiteral("Em curso."), false);
    pendente.noBanco = registro("k-pendente", "Outra coisa.", "", false);
    Exigencia semResposta =
        exigencia(CategoriaExig::Outra, QStringLiteral("Juntar o mapa."), QStringLiteral("  "), true);
    semResposta.noBanco = registro("k-sem", "Juntar o mapa.", "", false);
    Exigencia jaComResposta = respondida;
    jaComResposta.noBanco = registro("k-com", "Anuência.", "Colhida.", false);
    Exigencia outroCartorio = pendente;
    outroCartorio.noBanco = registro("k-outro", "Outra coisa.", "", false);
    outroCartorio.noBanco.cartorio.comarca = QStringLiteral("Vianópolis");
    nota.exigencias = {nova, respondida, pendente, semResposta, jaComResposta, outroCartorio};

    const std::vector<ExigenciaParaOBanco> lista = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].indice, 0);
    EXPECT_EQ(lista[0].chave, chaveNoBanco(kSal, nota.id, nova.texto, 0));
    EXPECT_EQ(lista[0].texto, anonimizar(nova.texto));
    EXPECT_EQ(lista[1].indice, 1);
    EXPECT_EQ(lista[1].chave, "k-respondida");
    EXPECT_EQ(lista[1].texto, "Anuência do vizinho (editada).");
    EXPECT_EQ(lista[1].solucao, anonimizar(respondida.solucao));
    EXPECT_TRUE(lista[1].resolvida);
    EXPECT_EQ(lista[2].indice, 5);
    EXPECT_EQ(lista[2].chave, "k-outro");
    EXPECT_EQ(lista[2].texto, "Outra coisa.");
    EXPECT_TRUE(lista[2].solucao.isEmpty()); // still pending: no answer goes
}

// An answer typed while the requirement is not resolved is a draft: it
// goes in no path (a requirement of which nothing went, one that went and
// whose office was corrected), and a declined requirement is not put again
// because its draft changed.
TEST(ExigenciasParaOBanco, rascunhoDeAtendimentoNuncaVai)
{
    NotaDevolutiva nota;
    nota.id = QStringLiteral("nota-1");
    nota.uf = QStringLiteral("GO");
    nota.comarca = QStringLiteral("Orizona");
    const QString rascunho = "Ligar para o vizinho, CPF " + kCpf + ", na segunda.";
    Exigencia nova = exigencia(CategoriaExig::Anuencia, QStringLiteral("Juntar a anuência."), rascunho, false);
    Exigencia foi = exigencia(CategoriaExig::Outra, QStringLiteral("Juntar o mapa."), rascunho, false);
    foi.noBanco = ExigenciaNoBanco{QStringLiteral("k-foi"), QStringLiteral("Juntar o mapa."), {}, false, {}, {}};
    foi.noBanco.cartorio.comarca = QStringLiteral("Vianópolis"); // corrected since it went
    nota.exigencias = {nova, foi};
    const std::vector<ExigenciaParaOBanco> postas = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(postas.size(), 2u);
    for (const ExigenciaParaOBanco& p : postas) {
        SCOPED_TRACE(p.indice);
        EXPECT_EQ(p.solucao, QString());
        EXPECT_FALSE(p.resolvida);
    }

    recusarNoBanco(nota, postas, {}, kSal);
    ASSERT_TRUE(exigenciasParaOBanco(nota, {}, kSal).empty());
    for (Exigencia& e : nota.exigencias)
        e.solucao = QStringLiteral("Outro rascunho.");
    EXPECT_TRUE(exigenciasParaOBanco(nota, {}, kSal).empty());
}

// Each requirement put again says what happened to it before: never put,
// declined and changed since, gone without the answer it has now, gone with
// an office since corrected. A declined one is no requirement that went.
TEST(ExigenciasParaOBanco, cadaUmaDizOQueHouveAntes)
{
    NotaDevolutiva nota;
    nota.id = QStringLiteral("nota-1");
    nota.uf = QStringLiteral("GO");
    nota.comarca = QStringLiteral("Orizona");
    nota.exigencias = {
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o CCIR."), QString(), false),
        exigencia(CategoriaExig::Outra, QStringLiteral("Juntar o mapa."), QString(), false),
        exigencia(CategoriaExig::Anuencia, QStringLiteral("Juntar a anuência."), QString(), false),
        exigencia(CategoriaExig::DocumentoFaltando, QStringLiteral("Juntar o ITR."), QStringLiteral("Juntado."), true),
    };
    // What each requirement put says of its past, in words.
    const auto oQueHouve = [](const std::vector<ExigenciaParaOBanco>& postas) {
        QStringList nomes;
        for (const ExigenciaParaOBanco& p : postas) {
            switch (p.antes) {
            case AntesNoBanco::Nada:
                nomes << QStringLiteral("nada");
                break;
            case AntesNoBanco::Recusada:
                nomes << QStringLiteral("recusada");
                break;
            case AntesNoBanco::SemAtendimento:
                nomes << QStringLiteral("sem atendimento");
                break;
            case AntesNoBanco::OutroCartorio:
                nomes << QStringLiteral("outro cartório");
                break;
            }
        }
        return nomes;
    };
    const std::vector<ExigenciaParaOBanco> postas = exigenciasParaOBanco(nota, {}, kSal);
    EXPECT_EQ(oQueHouve(postas), QStringList({"nada", "nada", "nada", "nada"}));
    ASSERT_EQ(postas.size(), 4u);
    // The second declined, the third and the fourth sent and accepted; the
    // first left for later.
    recusarNoBanco(nota, {postas[1]}, {}, kSal);
    registrarNoBanco(nota, cartorioParaOBanco(nota), {postas[2], postas[3]}, kSal);
    // Then each changes: the declined one's text, the third's answer, the
    // note's office.
    nota.exigencias[1].texto = QStringLiteral("Juntar o mapa da área.");
    nota.exigencias[2].resolvida = true;
    nota.exigencias[2].solucao = QStringLiteral("Colhida.");
    nota.comarca = QStringLiteral("Vianópolis");
    EXPECT_EQ(oQueHouve(exigenciasParaOBanco(nota, {}, kSal)),
              QStringList({"nada", "recusada", "sem atendimento", "outro cartório"}));
}

// A record written by an older version, which closed a requirement
// ("encerrada", nothing went, or its answer declined) whatever the preview's
// outcome was: a decision no longer known, so what did not go is put again
// under its key, and what went stands.
TEST(ExigenciasParaOBanco, registroAntigoEncerradoVoltaASerOferecido)
{
    NotaDevolutiva nota;
    nota.id = QStringLiteral("nota-1");
    nota.comarca = QStringLiteral("Silvânia");
    const auto antigo = [&](const char* chave, const char* texto, const char* solucao) {
        return ExigenciaNoBanco{QString::fromUtf8(chave),   QString::fromUtf8(texto),
                                QString::fromUtf8(solucao), true,
                                cartorioParaOBanco(nota),   {}};
    };
    Exigencia fechada =
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o CCIR."), QStringLiteral("Feito."), true);
    fechada.noBanco = antigo("k-fechada", "", "");
    Exigencia respostaFechada =
        exigencia(CategoriaExig::Anuencia, QStringLiteral("Juntar a anuência."), QStringLiteral("Colhida."), true);
    respostaFechada.noBanco = antigo("k-resposta", "Juntar a anuência.", "");
    Exigencia jaRespondida = respostaFechada;
    jaRespondida.noBanco = antigo("k-respondida", "Juntar a anuência.", "Colhida.");
    nota.exigencias = {fechada, respostaFechada, jaRespondida};
    // It still opens as it was written.
    for (const Exigencia& e : nota.exigencias)
        EXPECT_EQ(Exigencia::deJson(e.paraJson()).noBanco, e.noBanco) << e.noBanco.chave.toStdString();

    const std::vector<ExigenciaParaOBanco> lista = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].chave, "k-fechada");
    EXPECT_EQ(lista[0].texto, anonimizar(fechada.texto));
    EXPECT_EQ(lista[0].solucao, anonimizar(fechada.solucao));
    EXPECT_EQ(lista[1].chave, "k-resposta");
    EXPECT_EQ(lista[1].texto, "Juntar a anuência.");
    EXPECT_EQ(lista[1].solucao, "Colhida.");
}

// Declined, a requirement is not put again as it stands; changed (its text,
// its answer, its office), it is. Only what the service accepted is recorded
// as gone: until then everything is put again, and what went keeps the
// office it went with.
TEST(DecisoesNoBanco, recusadaVoltaQuandoMudaEEnviadaSoQuandoAceita)
{
    NotaDevolutiva nota;
    nota.id = QStringLiteral("nota-1");
    nota.uf = QStringLiteral("GO");
    nota.comarca = QStringLiteral("Silvânia");
    nota.exigencias = {
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o CCIR."), QString(), false),
        exigencia(CategoriaExig::Anuencia, QStringLiteral("Juntar a anuência."), QStringLiteral("Colhida."), true),
        exigencia(CategoriaExig::Outra, QStringLiteral("Juntar o mapa."), QString(), false),
    };
    const NotaDevolutiva antes = nota;
    const CartorioParaOBanco silvania = cartorioParaOBanco(nota);
    const std::vector<ExigenciaParaOBanco> postas = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(postas.size(), 3u);
    std::vector<ExigenciaParaOBanco> revistas = postas;
    revistas[0].texto = QStringLiteral("Apresentar o CCIR do imóvel.");
    revistas[2].vai = false;
    const std::vector<ExigenciaParaOBanco> vao = oQueVaiAoBanco(revistas);
    recusarNoBanco(nota, postas, vao, kSal);
    EXPECT_EQ(nota.exigencias[2].noBanco, (ExigenciaNoBanco{postas[2].chave, {}, {}, false, {}, postas[2].forma}));
    // Sent and not accepted yet: nothing of it recorded, all of it put again.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(nota.exigencias[i].noBanco, ExigenciaNoBanco()) << i;
    std::vector<ExigenciaParaOBanco> deNovo = exigenciasParaOBanco(nota, {}, kSal);
    EXPECT_EQ(deNovo, std::vector<ExigenciaParaOBanco>(postas.begin(), postas.begin() + 2));

    EXPECT_TRUE(registrarNoBanco(nota, silvania, vao, kSal));
    EXPECT_FALSE(registrarNoBanco(nota, silvania, vao, kSal));
    EXPECT_EQ(
        nota.exigencias[0].noBanco,
        (ExigenciaNoBanco{postas[0].chave, "Apresentar o CCIR do imóvel.", {}, false, silvania, postas[0].forma}));
    EXPECT_EQ(nota.exigencias[1].noBanco, (ExigenciaNoBanco{postas[1].chave, postas[1].texto, postas[1].solucao, false,
                                                            silvania, postas[1].forma}));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(nota.exigencias[i].texto, antes.exigencias[i].texto) << i; // the note keeps the office's words
    EXPECT_TRUE(exigenciasParaOBanco(nota, {}, kSal).empty());

    // Answered later: the answer of the one that went, under its key and
    // with the text that went, and the declined one, changed, whole.
    for (Exigencia& e : nota.exigencias) {
        e.resolvida = true;
        if (e.solucao.isEmpty())
            e.solucao = QStringLiteral("Feito.");
    }
    const std::vector<ExigenciaParaOBanco> respondidas = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(respondidas.size(), 2u);
    EXPECT_EQ(respondidas[0].chave, postas[0].chave);
    EXPECT_EQ(respondidas[0].texto, "Apresentar o CCIR do imóvel.");
    EXPECT_EQ(respondidas[0].solucao, "Feito.");
    EXPECT_EQ(respondidas[1].chave, postas[2].chave);
    EXPECT_EQ(respondidas[1].texto, anonimizar(nota.exigencias[2].texto));

    // "Não enviar": neither is put again as it stands; what went stays.
    recusarNoBanco(nota, respondidas, {}, kSal);
    EXPECT_EQ(nota.exigencias[0].noBanco.texto, "Apresentar o CCIR do imóvel.");
    EXPECT_EQ(nota.exigencias[0].noBanco.cartorio, silvania);
    EXPECT_TRUE(exigenciasParaOBanco(nota, {}, kSal).empty());
    // Each change puts it again: its text, its answer, its category.
    const struct
    {
        const char* caso;
        size_t qual;
        std::function<void(Exigencia&)> mudar;
    } mudancas[] = {
        {"o texto", 2, [](Exigencia& e) { e.texto = QStringLiteral("Juntar o mapa da área."); }},
        {"o atendimento", 0, [](Exigencia& e) { e.solucao = QStringLiteral("CCIR quitado e anexado."); }},
        {"a categoria", 2, [](Exigencia& e) { e.categoria = CategoriaExig::DocumentoFaltando; }},
    };
    for (const auto& m : mudancas) {
        NotaDevolutiva mudada = nota;
        m.mudar(mudada.exigencias[m.qual]);
        const std::vector<ExigenciaParaOBanco> lista = exigenciasParaOBanco(mudada, {}, kSal);
        ASSERT_EQ(lista.size(), 1u) << m.caso;
        EXPECT_EQ(lista[0].indice, int(m.qual)) << m.caso;
    }

    // Another office: each is put again, and declined, what went keeps the
    // office it went with.
    nota.comarca = QStringLiteral("Vianópolis");
    const std::vector<ExigenciaParaOBanco> corrigidas = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(corrigidas.size(), 3u);
    recusarNoBanco(nota, corrigidas, {}, kSal);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(nota.exigencias[i].noBanco.cartorio, silvania) << i;
    EXPECT_TRUE(exigenciasParaOBanco(nota, {}, kSal).empty());
    // Sent with it and accepted: recorded with it.
    EXPECT_TRUE(registrarNoBanco(nota, cartorioParaOBanco(nota), corrigidas, kSal));
    EXPECT_EQ(nota.exigencias[1].noBanco.cartorio.comarca, "Vianópolis");
    EXPECT_TRUE(exigenciasParaOBanco(nota, {}, kSal).empty());
}

// A note answered before requirements had keys: each requirement declined
// as it stands under its own key, those an older version closed after it
// too; one added after it is still offered, and so is one that changes.
TEST(EncerrarNoBanco, notaRespondidaAntesDasChaves)
{
    NotaDevolutiva nota;
    nota.id = QStringLiteral("nota-1");
    nota.exigencias = {
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o CCIR."), QString(), false),
        exigencia(CategoriaExig::CertidoesImovel, QStringLiteral("Apresentar o CCIR."), QStringLiteral("Feito."), true),
    };
    const std::vector<ExigenciaParaOBanco> comoEstao = exigenciasParaOBanco(nota, {}, kSal);
    EXPECT_FALSE(algumaNoBanco(nota));
    encerrarNoBanco(nota, kSal);
    EXPECT_TRUE(algumaNoBanco(nota));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(nota.exigencias[size_t(i)].noBanco,
                  (ExigenciaNoBanco{chaveNoBanco(kSal, nota.id, QStringLiteral("Apresentar o CCIR."), i),
                                    QString(),
                                    QString(),
                                    false,
                                    {},
                                    comoEstao[size_t(i)].forma}))
            << i;
    EXPECT_TRUE(exigenciasParaOBanco(nota, {}, kSal).empty());
    const NotaDevolutiva encerrada = nota;
    encerrarNoBanco(nota, kSal);
    EXPECT_EQ(nota, encerrada);

    nota.exigencias.push_back(exigencia(CategoriaExig::Outra, QStringLiteral("Juntar o mapa."), QString(), false));
    nota.exigencias.push_back(exigencia(CategoriaExig::Outra, QStringLiteral("Juntar o CAR."), QString(), false));
    nota.exigencias[3].noBanco = {QStringLiteral("k-antiga"), QString(), QString(), true, {}, {}};
    encerrarNoBanco(nota, kSal);
    EXPECT_FALSE(nota.exigencias[3].noBanco.decidida.isEmpty());
    EXPECT_TRUE(nota.exigencias[2].noBanco.chave.isEmpty());
    std::vector<ExigenciaParaOBanco> lista = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].indice, 2);
    nota.exigencias[0].resolvida = true;
    nota.exigencias[0].solucao = QStringLiteral("CCIR anexado.");
    lista = exigenciasParaOBanco(nota, {}, kSal);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].indice, 0);
}

// A text typed over a shown one is cleaned again: what the engineer put
// back by hand does not leave.
TEST(EditadoParaOBanco, oTextoDigitadoPassaDeNovoPelaLimpeza)
{
    const QStringList nomes{QStringLiteral("Sebastião Pereira de Almeida")};
    const struct
    {
        const char* caso;
        QString digitado;
    } casos[] = {
        {"um CPF escrito de novo", "Juntar a cópia do CPF " + kCpf + "."},
        {"brancos em volta", QStringLiteral("   Apresentar o CCIR.  \n")},
        {"um nome do imóvel", QStringLiteral("Anuência de Sebastião Pereira de Almeida.")},
        {"vazio", QStringLiteral("  ")},
    };
    for (const auto& c : casos) {
        const QString saiu = editadoParaOBanco(c.digitado, nomes);
        EXPECT_EQ(saiu, anonimizar(c.digitado.trimmed(), nomes)) << c.caso;
        EXPECT_FALSE(saiu.contains(kCpf)) << c.caso;
        EXPECT_FALSE(saiu.contains(QStringLiteral("Pereira"))) << c.caso;
        EXPECT_EQ(saiu, saiu.trimmed()) << c.caso;
    }
    EXPECT_TRUE(editadoParaOBanco(casos[0].digitado, nomes).contains(QStringLiteral("[CPF]")));
    EXPECT_TRUE(editadoParaOBanco(QStringLiteral(" "), nomes).isEmpty());
    // A shown text edited keeps the tags it showed.
    EXPECT_TRUE(editadoParaOBanco(QStringLiteral("Juntar a cópia do CPF [CPF] e do RG."), nomes)
                    .contains(QStringLiteral("[CPF]")));
}

// "Enviar" sends what was left in, as it stands; an empty text is nothing
// to send.
TEST(OQueVaiAoBanco, soAsDeixadasComTexto)
{
    const struct
    {
        const char* caso;
        std::vector<ExigenciaParaOBanco> revistas;
        std::vector<size_t> vao; // indices of revistas
    } casos[] = {
        {"todas", {paraOBanco("Apresentar o CCIR."), paraOBanco("Juntar a anuência.")}, {0, 1}},
        {"uma deixada de fora", {paraOBanco("Apresentar o CCIR.", false), paraOBanco("Juntar a anuência.")}, {1}},
        {"texto apagado", {paraOBanco("Apresentar o CCIR."), paraOBanco("  ")}, {0}},
        {"nenhuma", {paraOBanco("Apresentar o CCIR.", false), paraOBanco("Juntar a anuência.", false)}, {}},
        {"lista vazia", {}, {}},
    };
    for (const auto& c : casos) {
        std::vector<ExigenciaParaOBanco> esperadas;
        for (size_t i : c.vao)
            esperadas.push_back(c.revistas[i]);
        EXPECT_EQ(oQueVaiAoBanco(c.revistas), esperadas) << c.caso;
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
