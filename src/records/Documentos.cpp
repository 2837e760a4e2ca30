#include "records/Documentos.h"
#include "records/DocumentosInterno.h"
#include "storage/Armazem.h"

#include <QChar>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zelvar {

namespace {

// Storage keys of the kinds, in value order.
constexpr const char* kChaves[] = {"rg",   "cpf",       "cnh",         "matricula", "car",  "itr",
                                   "ccir", "devolucao", "comprovante", "casamento", "outro"};
constexpr int kTotalTipos = int(sizeof(kChaves) / sizeof(kChaves[0]));

bool tipoValido(TipoDoc tipo)
{
    return int(tipo) >= 0 && int(tipo) < kTotalTipos;
}

// Any whole number, clamped to the three roles; anything else is an owner's.
Papel papelDe(const QJsonValue& v)
{
    const double d = v.toDouble();
    if (!v.isDouble() || d != std::floor(d))
        return Papel::Detentor;
    return Papel(int(std::clamp(d, 0.0, 2.0)));
}

QJsonObject mapaParaJson(const QMap<QString, QString>& mapa)
{
    QJsonObject o;
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QMap<QString, QString> mapaDeJson(const QJsonValue& v)
{
    QMap<QString, QString> mapa;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        mapa.insert(it.key(), it.value().toString());
    return mapa;
}

// Sets have no order of their own; sorted, the stored block does not change
// from one save to the next when the cards did not.
QJsonArray conjuntoParaJson(const QSet<QString>& conjunto)
{
    QStringList lista(conjunto.cbegin(), conjunto.cend());
    lista.sort();
    return QJsonArray::fromStringList(lista);
}

QSet<QString> conjuntoDeJson(const QJsonValue& v)
{
    QSet<QString> conjunto;
    for (const QJsonValue& e : v.toArray())
        conjunto.insert(e.toString());
    return conjunto;
}

// Several holders of one neighbour segment share a text, ';' between them.
// Such values are compared and checked entry by entry, never as one number.
bool porEntradas(const QString& a, const QString& b, bool (*igual)(const QString&, const QString&))
{
    if (!a.contains(QLatin1Char(';')) && !b.contains(QLatin1Char(';')))
        return igual(a, b);
    const QStringList la = a.split(QLatin1Char(';'));
    const QStringList lb = b.split(QLatin1Char(';'));
    if (la.size() != lb.size())
        return false;
    for (int i = 0; i < la.size(); ++i) {
        const bool algumVazio = la[i].trimmed().isEmpty() || lb[i].trimmed().isEmpty();
        if (!algumVazio && !igual(la[i], lb[i]))
            return false;
    }
    return true;
}

bool mesmosDigitos(const QString& a, const QString& b)
{
    return soDigitos(a) == soDigitos(b);
}

// Identity numbers differ after the eighth digit by check digit and issuer.
bool mesmoRg(const QString& a, const QString& b)
{
    return soDigitos(a).left(8) == soDigitos(b).left(8);
}

} // namespace

// ---------------------------------------------------------------- vocabulary

QString nomeTipoDoc(TipoDoc tipo)
{
    static const char* const nomes[] = {"RG",
                                        "CPF",
                                        "CNH",
                                        "Matrícula",
                                        "CAR",
                                        "ITR",
                                        "CCIR",
                                        "Devolução do CRI",
                                        "Comprovante de endereço",
                                        "Certidão de casamento",
                                        "Outro"};
    return tipoValido(tipo) ? QString::fromUtf8(nomes[int(tipo)]) : QString();
}

QString chaveTipoDoc(TipoDoc tipo)
{
    return tipoValido(tipo) ? QString::fromLatin1(kChaves[int(tipo)]) : QString();
}

TipoDoc tipoDocDeChave(const QString& chave)
{
    const QString procurada = chave.trimmed().toLower();
    for (int i = 0; i < kTotalTipos; ++i) {
        if (procurada == QLatin1String(kChaves[i]))
            return TipoDoc(i);
    }
    return TipoDoc::Outro;
}

QString nomeCor(Cor cor)
{
    if (cor == Cor::Verde)
        return QStringLiteral("verde");
    if (cor == Cor::Amarelo)
        return QStringLiteral("amarelo");
    return QStringLiteral("vermelho");
}

Cor pior(Cor a, Cor b)
{
    return std::max(a, b);
}

// ------------------------------------------------------------------ texts

QString soDigitos(const QString& texto)
{
    QString d;
    for (const QChar c : texto) {
        if (c.unicode() < 0x80) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                d.append(c);
        } else if (c.category() == QChar::Number_DecimalDigit) {
            d.append(c);
        }
    }
    return d;
}

bool cpfValido(const QString& texto)
{
    const QString d = soDigitos(texto);
    if (d.size() != 11 || d == QString(11, d.at(0)))
        return false;
    int c[11];
    for (int i = 0; i < 11; ++i)
        c[i] = d.at(i).digitValue();
    int s1 = 0;
    for (int i = 0; i < 9; ++i)
        s1 += c[i] * (10 - i);
    const int r1 = (s1 * 10) % 11 % 10;
    if (r1 != c[9])
        return false;
    int s2 = r1 * 2;
    for (int i = 0; i < 9; ++i)
        s2 += c[i] * (11 - i);
    return (s2 * 10) % 11 % 10 == c[10];
}

bool cnpjValido(const QString& texto)
{
    const QString d = soDigitos(texto);
    if (d.size() != 14 || d == QString(14, d.at(0)))
        return false;
    int c[14];
    for (int i = 0; i < 14; ++i)
        c[i] = d.at(i).digitValue();
    static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    auto verificador = [&](int n) { // over the first n digits
        int s = 0;
        for (int i = 0; i < n; ++i)
            s += c[i] * pesos[i + 13 - n];
        const int r = s % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return verificador(12) == c[12] && verificador(13) == c[13];
}

double numeroDe(const QString& texto)
{
    static const QRegularExpression padrao(QStringLiteral("[-+]?\\d[\\d.]*(,\\d+)?|[-+]?\\d+(\\.\\d+)?"));
    const QRegularExpressionMatch m = padrao.match(texto);
    if (!m.hasMatch())
        return std::numeric_limits<double>::quiet_NaN();
    QString n = m.captured(0);
    if (n.contains(QLatin1Char(','))) {
        n.remove(QLatin1Char('.'));
        n.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (n.count(QLatin1Char('.')) > 1) {
        n.remove(QLatin1Char('.'));
    }
    return n.toDouble(); // C locale; 0 when it does not convert
}

QString normalizarTexto(const QString& texto)
{
    static const QRegularExpression pontuacao(QStringLiteral("[.,;:]"));
    const QString decomposto = texto.normalized(QString::NormalizationForm_D);
    QString semAcento;
    semAcento.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() != QChar::Mark_NonSpacing)
            semAcento.append(c);
    }
    return semAcento.toUpper().simplified().remove(pontuacao);
}

bool mesmoValor(const QString& chave, const QString& a, const QString& b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return true;
    static const QStringList porDigitos = {"cpf",  "conjugeCpf", "cns",         "codigoIncra",
                                           "nirf", "matricula",  "imovelNumero"};
    if (porDigitos.contains(chave))
        return porEntradas(a, b, mesmosDigitos);
    if (chave == QLatin1String("rg"))
        return porEntradas(a, b, mesmoRg);
    if (chave == QLatin1String("area") || chave == QLatin1String("percentual")) {
        const double x = numeroDe(a);
        const double y = numeroDe(b);
        if (!std::isnan(x) && !std::isnan(y))
            return std::abs(x - y) <= std::max(0.005 * std::max(std::abs(x), std::abs(y)), 0.01);
    } else if (chave == QLatin1String("estadoCivil")) {
        return normalizarTexto(a).left(5) == normalizarTexto(b).left(5);
    } else if (chave == QLatin1String("car")) {
        static const QRegularExpression foraDoCodigo(QStringLiteral("[^A-Z0-9]"));
        return normalizarTexto(a).remove(foraDoCodigo) == normalizarTexto(b).remove(foraDoCodigo);
    }
    return normalizarTexto(a) == normalizarTexto(b);
}

// ------------------------------------------------------ documents and cards

QJsonObject Documento::paraJson() const
{
    QJsonObject o;
    o.insert("id", id);
    o.insert("tipo", chaveTipoDoc(tipo));
    o.insert("conjuge", conjuge);
    o.insert("arquivo", arquivo);
    o.insert("data", data.isValid() ? data.toString(Qt::ISODate) : QString());
    o.insert("campos", mapaParaJson(campos));
    o.insert("duvidosos", conjuntoParaJson(duvidosos));
    o.insert("origem", origem);
    return o;
}

Documento Documento::deJson(const QJsonObject& o)
{
    Documento d;
    d.id = o.value("id").toString();
    d.tipo = tipoDocDeChave(o.value("tipo").toString());
    d.conjuge = o.value("conjuge").isBool() && o.value("conjuge").toBool();
    d.arquivo = o.value("arquivo").toString();
    d.data = QDate::fromString(o.value("data").toString(), Qt::ISODate);
    d.campos = mapaDeJson(o.value("campos"));
    d.duvidosos = conjuntoDeJson(o.value("duvidosos"));
    if (o.value("origem").isString())
        d.origem = o.value("origem").toString();
    return d;
}

QJsonObject Ficha::paraJson() const
{
    QJsonArray docs;
    for (const Documento& d : documentos)
        docs.append(d.paraJson());
    QJsonObject o;
    o.insert("papel", int(papel));
    o.insert("titulo", titulo);
    o.insert("indiceGeo", indiceGeo);
    o.insert("documentos", docs);
    o.insert("confirmados", mapaParaJson(confirmados));
    o.insert("aceitos", conjuntoParaJson(aceitos));
    return o;
}

Ficha Ficha::deJson(const QJsonObject& o)
{
    Ficha f;
    f.papel = papelDe(o.value("papel"));
    f.titulo = o.value("titulo").toString();
    f.indiceGeo = inteiroDe(o.value("indiceGeo"), -1);
    for (const QJsonValue& d : o.value("documentos").toArray())
        f.documentos.push_back(Documento::deJson(d.toObject()));
    f.confirmados = mapaDeJson(o.value("confirmados"));
    f.aceitos = conjuntoDeJson(o.value("aceitos"));
    return f;
}

// -------------------------------------------------------- field dictionary

QString nomeDado(const QString& chave)
{
    static const QMap<QString, QString> rotulos = {
        {"nome", "Nome"},
        {"cpf", "CPF"},
        {"rg", "RG e órgão emissor"},
        {"nascimento", "Nascimento"},
        {"filiacao", "Filiação"},
        {"nacionalidade", "Nacionalidade"},
        {"profissao", "Profissão"},
        {"estadoCivil", "Estado civil"},
        {"regimeBens", "Regime de bens"},
        {"conjugeNome", "Cônjuge"},
        {"conjugeCpf", "CPF do cônjuge"},
        {"conjugeRg", "RG do cônjuge"},
        {"conjugeNacionalidade", "Nacionalidade do cônjuge"},
        {"conjugeProfissao", "Profissão do cônjuge"},
        {"uf", "UF"},
        {"endereco", "Endereço"},
        {"condicao", "Condição"},
        {"percentual", "Participação (%)"},
        {"denominacao", "Denominação"},
        {"matricula", "Matrícula"},
        {"cns", "CNS do cartório"},
        {"municipio", "Município"},
        {"area", "Área (ha)"},
        {"codigoIncra", "Código do imóvel (CCIR)"},
        {"nirf", "NIRF / CIB (ITR)"},
        {"car", "Código do CAR"},
        {"imovelNumero", "Matrícula do imóvel"},
        {"donoOuPosseiro", "Dono registral ou posseiro"},
        {"proprietarios", "Proprietários citados"},
        {"prenotacao", "Prenotação"},
        {"dataCasamento", "Data do casamento"},
    };
    return rotulos.value(chave, chave);
}

std::vector<Dado> dadosDoPapel(Papel papel)
{
    QStringList chaves;
    if (papel == Papel::Imovel)
        chaves = {"denominacao", "matricula", "cns", "municipio", "uf", "area", "codigoIncra", "nirf", "car"};
    else if (papel == Papel::Detentor)
        chaves = {"nome",
                  "cpf",
                  "rg",
                  "nascimento",
                  "filiacao",
                  "nacionalidade",
                  "profissao",
                  "estadoCivil",
                  "regimeBens",
                  "conjugeNome",
                  "conjugeCpf",
                  "conjugeRg",
                  "conjugeNacionalidade",
                  "conjugeProfissao",
                  "endereco",
                  "condicao",
                  "percentual"};
    else
        chaves = {"nome",       "cpf",         "rg",       "nacionalidade", "profissao", "estadoCivil",
                  "regimeBens", "conjugeNome", "endereco", "imovelNumero",  "cns",       "donoOuPosseiro"};
    std::vector<Dado> dados;
    for (const QString& c : chaves)
        dados.push_back({c, nomeDado(c)});
    return dados;
}

QList<QString> camposDoTipo(TipoDoc tipo, Papel papel)
{
    switch (tipo) {
    case TipoDoc::Rg:
        return {"nome", "rg", "cpf", "nascimento", "filiacao"};
    case TipoDoc::Cnh:
        return {"nome", "cpf", "rg", "nascimento", "filiacao"};
    case TipoDoc::Cpf:
        return {"nome", "cpf"};
    case TipoDoc::Matricula:
        if (papel == Papel::Imovel)
            return {"matricula", "cns", "denominacao", "municipio", "uf", "area", "proprietarios"};
        if (papel == Papel::Confrontante)
            return {"imovelNumero",  "cns",       "proprietarios", "nome",       "cpf",         "rg",
                    "nacionalidade", "profissao", "estadoCivil",   "regimeBens", "conjugeNome", "endereco"};
        return {"nome",
                "cpf",
                "rg",
                "nacionalidade",
                "profissao",
                "estadoCivil",
                "regimeBens",
                "conjugeNome",
                "conjugeCpf",
                "conjugeRg",
                "conjugeNacionalidade",
                "conjugeProfissao",
                "endereco",
                "condicao",
                "percentual"};
    case TipoDoc::Car:
        return {"car", "denominacao", "municipio", "uf", "area", "nome"};
    case TipoDoc::Itr:
        return {"nirf", "denominacao", "municipio", "uf", "area", "nome"};
    case TipoDoc::Ccir:
        return {"codigoIncra", "denominacao", "municipio", "uf", "area", "nome"};
    case TipoDoc::Devolucao:
        return {"prenotacao"};
    case TipoDoc::Comprovante:
        return {"nome", "endereco"};
    case TipoDoc::Casamento:
        return {"nome",          "estadoCivil", "regimeBens",           "conjugeNome",     "dataCasamento",
                "nacionalidade", "profissao",   "conjugeNacionalidade", "conjugeProfissao"};
    default:
        return {};
    }
}

namespace {

using T = TipoDoc;

Fontes fontes(QList<TipoDoc> principais, QList<TipoDoc> alternativas, bool obrigatorio, bool soSeCasado = false)
{
    return {std::move(principais), std::move(alternativas), obrigatorio, soSeCasado};
}

Fontes fontesDoImovel(const QString& c)
{
    const QList<TipoDoc> descricao = {T::Matricula, T::Ccir, T::Itr, T::Car};
    if (c == "denominacao" || c == "municipio" || c == "area")
        return fontes(descricao, {}, true);
    if (c == "uf")
        return fontes(descricao, {}, false);
    if (c == "matricula" || c == "cns")
        return fontes({T::Matricula}, {}, true);
    if (c == "codigoIncra")
        return fontes({T::Ccir}, {}, true);
    if (c == "nirf")
        return fontes({T::Itr}, {}, true);
    if (c == "car")
        return fontes({T::Car}, {}, true);
    return {};
}

// Keys shared by owners and neighbours; false when the key is not one of them.
bool fontesDaPessoa(const QString& c, Fontes& f)
{
    if (c == "nome")
        f = fontes({T::Rg, T::Cnh, T::Cpf}, {T::Matricula}, true);
    else if (c == "cpf")
        f = fontes({T::Cpf, T::Cnh, T::Rg}, {T::Matricula}, true);
    else if (c == "rg")
        f = fontes({T::Rg}, {T::Cnh, T::Matricula}, true);
    else if (c == "estadoCivil")
        f = fontes({T::Casamento}, {T::Matricula}, true);
    else if (c == "conjugeNome")
        f = fontes({T::Casamento, T::Rg, T::Cnh}, {T::Matricula}, true, true);
    else if (c == "endereco")
        f = fontes({T::Comprovante}, {T::Matricula}, true);
    else
        return false;
    return true;
}

Fontes fontesDoDetentor(const QString& c)
{
    const QList<TipoDoc> certidoes = {T::Matricula, T::Casamento};
    if (c == "nascimento" || c == "filiacao")
        return fontes({T::Rg, T::Cnh}, {}, true);
    if (c == "nacionalidade")
        return fontes({}, certidoes, false);
    if (c == "profissao")
        return fontes({}, certidoes, true);
    if (c == "regimeBens")
        return fontes({T::Casamento}, {T::Matricula}, true, true);
    if (c == "conjugeCpf")
        return fontes({T::Cpf, T::Cnh, T::Rg}, {T::Matricula}, true, true);
    if (c == "conjugeRg")
        return fontes({T::Rg}, {T::Cnh, T::Matricula}, true, true);
    if (c == "conjugeNacionalidade" || c == "conjugeProfissao")
        return fontes({}, certidoes, false, true);
    if (c == "condicao")
        return fontes({T::Matricula}, {}, false);
    if (c == "percentual")
        return fontes({T::Matricula}, {}, true);
    return {};
}

Fontes fontesDoConfrontante(const QString& c)
{
    if (c == "imovelNumero" || c == "cns" || c == "donoOuPosseiro")
        return fontes({T::Matricula}, {}, true);
    if (c == "nacionalidade" || c == "profissao")
        return fontes({}, {T::Matricula, T::Casamento}, false);
    if (c == "regimeBens")
        return fontes({T::Casamento}, {T::Matricula}, false, true);
    return {};
}

} // namespace

Fontes fontesDe(Papel papel, const QString& chave)
{
    if (papel == Papel::Imovel)
        return fontesDoImovel(chave);
    Fontes f;
    if (fontesDaPessoa(chave, f))
        return f;
    return papel == Papel::Detentor ? fontesDoDetentor(chave) : fontesDoConfrontante(chave);
}

QString listaNomes(const QList<TipoDoc>& tipos)
{
    QStringList nomes;
    for (TipoDoc t : tipos)
        nomes.append(nomeTipoDoc(t));
    if (nomes.size() < 2)
        return nomes.join(QString());
    const QString ultimo = nomes.takeLast();
    return nomes.join(QStringLiteral(", ")) + QStringLiteral(" ou ") + ultimo;
}

// -------------------------------------------------------------- evaluation

namespace {

// One reading of one field from one document of the card.
struct LeituraDado
{
    QString valor;
    QString fonte;
    bool principal = false;
    bool duvidosa = false;
    bool vencida = false;
    QDate data;
};

// Married, or living as married: only then do the spouse fields exist.
bool casado(const Ficha& ficha)
{
    QString estado = ficha.confirmados.value("estadoCivil").trimmed();
    for (const Documento& d : ficha.documentos) {
        if (!estado.isEmpty())
            break;
        if (!d.conjuge)
            estado = d.campos.value("estadoCivil").trimmed();
    }
    const QString n = normalizarTexto(estado);
    return n.startsWith("CASAD") || n.contains("UNIAO ESTAVEL") || n.contains("CONVIVENTE");
}

// The person's name: confirmed, else from an identity document, else the title.
QString nomeDaPessoa(const Ficha& ficha)
{
    QString nome = ficha.confirmados.value("nome").trimmed();
    for (const Documento& d : ficha.documentos) {
        if (!nome.isEmpty())
            break;
        if (!d.conjuge && (d.tipo == TipoDoc::Rg || d.tipo == TipoDoc::Cpf || d.tipo == TipoDoc::Cnh))
            nome = d.campos.value("nome").trimmed();
    }
    return nome.isEmpty() ? ficha.titulo : nome;
}

// The key under which a document holds the field; the spouse's documents
// feed only the spouse's name, CPF and RG. Empty: no reading.
QString chaveNoDocumento(const Documento& d, const QString& campo)
{
    if (!d.conjuge)
        return campo;
    if (campo == "conjugeNome")
        return QStringLiteral("nome");
    if (campo == "conjugeCpf")
        return QStringLiteral("cpf");
    if (campo == "conjugeRg")
        return QStringLiteral("rg");
    return {};
}

std::vector<LeituraDado> leiturasDo(const Ficha& ficha, const QString& campo, const Fontes& f, const Regras& regras,
                                    const QDate& hoje)
{
    std::vector<LeituraDado> leituras;
    for (const Documento& d : ficha.documentos) {
        const QString chave = chaveNoDocumento(d, campo);
        const QString valor = chave.isEmpty() ? QString() : d.campos.value(chave).trimmed();
        const bool principal = f.principais.contains(d.tipo);
        if (valor.isEmpty() || (!principal && !f.alternativas.contains(d.tipo)))
            continue;
        LeituraDado l;
        l.valor = valor;
        l.fonte = nomeTipoDoc(d.tipo) + (d.conjuge ? QStringLiteral(" do cônjuge") : QString());
        l.principal = principal;
        l.duvidosa = d.duvidosos.contains(chave);
        l.vencida =
            d.tipo == TipoDoc::Matricula && d.data.isValid() && d.data.daysTo(hoje) > regras.validadeMatriculaDias;
        l.data = d.data;
        leituras.push_back(l);
    }
    return leituras;
}

// A neighbour named in the deed certificates is the registered owner; one who
// is not may be a squatter, and the consent must come from whoever is.
void donoOuPosseiro(const Ficha& ficha, const QString& pessoa, AvaliacaoDado& a, QStringList& faltam)
{
    QString nomes;
    for (const Documento& d : ficha.documentos) {
        if (d.tipo == TipoDoc::Matricula)
            nomes += ' ' + d.campos.value("proprietarios") + ' ' + d.campos.value("nome");
    }
    if (nomes.trimmed().isEmpty()) {
        a.cor = Cor::Vermelho;
        a.motivo = QStringLiteral("falta → Matrícula");
        faltam.append(nomeTipoDoc(TipoDoc::Matricula));
    } else if (!pessoa.trimmed().isEmpty() && normalizarTexto(nomes).contains(normalizarTexto(pessoa))) {
        a.valor = QStringLiteral("Dono registral");
        a.cor = Cor::Verde;
        a.motivo = QStringLiteral("o nome consta da matrícula");
    } else {
        a.valor = QStringLiteral("Posseiro?");
        a.cor = Cor::Amarelo;
        a.motivo = QStringLiteral("o nome não consta da matrícula — conferir quem assina a anuência");
    }
}

void faltaValor(const Fontes& f, AvaliacaoDado& a, QStringList& faltam)
{
    if (!f.obrigatorio) {
        a.cor = Cor::Verde;
        a.motivo = QStringLiteral("opcional");
        return;
    }
    a.cor = Cor::Vermelho;
    const QString tipos = listaNomes(f.principais.isEmpty() ? f.alternativas : f.principais);
    if (tipos.isEmpty()) {
        a.motivo = QStringLiteral("falta — digite");
        return;
    }
    a.motivo = QStringLiteral("falta → ") + tipos;
    faltam.append(tipos);
}

// The value against its readings. origem: the source named for the value.
void compararLeituras(const std::vector<LeituraDado>& leituras, const QString& origem, bool confirmado, const Fontes& f,
                      const QDate& hoje, AvaliacaoDado& a)
{
    QStringList divergencias;
    for (const LeituraDado& l : leituras) {
        if (!mesmoValor(a.chave, a.valor, l.valor))
            divergencias.append(QStringLiteral("%1 (%2)").arg(l.valor, l.fonte));
    }
    a.cor = Cor::Amarelo;
    if (!divergencias.isEmpty()) {
        a.motivo = QStringLiteral("diverge: %1 (%2) × %3").arg(a.valor, origem, divergencias.join(" × "));
        return;
    }
    if (leituras.empty()) {
        a.motivo = QStringLiteral("digitado, sem documento");
        return;
    }
    for (const LeituraDado& l : leituras) {
        if (l.duvidosa) {
            a.motivo = QStringLiteral("leitura duvidosa (%1)").arg(l.fonte);
            return;
        }
    }
    const bool algumaPrincipal =
        std::any_of(leituras.begin(), leituras.end(), [](const LeituraDado& l) { return l.principal; });
    if (!confirmado && !algumaPrincipal) {
        a.motivo = QStringLiteral("da %1 (pode estar desatualizado)").arg(leituras.front().fonte);
        if (!f.principais.isEmpty())
            a.motivo += QStringLiteral(" → ") + listaNomes(f.principais);
        return;
    }
    for (const LeituraDado& l : leituras) {
        if (l.vencida && mesmoValor(a.chave, l.valor, a.valor)) {
            a.motivo = QStringLiteral("certidão de %1 vencida (%2 dias)")
                           .arg(l.data.toString("dd/MM/yyyy"), QString::number(l.data.daysTo(hoje)));
            return;
        }
    }
    a.cor = Cor::Verde;
    a.motivo = QStringLiteral("confere: ") + a.fontes.join(", ");
}

// A proof of address in somebody else's name does not prove the address.
void conferirComprovantes(const Ficha& ficha, const QString& pessoa, AvaliacaoDado& a)
{
    for (const Documento& d : ficha.documentos) {
        const QString nome = d.campos.value("nome").trimmed();
        if (d.tipo != TipoDoc::Comprovante || nome.isEmpty() || pessoa.trimmed().isEmpty())
            continue;
        if (!mesmoValor("nome", nome, pessoa)) {
            a.cor = Cor::Amarelo;
            a.motivo = QStringLiteral("comprovante em nome de %1").arg(nome);
        }
    }
}

// The check digits of a CPF, or of a CNPJ for 14 digits. A neighbour segment
// may list several holders with ';' between them: each one is checked alone,
// and a holder left blank is no error, but a list without any number is.
// Empty when every entry passes, otherwise the reason.
QString documentoInvalido(const QString& valor)
{
    const QString cpfInvalido = QStringLiteral("CPF inválido (dígito verificador)");
    bool algum = false;
    for (const QString& entrada : valor.split(QLatin1Char(';'))) {
        if (entrada.trimmed().isEmpty())
            continue;
        algum = true;
        const QString d = soDigitos(entrada);
        if (d.size() == 14 && !cnpjValido(d))
            return QStringLiteral("CNPJ inválido (dígito verificador)");
        if (d.size() != 14 && !cpfValido(d))
            return cpfInvalido;
    }
    return algum ? QString() : cpfInvalido;
}

AvaliacaoDado avaliarDado(const Ficha& ficha, const Dado& dado, const Regras& regras, const QDate& hoje,
                          const QString& pessoa, QStringList& faltam)
{
    const Fontes f = fontesDe(ficha.papel, dado.chave);
    AvaliacaoDado a;
    a.chave = dado.chave;
    a.rotulo = dado.rotulo;
    a.cor = Cor::Vermelho;
    a.conta = f.obrigatorio;

    const std::vector<LeituraDado> leituras = leiturasDo(ficha, dado.chave, f, regras, hoje);
    for (const LeituraDado& l : leituras) {
        if (!a.fontes.contains(l.fonte))
            a.fontes.append(l.fonte);
    }
    const QString confirmado = ficha.confirmados.value(dado.chave).trimmed();
    a.valor = confirmado;
    QString origem = QStringLiteral("Quarvel");
    if (confirmado.isEmpty() && !leituras.empty()) {
        auto fonte = std::find_if(leituras.begin(), leituras.end(), [](const LeituraDado& l) { return l.principal; });
        if (fonte == leituras.end())
            fonte = leituras.begin();
        a.valor = fonte->valor;
        origem = fonte->fonte;
    }

    if (dado.chave == "donoOuPosseiro" && confirmado.isEmpty()) {
        donoOuPosseiro(ficha, pessoa, a, faltam);
    } else if (ficha.aceitos.contains(dado.chave) && !confirmado.isEmpty()) {
        a.cor = Cor::Verde;
        a.motivo = QStringLiteral("conferido pelo engenheiro");
    } else if (a.valor.isEmpty()) {
        faltaValor(f, a, faltam);
    } else {
        compararLeituras(leituras, origem, !confirmado.isEmpty(), f, hoje, a);
        if (a.cor == Cor::Verde && dado.chave == "endereco")
            conferirComprovantes(ficha, pessoa, a);
    }

    if ((dado.chave == "cpf" || dado.chave == "conjugeCpf") && !a.valor.isEmpty()) {
        const QString invalido = documentoInvalido(a.valor);
        if (!invalido.isEmpty()) {
            a.cor = Cor::Vermelho;
            a.motivo = invalido;
        }
    }
    return a;
}

} // namespace

Avaliacao avaliar(const Ficha& ficha, const Regras& regras, const QDate& hoje)
{
    Avaliacao r;
    const bool ehCasado = casado(ficha);
    const QString pessoa = nomeDaPessoa(ficha);
    QStringList faltam;
    for (const Dado& dado : dadosDoPapel(ficha.papel)) {
        if (fontesDe(ficha.papel, dado.chave).soSeCasado && !ehCasado)
            continue;
        const AvaliacaoDado a = avaliarDado(ficha, dado, regras, hoje, pessoa, faltam);
        if (a.conta || a.cor == Cor::Vermelho) {
            r.cor = pior(r.cor, a.cor);
            if (a.cor == Cor::Verde)
                ++r.verdes;
            else if (a.cor == Cor::Amarelo)
                ++r.amarelos;
            else
                ++r.vermelhos;
        }
        r.dados.push_back(a);
    }
    faltam.removeDuplicates();
    faltam.sort(Qt::CaseSensitive);
    r.faltam = faltam;
    return r;
}

Cor corDoConjunto(const std::vector<Ficha>& fichas, const Regras& regras, const QDate& hoje)
{
    Cor cor = Cor::Verde;
    for (const Ficha& f : fichas)
        cor = pior(cor, avaliar(f, regras, hoje).cor);
    return cor;
}

Regras regras()
{
    Regras r;
    r.validadeMatriculaDias = config().validadeMatriculaDias;
    return r;
}

// Only what the engineer can see green is ever sent to the host, so this uses
// the same rules as the evaluation on screen.
QMap<QString, QString> verdes(const Ficha& ficha)
{
    QMap<QString, QString> r;
    for (const AvaliacaoDado& a : avaliar(ficha, regras(), QDate::currentDate()).dados) {
        if (a.cor == Cor::Verde && !a.valor.trimmed().isEmpty() && a.motivo != "opcional")
            r.insert(a.chave, a.valor.trimmed());
    }
    return r;
}

// ------------------------------------------------------ the host's tables

namespace {

// Every value the host holds enters the card as a confirmed value.
void confirmar(Ficha& ficha, const QString& chave, const QJsonValue& valor)
{
    const QString texto = valor.toString().trimmed();
    if (!texto.isEmpty())
        ficha.confirmados.insert(chave, texto);
}

void confirmarMesmaChave(Ficha& ficha, const QJsonObject& origem, const QStringList& chaves)
{
    for (const QString& k : chaves)
        confirmar(ficha, k, origem.value(k));
}

// Writes the green values under the same keys; a field that is not green keeps
// whatever the object held.
void copiarVerdes(const QMap<QString, QString>& verde, QJsonObject& destino, const QStringList& chaves)
{
    for (const QString& k : chaves) {
        if (verde.contains(k))
            destino.insert(k, verde.value(k));
    }
}

const QStringList kDadosDoTitular = {"nome", "cpf", "rg", "nacionalidade", "profissao", "filiacao"};
const QStringList kDadosDaLinha = {"estadoCivil", "regimeBens", "endereco"};
const QStringList kDadosDoConjuge = {"nome", "cpf", "rg", "nacionalidade", "profissao"};
const QStringList kDadosDoTrecho = {"nome", "cpf",           "rg",        "estadoCivil", "endereco", "imovelNumero",
                                    "cns",  "nacionalidade", "profissao", "regimeBens"};

QString chaveDoConjuge(const QString& chave)
{
    return QStringLiteral("conjuge") + chave.left(1).toUpper() + chave.mid(1);
}

// The two-letter code of a state, from the code itself or the state's full
// name in any case or accent; empty for anything else.
QString siglaDaUf(const QString& valor)
{
    static const char* const ufs[][2] = {
        {"AC", "ACRE"},
        {"AL", "ALAGOAS"},
        {"AP", "AMAPA"},
        {"AM", "AMAZONAS"},
        {"BA", "BAHIA"},
        {"CE", "CEARA"},
        {"DF", "DISTRITO FEDERAL"},
        {"ES", "ESPIRITO SANTO"},
        {"GO", "GOIAS"},
        {"MA", "MARANHAO"},
        {"MT", "MATO GROSSO"},
        {"MS", "MATO GROSSO DO SUL"},
        {"MG", "MINAS GERAIS"},
        {"PA", "PARA"},
        {"PB", "PARAIBA"},
        {"PR", "PARANA"},
        {"PE", "PERNAMBUCO"},
        {"PI", "PIAUI"},
        {"RJ", "RIO DE JANEIRO"},
        {"RN", "RIO GRANDE DO NORTE"},
        {"RS", "RIO GRANDE DO SUL"},
        {"RO", "RONDONIA"},
        {"RR", "RORAIMA"},
        {"SC", "SANTA CATARINA"},
        {"SP", "SAO PAULO"},
        {"SE", "SERGIPE"},
        {"TO", "TOCANTINS"},
    };
    const QString n = normalizarTexto(valor);
    for (const auto& uf : ufs) {
        if (n == QLatin1String(uf[0]) || n == QLatin1String(uf[1]))
            return QString::fromLatin1(uf[0]);
    }
    return {};
}

// A holder list of a neighbour segment names the first holder first.
bool primeiroEhPessoaJuridica(const QString& documentos)
{
    return soDigitos(documentos.section(QLatin1Char(';'), 0, 0)).size() == 14;
}

} // namespace

Ficha fichaDoDetentor(const QJsonObject& linha, int indice)
{
    Ficha f;
    f.papel = Papel::Detentor;
    f.indiceGeo = indice;
    const QJsonObject titular = linha.value("titular").toObject();
    const QJsonObject conjuge = linha.value("conjuge").toObject();
    confirmarMesmaChave(f, titular, kDadosDoTitular);
    confirmarMesmaChave(f, linha, kDadosDaLinha);
    for (const QString& k : kDadosDoConjuge)
        confirmar(f, chaveDoConjuge(k), conjuge.value(k));

    const double percentual = linha.value("percentual").toDouble(0);
    if (percentual > 0)
        f.confirmados.insert("percentual", QString::number(percentual, 'f', 2).replace('.', ','));
    const int condicao = inteiroDe(linha.value("condicao"), 0);
    f.confirmados.insert("condicao", condicao == 1   ? QStringLiteral("Nu-proprietário")
                                     : condicao == 2 ? QStringLiteral("Usufrutuário")
                                                     : QStringLiteral("Proprietário"));
    f.titulo = titular.value("nome").toString().trimmed();
    return f;
}

Ficha fichaDoConfrontante(const QJsonObject& trecho)
{
    Ficha f;
    f.papel = Papel::Confrontante;
    f.indiceGeo = inteiroDe(trecho.value("indice"), -1);
    confirmarMesmaChave(f, trecho, kDadosDoTrecho);
    if (inteiroDe(trecho.value("imovelTipo"), 0) == 2)
        f.confirmados.insert("donoOuPosseiro", QStringLiteral("Posseiro"));
    f.titulo = trecho.value("nome").toString().trimmed();
    if (f.titulo.isEmpty()) {
        const qint64 numero = qint64(f.indiceGeo) + 1; // the host's largest index has a number too
        f.titulo = QStringLiteral("Trecho %1 (V%2 a V%3)")
                       .arg(QString::number(numero), QString::number(inteiroDe(trecho.value("de"), 0)),
                            QString::number(inteiroDe(trecho.value("ate"), 0)));
    }
    return f;
}

Ficha fichaDoBloco(const QJsonObject& bloco)
{
    Ficha f;
    f.papel = Papel::Imovel;
    f.titulo = QStringLiteral("Imóvel");
    f.indiceGeo = -1;
    confirmar(f, "denominacao", bloco.value("imovel"));
    confirmar(f, "matricula", bloco.value("matricula"));
    confirmar(f, "cns", bloco.value("cns"));
    confirmar(f, "municipio", bloco.value("municipioComarca"));
    confirmar(f, "codigoIncra", bloco.value("ccir"));
    confirmar(f, "uf", bloco.value("estado"));
    return f;
}

QJsonObject detentorDaFicha(const Ficha& ficha, const QJsonObject& linhaAtual)
{
    const QMap<QString, QString> verde = verdes(ficha);
    QJsonObject linha = linhaAtual;
    QJsonObject titular = linhaAtual.value("titular").toObject();
    QJsonObject conjuge = linhaAtual.value("conjuge").toObject();
    copiarVerdes(verde, titular, kDadosDoTitular);
    copiarVerdes(verde, linha, kDadosDaLinha);
    for (const QString& k : kDadosDoConjuge) {
        if (verde.contains(chaveDoConjuge(k)))
            conjuge.insert(k, verde.value(chaveDoConjuge(k)));
    }
    if (verde.contains("percentual")) {
        const double percentual = numeroDe(verde.value("percentual"));
        if (!std::isnan(percentual))
            linha.insert("percentual", percentual);
    }
    if (verde.contains("condicao")) {
        const QString n = normalizarTexto(verde.value("condicao"));
        linha.insert("condicao", n.startsWith("NU") ? 1 : n.startsWith("USUFRUT") ? 2 : 0);
    }
    if (!linha.contains("tipo"))
        linha.insert("tipo", soDigitos(titular.value("cpf").toString()).size() == 14 ? 1 : 0);
    linha.insert("titular", titular);
    linha.insert("conjuge", conjuge);
    return linha;
}

QJsonObject confrontanteDaFicha(const Ficha& ficha)
{
    const QMap<QString, QString> verde = verdes(ficha);
    QJsonObject trecho;
    copiarVerdes(verde, trecho, kDadosDoTrecho);
    if (verde.contains("cpf"))
        trecho.insert("tipoPessoa", primeiroEhPessoaJuridica(verde.value("cpf")) ? 1 : 0);
    if (verde.value("donoOuPosseiro").startsWith("Posse"))
        trecho.insert("imovelTipo", 2);
    return trecho;
}

QJsonObject blocoDaFicha(const Ficha& ficha)
{
    const QMap<QString, QString> verde = verdes(ficha);
    QJsonObject bloco;
    const std::pair<const char*, const char*> chaves[] = {{"imovel", "denominacao"},
                                                          {"matricula", "matricula"},
                                                          {"cns", "cns"},
                                                          {"municipioComarca", "municipio"},
                                                          {"ccir", "codigoIncra"}};
    for (const auto& [doBloco, daFicha] : chaves) {
        if (verde.contains(daFicha))
            bloco.insert(doBloco, verde.value(daFicha));
    }
    // The block holds a two-letter code: a full name becomes its code, and
    // anything else stays out rather than being cut to two letters.
    const QString sigla = siglaDaUf(verde.value("uf"));
    if (!sigla.isEmpty())
        bloco.insert("estado", sigla);
    return bloco;
}

} // namespace Zelvar
