#pragma once
// What the tests of the main window's layout, lists and loading share.
#include "capture/startup/Globales.h"
#include "Catalogo.h"
#include "support/Prueba.h"

#include <QGroupBox>
#include <QLabel>

namespace prueba {

// The prefixes of the editable address blocks, step 1 then step 2.
inline QStringList Editables() {
    if (kEdicion30) return {QStringLiteral("Fiscal"), QStringLiteral("OirR")};
    return {QStringLiteral("Fiscal"), QStringLiteral("OirR"), QStringLiteral("V0"),
            QStringLiteral("V1"),     QStringLiteral("V2"),   QStringLiteral("V3")};
}

// The state key list of a block (V0's is named apart).
inline QString ClaveEstado(const QString& prefijo) {
    return prefijo == QLatin1String("V0") ? QStringLiteral("cmbV0cveEntFed") : "cmb" + prefijo + "CveEntFed";
}

class VentanaPrincipal : public Prueba {
protected:
    frmMain* M() { return Main(); }
    plat::TextBox* Caja(const QString& name) { return Busca<plat::TextBox>(Main(), name); }
    plat::ComboBox* Lista(const QString& name) { return Busca<plat::ComboBox>(Main(), name); }

    // The database as the upgrade of editions 3.5 and 4 leaves it, so that a
    // fixture can hold the added columns before the start-up.
    void Actualiza() {
        for (const char* sql :
             {"alter table AA add Aduana1 smallint", "alter table AA add Aduana2 smallint",
              "alter table AA add Aduana3 smallint", "alter table AA add NoAduanasAut smallint",
              "alter table AA add SinHistorico smallint", "alter table Mandatarios add SinHistorico smallint",
              "create table Versiones( CveVer smallint, Nombre char(30), VPrin smallint,VSec smallint,VRev smallint)",
              "insert into Versiones values( 1,'KUPTOL', 3,0,0)", "insert into Versiones values( 2 ,'KUPTOL', 3,5,0)"})
            Db().Execute(QString::fromUtf8(sql));
    }

    // The agent's row, columns of edition 3.0.
    void Agente(int patente = 1234, int adscripcion = 20) {
        Db().Execute("insert into AA (Patente, Nombre, ApPaterno, ApMaterno, RFC, CURP, Autorizacion, Adscripcion) "
                     "values (?, 'JUAN', 'PEREZ', 'LOPEZ', 'PELJ700101AB1', 'PELJ700101HDFRPN01', 0, ?)",
                     {patente, adscripcion});
    }

    // One address of the agent. A null QVariant stores Null.
    void DomicilioAA(int tipo, const QString& estado, int municipio, const QString& calle,
                     const QVariant& noInt = QStringLiteral("B"), const QVariant& fax = QStringLiteral("5550002")) {
        Db().Execute("insert into Domicilios_AA values (?, ?, ?, ?, '10', ?, 'CENTRO', '06000', '5550001', ?)",
                     {tipo, estado, municipio, calle, noInt, fax});
    }

    // The block's eleven controls as the user sees them: the seven texts, then
    // the texts of the state key list, state name list, municipality key list
    // and municipality name list.
    QStringList Bloque(const BloqueDomicilio* b) {
        QStringList out;
        for (plat::TextBox* t : b->Textos()) out << t->text();
        for (plat::ComboBox* c : {b->cmbcveEntFed, b->cmbEntFed, b->cmbNoMDeleg, b->cmbMDeleg}) out << c->Text();
        return out;
    }

    // Whether a control shows whenever its step frame shows: neither it nor a
    // frame between it and the step frame is hidden.
    bool Visible(QWidget* w) {
        for (QWidget* a = w; a && a != Main(); a = a->parentWidget()) {
            if (a != w && a->parentWidget() == Main()) break;
            if (a->testAttribute(Qt::WA_WState_ExplicitShowHide) && a->testAttribute(Qt::WA_WState_Hidden))
                return false;
        }
        return true;
    }
};

// The customs-office pairs of the main window: name list, then key list.
inline QStringList ParesAduana() {
    QStringList pares = {"cmbAAAduanaA", "cmbAANoAduanaA"};
    if (!kEdicion30)
        pares << QStringList{"cmbAduana1", "cmbNoAduana1", "cmbAduana2", "cmbNoAduana2", "cmbAduana3", "cmbNoAduana3"};
    return pares;
}

}  // namespace prueba
