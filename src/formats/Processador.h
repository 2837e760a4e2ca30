#pragma once

// What the processor offers beyond the compiler's target, asked of it once
// for the two primitives that have a faster path (the CRC-32 of every ZIP
// entry, the DEFLATE decoder), with the cpuid instruction itself. Off x86
// every answer is false and the portable paths run. Code in Processador.cpp.
namespace Processador {

struct Recursos
{
    bool pclmul = false; // carry-less multiplication (CRC-32)
    bool sse41 = false;
    bool bmi2 = false; // shifts by a register count in one instruction (DEFLATE)
};

// This processor's, probed on the first call.
const Recursos& recursos();

} // namespace Processador
