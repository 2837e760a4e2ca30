#pragma once

// What the wizard's window tests share: an empty data folder, the stand-in
// host with the sample drawing, document files, and the window built as its
// opener builds it.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioArquivosTeste.h"
#include "ApoioGestos.h"
#include "ApoioImprimirZelvar.h"
#include "ApoioServicoSimulado.h"
#include "HostSimulado.h"
#include "SoltarArquivos.h"
#include "wizard/ZelvarMaisJanelaInterno.h"

template <typename T> T* achar(QWidget* janela, const QString& nome)
{
    T* w = janela ? janela->findChild<T*>(nome) : nullptr;
    EXPECT_NE(w, nullptr) << nome.toStdString();
    return w;
}

// Waits until the window has no file being checked at its door (a drop
// answers from the event loop once its files are read and judged), then
// lets the rebuild that answer asked for run.
inline void esperarVerificacao(const Zelvar::ZelvarMaisJanela& j)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return j.vista().verificando.isEmpty(); }, 30000))
        << j.vista().verificando.join(", ").toStdString();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
inline void esperarVerificacao(const Zelvar::ZelvarMaisJanela* j)
{
    esperarVerificacao(*j);
}
inline void esperarVerificacao(const std::unique_ptr<Zelvar::ZelvarMaisJanela>& j)
{
    esperarVerificacao(*j);
}

// The window's records changed by mudar and put back whole, as the tests
// that need a state no user path reaches cheaply do (trocarRegistros).
template <typename Mudar> void mudarRegistros(Zelvar::ZelvarMaisJanela* j, Mudar mudar)
{
    Zelvar::RegistrosDoAssistente registros = j->registros();
    mudar(registros);
    j->trocarRegistros(std::move(registros));
}

class Assistente : public DadosNovos
{
protected:
    void SetUp() override { host.definirDesenho(DesenhoSimulado::amostra()); }
    // No reception (its busy pointer still shown) nor copy into the bank
    // outlives the test's data folder.
    void TearDown() override
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor() == nullptr; }, 30000));
        EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    }

    // The table JSON the host hands to its buttons.
    QJsonObject tabelaDosDonos() const { return {{"detentores", host.desenho()->lerProprietarios()}}; }
    QJsonObject tabelaDosVizinhos() const { return {{"trechos", host.desenho()->lerConfrontantes()}}; }

    std::unique_ptr<Zelvar::ZelvarMaisJanela> janela(bool proprietarios, const QJsonObject& dados,
                                                     bool importar = false)
    {
        return std::make_unique<Zelvar::ZelvarMaisJanela>(&host, nullptr, dados, proprietarios, importar);
    }
    std::unique_ptr<Zelvar::ZelvarMaisJanela> donos() { return janela(true, tabelaDosDonos()); }
    std::unique_ptr<Zelvar::ZelvarMaisJanela> vizinhos() { return janela(false, tabelaDosVizinhos()); }

    // Lets the queued rebuild run and the widgets it replaced go, as the
    // window's own event loop would.
    static void assentar()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QJsonObject bloco() const { return host.desenho()->lerDados("zelvarMais"); }

    // "Inserir" waited for to its end: the deeds' copies into the bank run
    // off the host's thread, then the cards, the registry and the result.
    // Any copy still on the pool is waited for too, so that none outlives
    // the test (nor hides a second insertion).
    static void esperarInsercao(Zelvar::ZelvarMaisJanela* j)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !j->vista().inserindo; }, 30000));
        EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
        assentar();
    }

    // Drops the files on the automatic face and lets its runs end; whether
    // the face took them and got ready within 30 s.
    static bool lerNaFaceAutomatica(Zelvar::ZelvarMaisJanela* j, const QStringList& arquivos)
    {
        auto* zona = j->findChild<Zelvar::ZonaGeral*>("zelImportarZona");
        const bool pronta = zona && arrastarPara(zona, arquivos)
                            && QTest::qWaitFor(
                                [&] {
                                    assentar();
                                    return j->vista().pronto && !j->vista().lendo && j->vista().verificando.isEmpty();
                                },
                                30000);
        assentar();
        return pronta;
    }

    // The object without that key.
    static QJsonObject semChave(QJsonObject o, const char* chave)
    {
        o.remove(QLatin1String(chave));
        return o;
    }

    // What the neighbours' documents are to bring, left blank in the sample's
    // segments: Sebastião's RG (segments 1 and 2), Raimundo's CPF (3) and
    // Lúcia Helena's CPF, after her husband's (4).
    void deixarEmBrancoOQueOsVizinhosTrazem()
    {
        QJsonArray trechos = host.desenho()->lerConfrontantes();
        for (int i : {1, 2})
            trechos[i] = semChave(trechos[i].toObject(), "rg");
        trechos[3] = semChave(trechos[3].toObject(), "cpf");
        QJsonObject mendes = trechos[4].toObject();
        mendes["cpf"] = "701.583.629-77; ";
        trechos[4] = mendes;
        host.desenho()->definirConfrontantes(trechos);
    }

    // The drawing's segment row of that "indice"; empty when there is none.
    QJsonObject trechoDe(int indice) const
    {
        for (const QJsonValue& v : host.desenho()->lerConfrontantes())
            if (v.toObject().value("indice").toInt(-1) == indice)
                return v.toObject();
        return {};
    }

    HostSimulado host;
    PastaDeDocumentos pasta;
};

// The wizard with the stand-in service running: it reads each file from the
// samples folder of platform/samples/servico, or as a test scripts it.
class AssistenteComServico : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        ASSERT_TRUE(servico.ligar());
    }

    // "Ler com IA", then the run waited for to its end.
    static void lerAteOFim(Zelvar::ZelvarMaisJanela* j)
    {
        QTest::mouseClick(achar<QPushButton>(j, "zelMaisLer"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !j->vista().lendo; }, 30000));
        assentar();
    }

    // The files (or a folder) dropped on the general zone, then read.
    static void soltarELer(Zelvar::ZelvarMaisJanela* j, const QStringList& arquivos)
    {
        ASSERT_TRUE(arrastarPara(achar<Zelvar::ZonaGeral>(j, "zelMaisZonaGeral"), arquivos));
        esperarVerificacao(j);
        lerAteOFim(j);
    }

    ServicoLigado servico;
};

// The wizard with the stand-in service running, reading each file from a
// samples folder of the test's own (gravarLeituraDeAmostra).
class AssistenteComAmostras : public Assistente
{
protected:
    void SetUp() override
    {
        Assistente::SetUp();
        ASSERT_TRUE(amostras.isValid());
        servico.definirPastaDeAmostras(amostras.path());
        ASSERT_TRUE(servico.ligar());
    }

    QTemporaryDir amostras;
    ServicoLigado servico;
};

// The texts of one column of the documents table.
inline QStringList coluna(const QTableWidget* tabela, int c)
{
    QStringList textos;
    for (int r = 0; r < tabela->rowCount(); ++r)
        textos << (tabela->item(r, c) ? tabela->item(r, c)->text() : QString());
    return textos;
}

// The status column of the document list, by file; a failure when no row lists it.
inline QString situacaoNaLista(Zelvar::ZelvarMaisJanela* j, const QString& arquivo)
{
    auto* tabela = achar<QTableWidget>(j, "zelMaisDocs");
    for (int linha = 0; linha < tabela->rowCount(); ++linha)
        if (tabela->item(linha, 0)->toolTip() == QDir::toNativeSeparators(arquivo))
            return tabela->item(linha, 3)->text();
    ADD_FAILURE() << "sem a linha de " << arquivo.toStdString();
    return QString();
}
