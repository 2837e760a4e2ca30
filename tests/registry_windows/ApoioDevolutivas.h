#pragma once

// What the tests of the return-notes window share: a data folder of their
// own, the stand-in host with a drawing, the stand-in service on loopback
// answering the sample note, and the window opened as the tool opens it.

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "ApoioArquivosTeste.h"
#include "ApoioEsperar.h"
#include "ApoioGestos.h"
#include "ApoioJanelas.h"
#include "HostSimulado.h"
#include "ServicoSimulado.h"
#include "registry_windows/SigefCartorioJanelas.h"
#include "registry_windows/SigefCartorioJanelasInterno.h"
#include "service/IaCliente.h"
#include "storage/Notas.h"
#include "storage/pasta/Armazem.h"

namespace ApoioDevolutivas {

// The sample note and its reading by the stand-in service.
inline QString amostra(const QString& nome)
{
    return QStringLiteral(QUARVEL_AMOSTRAS "/") + nome;
}
inline const QString kLeituraDaAmostra = amostra(QStringLiteral("servico/devolutiva.nota-devolutiva.json"));

inline QuarvelPonto ponto(const QString& nome, double x, double y)
{
    QuarvelPonto p;
    p.nome = nome;
    p.x = x;
    p.y = y;
    return p;
}

// The host's own menu entry at "Menu › Entry", or null.
inline QAction* entradaDoHost(HostSimulado& host, const QString& menu, const QString& entrada)
{
    for (QAction* m : host.janelaPrincipal()->menuBar()->actions()) {
        if (!m->menu() || m->text() != menu)
            continue;
        for (QAction* a : m->menu()->actions())
            if (a->text() == entrada)
                return a;
    }
    return nullptr;
}

inline Zelvar::Exigencia exigencia(const QString& texto, Zelvar::CategoriaExig categoria,
                                   Zelvar::Responsavel responsavel = Zelvar::Responsavel::ResponsavelTecnico,
                                   bool resolvida = false)
{
    Zelvar::Exigencia e;
    e.texto = texto;
    e.categoria = categoria;
    e.responsavel = responsavel;
    e.resolvida = resolvida;
    return e;
}

// Every test: what every registry office window's test has, with an empty
// drawing, and the stand-in service answering a pasted note as it answers
// the sample PDF.
class Devolutivas : public JanelaDoCartorio
{
protected:
    void SetUp() override
    {
        JanelaDoCartorio::SetUp();
        host.definirDesenho(std::make_unique<DesenhoSimulado>());
        ASSERT_TRUE(amostras.isValid());
        for (const QString& nome :
             {QStringLiteral("devolutiva.json"), QStringLiteral("devolutiva.nota-devolutiva.json")})
            ASSERT_TRUE(QFile::copy(kLeituraDaAmostra, amostras.filePath(nome)));
        servico.definirPastaDeAmostras(amostras.path());
    }

    // Opens the tool as the menu does and returns its window.
    Zelvar::DevolutivasJanela* abrir()
    {
        if (janela)
            delete janela.data();
        const int antes = int(host.janelasMostradas().size());
        Zelvar::abrirNotasDevolutivas(&host);
        EXPECT_EQ(int(host.janelasMostradas().size()), antes + 1);
        janela = dynamic_cast<Zelvar::DevolutivasJanela*>(host.janelasMostradas().last().data());
        EXPECT_NE(janela, nullptr);
        return janela;
    }

    template <class T> T* w(const char* nome) { return em<T>(janela, nome); }
    QLineEdit* campo(const char* nome) { return w<QLineEdit>(nome); }
    QTableWidget* tabela() { return w<QTableWidget>("zelDevExig"); }
    QTabWidget* abas() const { return janela->findChild<QTabWidget*>(); }
    QString estado() { return w<QLabel>("zelDevEstado")->text(); }
    void clicar(const char* nome) { Gestos::clicarNoBotao<QPushButton>(janela, nome); }
    void clicarEm(const QString& texto) { Gestos::clicarNoTexto<QPushButton>(janela, texto); }
    // The request the window sent for acao, whole, as the service received it.
    std::vector<ServicoSimulado::Pedido> pedidosDe(const QString& acao) const
    {
        std::vector<ServicoSimulado::Pedido> achados;
        for (const auto& p : servico.pedidos())
            if (p.acao() == acao)
                achados.push_back(p);
        return achados;
    }

    // The body every request of the module carries, with this installation's identity.
    QByteArray corpoEsperado(const QString& acao, const QString& imovel, const QJsonObject& dados,
                             const QJsonArray& arquivos = {}) const
    {
        const QJsonObject identidade = host.identificacaoDaInstalacao(Zelvar::kProdutoZelvar);
        return QJsonDocument(QJsonObject{{"acao", acao},
                                         {"id", identidade.value("id")},
                                         {"computador", identidade.value("computador")},
                                         {"imovel", imovel},
                                         {"versao", "1.0"},
                                         {"dados", dados},
                                         {"arquivos", arquivos}})
            .toJson(QJsonDocument::Compact);
    }

    QPushButton* ler() { return w<QPushButton>("zelDevLerIa"); }

    // Runs the event loop while the status line says that a file is being
    // checked at its door; whether that ended.
    bool esperarAVerificacao()
    {
        return esperarAte([&] { return !estado().startsWith(QStringLiteral("Verificando")); });
    }

    // Clicks the reading and waits for its reply to be applied.
    void lerEsperar()
    {
        const int antes = int(servico.pedidos().size());
        clicar("zelDevLerIa");
        ASSERT_TRUE(esperarAte([&] { return int(servico.pedidos().size()) > antes && ler()->isEnabled(); }));
    }

    // Answers the question about changes not saved with that button
    // ("Salvar", "Descartar" or "Cancelar") and keeps what each one said.
    void responderPergunta(const QString& resposta)
    {
        host.conduzirPorNome["zelSalvarAlteracoes"] = [this, resposta](QDialog* d) {
            perguntas << qobject_cast<QMessageBox*>(d)->text();
            QTest::mouseClick(em<QPushButton>(d, ("zelSalvarAlteracoes" + resposta).toLatin1().constData()),
                              Qt::LeftButton);
            return 0;
        };
    }

    // Stores a note as an earlier session would have; the note with its id.
    Zelvar::NotaDevolutiva guardarNota(Zelvar::NotaDevolutiva nota)
    {
        EXPECT_TRUE(Zelvar::gravarNota(nota));
        return nota;
    }

    QTemporaryDir amostras;
    QPointer<Zelvar::DevolutivasJanela> janela;
    QStringList perguntas; // the questions responderPergunta answered
};

} // namespace ApoioDevolutivas
