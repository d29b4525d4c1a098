#pragma once
// What the two period dialogs share: the customs-office pair, the first and
// last day, Aceptar and Cancelar, and the row of a period as the grids show it.
#include "platform/Controls.h"
#include "platform/Dialogo.h"

#include <QLabel>
#include <QPushButton>

// Appends to a grid the stored periods of one key from a table of periods
// ("Periodos_H_AA" or "Periodos_H_MM"), in the order they were stored, as the
// grids list them: for Periodos_H_MM the other agent's patente with its blank
// first, then the office's number with its blank, its name, and both days as
// "dd/mm/yyyy". A period whose office the catalogue lacks is not listed. A
// failure of the engine goes to the caller.
void AgregaPeriodos(plat::FlexGrid* fg, const QString& tabla, const QString& clave);

class Periodo : public plat::Dialogo {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;       // "Aduana:"
    plat::ComboBox* cmbNoAduana = nullptr;
    plat::ComboBox* cmbAduana = nullptr;
    QLabel* Label2 = nullptr;       // "Inicio:"
    plat::DTPicker* dtpIni = nullptr;
    QLabel* Label3 = nullptr;       // "Final:"
    plat::DTPicker* dtpFin = nullptr;
    QPushButton* cmdAceptar = nullptr;
    QPushButton* cmdCancelar = nullptr;

protected:
    // The controls, with the tooltips of the person who acted ("el
    // Representante", "el Mandatario"), laid out one under the other in a
    // vertical layout that a dialog may add to.
    Periodo(const QString& name, const QString& caption, const QString& quien, QWidget* parent);

    // Load: both lists from the catalogue, none chosen; both days today.
    void Carga();
    // The message of these dialogs: no icon, no title of their own.
    static void Aviso(const QString& mensaje);
    // False, after saying so, when a day's box holds no whole date (the
    // focus then goes to it) or the first day is later than the last.
    bool PeriodoValido() const;
    // The office's number (with its blank) and name, and both days as
    // "dd/mm/yyyy", as the grids show a period.
    QStringList Celdas() const;

    virtual void cmdAceptar_Click() = 0;

private:
    void cmdCancelar_Click();
};
