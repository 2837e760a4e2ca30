#pragma once

// The formats of the documents the online service reads: the wizard lists
// only these, and the record cards and the reconstitution attach only these.
// Code in recebidos/FormatosLidos.cpp.

#include <QString>
#include <QStringList>

namespace Zelvar {

// The accepted file suffixes, lower case.
extern const QStringList kExt;
// The same formats as the user reads them, in every text that names them.
inline constexpr char kFormatosLidos[] = "PDF, JPG, PNG e WEBP";

// The suffix after the last dot of the file name is one of kExt, in any case.
bool extensaoAceita(const QString& caminho);

// A file chooser's filter of the formats of kExt under that label: "PDF ou
// imagem (*.pdf *.jpg *.jpeg *.png *.webp)".
QString filtroDosFormatosLidos(const QString& rotulo);

} // namespace Zelvar
