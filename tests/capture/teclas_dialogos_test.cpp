// Enter and Esc, pressed as a person presses them on the control that holds
// the focus: Enter presses the focused button and nothing else, Enter in a
// box leaves the dialog open with what was typed, and Esc does what the
// dialog's Cancelar does. What was stored is read through a second
// connection.
#include "Archivo.h"
#include "Historicos.h"

#include "capture/infofile/frmKey.h"
#include "capture/startup/frmInicio.h"
#include "support/Foco.h"

using namespace prueba;

namespace {

struct Tecla {
    Qt::Key key;
    Qt::KeyboardModifiers mod;
    const char* nombre;
};
// Return on the main keyboard and Enter on the keypad.
const Tecla kEnters[] = {{Qt::Key_Return, Qt::NoModifier, "Return"}, {Qt::Key_Enter, Qt::KeypadModifier, "Enter"}};
const Tecla kEsc = {Qt::Key_Escape, Qt::NoModifier, "Esc"};

// Keys pressed on the control that holds the keyboard focus: one of the
// table above, Enter, Esc.
using prueba::Pulsa;
void Pulsa(const Tecla& t) { Pulsa(t.key, t.mod); }
void Enter() { Pulsa(Qt::Key_Return); }
void Esc() { Pulsa(Qt::Key_Escape); }

// Each Enter in the focused control leaves the dialog open and the focus
// where it was; `igual` checks that nothing was added or stored.
void EntersNoHacenNada(QDialog* d, const std::function<void()>& igual) {
    const std::string foco = Foco();
    for (const Tecla& t : kEnters) {
        SCOPED_TRACE(std::string(t.nombre) + " in " + foco);
        Pulsa(t);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Foco(), foco);
        igual();
    }
}

// Leaves a dialog: Aceptar reached by Tab and pressed with `enter`, or Esc.
void Termina(QDialog* d, bool acepta, const Tecla& enter = kEnters[0]) {
    if (acepta) {
        TabHasta("cmdAceptar");
        Pulsa(enter);
    } else {
        Esc();
    }
    EXPECT_FALSE(d->isVisible());
}

// A period dialog: the first office chosen, Enter pressed in each list and
// date, then left as Termina leaves it.
void Periodo(QDialog* d, bool acepta, const std::function<void()>& igual) {
    TabHasta("cmbNoAduana");
    Pulsa(Qt::Key_Down);
    for (const char* control : {"cmbNoAduana", "cmbAduana", "dtpIni", "dtpFin"}) {
        TabHasta(control);
        EntersNoHacenNada(d, igual);
    }
    Termina(d, acepta);
}

QString Hoy() { return QDate::currentDate().toString(Qt::ISODate); }
QString HoyDMA() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
// The first office of the lists, ordered by name.
const QString kAcapulco = QStringLiteral("ACAPULCO, ACAPULCO DE JUAREZ, GUERRERO.");

class Teclas : public Historicos {
protected:
    // A modal window answered by `trabajo`. When it has closed, the keyboard
    // goes back to the window that opened it, as the window system gives it
    // back.
    void Ventana(std::function<void(QDialog*)> trabajo) {
        Modal([trabajo](QDialog* d) {
            QWidget* debajo = d->parentWidget() ? d->parentWidget()->window() : nullptr;
            trabajo(d);
            if (debajo) debajo->activateWindow();
        });
    }

    // The mandataries step on a stored agent, listing one stored mandatary of
    // type 1 who acted at office 20.
    void ConMandatario() {
        ASSERT_NO_FATAL_FAILURE(Inicia3());
        Guarda(kCURP1, 1, 1, 1, {1, 2}, {20});
        M()->Llena_Mandatarios(QString());
    }

    // The closed list of office numbers of an open dialog, reached by Tab and
    // typed into as a person types a number: the office whose number is typed
    // is chosen, whatever the list's order (by name), and its name follows
    // beside it; zeros typed before the number add nothing to it. Digits
    // typed at once are one number; after the keyboard's pause a number
    // starts afresh. Office 8 ends chosen.
    void EligeAduanasTecleando(QDialog* d) {
        auto* numeros = Busca<plat::ComboBox>(d, "cmbNoAduana");
        auto* nombres = Busca<plat::ComboBox>(d, "cmbAduana");
        const struct {
            const char* antes;  // chosen first
            const char* teclas;
            int aduana;
        } casos[] = {{nullptr, "85", 85}, {nullptr, "20", 20},  {nullptr, "5", 5},
                     {"22", "1", 1},      {"16", "7", 7},       {nullptr, "08", 8},
                     {"20", "085", 85},   {nullptr, "8", 8}};
        ASSERT_NO_FATAL_FAILURE(TabHasta("cmbNoAduana"));
        // The keyboard's pause between two searches, short for the test.
        struct Intervalo {
            const int antes = QApplication::keyboardInputInterval();
            Intervalo() { QApplication::setKeyboardInputInterval(250); }
            ~Intervalo() { QApplication::setKeyboardInputInterval(antes); }
        } intervalo;
        const auto pausa = [] { QTest::qWait(300); };
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.antes ? c.antes : "") + " then " + c.teclas);
            if (c.antes) {
                EscribeEnFoco(QString::fromLatin1(c.antes));
                ASSERT_EQ(numeros->Text().trimmed(), QString::fromLatin1(c.antes));
                pausa();
            }
            EscribeEnFoco(QString::fromLatin1(c.teclas));
            EXPECT_EQ(Foco(), "cmbNoAduana");
            EXPECT_EQ(numeros->Text(), QStringLiteral(" %1").arg(c.aduana));
            EXPECT_EQ(nombres->Text(),
                      Valor("select Aduana from Aduanas where cveAduana = ?", {c.aduana}).toString());
            pausa();
        }
    }

    // Column 0 of a grid's data rows.
    static QStringList Numeros(const plat::FlexGrid* fg) {
        QStringList out;
        for (int r = 1; r < fg->Rows(); ++r) out << fg->TextMatrix(r, 0);
        return out;
    }
};

// The offices and declarations dialogs, opened by a click: Enter in their
// lists, date and box neither closes them nor drops what was chosen; Enter on
// their focused Aceptar adds the row, Esc adds nothing, and Enter on the
// mandatary dialog's Aceptar stores it all.
TEST_F(Teclas, OfficeAndDeclarationDialogsKeepWhatWasTypedUntilAceptar) {
    ASSERT_NO_FATAL_FAILURE(ConMandatario());
    Edita(1, [&](frmApoderado* a) {
        ASSERT_EQ(Foco(), "cmbMandato");
        Pulsa(Qt::Key_Tab);
        ASSERT_EQ(Foco(), "txtNombre");
        EscribeEnFoco("BEATRIZ");
        EntersNoHacenNada(a, [&] { EXPECT_EQ(Valor("select Nombre from Mandatarios").toString(), "ANA"); });

        // An office: Esc in the open list closes the list alone, the next
        // Esc the dialog, with nothing added.
        Ventana([&](QDialog* d) {
            ASSERT_EQ(Foco(), "cmdAceptar");
            TabHasta("cmbNoAduana");
            Pulsa(Qt::Key_Down);
            auto* lista = Busca<QComboBox>(d, "cmbNoAduana");
            Pulsa(Qt::Key_F4);
            EXPECT_TRUE(lista->view()->isVisible());
            Esc();
            EXPECT_FALSE(lista->view()->isVisible());
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(lista->currentText(), " 1");
            Esc();
            EXPECT_FALSE(d->isVisible());
        });
        Clic(a->cmdNuevaAduana);
        EXPECT_EQ(Numeros(a->fgAduanasAct), QStringList{" 20"});

        Ventana([&](QDialog* d) {
            TabHasta("cmbNoAduana");
            Pulsa(Qt::Key_Down);
            const auto igual = [&] { EXPECT_EQ(Numeros(a->fgAduanasAct), QStringList{" 20"}); };
            EntersNoHacenNada(d, igual);
            TabHasta("cmbAduana");
            EntersNoHacenNada(d, igual);
            Termina(d, true);
        });
        Clic(a->cmdNuevaAduana);
        EXPECT_EQ(Numeros(a->fgAduanasAct), (QStringList{" 20", " 1"}));

        // A declaration of office 1: Esc drops it, Enter on Aceptar adds it.
        for (const bool acepta : {false, true}) {
            Ventana([&](QDialog* d) {
                ASSERT_EQ(Foco(), "cmdAceptar");
                TabHasta("cmbNoAduana");
                Pulsa(Qt::Key_Down);
                const auto igual = [&] { EXPECT_EQ(a->fgPedTramitados->Rows(), 1); };
                for (const char* control : {"cmbNoAduana", "cmbAduana", "dtpFPed"}) {
                    TabHasta(control);
                    EntersNoHacenNada(d, igual);
                }
                TabHasta("txtPedimento");
                EscribeEnFoco("1234567");
                EntersNoHacenNada(d, igual);
                Termina(d, acepta, kEnters[1]);
            });
            Clic(a->cmdNuevoPed);
            EXPECT_EQ(a->fgPedTramitados->Rows(), acepta ? 2 : 1);
        }
        EXPECT_EQ(Filas(a->fgPedTramitados), QStringList{" 1|" + kAcapulco + "|1234567|" + HoyDMA()});

        TabHasta("cmdAceptar");
        Enter();
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(gRespuesta, "A");
    EXPECT_EQ(Consulta("select CURP, Nombre from Mandatarios"), QStringList{kCURP1 + "|BEATRIZ"});
    EXPECT_EQ(Consulta("select NoAduana from Aduanas_MM order by rowid"), (QStringList{"20", "1"}));
    EXPECT_EQ(Consulta("select NoAduana, NoPedimento, FechPedimento from Pedimentos_MM"),
              QStringList{"1|1234567|" + Hoy()});
}

// The closed list of office numbers, typed into as a person types a number:
// the office of that number is chosen and its name follows beside it, in the
// offices dialog and in the declarations dialog, and Aceptar stores them.
TEST_F(Teclas, AnOfficeIsChosenByTypingItsNumber) {
    ASSERT_NO_FATAL_FAILURE(ConMandatario());
    Edita(1, [&](frmApoderado* a) {
        Ventana([&](QDialog* d) {
            TabHasta("cmbNoAduana");
            EscribeEnFoco("16");
            EXPECT_EQ(Foco(), "cmbNoAduana");
            EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbNoAduana")->Text(), " 16");
            EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbAduana")->Text(), kAduanaManzanillo);
            Termina(d, true);
        });
        Clic(a->cmdNuevaAduana);
        EXPECT_EQ(Numeros(a->fgAduanasAct), (QStringList{" 20", " 16"}));

        Ventana([&](QDialog* d) {
            TabHasta("cmbNoAduana");
            EscribeEnFoco("20");
            EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbNoAduana")->Text(), " 20");
            EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbAduana")->Text(), kAduanaMexico);
            TabHasta("txtPedimento");
            EscribeEnFoco("1234567");
            Termina(d, true);
        });
        Clic(a->cmdNuevoPed);
        EXPECT_EQ(Filas(a->fgPedTramitados), QStringList{" 20|" + kAduanaMexico + "|1234567|" + HoyDMA()});

        TabHasta("cmdAceptar");
        Enter();
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select NoAduana from Aduanas_MM order by rowid"), (QStringList{"20", "16"}));
    EXPECT_EQ(Consulta("select NoAduana, NoPedimento, FechPedimento from Pedimentos_MM"),
              QStringList{"20|1234567|" + Hoy()});
}

// In the lists of office numbers of "Aduana donde Actuó" and "Pedimento
// Tramitado", typed digits choose the office of that number: "8" is office
// 8, not the 85 listed first.
TEST_F(Teclas, TheMandataryDialogsOfficeListsChooseTheNumberTyped) {
    ASSERT_NO_FATAL_FAILURE(ConMandatario());
    Edita(1, [&](frmApoderado* a) {
        Ventana([&](QDialog* d) {
            ASSERT_NO_FATAL_FAILURE(EligeAduanasTecleando(d));
            Termina(d, true);
        });
        Clic(a->cmdNuevaAduana);
        EXPECT_EQ(Numeros(a->fgAduanasAct), (QStringList{" 20", " 8"}));
        Ventana([&](QDialog* d) {
            ASSERT_NO_FATAL_FAILURE(EligeAduanasTecleando(d));
            Termina(d, false);
        });
        Clic(a->cmdNuevoPed);
        TabHasta("cmdAceptar");
        Enter();
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select NoAduana from Aduanas_MM order by rowid"), (QStringList{"20", "8"}));
}

// Digits typed on the numeric keypad choose the office as the main keys do,
// in a list where nothing was chosen yet: "08" on the keypad is office 8 in
// "Aduana donde Actuó", and Aceptar lists and stores office 8; "20" is office
// 20 in "Pedimento Tramitado".
TEST_F(Teclas, OfficeListsTakeTheNumberTypedOnTheKeypad) {
    ASSERT_NO_FATAL_FAILURE(ConMandatario());
    Edita(1, [&](frmApoderado* a) {
        const struct {
            QPushButton* abre;
            const char* teclas;
            int aduana;
        } casos[] = {{a->cmdNuevaAduana, "08", 8}, {a->cmdNuevoPed, "20", 20}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.teclas);
            Ventana([&](QDialog* d) {
                auto* numeros = Busca<plat::ComboBox>(d, "cmbNoAduana");
                ASSERT_EQ(numeros->Text(), "");
                ASSERT_NO_FATAL_FAILURE(TabHasta("cmbNoAduana"));
                TecleaEn(Teclado::Numerico, QString::fromLatin1(c.teclas));
                EXPECT_EQ(Foco(), "cmbNoAduana");
                EXPECT_EQ(numeros->Text(), QStringLiteral(" %1").arg(c.aduana));
                EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbAduana")->Text(),
                          Valor("select Aduana from Aduanas where cveAduana = ?", {c.aduana}).toString());
                Termina(d, true);
            });
            Clic(c.abre);
        }
        EXPECT_EQ(Numeros(a->fgAduanasAct), (QStringList{" 20", " 8"}));
        EXPECT_EQ(Numeros(a->fgPedTramitados), QStringList{" 20"});
        TabHasta("cmdAceptar");
        Enter();
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select NoAduana from Aduanas_MM order by rowid"), (QStringList{"20", "8"}));
    EXPECT_EQ(Consulta("select NoAduana from Pedimentos_MM"), QStringList{"20"});
}

// So in "Periodo Mandatario" and "Periodo del Representante": the period is
// stored with the office typed.
TEST_F(Teclas, ThePeriodDialogsOfficeListsChooseTheNumberTyped) {
    AlPasoHistMM();
    M()->fgMandatarios->ClickRow(1);
    Ventana([&](QDialog* d) {
        ActivaVentana(d);
        ASSERT_EQ(Foco(), "txtPatente");
        EscribeEnFoco("12");
        ASSERT_NO_FATAL_FAILURE(EligeAduanasTecleando(d));
        Termina(d, true);
    });
    Clic(M()->cmdMandNuevo);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select NoAduana, Patente_MM from Periodos_H_MM"), QStringList{"8|12"});

    Atras();
    ASSERT_EQ(M()->Paso, kPasoHistAA);
    Ventana([&](QDialog* r) {
        Ventana([&](QDialog* d) {
            ASSERT_NO_FATAL_FAILURE(EligeAduanasTecleando(d));
            Termina(d, true);
        });
        Clic(Busca<QPushButton>(r, "cmdNuevo"));
        EXPECT_EQ(Numeros(Busca<plat::FlexGrid>(r, "fgAA_Periodos")), QStringList{" 8"});
        Esc();
    });
    Clic(M()->cmdAANuevo);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

// A box that a refusal sends the user back to offers its whole text, also
// when it held the focus all along, so that what is typed once the message
// is closed replaces what was refused. In "Datos del Representante" an RFC
// and a CURP refused at Alt+A are typed again and stored as typed again; on
// step 1 of the main window, the patente, CURP and RFC refused at "Siguiente >".
TEST_F(Teclas, ARefusedBoxIsTypedOverOnceItsMessageIsClosed) {
    AlPasoHistAA();
    const QString curp = "GAXR800101HDFRCS05";
    const QString rfc = "GAXR800101AB1";
    Ventana([&](QDialog* r) {
        Ventana([&](QDialog* d) {
            TabHasta("cmbNoAduana");
            Pulsa(Qt::Key_Down);
            Termina(d, true);
        });
        Clic(Busca<QPushButton>(r, "cmdNuevo"));
        ASSERT_NO_FATAL_FAILURE(ActivaVentana(r));
        ASSERT_NO_FATAL_FAILURE(TabHasta("txtNombre"));
        for (const char* texto : {"LUIS", "MORA", "VEGA", "QQ"}) {
            EscribeEnFoco(QString::fromLatin1(texto));
            Pulsa(Qt::Key_Tab);
        }
        ASSERT_EQ(Foco(), "txtRFC");
        EscribeEnFoco("ZZ");
        // The messages come in the order of the edition's checks.
        const QMap<QString, QPair<QString, QString>> cajas = {{"RFC no valido", {"txtRFC", rfc}},
                                                             {"CURP no valido", {"txtCURP", curp}}};
        QStringList vistos;
        for (int i = 0; i < 3; ++i) {
            ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
            if (!r->isVisible()) break;
            ASSERT_EQ(Textos().size(), 1);
            const QString mensaje = Textos().first();
            ASSERT_TRUE(cajas.contains(mensaje)) << mensaje.toStdString();
            vistos << mensaje;
            estado().shown.clear();
            ASSERT_NO_FATAL_FAILURE(CierraMensaje(r));
            const auto [caja, texto] = cajas[mensaje];
            ASSERT_EQ(Foco(), caja.toStdString());
            auto* box = Busca<plat::TextBox>(r, caja);
            EXPECT_EQ(box->selectedText(), box->text());
            EscribeEnFoco(texto);
            EXPECT_EQ(box->text(), texto);
        }
        EXPECT_FALSE(r->isVisible());
        vistos.sort();
        EXPECT_EQ(vistos, (QStringList{"CURP no valido", "RFC no valido"}));
    });
    Clic(M()->cmdAANuevo);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select RFC, CURP, Nombre from Historico_AA"), QStringList{rfc + "|" + curp + "|LUIS"});

    // Step 1, back on the main window: each refused box typed over.
    Atras();
    Atras();
    ASSERT_EQ(M()->Paso, 1);
    const struct {
        const char* caja;
        const char* mala;
        const char* mensaje;
        const char* buena;
    } pasos[] = {{"txtPatente", "0", "No de Patente invalido", "3210"},
                 {"txtAACURP", "QQ", "Formato de CURP incorrecto", "PELJ700101HDFRPN01"},
                 {"txtAARFC", "ZZ", "Formato de RFC incorrecto", "PELJ700101AB1"}};
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.caja);
        Escribe(p.caja, QString::fromLatin1(p.mala));
        estado().shown.clear();
        Siguiente();
        ASSERT_EQ(Textos(), QStringList{p.mensaje});
        ASSERT_NO_FATAL_FAILURE(CierraMensaje(M()));
        ASSERT_EQ(Foco(), p.caja);
        EscribeEnFoco(QString::fromLatin1(p.buena));
        EXPECT_EQ(Caja(p.caja)->text(), p.buena);
    }
    estado().shown.clear();
    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select Patente, CURP, RFC from AA"), QStringList{"3210|PELJ700101HDFRPN01|PELJ700101AB1"});
}

// Esc in the mandatary dialog is its Cancelar: the answer is "C" and what was
// typed is not stored.
TEST_F(Teclas, EscInTheMandataryDialogIsCancelar) {
    Inicia3();
    Guarda(kCURP1, 2);
    M()->Llena_Mandatarios(QString());
    const std::string antes = Foto();
    gRespuesta = "A";
    Edita(1, [&](frmApoderado* a) {
        Pulsa(Qt::Key_Tab);
        EscribeEnFoco("BEATRIZ");
        Esc();
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_EQ(gRespuesta, "C");
    EXPECT_EQ(Foto(), antes);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

// The history dialogs, opened by a click: Enter in their boxes, lists and
// dates stores nothing and keeps them open, Enter on a focused Aceptar
// presses it, and Esc cancels.
TEST_F(Teclas, HistoryDialogsStoreOnEnterOnAceptarOnly) {
    AlPasoHistAA();
    const QString curp = "MOVL700101HDFRGS01";

    // A past representative with one period; Esc drops a second period.
    Ventana([&](QDialog* d) {
        auto* periodos = Busca<plat::FlexGrid>(d, "fgAA_Periodos");
        ASSERT_EQ(Foco(), "txtNombre");
        for (const QString& texto : {QString("LUIS"), QString("MORA"), QString("VEGA"), curp, QString("MOVL700101AB1")}) {
            EscribeEnFoco(texto);
            EntersNoHacenNada(d, [&] { EXPECT_EQ(Cuenta("Historico_AA"), 0); });
            Pulsa(Qt::Key_Tab);
        }
        for (const bool acepta : {true, false}) {
            Ventana([&](QDialog* p) {
                ASSERT_EQ(Foco(), "cmbNoAduana");
                Periodo(p, acepta, [&] { EXPECT_EQ(periodos->Rows(), acepta ? 1 : 2); });
            });
            Clic(Busca<QPushButton>(d, "cmdNuevo"));
        }
        EXPECT_EQ(Filas(periodos), QStringList{" 1|" + kAcapulco + "|" + HoyDMA() + "|" + HoyDMA()});
        EXPECT_EQ(Cuenta("Historico_AA"), 0);
        TabHasta("cmdAceptar");
        Pulsa(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(d->isVisible());
    });
    Clic(M()->cmdAANuevo);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select CURP, RFC, Nombre, ApPaterno, ApMaterno from Historico_AA"),
              QStringList{curp + "|MOVL700101AB1|LUIS|MORA|VEGA"});
    EXPECT_EQ(Consulta("select CURP, NoAduana, FechaIni, FechaFin from Periodos_H_AA"),
              QStringList{curp + "|1|" + Hoy() + "|" + Hoy()});

    // Esc in the statement of no history writes nothing.
    if (!kEdicion30) {
        const std::string antes = Foto();
        Ventana([](QDialog* d) {
            ASSERT_EQ(Foco(), "cmdAceptar");
            Esc();
            EXPECT_FALSE(d->isVisible());
        });
        Clic(M()->cmdSinHistAA);
        EXPECT_EQ(Foto(), antes);
    }

    // On to the mandataries' history: one period of the mandatary with
    // another agent; Esc stores none.
    Siguiente();
    ASSERT_EQ(M()->Paso, kPasoHistMM) << Textos().join(" | ").toStdString();
    for (const bool acepta : {false, true}) {
        // The list is filled again whenever the dialog closes.
        M()->fgMandatarios->ClickRow(1);
        Ventana([&](QDialog* d) {
            ASSERT_EQ(Foco(), "txtPatente");
            EscribeEnFoco("3999");
            const auto igual = [&] { EXPECT_EQ(Cuenta("Periodos_H_MM"), 0); };
            EntersNoHacenNada(d, igual);
            Periodo(d, acepta, igual);
        });
        Clic(M()->cmdMandNuevo);
    }
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Consulta("select CURP, NoAduana, Patente_MM, FechaIni, FechaFin from Periodos_H_MM"),
              QStringList{CurpMandatario(1) + "|1|3999|" + Hoy() + "|" + Hoy()});
}

// Enter on a focused button of the main window presses it; Enter in a box
// presses nothing. The start window and the help window close on Enter on
// their one button and on Esc.
TEST_F(Teclas, MainWindowStartWindowAndHelpWindow) {
    for (const Tecla& t : {kEsc, kEnters[0]}) {
        SCOPED_TRACE(t.nombre);
        frmInicio inicio;
        inicio.show();
        ASSERT_EQ(Foco(), "cmdInicio");
        Pulsa(t);
        EXPECT_FALSE(inicio.isVisible());
    }
    Inicia();

    ASSERT_EQ(Foco(), "txtPatente");
    EscribeEnFoco("1234");
    for (const Tecla& t : kEnters) Pulsa(t);
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();

    TabHasta("cmdSiguiente");
    Enter();
    EXPECT_EQ(M()->Paso, 1);
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_EQ(Mostrados()[0].text.toStdString(), "El Nombre no puede estar vacio");

    if (!kEdicion30) {
        TabHasta("cmdDudas");
        for (const Tecla& t : {kEnters[1], kEsc}) {
            SCOPED_TRACE(t.nombre);
            Ventana([&](QDialog* d) {
                ASSERT_EQ(Foco(), "cmdAceptar");
                Pulsa(t);
                EXPECT_FALSE(d->isVisible());
            });
            Pulsa(kEnters[1]);
        }
    }

    estado().shown.clear();
    TabHasta("cmdSalir");
    Responde(plat::Respuesta::Cancelar);
    Pulsa(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(Mostrados().size(), 1u);
    EXPECT_EQ(Mostrados()[0].text,
              QString::fromUtf8("¿Desea salir de la aplicación?, aun no a generado el archivo de información"));
    EXPECT_EQ(estado().ended, 0);
}

// ------------------------------------------------------------ the key dialog

class TeclasLlave : public ConArchivo {};

// A file signed earlier lies in ENVIO. Esc in the key dialog is Cancelar: the
// signing stops, nothing is written, and the exit hands nothing to the
// cleaner. Enter in the password box presses nothing.
TEST_F(TeclasLlave, EscStopsTheSigningAndLeavesASignedFileAlone) {
    IniciaAgente();
    // A library that refuses the key, as the signing library refuses none.
    FirmaLib::Biblioteca() = Falsa("firma_2");
    QDir().mkpath(Ruta("ENVIO"));
    const QByteArray firmado = "501|1234|1111111||||||||1234\r\n800|1111111|1|\r\nFIRMA|QUJDRA==\r\n";
    Guarda(Info(), firmado);
    gArchivoLlave = "/llaves/anterior.key";
    gContrasena = "anterior";

    Responde(plat::Respuesta::Aceptar);
    Modal([&](QDialog* d) {
        auto* llave = qobject_cast<frmKey*>(d);
        ASSERT_NE(llave, nullptr);
        ASSERT_EQ(Foco(), "cmdBuscar");
        EligeArchivo("/llaves/PELJ700101AB1.key");
        Enter();
        EXPECT_EQ(llave->txtLlave->text(), "/llaves/PELJ700101AB1.key");
        TabHasta("txtPassword");
        EscribeEnFoco("secreto");
        EntersNoHacenNada(d, [] { EXPECT_EQ(gRespLlave, ""); });
        Esc();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(M()->Genera_archivo(), 0);
    EXPECT_EQ(gRespLlave, "C");
    EXPECT_EQ(gArchivoLlave, "");
    EXPECT_EQ(gContrasena, "");
    EXPECT_EQ(gEstadoFirma, 0);
    EXPECT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Envio(), QStringList{"1234.txt"});
    EXPECT_EQ(Contenido(Info()), firmado);

    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdSalir);
    EXPECT_EQ(estado().ended, 1);
    EXPECT_TRUE(estado().started.empty());
    EXPECT_EQ(Envio(), QStringList{"1234.txt"});
    EXPECT_EQ(Contenido(Info()), firmado);
}

}  // namespace
