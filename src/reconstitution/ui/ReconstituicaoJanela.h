#pragma once

class QuarvelHost;

namespace Zelvar {

// Opens the deed reconstitution window (1020 x 700, not modal) over the
// host's main window and returns at once; several may be open. The window
// restores the state the drawing keeps and stores it again when it closes,
// after a run and after a study is written.
void abrirReconstituicao(QuarvelHost* host);

} // namespace Zelvar
