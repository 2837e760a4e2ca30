#pragma once

// What the tests of the wizard's runs share: the records as the wizard opens
// them on the sample drawing, the engine over them with no window, the
// stand-in service it sends to, document files, and what the engine said by
// its signals.

#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "ApoioArquivosDeDocumento.h"
#include "ApoioArquivosTeste.h"
#include "ApoioImprimirZelvar.h"
#include "ApoioRecepcaoEsperada.h"
#include "ApoioRespostasDaLeitura.h"
#include "ApoioServicoSimulado.h"
#include "HostSimulado.h"
#include "QuarvelDesenho.h"
#include "recebidos/DocumentoNoArquivo.h"
#include "records/assistente/MaisDistribuir.h"
#include "records/assistente/MaisEstado.h"
#include "service/IaProtocolo.h"
#include "storage/CadastroTela.h"
#include "wizard/leitura/MotorDeLeitura.h"

class Motor : public DadosNovos
{
protected:
    void SetUp() override
    {
        host.definirDesenho(DesenhoSimulado::amostra());
        ASSERT_TRUE(servico.ligar());
    }
    void TearDown() override { motor.reset(); }

    Zelvar::Impressao impressao()
    {
        return [this](const QStringList& arquivos) { return memoria.impressao(arquivos); };
    }
    int paginas(const QString& caminho)
    {
        return memoria.valor(QStringLiteral("páginas"), {caminho},
                             [](const QStringList& a) { return Zelvar::paginasDoPdf(a.constFirst()); });
    }

    // The records as the wizard opens them on the sample drawing with no
    // state kept, and the engine over them, each signal noted in eventos.
    void abrir(bool proprietarios, bool automatica = false)
    {
        using namespace Zelvar;
        QuarvelDesenho* desenho = host.desenho();
        registros = RegistrosDoAssistente();
        if (proprietarios)
            registros.cartoes.push_back(cartaoDosProprietarios(desenho->lerProprietarios()));
        else
            registros.cartoes = cartoesDosConfrontantes(desenho->lerConfrontantes());
        std::vector<Cartao> outros = cartoesDaOutraJanela(
            desenho->lerProprietarios(), trechosComIndice(desenho->lerConfrontantes()), {}, proprietarios);
        const QString numero = valoresDoBloco(desenho->lerBlocoDeIdentificacao()).value(QStringLiteral("numero"));
        matriculaDoDesenho(registros.cartoes, numero);
        matriculaDoDesenho(outros, numero);
        ContextoDaLeitura contexto;
        contexto.host = &host;
        contexto.proprietarios = proprietarios;
        contexto.automatica = automatica;
        contexto.daOutraJanela = outraJanelaDosCartoes(outros);
        contexto.impressao = impressao();
        contexto.paginas = [this](const QString& caminho) { return paginas(caminho); };
        motor = std::make_unique<MotorDeLeitura>(registros, std::move(contexto));
        eventos.clear();
        QObject::connect(motor.get(), &MotorDeLeitura::pedidoEnviado,
                         [this](const QString& andamento) { eventos << andamento; });
        QObject::connect(motor.get(), &MotorDeLeitura::registrosMudaram, [this] { eventos << "mudou"; });
        QObject::connect(motor.get(), &MotorDeLeitura::leituraTerminada, [this](int gasto, const QStringList& alertas) {
            eventos << QStringLiteral("leu %1").arg(gasto);
            alertasDoFim = alertas;
        });
        QObject::connect(motor.get(), &MotorDeLeitura::simulacaoTerminada,
                         [this](int total, const QStringList& alertas) {
                             eventos << QStringLiteral("simulou %1").arg(total);
                             alertasDoFim = alertas;
                         });
    }

    // Files put on a slot as a drop on its box puts them.
    void soltar(const QString& vaga, const QStringList& arquivos)
    {
        Zelvar::Vaga* v = Zelvar::vagaPorChave(registros.cartoes, vaga);
        ASSERT_NE(v, nullptr) << vaga.toStdString();
        v->arquivos = arquivos;
        Zelvar::colocarNaVaga(registros.docs, *v, arquivos, [this](const QString& a) { return paginas(a); });
    }

    // Files listed as a drop on the general zone lists them, and placed.
    void listar(const QStringList& arquivos)
    {
        Zelvar::adicionarDocumentos(
            registros.docs, arquivos, impressao(),
            [this](const QString& a) {
                return Zelvar::mimeDoArquivo(a) == QLatin1String("application/pdf") ? paginas(a) : 0;
            },
            Zelvar::kTamanhoMaximoDoArquivo, Zelvar::semDocumento);
        motor->redistribuir();
    }

    // "A IA identifica" picked on the listed file's row.
    void deixarAIaIdentificar(const QString& arquivo)
    {
        Zelvar::DocTriagem& d = registros.docs[size_t(Zelvar::indiceDoDocumento(registros.docs, arquivo))];
        d.tipo = Zelvar::TipoDeDocumento::Auto;
        d.destino = Zelvar::Destino();
        d.manual = false;
        motor->redistribuir();
    }

    // Whether the run under way ended within 20 s.
    bool esperarOFim()
    {
        return QTest::qWaitFor([&] { return !registros.lendo; }, 20000);
    }

    const Zelvar::Vaga* vaga(const QString& chave) const { return Zelvar::vagaPorChave(registros.cartoes, chave); }
    const Zelvar::DocTriagem* doc(const QString& caminho) const
    {
        const int i = Zelvar::indiceDoDocumento(registros.docs, caminho);
        return i < 0 ? nullptr : &registros.docs[size_t(i)];
    }

    HostSimulado host;
    ServicoLigado servico;
    PastaDeDocumentos pasta;
    // As the wizard's: a file its door read and that changed since has no
    // fingerprint until a door reads it again.
    Zelvar::MemoriaDeArquivos memoria{Zelvar::impressaoDasPortas};
    Zelvar::RegistrosDoAssistente registros;
    std::unique_ptr<Zelvar::MotorDeLeitura> motor;
    // Each signal in order: the status line of a request, "mudou", "leu N"
    // or "simulou N"; and the alerts the last run ended with.
    QStringList eventos;
    QStringList alertasDoFim;
};
