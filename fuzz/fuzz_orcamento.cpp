// The budget's readers of outside bytes, chosen by the first byte: a KML or
// a KMZ outline from a client, typed coordinates, the stored budget, region
// profile, service type and office, and the Brazilian number, money and
// amount-in-words texts.

#include "Fuzz.h"
#include "Utm.h"
#include "budget/Contorno.h"
#include "budget/Orcamento.h"
#include "budget/TextosBr.h"
#include "records/Numeros.h"

#include <cmath>
#include <cstring>

using namespace Zelvar;

namespace {

// What an import gives is always measurable, with a zone of the globe or
// none, and says why when it gives nothing of what the file had.
void contorno(const QByteArray& bytes, const QString& caminho)
{
    QString erro;
    const ConteudoKml c = contornoDoArquivo(bytes, caminho, &erro);
    fuzz::exigir(erro.isEmpty() == !(c.poligonos.empty() && c.linhas.empty()),
                 "contorno sem erro e vazio, ou com erro");
    fuzz::exigir(c.linhas.size() <= size_t(kMaxLinhasContorno), "linhas além do limite");
    fuzz::exigir(c.nomes.size() == qsizetype(c.linhas.size()), "um nome por linha");
    const int fuso = fusoSugerido(c);
    fuzz::exigir(fuso >= 0 && fuso <= 60, "fuso fora de 0 a 60");
    const ImportacaoKml i =
        importacaoDoKml(c, [&](QPointF p) { return QuarvelUtm::geograficasParaUtm(p, fuso == 0 ? 22 : fuso); });
    fuzz::exigir(std::isfinite(areaDe(i.anel)), "anel sem área finita");
    for (const Trecho& t : i.trechos)
        fuzz::exigir(std::isfinite(t.comprimento), "trecho sem comprimento finito");
    fuzz::exigir(i.erro.isEmpty()
                     == (!i.anel.empty() || !i.trechos.empty() || (c.poligonos.empty() && c.linhas.empty())),
                 "importação vazia sem motivo, ou com motivo e conteúdo");
}

void coordenada(const QByteArray& bytes)
{
    double latitude = 1000;
    double longitude = 1000;
    if (!lerCoordenada(QString::fromUtf8(bytes), &latitude, &longitude)) {
        fuzz::exigir(latitude == 1000 && longitude == 1000, "coordenada recusada mudou a saída");
        return;
    }
    fuzz::exigir(std::abs(latitude) <= 90 && std::abs(longitude) <= 180, "coordenada fora do globo", bytes);
    const int fuso = fusoDaLongitude(longitude);
    fuzz::exigir(fuso >= 1 && fuso <= 60, "fuso de uma longitude do globo fora de 1 a 60", bytes);
}

// An amount, a duration and a clock's seconds written and read back: the
// amount to the cent, the duration's "H:mm" to the minute (none below zero
// or past what a double counts), the seconds through the hours a clock field
// holds (at least 36 s, 0.01 h).
void relidosDeVolta(double valor)
{
    const QString reais = moeda(valor);
    fuzz::exigir(reais.startsWith(QStringLiteral("R$ ")), "valor sem R$", reais.toUtf8());
    if (std::isfinite(valor) && std::abs(valor) < 1e15) {
        bool ok = false;
        const double lido = numeroBrasileiroOuComPonto(reais.mid(3), &ok);
        const double esperado = std::round(valor * 100) / 100;
        fuzz::exigir(ok && std::abs(lido - esperado) <= 1e-9 * std::max(1.0, std::abs(esperado)) + 0.005,
                     "valor escrito não se lê de volta", reais.toUtf8());
    }

    const QString duracao = horas(valor);
    const QStringList partes = duracao.split(QLatin1Char(':'));
    bool horaOk = false, minutoOk = false;
    const double h = partes.size() == 2 ? partes[0].toDouble(&horaOk) : 0;
    const int minutos = partes.size() == 2 && partes[1].size() == 2 ? partes[1].toInt(&minutoOk) : -1;
    fuzz::exigir(horaOk && minutoOk && minutos >= 0 && minutos < 60 && h >= 0, "duração fora de H:mm",
                 duracao.toUtf8());
    const double esperadas = valor > 0 && std::isfinite(valor * 60) ? std::round(valor * 60) : 0;
    if (esperadas < 9e15) // whole minutes a double still counts one by one
        fuzz::exigir(h * 60 + minutos == esperadas, "duração escrita não se lê de volta", duracao.toUtf8());

    const int segundos = segundosNoRelogio(valor);
    fuzz::exigir(segundos >= -1 && segundos < 24 * 3600, "segundos fora do relógio");
    fuzz::exigir((segundos == -1) == (std::isnan(valor) || std::round(valor * 3600) >= 24 * 3600),
                 "relógio recusa horas que mostra, ou mostra as que recusa");
    if (segundos >= 0)
        fuzz::exigir(segundosNoRelogio(horasDoRelogio(segundos)) == std::max(segundos, 36),
                     "segundos do relógio não se leem de volta");
}

// A figure written with numero() reads back as the figure rounded to the
// places written; the other texts never fail and the amount in words is
// written exactly below a trillion.
void textos(const QByteArray& bytes)
{
    double valor = 0;
    if (bytes.size() < qsizetype(sizeof valor) + 1) {
        bool ok = false;
        numeroBrasileiroOuComPonto(QString::fromUtf8(bytes), &ok);
        return;
    }
    std::memcpy(&valor, bytes.constData(), sizeof valor);
    const int casas = static_cast<unsigned char>(bytes[sizeof valor]) % 7;
    relidosDeVolta(valor);
    const QString extenso = porExtenso(valor);
    if (std::isfinite(valor) && std::abs(valor) < 9e11)
        fuzz::exigir(!extenso.isEmpty(), "valor abaixo de um trilhão sem extenso");
    if (!std::isfinite(valor) || std::abs(valor) >= 1e15)
        return;
    bool ok = false;
    const QString texto = numero(valor, casas);
    const double lido = numeroBrasileiroOuComPonto(texto, &ok);
    const double escala = std::pow(10.0, casas);
    const double esperado = std::round(valor * escala) / escala;
    fuzz::exigir(ok && std::abs(lido - esperado) <= 1e-9 * std::max(1.0, std::abs(esperado)) + 0.5 / escala,
                 "número escrito não se lê de volta", texto.toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const fuzz::Entrada e = fuzz::entrada(dados, tamanho);
    switch (e.leitor % 8) {
    case 0:
        contorno(e.bytes, QStringLiteral("contorno.kml"));
        break;
    case 1:
        contorno(e.bytes, QStringLiteral("contorno.kmz"));
        break;
    case 2:
        coordenada(e.bytes);
        break;
    case 3:
        fuzz::gravarELerDeNovo<Orcamento>(fuzz::objeto(e.bytes));
        break;
    case 4:
        fuzz::gravarELerDeNovo<PerfilRegiao>(fuzz::objeto(e.bytes));
        break;
    case 5:
        fuzz::gravarELerDeNovo<TipoServico>(fuzz::objeto(e.bytes));
        break;
    case 6:
        fuzz::gravarELerDeNovo<Escritorio>(fuzz::objeto(e.bytes));
        break;
    default:
        textos(e.bytes);
        break;
    }
    return 0;
}
