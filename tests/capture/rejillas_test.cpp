// The grids at the program's font: the values a column exists to show (an
// RFC, a CURP, a date, the texts of a type) are never cut short, the office
// and municipality lists show their long entries whole, and each dialog is
// wide enough for its grids. The grids are filled through the real windows.
#include "Historicos.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

using namespace prueba;

namespace {

// Wide letters in every place of the forms where a letter may stand.
const QString kCURPAncha = QStringLiteral("MWMW800101HMCMWW09");
const QString kRFCAncho = QStringLiteral("MWMW800101MW9");
const QString kAduanaGuadalajara = QString::fromUtf8("GUADALAJARA, TLACOMULCO DE ZUÑIGA, JALISCO.");
const QString kNuevoLeon = QString::fromUtf8("Nuevo León");
const QString kSanPedro = QString::fromUtf8("San Pedro Garza García");

class Rejillas : public Historicos {
protected:
    // The cells of the named columns that the grid cuts short, as
    // "grid row,column: text". The item view draws a cell's text inside the
    // focus frame's margin and one pixel more on each side, and the grid line
    // takes a pixel of the cell.
    static std::string Cortadas(const plat::FlexGrid* fg, std::initializer_list<int> columnas) {
        QStringList out;
        const int margen = 2 * (fg->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, fg) + 1) + 1;
        const QFontMetrics fm(fg->font());
        EXPECT_GT(fg->Rows(), 1) << fg->objectName().toStdString() << " holds no row";
        for (int r = 1; r < fg->Rows(); ++r)
            for (int c : columnas) {
                const QString texto = fg->TextMatrix(r, c);
                if (fm.horizontalAdvance(texto) + margen > fg->columnWidth(c))
                    out << QStringLiteral("%1 %2,%3: %4").arg(fg->objectName()).arg(r).arg(c).arg(texto);
            }
        return out.join(" | ").toStdString();
    }

    // Whether the grid, laid out in its window, needs its horizontal scroll bar.
    static bool Desplaza(plat::FlexGrid* fg) {
        QApplication::processEvents();
        return fg->horizontalScrollBar()->maximum() > 0;
    }

    // Whether a closed drop-down list shows its chosen entry whole.
    static bool MuestraEntera(const QComboBox* cmb) {
        QApplication::processEvents();
        QStyleOptionComboBox opt;
        opt.initFrom(cmb);
        opt.editable = cmb->isEditable();
        opt.currentText = cmb->currentText();
        const QRect campo = cmb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cmb);
        return QFontMetrics(cmb->font()).horizontalAdvance(cmb->currentText()) <= campo.width();
    }

    // The entries of a list that its open list cuts short.
    static std::string ListaCortada(QComboBox* cmb) {
        cmb->showPopup();
        QApplication::processEvents();
        QAbstractItemView* v = cmb->view();
        const int margen = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
        QStringList out;
        for (int i = 0; i < cmb->count(); ++i)
            if (v->fontMetrics().horizontalAdvance(cmb->itemText(i)) + margen > v->viewport()->width())
                out << cmb->itemText(i);
        cmb->hidePopup();
        return out.join(" | ").toStdString();
    }
};

TEST_F(Rejillas, MandatariesAndTheirOfficesDeclarationsAndTypesShowWhole) {
    Inicia3();
    // A mandatary of type 1 with an office of a long name and a declaration.
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1, kCURPAncha, kRFCAncho);
        AgregaAduana(a, kAduanaGuadalajara);
        AgregaPedimento(a, kAduanaGuadalajara, "1234567", QDate(2000, 12, 5));
        EXPECT_EQ(Cortadas(a->fgAduanasAct, {0, 1}), "");
        EXPECT_EQ(Cortadas(a->fgPedTramitados, {0, 3}), "");
        EXPECT_FALSE(Desplaza(a->fgAduanasAct)) << a->width();
        EXPECT_FALSE(Desplaza(a->fgPedTramitados)) << a->width();
        Clic(a->cmdAceptar);
    });
    // And one of type 2.
    Nuevo([&](frmApoderado* a) {
        Completa(a, 2, kCURP2, kRFC2);
        Clic(a->cmdAceptar);
    });
    ASSERT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    ASSERT_EQ(M()->fgAA->Rows(), 3);
    EXPECT_EQ(Cortadas(M()->fgAA, {3, 4, 5, 6}), "");
    // The type-1 mandatary's declarations in the step.
    for (int fila = 1; fila < M()->fgAA->Rows(); ++fila)
        if (M()->fgAA->TextMatrix(fila, 4) == kCURPAncha) M()->fgAA->ClickRow(fila);
    EXPECT_EQ(Cortadas(M()->fgPedTramitados, {2}), "");
    EXPECT_EQ(Cortadas(M()->fgAduanasAct, {0}), "");
    // The mandataries' history lists the type-2 one.
    if (kEdicion30) {
        EXPECT_EQ(Cortadas(M()->fgMandatarios, {3}), "");
    } else {
        EXPECT_EQ(Cortadas(M()->fgMandatarios, {3, 4}), "");
    }
}

// The chosen municipality shows whole in its box, and the open lists of
// municipalities and offices show their longest entries whole.
TEST_F(Rejillas, ListsShowTheirLongEntriesWhole) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        EscogeEn(a, "cmbEntFed", kNuevoLeon);
        EscogeEn(a, "cmbMDeleg", kSanPedro);
        EXPECT_TRUE(MuestraEntera(a->Particular->cmbMDeleg)) << a->Particular->cmbMDeleg->width();
        EscogeEn(a, "cmbFiscalEntFed", "Oaxaca");
        EXPECT_EQ(ListaCortada(a->Fiscal->cmbMDeleg), "");
        Elige(a->cmbMandato, kAnterior);
        Modal([](QDialog* d) {
            auto* f = qobject_cast<frmAduanaAct*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(ListaCortada(f->cmbAduana), "");
            Elige(f->cmbAduana, kAduanaGuadalajara);
            EXPECT_TRUE(MuestraEntera(f->cmbAduana)) << f->cmbAduana->width();
            Clic(f->cmdCancelar);
        });
        Clic(a->cmdNuevaAduana);
        Clic(a->cmdCancelar);
    });
    // The main window's address blocks, maximized on a common screen.
    M()->frApoderado->setVisible(false);
    M()->frAA->setVisible(true);
    M()->resize(1280, 960);
    Escoge("cmbFiscalEntFed", kNuevoLeon);
    Escoge("cmbFiscalMDeleg", kSanPedro);
    EXPECT_TRUE(MuestraEntera(M()->Fiscal->cmbMDeleg)) << M()->Fiscal->cmbMDeleg->width();
}

TEST_F(Rejillas, HistoriesShowTheirCurpRfcAndDaysWhole) {
    AlPasoHistAA();
    // A past representative with one period, through his dialog.
    Modal([&](QDialog* d) {
        EscribeEn(d, "txtNombre", "LUIS");
        EscribeEn(d, "txtApPaterno", "MORA");
        EscribeEn(d, "txtApMaterno", "VEGA");
        EscribeEn(d, "txtCURP", kCURPAncha);
        EscribeEn(d, "txtRFC", kRFCAncho);
        Modal([](QDialog* p) {
            PonPeriodo(p, kAduanaGuadalajara, QDate(2001, 1, 2), QDate(2003, 12, 28));
            Clic(Busca<QPushButton>(p, "cmdAceptar"));
        });
        Clic(Busca<QPushButton>(d, "cmdNuevo"));
        auto* fg = Busca<plat::FlexGrid>(d, "fgAA_Periodos");
        EXPECT_EQ(Cortadas(fg, {0, 1, 2, 3}), "");
        EXPECT_FALSE(Desplaza(fg)) << d->width();
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
    });
    Clic(M()->cmdAANuevo);
    ASSERT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Cortadas(M()->fgDatosAA, {3, 4}), "");
    M()->fgDatosAA->ClickRow(1);
    EXPECT_EQ(Cortadas(M()->fgPeriodosAA, {0, 2, 3}), "");

    // A period of the mandatary with another agent, through its dialog.
    Siguiente();
    ASSERT_EQ(M()->Paso, kPasoHistMM) << Textos().join(" | ").toStdString();
    M()->fgMandatarios->ClickRow(1);
    Modal([](QDialog* d) {
        Teclea(Busca<plat::TextBox>(d, "txtPatente"), "3999");
        PonPeriodo(d, kAduanaGuadalajara, QDate(2002, 2, 3), QDate(2004, 11, 30));
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
    });
    Clic(M()->cmdMandNuevo);
    ASSERT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Cortadas(M()->fgMandatarios, {3}), "");
    EXPECT_EQ(Cortadas(M()->fgPeriodosMandatario, {0, 1, 3, 4}), "");
}

}  // namespace
