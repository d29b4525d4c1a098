// Values that the database refuses at a dialog's Aceptar, typed as a person
// types them: the standard failure message 3421 names the field and the
// value, nothing is stored, and the dialog stays open with all that was typed.
// What is stored is read through a second connection.
#include "Historicos.h"
#include "support/Foco.h"

using namespace prueba;

namespace {

class Rechazos : public Historicos {
protected:
    // The one message shown: the standard failure message with this text.
    void Rechazo(const QString& texto) {
        ASSERT_NO_FATAL_FAILURE(EsFallaEstandar());
        EXPECT_EQ(Mostrados()[0].text.toStdString(), texto.toStdString());
    }
};

// A mandatary of type 1 edited: his name typed anew, and "Aduana donde
// Actuó" accepted with no office chosen, which lists an empty row. Aceptar
// is refused: the empty office is no number.
TEST_F(Rechazos, AnEmptyOfficeRowOfTheMandataryIsNamedAndNothingIsStored) {
    ASSERT_NO_FATAL_FAILURE(Inicia3());
    Guarda(kCURP1, 1, 1, 1, {1, 2}, {20});
    M()->Llena_Mandatarios(QString());
    const std::string antes = Foto();
    const QStringList aduanas{QStringLiteral(" 20|") + kAduanaMexico, QStringLiteral("|")};
    Edita(1, [&](frmApoderado* a) {
        ASSERT_NO_FATAL_FAILURE(TabHasta(a->txtNombre));
        EscribeEnFoco("BEATRIZ");
        Modal([](QDialog* d) {
            ASSERT_EQ(Foco(), "cmdAceptar");
            Pulsa(Qt::Key_Return);
            EXPECT_FALSE(d->isVisible());
        });
        Clic(a->cmdNuevaAduana);
        ASSERT_EQ(Filas(a->fgAduanasAct), aduanas);
        ASSERT_NO_FATAL_FAILURE(TabHasta(a->cmdAceptar));
        Pulsa(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(Rechazo(QString::fromUtf8(
            " 3421 El campo NoAduana de la tabla Aduanas_MM no acepta un valor vacío: solo acepta números.")));
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->txtNombre->text(), "BEATRIZ");
        EXPECT_EQ(a->txtCURP->text(), kCURP1);
        EXPECT_EQ(a->cmbMandato->Text(), kAnterior);
        EXPECT_EQ(Filas(a->fgAduanasAct), aduanas);
        EXPECT_EQ(Foto(), antes);
        Pulsa(Qt::Key_Escape);
        EXPECT_FALSE(a->isVisible());
    });
    EXPECT_EQ(Foto(), antes);
}

// "Periodo Mandatario" with the patente "12AB": its check reads 12 and
// lets it pass, but it is no number. Aceptar is refused, and the period is
// neither stored nor listed.
TEST_F(Rechazos, APatenteThatIsNoNumberIsNamedAndNothingIsStored) {
    ASSERT_NO_FATAL_FAILURE(AlPasoHistMM());
    M()->fgMandatarios->ClickRow(1);
    const std::string antes = Foto();
    Modal([&](QDialog* d) {
        ASSERT_NO_FATAL_FAILURE(ActivaVentana(d));
        ASSERT_EQ(Foco(), "txtPatente");
        EscribeEnFoco("12AB");
        ASSERT_NO_FATAL_FAILURE(TabHasta("cmbNoAduana"));
        EscribeEnFoco("20");
        ASSERT_NO_FATAL_FAILURE(TabHasta("dtpIni"));
        EscribeEnFoco("01/01/2005");
        Pulsa(Qt::Key_Tab);
        EscribeEnFoco("31/12/2005");
        ASSERT_NO_FATAL_FAILURE(TabHasta("cmdAceptar"));
        Pulsa(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(Rechazo(QStringLiteral(
            " 3421 El campo Patente_MM de la tabla Periodos_H_MM no acepta el valor \"12AB\": solo acepta números.")));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(Busca<plat::TextBox>(d, "txtPatente")->text(), "12AB");
        EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbNoAduana")->Text(), " 20");
        EXPECT_EQ(Busca<plat::ComboBox>(d, "cmbAduana")->Text(), kAduanaMexico);
        EXPECT_EQ(Busca<plat::DTPicker>(d, "dtpIni")->text(), "01/01/2005");
        EXPECT_EQ(Busca<plat::DTPicker>(d, "dtpFin")->text(), "31/12/2005");
        EXPECT_EQ(Foto(), antes);
        Pulsa(Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    Clic(M()->cmdMandNuevo);
    EXPECT_EQ(M()->fgPeriodosMandatario->Rows(), 1);
    EXPECT_EQ(Foto(), antes);
}

}  // namespace
