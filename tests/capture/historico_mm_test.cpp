// The mandataries' history step: each mandatary's periods with other agents,
// added through the period dialog and stored at once, deleted from the step,
// and the statement that a mandatary never acted for another agent.
#include "Historicos.h"
#include "support/Foco.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace prueba;

namespace {

const QString kM1 = CurpMandatario(1);
const QString kM2 = CurpMandatario(2);

class HistoricoMM : public Historicos {
protected:
    // Periods stored for a mandatary, one per patente, at office 20, in
    // the year 2000 + the patente's last two digits.
    void Guarda(const QString& curp, std::initializer_list<int> patentes, int aduana = 20) {
        for (int p : patentes) {
            const int anio = 2000 + p % 100;
            Db().Execute("insert into Periodos_H_MM values (?, ?, ?, ?, ?)",
                         {curp, aduana, p, plat::Fecha(QStringLiteral("01/02/%1").arg(anio)),
                          plat::Fecha(QStringLiteral("28/02/%1").arg(anio))});
        }
    }

    // The periods stored for a mandatary: patente|office|first day.
    QStringList Guardados(const QString& curp) {
        return Consulta("select Patente_MM, NoAduana, FechaIni from Periodos_H_MM where CURP = ? order by rowid", {curp});
    }

    // A period through "Nuevo" for the selected mandatary: the patente typed
    // key by key, an office and both days; `despues` then acts (by default
    // Aceptar).
    void Nuevo(const QString& patente, const QString& aduana, const QDate& ini, const QDate& fin,
               std::function<void(QDialog*)> despues = {}) {
        Modal([=](QDialog* d) {
            Teclea(Busca<plat::TextBox>(d, "txtPatente"), patente);
            PonPeriodo(d, aduana, ini, fin);
            if (despues) despues(d);
            else Clic(Busca<QPushButton>(d, "cmdAceptar"));
        });
        Clic(M()->cmdMandNuevo);
    }

    // The state column of a mandatary's row, edition 3.0 has none.
    QString EstadoDe(const QString& curp) {
        for (int r = 1; r < M()->fgMandatarios->Rows(); ++r)
            if (M()->fgMandatarios->TextMatrix(r, 3) == curp) return M()->fgMandatarios->TextMatrix(r, 4);
        return QStringLiteral("(no listado)");
    }
    QVariant Estado(const QString& curp) {
        return Valor("select SinHistorico from Mandatarios where CURP = ?", {curp});
    }
};

const QString kFila1 = QStringLiteral("MAND1|RUIZ|SOTO|") + kM1;

TEST_F(HistoricoMM, ListsTheMandatariesAndThePeriodsOfTheOneSelected) {
    AlPasoHistMM({2, 1, 3});
    Guarda(kM1, {300, 301});
    // A period whose office the catalogue lacks is not listed.
    Guarda(kM1, {302}, 999);
    if (kEdicion30) {
        // Only the mandataries of type 2, without a state.
        EXPECT_EQ(Filas(M()->fgMandatarios), QStringList{kFila1});
    } else {
        Db().Execute("update Mandatarios set SinHistorico = 1 where CURP = ?", {kM2});
        Db().Execute("update Mandatarios set SinHistorico = 0 where CURP = ?", {CurpMandatario(3)});
        M()->Llena_Hist_Mandatarios();
        EXPECT_EQ(Filas(M()->fgMandatarios),
                  QStringList({kFila1 + "|Sin Definir", "MAND2|RUIZ|SOTO|" + kM2 + "|NO",
                               "MAND3|RUIZ|SOTO|" + CurpMandatario(3) + "|SI"}));
    }
    EXPECT_FALSE(M()->cmdMandNuevo->isEnabled());
    EXPECT_FALSE(M()->cmdMandBorrar->isEnabled());

    M()->fgMandatarios->ClickRow(1);
    EXPECT_EQ(Filas(M()->fgPeriodosMandatario),
              QStringList({" 300| 20|" + kAduanaMexico + "|01/02/2000|28/02/2000",
                           " 301| 20|" + kAduanaMexico + "|01/02/2001|28/02/2001"}));
    EXPECT_TRUE(M()->cmdMandNuevo->isEnabled());
    EXPECT_FALSE(M()->cmdMandBorrar->isEnabled());
    M()->fgPeriodosMandatario->ClickRow(2);
    EXPECT_TRUE(M()->cmdMandBorrar->isEnabled());

    if (!kEdicion30) {
        // A mandatary without periods: an empty grid, Nuevo all the same.
        M()->fgMandatarios->ClickRow(2);
        EXPECT_EQ(M()->fgPeriodosMandatario->Rows(), 1);
        EXPECT_TRUE(M()->cmdMandNuevo->isEnabled());
    }
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

TEST_F(HistoricoMM, NewPeriodIsStoredAtOnceListedAsTypedAndMarksTheMandatary) {
    AlPasoHistMM();
    M()->fgMandatarios->ClickRow(1);
    Nuevo("0123", kAduanaMexico, QDate(2002, 3, 1), QDate(2002, 9, 30), [&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmPeriodo_Mandatario");
        EXPECT_EQ(d->windowTitle(), "Periodo Mandatario");
        const struct {
            const char* caja;
            QString texto;
        } copiadas[] = {{"txtNombre", "MAND1"}, {"txtApPaterno", "RUIZ"}, {"txtApMaterno", "SOTO"}, {"txtCURP", kM1}};
        for (const auto& c : copiadas) {
            auto* caja = Busca<plat::TextBox>(d, c.caja);
            EXPECT_EQ(caja->text(), c.texto) << c.caja;
            EXPECT_FALSE(caja->isEnabled()) << c.caja;
        }
        EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbNoAduana")->Text(), " 20");
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Guardados(kM1), QStringList{"123|20|2002-03-01"});
    EXPECT_EQ(Filas(M()->fgPeriodosMandatario),
              QStringList{"0123| 20|" + kAduanaMexico + "|01/03/2002|30/09/2002"});
    if (kEdicion30) {
        // Nothing to mark; the list stays as it was, with its selection.
        EXPECT_EQ(M()->fgMandatarios->Row(), 1);
    } else {
        EXPECT_EQ(Estado(kM1).toInt(), 0);
        EXPECT_EQ(EstadoDe(kM1), "SI");
        // The refill leaves no mandatary selected: Nuevo does nothing.
        EXPECT_EQ(M()->fgMandatarios->Row(), 0);
        Clic(M()->cmdMandNuevo);
        M()->fgMandatarios->ClickRow(1);
    }

    // A patente composed by an input method, the limit 4000, equal days.
    Modal([&](QDialog* d) {
        Compone(Busca<plat::TextBox>(d, "txtPatente"), "", "4000");
        PonPeriodo(d, kAduanaTijuana, QDate(2005, 1, 1), QDate(2005, 1, 1));
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
    });
    Clic(M()->cmdMandNuevo);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Guardados(kM1), QStringList({"123|20|2002-03-01", "4000|40|2005-01-01"}));
}

// Both days typed key by key: what the boxes show is stored; a day that is
// not whole is told and its box takes the focus, whatever the other holds.
TEST_F(HistoricoMM, TypedDaysAreStoredAsShownOrToldIncomplete) {
    AlPasoHistMM();
    M()->fgMandatarios->ClickRow(1);
    Modal([&](QDialog* d) {
        Teclea(Busca<plat::TextBox>(d, "txtPatente"), "12");
        Elige(Busca<plat::ComboBox>(d, "cmbAduana"), kAduanaMexico);
        auto* ini = Busca<plat::DTPicker>(d, "dtpIni");
        auto* fin = Busca<plat::DTPicker>(d, "dtpFin");
        auto teclea = [](plat::DTPicker* dia, const char* teclas) {
            ASSERT_NO_FATAL_FAILURE(TabHasta(dia));
            Pulsa(Qt::Key_A, Qt::ControlModifier);
            EscribeEnFoco(QString::fromLatin1(teclas));
        };
        const struct {
            const char* ini;
            const char* fin;
            const char* culpable;
        } casos[] = {
            {"311219", "31/12/2020", "dtpIni"},   // a two-digit year
            {"31/12/2019", "3/4/20", "dtpFin"},
            {"31/12/2019", "30/02/2020", "dtpFin"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.ini + std::string(" ") + c.fin);
            teclea(ini, c.ini);
            teclea(fin, c.fin);
            estado().shown.clear();
            estado().focus.clear();
            Clic(Busca<QPushButton>(d, "cmdAceptar"));
            ASSERT_EQ(Mostrados().size(), 1u);
            EXPECT_EQ(Mostrados()[0].text, "Fecha incompleta o no valida, capture dd/mm/aaaa");
            EXPECT_EQ(estado().focus, std::vector<QString>{c.culpable});
            EXPECT_TRUE(d->isVisible());
        }
        EXPECT_EQ(Cuenta("Periodos_H_MM"), 0);
        teclea(ini, "31122019");
        teclea(fin, "05/03/2021");
        estado().shown.clear();
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    });
    Clic(M()->cmdMandNuevo);
    EXPECT_EQ(Consulta("select FechaIni, FechaFin from Periodos_H_MM"), QStringList{"2019-12-31|2021-03-05"});
    EXPECT_EQ(Filas(M()->fgPeriodosMandatario), QStringList{"12| 20|" + kAduanaMexico + "|31/12/2019|05/03/2021"});
}

TEST_F(HistoricoMM, PeriodDialogCarriesItsLabelsTooltipsLengthsAndTabOrder) {
    AlPasoHistMM();
    M()->fgMandatarios->ClickRow(1);
    Modal([](QDialog* d) {
        const QString quien = QString::fromUtf8(" del Representante o Mandatario que laboró con el Agente Aduanal");
        const QString patente = QString::fromUtf8("Patente Local o Autorización (Patente Nal.) en caso de contar con ella");
        EXPECT_EQ(Ayudas(d, {"txtNombre", "txtApPaterno", "txtApMaterno", "txtCURP", "txtPatente", "cmbNoAduana",
                             "cmbAduana", "dtpIni", "dtpFin"}),
                  (QStringList{"txtNombre=Nombre" + quien, "txtApPaterno=Apellido paterno" + quien + ".",
                               "txtApMaterno=Apellido Materno" + quien + ".", "txtCURP=CURP" + quien,
                               "txtPatente=" + patente,
                               QString::fromUtf8("cmbNoAduana=No. de Aduana en la que actuó el Mandatario"),
                               QString::fromUtf8("cmbAduana=Aduana en la que actuó el Mandatario"),
                               QString::fromUtf8("dtpIni=Fecha de inicio de actuación en la Aduana"),
                               QString::fromUtf8("dtpFin=Fecha de final de actuación en la Aduana")}));
        QStringList etiquetas;
        for (const char* n : {"Label8", "Label7", "Label6", "Label5", "Label10", "Label1", "Label2", "Label3"})
            etiquetas << Busca<QLabel>(d, n)->text();
        EXPECT_EQ(etiquetas.join(u' '),
                  QString::fromUtf8("Nombre: Ap. Paterno: Ap. Materno: CURP: Número: Aduana: Inicio: Final:"));
        EXPECT_EQ(Busca<QGroupBox>(d, "Frame1")->title(), patente + ":");
        QStringList largos;
        for (const char* n : {"txtNombre", "txtApPaterno", "txtApMaterno", "txtCURP", "txtPatente"})
            largos << QString::number(Busca<plat::TextBox>(d, n)->maxLength());
        EXPECT_EQ(largos.join(u' '), QStringLiteral("25 25 25 18 %1").arg(QLineEdit().maxLength()));
        // Letters typed into the patente stay as typed.
        Teclea(Busca<plat::TextBox>(d, "txtPatente"), "12a");
        EXPECT_EQ(Busca<plat::TextBox>(d, "txtPatente")->text(), "12a");
        const QStringList orden = {"txtPatente", "cmbNoAduana", "cmbAduana", "dtpIni", "dtpFin", "cmdAceptar",
                                   "cmdCancelar"};
        EXPECT_EQ(OrdenTab(d, orden), orden);
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdMandNuevo);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

TEST_F(HistoricoMM, PatenteAndDaysAreCheckedAndNothingIsStoredUntilTheyPass) {
    AlPasoHistMM();
    const QDate a(2003, 1, 1), b(2003, 1, 2);
    const struct {
        const char* patente;
        QDate ini, fin;
        const char* mensaje;
    } casos[] = {
        {"0", a, b, "No. de Patente no valido"},
        {"4001", a, b, "No. de Patente no valido"},
        {"", a, a, "No. de Patente no valido"},
        {"ab", a, b, "No. de Patente no valido"},
        // The patente is told first, whatever the days.
        {"0", b, a, "No. de Patente no valido"},
        {"12", b, a, "Periodo no valido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.patente) + " " + c.mensaje);
        M()->fgMandatarios->ClickRow(1);
        estado().shown.clear();
        Nuevo(c.patente, kAduanaMexico, c.ini, c.fin, [&](QDialog* d) {
            estado().focus.clear();
            Clic(Busca<QPushButton>(d, "cmdAceptar"));
            ASSERT_EQ(Mostrados().size(), 1u);
            EXPECT_EQ(Mostrados()[0].text, c.mensaje);
            EXPECT_EQ(Mostrados()[0].title, plat::AppTitle());
            EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Ninguno);
            EXPECT_TRUE(estado().focus.empty());
            EXPECT_TRUE(d->isVisible());
            Clic(Busca<QPushButton>(d, "cmdCancelar"));
        });
    }

    // The box keeps letters as typed; a patente that is no whole number is
    // refused by the database, and the window stays as it was.
    M()->fgMandatarios->ClickRow(1);
    estado().shown.clear();
    Nuevo("12ab", kAduanaMexico, a, b, [&](QDialog* d) {
        EXPECT_EQ(Busca<plat::TextBox>(d, "txtPatente")->text(), "12ab");
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
        EsFallaEstandar();
        EXPECT_TRUE(d->isVisible());
        d->close();
    });
    // No office chosen: the same.
    M()->fgMandatarios->ClickRow(1);
    estado().shown.clear();
    Nuevo("12", QString(), a, b, [&](QDialog* d) {
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
        EsFallaEstandar();
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    EXPECT_EQ(Cuenta("Periodos_H_MM"), 0);
    EXPECT_EQ(M()->fgPeriodosMandatario->Rows(), 1);
    if (!kEdicion30) {
        EXPECT_EQ(Estado(kM1), QVariant());
        EXPECT_EQ(EstadoDe(kM1), "Sin Definir");
    }
}

// Three periods: one added through the dialog (its patente cell as typed in
// edition 3.0, which keeps the selection; read again with its blank in the
// others), then the middle one deleted.
TEST_F(HistoricoMM, DeletingOneOfThreePeriodsStoresExactlyTheOtherTwo) {
    AlPasoHistMM({2, 2});
    Guarda(kM1, {300, 301});
    Guarda(kM2, {400});
    M()->fgMandatarios->ClickRow(1);
    Nuevo("0123", kAduanaMexico, QDate(2002, 3, 1), QDate(2002, 9, 30));
    if (!kEdicion30) {
        // No mandatary is selected after the refill: Borrar does nothing.
        M()->fgPeriodosMandatario->ClickRow(1);
        Clic(M()->cmdMandBorrar);
        EXPECT_TRUE(Mostrados().empty());
        EXPECT_EQ(Cuenta("Periodos_H_MM"), 4);
        M()->fgMandatarios->ClickRow(1);
    }
    EXPECT_EQ(M()->fgPeriodosMandatario->TextMatrix(3, 0), kEdicion30 ? "0123" : " 123");

    M()->fgPeriodosMandatario->ClickRow(2);
    Responde(plat::Respuesta::Cancelar);
    Clic(M()->cmdMandBorrar);
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_EQ(Mostrados()[0].text, QString::fromUtf8("¿DESEA BORRAR EL PERIODO DE LABOR SELECCIONADO DEL MANDATARIO") +
                                       kCR + kCR + "MAND1 RUIZ SOTO " + kM1 + " ?");
    EXPECT_EQ(Mostrados()[0].title, "Mendaje");
    EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Exclamacion);
    EXPECT_EQ(Mostrados()[0].buttons, plat::Botones::AceptarCancelar);
    EXPECT_EQ(Guardados(kM1).size(), 3);

    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdMandBorrar);
    EXPECT_EQ(Guardados(kM1), QStringList({"300|20|2000-02-01", "123|20|2002-03-01"}));
    EXPECT_EQ(Consulta("select FechaFin from Periodos_H_MM where CURP = ? order by rowid", {kM1}),
              QStringList({"2000-02-28", "2002-09-30"}));
    EXPECT_EQ(Guardados(kM2), QStringList{"400|20|2000-02-01"});
    EXPECT_EQ(Filas(M()->fgPeriodosMandatario).size(), 2);
    EXPECT_TRUE(M()->cmdMandBorrar->isEnabled());
    if (!kEdicion30) {
        EXPECT_EQ(EstadoDe(kM1), "SI");
    }
}

// A mandatary chosen with the keyboard is chosen as by a click: his periods
// are listed, and Borrar names him and rewrites his periods alone.
TEST_F(HistoricoMM, KeyboardMovesShowAskAndDeleteForOneAndTheSameMandatary) {
    AlPasoHistMM({2, 2});
    Guarda(kM1, {300, 301});
    Guarda(kM2, {400, 401, 402});
    M()->fgMandatarios->ClickRow(1);
    ASSERT_EQ(M()->fgPeriodosMandatario->Rows(), 3);
    ASSERT_NO_FATAL_FAILURE(TabHasta(M()->fgMandatarios));
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(M()->fgMandatarios->Row(), 2);
    EXPECT_EQ(Filas(M()->fgPeriodosMandatario),
              QStringList({" 400| 20|" + kAduanaMexico + "|01/02/2000|28/02/2000",
                           " 401| 20|" + kAduanaMexico + "|01/02/2001|28/02/2001",
                           " 402| 20|" + kAduanaMexico + "|01/02/2002|28/02/2002"}));
    // A period chosen with the keyboard as well.
    M()->fgPeriodosMandatario->ClickRow(1);
    ASSERT_NO_FATAL_FAILURE(TabHasta(M()->fgPeriodosMandatario));
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(M()->fgPeriodosMandatario->Row(), 2);
    EXPECT_TRUE(M()->cmdMandBorrar->isEnabled());
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdMandBorrar);
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.endsWith(kCR + QStringLiteral("MAND2 RUIZ SOTO ") + kM2 + " ?"))
        << Mostrados()[0].text.toStdString();
    EXPECT_EQ(Guardados(kM1), QStringList({"300|20|2000-02-01", "301|20|2001-02-01"}));
    EXPECT_EQ(Guardados(kM2), QStringList({"400|20|2000-02-01", "402|20|2002-02-01"}));
    estado().shown.clear();

    // Back up to the first: his periods again. A new period for him, and
    // edition 3.0 keeps him selected: Borrar still concerns him alone.
    ASSERT_NO_FATAL_FAILURE(TabHasta(M()->fgMandatarios));
    Pulsa(Qt::Key_Up);
    EXPECT_EQ(M()->fgMandatarios->Row(), 1);
    EXPECT_EQ(Filas(M()->fgPeriodosMandatario).size(), 2);
    Nuevo("0123", kAduanaMexico, QDate(2002, 3, 1), QDate(2002, 9, 30));
    EXPECT_EQ(Guardados(kM1), QStringList({"300|20|2000-02-01", "301|20|2001-02-01", "123|20|2002-03-01"}));
    if (!kEdicion30) {
        // Nothing was selected: the first.
        ASSERT_NO_FATAL_FAILURE(TabHasta(M()->fgMandatarios));
        Pulsa(Qt::Key_Down);
    }
    ASSERT_EQ(M()->fgMandatarios->Row(), 1);
    ASSERT_EQ(Filas(M()->fgPeriodosMandatario).size(), 3);
    M()->fgPeriodosMandatario->ClickRow(1);
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdMandBorrar);
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.endsWith(kCR + QStringLiteral("MAND1 RUIZ SOTO ") + kM1 + " ?"));
    EXPECT_EQ(Guardados(kM1), QStringList({"301|20|2001-02-01", "123|20|2002-03-01"}));
    EXPECT_EQ(Guardados(kM2), QStringList({"400|20|2000-02-01", "402|20|2002-02-01"}));
}

TEST_F(HistoricoMM, DeletingTheLastPeriodLeavesTheMandataryWithoutHistory) {
    AlPasoHistMM();
    Guarda(kM1, {300});
    if (!kEdicion30) {
        Db().Execute("update Mandatarios set SinHistorico = 0");
        M()->Llena_Hist_Mandatarios();
    }
    M()->fgMandatarios->ClickRow(1);
    M()->fgPeriodosMandatario->ClickRow(1);
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdMandBorrar);
    EXPECT_EQ(Cuenta("Periodos_H_MM"), 0);
    EXPECT_EQ(M()->fgPeriodosMandatario->Rows(), 1);
    EXPECT_FALSE(M()->cmdMandBorrar->isEnabled());
    if (kEdicion30) {
        EXPECT_EQ(M()->fgMandatarios->Row(), 1);
    } else {
        EXPECT_EQ(Estado(kM1).toInt(), 1);
        EXPECT_EQ(EstadoDe(kM1), "NO");
        EXPECT_EQ(M()->fgMandatarios->Row(), 0);
    }
}

// The statements of one deletion run together: a failure half-way leaves
// every period stored, and the grid as it was.
TEST_F(HistoricoMM, FailedDeletionLeavesEveryPeriodStored) {
    AlPasoHistMM();
    Guarda(kM1, {300, 301, 302});
    M()->fgMandatarios->ClickRow(1);
    Rechaza("insert", "Periodos_H_MM", "new.Patente_MM = 302");
    M()->fgPeriodosMandatario->ClickRow(2);
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdMandBorrar);
    estado().shown.erase(estado().shown.begin());  // the question
    EsFallaEstandar();
    EXPECT_EQ(Guardados(kM1), QStringList({"300|20|2000-02-01", "301|20|2001-02-01", "302|20|2002-02-01"}));
    EXPECT_EQ(Filas(M()->fgPeriodosMandatario).size(), 3);
    EXPECT_EQ(M()->fgPeriodosMandatario->Row(), 2);
    if (kEdicion30) return;

    // The last period: the state is written with the deletion.
    Db().Execute("delete from Periodos_H_MM where Patente_MM <> 300");
    M()->fgMandatarios->ClickRow(1);
    Rechaza("update", "Mandatarios");
    M()->fgPeriodosMandatario->ClickRow(1);
    estado().shown.clear();
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdMandBorrar);
    estado().shown.erase(estado().shown.begin());
    EsFallaEstandar();
    EXPECT_EQ(Guardados(kM1), QStringList{"300|20|2000-02-01"});
    EXPECT_EQ(Estado(kM1), QVariant());
    EXPECT_EQ(M()->fgPeriodosMandatario->Rows(), 2);
    EXPECT_TRUE(M()->cmdMandBorrar->isEnabled());
}

TEST_F(HistoricoMM, StoringAPeriodIsAllOrNothing) {
    AlPasoHistMM();
    if (kEdicion30) Rechaza("insert", "Periodos_H_MM");
    else Rechaza("update", "Mandatarios");
    M()->fgMandatarios->ClickRow(1);
    Nuevo("12", kAduanaMexico, QDate(2003, 1, 1), QDate(2003, 1, 1), [&](QDialog* d) {
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
        EsFallaEstandar();
        EXPECT_TRUE(d->isVisible());
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    EXPECT_EQ(Cuenta("Periodos_H_MM"), 0);
    EXPECT_EQ(M()->fgPeriodosMandatario->Rows(), 1);
}

TEST_F(HistoricoMM, HayHistMandatariosAsksOnlyForAMandataryOfType2) {
    AlPasoHistMM({1, 3, 2});
    EXPECT_EQ(M()->Hay_Hist_Mandatarios(), 1);
    // Declared without history and without periods: still 1.
    if (!kEdicion30) Db().Execute("update Mandatarios set SinHistorico = 1");
    EXPECT_EQ(M()->Hay_Hist_Mandatarios(), 1);
    // Types 1 and 3 alone, periods stored: 0.
    Db().Execute("delete from Mandatarios where Mandato = 2");
    Guarda(kM1, {300});
    Guarda(kM2, {301});
    EXPECT_EQ(M()->Hay_Hist_Mandatarios(), 0);
    // No mandatary at all: 0, an empty list, and nothing to act on.
    Db().Execute("delete from Mandatarios");
    EXPECT_EQ(M()->Hay_Hist_Mandatarios(), 0);
    M()->Llena_Hist_Mandatarios();
    EXPECT_EQ(M()->fgMandatarios->Rows(), 1);
    M()->fgMandatarios->ClickRow(1);
    if (M()->cmdSinHistMM) Clic(M()->cmdSinHistMM);
    EXPECT_TRUE(Mostrados().empty());
}

#if KUPTOL_EDICION != 30

TEST_F(HistoricoMM, StatementForOneMandataryDeletesOnlyHisPeriods) {
    AlPasoHistMM({2, 2});
    Guarda(kM1, {300, 301});
    Guarda(kM2, {400});
    M()->fgMandatarios->ClickRow(1);
    ASSERT_EQ(M()->fgPeriodosMandatario->Rows(), 3);
    const QString texto = QString::fromUtf8("Por este medio les informo que el mandatario no ha actuado para ningún "
                                            "Agente Aduanal, por tal motivo no tiene historico");

    // Cancelar: nothing written, the period grid emptied, the list refilled.
    Modal([&](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmSinHIstorico");
        EXPECT_EQ(Busca<QLabel>(d, "lblAsustador")->text(), texto);
        EXPECT_EQ(gTipoSinHist, "MM");
        EXPECT_EQ(gCURPSinHist, kM1);
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdSinHistMM);
    EXPECT_EQ(Cuenta("Periodos_H_MM"), 3);
    EXPECT_EQ(Estado(kM1), QVariant());
    EXPECT_EQ(M()->fgPeriodosMandatario->Rows(), 1);
    EXPECT_EQ(M()->fgMandatarios->Row(), 0);
    // Nothing selected: the button does nothing.
    Clic(M()->cmdSinHistMM);
    M()->fgMandatarios->ClickRow(1);
    EXPECT_EQ(M()->fgPeriodosMandatario->Rows(), 3);

    // A failure half-way leaves all as it was, and the dialog open.
    Rechaza("delete", "Periodos_H_MM");
    Modal([&](QDialog* d) {
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
        EsFallaEstandar();
        EXPECT_TRUE(d->isVisible());
        Clic(Busca<QPushButton>(d, "cmdCancelar"));
    });
    Clic(M()->cmdSinHistMM);
    EXPECT_EQ(Estado(kM1), QVariant());
    EXPECT_EQ(Cuenta("Periodos_H_MM"), 3);
    Db().Execute("drop trigger rechaza_Periodos_H_MM");
    estado().shown.clear();

    // Aceptar: his periods go, the other mandatary's stay.
    M()->fgMandatarios->ClickRow(1);
    Modal([&](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); });
    Clic(M()->cmdSinHistMM);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Guardados(kM1), QStringList());
    EXPECT_EQ(Guardados(kM2), QStringList{"400|20|2000-02-01"});
    EXPECT_EQ(Cuenta("Mandatarios"), 2);
    EXPECT_EQ(Estado(kM1).toInt(), 1);
    EXPECT_EQ(EstadoDe(kM1), "NO");
    EXPECT_EQ(EstadoDe(kM2), "Sin Definir");

    // A new period brings his history back.
    M()->fgMandatarios->ClickRow(1);
    Nuevo("77", kAduanaMexico, QDate(2003, 1, 1), QDate(2003, 1, 1));
    EXPECT_EQ(EstadoDe(kM1), "SI");
}

// A refill of the list that fails (another program holds the file locked)
// is told; the next entry into the step, or the next press of "Finaliza",
// fills the list again, which then is checked as usual.
TEST_F(HistoricoMM, FailedRefillIsToldAndTheListIsFilledAgain) {
    AlPasoHistMM({2, 2});
    auto fallaRelleno = [&] {
        M()->fgMandatarios->ClickRow(1);
        estado().shown.clear();
        Modal([&](QDialog* d) {
            Db().Execute("begin exclusive");
            Clic(Busca<QPushButton>(d, "cmdCancelar"));
        });
        Clic(M()->cmdSinHistMM);
        Db().Execute("rollback");
        EsFallaEstandar();
        EXPECT_TRUE(Mostrados()[0].text.startsWith(" 3260 ")) << Mostrados()[0].text.toStdString();
        EXPECT_EQ(M()->fgMandatarios->Rows(), 1);
        estado().shown.clear();
    };

    fallaRelleno();
    Atras();
    Siguiente();
    ASSERT_EQ(M()->Paso, kPasoHistMM);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Filas(M()->fgMandatarios).size(), 2);

    fallaRelleno();
    Siguiente();
    EXPECT_EQ(Filas(M()->fgMandatarios).size(), 2);
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.startsWith("Debe definir si el mandatario")) << Mostrados()[0].text.toStdString();

    // Any other action of the step fills it again as well.
    fallaRelleno();
    Clic(M()->cmdSinHistMM);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Filas(M()->fgMandatarios).size(), 2);
}

TEST_F(HistoricoMM, LastStepIsLeftOnlyWhenEveryMandataryIsDefined) {
    AlPasoHistMM({2, 2});
    Siguiente();
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.endsWith(QString::fromUtf8("actuó el Mandatario MAND1 RUIZ SOTO")))
        << Mostrados()[0].text.toStdString();
    estado().shown.clear();

    M()->fgMandatarios->ClickRow(1);
    Modal([&](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); });
    Clic(M()->cmdSinHistMM);
    Siguiente();
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_TRUE(Mostrados()[0].text.endsWith(QString::fromUtf8("actuó el Mandatario MAND2 RUIZ SOTO")));
    estado().shown.clear();

    M()->fgMandatarios->ClickRow(2);
    Nuevo("77", kAduanaMexico, QDate(2003, 1, 1), QDate(2003, 1, 1));
    // Both defined: the press goes on to the information file.
    Responde(plat::Respuesta::Cancelar);
    Siguiente();
    estado().answers.clear();
    for (const QString& t : Textos()) EXPECT_FALSE(t.startsWith("Debe definir")) << t.toStdString();
}

#endif

}  // namespace
