#include "records/Documentos.h"
#include "records/DocumentosInterno.h"
#include "records/Vagas.h"
#include "storage/pasta/Armazem.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Zelvar {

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
    else if (c == "representante") // no document of the card names who signs for the company
        f = fontes({}, {}, true);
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

const QString kViaPublica = QStringLiteral("via pública");

// The kinds of document each missing datum asks for, one choice of kinds each.
using Faltas = std::vector<QList<TipoDoc>>;

// One reading of one field from one document of the card.
struct LeituraDado
{
    QString valor;
    QString fonte;
    bool principal = false;
    bool duvidosa = false;
    bool vencida = false;
    QDate data;
    int pessoa = -1;       // the holder of a several-holder card the document names; -1 for none
    bool digitada = false; // typed into the bank with no file: a typed datum, never a document's word
};

// A bank entry brought without a file was typed (a number and a state, say):
// nothing behind it shows the value on paper, so it never confirms one as a
// document does. Documents typed on the card itself are typed from the
// document in hand, and count.
bool entradaDigitada(const Documento& d)
{
    return d.origem == QLatin1String("banco") && d.arquivo.trimmed().isEmpty();
}

// The holder's value of a field: confirmed, else from the first document
// that is not the spouse's and gives one.
QString valorDoTitular(const Ficha& ficha, const QString& chave)
{
    QString valor = ficha.confirmados.value(chave).trimmed();
    for (const Documento& d : ficha.documentos) {
        if (!valor.isEmpty())
            break;
        if (!d.conjuge)
            valor = d.campos.value(chave).trimmed();
    }
    return valor;
}

// Married, or living as married: only then do the spouse fields exist.
bool fichaCasada(const Ficha& ficha)
{
    return Zelvar::casado(valorDoTitular(ficha, QStringLiteral("estadoCivil")));
}

// A company: the first holder's number, confirmed or else read, has 14 digits.
bool ehEmpresa(const Ficha& ficha)
{
    return primeiroEhPessoaJuridica(valorDoTitular(ficha, QStringLiteral("cpf")));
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

// The holders of one neighbour segment share each value, "; " between them,
// entry i being holder i's; a card of one holder has one entry.
QStringList entradas(const QString& valor)
{
    QStringList lista = valor.split(QLatin1Char(';'));
    for (QString& e : lista)
        e = e.trimmed();
    return lista;
}

// The holder a document is about on a card of several holders: the entry of
// the card's name list its own name is; -1 when it names none of them.
int titularNomeadoNoDocumento(const QStringList& nomes, const Documento& d)
{
    const QString nome = d.campos.value("nome").trimmed();
    for (int i = 0; nomes.size() > 1 && !nome.isEmpty() && i < nomes.size(); ++i) {
        if (!nomes[i].isEmpty() && mesmoValor("nome", nomes[i], nome))
            return i;
    }
    return -1;
}

// A reading against a value of several holders is compared with the entry of
// the holder its document names, or, naming none, with each entry: the
// couple's "casado; casada" agrees with the husband's "casado".
bool confere(const QString& chave, const QString& valor, const LeituraDado& l)
{
    const QStringList lista = entradas(valor);
    if (lista.size() < 2 || entradas(l.valor).size() > 1)
        return mesmoValor(chave, valor, l.valor);
    if (l.pessoa >= 0 && l.pessoa < lista.size())
        return mesmoValor(chave, lista[l.pessoa], l.valor);
    return std::any_of(lista.begin(), lista.end(),
                       [&](const QString& e) { return !e.isEmpty() && mesmoValor(chave, e, l.valor); });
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
    const QStringList nomes = entradas(ficha.confirmados.value("nome"));
    for (const Documento& d : ficha.documentos) {
        const QString chave = chaveNoDocumento(d, campo);
        const QString valor = chave.isEmpty() ? QString() : d.campos.value(chave).trimmed();
        const bool principal = f.principais.contains(d.tipo);
        if (valor.isEmpty() || (!principal && !f.alternativas.contains(d.tipo)))
            continue;
        LeituraDado l;
        l.valor = valor;
        l.digitada = entradaDigitada(d);
        l.fonte = nomeTipoDoc(d.tipo) + (d.conjuge ? QStringLiteral(" do cônjuge") : QString())
                  + (l.digitada ? QStringLiteral(" do banco, sem arquivo") : QString());
        l.principal = principal && !l.digitada; // a typed entry settles nothing
        l.duvidosa = d.duvidosos.contains(chave);
        l.vencida =
            d.tipo == TipoDoc::Matricula && d.data.isValid() && d.data.daysTo(hoje) > regras.validadeMatriculaDias;
        l.data = d.data;
        l.pessoa = titularNomeadoNoDocumento(nomes, d);
        leituras.push_back(l);
    }
    return leituras;
}

// A neighbour named in the deed certificates is the registered owner; one who
// is not may be a squatter, and the consent must come from whoever is.
void donoOuPosseiro(const Ficha& ficha, const QString& pessoa, AvaliacaoDado& a, Faltas& faltam)
{
    // The deeds' names; a bank entry typed without a file only when no
    // deed on paper names anybody, and then it cannot make the field green.
    QString nomes;
    QString digitados;
    for (const Documento& d : ficha.documentos) {
        if (d.tipo == TipoDoc::Matricula)
            (entradaDigitada(d) ? digitados : nomes) += ' ' + d.campos.value("proprietarios") + ' '
                                                        + d.campos.value("nome") + ' ' + d.campos.value("conjugeNome");
    }
    const bool soDigitados = nomes.trimmed().isEmpty() && !digitados.trimmed().isEmpty();
    if (soDigitados)
        nomes = digitados;
    // Every holder of the segment is to be named: a couple is named as the
    // holder and the spouse. Named in full, not podeSerAPessoa: a neighbour
    // who only shares a first name with the deed's owner may be a squatter.
    const QString naMatricula = normalizarTexto(nomes);
    const QStringList titulares = entradas(pessoa);
    const bool todosNomeados = std::all_of(titulares.begin(), titulares.end(), [&](const QString& t) {
        return t.isEmpty() || naMatricula.contains(normalizarTexto(t));
    });
    if (nomes.trimmed().isEmpty()) {
        a.cor = Cor::Vermelho;
        a.motivo = QStringLiteral("falta → Matrícula");
        faltam.push_back({TipoDoc::Matricula});
    } else if (!pessoa.trimmed().isEmpty() && todosNomeados) {
        a.valor = QStringLiteral("Dono registral");
        a.cor = soDigitados ? Cor::Amarelo : Cor::Verde;
        a.motivo = soDigitados ? QStringLiteral("o nome consta da matrícula do banco, sem arquivo → Matrícula")
                               : QStringLiteral("o nome consta da matrícula");
    } else {
        a.valor = QStringLiteral("Posseiro?");
        a.cor = Cor::Amarelo;
        a.motivo = QStringLiteral("o nome não consta da matrícula — conferir quem assina a anuência");
    }
}

void faltaValor(const Fontes& f, AvaliacaoDado& a, Faltas& faltam)
{
    if (!f.obrigatorio) {
        a.cor = Cor::Verde;
        a.motivo = QStringLiteral("opcional");
        return;
    }
    if (a.chave == QLatin1String("representante")) {
        // The company's consent is signed by whoever represents it, whom no
        // document of the card names: the engineer types the name, from the
        // articles of association or the representative's own identity.
        a.cor = Cor::Amarelo;
        a.motivo = QStringLiteral("falta o representante legal → contrato social ou identidade do representante");
        return;
    }
    a.cor = Cor::Vermelho;
    const QString tipos = listaNomes(f.principais.isEmpty() ? f.alternativas : f.principais);
    if (tipos.isEmpty()) {
        a.motivo = QStringLiteral("falta — digite");
        return;
    }
    a.motivo = QStringLiteral("falta → ") + tipos;
    faltam.push_back(f.principais.isEmpty() ? f.alternativas : f.principais);
}

// Why no document of that kind can exist for the card's holder: a
// possession has no deed, a company no personal document, a single person
// no marriage certificate. Empty when one can, and always for a kind the
// card holds a document of.
QString semDocumentoPossivel(const Ficha& ficha, TipoDoc tipo)
{
    const bool naFicha = std::any_of(ficha.documentos.begin(), ficha.documentos.end(),
                                     [tipo](const Documento& d) { return d.tipo == tipo; });
    if (naFicha)
        return {};
    if (tipo == TipoDoc::Matricula && ehPosse(ficha.confirmados.value("donoOuPosseiro")))
        return QStringLiteral("posse, sem matrícula");
    const bool pessoal = tipo == TipoDoc::Rg || tipo == TipoDoc::Cnh || tipo == TipoDoc::Casamento;
    if (pessoal && ehEmpresa(ficha))
        return QStringLiteral("empresa, sem documento pessoal");
    if (tipo == TipoDoc::Casamento
        && normalizarTexto(valorDoTitular(ficha, QStringLiteral("estadoCivil"))).startsWith(QLatin1String("SOLTEIR")))
        return QStringLiteral("solteiro, sem certidão de casamento");
    return {};
}

// The field's sources less the kinds that cannot exist for this card; each
// reason for one left out is added to semDocumento once.
Fontes fontesPossiveis(const Ficha& ficha, Fontes f, QStringList& semDocumento)
{
    for (QList<TipoDoc>* tipos : {&f.principais, &f.alternativas}) {
        tipos->removeIf([&](TipoDoc t) {
            const QString porque = semDocumentoPossivel(ficha, t);
            if (!porque.isEmpty() && !semDocumento.contains(porque))
                semDocumento.append(porque);
            return !porque.isEmpty();
        });
    }
    return f;
}

// A value no document reading backs: yellow while a document that would
// back it can exist, which the reason names; green when none can, the reason
// saying why.
void semLeitura(const Fontes& f, const QStringList& semDocumento, AvaliacaoDado& a)
{
    const QList<TipoDoc>& tipos = f.principais.isEmpty() ? f.alternativas : f.principais;
    a.cor = Cor::Amarelo;
    a.motivo = QStringLiteral("digitado, sem documento");
    if (!tipos.isEmpty()) {
        a.motivo += QStringLiteral(" → ") + listaNomes(tipos);
    } else if (!semDocumento.isEmpty()) {
        a.cor = Cor::Verde;
        a.motivo = semDocumento == QStringList{kViaPublica}
                       ? QStringLiteral("via pública: o nome não pede documento")
                       : QStringLiteral("não há documento a pedir (%1)").arg(semDocumento.join(QStringLiteral("; ")));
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

// The fields whose value has check digits: a CPF, or a company's CNPJ.
bool temVerificador(const QString& chave)
{
    return chave == QLatin1String("cpf") || chave == QLatin1String("conjugeCpf");
}

// How a reading stands against the value. A read CPF or CNPJ that fails its
// check digits while the value passes them is a misread, or a wrong
// document: it disagrees, but is never the value to take.
enum class Divergencia { Confere, Diverge, DigitoInvalido };

Divergencia divergenciaDe(const QString& chave, const QString& valor, const LeituraDado& l)
{
    if (confere(chave, valor, l))
        return Divergencia::Confere;
    if (temVerificador(chave) && !documentoInvalido(l.valor).isEmpty() && documentoInvalido(valor).isEmpty())
        return Divergencia::DigitoInvalido;
    return Divergencia::Diverge;
}

// What settles a divergence, short enough to read in its cell beside the
// values. A marital status needs a third source, which neither side is: a
// widowhood shows on no marriage certificate, the spouse's death
// certificate proves it; any other change (a divorce, a marriage after the
// deed) is on an updated marriage certificate. Otherwise a document of the
// field's main kind that disagrees settles it: the typed value is corrected
// in Quarvel, and two such documents that disagree leave the choice to the
// engineer. A value only an older, alternative source disagrees with holds
// on the main source that backs it, or asks for one. A reading that fails
// its check digits settles nothing: when every disagreeing reading fails
// them, the value holds (origem, where it came from).
QString oQueResolve(const QString& chave, const QStringList& valores, const std::vector<LeituraDado>& leituras,
                    const std::vector<Divergencia>& divergem, bool confirmado, const QString& origem, const Fontes& f)
{
    if (chave == QLatin1String("estadoCivil")) {
        const bool viuvez = std::any_of(valores.begin(), valores.end(), [](const QString& v) {
            return normalizarTexto(v).startsWith(QLatin1String("VIUV"));
        });
        return viuvez ? QStringLiteral("certidão de óbito do cônjuge")
                      : QStringLiteral("certidão de casamento atualizada");
    }
    const bool soDigitoInvalido =
        std::none_of(divergem.begin(), divergem.end(), [](Divergencia d) { return d == Divergencia::Diverge; });
    if (soDigitoInvalido)
        return QStringLiteral("vale o ") + origem;
    const LeituraDado* principalQueDiverge = nullptr;
    const LeituraDado* principalQueConfere = nullptr;
    for (size_t i = 0; i < leituras.size(); ++i) {
        if (!leituras[i].principal || divergem[i] == Divergencia::DigitoInvalido)
            continue;
        const LeituraDado*& alvo = divergem[i] == Divergencia::Diverge ? principalQueDiverge : principalQueConfere;
        if (!alvo)
            alvo = &leituras[i];
    }
    if (principalQueDiverge)
        return confirmado && !principalQueConfere ? QStringLiteral("corrija o Quarvel")
                                                  : QStringLiteral("digite o certo no Quarvel");
    if (principalQueConfere)
        return QStringLiteral("vale o ") + principalQueConfere->fonte;
    if (!f.principais.isEmpty())
        return QStringLiteral("peça ") + listaNomes(f.principais);
    return QStringLiteral("confirme com a pessoa");
}

// "%1 (%2)", value and source, of each reading that disagrees with valor,
// in reading order; a reading failing its check digits says so.
QStringList divergencias(const QString& chave, const QString& valor, const std::vector<LeituraDado>& leituras)
{
    QStringList lista;
    for (const LeituraDado& l : leituras) {
        const Divergencia d = divergenciaDe(chave, valor, l);
        if (d == Divergencia::Diverge)
            lista.append(QStringLiteral("%1 (%2)").arg(l.valor, l.fonte));
        else if (d == Divergencia::DigitoInvalido)
            lista.append(QStringLiteral("%1 (%2, dígito verificador inválido)").arg(l.valor, l.fonte));
    }
    return lista;
}

// The value against its readings. origem: the source named for the value;
// semDocumento: why the kinds left out of f cannot exist.
void compararLeituras(const std::vector<LeituraDado>& leituras, const QString& origem, bool confirmado, const Fontes& f,
                      const QStringList& semDocumento, const QDate& hoje, AvaliacaoDado& a)
{
    QStringList valores{a.valor};
    std::vector<Divergencia> divergem;
    for (const LeituraDado& l : leituras) {
        divergem.push_back(divergenciaDe(a.chave, a.valor, l));
        if (divergem.back() != Divergencia::Confere)
            valores.append(l.valor);
    }
    a.cor = Cor::Amarelo;
    const QStringList diferentes = divergencias(a.chave, a.valor, leituras);
    if (!diferentes.isEmpty()) {
        a.motivo = QStringLiteral("diverge: %1 (%2) × %3 → %4")
                       .arg(a.valor, origem, diferentes.join(" × "),
                            oQueResolve(a.chave, valores, leituras, divergem, confirmado, origem, f));
        return;
    }
    // Typed entries that agree are no documents: without one the value is as
    // typed as Quarvel's.
    std::vector<LeituraDado> deDocumentos;
    std::copy_if(leituras.begin(), leituras.end(), std::back_inserter(deDocumentos),
                 [](const LeituraDado& l) { return !l.digitada; });
    if (deDocumentos.empty()) {
        semLeitura(f, semDocumento, a);
        return;
    }
    QStringList fontes;
    for (const LeituraDado& l : deDocumentos) {
        if (!fontes.contains(l.fonte))
            fontes.append(l.fonte);
    }
    for (const LeituraDado& l : deDocumentos) {
        if (l.duvidosa) {
            a.motivo = QStringLiteral("leitura duvidosa (%1)").arg(l.fonte);
            return;
        }
    }
    const bool algumaPrincipal =
        std::any_of(deDocumentos.begin(), deDocumentos.end(), [](const LeituraDado& l) { return l.principal; });
    if (!confirmado && !algumaPrincipal) {
        a.motivo = QStringLiteral("da %1 (pode estar desatualizado)").arg(deDocumentos.front().fonte);
        if (!f.principais.isEmpty())
            a.motivo += QStringLiteral(" → ") + listaNomes(f.principais);
        return;
    }
    for (const LeituraDado& l : deDocumentos) {
        if (l.vencida && confere(a.chave, a.valor, l)) {
            a.motivo = QStringLiteral("certidão de %1 vencida (%2 dias)")
                           .arg(l.data.toString("dd/MM/yyyy"), QString::number(l.data.daysTo(hoje)));
            return;
        }
    }
    a.cor = Cor::Verde;
    a.motivo = QStringLiteral("confere: ") + fontes.join(", ");
}

// A proof of address in somebody else's name does not prove the address.
void conferirComprovantes(const Ficha& ficha, const QString& pessoa, AvaliacaoDado& a)
{
    for (const Documento& d : ficha.documentos) {
        const QString nome = d.campos.value("nome").trimmed();
        if (d.tipo != TipoDoc::Comprovante || nome.isEmpty() || pessoa.trimmed().isEmpty())
            continue;
        const QStringList titulares = entradas(pessoa);
        const bool deUmTitular = std::any_of(titulares.begin(), titulares.end(),
                                             [&](const QString& t) { return mesmoValor("nome", nome, t); });
        if (!deUmTitular) {
            a.cor = Cor::Amarelo;
            a.motivo = QStringLiteral("comprovante em nome de %1").arg(nome);
        }
    }
}

// A value the host changed, or emptied, since the card had another waits
// for the engineer's look (Ficha::alteradosNoQuarvel): while the engineer
// has not confirmed a value of the field again.
bool alteradoNoQuarvel(const Ficha& ficha, const QString& chave)
{
    return ficha.alteradosNoQuarvel.contains(chave) && !ficha.aceitos.contains(chave);
}

// Such a value is never green, whatever backs it, and never sent; the
// reason names the value the card had, before what the value itself shows.
void marcarAlteradoNoQuarvel(const Ficha& ficha, AvaliacaoDado& a)
{
    if (!alteradoNoQuarvel(ficha, a.chave))
        return;
    a.cor = pior(a.cor, Cor::Amarelo);
    const QString antes = ficha.alteradosNoQuarvel.value(a.chave);
    a.motivo = (a.valor.isEmpty() ? QStringLiteral("apagado no Quarvel (conferido antes: %1)")
                                  : QStringLiteral("alterado no Quarvel (conferido antes: %1)"))
                   .arg(antes)
               + (a.motivo.isEmpty() ? QString() : QStringLiteral("; ") + a.motivo);
}

AvaliacaoDado avaliarDado(const Ficha& ficha, const Dado& dado, const Regras& regras, const QDate& hoje,
                          const QString& pessoa, Faltas& faltam)
{
    // A public way's name is typed: no document of a person backs it.
    QStringList semDocumento;
    if (ficha.publico)
        semDocumento << kViaPublica;
    const Fontes f = ficha.publico ? Fontes{} : fontesPossiveis(ficha, fontesDe(ficha.papel, dado.chave), semDocumento);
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
    // A value emptied in the host shows as the host holds it: empty.
    const bool apagadoNoQuarvel = confirmado.isEmpty() && alteradoNoQuarvel(ficha, dado.chave);
    if (confirmado.isEmpty() && !leituras.empty() && !apagadoNoQuarvel) {
        // A main document first, then any document, a typed entry last.
        auto fonte = std::find_if(leituras.begin(), leituras.end(), [](const LeituraDado& l) { return l.principal; });
        if (fonte == leituras.end())
            fonte = std::find_if(leituras.begin(), leituras.end(), [](const LeituraDado& l) { return !l.digitada; });
        if (fonte == leituras.end())
            fonte = leituras.begin();
        a.valor = fonte->valor;
        origem = fonte->fonte;
    }

    if (dado.chave == "donoOuPosseiro" && confirmado.isEmpty() && !apagadoNoQuarvel) {
        donoOuPosseiro(ficha, pessoa, a, faltam);
    } else if (ficha.aceitos.contains(dado.chave) && !confirmado.isEmpty()) {
        // The engineer's word stands; what the documents said stays in sight.
        a.cor = Cor::Verde;
        a.motivo = QStringLiteral("conferido pelo engenheiro");
        const QStringList diferentes = divergencias(dado.chave, confirmado, leituras);
        if (!diferentes.isEmpty())
            a.motivo += (diferentes.size() == 1 ? QStringLiteral("; o documento diz ")
                                                : QStringLiteral("; os documentos dizem "))
                        + diferentes.join(QStringLiteral(" × "));
    } else if (a.valor.isEmpty()) {
        faltaValor(f, a, faltam);
    } else {
        compararLeituras(leituras, origem, !confirmado.isEmpty(), f, semDocumento, hoje, a);
        if (a.cor == Cor::Verde && dado.chave == "endereco")
            conferirComprovantes(ficha, pessoa, a);
    }

    if (temVerificador(dado.chave) && !a.valor.isEmpty()) {
        const QString invalido = documentoInvalido(a.valor);
        if (!invalido.isEmpty()) {
            a.cor = Cor::Vermelho;
            a.motivo = invalido;
        }
    }
    marcarAlteradoNoQuarvel(ficha, a);
    return a;
}

// Whether every kind of a is also one of b.
bool contidos(const QList<TipoDoc>& a, const QList<TipoDoc>& b)
{
    return std::all_of(a.begin(), a.end(), [&](TipoDoc t) { return b.contains(t); });
}

// Each kind is named once: a choice of kinds that holds a kind asked for on
// its own, or a smaller choice, is met by that one ("CAR · ITR", not
// "CAR · ITR · Matrícula, CCIR, ITR ou CAR"); the same kinds in another
// order are one choice. Sorted by code unit.
QStringList nomesDasFaltas(const Faltas& faltas)
{
    QStringList nomes;
    for (size_t i = 0; i < faltas.size(); ++i) {
        bool atendida = false;
        for (size_t j = 0; j < faltas.size() && !atendida; ++j) {
            const bool menor = faltas[j].size() < faltas[i].size();
            atendida = j != i && contidos(faltas[j], faltas[i]) && (menor || (j < i && contidos(faltas[i], faltas[j])));
        }
        if (!atendida)
            nomes.append(listaNomes(faltas[i]));
    }
    nomes.removeDuplicates();
    nomes.sort(Qt::CaseSensitive);
    return nomes;
}

} // namespace

bool ehPosse(const QString& donoOuPosseiro)
{
    return donoOuPosseiro.startsWith(QLatin1String("Posse"));
}

std::vector<Dado> dadosDaFicha(const Ficha& ficha)
{
    const std::vector<Dado> todos = dadosDoPapel(ficha.papel);
    if (ficha.papel == Papel::Imovel)
        return todos;
    static const QStringList soDePessoaFisica = {
        "rg",         "nascimento",  "filiacao",   "nacionalidade",        "profissao",        "estadoCivil",
        "regimeBens", "conjugeNome", "conjugeCpf", "conjugeNacionalidade", "conjugeProfissao", "conjugeRg"};
    const bool empresa = ehEmpresa(ficha);
    const bool posse = ehPosse(ficha.confirmados.value("donoOuPosseiro"));
    std::vector<Dado> dados;
    for (const Dado& d : todos) {
        if (ficha.publico && d.chave != "nome")
            continue;
        if ((empresa && soDePessoaFisica.contains(d.chave))
            || (posse && (d.chave == "imovelNumero" || d.chave == "cns")))
            continue;
        dados.push_back(d);
        if (empresa && d.chave == "cpf") {
            dados.back().rotulo = QStringLiteral("CNPJ");
            dados.push_back({QStringLiteral("representante"), nomeDado(QStringLiteral("representante"))});
        }
    }
    return dados;
}

Avaliacao avaliar(const Ficha& ficha, const Regras& regras, const QDate& hoje)
{
    Avaliacao r;
    const bool ehCasado = fichaCasada(ficha);
    const QString pessoa = nomeDaPessoa(ficha);
    Faltas faltam;
    for (const Dado& dado : dadosDaFicha(ficha)) {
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
    r.faltam = nomesDasFaltas(faltam);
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
QMap<QString, QString> verdes(const Ficha& ficha, const Regras& regras, const QDate& hoje)
{
    QMap<QString, QString> r;
    for (const AvaliacaoDado& a : avaliar(ficha, regras, hoje).dados) {
        if (a.cor == Cor::Verde && !a.valor.trimmed().isEmpty() && a.motivo != "opcional")
            r.insert(a.chave, a.valor.trimmed());
    }
    return r;
}

} // namespace Zelvar
