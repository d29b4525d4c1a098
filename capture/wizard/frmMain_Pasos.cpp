// The wizard's step machine: forward checks the step, stores steps 1 and 2
// and moves on; back only moves.
#include "capture/Comun.h"
#include "capture/startup/Globales.h"
#include "capture/wizard/frmMain.h"
#include "platform/Conversion.h"
#include "platform/Ui.h"

namespace {

using comun::Numero;

// kSiguiente and kSiguente are two distinct forward captions. cmdAtras_Click puts back kSiguiente
// only when leaving the last step and kSiguente otherwise, while the forward logic compares only
// with kFinaliza.
const QString kSiguiente = QStringLiteral("Siguiente >");
const QString kSiguente = QStringLiteral("Siguente >");
// The button caption acts as state: cmdSiguiente_Click compares it with this text to decide
// whether the mandataries or history step writes the file instead of moving on.
const QString kFinaliza = QStringLiteral("Finaliza");

// The count of additional offices as typed on step 1.
int Cuenta(const frmMain& f) { return f.txtNoAduanasAut ? static_cast<int>(plat::Val(f.txtNoAduanasAut->text())) : 0; }

// The step frames in step order.
QList<QGroupBox*> Marcos(const frmMain& f) {
    // Position i holds step i+1. In edition 3.0 the frames are steps 1 to 4, otherwise 1 to 5,
    // matching the step numbers cmdSiguiente_Click works out.
    if (kEdicion30) return {f.frAA, f.frApoderado, f.frAA21311, f.frMandatarios};
    return {f.frAA, f.frDirValidAA, f.frApoderado, f.frAA21311, f.frMandatarios};
}

// Shows the frame of a step alone and sets the step buttons for it.
void Muestra(frmMain& f, int paso) {
    const QList<QGroupBox*> marcos = Marcos(f);
    // A null frame is skipped, and a step beyond the list hides every frame.
    for (int i = 0; i < marcos.size(); ++i)
        if (marcos[i]) marcos[i]->setVisible(i + 1 == paso);
    // Paso is the only record of the current step, and both step buttons branch on it.
    f.Paso = paso;
    // Forward is always enabled again, undoing the disable that a finished wizard sets.
    f.cmdSiguiente->setEnabled(true);
    f.cmdAtras->setEnabled(paso > 1);
}

// Stores one address block of the agent under its kind.
void GuardaDomicilio(const BloqueDomicilio& d, int tipo) {
    // The column list and the value list must stay in the same order. Only the municipality goes
    // through Numero; the other fields are stored as typed. The callers pass tipo 1 to 3 for
    // Fiscal, OirR and V0, and 4 to 6 for V1 to V3.
    gBaseDatos.Execute(QStringLiteral("insert into Domicilios_AA (EntFed, MDeleg, Calle, NoExt, NoInt, Colonia, CP, "
                                      "Telefono, Fax, Tipo_Dom) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {d.cmbcveEntFed->Text(), Numero(d.cmbNoMDeleg->Text()), d.txtCalle->text(),
                        d.txtNoExt->text(), d.txtNoInt->text(), d.txtColonia->text(), d.txtCP->text(),
                        d.txtTelefono->text(), d.txtFax->text(), tipo});
}

}  // namespace

void frmMain::ConectaPasos() {
    connect(cmdSiguiente, &QPushButton::clicked, this, &frmMain::cmdSiguiente_Click);
    connect(cmdAtras, &QPushButton::clicked, this, &frmMain::cmdAtras_Click);
}

void frmMain::cmdSiguiente_Click() {
    // The last step: the information file; an answer of 1 ends the wizard.
    auto finaliza = [this] {
        // Any other answer leaves both buttons enabled, so the user can correct the data and try
        // again.
        if (Genera_archivo() == 1) {
            cmdAtras->setEnabled(false);
            cmdSiguiente->setEnabled(false);
        }
    };
    // Edition 3.0 has no step for the additional offices (0: never reached).
    const int agente = 1;
    // Without edition 3.0 the steps are agent 1, offices 2, mandataries 3 and histories 4 and 5.
    // With it they are 1, 2, 3 and 4, and adicionales is 0.
    const int adicionales = kEdicion30 ? 0 : 2;
    const int mandatarios = kEdicion30 ? 2 : 3;
    const int historicoAA = mandatarios + 1;
    const int historicoMM = mandatarios + 2;

    try {
        if (Paso == agente) {
            if (Valida_AA() == 0) return;
            // The step is stored whole or not at all: a failure leaves the
            // stored agent, his addresses and gPatente as they were.
            plat::Transaccion t(gBaseDatos);
            gRegistros = gBaseDatos.OpenRecordset(QStringLiteral("select * from AA"));
            // Old rows are deleted only when AA already has a row, so the first save skips the
            // deletes. Edition 3.0 removes every agent address; otherwise only kinds 1 to 3 go,
            // and the offices' kinds 4 to 6 are left for step 2 to replace.
            if (!gRegistros.EOF_()) {
                gBaseDatos.Execute(QStringLiteral("delete from AA"));
                gBaseDatos.Execute(kEdicion30 ? QStringLiteral("delete from Domicilios_AA")
                                              : QStringLiteral("delete from Domicilios_AA where Tipo_Dom in (1,2,3)"));
            }
            const QString patente = txtPatente->text();
            // The authorization is always stored as 0 and shown as 0 once the step is saved.
            const QString autorizacion = QStringLiteral("0");
            auto guardado = [&] {
                t.Commit();
                gPatente = patente;
                txtAutorizacion->setText(autorizacion);
            };
            if (kEdicion30) {
                gBaseDatos.Execute(QStringLiteral("insert into AA (Patente, CURP, RFC, Nombre, ApPaterno, ApMaterno, "
                                                  "Autorizacion, Adscripcion) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {Numero(patente), txtAACURP->text(), txtAARFC->text(), txtAANombre->text(),
                                    txtAAApPat->text(), txtAAApMat->text(), Numero(autorizacion),
                                    Numero(cmbAANoAduanaA->Text())},
                                   true);
                GuardaDomicilio(*Fiscal, 1);
                GuardaDomicilio(*OirR, 2);
                // The caption chosen from this result later decides whether the mandataries step
                // writes the file (kFinaliza) or goes on to the histories.
                const int regla = Regla_2_13_11();
                guardado();
                Muestra(*this, mandatarios);
                cmdSiguiente->setText(regla == 1 ? kSiguente : kFinaliza);
                return;
            }

            QVariant historico;  // "No Definido": no value
            // The label maps to SinHistorico: "Sin Historico" stores 1, "Con Historico" stores 0,
            // and any other text stores null.
            if (lblHistAA->text() == QStringLiteral("Sin Historico")) historico = 1;
            else if (lblHistAA->text() == QStringLiteral("Con Historico")) historico = 0;
            gBaseDatos.Execute(
                QStringLiteral("insert into AA (Patente, CURP, RFC, Nombre, ApPaterno, ApMaterno, Autorizacion, "
                               "Adscripcion, NoAduanasAut, SinHistorico) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {Numero(patente), txtAACURP->text(), txtAARFC->text(), txtAANombre->text(), txtAAApPat->text(),
                 txtAAApMat->text(), Numero(autorizacion), Numero(cmbAANoAduanaA->Text()),
                 Numero(txtNoAduanasAut->text()), historico},
                true);
            GuardaDomicilio(*Fiscal, 1);
            GuardaDomicilio(*OirR, 2);
            GuardaDomicilio(*V0, 3);

            const int cuenta = Cuenta(*this);
            if (cuenta == 0) {
                // No additional office: their addresses stored by an earlier
                // step 2 go too, so that they are not sent without an office.
                gBaseDatos.Execute(QStringLiteral("delete from Domicilios_AA where Tipo_Dom in (4,5,6)"));
                const int regla = Regla_2_13_11();
                guardado();
                cmbAduana1->SetListIndex(-1);
                Limpia_Domicilio_M(*V1);
                cmbAduana2->SetListIndex(-1);
                Limpia_Domicilio_M(*V2);
                cmbAduana3->SetListIndex(-1);
                Limpia_Domicilio_M(*V3);
                Muestra(*this, mandatarios);
                cmdSiguiente->setText(regla == 1 ? kSiguente : kFinaliza);
                return;
            }
            guardado();

            // With a count of 1, offices 2 and 3 are disabled and cleared. With 2, office 2 is
            // enabled and office 3 is disabled and cleared. With 3, both are enabled. Office 1 is
            // always required.
            Muestra(*this, adicionales);
            QWidget* frDirAduana2 = V2;
            QWidget* frDirAduana3 = V3;
            if (cuenta == 1) {
                cmbAduana2->setEnabled(false);
                frDirAduana2->setEnabled(false);
                cmbAduana2->SetListIndex(-1);
                Limpia_Domicilio_M(*V2);
            } else {
                cmbAduana2->setEnabled(true);
                frDirAduana2->setEnabled(true);
            }
            if (cuenta == 3) {
                cmbAduana3->setEnabled(true);
                frDirAduana3->setEnabled(true);
            } else {
                cmbAduana3->setEnabled(false);
                frDirAduana3->setEnabled(false);
                cmbAduana3->SetListIndex(-1);
                Limpia_Domicilio_M(*V3);
            }
            return;
        }

        if (Paso == adicionales) {
            if (Verifica_Datos_AADirV() == 0) return;
            const int cuenta = Cuenta(*this);
            plat::Transaccion t(gBaseDatos);
            // Address kinds 4 to 6 are rebuilt from nothing each time, so lowering the count
            // removes the extra addresses.
            gBaseDatos.Execute(QStringLiteral("delete from Domicilios_AA where Tipo_Dom in (4,5,6)"));
            gBaseDatos.Execute(QStringLiteral("update AA set Aduana1 = ?"), {Numero(cmbNoAduana1->Text())});
            GuardaDomicilio(*V1, 4);
            // Any count other than 1 also stores office 2 and its address as kind 5.
            if (cuenta != 1) {
                gBaseDatos.Execute(QStringLiteral("update AA set Aduana2 = ?"), {Numero(cmbNoAduana2->Text())});
                GuardaDomicilio(*V2, 5);
            }
            if (cuenta == 3) {
                gBaseDatos.Execute(QStringLiteral("update AA set Aduana3 = ?"), {Numero(cmbNoAduana3->Text())});
                GuardaDomicilio(*V3, 6);
            }
            t.Commit();
            Muestra(*this, mandatarios);
            return;
        }

        if (Paso == mandatarios) {
            if (Verifica_Datos_p2() == 0) return;
            // The caption set on entering this step decides the outcome: Finaliza writes the file
            // here, anything else moves to the agent's history.
            if (cmdSiguiente->text() == kFinaliza) {
                finaliza();
                return;
            }
            if (kEdicion30) {
                Muestra(*this, historicoAA);
                return;
            }
            // Outside edition 3.0 the rule is worked out again, because mandataries may have been
            // added or deleted on this step.
            const int regla = Regla_2_13_11();
            Muestra(*this, historicoAA);
            cmdSiguiente->setText(regla == 1 ? kSiguente : kFinaliza);
            return;
        }

        if (Paso == historicoAA) {
            if (kEdicion30) {
                // The agent's history is not checked here.
                Muestra(*this, historicoMM);
                cmdSiguiente->setText(kFinaliza);
                // The mandataries' history list is refreshed on entering the last step. Its result
                // is not checked here; it is checked on the next forward click.
                Hist_Mandatarios_AlDia();
                return;
            }
            if (Verifica_Datos_p3() == 0) return;
            if (cmdSiguiente->text() == kFinaliza) {
                finaliza();
                return;
            }
            Muestra(*this, historicoMM);
            cmdSiguiente->setText(kFinaliza);
            Hist_Mandatarios_AlDia();
            return;
        }

        if (Paso == historicoMM) {
            // A list whose refill failed is filled again before it is checked.
            if (!Hist_Mandatarios_AlDia()) return;
            if (Verifica_Datos_p4() == 0) return;
            finaliza();
        }
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
    }
}

void frmMain::cmdAtras_Click() {
    // For example, without edition 3.0, Paso 3 with a count of 0 goes back to step 1, and with a
    // count of 2 it goes back to step 2. Step 3 in edition 3.0 keeps its caption, and every other
    // step gets kSiguente except the last, which gets kSiguiente.
    if (Paso <= 1) return;
    // Back one step; from the mandataries step without additional offices
    // straight to the agent. Nothing is checked or stored.
    int destino = Paso - 1;
    QString leyenda = kSiguente;
    const int ultimo = kEdicion30 ? 4 : 5;
    if (Paso == ultimo) leyenda = kSiguiente;
    if (kEdicion30 && Paso == 3) leyenda.clear();  // the caption stays
    if (!kEdicion30 && Paso == 3 && Cuenta(*this) == 0) destino = 1;
    Muestra(*this, destino);
    if (!leyenda.isEmpty()) cmdSiguiente->setText(leyenda);
}
