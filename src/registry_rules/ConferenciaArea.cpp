#include "registry_rules/ConferenciaInterno.h"

#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

#include "records/MesmaPessoa.h"
#include "records/Textos.h"
#include "storage/pasta/ValoresJson.h"

namespace Zelvar {

namespace {

const QString kGrupoArea = QStringLiteral("Área e perímetro");
const QString kGrupoConfrontantes = QStringLiteral("Confrontantes");
const QString kGrupoSigef = QStringLiteral("Planilha SIGEF");

// Half a square metre: stamps closer than this to the block agree with it.
constexpr double kToleranciaCarimboHa = 0.00005;

// ---------------------------------------------------------------- area

void areaDaMatricula(LinhasConferencia& linhas, double aB, double aM)
{
    const QString texto = QStringLiteral("Área da matrícula × área medida");
    const QString botao = QStringLiteral("Reconstituição...");
    if (aM <= 0) {
        adicionar(linhas, kGrupoArea, EstadoDaConferencia::Info, texto,
                  QStringLiteral("área da matrícula não lida (Zelvar +) — medida: %1 ha").arg(br(aB, 4)), botao,
                  kRecon);
        return;
    }
    // Positive when the measured area is the larger one.
    const double p = (aB - aM) / aM * 100;
    QString detalhe = QStringLiteral("%1 ha × %2 ha = %3%4%")
                          .arg(br(aM, 4), br(aB, 4), p >= 0 ? QStringLiteral("+") : QString(), br(p, 2));
    const bool igual = std::abs(p) < 0.005;
    if (!igual)
        detalhe += QStringLiteral(" — explicar no requerimento (retificação com anuência dos confrontantes)");
    adicionar(linhas, kGrupoArea, igual ? EstadoDaConferencia::Ok : EstadoDaConferencia::Alerta, texto, detalhe, botao,
              kRecon);
}

void areaDosCarimbos(LinhasConferencia& linhas, double aB, const QStringList& carimbos)
{
    if (carimbos.isEmpty())
        return;
    QStringList divergentes;
    for (const QString& carimbo : carimbos) {
        const double area = hectaresDoTexto(carimbo);
        if (area > 0 && std::abs(area - aB) > kToleranciaCarimboHa)
            divergentes.append(carimbo);
    }
    const QString texto = QStringLiteral("Área igual no Bloco e nos carimbos");
    const QString botao = QStringLiteral("Bloco...");
    if (divergentes.isEmpty())
        adicionar(linhas, kGrupoArea, EstadoDaConferencia::Ok, texto,
                  QStringLiteral("%1 ha em %2 carimbo(s)").arg(br(aB, 4), QString::number(carimbos.size())), botao,
                  kBloco);
    else
        adicionar(
            linhas, kGrupoArea, EstadoDaConferencia::Falta, texto,
            QStringLiteral("carimbo com %1 (bloco: %2 ha)").arg(divergentes.join(QStringLiteral(", ")), br(aB, 4)),
            botao, kBloco);
}

// ----------------------------------------------------------- neighbours

// Names that start like these border a road or a watercourse: no owner, no
// deed. "RUA " and "RIO " keep their blank, so the one word "Rua" is a person.
const char* const kViasPublicas[] = {"ESTRADA", "RODOVIA", "RUA ", "AVENIDA", "CORREGO", "RIO ", "RIBEIRAO"};

bool ehViaPublica(const QJsonObject& trecho)
{
    if (inteiroDe(trecho.value(QLatin1String("divisaTipo")), 0) == 2)
        return true;
    const QString nome = normalizarTexto(trecho.value(QLatin1String("nome")).toString());
    for (const char* via : kViasPublicas) {
        if (nome.startsWith(QLatin1String(via)))
            return true;
    }
    return false;
}

// The vertex code when the host stored one (an empty one included), else the
// vertex number as written.
QString pontaDoTrecho(const QJsonObject& trecho, const char* codigo, const char* numero)
{
    const QJsonValue c = trecho.value(QLatin1String(codigo));
    if (c.isString())
        return c.toString();
    return trecho.value(QLatin1String(numero)).toVariant().toString();
}

QString rotuloDoTrecho(const QJsonObject& trecho)
{
    return pontaDoTrecho(trecho, "deCodigo", "de") + QStringLiteral("–") + pontaDoTrecho(trecho, "ateCodigo", "ate");
}

// What the segment rows lack, gathered row by row.
struct Vizinhanca
{
    QStringList semNome;             // labels of the segments without a name
    QStringList semNumero;           // names (or labels) of the segments without a deed number
    std::vector<Pessoa> dosNomeados; // whom each named segment is about
};

// The person a segment names, by the keys the matcher reads (a value that
// is no text taken as written).
Pessoa pessoaDoTrecho(const QJsonObject& trecho)
{
    QMap<QString, QString> valores;
    for (const char* chave : {"nome", "cpf", "rg", "imovelNumero", "filiacao", "nascimento"})
        valores.insert(QLatin1String(chave), trecho.value(QLatin1String(chave)).toVariant().toString());
    return pessoaDosValores(valores);
}

// Whether no two of the people, one of each group, are set apart by the
// matcher, and each two share a name at least.
bool semNadaQueSepare(const std::vector<Pessoa>& pessoas, const std::vector<size_t>& a, const std::vector<size_t>& b)
{
    for (size_t i : a)
        for (size_t j : b)
            if (const Evidencia e = evidencia(pessoas[i], pessoas[j]);
                e == Evidencia::Contraria || e == Evidencia::Nenhuma)
                return false;
    return true;
}

// How many people the segments name, as the one matcher of people tells
// them: segments it ties (a CPF, or a name with an RG, deed or birth date
// in common) are one person, unless one of them is set apart from another
// of that person; then a person of one name whom no evidence sets apart
// from an earlier one is that one (a neighbour along several segments, no
// number written), the first such. Two people of one name with their own
// CPF or RG are two, and a namesake with nothing to tell is one of them,
// never a third.
int quantasPessoas(const std::vector<Pessoa>& pessoas)
{
    std::vector<std::vector<size_t>> grupos;
    for (size_t i = 0; i < pessoas.size(); ++i) {
        const auto dela = std::find_if(grupos.begin(), grupos.end(), [&](const std::vector<size_t>& g) {
            const bool ligada = std::any_of(
                g.begin(), g.end(), [&](size_t j) { return evidencia(pessoas[i], pessoas[j]) == Evidencia::Certa; });
            return ligada && std::none_of(g.begin(), g.end(), [&](size_t j) {
                       return evidencia(pessoas[i], pessoas[j]) == Evidencia::Contraria;
                   });
        });
        if (dela == grupos.end())
            grupos.push_back({i});
        else
            dela->push_back(i);
    }
    std::vector<std::vector<size_t>> juntos;
    for (const std::vector<size_t>& g : grupos) {
        const auto igual = std::find_if(juntos.begin(), juntos.end(),
                                        [&](const std::vector<size_t>& h) { return semNadaQueSepare(pessoas, g, h); });
        if (igual == juntos.end())
            juntos.push_back(g);
        else
            igual->insert(igual->end(), g.begin(), g.end());
    }
    return int(juntos.size());
}

Vizinhanca lerTrechos(const QJsonArray& trechos)
{
    Vizinhanca v;
    for (const QJsonValue& valor : trechos) {
        const QJsonObject trecho = valor.toObject();
        if (ehViaPublica(trecho))
            continue;
        const QString rotulo = rotuloDoTrecho(trecho);
        const QString nome = trecho.value(QLatin1String("nome")).toString().trimmed();
        if (nome.isEmpty())
            v.semNome.append(rotulo);
        else
            v.dosNomeados.push_back(pessoaDoTrecho(trecho));
        const bool posse = inteiroDe(trecho.value(QLatin1String("imovelTipo")), 0) == 2;
        if (!posse && trecho.value(QLatin1String("imovelNumero")).toString().trimmed().isEmpty())
            v.semNumero.append(nome.isEmpty() ? rotulo : nome);
    }
    return v;
}

void linhasDosTrechos(LinhasConferencia& linhas, const Vizinhanca& v, int trechos)
{
    const QString botao = QStringLiteral("Confrontantes...");
    const QString texto = QStringLiteral("Nome do confrontante em cada trecho");
    if (v.semNome.isEmpty())
        adicionar(linhas, kGrupoConfrontantes, EstadoDaConferencia::Ok, texto,
                  QStringLiteral("%1 trecho(s), %2 confrontante(s)")
                      .arg(QString::number(trechos), QString::number(quantasPessoas(v.dosNomeados))),
                  botao, kConf);
    else
        adicionar(linhas, kGrupoConfrontantes, EstadoDaConferencia::Falta, texto,
                  QStringLiteral("sem nome: ") + v.semNome.join(QStringLiteral(", ")), botao, kConf);
    if (!v.semNumero.isEmpty())
        adicionar(linhas, kGrupoConfrontantes, EstadoDaConferencia::Alerta,
                  QStringLiteral("Matrícula ou transcrição do confrontante"),
                  QStringLiteral("sem número: ") + v.semNumero.join(QStringLiteral(", ")), botao, kConf);
}

void cartasDeAnuencia(LinhasConferencia& linhas, const QJsonArray& checklist)
{
    const int st = estadoNoChecklist(checklist, {QStringLiteral("Anuências")});
    if (st == 2)
        return;
    const bool prontas = st == 1;
    adicionar(linhas, kGrupoConfrontantes, prontas ? EstadoDaConferencia::Ok : EstadoDaConferencia::Falta,
              QStringLiteral("Cartas de anuência assinadas"),
              prontas ? QStringLiteral("prontas no Checklist") : QStringLiteral("pendentes no Checklist"),
              QStringLiteral("Cartas..."), kAnu);
}

// --------------------------------------------------------- SIGEF codes

// Four letters or digits, the kind of vertex (M, P or V), its number.
const QRegularExpression& codigoDeVertice()
{
    static const QRegularExpression codigo(QStringLiteral("^[A-Z0-9]{4}-[MPV]-\\d+$"));
    return codigo;
}

} // namespace

void conferirArea(LinhasConferencia& linhas, const ContextoConferencia& contexto)
{
    const EntradaConferencia& entrada = contexto.entrada;
    const double aB = hectaresDoTexto(entrada.bloco.value(QLatin1String("areaTotal")).toString());
    if (aB <= 0) {
        adicionar(linhas, kGrupoArea, EstadoDaConferencia::Falta, QStringLiteral("Área no Bloco de Identificação"),
                  QStringLiteral("vazia"), QStringLiteral("Bloco..."), kBloco);
        return;
    }
    areaDaMatricula(linhas, aB, hectaresDoTexto(contexto.cartao.areaMatricula));
    areaDosCarimbos(linhas, aB, entrada.carimbos);
}

void conferirConfrontantes(LinhasConferencia& linhas, const ContextoConferencia& contexto)
{
    const QJsonArray& trechos = contexto.entrada.confrontantes;
    if (trechos.isEmpty())
        adicionar(linhas, kGrupoConfrontantes, EstadoDaConferencia::Falta, QStringLiteral("Confrontantes cadastrados"),
                  QStringLiteral("nenhum trecho no Inserir Confrontantes"), QStringLiteral("Confrontantes..."), kConf);
    else
        linhasDosTrechos(linhas, lerTrechos(trechos), trechos.size());
    cartasDeAnuencia(linhas, contexto.entrada.checklist);
}

void conferirPlanilhaSigef(LinhasConferencia& linhas, const ContextoConferencia& contexto)
{
    const QString botao = QStringLiteral("Controle de Pontuação...");
    int vertices = 0;
    QMap<QString, int> vezes; // sorted by code, so the repeated ones come out in text order
    for (const QString& nome : contexto.entrada.nomesPontos) {
        const QString codigo = nome.trimmed().toUpper();
        if (!codigoDeVertice().match(codigo).hasMatch())
            continue;
        ++vertices;
        ++vezes[codigo];
    }
    QStringList repetidos;
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it) {
        if (it.value() > 1)
            repetidos.append(it.key());
    }
    if (vertices == 0)
        adicionar(linhas, kGrupoSigef, EstadoDaConferencia::Alerta, QStringLiteral("Vértices com código SIGEF"),
                  QStringLiteral("nenhum ponto com código (XXXX-M-123) — rode a Pontuação Automática"), botao, kCtrl);
    else if (repetidos.isEmpty())
        adicionar(linhas, kGrupoSigef, EstadoDaConferencia::Ok, QStringLiteral("Códigos de vértice sem repetição"),
                  QStringLiteral("%1 vértice(s) com código").arg(vertices), botao, kCtrl);
    else
        adicionar(linhas, kGrupoSigef, EstadoDaConferencia::Falta, QStringLiteral("Códigos de vértice sem repetição"),
                  QStringLiteral("repetidos: ") + repetidos.join(QStringLiteral(", ")), botao, kCtrl);
    adicionar(linhas, kGrupoSigef, EstadoDaConferencia::Info, QStringLiteral("Sobreposição com SIGEF e SNCI"),
              QStringLiteral("confira as bases em volta do imóvel antes de enviar"),
              QStringLiteral("Importar Bases..."), kBases);
}

} // namespace Zelvar
