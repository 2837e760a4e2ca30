/*
 * Builds the check's lines about the papers behind a registration: the deed certificate and the
 * checklist documents, the owner rows, and the analysis of the deed as read. The three entry
 * functions at the end take the shared context and append to the same list through adicionar; they
 * return nothing and keep nothing between calls. Owner rows are first gathered into one Detencao
 * and only then turned into lines, because the share sum and the CPF verdict need every row. Lines
 * come out in the order of the calls.
 */
#include "registry_rules/ConferenciaInterno.h"

#include <QJsonObject>

#include <cmath>

#include "records/Textos.h"
#include "storage/pasta/ValoresJson.h"

namespace Zelvar {

namespace {

// linhasDaTabela opens a title row wherever the group changes between neighbouring items, so the
// lines of one group must be appended together; mixing them would repeat the title.
const QString kGrupoDocumentos = QStringLiteral("Documentos");
const QString kGrupoProprietarios = QStringLiteral("Proprietários");
const QString kGrupoAnalise = QStringLiteral("Análise da matrícula");

// The shares must add up to 100 within a hundredth of a percent. Typed
// shares are decimals that binary doubles only approximate: 50 + 49.99 sums
// to 99.99000000000001, a hair inside the hundredth, yet it is a hundredth
// short. The margin takes that representation error out of the comparison.
constexpr double kToleranciaDaSoma = 0.01;
constexpr double kErroDeRepresentacao = 1e-9;

// ------------------------------------------------------------- documents

// Against the validity set in the settings (the entry's validadeDias).
void idadeDaCertidaoNaValidadeConfigurada(LinhasConferencia& linhas, const ContextoConferencia& contexto)
{
    const EntradaConferencia& entrada = contexto.entrada;
    const QString texto = QStringLiteral("Certidão da matrícula dentro do prazo (%1 dias)").arg(entrada.validadeDias);
    const QString botao = QStringLiteral("Documentos...");
    // Whether this date is valid picks the branch: a valid one is measured against the limit, and
    // without it the checklist decides between Alerta and Falta.
    const QDate emitida = dataIsoDe(QJsonValue(contexto.cartao.dataCertidao));
    if (emitida.isValid()) {
        // Negative for a certificate dated after the reference date.
        const qint64 dias = emitida.daysTo(contexto.hoje);
        // The limit itself still passes. With 30 days allowed and a certificate of 1 March, 31
        // March gives dias 30 and Ok, while 1 April gives 31 and Falta.
        adicionar(linhas, kGrupoDocumentos,
                  dias <= entrada.validadeDias ? EstadoDaConferencia::Ok : EstadoDaConferencia::Falta, texto,
                  QStringLiteral("emitida em %1 (%2 dias)")
                      .arg(emitida.toString(QStringLiteral("dd/MM/yyyy")), QString::number(dias)),
                  botao, kBanco);
    } else if (estadoNoChecklist(entrada.checklist, {QStringLiteral("Matrícula")}) == 1) {
        adicionar(linhas, kGrupoDocumentos, EstadoDaConferencia::Alerta, texto,
                  QStringLiteral("marcada no Checklist, mas a data da certidão não foi lida (Zelvar +)"), botao,
                  kBanco);
    } else {
        adicionar(linhas, kGrupoDocumentos, EstadoDaConferencia::Falta, texto,
                  QStringLiteral("matrícula não lida nem marcada no Checklist"), botao, kBanco);
    }
}

// A document the engineer ticks in the checklist; state 2 keeps it out of
// the check. The CCIR's code in the block is shown beside it.
void documentoDoChecklist(LinhasConferencia& linhas, const EntradaConferencia& entrada, const QString& nome,
                          const QString& texto)
{
    // State 1 gives Ok, 2 adds no line, and every other value, 0 and -1 included, becomes Falta,
    // so a document absent from the checklist is reported as pending too.
    const int st = estadoNoChecklist(entrada.checklist, {nome});
    if (st == 2)
        return;
    QString detalhe = st == 1 ? QStringLiteral("pronto no Checklist") : QStringLiteral("pendente no Checklist");
    const QString codigo = entrada.bloco.value(QLatin1String("ccir")).toString().trimmed();
    if (nome == QLatin1String("CCIR") && !codigo.isEmpty())
        detalhe += QStringLiteral(" · código ") + codigo;
    adicionar(linhas, kGrupoDocumentos, st == 1 ? EstadoDaConferencia::Ok : EstadoDaConferencia::Falta, texto, detalhe,
              QStringLiteral("Checklist..."), kCheck);
}

// ---------------------------------------------------------------- owners

// What the owner rows say, gathered row by row.
struct Detencao
{
    double soma = 0;
    // Names of holders without a CPF; a spouse without one is not entered here.
    QStringList semCpf;
    QStringList invalidos; // "name (CPF as written)"
    QStringList semRegime;
};

// Only a CPF of eleven digits is judged: a CNPJ or a typing error is not
// this line's business.
bool cpfErrado(const QString& cpf)
{
    return soDigitos(cpf).size() == 11 && !cpfValido(cpf);
}

// Holder data is looked up in the nested "titular" first and in the row itself second, field by
// field, so the name may come from one place and the CPF from the other. One row can add to
// several lists at once.
void lerProprietario(Detencao& d, const QJsonObject& linha)
{
    const QJsonValue percentual = linha.value(QLatin1String("percentual"));
    // A share that is not a JSON number adds 0: the text "50" is not converted, and the sum then
    // falls short of 100.
    d.soma += percentual.isDouble() ? percentual.toDouble() : 0;

    const QJsonObject titular = linha.value(QLatin1String("titular")).toObject();
    QString nome = textoDe(titular, "nome").trimmed();
    if (nome.isEmpty())
        nome = textoDe(linha, "nome").trimmed();
    QString cpf = textoDe(titular, "cpf").trimmed();
    if (cpf.isEmpty())
        cpf = textoDe(linha, "cpf").trimmed();
    if (cpf.isEmpty())
        d.semCpf.append(nome);
    else if (cpfErrado(cpf))
        d.invalidos.append(QStringLiteral("%1 (%2)").arg(nome, cpf));

    const QJsonObject conjuge = linha.value(QLatin1String("conjuge")).toObject();
    const QString cpfConjuge = textoDe(conjuge, "cpf").trimmed();
    if (!cpfConjuge.isEmpty() && cpfErrado(cpfConjuge))
        d.invalidos.append(QStringLiteral("%1 (%2)").arg(textoDe(conjuge, "nome"), cpfConjuge));

    // The blank keeps the two statuses from running together into one word when both places are
    // filled.
    const QString estadoCivil = textoDe(linha, "estadoCivil") + QLatin1Char(' ') + textoDe(titular, "estadoCivil");
    // Joined only to ask whether either place has a regime; the joined text is never shown.
    const QString regime = textoDe(linha, "regimeBens").trimmed() + textoDe(titular, "regimeBens").trimmed();
    if (casadoNoCivil(estadoCivil) && regime.isEmpty())
        d.semRegime.append(nome);
}

// Expects at least one row to have been read: the first line is Ok unconditionally, and the caller
// answers an empty table itself.
void linhasDosProprietarios(LinhasConferencia& linhas, const Detencao& d, int quantos)
{
    const QString botao = QStringLiteral("Proprietários...");
    auto linha = [&](EstadoDaConferencia estado, const QString& texto, const QString& detalhe) {
        adicionar(linhas, kGrupoProprietarios, estado, texto, detalhe, botao, kProp);
    };
    const EstadoDaConferencia ok = EstadoDaConferencia::Ok;
    const EstadoDaConferencia falta = EstadoDaConferencia::Falta;
    linha(ok, QStringLiteral("Proprietários cadastrados"), QStringLiteral("%1 no Inserir Proprietários").arg(quantos));
    // 50 + 49.99 is off by just under 0.01 but by more than 0.009999999, so it is Falta; 99.995 is
    // off by 0.005 and passes. The absolute value holds an excess to the same limit.
    linha(std::abs(d.soma - 100) < kToleranciaDaSoma - kErroDeRepresentacao ? ok : falta,
          QStringLiteral("Soma da detenção = 100%"), br(d.soma, 2) + QLatin1Char('%'));
    // While a CPF is missing its neighbours' check digits wait.
    if (!d.semCpf.isEmpty())
        linha(falta, QStringLiteral("CPF de cada proprietário"),
              QStringLiteral("sem CPF: ") + d.semCpf.join(QStringLiteral(", ")));
    else if (!d.invalidos.isEmpty())
        linha(falta, QStringLiteral("CPF com dígito verificador válido"), d.invalidos.join(QStringLiteral(", ")));
    else
        linha(ok, QStringLiteral("CPF de cada proprietário"), QStringLiteral("todos com dígito válido"));
    if (!d.semRegime.isEmpty())
        linha(falta, QStringLiteral("Regime de bens de quem é casado"),
              QStringLiteral("falta: ") + d.semRegime.join(QStringLiteral(", ")));
}

} // namespace

void conferirDocumentos(LinhasConferencia& linhas, const ContextoConferencia& contexto)
{
    idadeDaCertidaoNaValidadeConfigurada(linhas, contexto);
    documentoDoChecklist(linhas, contexto.entrada, QStringLiteral("CCIR"), QStringLiteral("CCIR do exercício atual"));
    documentoDoChecklist(linhas, contexto.entrada, QStringLiteral("ITR/CND"),
                         QStringLiteral("ITR (últimos 5 exercícios) / CND"));
    documentoDoChecklist(linhas, contexto.entrada, QStringLiteral("CAR"), QStringLiteral("Recibo do CAR"));
}

void conferirProprietarios(LinhasConferencia& linhas, const ContextoConferencia& contexto)
{
    const QJsonArray& proprietarios = contexto.entrada.proprietarios;
    // Without this exit the sum of no rows, 0, would add a second failure and the CPF line would
    // claim that all are valid.
    if (proprietarios.isEmpty()) {
        adicionar(linhas, kGrupoProprietarios, EstadoDaConferencia::Falta, QStringLiteral("Proprietários cadastrados"),
                  QStringLiteral("nenhum no Inserir Proprietários"), QStringLiteral("Proprietários..."), kProp);
        return;
    }
    Detencao d;
    for (const QJsonValue& linha : proprietarios)
        lerProprietario(d, linha.toObject());
    linhasDosProprietarios(linhas, d, proprietarios.size());
}

void conferirAnaliseDaMatricula(LinhasConferencia& linhas, const ContextoConferencia& contexto)
{
    const QString botao = QStringLiteral("Proprietários...");
    if (!contexto.cartao.matriculaLida()) {
        adicionar(linhas, kGrupoAnalise, EstadoDaConferencia::Info, QStringLiteral("Matrícula lida pelo Zelvar +"),
                  QStringLiteral("não lida — sem a conferência matrícula × documentos"), botao, kProp);
        return;
    }
    // Matching items are only counted here, so after the loop they fit in one line instead of one
    // each; the others are listed as they come.
    int conferidas = 0;
    for (const ItemAnalise& item : analiseDoCartao(contexto.cartao, contexto.hoje)) {
        // The certificate's age is already the first line of "Documentos".
        if (item.texto.startsWith(kPrefixoIdadeCertidao))
            continue;
        if (item.nivel == NivelDaAnalise::Ok)
            ++conferidas;
        else
            adicionar(linhas, kGrupoAnalise,
                      item.nivel == NivelDaAnalise::Alerta ? EstadoDaConferencia::Alerta : EstadoDaConferencia::Info,
                      item.texto, QString(), botao, kProp);
    }
    if (conferidas > 0)
        adicionar(linhas, kGrupoAnalise, EstadoDaConferencia::Ok, QStringLiteral("Matrícula × documentos × GEO"),
                  QStringLiteral("%1 conferência(s) batem").arg(conferidas), botao, kProp);
}

} // namespace Zelvar
