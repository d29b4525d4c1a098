#pragma once
// What the tests of the wizard's steps share: a started main window on an
// empty agent, and the typing of a complete step 1 into its real controls.
#include "capture/startup/Globales.h"
#include "Catalogo.h"
#include "support/Prueba.h"

#include <QComboBox>
#include <QMap>

namespace prueba {

inline const QString kCURP = QStringLiteral("PELJ700101HDFRPN01");
inline const QString kRFC = QStringLiteral("PELJ700101AB1");

class Asistente : public Prueba {
protected:
    // Starts the program on an empty database; what the start-up showed about
    // the missing agent is put aside.
    void Inicia() {
        ASSERT_TRUE(Arranca());
        estado().shown.clear();
        estado().focus.clear();
    }

    frmMain* M() { return Main(); }

    plat::TextBox* Caja(const QString& name) { return Busca<plat::TextBox>(Main(), name); }
    plat::ComboBox* Lista(const QString& name) { return Busca<plat::ComboBox>(Main(), name); }

    // Empties a box and types the text into it.
    void Escribe(const QString& name, const QString& text) {
        plat::TextBox* box = Caja(name);
        ASSERT_NE(box, nullptr);
        box->clear();
        Teclea(box, text);
    }
    void Escoge(const QString& name, const QString& text) { Elige(Lista(name), text); }

    // Types a complete address into the block of a prefix.
    void Domicilio(const QString& p, const QString& calle = QStringLiteral("AV JUAREZ 10"),
                   const QString& estado = kCdMx, const QString& municipio = kCuauhtemoc) {
        Escribe("txt" + p + "Calle", calle);
        Escribe("txt" + p + "NoExt", "10");
        Escribe("txt" + p + "NoInt", "");
        Escribe("txt" + p + "Colonia", "CENTRO");
        Escoge("cmb" + p + "EntFed", estado);
        Escoge("cmb" + p + "MDeleg", municipio);
        Escribe("txt" + p + "CP", "06000");
        Escribe("txt" + p + "Telefono", "5551234567");
        Escribe("txt" + p + "Fax", "5551234568");
    }

    // Types a complete step 1, then `cambios` over it (box name, text).
    void Paso1(const QString& cuenta = QStringLiteral("0"), const QMap<QString, QString>& cambios = {}) {
        Escribe("txtPatente", "1234");
        Escribe("txtAANombre", "JUAN");
        Escribe("txtAAApPat", "PEREZ");
        Escribe("txtAAApMat", "LOPEZ");
        Escribe("txtAARFC", kRFC);
        Escribe("txtAACURP", kCURP);
        Escoge("cmbAAAduanaA", kAduanaMexico);
        if (!kEdicion30) Escribe("txtNoAduanasAut", cuenta);
        Domicilio("Fiscal");
        Domicilio("OirR", "CALLE 5 DE MAYO", kJalisco, kGuadalajara);
        if (!kEdicion30) Domicilio("V0", "AEROPUERTO");
        for (auto it = cambios.begin(); it != cambios.end(); ++it) Escribe(it.key(), it.value());
    }

    void Siguiente() { Clic(M()->cmdSiguiente); }
    void Atras() { Clic(M()->cmdAtras); }
    QString Caption() { return M()->cmdSiguiente->text(); }

    // A complete mandatary of a mandate type, stored with both addresses and
    // one office, and listed in the grid of step 3 as its fill would list him.
    void Mandatario(const QString& curp, int mandato, const QString& nombre = QStringLiteral("ANA")) {
        Db().Execute("insert into Mandatarios (CURP, RFC, Nombre, ApPaterno, ApMaterno, Mandato, Requerimiento, "
                     "Acreditacion, Operando) values (?, ?, ?, 'RUIZ', 'SOTO', ?, '/tmp/X.REQ', 1, 1)",
                     {curp, curp.left(13), nombre, mandato});
        for (int tipo : {1, 2})
            Db().Execute("insert into Domicilios_MM (CURP, EntFed, MDeleg, Calle, NoExt, NoInt, Colonia, CP, "
                         "Telefono, Fax, Tipo_Dom) values (?, '09', 15, 'C', '1', '', 'COL', '06000', '1', '2', ?)",
                         {curp, tipo});
        Db().Execute("insert into Aduanas_MM values (?, 20)", {curp});
        M()->fgAA->AddItem(QStringList{nombre, "RUIZ", "SOTO", curp.left(13), curp, "", "SI"}.join(u'\t'));
    }

    // The frames that are shown, by name.
    QStringList Visibles() {
        QStringList out;
        for (QGroupBox* fr : {M()->frAA, M()->frDirValidAA, M()->frApoderado, M()->frAA21311, M()->frMandatarios})
            if (fr && fr->isVisibleTo(M())) out << fr->objectName();
        return out;
    }

    // The rows of a query, one text per row ("|" between the fields, "~" for
    // a field without value).
    QStringList Filas(const QString& sql, const QString& prefijo = QString()) {
        QStringList out;
        plat::Recordset rs = Db().OpenRecordset(sql);
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList campos;
            if (!prefijo.isEmpty()) campos << prefijo;
            for (int i = 0; i < rs.FieldCount(); ++i)
                campos << (rs.Fields(i).isNull() ? QStringLiteral("~") : rs.Fields(i).toString());
            out << campos.join(u'|');
        }
        return out;
    }

    // Every row of the data tables, so that a test sees that nothing changed.
    std::string Foto() {
        QStringList out;
        for (const char* tabla : {"AA", "Domicilios_AA", "Mandatarios", "Domicilios_MM", "Aduanas_MM",
                                  "Pedimentos_MM", "Historico_AA", "Periodos_H_AA", "Periodos_H_MM"})
            out << Filas(QStringLiteral("select * from ") + QString::fromUtf8(tabla), QString::fromUtf8(tabla));
        return out.join(u'\n').toStdString();
    }

    QString UltimoFoco() { return estado().focus.empty() ? QString() : estado().focus.back(); }
};

}  // namespace prueba
