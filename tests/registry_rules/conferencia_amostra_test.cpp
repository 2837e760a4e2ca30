/*
 * Runs the whole check made before filing on the sample farm and compares the report, as text,
 * with a stored reference file. The drawing is first given a saved owners card, as if the wizard
 * had read the deed; entradaDoDesenho then turns the drawing into the input, and the test adds
 * earlier notes, the validity and the date. The card must be saved before the input is built,
 * because the drawing is all that entradaDoDesenho receives.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ApoioArquivosTeste.h"
#include "ApoioConferencia.h"
#include "DesenhoSimulado.h"
#include "registry_rules/Conferencia.h"
#include "registry_rules/ConferenciaExibicao.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

// The wizard has read the deed of the sample property and saved its owners card.
void lerMatriculaNoAssistente(DesenhoSimulado& desenho)
{
    // The card is derived from the rows already in the drawing, so its slots follow the sample's
    // owners.
    Cartao cartao = cartaoDosProprietarios(desenho.lerProprietarios());
    for (Vaga& vaga : cartao.vagas) {
        // Only slots with a negative titular get a reading; the others stay as
        // cartaoDosProprietarios made them.
        if (vaga.titular < 0)
            registrarLeitura(vaga, QStringLiteral("5f1c0a9e7b2d4c6e8a0b1c2d3e4f5a6b"), {});
    }
    // Fixed to fit the date used by the test: from here to 10 March 2026 are 18 days, inside the
    // 30 days of validity.
    cartao.dataCertidao = QStringLiteral("2026-02-20");
    cartao.areaMatricula = QStringLiteral("218,0000 ha");
    cartao.denominacao = QStringLiteral("FAZENDA BOA ESPERANÇA");
    cartao.matricula = QStringLiteral("23456");
    cartao.cns = QStringLiteral("02.547-8");
    cartao.municipio = QStringLiteral("Silvânia");
    cartao.analise = arrayJson(R"json([
        {"nivel": "ok", "texto": "Descrição do imóvel confere com a planta"},
        {"nivel": "alerta", "texto": "Hipoteca cedular registrada (R-4) em favor do Banco do Brasil"},
        {"nivel": "info", "texto": "Reserva legal averbada (AV-2)"
}])json");
    desenho.gravarDados(QStringLiteral("zelvarMais"), QJsonObject{{"proprietarios", estadoDosCartoes({cartao})}});
}

// Builds a note from UTF-8 literals. The requirements keep the order given, and fields not set
// here keep their defaults.
NotaDevolutiva nota(const char* cns, const char* comarca, const char* uf,
                    std::initializer_list<std::pair<CategoriaExig, const char*>> exigencias)
{
    NotaDevolutiva n;
    n.cns = QString::fromUtf8(cns);
    n.comarca = QString::fromUtf8(comarca);
    n.uf = QString::fromUtf8(uf);
    for (const auto& [categoria, texto] : exigencias) {
        Exigencia e;
        e.categoria = categoria;
        e.texto = QString::fromUtf8(texto);
        n.exigencias.push_back(e);
    }
    return n;
}

// Earlier return notes of this office, of another office of the comarca, of
// the state and of another state.
std::vector<NotaDevolutiva> notasAnteriores()
{
    using C = CategoriaExig;
    return {
        nota("02.547-8", "Silvânia", "GO",
             {{C::Anuencia, "Apresentar carta de anuência do confrontante com firma reconhecida."},
              {C::Anuencia, "Falta a assinatura do cônjuge na carta de anuência."},
              {C::CorrecaoPeca, "Corrigir o azimute do segundo lado no memorial descritivo."}}),
        nota("123456", "Silvânia", "GO",
             {{C::CertidoesImovel, "Apresentar o CCIR 2025 quitado e a certidão negativa de débitos do ITR dos "
                                   "últimos cinco exercícios, com os comprovantes."}}),
        nota("777777", "Anápolis", "GO",
             {{C::DivergenciaArea, "A área do memorial diverge da área da matrícula; retificar ou justificar."}}),
        nota("888888", "Itu", "SP", {{C::Retificacao, "Requerer a retificação de área."}}),
    };
}

TEST(ConferenciaAmostra, relatorioDaFazendaBoaEsperanca)
{
    std::unique_ptr<DesenhoSimulado> desenho = DesenhoSimulado::amostra();
    ASSERT_TRUE(desenho);
    lerMatriculaNoAssistente(*desenho);
    EntradaConferencia entrada = entradaDoDesenho(desenho.get());
    // Notes, validity and today's date are fixed by hand, so the report does not vary with the
    // saved settings or the day the test runs.
    entrada.notas = notasAnteriores();
    entrada.validadeDias = 30;
    entrada.hoje = QDate(2026, 3, 10);

    // The closing line break is part of the comparison, so the reference file must end with one
    // too.
    const QString relatorio = linhasDoRelatorio(conferirAntesDoProtocolo(entrada)).join(QLatin1Char('\n')) + '\n';
    const QString caminho = QStringLiteral(ZELVAR_DADOS_TESTE "/registry_rules/conferencia-fazenda-boa-esperanca.txt");
    const QString esperado = QString::fromUtf8(lerBytes(caminho));
    if (relatorio != esperado) {
        // The report as it came out, in the temporary folder, to compare or review.
        QFile saida(QDir::temp().filePath(QStringLiteral("conferencia-fazenda-boa-esperanca.txt")));
        // If the copy cannot be written the test still fails below; only the file for comparing is
        // lost.
        if (saida.open(QIODevice::WriteOnly))
            saida.write(relatorio.toUtf8());
        ADD_FAILURE() << "o relatório difere de " << caminho.toStdString() << "; saída em "
                      << saida.fileName().toStdString();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
