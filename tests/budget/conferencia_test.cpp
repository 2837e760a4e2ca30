/*
 * Checks which value of a budget or office form is refused first and how the reason reads. Each
 * table row changes an empty record, hands it to the form's check and compares the field named in
 * the Recusa, an empty field meaning that the record is accepted. A last test covers the stricter
 * check made before a proposal, which also requires certain fields to be filled in and compares
 * the whole Recusa.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ApoioImprimirRecusa.h"
#include "budget/Orcamento.h"

namespace {
namespace ZELVAR_ARQUIVO {

using namespace Zelvar;

// One row of a form's table: digitar changes a record that starts out empty, so a row shows just
// the values that matter to it. The rotulo is read only when a refusal is expected, and stays
// empty otherwise.
template <typename Registro> struct CasoDoFormulario
{
    const char* oQue;
    std::function<void(Registro&)> digitar;
    const char* campo;  // empty: accepted
    const char* rotulo; // how the reason begins
};

// The check is passed as a function pointer, so the same loop serves both forms. Each row gets a
// new record, and nothing typed in one row reaches the next.
template <typename Registro>
void conferirCasos(const std::vector<CasoDoFormulario<Registro>>& casos, Recusa (*recusa)(const Registro&))
{
    for (const auto& c : casos) {
        Registro r;
        c.digitar(r);
        const Recusa recusada = recusa(r);
        EXPECT_EQ(recusada.campo, QString::fromLatin1(c.campo)) << c.oQue;
        EXPECT_EQ(recusada.linha, -1) << c.oQue; // no field of these forms is a table
        // An accepted record must be empty by vazia() as well as by its field, so a refusal that
        // names no field fails here.
        EXPECT_EQ(recusada.vazia(), QString::fromLatin1(c.campo).isEmpty()) << c.oQue;
        if (!recusada.vazia()) {
            // The reason has to open with the field's label and a colon; the rest of the sentence
            // is left free.
            EXPECT_TRUE(recusada.motivo.startsWith(QString::fromUtf8(c.rotulo) + QStringLiteral(": ")))
                << c.oQue << ": " << recusada.motivo.toStdString();
        }
    }
}

// Only one refusal comes back, so rows with two wrong values fix the order: the phone is reported
// before the UF. A client of blanks counts as not filled in and passes, while one with characters
// but no letter is refused.
TEST(ConferenciaDoOrcamento, recusaOPrimeiroValorQueNaoPassaNaOrdemDaJanela)
{
    using O = Orcamento;
    conferirCasos<O>(
        {
            {"orçamento novo, nada digitado", [](O&) {}, "", ""},
            {"tudo certo", [](O& o) { o.cliente = "Ana Souza", o.telefone = "(62) 98765-4321", o.uf = "GO"; }, "", ""},
            {"UF que não existe", [](O& o) { o.uf = "ZZ"; }, "uf", "UF"},
            {"telefone de letras", [](O& o) { o.telefone = "abcdef"; }, "telefone", "Telefone"},
            {"telefone e UF errados: o telefone vem antes", [](O& o) { o.telefone = "abcdef", o.uf = "ZZ"; },
             "telefone", "Telefone"},
            {"cliente sem letras", [](O& o) { o.cliente = "123"; }, "cliente", "Cliente"},
            {"cliente em branco passa: um orçamento pode não ter cliente ainda", [](O& o) { o.cliente = "  "; }, "",
             ""},
            {"imóvel, município e número são texto livre",
             [](O& o) { o.imovel = "123", o.municipio = "?", o.numero = "x"; }, "", ""},
        },
        recusaDoOrcamento);
}

// An empty profile passes, since this check looks only at what was typed. The rows with two wrong
// values fix the order as document, phone, e-mail, CREA. The document may be a CPF or a CNPJ, the
// UF may be left out or written by its name, and spaces around an e-mail do not count.
TEST(ConferenciaDoEscritorio, recusaOPrimeiroValorQueNaoPassaNaOrdemDaJanela)
{
    using E = Escritorio;
    conferirCasos<E>(
        {
            {"perfil vazio", [](E&) {}, "", ""},
            {"tudo certo",
             [](E& e) {
                 e.empresa = "Geo Campo", e.documento = "11.222.333/0001-81", e.cidadeUf = "Silvânia/GO",
                 e.telefone = "+55 62 3201-4455";
             },
             "", ""},
            {"CPF no documento", [](E& e) { e.documento = "418.237.650-17"; }, "", ""},
            {"CNPJ de dígito errado", [](E& e) { e.documento = "11.222.333/0001-82"; }, "documento", "Documento"},
            {"cidade sem UF", [](E& e) { e.cidadeUf = "Silvânia"; }, "", ""},
            {"UF pelo nome", [](E& e) { e.cidadeUf = "Silvânia / Goiás"; }, "", ""},
            {"UF que não existe", [](E& e) { e.cidadeUf = "Silvânia/ZZ"; }, "cidadeUf", "Cidade/UF"},
            {"telefone de letras", [](E& e) { e.telefone = "abcdef"; }, "telefone", "Telefone"},
            {"nome sem letras", [](E& e) { e.empresa = "123"; }, "empresa", "Nome"},
            {"documento e telefone errados: o documento vem antes",
             [](E& e) { e.documento = "123", e.telefone = "abc"; }, "documento", "Documento"},
            {"e-mail sem arroba", [](E& e) { e.email = "abc"; }, "email", "E-mail"},
            {"e-mail sem domínio", [](E& e) { e.email = "contato@serra"; }, "email", "E-mail"},
            {"e-mail certo", [](E& e) { e.email = " contato@serra.com.br "; }, "", ""},
            {"CREA de letras", [](E& e) { e.crea = "abc"; }, "crea", "CREA"},
            {"CREA nacional", [](E& e) { e.crea = "1412345678"; }, "", ""},
            {"CREA do estado", [](E& e) { e.crea = "12.345/D-GO"; }, "", ""},
            {"credenciamento que não é código", [](E& e) { e.credenciamento = "?"; }, "credenciamento",
             "Credenciamento INCRA"},
            {"credenciamento certo", [](E& e) { e.credenciamento = "ABC1"; }, "", ""},
            {"telefone e e-mail errados: o telefone vem antes", [](E& e) { e.telefone = "x", e.email = "abc"; },
             "telefone", "Telefone"},
            {"e-mail e CREA errados: o e-mail vem antes", [](E& e) { e.email = "abc", e.crea = "abc"; }, "email",
             "E-mail"},
            {"nome e título do responsável são texto livre", [](E& e) { e.responsavel = "1", e.titulo = "9"; }, "", ""},
        },
        recusaDoEscritorio);
}

// What stops a proposal at the office: what it lacks first, then a value its
// own form would refuse, which the proposal would print.
TEST(ConferenciaDoEscritorio, propostaPedeOEscritorioCompletoEComValoresQueOFormularioAceita)
{
    // The least an office needs to pass: a name and a technical manager. Each case starts from a
    // copy of it.
    Escritorio completo;
    completo.empresa = QStringLiteral("Terra Firme Agrimensura");
    completo.responsavel = QStringLiteral("Maria Souza");
    // When several fields are missing, one reason names them all and the field is the first of
    // them. A wrong value gets the form's own reason behind a sentence saying where to correct it.
    // For 12.345.678/0001 the weighted sums are 222 and 237, leaving 2 and 6 modulo 11, so the
    // check digits are 11 - 2 = 9 and 11 - 6 = 5: 95 passes and 90 does not.
    const struct
    {
        const char* caso;
        std::function<void(Escritorio&)> mudar;
        Recusa recusa;
    } casos[] = {
        {"complete", [](Escritorio&) {}, {}},
        {"without a technical manager, and a wrong CNPJ: what lacks first",
         [](Escritorio& e) {
             e.responsavel.clear();
             e.documento = QStringLiteral("12.345.678/0001-90");
         },
         {QStringLiteral("responsavel"), -1,
          QStringLiteral("Preencha o responsável técnico no Escritório antes de gerar a proposta.")}},
        {"without a name nor a technical manager: the name's field first",
         [](Escritorio& e) {
             e.empresa.clear();
             e.responsavel.clear();
         },
         {QStringLiteral("empresa"), -1,
          QStringLiteral("Preencha o nome do escritório e responsável técnico no Escritório antes de gerar a "
                         "proposta.")}},
        {"a CNPJ whose check digits fail",
         [](Escritorio& e) { e.documento = QStringLiteral("12.345.678/0001-90"); },
         {QStringLiteral("documento"), -1,
          QStringLiteral("Corrija no Escritório antes de gerar a proposta: Documento: os dígitos verificadores do "
                         "CNPJ não conferem.")}},
        {"the same CNPJ with its own check digits",
         [](Escritorio& e) { e.documento = QStringLiteral("12.345.678/0001-95"); },
         {}},
    };
    for (const auto& c : casos) {
        Escritorio e = completo;
        c.mudar(e);
        EXPECT_EQ(recusaDoEscritorioNaProposta(e), c.recusa) << c.caso;
    }
}

} // namespace ZELVAR_ARQUIVO
} // namespace
