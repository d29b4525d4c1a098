// The grids at the program's font: no value and no heading is cut short, the
// closed lists show their long entries whole and the telephone boxes their
// longest numbers, and each dialog is wide enough for its grids. The grids
// are filled through the real windows, and what is cut is told by the style
// that draws it.
#include "Historicos.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>

using namespace prueba;

namespace {

// Wide letters in every place of the forms where a letter may stand.
const QString kCURPAncha = QStringLiteral("MWMW800101HMCMWW09");
const QString kRFCAncho = QStringLiteral("MWMW800101MW9");
const QString kAduanaGuadalajara = QString::fromUtf8("GUADALAJARA, TLACOMULCO DE ZUÑIGA, JALISCO.");
// The longest office name of the catalogue.
const QString kAduanaAeropuerto =
    QString::fromUtf8("AEROPUERTO INTERNACIONAL FELIPE ÁNGELES, SANTA LUCÍA, ZUMPANGO, ESTADO DE MÉXICO.");
const QString kNuevoLeon = QString::fromUtf8("Nuevo León");
const QString kSanPedro = QString::fromUtf8("San Pedro Garza García");
const QString kVeracruz = QStringLiteral("Veracruz de Ignacio de la Llave");
const QString kTezoatlan =
    QString::fromUtf8("Heroica Villa Tezoatlán de Segura y Luna, Cuna de la Independencia de Oaxaca");
// A name of the widest letters the boxes take.
const QString kNombreAncho = QString(25, u'W');
// A telephone number of the boxes' length.
const QString kTelefonoLargo = QStringLiteral("5512345678901234567890123");

class Rejillas : public Historicos {
protected:
    // The texts that a grid draws cut short, as "grid row,column: text", the
    // heading as row 0: each value against the rectangle that the style gives
    // the text of its cell, inside the margins the style draws it within, and
    // each heading against the label rectangle of its section.
    static std::string Cortadas(const plat::FlexGrid* fg) {
        QStringList out;
        EXPECT_GT(fg->Rows(), 1) << fg->objectName().toStdString() << " holds no row";
        Asienta();
        QStyle* estilo = fg->style();
        const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, fg) + 1;
        auto corta = [&](int fila, int col, const QString& texto) {
            out << QStringLiteral("%1 %2,%3: %4").arg(fg->objectName()).arg(fila).arg(col).arg(texto);
        };
        for (int r = 0; r < fg->rowCount(); ++r)
            for (int c = 0; c < fg->columnCount(); ++c) {
                const QModelIndex celda = fg->model()->index(r, c);
                QStyleOptionViewItem opt;
                opt.initFrom(fg);
                opt.rect = fg->visualRect(celda);
                opt.font = fg->font();
                opt.fontMetrics = QFontMetrics(opt.font);
                opt.features = QStyleOptionViewItem::HasDisplay;
                opt.text = celda.data().toString();
                opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
                opt.textElideMode = fg->textElideMode();
                opt.index = celda;
                opt.widget = fg;
                const QRect texto = estilo->subElementRect(QStyle::SE_ItemViewItemText, &opt, fg);
                if (QFontMetricsF(opt.font).horizontalAdvance(opt.text) > texto.width() - 2 * margen)
                    corta(r + 1, c, opt.text);
            }
        const QHeaderView* encabezado = fg->horizontalHeader();
        if (!encabezado->isHidden())
            for (int c = 0; c < fg->columnCount(); ++c) {
                QStyleOptionHeader opt;
                opt.initFrom(encabezado);
                opt.rect = QRect(encabezado->sectionViewportPosition(c), 0, encabezado->sectionSize(c),
                                 encabezado->height());
                opt.section = c;
                opt.orientation = Qt::Horizontal;
                opt.textAlignment = encabezado->defaultAlignment();
                opt.text = fg->TextMatrix(0, c);
                const QRect etiqueta = encabezado->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, encabezado);
                if (opt.fontMetrics.elidedText(opt.text, encabezado->textElideMode(), etiqueta.width(),
                                               Qt::TextShowMnemonic) != opt.text)
                    corta(0, c, opt.text);
            }
        return out.join(" | ").toStdString();
    }

    // Whether the grid, laid out in its window, needs its horizontal scroll bar.
    static bool Desplaza(plat::FlexGrid* fg) {
        Asienta();
        return fg->horizontalScrollBar()->maximum() > 0;
    }

    // Whether a closed drop-down list shows its chosen entry whole: the style
    // draws it a pixel inside the edit field on each side.
    static bool MuestraEntera(const QComboBox* cmb) {
        Asienta();
        QStyleOptionComboBox opt;
        opt.initFrom(cmb);
        opt.editable = cmb->isEditable();
        opt.currentText = cmb->currentText();
        const QRect campo = cmb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cmb);
        return QFontMetrics(cmb->font()).horizontalAdvance(cmb->currentText()) <= campo.width() - 2;
    }

    // Whether a text box shows its whole text beside the cursor: the box
    // draws it within the contents rectangle the style gives it, less its text
    // margins and two pixels on each side.
    static bool TextoEntero(const QLineEdit* caja) {
        Asienta();
        QStyleOptionFrame opt;
        opt.initFrom(caja);
        opt.lineWidth = caja->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, caja);
        opt.state |= QStyle::State_Sunken;
        const QRect contenido =
            caja->style()->subElementRect(QStyle::SE_LineEditContents, &opt, caja).marginsRemoved(caja->textMargins());
        return qRound(QFontMetricsF(caja->font()).horizontalAdvance(caja->text())) + 1 <= contenido.width() - 2 * 2;
    }

    // Tab pressed where the focus is until it reaches a control, as a person
    // reaches it; then the text typed there key by key.
    static void TecleaAlLlegar(QWidget* destino, const QString& texto) {
        Asienta();
        for (int i = 0; i < 100 && QApplication::focusWidget() != destino; ++i) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), destino) << destino->objectName().toStdString() << " not reached";
        QTest::keyClicks(destino, texto);
        EXPECT_EQ(qobject_cast<QLineEdit*>(destino)->text(), texto);
    }

    // The entries of a list that its open list cuts short.
    static std::string ListaCortada(QComboBox* cmb) {
        cmb->showPopup();
        Asienta();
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
    // A mandatary of type 1 of the widest names, with an office of a long
    // name and a declaration: both grids show all their columns; then the
    // longest office of all, with its declaration, widens them.
    Nuevo([&](frmApoderado* a) {
        Completa(a, 1, kCURPAncha, kRFCAncho);
        for (const char* caja : {"txtNombre", "txtApPaterno", "txtApMaterno"}) EscribeEn(a, caja, kNombreAncho);
        AgregaAduana(a, kAduanaGuadalajara);
        AgregaPedimento(a, kAduanaGuadalajara, "WWWWWWWWWW", QDate(2000, 12, 5));
        EXPECT_EQ(Cortadas(a->fgAduanasAct), "");
        EXPECT_EQ(Cortadas(a->fgPedTramitados), "");
        EXPECT_FALSE(Desplaza(a->fgAduanasAct)) << a->width();
        EXPECT_FALSE(Desplaza(a->fgPedTramitados)) << a->width();
        AgregaAduana(a, kAduanaAeropuerto);
        AgregaPedimento(a, kAduanaAeropuerto, "1234567", QDate(2000, 11, 30));
        EXPECT_EQ(Cortadas(a->fgAduanasAct), "");
        EXPECT_EQ(Cortadas(a->fgPedTramitados), "");
        Clic(a->cmdAceptar);
    });
    // And one of type 2.
    Nuevo([&](frmApoderado* a) {
        Completa(a, 2, kCURP2, kRFC2);
        Clic(a->cmdAceptar);
    });
    ASSERT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    ASSERT_EQ(M()->fgAA->Rows(), 3);
    EXPECT_EQ(Cortadas(M()->fgAA), "");
    // The type-1 mandatary's offices and declarations in the step.
    for (int fila = 1; fila < M()->fgAA->Rows(); ++fila)
        if (M()->fgAA->TextMatrix(fila, 4) == kCURPAncha) M()->fgAA->ClickRow(fila);
    EXPECT_EQ(Cortadas(M()->fgPedTramitados), "");
    EXPECT_EQ(Cortadas(M()->fgAduanasAct), "");
    // The mandataries' history lists the type-2 one.
    EXPECT_EQ(Cortadas(M()->fgMandatarios), "");
}

// The closed lists show their chosen entry whole, the longest ones included,
// the telephone boxes their longest numbers, and the open lists of
// municipalities and offices their longest entries.
TEST_F(Rejillas, ListsAndTelephonesShowTheirLongEntriesWhole) {
    Inicia3();
    Nuevo([&](frmApoderado* a) {
        Elige(a->cmbMandato, kConforme);
        EXPECT_TRUE(MuestraEntera(a->cmbMandato)) << a->cmbMandato->width();
        EscogeEn(a, "cmbEntFed", kVeracruz);
        EXPECT_TRUE(MuestraEntera(a->Particular->cmbEntFed)) << a->Particular->cmbEntFed->width();
        EscogeEn(a, "cmbFiscalEntFed", kCdMx);
        EXPECT_TRUE(MuestraEntera(a->Fiscal->cmbEntFed)) << a->Fiscal->cmbEntFed->width();
        TecleaAlLlegar(a->Particular->txtTelefono, kTelefonoLargo);
        EXPECT_TRUE(TextoEntero(a->Particular->txtTelefono)) << a->Particular->txtTelefono->width();
        TecleaAlLlegar(a->Fiscal->txtFax, kTelefonoLargo);
        EXPECT_TRUE(TextoEntero(a->Fiscal->txtFax)) << a->Fiscal->txtFax->width();
        EscogeEn(a, "cmbEntFed", kNuevoLeon);
        EscogeEn(a, "cmbMDeleg", kSanPedro);
        EXPECT_TRUE(MuestraEntera(a->Particular->cmbMDeleg)) << a->Particular->cmbMDeleg->width();
        EscogeEn(a, "cmbFiscalEntFed", "Oaxaca");
        EXPECT_EQ(ListaCortada(a->Fiscal->cmbMDeleg), "");
        EscogeEn(a, "cmbFiscalMDeleg", kTezoatlan);
        EXPECT_TRUE(MuestraEntera(a->Fiscal->cmbMDeleg)) << a->Fiscal->cmbMDeleg->width();
        Elige(a->cmbMandato, kAnterior);
        Modal([](QDialog* d) {
            auto* f = qobject_cast<frmAduanaAct*>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(ListaCortada(f->cmbAduana), "");
            Elige(f->cmbAduana, kAduanaAeropuerto);
            EXPECT_TRUE(MuestraEntera(f->cmbAduana)) << f->cmbAduana->width();
            Clic(f->cmdCancelar);
        });
        Clic(a->cmdNuevaAduana);
        Clic(a->cmdCancelar);
    });
    // The main window's address blocks and office list, on a common screen.
    M()->frApoderado->setVisible(false);
    M()->frAA->setVisible(true);
    M()->resize(1280, 960);
    M()->activateWindow();
    Escoge("cmbFiscalEntFed", kNuevoLeon);
    Escoge("cmbFiscalMDeleg", kSanPedro);
    EXPECT_TRUE(MuestraEntera(M()->Fiscal->cmbMDeleg)) << M()->Fiscal->cmbMDeleg->width();
    Escoge("cmbOirREntFed", kVeracruz);
    EXPECT_TRUE(MuestraEntera(M()->OirR->cmbEntFed)) << M()->OirR->cmbEntFed->width();
    Escoge("cmbAAAduanaA", kAduanaAeropuerto);
    EXPECT_TRUE(MuestraEntera(M()->cmbAAAduanaA)) << M()->cmbAAAduanaA->width();
    TecleaAlLlegar(M()->OirR->txtTelefono, kTelefonoLargo);
    EXPECT_TRUE(TextoEntero(M()->OirR->txtTelefono)) << M()->OirR->txtTelefono->width();
}

TEST_F(Rejillas, HistoriesShowTheirNamesOfficesCurpRfcAndDaysWhole) {
    AlPasoHistAA();
    // A past representative of the widest names with a period at the
    // longest office, through his dialog.
    Modal([&](QDialog* d) {
        for (const char* caja : {"txtNombre", "txtApPaterno", "txtApMaterno"}) EscribeEn(d, caja, kNombreAncho);
        EscribeEn(d, "txtCURP", kCURPAncha);
        EscribeEn(d, "txtRFC", kRFCAncho);
        Modal([](QDialog* p) {
            PonPeriodo(p, kAduanaAeropuerto, QDate(2001, 1, 2), QDate(2003, 12, 28));
            Clic(Busca<QPushButton>(p, "cmdAceptar"));
        });
        Clic(Busca<QPushButton>(d, "cmdNuevo"));
        auto* fg = Busca<plat::FlexGrid>(d, "fgAA_Periodos");
        EXPECT_EQ(Cortadas(fg), "");
        EXPECT_FALSE(Desplaza(fg)) << d->width();
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
    });
    Clic(M()->cmdAANuevo);
    ASSERT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Cortadas(M()->fgDatosAA), "");
    M()->fgDatosAA->ClickRow(1);
    EXPECT_EQ(Cortadas(M()->fgPeriodosAA), "");

    // A period of the mandatary with another agent, through its dialog.
    Siguiente();
    ASSERT_EQ(M()->Paso, kPasoHistMM) << Textos().join(" | ").toStdString();
    M()->fgMandatarios->ClickRow(1);
    Modal([](QDialog* d) {
        Teclea(Busca<plat::TextBox>(d, "txtPatente"), "3999");
        PonPeriodo(d, kAduanaAeropuerto, QDate(2002, 2, 3), QDate(2004, 11, 30));
        Clic(Busca<QPushButton>(d, "cmdAceptar"));
    });
    Clic(M()->cmdMandNuevo);
    ASSERT_TRUE(Mostrados().empty()) << Textos().join(" | ").toStdString();
    EXPECT_EQ(Cortadas(M()->fgMandatarios), "");
    EXPECT_EQ(Cortadas(M()->fgPeriodosMandatario), "");
}

}  // namespace
