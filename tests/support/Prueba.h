#pragma once
// What every window test needs: the hooks of the platform layer answering the
// program's questions, a fresh program folder with its own copy of
// kuptol.mdb, and finders of controls by name.
#include "capture/wizard/frmMain.h"
#include "platform/Db.h"
#include "platform/Seams.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace prueba {

// The one control named `name` under `root`; fails the test when there is
// none or more than one.
template <typename T = QWidget>
T* Busca(QObject* root, const QString& name) {
    const auto all = root->findChildren<T*>(name);
    if (all.size() != 1) {
        ADD_FAILURE() << "control '" << name.toStdString() << "': " << all.size() << " found";
        return nullptr;
    }
    return all.first();
}

// Whether a control of that name exists at all.
bool Existe(QObject* root, const QString& name);

// Types text into a control key by key, as a person would.
void Teclea(QWidget* w, const QString& text);
// Types through the keyboard's input method, the way a dead key and its
// letter arrive: the accent shown while composing (some methods show none:
// pass it empty), then the finished text committed. A control that does not
// accept the input method gets nothing, as on the platform.
void Compone(QWidget* w, const QString& accent, const QString& committed);
// Clicks a button (it must be enabled and visible to react).
void Clic(QWidget* w);
// Chooses an entry of a drop-down list by its text, as a person would.
void Elige(QWidget* combo, const QString& text);
// Lets the windows settle as the event loop would: the layouts waiting to be
// done, and the sizes and places they bring.
void Asienta();

// The user's home folder ($HOME) moved elsewhere while it lives.
class CasaEn {
public:
    explicit CasaEn(const QString& carpeta) : antes_(qgetenv("HOME")) {
        QDir().mkpath(carpeta);
        qputenv("HOME", QFile::encodeName(carpeta));
    }
    ~CasaEn() { qputenv("HOME", antes_); }
    CasaEn(const CasaEn&) = delete;
    CasaEn& operator=(const CasaEn&) = delete;

private:
    QByteArray antes_;
};

class Prueba : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder of this test.
    QString Carpeta() const { return dir_->path(); }
    QString Ruta(const QString& rel) const;

    // Replaces the program folder's kuptol.mdb.
    void UsaBaseDatos(const QString& source);

    // A second connection on the program's database, to arrange and inspect.
    plat::Database& Db();
    // The first column of the first row of a query, null when there is none.
    QVariant Valor(const QString& sql, const QVariantList& params = {});
    long Cuenta(const QString& table);

    // Creates the main window, closes the start window when it appears (with
    // a click on its button, or as `inicio` works it) and runs the start-up;
    // answers true when the start-up went on to the end.
    bool Arranca(std::function<void(QDialog*)> inicio = {});
    frmMain* Main() const { return main_.get(); }

    // Answers and handlers queued for what the program will show.
    void Responde(plat::Respuesta r) { estado().answers.push_back(r); }
    void EligeArchivo(const QString& path) { estado().files.push_back(path); }
    void Modal(std::function<void(QDialog*)> handler) { estado().modals.push_back(std::move(handler)); }
    plat::test::Estado& estado() { return plat::test::Actual(); }
    const std::vector<plat::test::Mensaje>& Mostrados() { return estado().shown; }
    // The texts of the message boxes shown so far.
    QStringList Textos();

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<frmMain> main_;
    std::unique_ptr<plat::Database> db_;
};

}  // namespace prueba
