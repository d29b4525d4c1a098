#include "ComboBox.h"

#include <QEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

namespace plat {

namespace {
// Whether a text is made of decimal digits only, and has some.
bool SonDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The digits of a number without the zeros before it, as it is read: "08"
// is 8; a number of zeros alone is 0.
QString SinCeros(const QString& digitos) {
    qsizetype ceros = 0;
    while (ceros + 1 < digitos.size() && digitos[ceros] == u'0') ++ceros;
    return digitos.mid(ceros);
}

// The entries of a list as the keyboard finds them. The keys look an entry up
// by the start of its text; an entry written after blanks (the numbers of the
// offices read " 20") is looked up by what follows them, as it reads. Digits
// typed in a list of numbers look up the number they are, whatever the order
// of the list (the offices' numbers follow their names): "8" is office 8, not
// the 85 that may come first, and "85" typed on is 85; zeros typed before a
// number add nothing to it ("08" is office 8); digits that are no number of
// the list find the lowest number they begin. The texts shown and chosen stay
// as they are.
class ModeloLista : public QStandardItemModel {
public:
    explicit ModeloLista(QObject* parent) : QStandardItemModel(0, 1, parent) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != kRolBusqueda) return QStandardItemModel::data(index, role);
        const QString texto = QStandardItemModel::data(index, Qt::DisplayRole).toString();
        qsizetype blancos = 0;
        while (blancos < texto.size() && texto[blancos] == u' ') ++blancos;
        return texto.mid(blancos);
    }

    // Typed keys search the open list and the closed box alike through here,
    // by the start of the display text.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        const bool tecleada = role == Qt::DisplayRole && (flags & Qt::MatchTypeMask) == Qt::MatchStartsWith;
        if (!tecleada) return QStandardItemModel::match(start, role, value, hits, flags);
        const QString buscado = value.toString();
        if (SonDigitos(buscado)) {
            const QModelIndex numero = Numero(buscado);
            if (numero.isValid()) return {numero};
        }
        return QStandardItemModel::match(start, kRolBusqueda, value, hits, flags);
    }

private:
    static constexpr int kRolBusqueda = Qt::UserRole + 1;

    // The entry that is the number typed, or else the lowest number that
    // begins with the digits typed; none when no number begins so. Numbers
    // are compared without the zeros before them.
    QModelIndex Numero(const QString& tecleados) const {
        const QString digitos = SinCeros(tecleados);
        QModelIndex mejor;
        qulonglong menor = 0;
        for (int fila = 0; fila < rowCount(); ++fila) {
            const QModelIndex i = index(fila, 0);
            const QString texto = data(i, kRolBusqueda).toString();
            if (!SonDigitos(texto)) continue;
            const QString entrada = SinCeros(texto);
            if (!entrada.startsWith(digitos)) continue;
            if (entrada == digitos) return i;
            bool ok = false;
            const qulonglong n = entrada.toULongLong(&ok);
            if (ok && (!mejor.isValid() || n < menor)) {
                mejor = i;
                menor = n;
            }
        }
        return mejor;
    }
};
}  // namespace

ComboBox::ComboBox(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
    setModel(new ModeloLista(this));
    // The toolkit's own sizing by contents length builds the open list as
    // soon as it is set; the size is computed below instead, the same way.
    setMinimumContentsLength(8);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { emit Click(); });
    // The entries are measured again when they change.
    const auto cambian = [this] {
        anchoEntradas_ = -1;
        updateGeometry();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, cambian);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, cambian);
    connect(model(), &QAbstractItemModel::modelReset, this, cambian);
    connect(model(), &QAbstractItemModel::dataChanged, this, cambian);
}

QSize ComboBox::minimumSizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const QSize icono = iconSize();
    const int alto = std::max(std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2, icono.height() + 2);
    const QSize contenido(minimumContentsLength() * fm.horizontalAdvance(u'X') + icono.width() + 4, alto);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contenido, this);
}

QSize ComboBox::sizeHint() const {
    const QSize minimo = minimumSizeHint();
    if (anchoEntradas_ < 0) {
        const QFontMetricsF fm(font());
        qreal ancho = 0;
        for (int i = 0; i < count(); ++i) ancho = std::max(ancho, fm.horizontalAdvance(itemText(i)));
        anchoEntradas_ = qCeil(ancho);
    }
    // The entry is drawn a pixel inside the edit field on each side.
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QSize contenido(anchoEntradas_ + 2, minimo.height());
    int ancho = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contenido, this).width();
    if (const QScreen* pantalla = screen()) ancho = std::min(ancho, pantalla->availableGeometry().width());
    return {std::max(ancho, minimo.width()), minimo.height()};
}

void ComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) anchoEntradas_ = -1;
    QComboBox::changeEvent(event);
}

void ComboBox::AddItem(const QString& item) {
    const int before = currentIndex();
    {
        const QSignalBlocker block(this);
        addItem(item);
        if (currentIndex() != before) setCurrentIndex(before);
    }
}

void ComboBox::Clear() {
    const QSignalBlocker block(this);
    clear();
}

void ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= count()) index = -1;
    setCurrentIndex(index);
}

}  // namespace plat
