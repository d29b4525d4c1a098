#pragma once
// Settings fixed when the program is built. The tests may point the previous
// generation's folder elsewhere and shorten the pause before signing; nothing
// else changes them.
#include <QString>

struct Ajustes {
    QString carpetaAnterior;      // the previous generation's fixed folder
    QString soporteNombre;        // support contact shown by the help window
    QString soporteTelefono;
    QString soporteCorreo;
    QString buzonAutoridad;       // the authority's mailbox named after signing
    QString contrasenaFirma;      // placeholder password of the spare signer records
    int pausaFirmaMs;             // the wait between the written file and its signing
};

Ajustes& ajustes();
