#include "ApoioFichas.h"
#include "records/Textos.h"
#include "service/ui/KitDeJanelas.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

namespace {

using MotivoDoVerificador = JanelaDeFichas;

// The card shows, beside a typed CPF, that the CNH read with a CPF whose
// check digits fail is the wrong one: the reason names the failure and the
// typed value holds, in the owners' window and in the neighbours' alike.
TEST_F(MotivoDoVerificador, cartaoDizQueOLidoFalhaEQueODigitadoVale)
{
    const struct
    {
        Papel papel;
        int linha; // the card's row in the window's list
    } casos[] = {{Papel::Detentor, 2}, {Papel::Confrontante, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.papel == Papel::Detentor ? "DOCPROP" : "DOCCONF");
        FichasDoDesenho f = fichasAtualizadas(desenho());
        Ficha& ficha = c.papel == Papel::Detentor ? f.proprietarios[1] : f.confrontantes[1];
        // The value typed in the host's row, where it has one, is the card's.
        if (ficha.confirmados.value("cpf").isEmpty())
            ficha.confirmados.insert("cpf", "639.402.715-43");
        const QString digitado = ficha.confirmados.value("cpf");
        ASSERT_TRUE(cpfValido(digitado)) << digitado.toStdString();
        Documento cnh;
        cnh.tipo = TipoDoc::Cnh;
        cnh.origem = "leitura";
        cnh.campos.insert("cpf", "639.402.718-43");
        ficha.documentos.push_back(cnh);
        gravarFichas(desenho(), f);

        QDialog* janela = abrir(c.papel);
        ASSERT_NE(janela, nullptr);
        selecionarCartao(janela, c.linha);
        auto* dados = em<QTableWidget>(janela, "zelDocDados");
        const int linha = linhaDoDado(dados, "cpf");
        ASSERT_GE(linha, 0);
        EXPECT_EQ(dados->item(linha, 1)->text(), digitado);
        EXPECT_EQ(dados->item(linha, 2)->text(),
                  QStringLiteral("diverge: %1 (Quarvel) × 639.402.718-43 (CNH, dígito verificador inválido) → vale o "
                                 "Quarvel")
                      .arg(digitado));
        EXPECT_EQ(dados->item(linha, 2)->background().color(), corFundo(Cor::Amarelo));
        janela->close();
    }
}

} // namespace

} // namespace ZELVAR_ARQUIVO
} // namespace
