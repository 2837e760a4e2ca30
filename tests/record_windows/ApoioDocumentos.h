#pragma once

// The record cards' document dialog driven through the cards' window: the
// fixture its tests share, with the stand-in service reading each kind as
// a test says.

#include "ApoioFichas.h"
#include "ApoioGestos.h"
#include "service/IaCliente.h"
#include "service/IaProtocolo.h"
#include "service/ui/KitDeJanelas.h"
#include "shell/tema/PluginTema.h"
#include "storage/Banco.h"
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace ApoioDocumentos {

using namespace Zelvar;

class Documentos : public JanelaDeFichas
{
protected:
    void SetUp() override
    {
        JanelaDeFichas::SetUp();
        servico.definirPastaDeAmostras(amostras.path());
    }

    // The service's reading of every document of that kind.
    void amostra(const char* tipo, const QJsonObject& resultado)
    {
        escreverBytes(amostras.filePath(QStringLiteral("ler.%1.json").arg(QLatin1String(tipo))),
                      QJsonDocument(resultado).toJson());
    }

    // Opens the window, selects the card of that row and clicks the button;
    // the document dialog goes to conduzir. Returns once a new property
    // document's copy into the bank ended.
    void editar(Papel papel, int linha, const char* botao, std::function<int(QDialog*)> conduzirDialogo)
    {
        janela = abrir(papel);
        ASSERT_NE(janela, nullptr);
        selecionarCartao(janela, linha);
        conduzir(std::move(conduzirDialogo));
        clicar(janela, botao);
        esperarCopiaNoBanco();
    }

    static QStringList textosDoCombo(QDialog* d)
    {
        QStringList t;
        auto* combo = em<QComboBox>(d, "zelDocTipo");
        for (int i = 0; i < combo->count(); ++i)
            t << combo->itemText(i);
        return t;
    }

    static QString estadoDoDialogo(QDialog* d) { return em<QLabel>(d, "zelDocNovoEstado")->text(); }

    // Clicks "Ler com IA" and waits for the status line to leave
    // "Verificando…" (the file at its door) and "Lendo…".
    static bool lerEEsperar(QDialog* d)
    {
        clicar(d, "zelDocNovoLerIa");
        return esperarAte(
            [d] {
                const QString e = estadoDoDialogo(d);
                return !e.startsWith(QStringLiteral("Lendo")) && !e.startsWith(QStringLiteral("Verificando"));
            },
            15000);
    }

    // Clicks "Escolher..." and waits until the file chosen was checked.
    static void escolherEEsperar(QDialog* d)
    {
        clicar(d, "zelDocEscolher");
        EXPECT_TRUE(esperarAVerificacao(d));
    }

    // The question about a document not recorded gets that answer, and is
    // counted.
    void responderAPergunta(const char* botao)
    {
        host.conduzirPorNome["zelSalvarAlteracoes"] = [this, botao](QDialog* d) {
            ++perguntas;
            clicarEm(d->findChild<QPushButton*>(QLatin1String(botao)));
            return 0;
        };
    }

    // A new document of the first owner's card with that file, read, then
    // "Cancelar": the status the reading left.
    QString lerECancelar(const QString& arquivo)
    {
        QString lido;
        editar(Papel::Detentor, 1, "zelDocAdicionar", [&](QDialog* d) {
            em<QLineEdit>(d, "zelDocArquivo")->setText(arquivo);
            EXPECT_TRUE(lerEEsperar(d));
            lido = estadoDoDialogo(d);
            Gestos::clicarNoTexto<QPushButton>(d, "Cancelar");
            return d->result();
        });
        return lido;
    }

    QTemporaryDir amostras;
    QPointer<QDialog> janela;
    int perguntas = 0;
};

} // namespace ApoioDocumentos
