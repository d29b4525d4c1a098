#include "Ui.h"

#include "Seams.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace plat {

namespace {
// Keeps a modal window on its screen. It opens as large as its contents ask,
// as far as the screen's free area holds it, and centred there; whenever the
// program makes it larger (a section shown, a grid or a list widened) it
// grows towards what its contents ask, within the screen, and is centred
// again. Where the user moves or resizes it, it stays where he put it.
class EnPantalla : public QObject {
public:
    explicit EnPantalla(QWidget* ventana) : QObject(ventana), ventana_(ventana) {
        setObjectName(Nombre());
        ventana->installEventFilter(this);
    }
    static QString Nombre() { return QStringLiteral("EnPantalla"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != ventana_) return false;
        switch (event->type()) {
        case QEvent::Show:
            // Layouts still waiting to be done (those of contents that scroll)
            // are done first, so that the size hint is the current one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            pedido_ = QSize();
            Crece();
            Centra();
            break;
        case QEvent::LayoutRequest:
            // The window's layout has already taken the request.
            if (ventana_->isVisible()) Crece();
            break;
        case QEvent::Resize:
            if (ventana_->isVisible() && !event->spontaneous() &&
                static_cast<QResizeEvent*>(event)->oldSize().isValid())
                Centra();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The screen's free area, and the room it leaves for the window's inside
    // once the window's frame is counted.
    QRect Area() const {
        const QScreen* pantalla = ventana_->screen();
        return pantalla ? pantalla->availableGeometry() : QRect();
    }
    QSize Cabe() const { return Area().size() - (ventana_->frameGeometry().size() - ventana_->size()); }

    // Grows the window towards its contents' size hint when that hint has
    // grown, never beyond the screen.
    void Crece() {
        const QSize pedido = ventana_->sizeHint();
        if (pedido == pedido_ || Area().isEmpty()) return;
        const bool crecio = !pedido_.isValid() || pedido.width() > pedido_.width() || pedido.height() > pedido_.height();
        pedido_ = pedido;
        if (!crecio) return;
        const QSize tamano = ventana_->size().expandedTo(pedido).boundedTo(Cabe()).expandedTo(ventana_->minimumSize());
        if (tamano != ventana_->size()) ventana_->resize(tamano);
    }

    // Centred in the screen's free area; a window larger than that area keeps
    // its top left corner inside it, so that its title bar can be reached.
    void Centra() {
        const QRect area = Area();
        if (area.isEmpty()) return;
        QRect marco = ventana_->frameGeometry();
        marco.moveCenter(area.center());
        marco.moveLeft(std::max(area.left(), std::min(marco.left(), area.right() + 1 - marco.width())));
        marco.moveTop(std::max(area.top(), std::min(marco.top(), area.bottom() + 1 - marco.height())));
        if (marco.topLeft() != ventana_->frameGeometry().topLeft()) ventana_->move(marco.topLeft());
    }

    QWidget* ventana_;
    QSize pedido_;
};

// Every modal window keeps to its screen; one watcher a window.
void EnSuPantalla(QWidget* ventana) {
    if (!ventana->findChild<QObject*>(EnPantalla::Nombre(), Qt::FindDirectChildrenOnly)) new EnPantalla(ventana);
}

// A message box as wide as its text and its title need. The window system
// writes the title in the title bar beside the window's icon and its
// buttons; the toolkit sizes the box by the least width of its layout (its
// text) and leaves the title little more than its own width, so a short
// message cut its title short ("Ku…l4"). The title's width is therefore put
// into the layout, as an empty row as wide as the title needs: the toolkit's
// own sizing, whenever and however often it runs, then makes the box as wide
// as the wider of the two and holds it there. Nothing else sets the box's
// size, so no order of events leaves it at a width that cuts its text.
class CajaMensaje : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // The row for the title is brought up to date before the toolkit
    // measures the box: when it is polished and sized to be shown, when it
    // is shown, and whenever its layout is done again.
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            FilaDelTitulo();
            break;
        default:
            break;
        }
        return QMessageBox::event(event);
    }

    // The box was placed at the size its contents asked for before the
    // toolkit sized it for its text; at another size it is placed again.
    void showEvent(QShowEvent* event) override {
        const QSize antes = size();
        QMessageBox::showEvent(event);
        if (size() != antes && !event->spontaneous()) adjustPosition(parentWidget());
    }

private:
    // The empty row of the layout that holds the title's width.
    class AnchoDelTitulo : public QSpacerItem {
    public:
        explicit AnchoDelTitulo(int ancho) : QSpacerItem(ancho, 0, QSizePolicy::Fixed, QSizePolicy::Fixed) {}
    };

    // Puts the row below the others, across every column, or gives it the
    // title's current width. The layout's width counts its margins and the
    // box's beside the row.
    void FilaDelTitulo() {
        auto* rejilla = qobject_cast<QGridLayout*>(layout());
        if (!rejilla) return;
        int izquierda = 0, arriba = 0, derecha = 0, abajo = 0;
        rejilla->getContentsMargins(&izquierda, &arriba, &derecha, &abajo);
        const QMargins margenes = contentsMargins();
        const int ancho =
            std::max(0, AnchoTitulo() - izquierda - derecha - margenes.left() - margenes.right());
        for (int i = 0; i < rejilla->count(); ++i) {
            if (auto* fila = dynamic_cast<AnchoDelTitulo*>(rejilla->itemAt(i))) {
                if (fila->sizeHint().width() == ancho) return;
                fila->changeSize(ancho, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
                rejilla->invalidate();
                return;
            }
        }
        rejilla->addItem(new AnchoDelTitulo(ancho), rejilla->rowCount(), 0, 1, rejilla->columnCount());
    }

    // The title in bold in the title bar's font (the weight most title bars
    // use); room for the icon and the three buttons, each as wide as the bar
    // is high; and a margin as wide at each side of the title. Never wider
    // than the screen.
    int AnchoTitulo() const {
        QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
        fuente.setBold(true);
        const int barra = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const int ancho = QFontMetrics(fuente).horizontalAdvance(windowTitle()) + (4 + 2) * barra;
        const QScreen* pantalla = screen();
        return pantalla ? std::min(ancho, pantalla->availableGeometry().width()) : ancho;
    }
};
}  // namespace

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
    if (t.active && !t.enPantalla) {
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
    CajaMensaje box(icon == Icono::Informacion   ? QMessageBox::Information
                    : icon == Icono::Exclamacion ? QMessageBox::Warning
                                                 : QMessageBox::NoIcon,
                    caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton* aceptar = box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    QPushButton* cancelar = nullptr;
    if (buttons == Botones::AceptarCancelar)
        cancelar = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(aceptar);
    box.setEscapeButton(cancelar ? cancelar : aceptar);
    if (t.active) {
        t.shown.push_back({text, caption, icon, buttons});
        QTimer::singleShot(0, &box, [&box, mira = t.enPantalla] { mira(&box); });
    }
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
    // A box sent back to after a refusal offers its whole text, also when it
    // kept the focus all along, so that what is typed next replaces it. (A
    // date box does so by itself: the message before took the focus away,
    // and the box selects its text whenever the focus comes back.)
    if (auto* caja = qobject_cast<QLineEdit*>(control)) caja->selectAll();
}

void ShowModal(QDialog* window) {
    EnSuPantalla(window);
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
        t.fileDirs.push_back(InitDir);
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
