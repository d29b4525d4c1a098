// The whole wizard as an agent walks it, from step 1 to "Finaliza": typed key
// by key, chosen in the lists, and every record captured through its real
// dialog.
#include "Historicos.h"

#include <QLabel>

using namespace prueba;

namespace {

class Completo : public Historicos {
protected:
    // The data row of a grid whose cell in a column holds a text; 0 when none.
    static int FilaDe(const plat::FlexGrid* fg, int columna, const QString& texto) {
        for (int r = 1; r < fg->Rows(); ++r)
            if (fg->TextMatrix(r, columna) == texto) return r;
        return 0;
    }
    void SinMensajes() { EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString(); }
};

TEST_F(Completo, FromStep1ToFinalizaThroughTheRealDialogs) {
    Inicia();

    // Steps 1 and 2: the agent, one additional office (edition 3.0 has none).
    Paso1(kEdicion30 ? "0" : "1");
    Siguiente();
    if (!kEdicion30) {
        ASSERT_EQ(M()->Paso, 2);
        Escoge("cmbAduana1", kAduanaManzanillo);
        Domicilio("V1", "PUERTO 1");
        Siguiente();
    }
    SinMensajes();
    ASSERT_EQ(M()->Paso, kEdicion30 ? 2 : 3);

    // Step 3: a mandatary of type 1, then one of type 2, which brings the
    // history steps.
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1, kCURP2, kRFC2);
        Clic(a->cmdAceptar);
    });
    Nuevo([&](frmApoderado* a) {
        Completa(a, 2);
        Clic(a->cmdAceptar);
    });
    SinMensajes();
    EXPECT_EQ(Filas(M()->fgAA).size(), 2);
    EXPECT_EQ(Caption(), "Siguiente >");
    Siguiente();
    SinMensajes();
    ASSERT_EQ(M()->Paso, kPasoHistAA);
    // Edition 3.0 keeps the caption the mandatary dialog set.
    EXPECT_EQ(Caption(), kEdicion30 ? "Siguiente >" : "Siguente >");

    // Step 4: one past representative with one period.
    const QString curpRep = QStringLiteral("GAXR800101HDFRCS05");
    Modal([&](QDialog* d) {
        EscribeEn(d, "txtNombre", "pedro");
        EscribeEn(d, "txtApPaterno", "garza");
        EscribeEn(d, "txtApMaterno", "rios");
        EscribeEn(d, "txtCURP", curpRep);
        EscribeEn(d, "txtRFC", "GAXR800101AB1");
        Modal([](QDialog* p) {
            PonPeriodo(p, kAduanaMexico, QDate(2001, 1, 15), QDate(2003, 6, 30));
            Clic(Busca<QPushButton>(p, "cmdAceptar"));
        });
        Clic(Busca<QPushButton>(d, "cmdNuevo"));
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
    });
    Clic(M()->cmdAANuevo);
    SinMensajes();
    EXPECT_EQ(Filas(M()->fgDatosAA), QStringList{"PEDRO|GARZA|RIOS|" + curpRep + "|GAXR800101AB1"});
    if (!kEdicion30) {
        EXPECT_EQ(M()->lblHistAA->text(), "Con Historico");
    }
    Siguiente();
    SinMensajes();
    ASSERT_EQ(M()->Paso, kPasoHistMM);
    EXPECT_EQ(Caption(), "Finaliza");

    // Step 5: the mandatary of type 2 acted for another agent; the one of
    // type 1 (listed from edition 3.5 on) never did.
    M()->fgMandatarios->ClickRow(FilaDe(M()->fgMandatarios, 3, kCURP1));
    Modal([](QDialog* d) {
        Teclea(Busca<plat::TextBox>(d, "txtPatente"), "0321");
        PonPeriodo(d, kAduanaTijuana, QDate(1999, 3, 1), QDate(2000, 12, 31));
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
    });
    Clic(M()->cmdMandNuevo);
    SinMensajes();
    if (kEdicion30) {
        EXPECT_EQ(M()->fgMandatarios->Rows(), 2);
    } else {
        M()->fgMandatarios->ClickRow(FilaDe(M()->fgMandatarios, 3, kCURP2));
        Modal([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); });
        Clic(M()->cmdSinHistMM);
        SinMensajes();
        EXPECT_EQ(M()->fgMandatarios->TextMatrix(FilaDe(M()->fgMandatarios, 3, kCURP1), 4), "SI");
        EXPECT_EQ(M()->fgMandatarios->TextMatrix(FilaDe(M()->fgMandatarios, 3, kCURP2), 4), "NO");
    }

    // "Finaliza" passes the last check and hands over to the information file.
    Responde(plat::Respuesta::Cancelar);
    Siguiente();
    estado().answers.clear();
    for (const QString& t : Textos()) EXPECT_FALSE(t.startsWith("Debe")) << t.toStdString();
    EXPECT_EQ(M()->Paso, kPasoHistMM);

    EXPECT_EQ(Cuenta("Mandatarios"), 2);
    EXPECT_EQ(M()->Hay_Hist_Mandatarios(), 1);
    EXPECT_EQ(Consulta("select CURP, NoAduana, FechaIni, FechaFin from Periodos_H_AA"),
              QStringList{curpRep + "|20|2001-01-15|2003-06-30"});
    EXPECT_EQ(Consulta("select CURP, NoAduana, Patente_MM, FechaIni, FechaFin from Periodos_H_MM"),
              QStringList{kCURP1 + "|40|321|1999-03-01|2000-12-31"});
    if (!kEdicion30) {
        EXPECT_EQ(Consulta("select SinHistorico from AA"), QStringList{"0"});
        EXPECT_EQ(Consulta("select CURP, SinHistorico from Mandatarios order by CURP"),
                  QStringList({kCURP2 + "|1", kCURP1 + "|0"}));
    }
}

}  // namespace
