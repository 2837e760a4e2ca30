#include <QStringList>
#include <gtest/gtest.h>

#include "registry_rules/anonimizacao/Anonimizar.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// A text, the names the drawing knows, what goes and the words masked on
// weak evidence, which the preview shows first.
struct LinhaComDuvidas
{
    const char* texto;
    QStringList conhecidos;
    const char* anonimo;
    QStringList duvidosos;
};

const LinhaComDuvidas kLinhas[] = {
    // A first name and a surname of the lists, nothing of a person beside.
    {"A faixa de Ernestina Prado confronta ao norte.",
     {},
     "A faixa de [nome] confronta ao norte.",
     {"Ernestina Prado"}},
    // A CPF, a role or a person's act beside the name: strong.
    {"Ernestina Prado, CPF 123.456.789-09, confronta ao norte.", {}, "[nome], CPF [CPF], confronta ao norte.", {}},
    {"Notificar o confrontante Ernestina Prado.", {}, "Notificar o confrontante [nome].", {}},
    {"Joana pediu prazo.", {}, "[nome] pediu prazo.", {}},
    {"Joana e o prazo.", {}, "[nome] e o prazo.", {"Joana"}},
    // A repeat alone, apart from where the name was read.
    {"O meeiro tobias pediu prazo; tobias volta amanhã.",
     {},
     "O meeiro [nome] pediu prazo; [nome] volta amanhã.",
     {"tobias"}},
    // The drawing's names are no doubt.
    {"Osmar Tavares de Lima e a faixa.", {"Osmar Tavares de Lima"}, "[nome] e a faixa.", {}},
    // What stays is no doubt either.
    {"Confronta com a PCH Ernestina Alves.", {}, "Confronta com a PCH Ernestina Alves.", {}},
};

TEST(AnonimizarComDuvidas, oQueSaiPorPoucaEvidenciaEListadoNaOrdemDoTexto)
{
    for (const LinhaComDuvidas& l : kLinhas) {
        SCOPED_TRACE(l.texto);
        const TextoAnonimizado a = anonimizarComDuvidas(QString::fromUtf8(l.texto), l.conhecidos);
        EXPECT_EQ(a.texto, QString::fromUtf8(l.anonimo));
        EXPECT_EQ(a.duvidosos, l.duvidosos);
        EXPECT_EQ(anonimizar(QString::fromUtf8(l.texto), l.conhecidos), a.texto);
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
