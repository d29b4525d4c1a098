/*
 * Carries out the helpers and the fixture declared in Prueba.h. The helpers drive a control with
 * the key, input-method and click events the toolkit itself would deliver. Prueba gives each test
 * a temporary program folder holding its own copy of kuptol.mdb, resets the globals and settings,
 * and turns the platform hooks' complaints into test failures. SetUp must run before Ruta, Db or
 * Arranca, since they read dir_. TearDown reports what the hooks still hold, then releases the
 * window and the connection before the folder goes.
 */
#include "Prueba.h"

#include "capture/Ajustes.h"
#include "capture/startup/Globales.h"

#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QFile>
#include <QPushButton>

namespace prueba {

// Searches at any depth, so unlike Busca it answers true for two or more controls of that name as
// well.
bool Existe(QObject* root, const QString& name) { return !root->findChildren<QWidget*>(name).isEmpty(); }

void Teclea(QWidget* w, const QString& text) {
    ASSERT_NE(w, nullptr);
    w->setFocus();
    for (QChar ch : text) {
        int key = Qt::Key_unknown;
        // Only ASCII letters, digits and space get a key code, e.g. 'c' gives Key_A + ('C' - 'A')
        // = Key_C; any other character goes out as Key_unknown, carrying the character as its
        // text.
        if (ch.isLetter() && ch.unicode() < 128) key = Qt::Key_A + (ch.toUpper().unicode() - 'A');
        else if (ch.isDigit()) key = Qt::Key_0 + (ch.unicode() - '0');
        else if (ch == u' ') key = Qt::Key_Space;
        // Both events are sent straight to w, not to whichever control the toolkit says has the
        // focus.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

void Compone(QWidget* w, const QString& accent, const QString& committed) {
    ASSERT_NE(w, nullptr);
    w->setFocus();
    // The platform's input method (compose keys and dead keys alike) serves
    // only a control that accepts it; any other gets no composed text at all.
    QInputMethodQueryEvent acepta(Qt::ImEnabled);
    QApplication::sendEvent(w, &acepta);
    // A control that leaves ImEnabled unanswered reads as false and gets nothing.
    if (!acepta.value(Qt::ImEnabled).toBool()) return;
    if (!accent.isEmpty()) {
        // The cursor attribute puts the cursor after the accent shown, at position accent.size().
        QInputMethodEvent preedit(accent, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                                        static_cast<int>(accent.size()), 1)});
        QApplication::sendEvent(w, &preedit);
    }
    // With no preedit text, this commit replaces the accent shown and ends the composition.
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QApplication::sendEvent(w, &commit);
}

void Clic(QWidget* w) {
    ASSERT_NE(w, nullptr);
    auto* b = qobject_cast<QAbstractButton*>(w);
    ASSERT_NE(b, nullptr) << w->objectName().toStdString() << " is no button";
    // click() on a disabled button does nothing, so the test fails here instead of going on as if
    // it had clicked.
    ASSERT_TRUE(b->isEnabled()) << w->objectName().toStdString() << " is disabled";
    b->click();
}

void Elige(QWidget* w, const QString& text) {
    auto* c = qobject_cast<QComboBox*>(w);
    ASSERT_NE(c, nullptr);
    const int i = c->findText(text);
    ASSERT_GE(i, 0) << "'" << text.toStdString() << "' not in " << c->objectName().toStdString();
    ASSERT_TRUE(c->isEnabled());
    c->setCurrentIndex(i);  // what a choice in the open list does
}

void Asienta() {
    // Events posted while earlier ones are handled (a layout asking for a resize) need further
    // passes; five passes is the bound.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Prueba::SetUp() {
    // A hook's complaint becomes a non-fatal failure, so the test still reaches TearDown.
    plat::test::Activa([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    estado().appPath = dir_->path();
    ASSERT_TRUE(QFile::copy(QStringLiteral(KUPTOL_DB_PATH), Ruta(QStringLiteral("kuptol.mdb"))));
    // QFile::copy keeps the source's mode, so the owner's read and write rights are set here.
    QFile::setPermissions(Ruta(QStringLiteral("kuptol.mdb")), QFile::ReadOwner | QFile::WriteOwner);
    ReiniciaGlobales();
    // No previous generation unless a test lays one out.
    ajustes().carpetaAnterior = Ruta(QStringLiteral("sin-version-anterior"));
    // The pause before signing is for the eye; tests do not wait it out.
    ajustes().pausaFirmaMs = 0;
}

void Prueba::TearDown() {
    // Whatever the hooks report as still pending becomes a failure of its own.
    const QStringList left = plat::test::Pendientes();
    for (const QString& l : left) ADD_FAILURE() << l.toStdString();
    // The window and the second connection go, and the current directory moves out, before dir_
    // deletes the folder.
    main_.reset();
    db_.reset();
    ReiniciaGlobales();
    plat::test::Desactiva();
    QDir::setCurrent(QDir::tempPath());
    dir_.reset();
}

QString Prueba::Ruta(const QString& rel) const { return QDir(dir_->path()).filePath(rel); }

void Prueba::UsaBaseDatos(const QString& source) {
    // The second connection is closed before its file is replaced; the next Db() opens the new
    // copy.
    db_.reset();
    QFile::remove(Ruta(QStringLiteral("kuptol.mdb")));
    ASSERT_TRUE(QFile::copy(source, Ruta(QStringLiteral("kuptol.mdb"))));
    QFile::setPermissions(Ruta(QStringLiteral("kuptol.mdb")), QFile::ReadOwner | QFile::WriteOwner);
}

plat::Database& Prueba::Db() {
    // Opened on first use, on whatever kuptol.mdb the folder holds at that moment.
    if (!db_) {
        db_ = std::make_unique<plat::Database>();
        db_->Open(Ruta(QStringLiteral("kuptol.mdb")));
    }
    return *db_;
}

QVariant Prueba::Valor(const QString& sql, const QVariantList& params) {
    plat::Recordset rs = Db().OpenRecordset(sql, params);
    return rs.EOF_() ? QVariant() : rs.Fields(0);
}

long Prueba::Cuenta(const QString& table) {
    // The table name is pasted into the SQL, not bound; a query with no row gives a null, which
    // toLongLong turns into 0.
    return Valor(QStringLiteral("select count(*) from ") + table).toLongLong();
}

bool Prueba::Arranca(std::function<void(QDialog*)> inicio) {
    main_ = std::make_unique<frmMain>();
    // Put ahead of any handler queued with Modal; the expectation checks that the dialog it takes
    // is frmInicio.
    estado().modals.push_front([inicio](QDialog* ventana) {
        EXPECT_EQ(ventana->objectName(), QStringLiteral("frmInicio"));
        if (inicio) return inicio(ventana);
        auto* continuar = ventana->findChild<QPushButton*>(QStringLiteral("cmdInicio"));
        ASSERT_NE(continuar, nullptr);
        continuar->click();
    });
    const bool ok = main_->Form_Load();
    // A start-up that did not finish leaves the window created but hidden.
    if (ok) main_->show();
    return ok;
}

QStringList Prueba::Textos() {
    QStringList out;
    for (const auto& m : Mostrados()) out << m.text;
    return out;
}

}  // namespace prueba
