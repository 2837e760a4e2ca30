#pragma once

#include <QString>

// Registrations as engineers and technicians write them in the office
// form, and how every document the module writes must print them: once, as
// typed, with the council's word put before only a text that names no
// council. Every council whose professionals sign a georeferencing counts,
// joined to its state or not.

struct RegistroDoCrea
{
    const char* digitado;
    const char* impresso;
};

inline constexpr RegistroDoCrea kRegistrosDoCrea[] = {
    {"CREA-GO 12345/D", "CREA-GO 12345/D"},
    {"CREA/GO 12.345/D", "CREA/GO 12.345/D"},
    {"Crea/DF 12345/D", "Crea/DF 12345/D"},
    {"CREA nº 12.345/D-GO", "CREA nº 12.345/D-GO"},
    {"CREA-GO nº 12345/D", "CREA-GO nº 12345/D"},
    {"RNP 1012345678", "CREA RNP 1012345678"},
    {"12.345-D/GO", "CREA 12.345-D/GO"},
    {"5.062-D/GO", "CREA 5.062-D/GO"},
    {"1412345678", "CREA 1412345678"},
    {"CREASP 5061234567", "CREASP 5061234567"},
    {"CONFEA RNP 1412345678", "CONFEA RNP 1412345678"},
    {"CAU A12345-6", "CAU A12345-6"},
    {"CAU/SP A12345-6", "CAU/SP A12345-6"},
    {"CFTA 12345", "CFTA 12345"},
    {"CFT 12345678901", "CFT 12345678901"},
    {"CRT-01 1234567", "CRT-01 1234567"},
};

// How many times the word "crea", in any case, stands in the registration as
// printed (none for "CAU A12345-6"): a document printing it once holds the
// word that many times, one more with "CREA" put before a council it names.
inline qsizetype creaNoImpresso(const RegistroDoCrea& r)
{
    return QString::fromUtf8(r.impresso).count(QStringLiteral("crea"), Qt::CaseInsensitive);
}
