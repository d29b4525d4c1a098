#pragma once
// The edition the program is built as: 40, 35 or 30.
#ifndef KUPTOL_EDICION
#define KUPTOL_EDICION 40
#endif

constexpr int kEdicion = KUPTOL_EDICION;
constexpr bool kEdicion30 = kEdicion == 30;
static_assert(kEdicion == 40 || kEdicion == 35 || kEdicion == 30, "edition 4, 3.5 or 3.0");

// "KUPTOL 4", "KUPTOL 3.5", "KUPTOL 3.0" (the start window's caption).
inline const char* NombreEdicion() {
    return kEdicion == 40 ? "KUPTOL 4" : kEdicion == 35 ? "KUPTOL 3.5" : "KUPTOL 3.0";
}
// The main window's caption.
inline const char* TituloPrincipal() {
    return kEdicion == 40 ? "KUPTOL 4" : kEdicion == 35 ? "KUPTOL 3.5" : "KUPTOL 3";
}
