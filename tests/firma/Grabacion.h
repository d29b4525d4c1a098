#pragma once
// What the recording signing library saw at one call.
#include <cstdint>

constexpr int kMaxGrabaciones = 8;

struct Grabacion {
    char funcion[32];
    char path[1024];
    uint16_t cDims;
    uint32_t cbElements;
    uint32_t cElements;
    int32_t lLbound;
    unsigned char tabla[5 * 1062];
};
