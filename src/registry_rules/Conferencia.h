#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "registry_rules/Cartorio.h"

// The check before the project is filed at the registry office: what the
// drawing, the "Zelvar +" wizard and the earlier return notes hold, listed
// group by group as points in order, missing, to look at or only to know,
// each with the host menu that fixes it. No window and no host call: the
// check window fills the input and shows the lines.
namespace Zelvar {

// Host-menu paths the lines point to: menu titles from the menu bar down,
// joined by " › " (UTF-8). The three under "Zelvar" are this module's own
// tools. Constant data, so any code may use them at any time.
inline constexpr char kProp[] = "Georreferenciamento › Inserir Proprietários";     // owners table
inline constexpr char kConf[] = "Georreferenciamento › Inserir Confrontantes";     // neighbours table
inline constexpr char kBloco[] = "Ferramentas › Bloco de Identificação";           // identification block
inline constexpr char kCheck[] = "Georreferenciamento › Checklist Peças Técnicas"; // technical pieces
inline constexpr char kBanco[] = "Zelvar › Banco de Documentos";
inline constexpr char kRecon[] = "Zelvar › Reconstituição da Matrícula";
inline constexpr char kAnu[] = "Georreferenciamento › Gerar Anuências";        // letters of consent
inline constexpr char kCtrl[] = "Georreferenciamento › Controle de Pontuação"; // vertex codes
inline constexpr char kBases[] = "Importar/Exportar › Importar Bases";         // SIGEF and SNCI bases
inline constexpr char kNotas[] = "Zelvar › Exigências por Cartório";

// What the check looks at. Without an open drawing the drawing's fields stay
// empty and the check still runs.
struct EntradaConferencia
{
    QJsonObject bloco;                 // identification block: "imovel", "matricula", "cns", "municipioComarca", ...
    QJsonArray proprietarios;          // rows of the host's owners table
    QJsonArray confrontantes;          // rows of the host's neighbours table, one per boundary segment
    QJsonArray checklist;              // {"grupo", "nome", "estado"} items of the technical-pieces checklist
    QJsonObject mais;                  // the wizard's block "zelvarMais"; its "proprietarios" is read
    QStringList carimbos;              // one text per title stamp, in the host's order
    QStringList nomesPontos;           // names of the drawing's points, in the host's order
    std::vector<NotaDevolutiva> notas; // every stored return note, of any project
    qint32 validadeDias = 30;          // days a deed certificate stays valid
    QDate hoje;                        // reference date; invalid means today
};

// The state of a line: in order, missing, to look at, or only worth
// knowing. Shown as a mark and counted in the score, reported as a tag;
// never stored.
enum class EstadoDaConferencia { Ok, Falta, Alerta, Info };

// One line of the result.
struct ItemConferencia
{
    QString grupo; // "Documentos", "Proprietários", ... "Exigências do cartório"
    EstadoDaConferencia estado = EstadoDaConferencia::Info;
    QString texto;   // what was checked
    QString detalhe; // what was found; may be empty
    QString botao;   // label of the button that leads to the fix
    QString caminho; // host-menu path that button opens
};

// Every check in its fixed order; lines of one group are consecutive.
// Reads only its argument (and today's date when hoje is invalid); never fails.
std::vector<ItemConferencia> conferirAntesDoProtocolo(const EntradaConferencia& entrada);

// The plain-text report: before each change of group an empty text and the
// group in upper case, then "[OK] texto — detalhe" per line ("[FALTA]",
// "[CONFERIR]", "[INFO]" for the other states).
QStringList linhasDoRelatorio(const std::vector<ItemConferencia>& itens);

// An area in hectares read from a free text ("12,3456 ha", "123.456,78 m²");
// a text naming square metres anywhere is read in square metres. 0 when no
// number can be read.
double hectaresDoTexto(const QString& texto);

} // namespace Zelvar
