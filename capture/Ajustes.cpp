/*
 * Builds the one settings record from values fixed when the program is built; any macro the build
 * leaves undefined takes the fallback defined above.
 */
#include "Ajustes.h"

#include "capture/Edicion.h"

#ifndef KUPTOL_CARPETA_ANTERIOR
#define KUPTOL_CARPETA_ANTERIOR "/KUPTOL"
#endif
#ifndef KUPTOL_SOPORTE_NOMBRE
#define KUPTOL_SOPORTE_NOMBRE ""
#endif
#ifndef KUPTOL_SOPORTE_TELEFONO
#define KUPTOL_SOPORTE_TELEFONO ""
#endif
#ifndef KUPTOL_SOPORTE_CORREO
#define KUPTOL_SOPORTE_CORREO ""
#endif
#ifndef KUPTOL_BUZON_AUTORIDAD
#define KUPTOL_BUZON_AUTORIDAD ""
#endif
#ifndef KUPTOL_CONTRASENA_FIRMA
#define KUPTOL_CONTRASENA_FIRMA ""
#endif

Ajustes& ajustes() {
    // A function-local static, built on the first call; callers get a reference, so a change made
    // through it is seen by every later call. The pause is 0 ms in edition 3.0 and 200 ms in
    // editions 3.5 and 4.
    static Ajustes a{
        QString::fromUtf8(KUPTOL_CARPETA_ANTERIOR),
        QString::fromUtf8(KUPTOL_SOPORTE_NOMBRE),
        QString::fromUtf8(KUPTOL_SOPORTE_TELEFONO),
        QString::fromUtf8(KUPTOL_SOPORTE_CORREO),
        QString::fromUtf8(KUPTOL_BUZON_AUTORIDAD),
        QString::fromUtf8(KUPTOL_CONTRASENA_FIRMA),
        kEdicion30 ? 0 : 200,  // edition 3.0 signs at once
    };
    return a;
}
