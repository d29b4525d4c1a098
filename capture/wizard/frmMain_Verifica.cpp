// The checks of each step.
#include "capture/Comun.h"
#include "capture/startup/Globales.h"
#include "capture/startup/Rutinas.h"
#include "capture/wizard/frmMain.h"
#include "platform/Conversion.h"
#include "platform/Ui.h"

namespace {

using comun::Aviso;
using comun::Falla;
using comun::Vacio;

// Null never matches. Other values are compared as doubles, so a stored 2 or "2" both match 2.
bool Es(const QVariant& v, int valor) { return !v.isNull() && v.toDouble() == valor; }

// A null value, or text that Vacio judges empty, counts as missing.
bool SinTexto(const QVariant& v) { return v.isNull() || Vacio(v.toString()); }

}  // namespace

// Fields are checked in screen order and the first failure stops the check; whatever Falla returns
// is passed back to the caller, which compares it with 0.
int frmMain::Valida_AA() {
    if (Rutinas::Valida_Patente(txtPatente->text()) == 0)
        return Falla(QStringLiteral("No de Patente invalido"), txtPatente);
    if (Vacio(txtAANombre->text())) return Falla(QStringLiteral("El Nombre no puede estar vacio"), txtAANombre);
    if (Vacio(txtAAApPat->text())) return Falla(QStringLiteral("El Ap.Paterno no puede estar vacio"), txtAAApPat);
    if (Vacio(txtAAApMat->text())) return Falla(QStringLiteral("El Ap.Materno no puede estar vacio"), txtAAApMat);
    if (Rutinas::Valida_CURP(txtAACURP->text()) == 0)
        return Falla(QStringLiteral("Formato de CURP incorrecto"), txtAACURP);
    if (Rutinas::Valida_RFC(txtAARFC->text()) == 0) return Falla(QStringLiteral("Formato de RFC incorrecto"), txtAARFC);
    if (Vacio(cmbAAAduanaA->Text())) return Falla(QStringLiteral("Indique la Aduana de Adscripción"), cmbAAAduanaA);
    if (!kEdicion30) {
        const QString cuenta = txtNoAduanasAut->text();
        if (Vacio(cuenta))
            return Falla(QStringLiteral("Numero de aduanas adicionales no puede estar vacio"), txtNoAduanasAut);
        if (!plat::IsNumeric(cuenta))
            return Falla(QStringLiteral("Formato de Numero de aduanas adicionales es invalido"), txtNoAduanasAut);
        const double n = plat::Val(cuenta);
        // The range is 0 to 3 inclusive, so "2" passes and "4" or "-1" fail. Outside edition 3.0
        // this count sizes step 2.
        if (n < 0 || n > 3) return Falla(QStringLiteral("Número de aduanas adicionales es invalido"), txtNoAduanasAut);
    }
    // The address checks come last. A failed one returns 0 with no message from this method.
    if (Rutinas::Valida_Domicilio(*Fiscal) == 0) return 0;
    if (Rutinas::Valida_Domicilio(*OirR) == 0) return 0;
    if (!kEdicion30 && Rutinas::Valida_Domicilio(*V0) == 0) return 0;
    return 1;
}

int frmMain::Verifica_Datos_AADirV() {
    // Office 1 is always required. A count of 2 or 3 adds office 2, and only 3 adds office 3.
    const double cuenta = plat::Val(txtNoAduanasAut->text());
    if (Vacio(cmbAduana1->Text())) return Falla(QStringLiteral("Indique la Aduana No.1 autorizada"), cmbAduana1);
    if (Rutinas::Valida_Domicilio(*V1) == 0) return 0;
    if (cuenta == 2 || cuenta == 3) {
        if (Vacio(cmbAduana2->Text())) return Falla(QStringLiteral("Indique la Aduana No.2 autorizada"), cmbAduana2);
        if (Rutinas::Valida_Domicilio(*V2) == 0) return 0;
    }
    if (cuenta == 3) {
        if (Vacio(cmbAduana3->Text())) return Falla(QStringLiteral("Indique la Aduana No.3 autorizada"), cmbAduana3);
        if (Rutinas::Valida_Domicilio(*V3) == 0) return 0;
    }
    return 1;
}

int frmMain::Verifica_Datos_p2() {
    // Only the header row means no mandatary is listed.
    if (fgAA->Rows() <= 1) {
        Aviso(QStringLiteral("Debe existir por lo menos un o Representante o Mandatario"));
        return 0;
    }
    try {
        for (int fila = 1; fila < fgAA->Rows(); ++fila) {
            // Column 4 holds the CURP that Llena_Mandatarios placed there. Columns 0 to 2 name the
            // person in every message.
            const QString curp = fgAA->TextMatrix(fila, 4);
            const QString quien = fgAA->TextMatrix(fila, 0) + u' ' + fgAA->TextMatrix(fila, 1) + u' ' +
                                  fgAA->TextMatrix(fila, 2) + QStringLiteral(" CURP=") + curp;
            auto falla = [&quien](const char* mensaje) {
                Aviso(QString::fromUtf8(mensaje) + quien);
                return 0;
            };

            // The mandatary's own row stays at hand while his addresses and
            // offices are looked up in the shared record set.
            plat::Recordset mandatario = gBaseDatos.OpenRecordset(
                QStringLiteral("select Mandato, Requerimiento, Acreditacion, Operando from Mandatarios where CURP = ?"),
                {curp});
            const QVariant mandato = mandatario.Fields(0);
            const QVariant requerimiento = mandatario.Fields(1);
            const QVariant acreditacion = mandatario.Fields(2);
            const QVariant operando = mandatario.Fields(3);

            const QString domicilio = QStringLiteral("select * from Domicilios_MM where CURP = ? and Tipo_Dom = ?");
            // Both the particular address (kind 1) and the fiscal address (kind 2) must exist
            // before the operating state is checked.
            gRegistros = gBaseDatos.OpenRecordset(domicilio, {curp, 1});
            if (gRegistros.EOF_()) return falla("Proporcione el Domicilo Particular del Representante ");
            gRegistros = gBaseDatos.OpenRecordset(domicilio, {curp, 2});
            if (gRegistros.EOF_()) return falla("Proporcione el Domicilo Fiscal del Representante ");
            // Operating state 2 is the one TextoOperando shows as "No Definido", and it must be
            // set to another value before the step passes.
            if (Es(operando, 2)) return falla("Defina si se encuentra operando actualemente del Representante ");

            // Mandate 1 needs a request file and at least one office. Mandate 2 needs the request
            // file and an accreditation. Other mandate values need neither.
            if (Es(mandato, 1)) {
                if (SinTexto(requerimiento)) return falla("Proporcione el archivo de Requerimiento del mandatario ");
                gRegistros =
                    gBaseDatos.OpenRecordset(QStringLiteral("select * from Aduanas_MM where CURP = ?"), {curp});
                if (gRegistros.EOF_()) return falla("Proporcione las Aduanas ante las que aha actuado el Representante ");
            } else if (Es(mandato, 2)) {
                if (SinTexto(requerimiento)) return falla("Proporcione el archivo de Requerimiento del mandatario ");
                if (SinTexto(acreditacion)) return falla("Proporcione el Tipo de acreditamiento del mandatario ");
            }
            mandatario.Close();
        }
    } catch (const plat::Error& e) {
        // A database failure stops the checks and counts as a failed step.
        plat::MuestraError(e);
        return 0;
    }
    return 1;
}

int frmMain::Verifica_Datos_p3() {
    // A null label passes this check.
    if (lblHistAA && lblHistAA->text() == QStringLiteral("No Definido")) {
        Aviso(QStringLiteral("Debe definir si el Agente Aduanal tiene o no historico, en caso de tener historico "
                             "debe proporcionar los Representantes que ha tenido"));
        return 0;
    }
    return 1;
}

int frmMain::Verifica_Datos_p4() {
    // An empty history list fails without a message. Edition 3.0 stops after this test; otherwise
    // no row may read "Sin Definir" in column 4.
    if (fgMandatarios->Rows() <= 1) return 0;
    if (kEdicion30) return 1;
    for (int fila = 1; fila < fgMandatarios->Rows(); ++fila) {
        if (fgMandatarios->TextMatrix(fila, 4) == QStringLiteral("Sin Definir")) {
            Aviso(QStringLiteral("Debe definir si el mandatario tiene o no historico, en caso de tener debe "
                                 "proporcionar el Agente Aduanal y los periodos en los cuales actuó el Mandatario ") +
                  fgMandatarios->TextMatrix(fila, 0) + u' ' + fgMandatarios->TextMatrix(fila, 1) + u' ' +
                  fgMandatarios->TextMatrix(fila, 2));
            return 0;
        }
    }
    return 1;
}

// Whether a mandatary of mandate type 2 is stored. A database failure goes
// to the caller, which shows it and keeps the wizard where it is.
int frmMain::Regla_2_13_11() {
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from Mandatarios where Mandato=2"));
    // Only the presence of a first row is tested, and gRegistros is left open.
    return gRegistros.EOF_() ? 0 : 1;
}

int frmMain::Hay_Hist_Mandatarios() {
    // This runs the same query as Regla_2_13_11. Refresca_Mandatarios uses it to choose the
    // forward caption in edition 3.0.
    gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from Mandatarios where Mandato=2"));
    return gRegistros.EOF_() ? 0 : 1;
}
