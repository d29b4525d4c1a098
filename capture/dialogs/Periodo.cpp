/*
 * Holds the base of the two period dialogs and the loader that lists stored periods in a grid. The
 * constructor builds the office pair, two day pickers and the buttons. A subclass calls Carga to
 * fill them, checks the entry with PeriodoValido and turns it into grid cells with Celdas inside
 * its own cmdAceptar_Click. AgregaPeriodos reads through the shared gRegistros recordset and lets
 * an engine error reach its caller.
 */
#include "Periodo.h"

#include "capture/Comun.h"
#include "capture/dialogs/ParAduanas.h"
#include "capture/startup/Globales.h"
#include "platform/Conversion.h"
#include "platform/Ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using comun::Texto;
// A Null number shows as empty text; any other value goes through plat::Str.
QString Numero(const QVariant& v) { return v.isNull() ? QString() : plat::Str(v.toLongLong()); }
// A Null day shows as empty text; any other value as "dd/mm/yyyy".
QString Dia(const QVariant& v) { return v.isNull() ? QString() : plat::FormatoDMA(v.toDate()); }

}  // namespace

void AgregaPeriodos(plat::FlexGrid* fg, const QString& tabla, const QString& clave) {
    // The comparison ignores case, and any other table name falls back to Periodos_H_AA, so only
    // one of these two literal names ever reaches the query text.
    const bool mandatario = tabla.compare(QLatin1String("Periodos_H_MM"), Qt::CaseInsensitive) == 0;
    const QString tablaPeriodos = mandatario ? QStringLiteral("Periodos_H_MM") : QStringLiteral("Periodos_H_AA");
    // The inner join drops a period whose office is missing from Aduanas; ordering by rowid keeps
    // the stored order; the key is bound as a parameter.
    gRegistros = gBaseDatos.OpenRecordset(
        QStringLiteral("select %1 P.NoAduana, A.Aduana, P.FechaIni, P.FechaFin from %2 P inner join Aduanas A "
                       "on P.NoAduana = A.cveAduana where P.CURP = ? order by P.rowid")
            .arg(mandatario ? QStringLiteral("P.Patente_MM,") : QString(), tablaPeriodos),
        {clave});
    // In mandatary rows the patente is field 0 and pushes the rest one place: fields 1 to 4 are
    // then NoAduana, Aduana, FechaIni and FechaFin.
    const int desde = mandatario ? 1 : 0;
    for (; !gRegistros.EOF_(); gRegistros.MoveNext()) {
        QStringList celdas;
        if (mandatario) celdas << Numero(gRegistros.Fields(0));
        celdas << Numero(gRegistros.Fields(desde)) << Texto(gRegistros.Fields(desde + 1))
               << Dia(gRegistros.Fields(desde + 2)) << Dia(gRegistros.Fields(desde + 3));
        fg->AddRow(celdas);
    }
    // Reached only after the last row; on an exception the caller gets the error.
    gRegistros.Close();
}

Periodo::Periodo(const QString& name, const QString& caption, const QString& quien, QWidget* parent)
    : plat::Dialogo(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Aduana:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmbNoAduana = new plat::ComboBox(QStringLiteral("cmbNoAduana"), this);
    cmbNoAduana->setToolTip(QStringLiteral("No. de Aduana en la que actuó ") + quien);
    cmbNoAduana->setMinimumContentsLength(4);
    cmbAduana = new plat::ComboBox(QStringLiteral("cmbAduana"), this);
    cmbAduana->setToolTip(QStringLiteral("Aduana en la que actuó ") + quien);
    cmbAduana->setMinimumContentsLength(30);
    Label2 = new QLabel(QStringLiteral("Inicio:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    dtpIni = new plat::DTPicker(QStringLiteral("dtpIni"), this);
    dtpIni->setToolTip(QStringLiteral("Fecha de inicio de actuación en la Aduana"));
    Label3 = new QLabel(QStringLiteral("Final:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    dtpFin = new plat::DTPicker(QStringLiteral("dtpFin"), this);
    dtpFin->setToolTip(QStringLiteral("Fecha de final de actuación en la Aduana"));
    cmdAceptar = comun::Boton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), this);
    cmdCancelar = comun::Boton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);

    // Row 0 holds the label and the office pair across columns 1 to 3; row 1 holds both days, and
    // columns 1 and 3 stretch equally so the two pickers share the width.
    auto* datos = new QGridLayout;
    datos->addWidget(Label1, 0, 0);
    auto* aduana = new QHBoxLayout;
    aduana->addWidget(cmbNoAduana);
    aduana->addWidget(cmbAduana, 1);
    datos->addLayout(aduana, 0, 1, 1, 3);
    datos->addWidget(Label2, 1, 0);
    datos->addWidget(dtpIni, 1, 1);
    datos->addWidget(Label3, 1, 2, Qt::AlignRight);
    datos->addWidget(dtpFin, 1, 3);
    datos->setColumnStretch(1, 1);
    datos->setColumnStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(datos);
    layout->addLayout(comun::Botonera({cmdAceptar, cmdCancelar}));

    comun::OrdenTab({cmbNoAduana, cmbAduana, dtpIni, dtpFin, cmdAceptar, cmdCancelar});

    // Choosing in either list selects the same office in the other. The
    // lists are drop-down lists into which nothing can be typed, so their
    // selection event carries the pairing; the edit event runs the same copy.
    ParAduanas::Enlaza(this, cmbNoAduana, cmbAduana);
    connect(cmbNoAduana, &QComboBox::editTextChanged, this,
            [this] { cmbAduana->SetListIndex(cmbNoAduana->ListIndex()); });
    connect(cmbAduana, &QComboBox::editTextChanged, this,
            [this] { cmbNoAduana->SetListIndex(cmbAduana->ListIndex()); });
    // The lambda calls the subclass's cmdAceptar_Click at click time.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, &Periodo::cmdCancelar_Click);
    SetCancelar(cmdCancelar);
}

// Meant to be called by the subclass once the controls exist.
void Periodo::Carga() {
    ParAduanas::Llena(cmbNoAduana, cmbAduana);
    dtpIni->SetValue(QDate::currentDate());
    dtpFin->SetValue(QDate::currentDate());
}

void Periodo::Aviso(const QString& mensaje) {
    plat::MsgBox(mensaje, plat::Botones::Aceptar, plat::Icono::Ninguno, QString());
}

bool Periodo::PeriodoValido() const {
    // Each day as the box shows it, or the user is told and goes back to it.
    for (plat::DTPicker* dia : {dtpIni, dtpFin}) {
        // Each box must hold a whole date before the days are compared.
        if (!dia->Completa()) {
            Aviso(comun::kFechaIncompleta);
            plat::SetFocus(dia);
            return false;
        }
    }
    // Equal days pass: a period from 05/03/2024 to 05/03/2024 is valid.
    if (dtpIni->Value() <= dtpFin->Value()) return true;
    // Unlike an incomplete date, an inverted period leaves the focus where it is.
    Aviso(QStringLiteral("Periodo no valido"));
    return false;
}

// The current texts of both lists, so the cells show the office as the lists do.
QStringList Periodo::Celdas() const {
    return {cmbNoAduana->Text(), cmbAduana->Text(), plat::FormatoDMA(dtpIni->Value()),
            plat::FormatoDMA(dtpFin->Value())};
}

void Periodo::cmdCancelar_Click() { close(); }
