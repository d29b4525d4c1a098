// Signing libraries for the program's tests. Each build answers one fixed
// value (RESPUESTA); SIN_GENERA leaves GeneraFirmaDigital out; GRABA keeps a
// copy of what every call received, for the tests to read back, and marks the
// path and the table the way a library may; LANZA_MEMORIA makes
// GeneraFirmaDigital throw std::bad_alloc and LANZA_OTRA makes BuscaCurps
// throw something that is no standard exception, as a faulty library may;
// MUERE makes GeneraFirmaDigital never come back: it dies of SIGSEGV.
#include "melvix32.h"

#include <csignal>
#include <cstring>
#include <new>

#define EXPORTA extern "C" __attribute__((visibility("default")))

#ifdef GRABA
#include "Grabacion.h"

namespace {
Grabacion grabadas[kMaxGrabaciones];
int cuantas = 0;

void Graba(const char* funcion, const char* path, MelvixTabla** tabla) {
    if (cuantas >= kMaxGrabaciones) return;
    Grabacion& g = grabadas[cuantas++];
    std::memset(&g, 0, sizeof g);
    std::strncpy(g.funcion, funcion, sizeof g.funcion - 1);
    std::strncpy(g.path, path, sizeof g.path - 1);
    const MelvixTabla* t = *tabla;
    g.cDims = t->cDims;
    g.cbElements = t->cbElements;
    g.cElements = t->rgsabound[0].cElements;
    g.lLbound = t->rgsabound[0].lLbound;
    std::memcpy(g.tabla, t->pvData, sizeof g.tabla);
}
}  // namespace

EXPORTA const Grabacion* Grabaciones(int* n) {
    *n = cuantas;
    return grabadas;
}
#endif

EXPORTA int32_t BuscaCurps(char* path, MelvixTabla** tabla) {
#ifdef LANZA_OTRA
    throw 42;
#endif
#ifdef GRABA
    Graba("BuscaCurps", path, tabla);
    // A library may rewrite the path it was handed.
    const size_t n = std::strlen(path);
    if (n > 0) path[n - 1] = 'X';
#else
    (void)path;
    (void)tabla;
#endif
    return 0;
}

#ifndef SIN_GENERA
EXPORTA int32_t GeneraFirmaDigital(char* path, MelvixTabla** tabla) {
#ifdef LANZA_MEMORIA
    throw std::bad_alloc();
#endif
#ifdef MUERE
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
#endif
#ifdef GRABA
    Graba("GeneraFirmaDigital", path, tabla);
    // A library may fill the signers' CURP.
    auto* firmantes = static_cast<MelvixFirmante*>((*tabla)->pvData);
    const char* curp = "MARCA";
    for (int i = 0; curp[i]; ++i) firmantes[cuantas % 5].Curp[i] = static_cast<uint16_t>(curp[i]);
#else
    (void)path;
    (void)tabla;
#endif
    return RESPUESTA;
}
#endif
