#include "Ui.h"

#include "Seams.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace plat {

namespace test {
namespace {
Estado& Instancia() {
    static Estado e;
    return e;
}
void Reporta(const QString& what) {
    auto& e = Instancia();
    if (e.fail) e.fail(what);
}
QString Nombre(QObject* o) {
    if (!o) return QStringLiteral("(ninguno)");
    return o->objectName().isEmpty() ? QString::fromUtf8(o->metaObject()->className()) : o->objectName();
}
}  // namespace

Estado& Activa(std::function<void(const QString&)> fail) {
    auto& e = Instancia();
    e = Estado{};
    e.active = true;
    e.fail = std::move(fail);
    return e;
}
Estado& Actual() { return Instancia(); }
void Desactiva() { Instancia() = Estado{}; }

QStringList Pendientes() {
    const auto& e = Instancia();
    QStringList out;
    for (Respuesta r : e.answers)
        out << QStringLiteral("respuesta sin usar: %1").arg(r == Respuesta::Aceptar ? "Aceptar" : "Cancelar");
    for (const QString& f : e.files) out << QStringLiteral("archivo sin usar: '%1'").arg(f);
    if (!e.modals.empty()) out << QStringLiteral("%1 ventana(s) modal(es) sin mostrar").arg(e.modals.size());
    return out;
}
}  // namespace test

QString AppTitle() { return QStringLiteral("Kuptol4"); }

Respuesta MsgBox(const QString& text, Botones buttons, Icono icon, const QString& title) {
    const QString caption = title.isEmpty() ? AppTitle() : title;
    auto& t = test::Instancia();
    if (t.active) {
        t.shown.push_back({text, caption, icon, buttons});
        if (buttons == Botones::Aceptar) return Respuesta::Aceptar;
        if (t.answers.empty()) {
            test::Reporta(QStringLiteral("pregunta sin respuesta preparada: \"%1\"").arg(text));
            return Respuesta::Cancelar;
        }
        const Respuesta r = t.answers.front();
        t.answers.pop_front();
        return r;
    }
    QMessageBox box(icon == Icono::Informacion   ? QMessageBox::Information
                    : icon == Icono::Exclamacion ? QMessageBox::Warning
                                                 : QMessageBox::NoIcon,
                    caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* aceptar = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    QPushButton* cancelar = nullptr;
    if (buttons == Botones::AceptarCancelar)
        cancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(aceptar);
    box.setEscapeButton(cancelar ? cancelar : aceptar);
    box.exec();
    return box.clickedButton() == aceptar ? Respuesta::Aceptar : Respuesta::Cancelar;
}

void MuestraError(int number, const QString& description) {
    MsgBox(QStringLiteral(" %1 %2").arg(number).arg(description), Botones::Aceptar, Icono::Informacion,
           QStringLiteral("Mensaje"));
}

void MuestraError(const Error& e) { MuestraError(e.Number, e.Description); }

void SetFocus(QWidget* control) {
    if (!control) return;
    auto& t = test::Instancia();
    if (t.active) t.focus.push_back(test::Nombre(control));
    control->setFocus(Qt::OtherFocusReason);
}

void ShowModal(QDialog* window) {
    auto& t = test::Instancia();
    if (t.active) {
        t.modalShown.push_back(test::Nombre(window));
        window->show();
        if (t.modals.empty()) {
            test::Reporta(QStringLiteral("ventana modal sin manejo preparado: %1").arg(test::Nombre(window)));
            window->close();
            return;
        }
        auto handler = std::move(t.modals.front());
        t.modals.pop_front();
        handler(window);
        if (window->isVisible()) {
            test::Reporta(QStringLiteral("la ventana %1 quedó abierta").arg(test::Nombre(window)));
            window->close();
        }
        return;
    }
    window->setWindowModality(Qt::ApplicationModal);
    window->exec();
}

bool CommonDialog::ShowOpen(QWidget* owner) {
    auto& t = test::Instancia();
    if (t.active) {
        if (t.files.empty()) {
            test::Reporta(QStringLiteral("diálogo de archivo sin respuesta preparada"));
            return false;
        }
        const QString f = t.files.front();
        t.files.pop_front();
        if (f.isEmpty()) return false;
        FileName = f;
        return true;
    }
    // "Description (*.ext)|*.ext" becomes the toolkit's "Description (*.ext)".
    QStringList filters;
    const QStringList parts = Filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i];
    QFileDialog dlg(owner, DialogTitle.isEmpty() ? QStringLiteral("Abrir") : DialogTitle, InitDir);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setNameFilters(filters);
    dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Abrir"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
    FileName = QDir::toNativeSeparators(dlg.selectedFiles().first());
    return true;
}

QString AppPath() {
    const auto& t = test::Instancia();
    if (t.active && !t.appPath.isEmpty()) return t.appPath;
    return QCoreApplication::applicationDirPath();
}

void EndProgram() {
    auto& t = test::Instancia();
    if (t.active) {
        ++t.ended;
        return;
    }
    QCoreApplication::exit(0);
}

}  // namespace plat
