#pragma once

#include "budget/Orcamento.h"

#include <QJsonObject>
#include <QString>

// The surveying office's profile ("escritorio.json"), the technical
// manager's data rewritten from it at each save ("profissional.json", which
// signs the reply letters to the registry office), the proposal numbers
// handed out from the profile's counter, and the copy of the office logo.
// All of it lies directly in the data folder. Writers return true once every
// file is in place; on failure, or when a damaged file was kept aside, erro
// receives the text to show.
namespace Zelvar {

// The technical manager, as the office profile names them.
struct Profissional
{
    QString nome; // the profile's responsavel
    QString crea;
    QString credenciamento; // INCRA accreditation code
    QString telefone;
    QString email;
    QString empresa;

    // Each key's string; absent or not a string: the empty text.
    static Profissional deJson(const QJsonObject& o);
    // The six keys, always all written.
    QJsonObject paraJson() const;
};

// The stored manager; all texts empty without a usable file.
Profissional profissional();
// The manager the office settings name: the office profile's own when the
// profile is stored (the manager's file may be missing or older), else the
// manager's file. Who signs what the office sends out.
Profissional responsavelTecnico();
bool gravarProfissional(const Profissional& p, QString* erro = nullptr);

// The stored profile when "escritorio.json" exists (a damaged one gives the
// defaults); otherwise a new profile that takes the company, contacts and
// manager from "profissional.json". Reading writes nothing.
Escritorio escritorio();

// Writes "escritorio.json" and then, whatever became of it,
// "profissional.json" from the profile; true only when both are in place.
bool gravarEscritorio(const Escritorio& e, QString* erro = nullptr);

// The next proposal number of this year, as numeroProposta writes it. With
// reservar the counter advances and the number is handed out only once the
// profile with the advanced counter is written: otherwise the result is
// empty, erro says why, and the same number stays next. A number handed out
// may still come with a message in erro (the manager's file not written, a
// damaged file kept aside). The counter does not restart with the year.
QString proximoNumeroProposta(bool reservar, QString* erro = nullptr);

// Copies the chosen image into the data folder as "logo." followed by its
// suffix in lower case, and returns the copy's path for the profile's logo.
// Empty without a path or when it names no file; empty with erro when the
// copy fails, which leaves the logo already there untouched. Choosing the
// copy itself copies nothing. A logo of another suffix stays in the folder.
QString copiarLogo(const QString& origem, QString* erro = nullptr);

// True while neither the office profile nor the region profiles were ever
// saved: the budget tools then show their first-use notice.
bool primeiroUsoOrcamento();

} // namespace Zelvar
