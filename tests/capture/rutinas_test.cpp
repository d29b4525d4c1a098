// The shared field checks and the fillers of the state and municipality lists.
#include "capture/startup/Globales.h"
#include "capture/startup/Rutinas.h"
#include "support/Prueba.h"

using namespace prueba;
using namespace Rutinas;

namespace {

// The table fixes the edges: 1 and 4000 pass, 0 and 4001 fail, 4000.5 fails. Digits followed by
// letters pass (12AB), but letters before digits fail (A12).
TEST(Campos, Patente) {
    const struct {
        const char* text;
        int ok;
    } cases[] = {
        {"4000", 1}, {"1", 1}, {"12AB", 1}, {"0012", 1}, {"1 2", 1}, {".5", 1}, {" 7", 1},
        {"0", 0},    {"4001", 0}, {"-5", 0}, {"", 0},     {"ABC", 0}, {"A12", 0}, {"4000.5", 0},
    };
    // Each case text is streamed into the failure, so a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(Valida_Patente(QString::fromUtf8(c.text)), c.ok) << c.text;
}

// The cases show four letters, then a real date in yymmdd with leap years counted, and at least 13
// characters.
TEST(Campos, RFC) {
    const struct {
        const char* text;
        int ok;
    } cases[] = {
        {"ABCD991231XYZ", 1},
        {"AB12991231XYZ", 1},   // only the four characters together are tested
        {"ABCD991231XYZ99", 1}, // longer passes
        {"ABCD000229XYZ", 1},   // 2000 is a leap year
        {"ABCD991231XY", 0},    // 12 characters
        {"1234991231XYZ", 0},
        {"ABCD990230XYZ", 0},   // 30 February
        {"ABCD010229XYZ", 0},   // 2001 is no leap year
        {"ABCD991331XYZ", 0},   // month 13
        {"ABCD99123AXYZ", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Valida_RFC(QString::fromUtf8(c.text)), c.ok) << c.text;
}

// The cases show exactly 18 characters at least, an upper-case H or M for sex, places 12 and 13
// not read as a number, and a real date.
TEST(Campos, CURP) {
    const struct {
        const char* text;
        int ok;
    } cases[] = {
        {"PELJ700101HDFRPN01", 1},
        {"PELJ700101MDFRPN01", 1},
        {"PELJ700101HDF*****", 1},  // 14 to 18 are not tested
        {"PELJ700101HDFRPN0", 0},   // 17 characters
        {"PELJ700101hDFRPN01", 0},  // lower case h
        {"PELJ700101XDFRPN01", 0},
        {"PELJ700101H09RPN01", 0},  // 12 and 13 read as a number
        {"1234700101HDFRPN01", 0},
        {"PELJ700231HDFRPN01", 0},  // 31 February
    };
    for (const auto& c : cases) EXPECT_EQ(Valida_CURP(QString::fromUtf8(c.text)), c.ok) << c.text;
}

// Fixture with the database open and one fiscal address block whose state lists are already
// filled.
class Domicilio : public Prueba {
protected:
    void SetUp() override {
        Prueba::SetUp();
        // The database must be open before Llena_EntFed fills the state lists from it.
        gBaseDatos.Open(Ruta("kuptol.mdb"));
        bloque = std::make_unique<BloqueDomicilio>("Frame2", "Domicilio Fiscal", NombresDomicilio::De("Fiscal"),
                                                   true);
        Llena_EntFed(bloque->cmbcveEntFed, bloque->cmbEntFed);
    }
    // A complete address: every test passes.
    void Completo() {
        bloque->txtCalle->setText("INSURGENTES SUR");
        bloque->txtNoExt->setText("S/N");
        bloque->txtColonia->setText("DEL VALLE");
        bloque->txtCP->setText("03100");
        // Index 8 in both lists gives key "09", which fills 16 municipalities; index 0 chooses the
        // first of them.
        bloque->cmbEntFed->SetListIndex(8);
        bloque->cmbcveEntFed->SetListIndex(8);
        Llena_MpioDeleg(bloque->cmbNoMDeleg, bloque->cmbMDeleg, bloque->cmbcveEntFed->Text());
        bloque->cmbMDeleg->SetListIndex(0);
        bloque->txtTelefono->setText("5555555555");
        bloque->txtFax->setText("5555555556");
    }
    std::unique_ptr<BloqueDomicilio> bloque;
};

// Each case spoils one field of a complete address and expects exactly one message with the focus
// on the named control; the cases run in the order the checks run.
TEST_F(Domicilio, MessagesInTestOrderWithTheFocus) {
    const struct {
        std::function<void(BloqueDomicilio&)> spoil;
        const char* message;
        const char* focus;
    } cases[] = {
        {[](BloqueDomicilio& b) { b.txtCalle->setText("   "); }, "Calle no puede estar vacio", "txtFiscalCalle"},
        {[](BloqueDomicilio& b) { b.txtNoExt->clear(); },
         "El No. Externo no puede estar vacio, si no tiene número escriba S/N", "txtFiscalNoExt"},
        {[](BloqueDomicilio& b) { b.txtColonia->clear(); }, "Colonia no puede estar vacio", "txtFiscalColonia"},
        {[](BloqueDomicilio& b) { b.txtCP->setText(" "); }, "C.P. no puede estar vacio", "txtFiscalCP"},
        {[](BloqueDomicilio& b) { b.txtCP->setText("0310"); }, "Formato de C.P. invalido", "txtFiscalCP"},
        {[](BloqueDomicilio& b) { b.txtCP->setText("ABCDE"); }, "Formato de C.P. invalido", "txtFiscalCP"},
        {[](BloqueDomicilio& b) { b.cmbMDeleg->SetListIndex(-1); }, "Mpio. o Delegación no puede estar vacio",
         "cmbFiscalMDeleg"},
        {[](BloqueDomicilio& b) {
             // The municipality is cleared too, because its check comes earlier and, with a
             // municipality still chosen, would pass and let the state failure show.
             b.cmbEntFed->SetListIndex(-1);
             b.cmbMDeleg->SetListIndex(-1);
         },
         "Entidad Fed. no puede estar vacio", "cmbFiscalEntFed"},
        {[](BloqueDomicilio& b) { b.txtTelefono->clear(); }, "El Telefóno no puede estar vacio", "txtFiscalTelefono"},
        {[](BloqueDomicilio& b) { b.txtFax->setText("  "); }, "El Fax no puede estar vacio", "txtFiscalFax"},
    };
    for (const auto& c : cases) {
        // Refilled on each pass so that only the one spoiled field fails.
        Completo();
        c.spoil(*bloque);
        // Cleared so that each case counts only its own message and focus.
        estado().shown.clear();
        estado().focus.clear();
        EXPECT_EQ(Valida_Domicilio(*bloque), 0) << c.message;
        ASSERT_EQ(Mostrados().size(), 1u) << c.message;
        EXPECT_EQ(Mostrados()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(Mostrados()[0].title, "Mensaje");
        EXPECT_EQ(Mostrados()[0].icon, plat::Icono::Informacion);
        EXPECT_EQ(estado().focus, std::vector<QString>{QString::fromUtf8(c.focus)});
    }
}

// A blank-only street fails, but leading blanks before text pass.
TEST_F(Domicilio, CompleteAddressPassesWithoutInteriorNumber) {
    Completo();
    bloque->txtNoInt->clear();
    EXPECT_EQ(Valida_Domicilio(*bloque), 1);
    bloque->txtCalle->setText("  CALLE");  // leading blanks count as text
    EXPECT_EQ(Valida_Domicilio(*bloque), 1);
    EXPECT_TRUE(Mostrados().empty());
    EXPECT_TRUE(estado().focus.empty());
}

// The fixture fills nothing, and the street, the first check, is the only failure reported.
TEST_F(Domicilio, FirstFailureOnlyIsShown) {
    // Nothing filled: only the street is reported.
    EXPECT_EQ(Valida_Domicilio(*bloque), 0);
    EXPECT_EQ(Textos(), QStringList{"Calle no puede estar vacio"});
}

// Keys run 01 to 32 and nothing is chosen after filling. A second fill appends instead of
// replacing, so 64 entries with "01" again at index 32.
TEST_F(Domicilio, StatesAreListedInTableOrderAndTwiceWhenFilledTwice) {
    ASSERT_EQ(bloque->cmbEntFed->ListCount(), 32);
    EXPECT_EQ(bloque->cmbcveEntFed->List(0), "01");
    EXPECT_EQ(bloque->cmbEntFed->List(0), "Aguascalientes");
    EXPECT_EQ(bloque->cmbcveEntFed->List(31), "32");
    EXPECT_EQ(bloque->cmbEntFed->ListIndex(), -1);
    Llena_EntFed(bloque->cmbcveEntFed, bloque->cmbEntFed);
    EXPECT_EQ(bloque->cmbEntFed->ListCount(), 64);
    EXPECT_EQ(bloque->cmbcveEntFed->List(32), "01");
}

// Unlike the states, each fill replaces the lists: 16 for "09", then 5 for "03  ", then none for
// the empty key.
TEST_F(Domicilio, MunicipalitiesOfOneStateWithTheirNumbersBlankLed) {
    Llena_MpioDeleg(bloque->cmbNoMDeleg, bloque->cmbMDeleg, "09");
    ASSERT_EQ(bloque->cmbMDeleg->ListCount(), 16);
    EXPECT_EQ(bloque->cmbNoMDeleg->List(0), " 2");  // Ciudad de México starts at 2
    EXPECT_EQ(bloque->cmbNoMDeleg->ListCount(), bloque->cmbMDeleg->ListCount());
    EXPECT_EQ(bloque->cmbMDeleg->ListIndex(), -1);
    // Trailing blanks on the key find the same rows.
    Llena_MpioDeleg(bloque->cmbNoMDeleg, bloque->cmbMDeleg, "03  ");
    EXPECT_EQ(bloque->cmbNoMDeleg->ListCount(), 5);
    EXPECT_EQ(bloque->cmbNoMDeleg->List(4), " 9");
    // The empty key leaves both lists empty.
    Llena_MpioDeleg(bloque->cmbNoMDeleg, bloque->cmbMDeleg, "");
    EXPECT_EQ(bloque->cmbNoMDeleg->ListCount(), 0);
    EXPECT_EQ(bloque->cmbMDeleg->ListCount(), 0);
}

// An unknown key throws ErrNoCurrentRecord, and both lists end empty though "09" had filled them.
TEST_F(Domicilio, StateWithoutMunicipalitiesFailsWithNoCurrentRecordAndEmptyLists) {
    Llena_MpioDeleg(bloque->cmbNoMDeleg, bloque->cmbMDeleg, "09");
    try {
        Llena_MpioDeleg(bloque->cmbNoMDeleg, bloque->cmbMDeleg, "99");
        // Reached only if the fill for "99" did not throw.
        ADD_FAILURE() << "no failure";
    } catch (const plat::Error& e) {
        EXPECT_EQ(e.Number, plat::ErrNoCurrentRecord);
    }
    EXPECT_EQ(bloque->cmbNoMDeleg->ListCount(), 0);
    EXPECT_EQ(bloque->cmbMDeleg->ListCount(), 0);
}

// The whole text with its quotes is taken as one key, so it matches no state and throws, and does
// not list every municipality.
TEST_F(Domicilio, KeyIsBoundNeverPasted) {
    Llena_MpioDeleg(bloque->cmbNoMDeleg, bloque->cmbMDeleg, "09");
    EXPECT_THROW(Llena_MpioDeleg(bloque->cmbNoMDeleg, bloque->cmbMDeleg, "09' or '1'='1"), plat::Error);
    EXPECT_EQ(bloque->cmbMDeleg->ListCount(), 0);
}

}  // namespace
