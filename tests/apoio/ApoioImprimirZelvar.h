#pragma once

// How test failures print the module's own enumerations: by their names,
// as the windows show them, not as numbers.

#include <ostream>

#include "reconstitution/Reconstituicao.h"
#include "records/Documentos.h"
#include "records/Vagas.h"
#include "records/assistente/MaisRegras.h"
#include "records/assistente/Triagem.h"

namespace Zelvar {

// A datum's state.
inline void PrintTo(Cor c, std::ostream* os)
{
    *os << nomeCor(c).toStdString();
}

// How a course of the deed compares with the survey.
inline void PrintTo(Situacao s, std::ostream* os)
{
    *os << nomeSituacao(s).toStdString();
}

// The level of a listed document's status.
inline void PrintTo(NivelDaSituacao n, std::ostream* os)
{
    switch (n) {
    case NivelDaSituacao::Ok:
        *os << "Ok";
        return;
    case NivelDaSituacao::Alerta:
        *os << "Alerta";
        return;
    case NivelDaSituacao::Erro:
        *os << "Erro";
        return;
    case NivelDaSituacao::Nota:
        *os << "Nota";
        return;
    }
    *os << "NivelDaSituacao(" << int(n) << ")";
}

// The level of a remark on a card, by the word its card keeps.
inline void PrintTo(NivelDaAnalise n, std::ostream* os)
{
    *os << chaveDoNivel(n).toStdString();
}

inline void PrintTo(const SituacaoNaLista& s, std::ostream* os)
{
    PrintTo(s.nivel, os);
    *os << " \"" << s.texto.toStdString() << '"';
}

// Whether a slot may be read with some files.
inline void PrintTo(LeituraDaVaga l, std::ostream* os)
{
    switch (l) {
    case LeituraDaVaga::Permitida:
        *os << "Permitida";
        return;
    case LeituraDaVaga::ArquivosJaLidos:
        *os << "ArquivosJaLidos";
        return;
    case LeituraDaVaga::TrocaGasta:
        *os << "TrocaGasta";
        return;
    }
    *os << "LeituraDaVaga(" << int(l) << ")";
}

// The look of a slot box.
inline void PrintTo(AparenciaDaCaixa a, std::ostream* os)
{
    switch (a) {
    case AparenciaDaCaixa::Vazia:
        *os << "Vazia";
        return;
    case AparenciaDaCaixa::Pendente:
        *os << "Pendente";
        return;
    case AparenciaDaCaixa::Lida:
        *os << "Lida";
        return;
    case AparenciaDaCaixa::Fechada:
        *os << "Fechada";
        return;
    }
    *os << "AparenciaDaCaixa(" << int(a) << ")";
}

// A listed document's destination, as the drawing writes it.
inline void PrintTo(const Destino& d, std::ostream* os)
{
    *os << (d.vazio() ? std::string("(nenhum)") : d.texto().toStdString());
}

inline void PrintTo(Marca m, std::ostream* os)
{
    PrintTo(Destino(m), os);
}

// A listed document's kind, as the drawing writes it.
inline void PrintTo(TipoDeDocumento t, std::ostream* os)
{
    *os << chaveDoTipo(t).toStdString();
}

} // namespace Zelvar
