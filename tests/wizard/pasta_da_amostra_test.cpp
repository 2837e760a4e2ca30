// The sample farm's whole document folder dropped on the card face of each
// window, as the wizard's own text asks ("Solte tudo na área de cima"),
// against the stand-in service and its readings: every document lands on
// its own person's slot or is kept for the other window, and each window
// pays for its own documents only, each once.

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <functional>

#include "ApoioAssistente.h"
#include "ApoioGestos.h"
#include "ApoioServicoSimulado.h"
#include "QuarvelDesenho.h"
#include "records/FichasDesenho.h"
#include "storage/pasta/Armazem.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

const QString kPasta = QStringLiteral(ZELVAR_RAIZ "/platform/samples/documentos");

class PastaDaAmostra : public AssistenteComServico
{
protected:
    // Each listed file (by its sample name, when original gives one) and
    // where it went: the person of its slot (the deed slot as "matrícula"
    // and the card's deed number), or the other window's marker.
    static QMap<QString, QString> ondeFicou(const ZelvarMaisJanela* j, const QMap<QString, QString>& original = {})
    {
        QMap<QString, QString> onde;
        for (const DocTriagem& d : j->vista().docs) {
            QString pessoa = d.destino.texto();
            for (const Cartao& c : j->vista().cartoes)
                for (const Vaga& v : c.vagas)
                    if (Destino::vaga(v.chave) == d.destino)
                        pessoa = v.titular < 0 ? QStringLiteral("matrícula ") + c.matricula : pessoaDaVaga(c, v);
            const QString nome = QFileInfo(d.arquivo).fileName();
            onde.insert(original.value(nome, nome), pessoa);
        }
        return onde;
    }

    // Who each host row names, as "Inserir" with every typed value kept
    // writes the rows: an owner row's holder and spouse, a segment's index
    // and people, each with CPF and RG.
    QStringList pessoasDasLinhas(const ZelvarMaisJanela* j, bool proprietarios) const
    {
        const auto pessoa = [](const QJsonObject& o) {
            return QStringList{o.value("nome").toString(), o.value("cpf").toString(), o.value("rg").toString()}.join(
                " · ");
        };
        QStringList pessoas;
        if (proprietarios) {
            for (const QJsonValue& l :
                 detentoresDoCartao(j->vista().cartoes.front(), host.desenho()->lerProprietarios(), {}))
                pessoas << pessoa(l.toObject().value("titular").toObject()) + " + "
                               + pessoa(l.toObject().value("conjuge").toObject());
            return pessoas;
        }
        for (const Cartao& c : j->vista().cartoes)
            for (const QJsonValue& l : trechosDoCartao(c, {}))
                pessoas << QString::number(l.toObject().value("indice").toInt()) + ": " + pessoa(l.toObject());
        return pessoas;
    }

    int identificacoes() const
    {
        int n = 0;
        for (const auto& p : servico.pedidos())
            n += p.dados().value("tipo").toString() == "auto" ? 1 : 0;
        return n;
    }
};

const QMap<QString, QString> kNaJanelaDosDonos = {
    {"rg-jose-antonio-ribeiro.png", "José Antônio Ribeiro"},
    {"rg-cpf-maria-aparecida-ribeiro.pdf", "Maria Aparecida Ribeiro"},
    {"certidao-casamento-jose-antonio-e-maria-aparecida.pdf", "José Antônio Ribeiro"},
    {"cnh-ana-beatriz-ribeiro-costa.png", "Ana Beatriz Ribeiro Costa"},
    {"rg-carlos-eduardo-ribeiro.pdf", "Carlos Eduardo Ribeiro"},
    {"matricula-12.345-trecho-final.pdf", "@confrontantes"},
    {"matricula-8.910-trecho-final.pdf", "@confrontantes"},
    {"matricula-15.872-trecho-final.pdf", "@confrontantes"},
    {"rg-sebastiao-pereira-de-almeida.png", "@confrontantes"},
    {"rg-raimundo-nonato-ferreira.png", "@confrontantes"},
    {"rg-lucia-helena-mendes.pdf", "@confrontantes"},
    {"IMG_20240611_093512.png", "@confrontantes"}, // identified here: Antônio Carlos Mendes's RG
};

const QMap<QString, QString> kNaJanelaDosVizinhos = {
    {"rg-jose-antonio-ribeiro.png", "@proprietarios"},
    {"rg-cpf-maria-aparecida-ribeiro.pdf", "@proprietarios"},
    {"certidao-casamento-jose-antonio-e-maria-aparecida.pdf", "@proprietarios"},
    {"cnh-ana-beatriz-ribeiro-costa.png", "@proprietarios"},
    {"rg-carlos-eduardo-ribeiro.pdf", "@proprietarios"},
    {"matricula-12.345-trecho-final.pdf", "matrícula 12.345"},
    {"matricula-8.910-trecho-final.pdf", "matrícula 8.910"},
    {"matricula-15.872-trecho-final.pdf", "matrícula 15.872"},
    {"rg-sebastiao-pereira-de-almeida.png", "Sebastião Pereira de Almeida"},
    {"rg-raimundo-nonato-ferreira.png", "Raimundo Nonato Ferreira"},
    {"rg-lucia-helena-mendes.pdf", "Lúcia Helena Mendes"},
    {"IMG_20240611_093512.png", "Antônio Carlos Mendes"},
};

// Each window alone on a fresh drawing: the folder is sorted, every slot
// read is its person's, and the reading costs that window's documents
// only: the owners' five and the photo's identification, the neighbours'
// seven (their photo identified and read in one request).
TEST_F(PastaDaAmostra, cadaDocumentoNoCartaoDaSuaPessoaOuNaOutraJanela)
{
    const struct
    {
        const char* caso;
        bool proprietarios;
        const QMap<QString, QString>& esperado;
        size_t pedidos;
        int gasto;
    } casos[] = {
        {"proprietários", true, kNaJanelaDosDonos, 6, 93},
        {"confrontantes", false, kNaJanelaDosVizinhos, 7, 98},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        host.desenho()->gravarDados("zelvarMais", {});
        servico.limparPedidos();
        ASSERT_TRUE(QDir(pastaBase() + "/leituras").removeRecursively()); // a computer that never paid for them
        const int saldo = servico.saldo();
        auto j = c.proprietarios ? donos() : vizinhos();
        soltarELer(j.get(), {kPasta});

        EXPECT_EQ(ondeFicou(j.get()), c.esperado);
        for (const Cartao& cartao : j->vista().cartoes)
            for (const Vaga& v : cartao.vagas)
                EXPECT_EQ(v.outraPessoa, "") << v.chave.toStdString();
        EXPECT_EQ(servico.pedidos().size(), c.pedidos);
        EXPECT_EQ(identificacoes(), 1);
        EXPECT_EQ(j->vista().gastoRodada, c.gasto);
        EXPECT_EQ(servico.saldo(), saldo - c.gasto);
    }
}

// The owners' window identified the phone's photo and handed it over with
// the neighbours' files; the neighbours' window, given the whole folder
// again, reads its own six and puts the photo's reading on Antônio Carlos's
// slot without identifying or paying for it again.
TEST_F(PastaDaAmostra, fotoIdentificadaNosDonosNaoEhPagaDeNovoNosVizinhos)
{
    auto d = donos();
    soltarELer(d.get(), {kPasta});
    ASSERT_EQ(identificacoes(), 1);
    d.reset();

    servico.limparPedidos();
    ASSERT_TRUE(QDir(pastaBase() + "/leituras").removeRecursively()); // a computer that never paid for them
    const int saldo = servico.saldo();
    auto j = vizinhos();
    EXPECT_EQ(j->vista().recebidos, 7);
    soltarELer(j.get(), {kPasta});
    EXPECT_EQ(ondeFicou(j.get()), kNaJanelaDosVizinhos);
    EXPECT_EQ(identificacoes(), 0);
    EXPECT_EQ(servico.pedidos().size(), 6u);
    // The neighbours' 98 less the photo's identification (20), paid once, in the owners' window.
    EXPECT_EQ(j->vista().gastoRodada, 98 - 20);
    EXPECT_EQ(servico.saldo(), saldo - j->vista().gastoRodada);
    const Vaga* antonio = nullptr;
    for (const Cartao& c : j->vista().cartoes)
        for (const Vaga& v : c.vagas)
            if (pessoaDaVaga(c, v) == "Antônio Carlos Mendes" && !v.conjuge)
                antonio = &v;
    ASSERT_NE(antonio, nullptr);
    EXPECT_TRUE(antonio->lida);
    EXPECT_EQ(aparenciaDaVaga(*antonio), AparenciaDaCaixa::Lida);
    // The reading travels to the record cards with his card.
    const auto leitura = std::find_if(j->vista().leituras.cbegin(), j->vista().leituras.cend(), [](const DocLido& l) {
        return l.arquivos.size() == 1 && l.arquivos[0].endsWith("IMG_20240611_093512.png");
    });
    ASSERT_NE(leitura, j->vista().leituras.cend());
    EXPECT_EQ(leitura->campos.value("cpf"), "701.583.629-77");
}

// A copy of the sample folder under other names, and the sample name of
// each copy; each copy keeps its bytes, so the stand-in service reads it as
// what it is.
struct CopiaDaAmostra
{
    QString pasta;
    QMap<QString, QString> original; // copy's file name -> sample's file name
};

// nome(i, n, f): the name of the i-th of the n sample files, in name order.
CopiaDaAmostra copiaDaAmostra(PastaDeDocumentos& destino, const QString& subpasta,
                              const std::function<QString(int, int, const QFileInfo&)>& nome)
{
    CopiaDaAmostra copia;
    const QFileInfoList originais = QDir(kPasta).entryInfoList(QDir::Files, QDir::Name);
    for (int i = 0; i < originais.size(); ++i) {
        const QString n = nome(i, int(originais.size()), originais[i]);
        destino.copia(originais[i].filePath(), subpasta + "/" + n);
        copia.original.insert(n, originais[i].fileName());
    }
    copia.pasta = destino.caminho(subpasta);
    return copia;
}

// The sample folder as an engineer receives it: every file renamed as a
// phone or a camera names its pictures (prefixo0001…), in the order of the
// original names or the reverse.
CopiaDaAmostra pastaRenomeada(PastaDeDocumentos& destino, const QString& prefixo, bool inversa)
{
    return copiaDaAmostra(destino, prefixo + (inversa ? "-inversa" : ""), [&](int i, int n, const QFileInfo& f) {
        return QStringLiteral("%1%2.%3")
            .arg(prefixo)
            .arg(inversa ? n - i : i + 1, 4, 10, QLatin1Char('0'))
            .arg(f.suffix());
    });
}

// The sample folder with the names of two neighbours' deed excerpts
// swapped: the file named for deed 12.345 holds deed 8.910 and the other
// way round.
CopiaDaAmostra pastaComMatriculasTrocadas(PastaDeDocumentos& destino)
{
    const QMap<QString, QString> trocados = {
        {"matricula-12.345-trecho-final.pdf", "matricula-8.910-trecho-final.pdf"},
        {"matricula-8.910-trecho-final.pdf", "matricula-12.345-trecho-final.pdf"},
    };
    return copiaDaAmostra(destino, "trocada",
                          [&](int, int, const QFileInfo& f) { return trocados.value(f.fileName(), f.fileName()); });
}

// How many times the service was sent each file's bytes to read.
QMap<QByteArray, int> leiturasPorConteudo(const ServicoSimulado& servico)
{
    QMap<QByteArray, int> vezes;
    for (const auto& p : servico.pedidos())
        if (p.acao() == "ler")
            for (const QJsonValue& a : p.json.value("arquivos").toArray())
                ++vezes[QCryptographicHash::hash(
                    QByteArray::fromBase64(a.toObject().value("base64").toString().toLatin1()),
                    QCryptographicHash::Sha256)];
    return vezes;
}

// The host's rows after "Inserir" in each window, the neighbours' RGs
// and CPFs left blank in the drawing filled in from their documents.
const QStringList kDonosNoHost = {
    "José Antônio Ribeiro · 418.237.650-17 · 2.345.678 SSP/GO + "
    "Maria Aparecida Ribeiro · 527.318.946-28 · 3.456.789 SSP/GO",
    "Ana Beatriz Ribeiro Costa · 639.402.715-43 · 5.678.901 SSP/GO +  ·  · ",
    "Carlos Eduardo Ribeiro · 274.159.863-00 · 5.912.334 SSP/GO +  ·  · ",
};
const QStringList kVizinhosNoHost = {
    "1: Sebastião Pereira de Almeida · 815.263.704-17 · 1.987.654 SSP/GO",
    "2: Sebastião Pereira de Almeida · 815.263.704-17 · 1.987.654 SSP/GO",
    "3: Raimundo Nonato Ferreira · 932.640.518-42 · 4.321.098 SSP/GO",
    "4: Antônio Carlos Mendes; Lúcia Helena Mendes · 701.583.629-77; 356.902.184-05 · 2.109.876 SSP/GO; 2.210.987 "
    "SSP/GO",
    "5: Agropecuária Vale do Corumbá Ltda. · 34.567.890/0001-30 · ",
};

// Both windows on one drawing, in either order, on either face, with the
// sample folder and with copies of it renamed as an engineer receives them
// (two deed excerpts' names swapped; every file named as a phone or a
// camera names it, in either order): every document ends on its own
// person's or deed's card, or is left for the other window; no box shows
// another's reading or waits for a reading; every neighbour's deed box is
// green; no host row is given another's person; each document is paid for
// once, in whichever window identified or read it first, and no file's
// bytes are sent twice. The sum is the price of each document once: by
// name, the owners' five read in their boxes (73), the neighbours' six (78)
// and the photo's identification (20); nameless, every file identified and
// read in one request (five pictures at 20, seven one-page PDFs at 23).
TEST_F(PastaDaAmostra, asDuasJanelasEmQualquerOrdemPoemCadaDocumentoNoSeuCartaoEPagamUmaVez)
{
    PastaDeDocumentos copias;
    const CopiaDaAmostra amostra{kPasta, {}};
    const CopiaDaAmostra trocada = pastaComMatriculasTrocadas(copias);
    const CopiaDaAmostra img = pastaRenomeada(copias, "IMG_", false);
    const CopiaDaAmostra imgInversa = pastaRenomeada(copias, "IMG_", true);
    const CopiaDaAmostra dscInversa = pastaRenomeada(copias, "DSC", true);
    const struct
    {
        const char* caso;
        const CopiaDaAmostra& copia;
        int soma;
    } casos[] = {
        {"amostra", amostra, 171},
        {"duas matrículas com os nomes trocados", trocada, 171},
        {"IMG_0001…", img, 261},
        {"IMG_0001… em ordem inversa", imgInversa, 261},
        {"DSC0001… em ordem inversa", dscInversa, 261},
    };
    deixarEmBrancoOQueOsVizinhosTrazem();
    for (const auto& c : casos)
        for (const bool donosPrimeiro : {true, false})
            for (const bool automatica : {false, true}) {
                SCOPED_TRACE(std::string(c.caso)
                             + (donosPrimeiro ? ", proprietários primeiro" : ", confrontantes primeiro")
                             + (automatica ? ", face automática" : ", cartões"));
                host.desenho()->gravarDados("zelvarMais", {});
                servico.limparPedidos();
                ASSERT_TRUE(QDir(pastaBase() + "/leituras").removeRecursively()); // a computer that never paid for them
                const int saldo = servico.saldo();
                for (const bool proprietarios : {donosPrimeiro, !donosPrimeiro}) {
                    auto j = janela(proprietarios, proprietarios ? tabelaDosDonos() : tabelaDosVizinhos(), automatica);
                    if (automatica)
                        ASSERT_TRUE(lerNaFaceAutomatica(j.get(), {c.copia.pasta}));
                    else
                        soltarELer(j.get(), {c.copia.pasta});
                    EXPECT_EQ(ondeFicou(j.get(), c.copia.original),
                              proprietarios ? kNaJanelaDosDonos : kNaJanelaDosVizinhos);
                    EXPECT_EQ(pessoasDasLinhas(j.get(), proprietarios), proprietarios ? kDonosNoHost : kVizinhosNoHost);
                    // Nothing is left waiting: "Ler com IA" again would pay nothing.
                    EXPECT_TRUE(filaDeLeitura(j->vista().cartoes, impressaoDosArquivos).empty());
                    EXPECT_TRUE(documentosAIdentificar(j->vista().docs).isEmpty());
                    for (const Cartao& cartao : j->vista().cartoes)
                        for (const Vaga& v : cartao.vagas) {
                            EXPECT_FALSE(v.deOutro()) << v.chave.toStdString();
                            if (v.titular < 0 && !proprietarios && !cartao.publico)
                                EXPECT_EQ(aparenciaDaVaga(v), AparenciaDaCaixa::Lida) << v.chave.toStdString();
                        }
                }
                EXPECT_EQ(servico.saldo(), saldo - c.soma);
                const QMap<QByteArray, int> vezes = leiturasPorConteudo(servico);
                EXPECT_EQ(vezes.size(), 12);
                for (const int n : vezes)
                    EXPECT_EQ(n, 1);
            }
}

// The wizard opened again on the same drawing, each window given the whole
// folder again: nothing is paid again, and the hand-over list names each
// document once.
TEST_F(PastaDaAmostra, reabrirNoMesmoDesenhoNaoPagaDeNovoNemRepetePendentes)
{
    for (const bool proprietarios : {true, false}) {
        SCOPED_TRACE(proprietarios ? "proprietários" : "confrontantes");
        host.desenho()->gravarDados("zelvarMais", {});
        soltarELer((proprietarios ? donos() : vizinhos()).get(), {kPasta});
        const int saldo = servico.saldo();
        const QJsonArray antes = bloco().value("pendentes").toArray();
        for (int vez = 0; vez < 2; ++vez) {
            auto j = proprietarios ? donos() : vizinhos();
            soltarELer(j.get(), {kPasta});
            EXPECT_EQ(j->vista().gastoRodada, 0);
        }
        EXPECT_EQ(servico.saldo(), saldo);
        QStringList arquivos;
        for (const QJsonValue& e : bloco().value("pendentes").toArray())
            arquivos << e.toObject().value("arquivo").toString();
        EXPECT_EQ(arquivos.size(), antes.size());
        EXPECT_EQ(arquivos.size(), QSet<QString>(arquivos.cbegin(), arquivos.cend()).size());
    }
}

// A document read in the owners' window, then dropped by hand on a
// neighbour's box: its reading is found again by its content without a
// request, and it goes where that reading says, back to the owners'
// window; the box keeps nothing of it (no request leaves for a box left
// empty) and waits for the neighbour's own RG, which the drop had put out
// of it; nothing is paid twice.
TEST_F(PastaDaAmostra, documentoJaLidoPostoAMaoNaOutraJanelaNaoEhPagoDeNovo)
{
    soltarELer(donos().get(), {kPasta});
    servico.limparPedidos();
    ASSERT_TRUE(QDir(pastaBase() + "/leituras").removeRecursively()); // a computer that never paid for them
    PastaDeDocumentos copias;
    const QString copia = copias.copia(kPasta + "/rg-jose-antonio-ribeiro.png", "DSC0001.png");
    auto j = vizinhos();
    const auto sebastiao = std::find_if(j->vista().cartoes.cbegin(), j->vista().cartoes.cend(),
                                        [](const Cartao& c) { return c.matricula == "12.345"; });
    ASSERT_NE(sebastiao, j->vista().cartoes.cend());
    const auto identidade = std::find_if(sebastiao->vagas.cbegin(), sebastiao->vagas.cend(), [](const Vaga& v) {
        return v.titular >= 0 && !v.conjuge && v.tipo == TipoVaga::Identidade;
    });
    ASSERT_NE(identidade, sebastiao->vagas.cend());
    const QString chave = identidade->chave;
    j->soltar(sebastiao->chave, chave, {copia});
    esperarVerificacao(j);
    assentar();
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
    assentar();
    // The documents handed over are read; José Antônio's RG is not sent again.
    EXPECT_FALSE(
        leiturasPorConteudo(servico).contains(QCryptographicHash::hash(lerBytes(copia), QCryptographicHash::Sha256)));
    for (const int vezes : leiturasPorConteudo(servico))
        EXPECT_EQ(vezes, 1);
    ASSERT_NE(j->documentoListado(copia), nullptr);
    EXPECT_EQ(j->documentoListado(copia)->destino, Destino(Marca::Proprietarios));
    const Vaga* lida = vagaPorChave(j->vista().cartoes, chave);
    ASSERT_NE(lida, nullptr);
    EXPECT_FALSE(lida->lida);
    EXPECT_FALSE(lida->deOutro());
    EXPECT_TRUE(lida->arquivos.isEmpty());
    for (const auto& p : servico.pedidos())
        EXPECT_FALSE(p.json.value("arquivos").toArray().isEmpty()) << p.dados().value("vaga").toString().toStdString();
}

// Ana's CNH dropped by hand on Sebastião's identity box (his deed excerpt
// on his deed box), his CPF and RG blank in the drawing: the reading is
// paid for, and the CNH goes where it says, to the owners' window; his box
// keeps nothing of it and waits for his own document; no
// datum of Ana's is offered for his segments, neither in the conflicts nor
// silently into the blank ones; his record card lists his excerpt, never
// her CNH.
TEST_F(PastaDaAmostra, documentoDeOutraPessoaPostoAMaoNaCaixa)
{
    QJsonArray trechos = host.desenho()->lerConfrontantes();
    for (int i : {1, 2})
        trechos[i] = semChave(semChave(trechos[i].toObject(), "cpf"), "rg");
    host.desenho()->definirConfrontantes(trechos);
    auto j = vizinhos();
    const auto sebastiao = std::find_if(j->vista().cartoes.cbegin(), j->vista().cartoes.cend(),
                                        [](const Cartao& c) { return c.matricula == "12.345"; });
    ASSERT_NE(sebastiao, j->vista().cartoes.cend());
    const QString cartao = sebastiao->chave;
    QString identidade;
    QString matricula;
    for (const Vaga& v : sebastiao->vagas) {
        if (v.titular < 0)
            matricula = v.chave;
        else if (!v.conjuge && v.tipo == TipoVaga::Identidade)
            identidade = v.chave;
    }
    ASSERT_FALSE(identidade.isEmpty());
    ASSERT_FALSE(matricula.isEmpty());
    j->soltar(cartao, matricula, {kPasta + "/matricula-12.345-trecho-final.pdf"});
    esperarVerificacao(j);
    j->soltar(cartao, identidade, {kPasta + "/cnh-ana-beatriz-ribeiro-costa.png"});
    esperarVerificacao(j);
    assentar();
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisLer"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
    assentar();
    ASSERT_EQ(servico.pedidos().size(), 2u);

    const Vaga* lida = vagaPorChave(j->vista().cartoes, identidade);
    ASSERT_NE(lida, nullptr);
    EXPECT_FALSE(lida->lida);
    EXPECT_TRUE(lida->arquivos.isEmpty());
    EXPECT_NE(aparenciaDaVaga(*lida), AparenciaDaCaixa::Lida);
    ASSERT_NE(j->documentoListado(kPasta + "/cnh-ana-beatriz-ribeiro-costa.png"), nullptr);
    EXPECT_EQ(j->documentoListado(kPasta + "/cnh-ana-beatriz-ribeiro-costa.png")->destino,
              Destino(Marca::Proprietarios));

    // Only the planted marital state is in the conflicts; "Continuar" keeps the typed.
    QStringList conflitos;
    host.conduzirPorNome["zelMaisConflitos"] = [&](QDialog* d) {
        auto* tabela = d->findChild<QTableWidget*>("zelMaisConflitosTabela");
        for (int r = 0; tabela && r < tabela->rowCount(); ++r)
            conflitos << tabela->item(r, 1)->text() + " | " + tabela->item(r, 3)->text();
        Gestos::clicarNoBotao<QPushButton>(d, "zelMaisConflitosOk");
        return d->result();
    };
    QTest::mouseClick(achar<QPushButton>(j.get(), "zelMaisInserir"), Qt::LeftButton);
    esperarInsercao(j.get());
    EXPECT_EQ(conflitos, QStringList{"Estado civil | casado"});
    const QByteArray linhas = QJsonDocument(j->vista().resultado).toJson();
    EXPECT_FALSE(linhas.isEmpty());
    for (const char* deAna : {"639.402.718-43", "5.678.901", "Ana Beatriz"})
        EXPECT_FALSE(linhas.contains(deAna)) << deAna;
    const FichasDoDesenho fichas = lerFichas(host.desenho());
    int documentos = 0;
    for (const Ficha& f : fichas.confrontantes)
        for (const Documento& d : f.documentos) {
            ++documentos;
            EXPECT_FALSE(d.arquivo.contains("cnh-ana") || d.nomeOriginal.contains("cnh-ana")) << f.titulo.toStdString();
        }
    EXPECT_GT(documentos, 0); // the excerpt
}

// The neighbours' deed excerpts read in the owners' window, identified
// there from a renamed copy of the folder or dropped by hand on the owners'
// deed box, and handed over: the owners' list of what it keeps for the
// other window and the neighbours' window list each as "Matrícula (trecho
// final)", before and after the folder is dropped there again.
TEST_F(PastaDaAmostra, trechoFinalListadoComoTrechoOndeQuerQueTenhaSidoLido)
{
    PastaDeDocumentos copias;
    const CopiaDaAmostra img = pastaRenomeada(copias, "IMG_", false);
    QStringList trechosRenomeados;
    for (auto it = img.original.cbegin(); it != img.original.cend(); ++it)
        if (it.value().contains("trecho-final"))
            trechosRenomeados << it.key();
    ASSERT_EQ(trechosRenomeados.size(), 3);
    const auto tiposListados = [](ZelvarMaisJanela* j, const QStringList& arquivos) {
        auto* tabela = achar<QTableWidget>(j, "zelMaisDocs");
        QStringList tipos;
        for (int r = 0; r < tabela->rowCount(); ++r)
            for (const QString& a : arquivos)
                if (tabela->item(r, 0) && tabela->item(r, 0)->text().startsWith(a))
                    tipos << qobject_cast<QComboBox*>(tabela->cellWidget(r, 1))->currentText();
        return tipos;
    };
    const struct
    {
        const char* caso;
        std::function<void(ZelvarMaisJanela*)> nosDonos;
        QString pasta;
        QStringList trechos;
    } casos[] = {
        {"identificados nos donos", [&](ZelvarMaisJanela* j) { soltarELer(j, {img.pasta}); }, img.pasta,
         trechosRenomeados},
        {"posto à mão na caixa da matrícula dos donos",
         [&](ZelvarMaisJanela* j) {
             j->soltar("prop", "prop:mat", {kPasta + "/matricula-12.345-trecho-final.pdf"});
             esperarVerificacao(j);
             assentar();
             lerAteOFim(j);
         },
         kPasta, QStringList{"matricula-12.345-trecho-final.pdf"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        host.desenho()->gravarDados("zelvarMais", {});
        {
            auto d = donos();
            c.nosDonos(d.get());
            QStringList guardados;
            for (const QListWidgetItem* item :
                 achar<QListWidget>(d.get(), "zelMaisPendentes")->findItems("trecho|IMG_", Qt::MatchRegularExpression))
                if (item->text().startsWith("Matrícula"))
                    guardados << item->text().section(" — ", 0, 0);
            EXPECT_EQ(guardados, QStringList(c.trechos.size(), QStringLiteral("Matrícula (trecho final)")));
        }
        auto j = vizinhos();
        const QStringList trechoFinal(c.trechos.size(), QStringLiteral("Matrícula (trecho final)"));
        EXPECT_EQ(tiposListados(j.get(), c.trechos), trechoFinal);
        soltarELer(j.get(), {c.pasta});
        EXPECT_EQ(tiposListados(j.get(), c.trechos), trechoFinal);
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
