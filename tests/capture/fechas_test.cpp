// The date boxes of the period dialogs and of the declaration dialog, typed,
// stepped and chosen with the keys on the focused control of the real dialog:
// what a box shows when it is left, by any key or click, is what is stored,
// or Aceptar refuses it and goes back to it; and however the keyboard comes
// back to a box, a refusal included, what is typed then replaces what it
// showed.
#include "Historicos.h"
#include "support/Foco.h"

#include <functional>

using namespace prueba;

namespace {

const QString kIncompleta = QStringLiteral("Fecha incompleta o no valida, capture dd/mm/aaaa");
const QString kNoValido = QStringLiteral("Periodo no valido");

// How the user leaves the date box he typed in before Aceptar is pressed:
// Tab (on to the next box, then a click on Aceptar), Shift+Tab (back, then a
// click on Aceptar), a click on Aceptar at once, or Tab until Aceptar has the
// focus and its key.
enum Salida { Tab, ShiftTab, ClicAceptar, TeclaAceptar };
const char* Nombre(Salida s) {
    static const char* nombres[] = {"Tab", "Shift+Tab", "click on Aceptar", "key on Aceptar"};
    return nombres[s];
}

// How the keyboard comes back to a date box the user typed in and stayed in:
// Tab out to the box before and Tab back, Tab on and Shift+Tab back, Alt+A
// refusing the period (a first day after the last) or the day (no whole
// date) and its message closed, the calendar opened and closed by Esc, or
// another window active for a while.
enum Vuelta { PorTab, PorShiftTab, TrasPeriodoNoValido, TrasFechaIncompleta, TrasCalendario, TrasOtraVentana };
const char* Nombre(Vuelta v) {
    static const char* nombres[] = {"Tab",         "Shift+Tab", "\"Periodo no valido\"", "\"Fecha incompleta\"",
                                    "the calendar", "another window"};
    return nombres[v];
}

class Fechas : public Historicos {
protected:
    static QString EnFoco() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(nada)");
    }
    static void ClicEn(QWidget* boton) { QTest::mouseClick(boton, Qt::LeftButton); }

    // In a new period of the selected mandatary: the patente typed, the first
    // office chosen with Down, and Tab on to "Inicio".
    static void HastaInicio(QDialog* d) {
        ActivaVentana(d);
        ASSERT_EQ(EnFoco(), "txtPatente");
        EscribeEnFoco("12");
        Pulsa(Qt::Key_Tab);
        Pulsa(Qt::Key_Tab);
        ASSERT_EQ(EnFoco(), "cmbAduana");
        Pulsa(Qt::Key_Down);
        Pulsa(Qt::Key_Tab);
        ASSERT_EQ(EnFoco(), "dtpIni");
    }

    // In a new declaration, which opens on Aceptar: the office chosen, back
    // from Aceptar to the number, "7" typed, and back on to the date.
    static void HastaFecha(frmPedTramitados* f) {
        ActivaVentana(f);
        ASSERT_EQ(EnFoco(), "cmdAceptar");
        Elige(f->cmbAduana, kAduanaMexico);
        Pulsa(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(EnFoco(), "txtPedimento");
        EscribeEnFoco("7");
        Pulsa(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(EnFoco(), "dtpFPed");
    }

    // Leaves the date box in the given way and presses Aceptar. Tab reaches
    // `siguiente`, where `enSiguiente` may type before the click; Shift+Tab
    // reaches `anterior`; the key on Aceptar is two Tabs away.
    static void DejaYAcepta(Salida salida, QPushButton* aceptar, const char* siguiente, const char* anterior,
                            const std::function<void()>& enSiguiente = {}) {
        switch (salida) {
        case Tab:
            Pulsa(Qt::Key_Tab);
            EXPECT_EQ(EnFoco(), siguiente);
            if (enSiguiente) enSiguiente();
            ClicEn(aceptar);
            break;
        case ShiftTab:
            Pulsa(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_EQ(EnFoco(), anterior);
            ClicEn(aceptar);
            break;
        case ClicAceptar:
            ClicEn(aceptar);
            break;
        case TeclaAceptar:
            Pulsa(Qt::Key_Tab);
            Pulsa(Qt::Key_Tab);
            EXPECT_EQ(EnFoco(), "cmdAceptar");
            Pulsa(Qt::Key_Return);
            break;
        }
    }

    // A new period of the selected mandatary: `teclea` works its dialog from
    // "Inicio" on until Aceptar is pressed. With a row `guardada`
    // ("FechaIni|FechaFin") the dialog closes and the row is stored after
    // those stored before (`guardadas`); with none, Aceptar refused the date
    // box named `caja`, which shows `muestra`.
    void NuevoPeriodo(const char* caja, const char* muestra, const QString& guardada, QStringList& guardadas,
                      const std::function<void(QDialog*)>& teclea) {
        M()->fgMandatarios->ClickRow(1);
        estado().shown.clear();
        Modal([&](QDialog* d) {
            HastaInicio(d);
            teclea(d);
            if (::testing::Test::HasFatalFailure()) return;
            if (guardada.isNull()) return Rechazada(d, Busca<plat::DTPicker>(d, caja), muestra);
            EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
            EXPECT_FALSE(d->isVisible());
        });
        Clic(M()->cmdMandNuevo);
        if (!guardada.isNull()) guardadas << guardada;
        EXPECT_EQ(Consulta("select FechaIni, FechaFin from Periodos_H_MM order by rowid"), guardadas);
    }

    // The keyboard brought back to `caja`, which has it, in the way given;
    // there the box offers its whole text.
    void Vuelve(Vuelta v, QDialog* d, plat::DTPicker* caja) {
        switch (v) {
        case PorTab:
            Pulsa(Qt::Key_Tab, Qt::ShiftModifier);
            Pulsa(Qt::Key_Tab);
            break;
        case PorShiftTab:
            Pulsa(Qt::Key_Tab);
            Pulsa(Qt::Key_Tab, Qt::ShiftModifier);
            break;
        case TrasPeriodoNoValido:
            ASSERT_NO_FATAL_FAILURE(RechazaAltA(d, caja, kNoValido));
            break;
        case TrasFechaIncompleta:
            ASSERT_NO_FATAL_FAILURE(RechazaAltA(d, caja, kIncompleta));
            break;
        case TrasCalendario:
            Pulsa(Qt::Key_F4);
            ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            Pulsa(Qt::Key_Escape);
            break;
        case TrasOtraVentana: {
            QWidget otra;
            ASSERT_NO_FATAL_FAILURE(VentanaEncima(d, &otra));
            break;
        }
        }
        ASSERT_EQ(QApplication::focusWidget(), caja);
        EXPECT_EQ(caja->findChild<QLineEdit*>()->selectedText(), caja->text());
    }

    // Alt+A, Aceptar's accelerator, pressed in the focused box: the one
    // message `mensaje` is shown, and once Enter has closed it the keyboard is
    // back in the dialog, on `caja`.
    void RechazaAltA(QDialog* d, plat::DTPicker* caja, const QString& mensaje) {
        ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
        ASSERT_EQ(Textos(), QStringList{mensaje});
        ASSERT_NO_FATAL_FAILURE(CierraMensaje(d));
        estado().shown.clear();
        ASSERT_EQ(QApplication::focusWidget(), caja);
    }

    // What a refused day leaves: the one message, the dialog open, the focus
    // on the box, and the box as it was typed; then Cancelar.
    void Rechazada(QDialog* d, plat::DTPicker* caja, const char* muestra) {
        ASSERT_EQ(Textos(), QStringList{kIncompleta});
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), caja);
        EXPECT_EQ(caja->text(), muestra);
        EXPECT_FALSE(caja->Completa());
        ClicEn(Busca<QPushButton>(d, "cmdCancelar"));
        EXPECT_FALSE(d->isVisible());
    }
};

const struct {
    const char* teclas;
    const char* muestra;
    const char* guardada;  // null: refused
} kTextos[] = {
    {"31/02/2019", "31/02/2019", nullptr},
    {"31022020", "31/02/2020", nullptr},
    {"010120", "01/01/20", nullptr},
    {"31/12/2000", "31/12/2000", "2000-12-31"},
    {"5/3/2001", "05/03/2001", "2001-03-05"},
    {"29022000", "29/02/2000", "2000-02-29"},
};

// "Inicio" typed and left in each way. Leaving by Tab goes straight to
// "Final", which then takes its own date. A whole date is stored as shown; any
// other text is refused at Aceptar, nothing is stored, and the box keeps it.
TEST_F(Fechas, MandataryPeriodStoresWhatInicioShowsWhicheverWayItIsLeft) {
    AlPasoHistMM();
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    QStringList guardadas;
    for (Salida salida : {Tab, ShiftTab, ClicAceptar, TeclaAceptar}) {
        for (const auto& t : kTextos) {
            SCOPED_TRACE(std::string(t.teclas) + " + " + Nombre(salida));
            const QString guardada =
                t.guardada ? QString::fromLatin1(t.guardada) + u'|' + (salida == Tab ? "2001-12-31" : hoy) : QString();
            NuevoPeriodo("dtpIni", t.muestra, guardada, guardadas, [&](QDialog* d) {
                EscribeEnFoco(QString::fromLatin1(t.teclas));
                EXPECT_EQ(Busca<plat::DTPicker>(d, "dtpIni")->text(), t.muestra);
                DejaYAcepta(salida, Busca<QPushButton>(d, "cmdAceptar"), "dtpFin", "cmbAduana",
                            [] { EscribeEnFoco("31/12/2001"); });
            });
        }
    }
}

// Both days typed on the numeric keypad, or with "/" typed as Shift and 7,
// and "Inicio" typed again after a step by Up, Down, PageUp or the wheel: the
// period stored is the one typed.
TEST_F(Fechas, MandataryPeriodStoresTheDaysTypedOnTheKeypadOrAfterAStep) {
    AlPasoHistMM();
    QStringList guardadas;
    for (Teclado teclado : {Teclado::Numerico, Teclado::ShiftSiete}) {
        SCOPED_TRACE(Nombre(teclado));
        NuevoPeriodo("dtpIni", "", "2005-01-01|2005-12-31", guardadas, [&](QDialog*) {
            ASSERT_NO_FATAL_FAILURE(TecleaEn(teclado, "01/01/2005"));
            Pulsa(Qt::Key_Tab);
            ASSERT_EQ(EnFoco(), "dtpFin");
            ASSERT_NO_FATAL_FAILURE(TecleaEn(teclado, "31/12/2005"));
            ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
        });
    }
    const struct {
        const char* nombre;
        std::function<void()> pasa;
    } pasos[] = {
        {"Up", [] { Pulsa(Qt::Key_Up); }},
        {"Down", [] { Pulsa(Qt::Key_Down); }},
        {"PageUp", [] { Pulsa(Qt::Key_PageUp); }},
        {"the wheel", [] { Rueda(1); }},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.nombre);
        NuevoPeriodo("dtpIni", "", "1999-10-10|1999-12-31", guardadas, [&](QDialog*) {
            EscribeEnFoco("5/3/2000");
            p.pasa();
            EscribeEnFoco("10/10/1999");
            Pulsa(Qt::Key_Tab);
            ASSERT_EQ(EnFoco(), "dtpFin");
            EscribeEnFoco("31/12/1999");
            ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
        });
    }
}

// "Inicio" 01/01/2005, and "Final" typed, left and come back to: by Tab, by
// Shift+Tab, after Alt+A refused the period ("Periodo no valido") or the day
// ("Fecha incompleta..."), after its calendar was closed, after another window
// was active. Each time the box offers its whole text, and what is typed then
// is a new date: stored as shown, or, with no year, refused.
TEST_F(Fechas, MandataryPeriodStoresTheFinalRetypedHoweverTheKeyboardCameBack) {
    AlPasoHistMM();
    const struct {
        const char* teclas;
        const char* muestra;
        const char* guardada;  // null: refused
    } textos[] = {
        {"31/12/2005", "31/12/2005", "2005-12-31"},
        {"5/6/2007", "05/06/2007", "2007-06-05"},
        {"1/2/", "01/02/", nullptr},
    };
    QStringList guardadas;
    for (Vuelta v : {PorTab, PorShiftTab, TrasPeriodoNoValido, TrasFechaIncompleta, TrasCalendario, TrasOtraVentana}) {
        for (const auto& t : textos) {
            SCOPED_TRACE(std::string(t.teclas) + " after " + Nombre(v));
            const QString guardada = t.guardada ? "2005-01-01|" + QString::fromLatin1(t.guardada) : QString();
            NuevoPeriodo("dtpFin", t.muestra, guardada, guardadas, [&](QDialog* d) {
                auto* fin = Busca<plat::DTPicker>(d, "dtpFin");
                EscribeEnFoco("01/01/2005");
                Pulsa(Qt::Key_Tab);
                ASSERT_EQ(EnFoco(), "dtpFin");
                EscribeEnFoco(v == TrasFechaIncompleta ? "29/02/2001" : "01/01/2004");
                ASSERT_NO_FATAL_FAILURE(Vuelve(v, d, fin));
                EscribeEnFoco(QString::fromLatin1(t.teclas));
                EXPECT_EQ(fin->text(), t.muestra);
                ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
            });
        }
    }
}

// The other dialogs with date boxes take a date retyped after a refusal as
// typed: in "Periodo del Representante" a "Final" before "Inicio" refused as
// "Periodo no valido", in "Pedimento Tramitado" a day that February 2001
// lacks; each is stored as typed again when its window is accepted.
TEST_F(Fechas, RepresentativePeriodStoresTheFinalRetypedAfterItsRefusal) {
    AlPasoHistAA();
    Modal([&](QDialog* r) {
        const char* datos[][2] = {{"txtNombre", "LUIS"},
                                  {"txtApPaterno", "MORA"},
                                  {"txtApMaterno", "SOTO"},
                                  {"txtCURP", "GAXR800101HDFRCS05"},
                                  {"txtRFC", "GAXR800101AB1"}};
        for (const auto& dato : datos) Teclea(Busca<plat::TextBox>(r, dato[0]), QString::fromLatin1(dato[1]));
        Modal([&](QDialog* d) {
            ActivaVentana(d);
            ASSERT_EQ(EnFoco(), "cmbNoAduana");
            Pulsa(Qt::Key_Down);
            ASSERT_NO_FATAL_FAILURE(TabHasta("dtpIni"));
            EscribeEnFoco("01/01/2005");
            Pulsa(Qt::Key_Tab);
            ASSERT_EQ(EnFoco(), "dtpFin");
            EscribeEnFoco("01/01/2004");
            ASSERT_NO_FATAL_FAILURE(Vuelve(TrasPeriodoNoValido, d, Busca<plat::DTPicker>(d, "dtpFin")));
            EscribeEnFoco("31/12/2005");
            ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
            EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
            EXPECT_FALSE(d->isVisible());
        });
        Clic(Busca<QPushButton>(r, "cmdNuevo"));
        Clic(Busca<QPushButton>(r, "cmdAceptar"));
    });
    Clic(M()->cmdAANuevo);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select FechaIni, FechaFin from Periodos_H_AA"), QStringList{"2005-01-01|2005-12-31"});
}

TEST_F(Fechas, DeclarationStoresItsDateRetypedAfterItsRefusal) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1);
        estado().shown.clear();
        Modal([&](QDialog* d) {
            auto* f = qobject_cast<frmPedTramitados*>(d);
            ASSERT_NE(f, nullptr);
            ASSERT_NO_FATAL_FAILURE(HastaFecha(f));
            EscribeEnFoco("29/02/2001");
            ASSERT_NO_FATAL_FAILURE(Vuelve(TrasFechaIncompleta, d, f->dtpFPed));
            EscribeEnFoco("15/03/2004");
            ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
            EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
            EXPECT_FALSE(d->isVisible());
        });
        Clic(a->cmdNuevoPed);
        Clic(a->cmdAceptar);
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Filas("select FechPedimento from Pedimentos_MM"), QStringList{"2004-03-15"});
}

// An incomplete "Inicio" stays as typed through Up, PageUp, Down, the wheel
// and the window hidden and shown, and is refused; typed whole again over the
// day offered and its month stepped down, it is stored as stepped. "Final"
// opens its calendar with Alt+Down (Esc closes it and keeps the date) and
// with F4, and the day chosen there is stored.
TEST_F(Fechas, MandataryPeriodStoresAStepOrACalendarDayAndNeverMendsAText) {
    AlPasoHistMM();
    M()->fgMandatarios->ClickRow(1);
    const QDate hoy = QDate::currentDate();
    Modal([&](QDialog* d) {
        HastaInicio(d);
        auto* ini = Busca<plat::DTPicker>(d, "dtpIni");
        auto* fin = Busca<plat::DTPicker>(d, "dtpFin");
        EscribeEnFoco("010120");
        Pulsa(Qt::Key_Up);
        Pulsa(Qt::Key_PageUp);
        Pulsa(Qt::Key_Down);
        Rueda(1);
        Rueda(-1);
        d->hide();
        ActivaVentana(d);
        EXPECT_EQ(EnFoco(), "dtpIni");
        EXPECT_EQ(ini->text(), "01/01/20");
        ClicEn(Busca<QPushButton>(d, "cmdAceptar"));
        ASSERT_EQ(Textos(), QStringList{kIncompleta});
        ASSERT_EQ(EnFoco(), "dtpIni");
        EXPECT_EQ(ini->text(), "01/01/20");
        estado().shown.clear();

        EscribeEnFoco("31/12/2000");
        Pulsa(Qt::Key_Left);
        Pulsa(Qt::Key_Down);
        EXPECT_EQ(ini->text(), "30/11/2000");

        Pulsa(Qt::Key_Tab);
        ASSERT_EQ(EnFoco(), "dtpFin");
        Pulsa(Qt::Key_Down, Qt::AltModifier);
        auto* calendario = qobject_cast<QFrame*>(QApplication::activePopupWidget());
        ASSERT_NE(calendario, nullptr) << "Alt+Down";
        EXPECT_TRUE(calendario->isAncestorOf(QApplication::focusWidget()));
        Pulsa(Qt::Key_Left);
        Pulsa(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(EnFoco(), "dtpFin");
        EXPECT_EQ(fin->Value(), hoy);
        Pulsa(Qt::Key_F4);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "F4";
        Pulsa(Qt::Key_Left);
        Pulsa(Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(EnFoco(), "dtpFin");
        EXPECT_EQ(fin->text(), hoy.addDays(-1).toString("dd/MM/yyyy"));
        ClicEn(Busca<QPushButton>(d, "cmdAceptar"));
        EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
        EXPECT_FALSE(d->isVisible());
    });
    Clic(M()->cmdMandNuevo);
    EXPECT_EQ(Consulta("select FechaIni, FechaFin from Periodos_H_MM"),
              QStringList{"2000-11-30|" + hoy.addDays(-1).toString(Qt::ISODate)});
}

// The declaration's date typed and left in each way; the declarations added
// are stored with the mandatary, each with the date its box showed.
TEST_F(Fechas, DeclarationStoresWhatItsDateShowsWhicheverWayItIsLeft) {
    Inicia3();
    QStringList guardadas;
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1);
        for (Salida salida : {Tab, ShiftTab, ClicAceptar, TeclaAceptar}) {
            for (const auto& t : kTextos) {
                SCOPED_TRACE(std::string(t.teclas) + " + " + Nombre(salida));
                estado().shown.clear();
                Modal([&](QDialog* d) {
                    auto* f = qobject_cast<frmPedTramitados*>(d);
                    ASSERT_NE(f, nullptr);
                    ASSERT_NO_FATAL_FAILURE(HastaFecha(f));
                    EscribeEnFoco(QString::fromLatin1(t.teclas));
                    DejaYAcepta(salida, f->cmdAceptar, "txtPedimento", "cmbAduana");
                    if (!t.guardada) return Rechazada(d, f->dtpFPed, t.muestra);
                    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
                    EXPECT_FALSE(d->isVisible());
                });
                Clic(a->cmdNuevoPed);
                if (t.guardada) guardadas << QString::fromLatin1(t.guardada);
            }
        }
        Clic(a->cmdAceptar);
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Filas("select FechPedimento from Pedimentos_MM order by rowid"), guardadas);
}

}  // namespace
