#pragma once

// A registry person as the registry's tests write one: its identifier, its
// values and, where the test needs them, its check date and spouse link; and
// the day those tests take for today.

#include "storage/Cadastro.h"

namespace Zelvar::ApoioCadastro {

using Valores = QMap<QString, QString>;

inline const QDate kHoje(2025, 6, 10);

inline PessoaCad pessoa(const QString& id, const Valores& dados, const QDate& conferido = QDate(),
                        const QString& conjuge = QString())
{
    PessoaCad p;
    p.id = id;
    p.dados = dados;
    p.conferido = conferido;
    p.conjuge = conjuge;
    return p;
}

} // namespace Zelvar::ApoioCadastro
