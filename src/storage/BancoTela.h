#pragma once

// Rules of the document-bank window: record_windows/BancoDocumentosJanela.cpp.
// They live here, apart from the widgets, so that they are tested without a
// screen.

#include "formats/Recusa.h"
#include "recebidos/porta/IdentidadeDeArquivo.h"
#include "storage/Banco.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

// What the document-bank window shows of the bank and how it reads its add
// dialog, with no widget: the groups of its tree, its filter, the validity
// colour of a deed certificate, the details of one version and the entry
// and message of an addition.
namespace Zelvar {

// One group of the tree: the text it shows and the key that finds it again
// within one fill. Keys are compared exactly: the same comarca written in
// capitals and in small letters makes two groups, while one number, or one
// CNS, written with and without dots makes one (the group shows the text of
// the first entry that made it).
struct GrupoDoBanco
{
    QString rotulo;
    QString chave;
};

// The entry's four groups, outermost first: UF ("(sem UF)"), comarca
// ("(sem comarca)"), cartório ("CNS %1 — name", the CNS alone, the name,
// or "(sem cartório)") and the document ("Matrícula 12.345"). Each key
// begins with the one of the group above it.
std::array<GrupoDoBanco, 4> gruposDaEntrada(const EntradaBanco& entrada);

// The groups of every entry of the bank, in its order. An office is its CNS
// wherever it was filed: an entry with a CNS and no UF or no comarca (a
// certificate filed from a card that did not say its state) is grouped
// under that office as the first entry of the same CNS digits with both
// writes it (of its UF when it has one), instead of making a "(sem UF)"
// copy of the office. The entries keep what was stored; only their groups
// are placed.
std::vector<std::array<GrupoDoBanco, 4>> gruposDoBanco(const std::vector<EntradaBanco>& entradas);

// The three columns of a version's leaf: "versão", its date ("dd/MM/yyyy",
// empty when undated) and its description.
QStringList colunasDaVersao(const EntradaBanco& entrada);

// The filter as it is compared: normalizarTexto of what was typed.
QString filtroDoBanco(const QString& digitado);

// What the filter is compared with: the entry's number, description,
// comarca, cartório, CNS and cited owners, each normalised, joined by blanks.
QString textoDoFiltro(const EntradaBanco& entrada);

// Whether the entry passes the normalised filter: its textoDoFiltro contains
// it. The UF and the kind are not searched; an empty filter passes everything.
bool passaNoFiltro(const EntradaBanco& entrada, const QString& filtro);

// The tree the window shows for one filter, made of the passing versions
// alone: their groups, each under the one above it, and each version under
// its document's group. Siblings stand in the order of their first passing
// version (the versions of one document in bank order), and a group shows
// the label of its first passing version: one number written with and
// without dots is one group under either writing. Node 0 is the root, which
// is not shown. The window lists it as rows, each group followed by what it
// holds unless the user collapsed it: a view of one flat list lays out
// thousands of rows without keeping a state for each group.
struct ArvoreDoBanco
{
    struct No
    {
        int pai = 0;        // the parent's node
        int linha = 0;      // row among its siblings
        int nivel = -1;     // 0 to 3 a group (UF, comarca, cartório, document), 4 a version, -1 the root
        size_t entrada = 0; // a version's entry; a group's first passing version
    };
    std::vector<No> nos{No{}};
    // Node n's children in order: filhos[inicios[n]] up to filhos[inicios[n + 1]].
    std::vector<int> filhos;
    std::vector<int> inicios{0, 0};
    std::vector<int> linhas;         // the shown rows' nodes, top to bottom
    std::vector<char> recolhidos{0}; // per node: a group the user collapsed

    int quantosFilhos(int n) const { return inicios[size_t(n) + 1] - inicios[size_t(n)]; }
    int filho(int n, int linha) const { return filhos[size_t(inicios[size_t(n)] + linha)]; }
};

// The rows below node n while it is open: its children, each followed by
// its own rows unless collapsed.
std::vector<int> linhasAbaixo(const ArvoreDoBanco& arvore, int n);

// Collapses or opens the group at row linha of arvore.linhas, whose rows
// below it go out or come in. Returns how many; none when it is a version
// or was already so.
int recolher(ArvoreDoBanco* arvore, int linha, bool recolhido);

// The bank as the window's tree shows it, in bank order: each entry with its
// textoDoFiltro, its groups and its leaf's columns, made once per read and
// kept with the identity of the index file they were read from. The tree
// alone is drawn from it; what a version's details and buttons use is read
// from the bank again, with its path repaired.
class BancoDaTela
{
public:
    // Reads the bank again when its index changed since the last read (or
    // at the first call). True when it was read.
    bool acompanhar();

    size_t tamanho() const { return itens.size(); }
    const EntradaBanco& entrada(size_t k) const { return itens[k].entrada; }
    const std::array<GrupoDoBanco, 4>& grupos(size_t k) const { return itens[k].grupos; }
    const QStringList& colunas(size_t k) const { return itens[k].colunas; }
    // passaNoFiltro of entry k.
    bool passa(size_t k, const QString& filtro) const { return filtro.isEmpty() || texto(k).contains(filtro); }
    // passa of every entry, one flag each. A keystroke adds or erases a
    // letter: only the entries it can change are tested again.
    const std::vector<char>& filtrar(const QString& filtro);
    // The tree of the entries that pass the filter, every group open, built
    // into arvore, whose memory a keystroke reuses. Its work grows with the
    // passing versions: each group was numbered when the bank was read.
    void montar(const QString& filtro, ArvoreDoBanco* arvore);

private:
    struct Item
    {
        EntradaBanco entrada;
        std::array<GrupoDoBanco, 4> grupos;
        QStringList colunas;
    };
    // Numbers every group of the entries read, for montar.
    void numerarGrupos();
    // Entry k's textoDoFiltro.
    QStringView texto(size_t k) const
    {
        return QStringView(textos).sliced(iniciosDosTextos[k], iniciosDosTextos[k + 1] - iniciosDosTextos[k]);
    }

    std::vector<Item> itens;
    // The entries' filter texts one after the other, entry k's from
    // iniciosDosTextos[k] to iniciosDosTextos[k + 1]: a filter then reads them in one run
    // of memory, not one scattered string per entry.
    QString textos;
    std::vector<qsizetype> iniciosDosTextos;
    IdentidadeDeArquivo lido;
    bool jaLido = false;
    QString ultimoFiltro;             // the last filter given to filtrar
    std::vector<char> passamNoFiltro; // its flags
    bool filtrado = false;            // they are those of the entries read
    // Per entry, the number of each of its four groups, one count for all
    // levels; per group, the node montar last made for it and in which tree.
    std::vector<std::array<int, 4>> numerosDosGrupos;
    std::vector<int> noDoGrupo;
    std::vector<unsigned> arvoreDoGrupo;
    unsigned arvores = 0;
};

// A deed certificate older than validadeDias on hoje. Never for an undated
// version nor for CCIR, ITR or CAR, which are not certificates that expire.
bool certidaoVencida(const EntradaBanco& entrada, const QDate& hoje, int validadeDias);

// The details of a version as (label, value) rows: kind, number, cartório,
// CNS, comarca, UF, date, each value read (by nomeDado), only when not
// empty; "Usado em" always; the stored file's name.
std::vector<std::pair<QString, QString>> detalhesDaEntrada(const EntradaBanco& entrada);

// The kinds the add dialog offers: Matrícula, CCIR, ITR and CAR.
std::vector<TipoDoc> tiposDoBanco();

// What the add dialog was given.
struct FormularioDoBanco
{
    TipoDoc tipo = TipoDoc::Matricula;
    QString numero, uf, comarca, cartorio, cns;
    QString data; // "dd/mm/aaaa" as typed; empty when not given
    QString proprietarios, descricao;
    QString arquivo; // the file to store with it, when one was given
};

// The file chooser's filter of the add dialog: "PDF ou imagem (*.pdf *.jpg
// *.jpeg *.png)", the only files entradaDoFormulario takes.
QString filtroDoArquivoDoBanco();

// What the add dialog's form gives: the entry to add, or why there is none.
struct EntradaDigitada
{
    EntradaBanco entrada; // an empty one when refused
    Recusa recusa;
};

// The entry to add: texts trimmed, the UF as its two capitals, the date
// typed (none when not given), the cited owners under "proprietarios" only
// when given (the file is the bank's to copy). Refused at the first field
// that fails ("numero", "uf", "cns", "data" or "arquivo"): an empty number
// ("Informe o número."), one that is no number ("12a34"), a UF that is none
// of the 27 ("ZZ"), a CNS that is not six digits ("02x547"), a deed
// certificate without its date (its validity counts from it; CCIR, ITR and
// CAR may go undated), a date that is no day or is after hoje, a file given
// that does not exist, is a folder or is not a PDF or a picture the chooser
// offers.
EntradaDigitada entradaDoFormulario(const FormularioDoBanco& formulario, const QDate& hoje);

// "Adicionado." without earlier versions, else how many there were and the
// newest one's date.
QString textoDoAdicionado(const std::vector<EntradaBanco>& anteriores);

} // namespace Zelvar
