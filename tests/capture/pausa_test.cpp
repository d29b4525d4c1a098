// One run at a time: from the question until the outcome of "Finaliza" the
// main window takes no click and no key, and one file gets one signature.
#include "FirmaReal.h"

#include "platform/Conversion.h"
#include "support/Foco.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <algorithm>

using namespace prueba;

namespace {

// ------------------------------------------------------------ one run at a time

// Clicks that arrive while the file is written and signed (the pause lets
// them run) find the run going on and do nothing: one question, one key
// dialog, one file with one signature.
TEST_F(FirmaReal, ASecondFinalizaDuringThePauseChangesNothing) {
    HastaFinaliza();
    // The pause as the program has it (tests otherwise skip the wait).
    ajustes().pausaFirmaMs = kEdicion30 ? 0 : 1;
    const int paso = M()->Paso;
    Finaliza("secreto", [this] {
        QMetaObject::invokeMethod(
            M(),
            [this] {
                M()->cmdSiguiente->click();
                M()->cmdAtras->click();
                // Edition 3.0 signs without a pause: its clicks come after
                // the outcome, when the exit is a new action of its own.
                if (!kEdicion30) M()->cmdSalir->click();
            },
            Qt::QueuedConnection);
    });
    QCoreApplication::processEvents();

    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    EXPECT_TRUE(Mostrados()[1].text.startsWith("Se genero")) << Mostrados()[1].text.toStdString();
    EXPECT_EQ(std::count(estado().modalShown.begin(), estado().modalShown.end(), QStringLiteral("frmKey")), 1);
    EXPECT_EQ(estado().ended, 0);
    EXPECT_EQ(M()->Paso, paso);
    EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    EXPECT_FALSE(M()->cmdAtras->isEnabled());
    const QByteArray firmado = Contenido(Ruta("ENVIO/1234.txt"));
    EXPECT_EQ(firmado.count("FIRMA|"), 1);
    Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
    EXPECT_EQ(Contenido(Ruta("cuerpo.txt")), Cuerpo(firmado));
}

// ------------------------------------------------------------ the window holds still

// The mandataries' history step, where "Finaliza" stands: two mandataries of
// type 2, the first with two periods and the second with one, the first and
// his first period chosen with the mouse, so that the step's Borrar would
// delete that period.
class VentanaQuieta : public FirmaReal {
protected:
    void SetUp() override {
        FirmaReal::SetUp();
        if (kEdicion30) GTEST_SKIP() << "edition 3.0 signs at once: no event runs between the question and the outcome";
        // The pause as the program has it (tests otherwise skip the wait).
        ajustes().pausaFirmaMs = 1;
    }

    void HastaPaso5() {
        Inicia();
        Llaves(Carpeta(), "PELJ700101AB1.key", "secreto");
        Mandatario(kM1, 2, "MAND1");
        Mandatario(kM2, 2, "MAND2");
        for (const auto& [curp, patente] : {std::pair{kM1, 300}, {kM1, 301}, {kM2, 400}})
            Db().Execute("insert into Periodos_H_MM values (?, 20, ?, ?, ?)",
                         {curp, patente, plat::Fecha("01/02/2000"), plat::Fecha("28/02/2000")});
        Db().Execute("update Mandatarios set SinHistorico = 0");
        // What the mandatary dialog does after saving.
        M()->Llena_Hist_Mandatarios();
        Paso1("0");
        Siguiente();
        Siguiente();
        Modal([](QDialog* d) { Clic(Busca<QPushButton>(d, "cmdAceptar")); });
        Clic(M()->cmdSinHistAA);
        Siguiente();
        ASSERT_EQ(Caption(), "Finaliza") << Textos().join(" | ").toStdString();
        M()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(M()));
        ClicEnFila(M()->fgMandatarios, 1);
        ClicEnFila(M()->fgPeriodosMandatario, 1);
        ASSERT_TRUE(M()->cmdMandBorrar->isEnabled());
        ASSERT_EQ(QApplication::focusWidget(), M()->fgPeriodosMandatario);
    }

    static QStringList Celdas(const plat::FlexGrid* g) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, 0) + u'|' + g->TextMatrix(r, 1);
        return out;
    }
    static void ClicEnFila(plat::FlexGrid* g, int fila) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(fila - 1, 0)).center());
    }
    // A key pressed where the keyboard stands: the control with the focus,
    // else the window.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : M(), tecla, mods);
    }

    // "Finaliza", signed, with `durante` run in the pause before signing.
    // Borrar is answered OK beforehand, should its question come. Then
    // nothing may have acted: the data, the step and its lists are as they
    // were, and the signed file lists what the database holds.
    void FinalizaSinQueNadaActue(const std::function<void()>& durante) {
        const std::string antes = Foto();
        const int paso = M()->Paso;
        const int mandatario = M()->fgMandatarios->Row();
        const QStringList periodos = Celdas(M()->fgPeriodosMandatario);
        const int periodo = M()->fgPeriodosMandatario->Row();
        const auto modales = estado().modalShown.size();
        Finaliza("secreto", [this, durante] {
            Responde(plat::Respuesta::Aceptar);  // for Borrar
            QMetaObject::invokeMethod(
                M(),
                [this, durante] {
                    // The key dialog has closed: the main window is the
                    // active one again, as on screen.
                    M()->activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(M()));
                    durante();
                },
                Qt::QueuedConnection);
        });
        QCoreApplication::processEvents();

        EXPECT_EQ(Foto(), antes);
        const QByteArray firmado = Contenido(Ruta("ENVIO/1234.txt"));
        Verifica(Ruta("ENVIO/1234.txt"), Carpeta());
        QStringList enArchivo;
        for (const QByteArray& linea : Cuerpo(firmado).split('\n'))
            if (linea.startsWith("Periodos_H_MM|")) enArchivo << QString::fromLatin1(linea.trimmed());
        QStringList guardados;
        plat::Recordset rs = Db().OpenRecordset("select CURP, NoAduana, Patente_MM, FechaIni, FechaFin from Periodos_H_MM");
        for (; !rs.EOF_(); rs.MoveNext())
            guardados << QStringLiteral("Periodos_H_MM|1234|%1|%2|%3|%4|%5")
                             .arg(rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString(),
                                  rs.Fields(3).toDate().toString(Qt::ISODate),
                                  rs.Fields(4).toDate().toString(Qt::ISODate));
        EXPECT_EQ(enArchivo, guardados);

        // The question and the outcome, nothing else; the OK for Borrar's
        // question was never asked for.
        EXPECT_EQ(Textos().size(), 2) << Textos().join(" | ").toStdString();
        EXPECT_TRUE(Textos().value(1).startsWith("Se genero")) << Textos().join(" | ").toStdString();
        EXPECT_EQ(estado().modalShown.size(), modales + 1);
        EXPECT_EQ(estado().modalShown.back(), "frmKey");
        EXPECT_EQ(estado().answers.size(), 1u);
        estado().answers.clear();
        EXPECT_EQ(estado().ended, 0);
        EXPECT_TRUE(M()->isVisible());
        EXPECT_EQ(M()->Paso, paso);
        EXPECT_EQ(M()->fgMandatarios->Row(), mandatario);
        EXPECT_EQ(Celdas(M()->fgPeriodosMandatario), periodos);
        EXPECT_EQ(M()->fgPeriodosMandatario->Row(), periodo);
        EXPECT_FALSE(M()->cmdSiguiente->isEnabled());
    }

    const QString kM1 = QStringLiteral("MAAA800101MDFZTN01");
    const QString kM2 = QStringLiteral("MBAA800101MDFZTN01");
};

// Clicks in the pause, on the step's own buttons and lists and on the
// buttons below, and the window's close box: none of them acts.
TEST_F(VentanaQuieta, ClicksDuringThePauseDoNothing) {
    HastaPaso5();
    FinalizaSinQueNadaActue([this] {
        for (QPushButton* b : {M()->cmdMandBorrar, M()->cmdMandNuevo, M()->cmdSinHistMM})
            QTest::mouseClick(b, Qt::LeftButton);
        ClicEnFila(M()->fgPeriodosMandatario, 2);
        ClicEnFila(M()->fgMandatarios, 2);
        for (QPushButton* b : {M()->cmdAtras, M()->cmdSiguiente, M()->cmdSalir, M()->cmdDudas})
            QTest::mouseClick(b, Qt::LeftButton);
        M()->windowHandle()->close();
    });
    // The keyboard is back where it was.
    EXPECT_EQ(M()->focusWidget(), M()->fgPeriodosMandatario);
}

// Keys in the pause, where the keyboard stood on the step's Borrar (reached
// with Tab from its list of periods): Space and Enter on it, then back to
// Nuevo and to both lists, pressing and moving in each.
TEST_F(VentanaQuieta, KeysDuringThePauseDoNothing) {
    HastaPaso5();
    for (int i = 0; i < 10 && ConFoco(M()) != M()->cmdMandBorrar; ++i) Tecla(Qt::Key_Tab);
    ASSERT_EQ(ConFoco(M()), M()->cmdMandBorrar);
    FinalizaSinQueNadaActue([this] {
        Tecla(Qt::Key_Space);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Tab, Qt::ShiftModifier);  // Nuevo
        Tecla(Qt::Key_Space);
        Tecla(Qt::Key_Tab, Qt::ShiftModifier);  // the periods
        Tecla(Qt::Key_Down);
        Tecla(Qt::Key_Tab, Qt::ShiftModifier);  // the mandataries
        Tecla(Qt::Key_Down);
    });
    EXPECT_EQ(M()->focusWidget(), M()->cmdMandBorrar);
}

}  // namespace
