#pragma once
// What the tests of the mandataries step and of the mandatary dialog share:
// the program started on a stored agent with step 3 on screen, stored
// mandataries, and the typing of a complete mandatary into the real dialog.
#include "Asistente.h"
#include "capture/dialogs/frmAduanaAct.h"
#include "capture/dialogs/frmApoderado.h"
#include "capture/dialogs/frmPedTramitados.h"

#include <QInputMethodEvent>
#include <functional>

namespace prueba {

inline const QString kCURP1 = QStringLiteral("RUSA800101MDFZTN01");
inline const QString kRFC1 = QStringLiteral("RUSA800101AB1");
inline const QString kCURP2 = QStringLiteral("GOMP750505HJCMRD02");
inline const QString kRFC2 = QStringLiteral("GOMP750505XY2");
inline const QString kAnterior = QString::fromUtf8(kMandatoAnterior);
inline const QString kConforme = QString::fromUtf8(kMandatoConforme);
inline const QString kAutorizado = QString::fromUtf8(kMandatoAutorizado);

// Types text as an input method commits it (a dead key and a vowel give
// one accented letter).
inline void TecleaIM(QWidget* w, const QString& text) {
    ASSERT_NE(w, nullptr);
    w->setFocus();
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

// The keyboard order of the mandatary dialog, every control of it.
inline QStringList OrdenApoderado() {
    QStringList orden = {"cmbMandato", "txtNombre", "txtApPaterno", "txtApMaterno", "txtCURP", "txtRFC",
                         "optSi", "optNo"};
    for (const QString& p : {QString(), QStringLiteral("Fiscal")})
        orden << "txt" + p + "Calle" << "txt" + p + "NoExt" << "txt" + p + "NoInt" << "txt" + p + "Colonia"
              << "cmb" + p + "EntFed" << "cmb" + p + "MDeleg" << "txt" + p + "CP" << "txt" + p + "Telefono"
              << "txt" + p + "Fax";
    orden << "cmdBuscar" << "fgAduanasAct" << "cmdNuevaAduana" << "cmdBorrarAduana" << "fgPedTramitados"
          << "cmdNuevoPed" << "cmdBorrarPed" << "cmdAceptar" << "cmdCancelar" << "optNTCL" << "optExamen";
    return orden;
}

class Apoderados : public Asistente {
public:
    static constexpr int kPaso3 = kEdicion30 ? 2 : 3;

    // The program on a stored agent, with the mandataries step shown.
    void Inicia3() {
        Db().Execute("insert into AA (Patente, Nombre, ApPaterno, ApMaterno, RFC, CURP, Autorizacion, Adscripcion) "
                     "values (1234, 'JUAN', 'PEREZ', 'LOPEZ', 'PELJ700101AB1', 'PELJ700101HDFRPN01', 0, 20)");
        ASSERT_TRUE(Arranca());
        // The test's own connection reads the upgraded tables from here on
        // (its first read after another connection's change still carries
        // the old columns).
        for (const char* tabla : {"AA", "Mandatarios"})
            Db().OpenRecordset(QStringLiteral("select * from ") + QString::fromUtf8(tabla));
        estado().shown.clear();
        estado().focus.clear();
        M()->frAA->setVisible(false);
        M()->frApoderado->setVisible(true);
        M()->Paso = kPaso3;
        M()->cmdAtras->setEnabled(true);
    }

    // A stored mandatary. A null mandate type or operating state stores Null;
    // addresses of the kinds given, offices by number, declarations as
    // "office|number|yyyy-mm-dd".
    void Guarda(const QString& curp, const QVariant& mandato, const QVariant& operando = 1,
                const QVariant& acreditacion = 1, const QList<int>& domicilios = {1, 2},
                const QList<int>& aduanas = {}, const QStringList& pedimentos = {},
                const QString& nombre = QStringLiteral("ANA")) {
        Db().Execute("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, "
                     "Acreditacion, Operando) values (?, ?, ?, 'RUIZ', 'SOTO', ?, ?, ?, ?)",
                     {curp, curp.left(10) + "AB1", nombre, mandato, "/datos/" + curp.left(10) + "AB1.req",
                      acreditacion, operando});
        for (int tipo : domicilios)
            Db().Execute("insert into Domicilios_MM (CURP, EntFed, MDeleg, Calle, NoExt, NoInt, Colonia, CP, "
                         "Telefono, Fax, Tipo_Dom) values (?, ?, ?, ?, '1', '', 'COL', '06000', '1', '2', ?)",
                         {curp, tipo == 1 ? "09" : "14", tipo == 1 ? 15 : 39,
                          tipo == 1 ? "PARTICULAR" : "FISCAL", tipo});
        for (int aduana : aduanas) Db().Execute("insert into Aduanas_MM values (?, ?)", {curp, aduana});
        for (const QString& p : pedimentos) {
            const QStringList c = p.split(u'|');
            Db().Execute("insert into Pedimentos_MM values (?, ?, ?, ?)", {curp, c[0].toInt(), c[1], c[2]});
        }
    }

    using Asistente::Filas;
    // The cells of a grid's rows below the heading, one text per row with
    // the cells joined by "|".
    static QStringList Filas(const plat::FlexGrid* fg) {
        QStringList out;
        for (int r = 1; r < fg->Rows(); ++r) {
            QStringList celdas;
            for (int c = 0; c < fg->Cols(); ++c) celdas << fg->TextMatrix(r, c);
            out << celdas.join(u'|');
        }
        return out;
    }

    // The order in which Tab visits the named controls of a window, hidden
    // and disabled ones included, told from the first name on.
    static QStringList OrdenTab(QWidget* ventana, const QStringList& nombres) {
        QStringList out;
        QWidget* w = ventana->nextInFocusChain();
        for (int i = 0; w && w != ventana && i < 5000; ++i, w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && nombres.contains(w->objectName()) &&
                !out.contains(w->objectName()))
                out << w->objectName();
        const qsizetype primero = out.indexOf(nombres.value(0));
        if (primero > 0) out = out.mid(primero) + out.mid(0, primero);
        return out;
    }

    // The tooltip of each named control of a window, "name=tooltip".
    static QStringList Ayudas(QWidget* ventana, const QStringList& nombres) {
        QStringList out;
        for (const QString& n : nombres)
            if (QWidget* w = Busca<QWidget>(ventana, n)) out << n + u'=' + w->toolTip();
        return out;
    }

    // Opens the dialog through a button of step 3 and works on it.
    void Abre(QPushButton* boton, std::function<void(frmApoderado*)> trabajo) {
        Modal([trabajo](QDialog* d) {
            auto* a = qobject_cast<frmApoderado*>(d);
            ASSERT_NE(a, nullptr) << d->objectName().toStdString();
            trabajo(a);
        });
        Clic(boton);
    }
    void Nuevo(std::function<void(frmApoderado*)> trabajo) { Abre(M()->cmdNuevo, std::move(trabajo)); }
    // Selects a row of fgAA as a click does and opens it for editing.
    void Edita(int fila, std::function<void(frmApoderado*)> trabajo) {
        M()->fgAA->ClickRow(fila);
        Abre(M()->cmdEditar, std::move(trabajo));
    }

    // Controls of the dialog by name.
    static plat::TextBox* CajaDe(QWidget* d, const QString& name) { return Busca<plat::TextBox>(d, name); }
    static void EscribeEn(QWidget* d, const QString& name, const QString& text) {
        plat::TextBox* box = CajaDe(d, name);
        ASSERT_NE(box, nullptr);
        box->clear();
        Teclea(box, text);
    }
    static void EscogeEn(QWidget* d, const QString& name, const QString& text) {
        Elige(Busca<plat::ComboBox>(d, name), text);
    }

    // A complete address into a block of the dialog ("" or "Fiscal").
    static void DomicilioEn(QWidget* d, const QString& p, const QString& calle = QStringLiteral("AV JUAREZ 10")) {
        EscribeEn(d, "txt" + p + "Calle", calle);
        EscribeEn(d, "txt" + p + "NoExt", "10");
        EscribeEn(d, "txt" + p + "NoInt", "");
        EscribeEn(d, "txt" + p + "Colonia", "CENTRO");
        EscogeEn(d, "cmb" + p + "EntFed", kCdMx);
        EscogeEn(d, "cmb" + p + "MDeleg", kCuauhtemoc);
        EscribeEn(d, "txt" + p + "CP", "06000");
        EscribeEn(d, "txt" + p + "Telefono", "5551234567");
        EscribeEn(d, "txt" + p + "Fax", "5551234568");
    }

    // Adds an office through frmAduanaAct, chosen by its name.
    void AgregaAduana(frmApoderado* a, const QString& nombre) {
        Modal([nombre](QDialog* d) {
            auto* f = qobject_cast<frmAduanaAct*>(d);
            ASSERT_NE(f, nullptr);
            if (!nombre.isEmpty()) Elige(f->cmbAduana, nombre);
            Clic(f->cmdAceptar);
        });
        Clic(a->cmdNuevaAduana);
    }
    // Adds a declaration through frmPedTramitados.
    void AgregaPedimento(frmApoderado* a, const QString& aduana, const QString& numero, const QDate& fecha) {
        Modal([=](QDialog* d) {
            auto* f = qobject_cast<frmPedTramitados*>(d);
            ASSERT_NE(f, nullptr);
            if (!aduana.isEmpty()) Elige(f->cmbAduana, aduana);
            Teclea(f->txtPedimento, numero);
            f->dtpFPed->SetValue(fecha);
            Clic(f->cmdAceptar);
        });
        Clic(a->cmdNuevoPed);
    }

    // Chooses the requirement file through the file-open dialog.
    void Requerimiento(frmApoderado* a, const QString& ruta) {
        EligeArchivo(ruta);
        Clic(a->cmdBuscar);
    }

    // A complete mandatary of type 1 (one office) or 2 (NTCL), operating.
    void Completa(frmApoderado* a, int tipo, const QString& curp = kCURP1, const QString& rfc = kRFC1) {
        EscribeEn(a, "txtNombre", "ANA");
        EscribeEn(a, "txtApPaterno", "RUIZ");
        EscribeEn(a, "txtApMaterno", "SOTO");
        EscribeEn(a, "txtCURP", curp);
        EscribeEn(a, "txtRFC", rfc);
        DomicilioEn(a, "");
        DomicilioEn(a, "Fiscal", "REFORMA 222");
        Elige(a->cmbMandato, tipo == 1 ? kAnterior : kConforme);
        Requerimiento(a, "/datos/" + rfc + ".req");
        if (tipo == 1) AgregaAduana(a, kAduanaMexico);
        if (tipo == 2) Clic(a->optNTCL);
        Clic(a->optSi);
    }
};

}  // namespace prueba
