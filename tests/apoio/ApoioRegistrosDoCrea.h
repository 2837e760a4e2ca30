#pragma once

// Registrations as engineers write them in the office form, and how every
// document the module writes must print them: once, as typed, with the
// council's word put before only a text that names no council.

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
};
