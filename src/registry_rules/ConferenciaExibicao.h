#pragma once

#include <QColor>
#include <QDate>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "registry_rules/Conferencia.h"

class QuarvelDesenho;

// How the check before protocol is shown and reported: what is read from
// the drawing, the symbol and colour of each state, the table's rows with a
// group row wherever the group changes, the score, the header and the Word
// report's paragraphs. Pure texts and colours; the window only places them.
namespace Zelvar {

// The drawing's part of the input: identification block, owner rows,
// neighbour segments, checklist, the wizard's "zelvarMais", the stamps' texts
// and the point names in the drawing's order. The notes, the validity and the
// date stay at their defaults; without a drawing everything does.
EntradaConferencia entradaDoDesenho(const QuarvelDesenho* desenho);

// The mark of a state: "✓" green for Ok, "⚠" amber for Alerta, "✖" red for
// Falta, "ℹ" grey for Info.
struct MarcaDoEstado
{
    QString simbolo;
    QColor cor;
};
MarcaDoEstado marcaDoEstado(EstadoDaConferencia estado);

// Whether an item's shortcut is drawn as a call to act: for Falta and
// Alerta, not for Ok nor Info.
bool atalhoEmDestaque(EstadoDaConferencia estado);

// The colours of a group row.
inline constexpr QRgb kFundoDoGrupo = 0xffe9eef4;
inline constexpr QRgb kTextoDoGrupo = 0xff22384f;

// One table row: a group's title, or the item at that index of the list.
struct LinhaDaConferencia
{
    QString grupo; // the group's title; empty for an item row
    int item = -1; // index into the item list; -1 for a group row
};

// A group row before every item whose group differs from the one before it
// (the first item's included), then the item's row.
std::vector<LinhaDaConferencia> linhasDaTabela(const std::vector<ItemConferencia>& itens);

// Items in Ok, Alerta and Falta; Info is not counted.
struct PlacarDaConferencia
{
    int conferem = 0;
    int conferir = 0;
    int faltam = 0;
};
PlacarDaConferencia placarDaConferencia(const std::vector<ItemConferencia>& itens);
// The score as rich text, three bold counts in their colours.
QString placarHtml(const PlacarDaConferencia& placar);

// The property as the block names it: "imovel" trimmed ("Imóvel sem nome no
// Bloco" when empty) and, when filled, "matrícula …", "CNS …" and
// "municipioComarca", in that order.
struct CabecalhoDaConferencia
{
    QString imovel;
    QStringList partes;
};
CabecalhoDaConferencia cabecalhoDaConferencia(const QJsonObject& bloco);
// As rich text: the name bold and the parts in corNota, both escaped.
QString cabecalhoHtml(const CabecalhoDaConferencia& cabecalho, const QString& corNota);
// As plain text: the name, a blank and the parts joined by " · ".
QString cabecalhoTexto(const CabecalhoDaConferencia& cabecalho);

// The report's paragraphs: "Conferência antes do protocolo — dd/MM/yyyy",
// the header as plain text, then linhasDoRelatorio of the items.
QStringList paragrafosDoRelatorio(const CabecalhoDaConferencia& cabecalho, const std::vector<ItemConferencia>& itens,
                                  const QDate& hoje);

} // namespace Zelvar
