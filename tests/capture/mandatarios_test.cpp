// The mandataries step: the list, the read-only view of the selected
// mandatary, and the deletion.
#include "Apoderados.h"
#include "Lector.h"

#include <QLabel>

using namespace prueba;

namespace {

class Mandatarios : public Apoderados {
public:
    // The detail panes that show, by name.
    QStringList Paneles() {
        // isVisibleTo(frApoderado) judges each pane against the detail frame, so the result does
        // not depend on whether the main window itself is showing.
        QStringList out;
        for (QWidget* w : std::initializer_list<QWidget*>{M()->lblTipoMandato, M()->lblRequerimiento,
                                                          M()->txtRequerimiento, M()->frAduanasAct,
                                                          M()->frAcreditacion, M()->frPedTramitados})
            if (w->isVisibleTo(M()->frApoderado)) out << w->objectName();
        return out;
    }
    // Joins street, state key, state name, municipality key and municipality name with "|". "||||"
    // means all five are empty.
    QString Bloque(const BloqueDomicilio* b) {
        return b->txtCalle->text() + "|" + b->cmbcveEntFed->Text() + "|" + b->cmbEntFed->Text() + "|" +
               b->cmbNoMDeleg->Text() + "|" + b->cmbMDeleg->Text();
    }
};

// The municipality key is compared with the leading space its combo shows.
const QString kParticular = "PARTICULAR|09|" + kCdMx + "| 15|" + kCuauhtemoc;
const QString kFiscalMM = "FISCAL|14|" + kJalisco + "| 39|" + kGuadalajara;

TEST_F(Mandatarios, ListShowsEveryMandataryWithHisTypeAndOperatingTexts) {
    Inicia3();
    Guarda(kCURP1, 1, 0);
    Guarda(kCURP2, 2, 1);
    Guarda("CCCC800101MDFZTN01", 3, 2);
    Guarda("DDDD800101MDFZTN01", QVariant(), QVariant());
    M()->Llena_Mandatarios(gPatente);
    // Guarda's second and third values map to the last two columns. Type 1 shows kAnterior, 2
    // kConforme and 3 kAutorizado. Operating 0 shows "No", 1 "Si" and 2 "No Definido", while null
    // leaves both columns empty.
    EXPECT_EQ(Filas(M()->fgAA),
              (QStringList{"ANA|RUIZ|SOTO|RUSA800101AB1|" + kCURP1 + "|" + kAnterior + "|No",
                           "ANA|RUIZ|SOTO|GOMP750505AB1|" + kCURP2 + "|" + kConforme + "|Si",
                           "ANA|RUIZ|SOTO|CCCC800101AB1|CCCC800101MDFZTN01|" + kAutorizado + "|No Definido",
                           "ANA|RUIZ|SOTO|DDDD800101AB1|DDDD800101MDFZTN01||"}));
    // Filling the list leaves no mandatary selected.
    EXPECT_EQ(M()->fgAA->Row(), 0);
}

TEST_F(Mandatarios, StartUpFillsTheListOfTheStoredAgent) {
    Db().Execute("insert into Mandatarios (CURP, Nombre, Mandato, Operando) values (?, 'ANA', 2, 1)", {kCURP1});
    Inicia3();
    // The row is inserted with only a name and CURP, so the surnames and RFC columns come out
    // empty. Edit and Delete wait for a selection.
    EXPECT_EQ(Filas(M()->fgAA), QStringList{"ANA||||" + kCURP1 + "|" + kConforme + "|Si"});
    EXPECT_TRUE(M()->cmdNuevo->isEnabled());
    EXPECT_FALSE(M()->cmdEditar->isEnabled());
    EXPECT_FALSE(M()->cmdBorrar->isEnabled());
}

TEST_F(Mandatarios, EmptyListKeepsEditAndDeleteDisabled) {
    Inicia3();
    M()->Llena_Mandatarios(gPatente);
    // One row means the heading alone, and clicking it enables nothing.
    EXPECT_EQ(M()->fgAA->Rows(), 1);
    M()->fgAA->ClickRow(0);
    emit M()->fgAA->Click();
    EXPECT_FALSE(M()->cmdEditar->isEnabled());
    EXPECT_FALSE(M()->cmdBorrar->isEnabled());
}

// Selecting each type in turn: the panes of his type show and are refilled;
// a hidden pane keeps its last content.
TEST_F(Mandatarios, SelectionShowsThePanesOfTheMandatarysType) {
    Inicia3();
    // The fourth value sets the accreditation option (1 NTCL, 2 ExCon). The fifth lists the stored
    // address kinds: with {2} only the fiscal block is filled. The office 999 is stored but shows
    // in neither grid below.
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20, 16, 999}, {"16|0012|2000-12-05", "999|1|2000-01-01"});
    Guarda(kCURP2, 2, 1, 2, {2});
    Guarda("CCCC800101MDFZTN01", 3, 1, 1, {});
    Guarda("DDDD800101MDFZTN01", QVariant(), 1, 1, {1});
    // Clears the requirement of the type-2 mandatary so its box is shown empty.
    Db().Execute("update Mandatarios set Requerimiento = NULL where Mandato = 2");
    M()->Llena_Mandatarios(gPatente);
    EXPECT_EQ(Paneles(), QStringList{});

    M()->fgAA->ClickRow(1);
    EXPECT_TRUE(M()->cmdEditar->isEnabled());
    EXPECT_TRUE(M()->cmdBorrar->isEnabled());
    EXPECT_EQ(Paneles(), (QStringList{"lblTipoMandato", "lblRequerimiento", "txtRequerimiento", "frAduanasAct",
                                      "frPedTramitados"}));
    EXPECT_EQ(M()->lblTipoMandato->text(), kAnterior);
    EXPECT_EQ(M()->txtRequerimiento->text(), "/datos/RUSA800101AB1.req");
    EXPECT_EQ(Filas(M()->fgAduanasAct), (QStringList{kAduanaMexico, kAduanaManzanillo}));
    // A stored date of 2000-12-05 is shown as 05/12/2000.
    EXPECT_EQ(Filas(M()->fgPedTramitados), QStringList{kAduanaManzanillo + "|0012|05/12/2000"});
    EXPECT_EQ(Bloque(M()->ApR), kParticular);
    EXPECT_EQ(Bloque(M()->FiscalApR), kFiscalMM);

    // By keyboard: type 2, no particular address, no requirement.
    M()->fgAA->setCurrentCell(1, 0);
    // Current cell 1 reports Row() 2, the second mandatary.
    EXPECT_EQ(M()->fgAA->Row(), 2);
    EXPECT_EQ(Paneles(), (QStringList{"lblTipoMandato", "lblRequerimiento", "txtRequerimiento", "frAcreditacion"}));
    EXPECT_EQ(M()->lblTipoMandato->text(), kConforme);
    EXPECT_EQ(M()->txtRequerimiento->text(), "");
    EXPECT_FALSE(M()->optNTCL->isChecked());
    EXPECT_TRUE(M()->optExCon->isChecked());
    // The accreditation pane is shown but disabled, since the view is read-only.
    EXPECT_FALSE(M()->frAcreditacion->isEnabled());
    EXPECT_EQ(Bloque(M()->ApR), "||||");
    // Without a particular address the municipality list is emptied too, not only the block's
    // texts.
    EXPECT_EQ(M()->ApR->cmbMDeleg->ListCount(), 0);
    EXPECT_EQ(Bloque(M()->FiscalApR), kFiscalMM);

    // Type 3: only his type, and no address stored at all.
    M()->fgAA->ClickRow(3);
    EXPECT_EQ(Paneles(), QStringList{"lblTipoMandato"});
    EXPECT_EQ(M()->lblTipoMandato->text(), kAutorizado);
    EXPECT_EQ(Bloque(M()->FiscalApR), "||||");

    // No type: the addresses are refilled, the rest keeps what it showed.
    M()->fgAA->ClickRow(4);
    EXPECT_EQ(Paneles(), QStringList{"lblTipoMandato"});
    // With no type stored, the label keeps kAutorizado from the previous selection.
    EXPECT_EQ(M()->lblTipoMandato->text(), kAutorizado);
    EXPECT_EQ(Bloque(M()->ApR), kParticular);
    EXPECT_TRUE(M()->cmdEditar->isEnabled());

    // Back to type 1: his panes are refilled.
    M()->fgAduanasAct->SetRows(1);
    M()->fgAA->ClickRow(1);
    EXPECT_EQ(Filas(M()->fgAduanasAct), (QStringList{kAduanaMexico, kAduanaManzanillo}));
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
}

TEST_F(Mandatarios, Type2WithoutAccreditationShowsNeitherOption) {
    Inicia3();
    Guarda(kCURP1, 2, 1, 1);
    Guarda(kCURP2, 2, 1, QVariant());
    Guarda("CCCC800101MDFZTN01", 2, 1, 0);
    M()->Llena_Mandatarios(gPatente);
    M()->fgAA->ClickRow(1);
    EXPECT_TRUE(M()->optNTCL->isChecked());
    for (int fila : {2, 3}) {
        // Selecting the NTCL mandatary first sets an option, so a row that shows neither proves
        // the options are cleared, not merely left unset.
        M()->fgAA->ClickRow(1);
        M()->fgAA->ClickRow(fila);
        EXPECT_FALSE(M()->optNTCL->isChecked()) << fila;
        EXPECT_FALSE(M()->optExCon->isChecked()) << fila;
    }
}

// ---------------------------------------------------------------- deletion

struct CasoBorrado {
    const char* nombre;
    QVariant mandato;
};

// Lets gtest print a case by its name.
void PrintTo(const CasoBorrado& c, std::ostream* os) { *os << c.nombre; }

class MandatariosBorrado : public Mandatarios, public ::testing::WithParamInterface<CasoBorrado> {};

// Every row that hangs on the deleted mandatary goes with him, his periods
// with other agents included; the other mandatary's rows stay.
TEST_P(MandatariosBorrado, DeletionRemovesTheMandataryAndEveryRowOfHis) {
    const CasoBorrado& c = GetParam();
    Inicia3();
    Guarda(kCURP2, 2, 1, 1, {1, 2}, {20}, {"20|9|2000-01-01"}, "LUIS");
    // Snapshot of the whole database with only the other mandatary stored. After the deletion it
    // must match exactly, so every row of kCURP1 has gone, the period with agent 1500 included.
    const std::string otro = Foto();
    Guarda(kCURP1, c.mandato, 1, 1, {1, 2}, {20, 16}, {"20|1|2000-01-01"});
    Db().Execute("insert into Periodos_H_MM values (?, 20, 1500, '1999-01-01', '1999-12-31')", {kCURP1});
    M()->Llena_Mandatarios(gPatente);
    M()->fgAA->ClickRow(2);
    // A misspelt caption shows whether the deletion rewrites it.
    M()->cmdSiguiente->setText("Siguente >");

    // The answer to the question is queued before the click that asks it.
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdBorrar);
    ASSERT_EQ(Mostrados().size(), 1u);
    // The "\r\r" pair breaks the question over lines.
    EXPECT_EQ(Mostrados()[0].text, QStringLiteral("¿DESEA BORRAR EL MANDATARIO\r\rANA RUIZ SOTO ") + kCURP1 + " ?");
    EXPECT_EQ(Mostrados()[0].title, "Mendaje");
    EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Exclamacion);
    EXPECT_EQ(Mostrados()[0].buttons, plat::Botones::AceptarCancelar);

    EXPECT_EQ(Foto(), otro);
    EXPECT_EQ(Filas(M()->fgAA), QStringList{"LUIS|RUIZ|SOTO|GOMP750505AB1|" + kCURP2 + "|" + kConforme + "|Si"});
    // After the deletion nothing is selected: only the empty type label shows and Edit and Delete
    // are off.
    EXPECT_EQ(Paneles(), QStringList{"lblTipoMandato"});
    EXPECT_EQ(M()->lblTipoMandato->text(), "");
    EXPECT_FALSE(M()->cmdEditar->isEnabled());
    EXPECT_FALSE(M()->cmdBorrar->isEnabled());
    // Edition 3.0 sets the forward caption by the types still stored.
    EXPECT_EQ(Caption(), kEdicion30 ? "Siguiente >" : "Siguente >");
}

INSTANTIATE_TEST_SUITE_P(Casos, MandatariosBorrado,
                         ::testing::Values(CasoBorrado{"Tipo1", 1}, CasoBorrado{"Tipo2", 2}, CasoBorrado{"Tipo3", 3},
                                           CasoBorrado{"SinTipo", QVariant()}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Mandatarios, CancelInTheQuestionChangesNothing) {
    Inicia3();
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20});
    M()->Llena_Mandatarios(gPatente);
    M()->fgAA->ClickRow(1);
    const std::string antes = Foto();
    const QStringList paneles = Paneles();
    Responde(plat::Respuesta::Cancelar);
    Clic(M()->cmdBorrar);
    // The single message is the question itself.
    EXPECT_EQ(Mostrados().size(), 1u);
    EXPECT_EQ(Foto(), antes);
    EXPECT_EQ(Paneles(), paneles);
    EXPECT_EQ(Filas(M()->fgAA).size(), 1);
    EXPECT_TRUE(M()->cmdBorrar->isEnabled());
}

TEST_F(Mandatarios, DeletingTheLastLeavesTheHeadingAloneAndStep3WantsOne) {
    Inicia3();
    Guarda(kCURP1, 2);
    M()->Llena_Mandatarios(gPatente);
    M()->fgAA->ClickRow(1);
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdBorrar);
    EXPECT_EQ(M()->fgAA->Rows(), 1);
    EXPECT_EQ(Cuenta("Mandatarios"), 0);
    estado().shown.clear();
    Siguiente();
    // With no mandatary stored, the step refuses to go forward.
    EXPECT_EQ(Textos(), QStringList{"Debe existir por lo menos un o Representante o Mandatario"});
}

// A statement refused in the middle of a deletion: the rows already deleted
// come back, the failure is shown and the step stays as it was.
TEST_F(Mandatarios, FailingStatementInTheMiddleOfADeletionLeavesEverythingStored) {
    Inicia3();
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20}, {"20|1|2000-01-01"});
    Db().Execute("insert into Periodos_H_MM values (?, 20, 1500, '1999-01-01', '1999-12-31')", {kCURP1});
    M()->Llena_Mandatarios(gPatente);
    M()->fgAA->ClickRow(1);
    // The trigger aborts the delete on Mandatarios. Rows of other tables deleted before it must be
    // restored, which the snapshot check below proves.
    Db().Execute("create trigger rechaza before delete on Mandatarios begin select raise(abort, 'rechazado'); end");
    const std::string antes = Foto();
    const QStringList paneles = Paneles();
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdBorrar);
    ASSERT_EQ(Mostrados().size(), 2u);
    // The second message is the failure, whose text begins with a space.
    EXPECT_TRUE(Mostrados()[1].text.startsWith(" ")) << Mostrados()[1].text.toStdString();
    EXPECT_EQ(Mostrados()[1].title, "Mensaje");
    EXPECT_EQ(Foto(), antes);
    EXPECT_EQ(Paneles(), paneles);
    EXPECT_EQ(Filas(M()->fgAA).size(), 1);
    EXPECT_TRUE(M()->cmdBorrar->isEnabled());
}

// Another program reads the file while the deletion commits: the standard
// failure message and the mandatary stays, in the file and in the list; once
// the reader ends, the deletion is stored for real.
TEST_F(Mandatarios, DeletionWhileAnotherProgramReadsTheFileFailsWholeAndTheRetryDeletes) {
    Inicia3();
    Guarda(kCURP1, 1, 1, 0, {1, 2}, {20}, {"20|1|2000-01-01"});
    M()->Llena_Mandatarios(gPatente);
    M()->fgAA->ClickRow(1);
    const QString archivo = Ruta("kuptol.mdb");
    // Holds the database file open for reading from another program until Termina is called.
    Lector lector(archivo);
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdBorrar);
    ASSERT_EQ(Mostrados().size(), 2u) << Textos().join(" | ").toStdString();
    // The message starts with the error number 3260 after a space, and the list keeps its row.
    EXPECT_TRUE(Mostrados()[1].text.startsWith(" 3260 ")) << Mostrados()[1].text.toStdString();
    EXPECT_EQ(Filas(M()->fgAA).size(), 1);
    lector.Termina();
    EXPECT_TRUE(ArchivoLibre(archivo));
    // The counts are read from the file itself, so they show what was committed, not what the
    // program's connection sees.
    for (const char* tabla : {"Mandatarios", "Domicilios_MM", "Aduanas_MM", "Pedimentos_MM"})
        EXPECT_GT(EnArchivo(archivo, QStringLiteral("select count(*) from ") + tabla).toInt(), 0) << tabla;
    estado().shown.clear();
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdBorrar);
    EXPECT_EQ(Mostrados().size(), 1u) << Textos().join(" | ").toStdString();
    EXPECT_EQ(M()->fgAA->Rows(), 1);
    EXPECT_TRUE(ArchivoLibre(archivo));
    for (const char* tabla : {"Mandatarios", "Domicilios_MM", "Aduanas_MM", "Pedimentos_MM"})
        EXPECT_EQ(EnArchivo(archivo, QStringLiteral("select count(*) from ") + tabla).toInt(), 0) << tabla;
}

// ---------------------------------------------------------------- through the dialog

// A person's whole round: a new mandatary of each offered type through the
// dialog, one edited, one deleted, and the step passed.
TEST_F(Mandatarios, NewEditAndDeleteThroughTheButtonsThenStep3IsPassed) {
    Inicia3();
    // Sentinel caption; saving a type-1 mandatary leaves it, while saving a type-2 one sets
    // "Siguiente >".
    M()->cmdSiguiente->setText("Finaliza");
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1);
        Clic(a->cmdAceptar);
    });
    EXPECT_EQ(Caption(), "Finaliza");
    Nuevo([&](frmApoderado* a) {
        Completa(a, 2, kCURP2, kRFC2);
        Clic(a->cmdAceptar);
    });
    EXPECT_EQ(Caption(), "Siguiente >");
    EXPECT_EQ(Filas(M()->fgAA).size(), 2);

    Edita(2, [&](frmApoderado* a) {
        EXPECT_EQ(a->txtCURP->text(), kCURP2);
        EscribeEn(a, "txtApMaterno", "MORA");
        Clic(a->cmdAceptar);
    });
    EXPECT_EQ(Valor("select ApMaterno from Mandatarios where CURP = ?", {kCURP2}).toString(), "MORA");

    // Deleting the type-1 mandatary keeps "Siguiente >", since the type-2 one remains.
    M()->fgAA->ClickRow(1);
    Responde(plat::Respuesta::Aceptar);
    Clic(M()->cmdBorrar);
    EXPECT_EQ(Filas(M()->fgAA).size(), 1);
    EXPECT_EQ(Caption(), "Siguiente >");
    estado().shown.clear();

    Siguiente();
    EXPECT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    // With one mandatary left, the step is passed and Paso moves one past step 3.
    EXPECT_EQ(M()->Paso, kPaso3 + 1);
}

#if KUPTOL_EDICION == 30
// Edition 3.0 sets the forward caption after each save by the types stored.
TEST_F(Mandatarios, Edition30CaptionFollowsTheStoredTypesAfterEachSave) {
    Inicia3();
    Guarda(kCURP2, 2);
    M()->Llena_Mandatarios(gPatente);
    M()->cmdSiguiente->setText("Siguente >");
    Edita(1, [&](frmApoderado* a) {
        Elige(a->cmbMandato, kAnterior);
        AgregaAduana(a, kAduanaMexico);
        Clic(a->cmdAceptar);
    });
    // Turning the only mandatary from type 2 into type 1 with an office makes 3.0 write
    // "Finaliza".
    EXPECT_EQ(Caption(), "Finaliza");
}
#endif

}  // namespace
