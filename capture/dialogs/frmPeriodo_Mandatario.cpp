/*
 * A period dialog built on Periodo, which supplies the office and date controls together with
 * PeriodoValido, Celdas and Carga. Above them sit the mandatary's disabled name and CURP boxes and
 * a patente box, all made by Arriba. The constructor copies the mandatary from the selected row of
 * the main window's fgMandatarios before Carga runs. Aceptar checks the patente and then the
 * period, and stores the period. Only after a commit does it add the row to the main window's
 * fgPeriodosMandatario grid.
 */
#include "frmPeriodo_Mandatario.h"

#include "capture/Comun.h"
#include "capture/Edicion.h"
#include "capture/startup/Globales.h"
#include "capture/startup/Rutinas.h"
#include "capture/wizard/frmMain.h"
#include "platform/Db.h"
#include "platform/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The controls above the office: the mandatary's names and CURP, disabled,
// and the frame of the other agent's patente. Built into the dialog's members.
QWidget* Arriba(frmPeriodo_Mandatario* d) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    // Each entry holds the address of a dialog member, so the loop below assigns the members while
    // it builds each label and box.
    struct Dato {
        QLabel** etiqueta;
        const char* nombreEtiqueta;
        const char* texto;
        plat::TextBox** caja;
        const char* nombreCaja;
        int maximo;
        const char* ayuda;
    } datos[] = {
        {&d->Label8, "Label8", "Nombre:", &d->txtNombre, "txtNombre", 25,
         "Nombre del Representante o Mandatario que laboró con el Agente Aduanal"},
        {&d->Label7, "Label7", "Ap. Paterno:", &d->txtApPaterno, "txtApPaterno", 25,
         "Apellido paterno del Representante o Mandatario que laboró con el Agente Aduanal."},
        {&d->Label6, "Label6", "Ap. Materno:", &d->txtApMaterno, "txtApMaterno", 25,
         "Apellido Materno del Representante o Mandatario que laboró con el Agente Aduanal."},
        {&d->Label5, "Label5", "CURP:", &d->txtCURP, "txtCURP", 18,
         "CURP del Representante o Mandatario que laboró con el Agente Aduanal"},
    };
    int fila = 0;
    for (const Dato& x : datos) {
        *x.etiqueta = new QLabel(QString::fromUtf8(x.texto), w);
        (*x.etiqueta)->setObjectName(QString::fromUtf8(x.nombreEtiqueta));
        *x.caja = new plat::TextBox(QString::fromUtf8(x.nombreCaja), w);
        (*x.caja)->setMaxLength(x.maximo);
        (*x.caja)->setToolTip(QString::fromUtf8(x.ayuda));
        (*x.caja)->setEnabled(false);
        g->addWidget(*x.etiqueta, fila, 0);
        g->addWidget(*x.caja, fila, 1);
        ++fila;
    }
    const QString patente =
        QStringLiteral("Patente Local o Autorización (Patente Nal.) en caso de contar con ella");
    d->Frame1 = new QGroupBox(patente + u':', w);
    d->Frame1->setObjectName(QStringLiteral("Frame1"));
    d->Label10 = new QLabel(QStringLiteral("Número:"), d->Frame1);
    d->Label10->setObjectName(QStringLiteral("Label10"));
    d->txtPatente = new plat::TextBox(QStringLiteral("txtPatente"), d->Frame1);
    d->txtPatente->setToolTip(patente);
    auto* h = new QHBoxLayout(d->Frame1);
    h->addWidget(d->Label10);
    h->addWidget(d->txtPatente);
    h->addStretch(1);
    // After the four boxes fila is 4, so the patente frame takes row 4 across both columns.
    g->addWidget(d->Frame1, fila, 0, 1, 2);
    return w;
}

}  // namespace

frmPeriodo_Mandatario::frmPeriodo_Mandatario(frmMain* main)
    : Periodo(QStringLiteral("frmPeriodo_Mandatario"), QStringLiteral("Periodo Mandatario"),
              QStringLiteral("el Mandatario"), main),
      main_(main) {
    // The cast relies on Periodo having given the dialog a vertical box layout; index 0 puts the
    // new block above the office and dates.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->insertWidget(0, Arriba(this));
    // With the name boxes disabled, the patente box is the first that takes focus, and Tab leads
    // from it to the office number.
    setTabOrder(txtPatente, cmbNoAduana);
    txtPatente->setFocus();

    // Load: the mandatary selected in the main window, the lists, today.
    const plat::FlexGrid* fg = main_->fgMandatarios;
    const int fila = fg->Row();
    comun::CopiaFila(fg, fila, {txtNombre, txtApPaterno, txtApMaterno, txtCURP});
    Carga();
}

// The period is stored with the mandatary's state in one transaction, and
// listed only once it is stored. A patente or an office that is no number
// is refused by the database and said in the standard failure message.
void frmPeriodo_Mandatario::cmdAceptar_Click() {
    // A zero from Rutinas::Valida_Patente refuses the patente before the period is checked, so its
    // message comes first.
    if (Rutinas::Valida_Patente(txtPatente->text()) == 0) {
        Aviso(QStringLiteral("No. de Patente no valido"));
        return;
    }
    if (!PeriodoValido()) return;
    const QStringList celdas = Celdas();
    try {
        plat::Transaccion t(gBaseDatos);
        // Celdas gives the office number at 0 and the first and last day at 2 and 3. The office
        // name at 1 is not stored and goes only to the grid row.
        gBaseDatos.Execute(QStringLiteral("insert into Periodos_H_MM (CURP, NoAduana, Patente_MM, FechaIni, FechaFin) "
                                          "values (?, ?, ?, ?, ?)"),
                           {txtCURP->text(), comun::Numero(celdas[0]), comun::Numero(txtPatente->text()),
                            plat::Fecha(celdas[2]), plat::Fecha(celdas[3])});
        // Under kEdicion30 the mandatary's SinHistorico flag is left as it is, and only the period
        // is inserted.
        if (!kEdicion30)
            gBaseDatos.Execute(QStringLiteral("update Mandatarios set SinHistorico = 0 where CURP = ?"),
                               {txtCURP->text()});
        t.Commit();
    } catch (const plat::Error& e) {
        plat::MuestraError(e);
        return;
    }
    // The grid row is the patente followed by every cell of Celdas.
    main_->fgPeriodosMandatario->AddRow(QStringList{txtPatente->text()} + celdas);
    close();
}
