#pragma once

// What the tests of the registry office's windows share: an empty data folder
// per test, the stand-in host with the sample drawing, the stand-in online
// service on 127.0.0.1 with the module pointed at it, and the stored notes.

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ApoioServicoSimulado.h"
#include "registry_rules/Cartorio.h"
#include "service/IaCliente.h"
#include "storage/Notas.h"
#include "storage/pasta/Armazem.h"

class JanelaDoCartorio : public ComServicoSimulado
{
protected:
    void SetUp() override
    {
        ComServicoSimulado::SetUp();
        host.definirDesenho(DesenhoSimulado::amostra());
    }

    // The module's dialog of that name, shown over the host's main window.
    QDialog* dialogo(const char* nome) { return host.janelaPrincipal()->findChild<QDialog*>(QLatin1String(nome)); }

    static void bancoColetivo(bool ligado)
    {
        Zelvar::ConfigZelvar cfg = Zelvar::config();
        cfg.bancoColetivo = ligado;
        ASSERT_TRUE(Zelvar::gravarConfig(cfg));
    }

    static void guardar(Zelvar::NotaDevolutiva nota) { ASSERT_TRUE(Zelvar::gravarNota(nota)); }

    // A request of the collective bank, whole, as the service received it:
    // the action and its data, and no installation, no computer, no
    // property, no file.
    void anonimoEInteiro(const ServicoSimulado::Pedido& pedido, const QString& acao, const QJsonObject& dados) const
    {
        EXPECT_EQ(
            pedido.corpo.toStdString(),
            QJsonDocument(
                QJsonObject{
                    {"acao", acao}, {"imovel", ""}, {"versao", "1.0"}, {"dados", dados}, {"arquivos", QJsonArray()}})
                .toJson(QJsonDocument::Compact)
                .toStdString());
        const QJsonObject identidade = host.identificacaoDaInstalacao(Zelvar::kProdutoZelvar);
        for (const char* chave : {"id", "computador"}) {
            const QString valor = identidade.value(QLatin1String(chave)).toString();
            ASSERT_FALSE(valor.isEmpty()) << chave;
            EXPECT_FALSE(pedido.corpo.contains(valor.toUtf8())) << chave;
        }
    }
};

// Answers the question about changes not saved with that button
// ("Salvar", "Descartar" or "Cancelar"); *perguntas, when given, counts how
// often it came.
inline void responderAlteracoes(HostSimulado& host, const QString& resposta, int* perguntas = nullptr)
{
    host.conduzirPorNome["zelSalvarAlteracoes"] = [resposta, perguntas](QDialog* d) {
        if (perguntas)
            ++*perguntas;
        QTest::mouseClick(em<QPushButton>(d, ("zelSalvarAlteracoes" + resposta).toLatin1().constData()),
                          Qt::LeftButton);
        return 0;
    };
}

inline Zelvar::NotaDevolutiva notaDe(const char* id, const char* cns, const char* comarca, const char* uf,
                                     std::initializer_list<std::pair<Zelvar::CategoriaExig, const char*>> exigencias)
{
    Zelvar::NotaDevolutiva n;
    n.id = QString::fromUtf8(id);
    n.cns = QString::fromUtf8(cns);
    n.comarca = QString::fromUtf8(comarca);
    n.uf = QString::fromUtf8(uf);
    for (const auto& [categoria, texto] : exigencias) {
        Zelvar::Exigencia e;
        e.categoria = categoria;
        e.texto = QString::fromUtf8(texto);
        n.exigencias.push_back(e);
    }
    return n;
}
