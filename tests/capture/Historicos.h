#pragma once
// What the tests of the two history steps share: the wizard walked to the
// agent's history step through the real window, the dialogs answered through
// their real controls, and the rows of the history tables read back.
#include "Apoderados.h"

#include <QRegularExpression>

namespace prueba {

// The steps of the agent's history and of the mandataries' history.
constexpr int kPasoHistAA = kEdicion30 ? 3 : 4;
constexpr int kPasoHistMM = kEdicion30 ? 4 : 5;

inline const QChar kCR = QChar(13);

// The CURP of the n-th mandatary the tests store.
inline QString CurpMandatario(int n) { return QStringLiteral("M%1AA800101MDFZTN01").arg(n).left(18); }

class Historicos : public Apoderados {
protected:
    // The mandataries of `tipos` (one of type 2 at least) stored with their
    // CURPs "M1...", "M2...", listed on steps 3 and 5, step 1 typed and
    // stored, and the wizard walked on to the agent's history step.
    void AlPasoHistAA(std::initializer_list<int> tipos = {2}) {
        Inicia();
        int n = 0;
        for (int tipo : tipos) {
            ++n;
            Mandatario(CurpMandatario(n), tipo, QStringLiteral("MAND%1").arg(n));
        }
        // What the mandatary dialog does after saving.
        M()->Llena_Hist_Mandatarios();
        Paso1("0");
        Siguiente();
        Siguiente();
        ASSERT_EQ(M()->Paso, kPasoHistAA) << Textos().join(" | ").toStdString();
        ASSERT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    }

    // On to the mandataries' history step: the agent first states that he had
    // no representatives (edition 3.0 asks nothing of the agent).
    void AlPasoHistMM(std::initializer_list<int> tipos = {2}) {
        AlPasoHistAA(tipos);
        if (!kEdicion30) {
            Modal([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); });
            Clic(M()->cmdSinHistAA);
        }
        Siguiente();
        ASSERT_EQ(M()->Paso, kPasoHistMM) << Textos().join(" | ").toStdString();
        ASSERT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    }


    // The rows of a query, one text per row, "|" between fields, "~" for Null.
    QStringList Consulta(const QString& sql, const QVariantList& params = {}) {
        QStringList out;
        plat::Recordset rs = Db().OpenRecordset(sql, params);
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i);
                campos << (v.isNull()                           ? QStringLiteral("~")
                           : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                              : v.toString());
            }
            out << campos.join(u'|');
        }
        return out;
    }

    using Apoderados::Filas;

    // Chooses an office and both days in a period dialog.
    static void PonPeriodo(QDialog* d, const QString& aduana, const QDate& ini, const QDate& fin) {
        if (!aduana.isEmpty()) Elige(Busca<plat::ComboBox>(d, "cmbAduana"), aduana);
        Busca<plat::DTPicker>(d, "dtpIni")->SetValue(ini);
        Busca<plat::DTPicker>(d, "dtpFin")->SetValue(fin);
    }

    // Whether the only message shown is the standard failure message.
    void EsFallaEstandar() {
        ASSERT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(QRegularExpression("^ \\d+ \\S").match(Mostrados()[0].text).hasMatch())
            << Mostrados()[0].text.toStdString();
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
    }

    // A past representative stored as an earlier save leaves him, with
    // periods at office 20 (one per year given, January to June).
    void GuardaRepresentante(const QString& nombre, const QString& curp, const QString& rfc,
                             std::initializer_list<int> anios) {
        Db().Execute("insert into Historico_AA values (?, ?, ?, 'RUIZ', 'SOTO')", {rfc, curp, nombre});
        for (int anio : anios)
            Db().Execute("insert into Periodos_H_AA values (?, 20, ?, ?)",
                         {curp, plat::Fecha(QStringLiteral("01/01/%1").arg(anio)),
                          plat::Fecha(QStringLiteral("30/06/%1").arg(anio))});
    }

    // Opens the representative's dialog by "Nuevo" and closes it by
    // "Cancelar": the agent's history step then lists what is stored, with
    // its first representative selected.
    void Refresca() {
        Modal([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdCancelar")); });
        Clic(M()->cmdAANuevo);
    }

    // A trigger that makes the engine refuse a statement on a table, when
    // the new or old row meets a condition.
    void Rechaza(const QString& cuando, const QString& tabla, const QString& condicion = QStringLiteral("1")) {
        Db().Execute(QStringLiteral("create trigger rechaza_%1 before %2 on %1 when %3 begin "
                                    "select raise(abort, 'rechazado'); end")
                         .arg(tabla, cuando, condicion));
    }
};

}  // namespace prueba
