// The online service's reply and every use of it, and the state the module
// keeps in the drawing, chosen by the first byte: the reply's body as the
// client reads it; a reading applied to documents, cards, a return note and
// a deed's courses; the record cards, the project and the wizard's block
// ("zelvarMais") read from the drawing and written back; the
// reconstitution's block; deed bearings; the judge's answer and a photo's
// structure.

#include "DesenhoSimulado.h"
#include "Fuzz.h"
#include "juiz/Julgamento.h"
#include "juiz/leitura/LeituraNoJuiz.h"
#include "reconstitution/EstadoReconstituicao.h"
#include "reconstitution/Reconstituicao.h"
#include "records/FichasDesenho.h"
#include "records/Numeros.h"
#include "records/Vagas.h"
#include "records/assistente/MaisAplicar.h"
#include "records/assistente/MaisEstado.h"
#include "records/assistente/MaisRegras.h"
#include "registry_rules/ConferenciaExibicao.h"
#include "service/Aplicadores.h"
#include "service/IaProtocolo.h"

#include <QJsonArray>

#include <cmath>
#include <optional>

using namespace Zelvar;

namespace {

void resposta(const QByteArray& bytes)
{
    const int status = bytes.isEmpty() ? 200 : 100 + static_cast<unsigned char>(bytes[0]) * 2;
    const Resposta r = lerResposta(bytes.mid(1), status);
    fuzz::exigir(r.ok == r.erro.isEmpty(), "resposta aceita com erro, ou recusada sem", bytes);
}

// Every applier takes any reading; what it leaves in a record is written and
// read back alike.
void leitura(const QByteArray& bytes)
{
    const QJsonObject resultado = fuzz::objeto(bytes);
    for (TipoDoc tipo : {TipoDoc::Rg, TipoDoc::Matricula, TipoDoc::Casamento, TipoDoc::Ccir, TipoDoc::Outro})
        for (Papel papel : {Papel::Imovel, Papel::Detentor, Papel::Confrontante}) {
            Documento d;
            d.tipo = tipo;
            aplicarLeitura(leituraDoDocumento(resultado), d, papel);
            fuzz::gravarELerDeNovo<Documento>(d.paraJson());
        }
    alertasDaLeitura(resultado);
    textoDoResultado(resultado);

    NotaDevolutiva nota;
    aplicarDevolutiva(resultado, nota);
    fuzz::gravarELerDeNovo<NotaDevolutiva>(nota.paraJson());

    QString inicio;
    double area = 0;
    QStringList alertas;
    for (const Lance& l : lancesDaLeitura(resultado, &inicio, &area, &alertas))
        fuzz::gravarELerDeNovo<Lance>(l.paraJson());

    const LeituraDoDocumento leitura = leituraDoDocumento(resultado);
    Cartao cartao = cartaoDosProprietarios(QJsonArray{});
    aplicarMatricula(cartao, leitura);
    for (int titular = 0; titular < int(cartao.titulares.size()) && titular < 3; ++titular) {
        aplicarIdentidade(cartao, titular, false, leitura);
        aplicarIdentidade(cartao, titular, true, leitura);
        aplicarCasamento(cartao, titular, leitura);
    }
    // The wizard's way into a card, slot by slot; what it keeps of the
    // reading is written and read back alike.
    Cartao vizinho = cartaoDosProprietarios(QJsonArray{QJsonObject{{QStringLiteral("nome"), QStringLiteral("A")}}});
    for (TipoVaga tipo : {TipoVaga::Matricula, TipoVaga::MatriculaFinal, TipoVaga::Identidade, TipoVaga::Casamento}) {
        Vaga vaga;
        vaga.titular = 0;
        vaga.conjuge = tipo == TipoVaga::Casamento;
        vaga.tipo = tipo;
        aplicarLeituraNaVaga(vizinho, vaga, leitura);
        fuzz::gravarELerDeNovo<Vaga>(vaga.paraJson());
        fuzz::gravarELerDeNovo<DocLido>(
            docLidoDaLeitura(vizinho.chave, vaga.titular, vaga.conjuge, tipo, leitura, {}).paraJson());
    }
}

// The cards and the project read from any block; the cards written and read
// again are written the same.
void fichas(const QByteArray& bytes)
{
    const QJsonObject bloco = fuzz::objeto(bytes);
    DesenhoSimulado desenho;
    desenho.definirDados(QStringLiteral("zelvarDocumentos"), bloco);
    desenho.definirDados(QStringLiteral("zelvarProjeto"), bloco);
    imovelGuardado(&desenho);
    gravarFichas(&desenho, lerFichas(&desenho));
    const QJsonObject gravado = desenho.lerDados(QStringLiteral("zelvarDocumentos"));
    gravarFichas(&desenho, lerFichas(&desenho));
    fuzz::exigir(desenho.lerDados(QStringLiteral("zelvarDocumentos")) == gravado, "fichas gravadas e lidas mudaram",
                 textoJson(gravado));
}

// The wizard's block put back on cards and written again keeps what it
// wrote; the check before filing reads it as it is.
void mais(const QByteArray& bytes, bool proprietarios)
{
    const QJsonObject bloco = fuzz::objeto(bytes);
    const auto escrito = [&](const QJsonObject& de) {
        std::vector<Cartao> cartoes;
        cartoes.push_back(
            cartaoDosProprietarios(QJsonArray{QJsonObject{{QStringLiteral("nome"), QStringLiteral("A")}}}));
        restaurarCartoes(cartoes, de, proprietarios);
        const DocumentosGuardados docs = documentosGuardados(de, cartoes, proprietarios);
        return blocoComEstado(de, cartoes, docs.docs, docs.pendentesDaOutra, leiturasGuardadas(de, proprietarios),
                              proprietarios);
    };
    const QJsonObject uma = escrito(bloco);
    const QJsonObject duas = escrito(QJsonDocument::fromJson(textoJson(uma)).object());
    fuzz::exigir(escrito(duas) == duas, "bloco zelvarMais gravado e lido mudou", textoJson(duas));

    DesenhoSimulado desenho;
    desenho.definirDados(QStringLiteral("zelvarMais"), bloco);
    conferirAntesDoProtocolo(entradaDoDesenho(&desenho));
}

// The reconstitution's block written and read back alike, and its courses
// traced and fitted onto a plain ring whatever they hold.
void reconstituicao(const QByteArray& bytes)
{
    const QJsonObject bloco = fuzz::objeto(bytes);
    fuzz::gravarELerDeNovo<EstadoReconstituicao>(bloco);
    const EstadoReconstituicao estado = EstadoReconstituicao::deJson(bloco);
    if (estado.lances.size() > 200)
        return;
    const std::vector<QPointF> anel{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const ResultadoReconstituicao r = reconstituir(estado.lances, estado.parametros, anel, anel[0]);
    fuzz::exigir(r.ok == r.erro.isEmpty(), "reconstituição aceita com erro, ou recusada sem", bytes);
}

void rumo(const QByteArray& bytes)
{
    QString explicacao;
    const double azimute = azimuteDoRumo(QString::fromUtf8(bytes), &explicacao);
    fuzz::exigir(std::isnan(azimute) || (azimute >= 0 && azimute < 360), "azimute fora de [0, 360)", bytes);
    const double hectares = numeroBrasileiroAteOBranco(QString::fromUtf8(bytes));
    fuzz::exigir(std::isfinite(hectares), "área da ficha não finita", bytes);
}

// What the host takes from the judge program, and what the judge reads of
// a photo before it decodes it (the PDF library and the decoders run in the
// judge's own process, where a hang or a crash costs only that file): an
// answer is read back as the judge writes it, and the structure of any
// bytes is told without reading past them.
void juiz(const QByteArray& bytes)
{
    estruturaDaImagem(bytes);
    const std::optional<Julgamento> j = julgamentoDaLinha(bytes);
    if (!j)
        return;
    fuzz::exigir((j->veredito == Veredito::Documento) == (j->paginas > 0), "páginas sem documento, ou o contrário",
                 bytes);
    const std::optional<Julgamento> relido = julgamentoDaLinha(linhaDoJulgamento(*j).chopped(1));
    fuzz::exigir(relido && relido->veredito == j->veredito && relido->paginas == j->paginas,
                 "a resposta do juiz não volta como foi escrita", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const fuzz::Entrada e = fuzz::entrada(dados, tamanho);
    switch (e.leitor % 8) {
    case 0:
        resposta(e.bytes);
        break;
    case 1:
        leitura(e.bytes);
        break;
    case 2:
        fichas(e.bytes);
        break;
    case 3:
        mais(e.bytes, true);
        break;
    case 4:
        mais(e.bytes, false);
        break;
    case 5:
        reconstituicao(e.bytes);
        break;
    case 6:
        rumo(e.bytes);
        break;
    default:
        juiz(e.bytes);
        break;
    }
    return 0;
}
