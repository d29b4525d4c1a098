// A whole declaration captured with the keyboard alone, as a person who never
// touches the mouse captures it: every key goes to the control that holds the
// focus of the window on top, Tab and Shift+Tab move on, a closed list is
// chosen in by typing the start of an entry or by Down, a grid's row is picked
// with the arrows, Enter presses the focused button (or Alt and its letter
// presses it from a box), and each window that closes gives the keyboard back
// to the one beneath. A date refused (a period that ends before it starts, a
// day without its year) is typed again over what its box shows once the
// message is closed. The file dialogs and the questions are answered through
// the platform's hooks, as the platform's own windows would answer them. At
// the end every stored row is what was typed, dates included, and the signed
// information file lists them.
#include "Archivo.h"
#include "Historicos.h"
#include "support/Foco.h"

#include "capture/Ajustes.h"
#include "platform/Conversion.h"

#include <QDir>
#include <QPointer>
#include <functional>

using namespace prueba;

namespace {

// The focused control must be `nombre`, in view, so that the person sees
// what he types.
void EnFoco(const std::string& nombre) {
    ASSERT_EQ(Foco(), nombre);
    QWidget* w = QApplication::focusWidget();
    while (w->objectName().isEmpty()) w = w->parentWidget();
    EXPECT_FALSE(w->visibleRegion().isEmpty()) << nombre << " is out of view";
}

// The keys typed into the focused control, which must be `nombre`, and Tab
// on to the next one.
void Llena(const QString& nombre, const QString& teclas) {
    ASSERT_NO_FATAL_FAILURE(EnFoco(nombre.toStdString()));
    if (!teclas.isEmpty()) {
        ASSERT_NO_FATAL_FAILURE(EscribeEnFoco(teclas));
    }
    ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Tab));
}

// The start of an entry typed into the focused closed list, which must be
// `nombre`, chooses the entry `elegida`; Tab goes on to the next control.
void EligeEn(const QString& nombre, const QString& teclas, const QString& elegida) {
    ASSERT_NO_FATAL_FAILURE(EnFoco(nombre.toStdString()));
    auto* lista = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(lista, nullptr);
    ASSERT_NO_FATAL_FAILURE(EscribeEnFoco(teclas));
    EXPECT_EQ(lista->currentText(), elegida) << "typed " << teclas.toStdString();
    ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Tab));
}

// The keys typed into the focused control, which must be `nombre`, and then
// Alt+A, the accelerator of its window's Aceptar, pressed there.
void AceptaDesde(const QString& nombre, const QString& teclas) {
    ASSERT_NO_FATAL_FAILURE(EnFoco(nombre.toStdString()));
    ASSERT_NO_FATAL_FAILURE(EscribeEnFoco(teclas));
    ASSERT_NO_FATAL_FAILURE(Acelerador(Qt::Key_A));
}

// Enter on the focused button, which must be `nombre`.
void Presiona(const std::string& nombre) {
    ASSERT_NO_FATAL_FAILURE(EnFoco(nombre));
    ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Return));
}

// Tab (Shift+Tab when `atras`) on to the button `nombre`, and Enter on it.
void Alcanza(const std::string& nombre, bool atras = false) {
    ASSERT_NO_FATAL_FAILURE(TabHasta(nombre, atras));
    ASSERT_NO_FATAL_FAILURE(Presiona(nombre));
}

// One address as it is typed, and as its row then stores it.
struct Direccion {
    QString calle, noExt, noInt, colonia;
    QString estadoTeclas, estado, cveEstado;
    QString municipioTeclas, municipio;
    int cveMunicipio;
    QString cp, telefono, fax;

    // EntFed, MDeleg, Calle, NoExt, NoInt, Colonia, CP, Telefono, Fax.
    QString Fila() const {
        return QStringList{cveEstado, QString::number(cveMunicipio), calle, noExt, noInt, colonia, cp, telefono, fax}
            .join(u'|');
    }
};

// The block of a prefix ("" for the mandatary's particular address), field by
// field in its keyboard order, from its street on.
void TecleaDomicilio(const QString& p, const Direccion& d) {
    ASSERT_NO_FATAL_FAILURE(Llena("txt" + p + "Calle", d.calle));
    ASSERT_NO_FATAL_FAILURE(Llena("txt" + p + "NoExt", d.noExt));
    ASSERT_NO_FATAL_FAILURE(Llena("txt" + p + "NoInt", d.noInt));
    ASSERT_NO_FATAL_FAILURE(Llena("txt" + p + "Colonia", d.colonia));
    ASSERT_NO_FATAL_FAILURE(EligeEn("cmb" + p + "EntFed", d.estadoTeclas, d.estado));
    ASSERT_NO_FATAL_FAILURE(EligeEn("cmb" + p + "MDeleg", d.municipioTeclas, d.municipio));
    ASSERT_NO_FATAL_FAILURE(Llena("txt" + p + "CP", d.cp));
    ASSERT_NO_FATAL_FAILURE(Llena("txt" + p + "Telefono", d.telefono));
    ASSERT_NO_FATAL_FAILURE(Llena("txt" + p + "Fax", d.fax));
}

const Direccion kFiscal = {"AV JUAREZ 10", "10", "", "CENTRO", "CIUDAD", kCdMx, "09", "CUAUHT", kCuauhtemoc, 15,
                           "06000", "5551234567", "5551234568"};
const Direccion kOir = {"CALLE 5 DE MAYO", "22", "B", "AMERICANA", "JALISCO", kJalisco, "14", "GUADALAJARA",
                        kGuadalajara, 39, "44160", "3331234567", "3331234568"};
const Direccion kV0 = {"AEROPUERTO", "S/N", "", "PENON", "CIUDAD", kCdMx, "09", "VENUSTIANO", "Venustiano Carranza",
                       17, "15620", "5557000001", "5557000002"};
const Direccion kV1 = {"PUERTO 1", "1", "A", "PLAYA", "JALISCO", kJalisco, "14", "ZAPOPAN", "Zapopan", 120, "45100",
                       "3330000001", "3330000002"};
const Direccion kV2 = {"GARITA 2", "2", "", "OTAY", "CIUDAD", kCdMx, "09", "TLALPAN", "Tlalpan", 12, "14000",
                       "5550000003", "5550000004"};
const Direccion kPedroParticular = {"HIDALGO 5", "5", "3", "CENTRO", "JALISCO", kJalisco, "14", "ZAPOPAN", "Zapopan",
                                    120, "45000", "3331112222", "3331113333"};
const Direccion kPedroFiscal = {"REFORMA 222", "222", "", "JUAREZ", "CIUDAD", kCdMx, "09", "CUAUHT", kCuauhtemoc, 15,
                                "06600", "5552223333", "5552224444"};
const Direccion kAnaParticular = {"PINO 8", "8", "", "DEL VALLE", "CIUDAD", kCdMx, "09", "BENITO",
                                  QString::fromUtf8("Benito Juárez"), 14, "03100", "5553334444", "5553335555"};
const Direccion kAnaFiscal = {"INSURGENTES 300", "300", "12", "ROMA", "CIUDAD", kCdMx, "09", "CUAUHT", kCuauhtemoc, 15,
                              "06700", "5554445555", "5554446666"};

// The representative of the agent's history, his second surname typed in
// small letters.
const QString kCurpRep = QStringLiteral("MOVL700101HDFRGS01");
const QString kRfcRep = QStringLiteral("MOVL700101AB1");
const QString kMunoz = QString::fromUtf8("MUÑOZ");

const QString kIncompleta = QStringLiteral("Fecha incompleta o no valida, capture dd/mm/aaaa");

class SoloTeclado : public Historicos {
protected:
    void SetUp() override {
        Historicos::SetUp();
        // The shipped signing library, found beside the programs.
        FirmaLib::Reinicia();
        ASSERT_EQ(FirmaLib::Biblioteca(), "libmelvix32.so");
    }
    void TearDown() override {
        Historicos::TearDown();
        FirmaLib::Reinicia();
    }

    // A modal window worked with the keys: it comes up as the window on top,
    // `trabajo` types into it, and once it has closed the keyboard goes back
    // to the window beneath, as the window system gives it back, and there to
    // the control that opened it (a window held still has none).
    void Ventana(const QString& nombre, std::function<void(QDialog*)> trabajo) {
        Modal([nombre, trabajo](QDialog* d) {
            ASSERT_EQ(d->objectName(), nombre);
            QWidget* debajo = d->parentWidget()->window();
            const QPointer<QWidget> opener = debajo->focusWidget();
            ActivaVentana(d);
            trabajo(d);
            EXPECT_FALSE(d->isVisible()) << nombre.toStdString() << " stayed open";
            ActivaVentana(debajo);
            if (opener) {
                EXPECT_EQ(QApplication::focusWidget(), opener.data()) << "after " << nombre.toStdString();
            }
        });
    }

    void SinMensajes() { EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString(); }

    // A refusal in window `d`: its one message `mensaje`, closed by Enter as
    // on the screen, and the keyboard back in `d` on the control `nombre`.
    void Rechazo(QDialog* d, const QString& mensaje, const std::string& nombre) {
        EXPECT_EQ(Textos(), QStringList{mensaje});
        estado().shown.clear();
        ASSERT_NO_FATAL_FAILURE(CierraMensaje(d));
        ASSERT_NO_FATAL_FAILURE(EnFoco(nombre));
    }

    // The requirement file of a mandatary, where the file dialog finds it.
    QString Req(const QString& rfc) { return Ruta("req/" + rfc + ".req"); }

    // Step 1, from the patente to the last address, each field left by Tab.
    void PasoAgente() {
        ASSERT_NO_FATAL_FAILURE(Llena("txtPatente", "1234"));
        ASSERT_NO_FATAL_FAILURE(Llena("txtAANombre", "JUAN"));
        ASSERT_NO_FATAL_FAILURE(Llena("txtAAApPat", "PEREZ"));
        ASSERT_NO_FATAL_FAILURE(Llena("txtAAApMat", "LOPEZ"));
        ASSERT_NO_FATAL_FAILURE(Llena("txtAARFC", kRFC));
        ASSERT_NO_FATAL_FAILURE(Llena("txtAACURP", kCURP));
        if (kEdicion30) {
            ASSERT_NO_FATAL_FAILURE(EligeEn("cmbAAAduanaA", "MEXICO", kAduanaMexico));
            ASSERT_NO_FATAL_FAILURE(TecleaDomicilio("Fiscal", kFiscal));
            ASSERT_NO_FATAL_FAILURE(TecleaDomicilio("OirR", kOir));
        } else {
            ASSERT_NO_FATAL_FAILURE(TecleaDomicilio("Fiscal", kFiscal));
            ASSERT_NO_FATAL_FAILURE(TecleaDomicilio("OirR", kOir));
            ASSERT_NO_FATAL_FAILURE(EligeEn("cmbAAAduanaA", "MEXICO", kAduanaMexico));
            ASSERT_NO_FATAL_FAILURE(Llena("txtNoAduanasAut", "2"));
            ASSERT_NO_FATAL_FAILURE(TecleaDomicilio("V0", kV0));
        }
        // The last field hands over to the step buttons.
        ASSERT_NO_FATAL_FAILURE(Presiona("cmdSiguiente"));
        SinMensajes();
    }

    // Step 2: the two additional offices, each with its address.
    void PasoAduanas() {
        ASSERT_EQ(M()->Paso, 2);
        ASSERT_NO_FATAL_FAILURE(TabHasta("cmbAduana1"));
        ASSERT_NO_FATAL_FAILURE(EligeEn("cmbAduana1", "MANZANILLO", kAduanaManzanillo));
        ASSERT_NO_FATAL_FAILURE(TecleaDomicilio("V1", kV1));
        ASSERT_NO_FATAL_FAILURE(EligeEn("cmbAduana2", "TIJUANA", kAduanaTijuana));
        ASSERT_NO_FATAL_FAILURE(TecleaDomicilio("V2", kV2));
        // The third office is not offered.
        ASSERT_NO_FATAL_FAILURE(Alcanza("cmdSiguiente"));
        SinMensajes();
    }

    // A mandatary typed into his dialog, from its list of types on: the type
    // by Down presses in the list, the names, CURP and RFC, whether he
    // operates ("Si" set by Space, "No" reached by an arrow first), both
    // addresses, and his requirement file chosen by Enter on Buscar...
    void Mandatario(int tipo, const QStringList& nombres, const QString& curp, const QString& rfc, bool operando,
                    const Direccion& particular, const Direccion& fiscal) {
        ASSERT_NO_FATAL_FAILURE(EnFoco("cmbMandato"));
        for (int i = 0; i < tipo; ++i) ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Down));
        ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Tab));
        ASSERT_NO_FATAL_FAILURE(Llena("txtNombre", nombres.value(0)));
        ASSERT_NO_FATAL_FAILURE(Llena("txtApPaterno", nombres.value(1)));
        ASSERT_NO_FATAL_FAILURE(Llena("txtApMaterno", nombres.value(2)));
        ASSERT_NO_FATAL_FAILURE(Llena("txtCURP", curp));
        ASSERT_NO_FATAL_FAILURE(Llena("txtRFC", rfc));
        ASSERT_NO_FATAL_FAILURE(EnFoco("optSi"));
        if (!operando) {
            ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Right));
            ASSERT_NO_FATAL_FAILURE(EnFoco("optNo"));
        }
        ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Space));
        ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Tab));
        ASSERT_NO_FATAL_FAILURE(TecleaDomicilio("", particular));
        ASSERT_NO_FATAL_FAILURE(TecleaDomicilio("Fiscal", fiscal));
        EligeArchivo(Req(rfc));
        ASSERT_NO_FATAL_FAILURE(Presiona("cmdBuscar"));
    }

    // Step 3: "Nuevo" by Enter, twice: a mandatary of type 1 with two offices
    // and one declaration, not operating, and one of type 2, operating,
    // accredited by examination.
    void PasoMandatarios() {
        ASSERT_NO_FATAL_FAILURE(TabHasta("cmdNuevo"));
        Ventana("frmApoderado", [this](QDialog*) {
            ASSERT_NO_FATAL_FAILURE(
                Mandatario(1, {"PEDRO", "GOMEZ", "MORA"}, kCURP2, kRFC2, false, kPedroParticular, kPedroFiscal));
            ASSERT_NO_FATAL_FAILURE(TabHasta("cmdNuevaAduana"));
            // An office chosen by its name, another by Down in the numbers.
            Ventana("frmAduanaAct", [](QDialog*) {
                ASSERT_NO_FATAL_FAILURE(TabHasta("cmbAduana"));
                ASSERT_NO_FATAL_FAILURE(EligeEn("cmbAduana", "MEXICO", kAduanaMexico));
                ASSERT_NO_FATAL_FAILURE(Presiona("cmdAceptar"));
            });
            ASSERT_NO_FATAL_FAILURE(Presiona("cmdNuevaAduana"));
            Ventana("frmAduanaAct", [](QDialog*) {
                ASSERT_NO_FATAL_FAILURE(TabHasta("cmbNoAduana"));
                ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Down));
                ASSERT_NO_FATAL_FAILURE(Alcanza("cmdAceptar"));
            });
            ASSERT_NO_FATAL_FAILURE(Presiona("cmdNuevaAduana"));
            ASSERT_NO_FATAL_FAILURE(TabHasta("cmdNuevoPed"));
            Ventana("frmPedTramitados", [](QDialog*) {
                ASSERT_NO_FATAL_FAILURE(TabHasta("cmbAduana"));
                ASSERT_NO_FATAL_FAILURE(EligeEn("cmbAduana", "MEXICO", kAduanaMexico));
                ASSERT_NO_FATAL_FAILURE(Llena("dtpFPed", "05122000"));
                ASSERT_NO_FATAL_FAILURE(Llena("txtPedimento", "0012345"));
                ASSERT_NO_FATAL_FAILURE(Presiona("cmdAceptar"));
            });
            ASSERT_NO_FATAL_FAILURE(Presiona("cmdNuevoPed"));
            ASSERT_NO_FATAL_FAILURE(Alcanza("cmdAceptar"));
        });
        ASSERT_NO_FATAL_FAILURE(Presiona("cmdNuevo"));
        SinMensajes();
        ASSERT_EQ(gRespuesta, "A");

        Ventana("frmApoderado", [this](QDialog*) {
            ASSERT_NO_FATAL_FAILURE(
                Mandatario(2, {"ANA", "RUIZ", "SOTO"}, kCURP1, kRFC1, true, kAnaParticular, kAnaFiscal));
            // The accreditation stands after Cancelar.
            ASSERT_NO_FATAL_FAILURE(TabHasta("optNTCL"));
            ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Down));
            ASSERT_NO_FATAL_FAILURE(EnFoco("optExamen"));
            ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Space));
            ASSERT_NO_FATAL_FAILURE(Alcanza("cmdAceptar", true));
        });
        ASSERT_NO_FATAL_FAILURE(Presiona("cmdNuevo"));
        SinMensajes();
        ASSERT_EQ(gRespuesta, "A");
        EXPECT_EQ(Caption(), "Siguiente >");
        ASSERT_NO_FATAL_FAILURE(Alcanza("cmdSiguiente"));
        SinMensajes();
        ASSERT_EQ(M()->Paso, kPasoHistAA);
    }

    // Step 4: one past representative with one period, dates typed; the
    // first day typed without its year is refused, and typed again whole.
    void PasoHistAA() {
        ASSERT_NO_FATAL_FAILURE(TabHasta("cmdAANuevo"));
        Ventana("frmAgentes_Aduanales", [this](QDialog*) {
            ASSERT_NO_FATAL_FAILURE(Llena("txtNombre", "luis"));
            ASSERT_NO_FATAL_FAILURE(Llena("txtApPaterno", "MORA"));
            ASSERT_NO_FATAL_FAILURE(Llena("txtApMaterno", QString::fromUtf8("muñoz")));
            ASSERT_NO_FATAL_FAILURE(Llena("txtCURP", kCurpRep));
            ASSERT_NO_FATAL_FAILURE(Llena("txtRFC", kRfcRep));
            ASSERT_NO_FATAL_FAILURE(TabHasta("cmdNuevo"));
            // The office by its name, both days typed; the first day, typed
            // without its year, is refused and typed again.
            Ventana("frmPeriodo_Agente", [this](QDialog* d) {
                ASSERT_NO_FATAL_FAILURE(Llena("cmbNoAduana", ""));
                ASSERT_NO_FATAL_FAILURE(EligeEn("cmbAduana", "NUEVO", kAduanaLaredo));
                ASSERT_NO_FATAL_FAILURE(Llena("dtpIni", "15/1/"));
                ASSERT_NO_FATAL_FAILURE(Llena("dtpFin", "30/6/2003"));
                ASSERT_NO_FATAL_FAILURE(Presiona("cmdAceptar"));
                ASSERT_NO_FATAL_FAILURE(Rechazo(d, kIncompleta, "dtpIni"));
                ASSERT_NO_FATAL_FAILURE(Llena("dtpIni", "15012001"));
                ASSERT_NO_FATAL_FAILURE(Alcanza("cmdAceptar"));
            });
            ASSERT_NO_FATAL_FAILURE(Presiona("cmdNuevo"));
            ASSERT_NO_FATAL_FAILURE(Alcanza("cmdAceptar"));
        });
        ASSERT_NO_FATAL_FAILURE(Presiona("cmdAANuevo"));
        SinMensajes();
        if (!kEdicion30) {
            EXPECT_EQ(M()->lblHistAA->text(), "Con Historico");
        }
        ASSERT_NO_FATAL_FAILURE(Alcanza("cmdSiguiente"));
        SinMensajes();
        ASSERT_EQ(M()->Paso, kPasoHistMM);
        EXPECT_EQ(Caption(), "Finaliza");
    }

    // Step 5: the mandatary of type 1 (listed from edition 3.5 on) never
    // acted for another agent; the one of type 2 did, in one period typed
    // here, its last day first typed before its first one and refused, then
    // typed again. Each is picked in the list reached by Tab: the first by
    // Space, the other by Down.
    void PasoHistMM() {
        plat::FlexGrid* fg = M()->fgMandatarios;
        int fila = 1;
        if (!kEdicion30) {
            ASSERT_EQ(fg->Rows(), 3);
            ASSERT_EQ(fg->TextMatrix(1, 3), kCURP2);
            ASSERT_NO_FATAL_FAILURE(TabHasta("fgMandatarios"));
            ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Space));
            EXPECT_EQ(fg->Row(), 1);
            ASSERT_NO_FATAL_FAILURE(TabHasta("cmdSinHistMM"));
            Ventana("frmSinHIstorico", [](QDialog*) { ASSERT_NO_FATAL_FAILURE(Presiona("cmdAceptar")); });
            ASSERT_NO_FATAL_FAILURE(Presiona("cmdSinHistMM"));
            SinMensajes();
            EXPECT_EQ(fg->TextMatrix(1, 4), "NO");
            fila = 2;
        }
        ASSERT_EQ(fg->TextMatrix(fila, 3), kCURP1);
        ASSERT_NO_FATAL_FAILURE(TabHasta("fgMandatarios", true));
        for (int i = 0; i < fila; ++i) ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Down));
        EXPECT_EQ(fg->Row(), fila);
        ASSERT_TRUE(M()->cmdMandNuevo->isEnabled());
        ASSERT_NO_FATAL_FAILURE(TabHasta("cmdMandNuevo"));
        Ventana("frmPeriodo_Mandatario", [this](QDialog* d) {
            ASSERT_NO_FATAL_FAILURE(Llena("txtPatente", "321"));
            ASSERT_NO_FATAL_FAILURE(Llena("cmbNoAduana", ""));
            ASSERT_NO_FATAL_FAILURE(EligeEn("cmbAduana", "TAMPICO", QStringLiteral("TAMPICO, TAMPICO, TAMAULIPAS.")));
            ASSERT_NO_FATAL_FAILURE(Llena("dtpIni", "1/3/1999"));
            ASSERT_NO_FATAL_FAILURE(AceptaDesde("dtpFin", "28021999"));
            ASSERT_NO_FATAL_FAILURE(Rechazo(d, QStringLiteral("Periodo no valido"), "dtpFin"));
            ASSERT_NO_FATAL_FAILURE(AceptaDesde("dtpFin", "31122000"));
        });
        ASSERT_NO_FATAL_FAILURE(Presiona("cmdMandNuevo"));
        SinMensajes();
        EXPECT_EQ(Filas(M()->fgPeriodosMandatario),
                  QStringList{"321| 38|TAMPICO, TAMPICO, TAMAULIPAS.|01/03/1999|31/12/2000"});
    }

    // "Finaliza" by Enter on the focused button: the question accepted, the
    // key file chosen by Enter on Buscar.., the password typed and Enter on
    // Aceptar. What was shown before is put aside.
    void Finaliza(const QString& contrasena) {
        estado().shown.clear();
        Responde(plat::Respuesta::Aceptar);
        Ventana("frmKey", [this, contrasena](QDialog*) {
            EligeArchivo(Ruta("PELJ700101AB1.key"));
            ASSERT_NO_FATAL_FAILURE(Presiona("cmdBuscar"));
            ASSERT_NO_FATAL_FAILURE(Pulsa(Qt::Key_Tab));
            ASSERT_NO_FATAL_FAILURE(Llena("txtPassword", contrasena));
            ASSERT_NO_FATAL_FAILURE(Presiona("cmdAceptar"));
        });
        ASSERT_NO_FATAL_FAILURE(Presiona("cmdSiguiente"));
    }
};

TEST_F(SoloTeclado, AWholeDeclarationByKeyboardEndsAsTypedInTheDatabaseAndTheSignedFile) {
    Llaves(Carpeta(), "PELJ700101AB1.key", "secreto");
    QDir().mkpath(Ruta("req"));
    prueba::Guarda(Req(kRFC1), "REQ ANA");
    prueba::Guarda(Req(kRFC2), "REQ PEDRO");

    // The start window closes on Enter on its button; the two messages of a
    // first start follow.
    ASSERT_TRUE(Arranca([](QDialog* inicio) {
        ActivaVentana(inicio);
        ASSERT_NO_FATAL_FAILURE(Presiona("cmdInicio"));
        EXPECT_FALSE(inicio->isVisible());
    }));
    EXPECT_EQ(Textos(),
              QStringList({QString::fromUtf8("No hay una versión anterior de KUPTOL en su computadora"),
                           QString::fromUtf8("No se encontó información de la vesión anterior de KUPTOL")}));
    estado().shown.clear();
    ActivaVentana(M());
    ASSERT_NO_FATAL_FAILURE(EnFoco("txtPatente"));

    ASSERT_NO_FATAL_FAILURE(PasoAgente());
    if (!kEdicion30) {
        ASSERT_NO_FATAL_FAILURE(PasoAduanas());
    }
    ASSERT_EQ(M()->Paso, kEdicion30 ? 2 : 3);
    ASSERT_NO_FATAL_FAILURE(PasoMandatarios());
    ASSERT_NO_FATAL_FAILURE(PasoHistAA());
    ASSERT_NO_FATAL_FAILURE(PasoHistMM());
    // The window holds still while the file is written and signed, for as
    // long as the program pauses before signing.
    ajustes().pausaFirmaMs = kEdicion30 ? 0 : 1;
    // A mistyped password: the signing is refused and the keyboard is back
    // on "Finaliza", which Enter presses again.
    ASSERT_NO_FATAL_FAILURE(TabHasta("cmdSiguiente"));
    ASSERT_NO_FATAL_FAILURE(Finaliza("secretp"));
    EXPECT_EQ(Textos().value(1), QString::fromUtf8("Error en la contraseña"));
    EXPECT_EQ(gEstadoFirma, 1);
    ASSERT_NO_FATAL_FAILURE(Finaliza("secreto"));

    // Signed, and the wizard is over; the keyboard is on the window's exit,
    // the one step button left.
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
    EXPECT_EQ(gEstadoFirma, 0);
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    EXPECT_FALSE(M()->cmdAtras->isEnabled());
    ASSERT_NO_FATAL_FAILURE(EnFoco("cmdSalir"));

    // Every row as typed.
    const QString aa = "1234|JUAN|PEREZ|LOPEZ|" + kRFC + "|" + kCURP + "|0|20";
    EXPECT_EQ(Consulta("select * from AA"), QStringList{kEdicion30 ? aa : aa + "|16|40|~|2|0"});
    QStringList domicilios = {"1|" + kFiscal.Fila(), "2|" + kOir.Fila()};
    if (!kEdicion30) domicilios << "3|" + kV0.Fila() << "4|" + kV1.Fila() << "5|" + kV2.Fila();
    EXPECT_EQ(Consulta("select * from Domicilios_AA order by Tipo_Dom"), domicilios);
    const QString sinHistorico1 = kEdicion30 ? "" : "|1", sinHistorico2 = kEdicion30 ? "" : "|0";
    EXPECT_EQ(Consulta("select * from Mandatarios order by rowid"),
              QStringList({kCURP2 + "|" + kRFC2 + "|PEDRO|GOMEZ|MORA|1|" + Req(kRFC2) + "|0|0" + sinHistorico1,
                           kCURP1 + "|" + kRFC1 + "|ANA|RUIZ|SOTO|2|" + Req(kRFC1) + "|2|1" + sinHistorico2}));
    EXPECT_EQ(Consulta("select * from Domicilios_MM order by rowid"),
              QStringList({kCURP2 + "|" + kPedroParticular.Fila() + "|1", kCURP2 + "|" + kPedroFiscal.Fila() + "|2",
                           kCURP1 + "|" + kAnaParticular.Fila() + "|1", kCURP1 + "|" + kAnaFiscal.Fila() + "|2"}));
    EXPECT_EQ(Consulta("select * from Aduanas_MM order by rowid"), QStringList({kCURP2 + "|20", kCURP2 + "|1"}));
    EXPECT_EQ(Consulta("select * from Pedimentos_MM"), QStringList{kCURP2 + "|20|0012345|2000-12-05"});
    EXPECT_EQ(Consulta("select * from Historico_AA"), QStringList{kRfcRep + "|" + kCurpRep + "|LUIS|MORA|" + kMunoz});
    EXPECT_EQ(Consulta("select * from Periodos_H_AA"), QStringList{kCurpRep + "|24|2001-01-15|2003-06-30"});
    EXPECT_EQ(Consulta("select * from Periodos_H_MM"), QStringList{kCURP1 + "|38|321|1999-03-01|2000-12-31"});

    // The signed file lists them, and the type-1 requirement lies beside it.
    Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    const QString version = kEdicion == 40 ? "Paq_Version|KUPTOL|4\r\n"
                            : kEdicion == 35 ? "Paq_Version|KUPTOL|3.5.0\r\n"
                                             : "";
    QString esperado = "501|1234|1111111||||||||1234\r\n" + version + "AA|1234|JUAN|PEREZ|LOPEZ|" + kRFC + "|" +
                       kCURP + "|20" + (kEdicion30 ? "" : "|16|40||2") + "\r\n";
    for (const QString& d : domicilios) esperado += "Domicilios_AA|1234|" + d + "\r\n";
    esperado += "Mandatarios|1234|" + kCURP2 + "|" + kRFC2 + "|PEDRO|GOMEZ|MORA|1|0|0\r\n"
                "Mandatarios|1234|" + kCURP1 + "|" + kRFC1 + "|ANA|RUIZ|SOTO|2|2|1\r\n";
    esperado += "Domicilios_MM|1234|" + kCURP2 + "|" + kPedroParticular.Fila() + "|1\r\n"
                "Domicilios_MM|1234|" + kCURP2 + "|" + kPedroFiscal.Fila() + "|2\r\n"
                "Domicilios_MM|1234|" + kCURP1 + "|" + kAnaParticular.Fila() + "|1\r\n"
                "Domicilios_MM|1234|" + kCURP1 + "|" + kAnaFiscal.Fila() + "|2\r\n";
    esperado += "Aduanas_MM|1234|" + kCURP2 + "|20\r\nAduanas_MM|1234|" + kCURP2 + "|1\r\n";
    esperado += "Pedimentos_MM|1234|" + kCURP2 + "|20|0012345|2000-12-05\r\n";
    esperado += "Historico_AA|1234|" + kRfcRep + "|" + kCurpRep + "|LUIS|MORA|" + kMunoz + "\r\n";
    esperado += "Periodos_H_AA|1234|" + kCurpRep + "|24|2001-01-15|2003-06-30\r\n";
    esperado += "Periodos_H_MM|1234|" + kCURP1 + "|38|321|1999-03-01|2000-12-31\r\n";
    esperado += "800|1111111|1|\r\n";
    EXPECT_EQ(Contenido(Ruta("cuerpo.txt")).toStdString(), plat::ToAnsi(esperado).toStdString());
    EXPECT_EQ(QDir(Ruta("ENVIO")).entryList(QDir::Files, QDir::Name), (QStringList{"1234.txt", kRFC2 + ".req"}));
    EXPECT_EQ(Contenido(Ruta("ENVIO/" + kRFC2 + ".req")), "REQ PEDRO");

    // "Salir" by Enter ends the program, with no question and nothing left
    // for the cleaner.
    estado().shown.clear();
    ASSERT_NO_FATAL_FAILURE(Presiona("cmdSalir"));
    SinMensajes();
    EXPECT_EQ(estado().ended, 1);
    EXPECT_TRUE(estado().started.empty());
    EXPECT_FALSE(QFile::exists(Ruta("ENVIO/Borra.txt")));
}

}  // namespace
