#pragma once

// The bounds the judge program sets on its own process, so that a file that
// asks for more memory or time than any real document ends the judge and
// never the machine: the host then names the file as one that brought its
// reader down (recebidos/JuizDeArquivos.h). Code in
// juiz/leitura/LimitesDoJuiz.cpp.
namespace Zelvar {

// The address space the judge may map beyond what it has mapped once
// started (the toolkit and the PDF library loaded), in megabytes: the
// largest photo it decodes (kMegabytesDaFotoDecodificada) and the
// decoders' own buffers, with room to spare. Counted from what is mapped
// at the start and not from zero, as a sanitised build reserves terabytes
// of shadow memory before main.
inline constexpr long kMegabytesAlemDaPartida = 1536;
// The CPU time of one file, in seconds. The host ends the judge at its own
// bound on the clock, far shorter; this one ends a judge whose host is gone.
inline constexpr long kSegundosDeCpuPorArquivo = 60;

// Bounds the judge's memory and leaves no core file behind a crash (a
// crash is a verdict, not a file on the engineer's disk); false when the
// system refused a bound.
bool limitarOJuiz();
// Gives the next file its CPU time: the bound moves to the time spent so
// far and kSegundosDeCpuPorArquivo; false when the system refused.
bool darTempoAoArquivo();

} // namespace Zelvar
