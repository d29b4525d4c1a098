// The toolkit's own texts, as the program loads them at start (the tests'
// application object does the same): the file-open dialog of the platform
// layer and a text box's context menu speak Spanish.
#include "platform/Controls.h"
#include "platform/Ui.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QToolButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The visible texts of a menu's entries, without their accelerator marks
// and shortcuts.
QStringList Entradas(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        out << a->text().section(u'\t', 0, 0).remove(u'&');
    }
    return out;
}

TEST(Idioma, FileOpenDialogOfThePlatformLayerSpeaksSpanish) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    plat::CommonDialog dialogo;
    dialogo.InitDir = dir.path();
    dialogo.Filter = QStringLiteral("Archivo_llave (*.key)|*.key");

    // The real dialog, as the program shows it: read while it waits, then
    // closed without a choice.
    QMap<QString, QString> visto;
    QTimer::singleShot(0, [&visto] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (auto* l = dlg->findChild<QLabel*>(QString::fromLatin1(name))) visto[name] = l->text();
        for (const char* name : {"backButton", "toParentButton", "newFolderButton", "listModeButton", "detailModeButton"})
            if (auto* b = dlg->findChild<QAbstractButton*>(QString::fromLatin1(name))) visto[name] = b->toolTip();
        dlg->reject();
    });
    EXPECT_FALSE(dialogo.ShowOpen());

    // The toolkit's English text, and what it must read instead.
    const struct {
        const char* control;
        const char* ingles;
        const char* espanol;
    } casos[] = {
        {"lookInLabel", "Look in:", "Ver en:"},
        {"fileNameLabel", "File &name:", "&Nombre de fichero:"},
        {"fileTypeLabel", "Files of type:", "Ficheros de tipo:"},
        {"backButton", "Back", "Atrás"},
        {"toParentButton", "Parent Directory", "Directorio superior"},
        {"newFolderButton", "Create New Folder", "Crear nueva carpeta"},
        {"listModeButton", "List View", "Vista de lista"},
        {"detailModeButton", "Detail View", "Vista detallada"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.control);
        ASSERT_TRUE(visto.contains(QString::fromLatin1(c.control))) << "not in the dialog";
        EXPECT_NE(visto[c.control], QString::fromLatin1(c.ingles));
        EXPECT_EQ(visto[c.control], QString::fromUtf8(c.espanol));
    }
}

TEST(Idioma, TextBoxContextMenuSpeaksSpanish) {
    plat::TextBox caja(QStringLiteral("txtPrueba"));
    caja.setText(QStringLiteral("PELJ700101AB1"));
    caja.show();
    // A right click on the box, as the user opens its menu.
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5), caja.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&caja, &clic);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu";
    const QStringList entradas = Entradas(menu);
    menu->close();
    EXPECT_EQ(entradas, (QStringList{"Deshacer", "Rehacer", "Cortar", "Copiar", "Pegar", "Borrar", "Seleccionar todo"}));
}

TEST(Idioma, DatePickerNamesTheMonthInSpanish) {
    plat::DTPicker fecha(QStringLiteral("dtpPrueba"));
    fecha.SetValue(QDate(2004, 1, 15));
    auto* mes = fecha.calendarWidget()->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text(), QStringLiteral("enero"));
    EXPECT_EQ(fecha.text(), QStringLiteral("15/01/2004"));  // the shown date keeps its form
}

}  // namespace
