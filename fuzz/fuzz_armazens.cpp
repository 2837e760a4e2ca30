// The stores' readers of the data folder, chosen by the first byte: the
// bank index and the registry, each read directly and by the JSON parser
// (the two must agree), the registry also with a bound on its lists; the
// registry, the return notes, the settings, the office's professionals, the
// trusted professionals and the bank entries, each written and read back;
// and the return note's text split, classified and anonymised.

#include "Fuzz.h"
#include "registry_rules/Cartorio.h"
#include "storage/Backup.h"
#include "storage/Banco.h"
#include "storage/BancoIndice.h"
#include "storage/Cadastro.h"
#include "storage/Escritorio.h"
#include "storage/Listas.h"

#include <QJsonArray>

using namespace Zelvar;

namespace {

QJsonArray emJson(const std::vector<EntradaBanco>& entradas)
{
    QJsonArray lista;
    for (const EntradaBanco& e : entradas)
        lista.append(e.paraJson());
    return lista;
}

std::vector<EntradaBanco> pelaLeituraGeral(const QByteArray& texto)
{
    std::vector<EntradaBanco> lidas;
    for (const QJsonValue& v : QJsonDocument::fromJson(texto).object().value(QStringLiteral("documentos")).toArray())
        lidas.push_back(EntradaBanco::deJson(v.toObject()));
    return lidas;
}

// Whatever the direct reader takes, it reads as the parser does.
void mesmaLeitura(const QByteArray& texto, const std::vector<EntradaBanco>& gerais)
{
    std::vector<EntradaBanco> diretas;
    if (lerIndiceDoBanco(texto, &diretas))
        fuzz::exigir(emJson(diretas) == emJson(gerais), "leitura direta do índice difere do parser", texto);
}

// The two readers agree on the text and on what the bank writes of it,
// which reads back as written.
void indiceDoBanco(const QByteArray& texto)
{
    const std::vector<EntradaBanco> lidas = pelaLeituraGeral(texto);
    mesmaLeitura(texto, lidas);
    const QByteArray gravado = textoJson(QJsonObject{{QStringLiteral("documentos"), emJson(lidas)}});
    const std::vector<EntradaBanco> relidas = pelaLeituraGeral(gravado);
    fuzz::exigir(emJson(relidas) == emJson(lidas), "índice gravado e lido de novo mudou", gravado);
    mesmaLeitura(gravado, relidas);
}

// Read with a bound, as a backup's registry is, the registry is the whole
// one while no list passes it, and holds no more than it once one does; a
// list of people or of properties past it is flagged, by the reading and by
// the count of the lists over the bytes that the import makes first.
void limitadoIgualAteOLimite(const QByteArray& texto, const Cadastro& inteiro)
{
    constexpr qsizetype kMaximo = 2;
    const CadastroLimitado lido = cadastroDeTextoLimitado(texto, kMaximo);
    if (qsizetype(inteiro.pessoas.size()) > kMaximo || qsizetype(inteiro.imoveis.size()) > kMaximo) {
        fuzz::exigir(lido.passou, "leitura limitada do cadastro não acusou uma lista além do limite", texto);
        fuzz::exigir(listaAlemDoLimite(texto, kMaximo), "contagem das listas não acusou uma lista além do limite",
                     texto);
    }
    if (!lido.passou)
        fuzz::exigir(lido.cadastro.pessoas == inteiro.pessoas && lido.cadastro.imoveis == inteiro.imoveis,
                     "leitura limitada do cadastro difere da inteira", texto);
    else
        fuzz::exigir(qsizetype(lido.cadastro.pessoas.size()) <= kMaximo
                         && qsizetype(lido.cadastro.imoveis.size()) <= kMaximo,
                     "leitura limitada do cadastro passou do limite", texto);
}

// The registry as the store reads it (directly, or through the parser where
// the direct reader gives way) is what Cadastro::deJson gives on the
// parser's tree, the same records in the same order, and it is whole when
// the parser reads one object. The tree's reading is returned.
Cadastro mesmoCadastro(const QByteArray& texto)
{
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(texto, &erro);
    const Cadastro pelaArvore = Cadastro::deJson(documento.object());
    bool inteiro = false;
    const Cadastro lido = cadastroDeTexto(texto, &inteiro);
    fuzz::exigir(lido.pessoas == pelaArvore.pessoas && lido.imoveis == pelaArvore.imoveis,
                 "leitura direta do cadastro difere do parser", texto);
    fuzz::exigir(inteiro == (erro.error == QJsonParseError::NoError && documento.isObject()),
                 "leitura direta do cadastro e parser discordam de ser inteiro", texto);
    limitadoIgualAteOLimite(texto, pelaArvore);
    return pelaArvore;
}

// On the text and on what the registry writes of it.
void cadastroDoTexto(const QByteArray& texto)
{
    mesmoCadastro(textoDoCadastro(mesmoCadastro(texto)));
    fuzz::gravarELerDeNovo<Cadastro>(fuzz::objeto(texto));
}

void nota(const QByteArray& bytes)
{
    const QString texto = QString::fromUtf8(bytes);
    for (const QString& item : separarExigencias(texto)) {
        fuzz::exigir(!item.trimmed().isEmpty(), "exigência vazia", bytes);
        classificar(item);
    }
    anonimizar(texto);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const fuzz::Entrada e = fuzz::entrada(dados, tamanho);
    switch (e.leitor % 8) {
    case 0:
        indiceDoBanco(e.bytes);
        break;
    case 1:
        cadastroDoTexto(e.bytes);
        break;
    case 2:
        fuzz::gravarELerDeNovo<NotaDevolutiva>(fuzz::objeto(e.bytes));
        break;
    case 3:
        fuzz::gravarELerDeNovo<ConfigZelvar>(fuzz::objeto(e.bytes));
        break;
    case 4:
        fuzz::gravarELerDeNovo<Profissional>(fuzz::objeto(e.bytes));
        break;
    case 5:
        fuzz::gravarELerDeNovo<Confiavel>(fuzz::objeto(e.bytes));
        break;
    case 6:
        fuzz::gravarELerDeNovo<EntradaBanco>(fuzz::objeto(e.bytes));
        break;
    default:
        nota(e.bytes);
        break;
    }
    return 0;
}
