#pragma once

// What the tests of the record-card windows share: an empty data folder per
// test, the stand-in online service on 127.0.0.1 with the module pointed at
// it, the stand-in host with the sample drawing (or another), the windows and
// their widgets found by object name, and the document dialog driven through
// the host's dialog hook.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThreadPool>
#include <functional>
#include <gtest/gtest.h>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioEntradaRespondida.h"
#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "ApoioServicoSimulado.h"
#include "record_windows/DocumentosJanelas.h"
#include "records/FichasDesenho.h"
#include "records/RegrasDasFichas.h"
#include "storage/pasta/Armazem.h"

class JanelaDeFichas : public ComServicoSimulado
{
protected:
    void SetUp() override
    {
        ComServicoSimulado::SetUp();
        host.definirDesenho(DesenhoSimulado::amostra());
    }
    // No copy into the bank outlives the test's data folder.
    void TearDown() override
    {
        ComServicoSimulado::TearDown();
        EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    }

    DesenhoSimulado* desenho() { return host.desenho(); }

    // Opens the window of that role and returns it (null when none opened).
    QDialog* abrir(Zelvar::Papel papel)
    {
        Zelvar::abrirFichas(&host, papel);
        return ultimaJanela();
    }
    QDialog* ultimaJanela()
    {
        const auto mostradas = host.janelasMostradas();
        for (auto it = mostradas.rbegin(); it != mostradas.rend(); ++it) {
            if (auto* d = qobject_cast<QDialog*>(it->data());
                d && d->objectName() == QLatin1String("zelDocumentosDialog"))
                return d;
        }
        return nullptr;
    }

    static void clicar(QWidget* janela, const char* nome) { Gestos::clicarNoBotao<QPushButton>(janela, nome); }
    static void clicarEm(QPushButton* b) { Gestos::clicar(b); }

    static QStringList itens(const QListWidget* lista)
    {
        QStringList t;
        for (int i = 0; i < lista->count(); ++i)
            t << lista->item(i)->text();
        return t;
    }

    // The row of the data table whose field key is chave; -1 when none.
    static int linhaDoDado(QTableWidget* dados, const QString& chave)
    {
        for (int r = 0; r < dados->rowCount(); ++r)
            if (dados->item(r, 0) && dados->item(r, 0)->data(Qt::UserRole).toString() == chave)
                return r;
        return -1;
    }

    static void selecionarCartao(QWidget* janela, int linha)
    {
        em<QListWidget>(janela, "zelDocFichas")->setCurrentRow(linha);
    }
    static void selecionarDado(QWidget* janela, const QString& chave)
    {
        auto* dados = em<QTableWidget>(janela, "zelDocDados");
        const int r = linhaDoDado(dados, chave);
        ASSERT_GE(r, 0) << chave.toStdString();
        dados->setCurrentCell(r, 1);
    }
    static QString estado(QWidget* janela) { return em<QLabel>(janela, "zelDocEstado")->text(); }
    // A new property document's copy into the bank runs on the pool, off
    // the host's thread: waited for to its end, and its answer delivered.
    static void esperarCopiaNoBanco()
    {
        EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
        EXPECT_TRUE(esperarOQueFoiPostado());
    }

    Zelvar::FichasDoDesenho guardadas() { return Zelvar::lerFichas(desenho()); }
    QJsonObject blocoDasFichas() { return desenho()->lerDados(QStringLiteral("zelvarDocumentos")); }

    // The document dialog of the next click is handed to conduzir, which
    // answers the dialog's result; the dialogs seen are counted.
    void conduzir(std::function<int(QDialog*)> conduzir)
    {
        host.conduzirDialogo = [this, conduzir](QDialog* d) {
            ++dialogosVistos;
            return conduzir(d);
        };
    }

    // In the document dialog: the value of the field key (the second column).
    static void digitarNoDialogo(QDialog* d, const QString& chave, const QString& valor)
    {
        auto* tabela = em<QTableWidget>(d, "zelDocCampos");
        const int r = linhaDoDado(tabela, chave);
        ASSERT_GE(r, 0) << chave.toStdString();
        tabela->item(r, 1)->setText(valor);
    }
    static QStringList chavesDoDialogo(QDialog* d)
    {
        auto* tabela = em<QTableWidget>(d, "zelDocCampos");
        QStringList chaves;
        for (int r = 0; r < tabela->rowCount(); ++r)
            chaves << tabela->item(r, 0)->data(Qt::UserRole).toString();
        return chaves;
    }
    static void escolherTipo(QDialog* d, Zelvar::TipoDoc tipo)
    {
        auto* combo = em<QComboBox>(d, "zelDocTipo");
        const int i = combo->findData(int(tipo));
        ASSERT_GE(i, 0);
        combo->setCurrentIndex(i);
    }
    // "Gravar" clicked: the dialog collects and accepts, once the file it
    // names was checked at its door when it had to be.
    static int gravar(QDialog* d)
    {
        clicar(d, "zelDocGravar");
        EXPECT_TRUE(esperarAVerificacao(d));
        return d->result();
    }
    // Runs the event loop while the document dialog says that a file is
    // being checked at its door; whether that ended.
    static bool esperarAVerificacao(QDialog* d)
    {
        const QPointer<QDialog> vivo(d);
        return esperarAte([vivo] {
            return !vivo
                   || !em<QLabel>(vivo.data(), "zelDocNovoEstado")->text().startsWith(QStringLiteral("Verificando"));
        });
    }

    PastaDeDocumentos arquivos;
    int dialogosVistos = 0;
};

inline QJsonArray jsonArray(const char* texto)
{
    return QJsonDocument::fromJson(texto).array();
}
