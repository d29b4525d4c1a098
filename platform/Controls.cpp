#include "Controls.h"

#include "Conversion.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QtMath>

namespace plat {

namespace {
// The width of the font's letters, averaged over the alphabet.
double AnchoLetra(const QFont& font) {
    static const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(font).horizontalAdvance(alfabeto) / alfabeto.size();
}
}  // namespace

int Twips(int twips, const QFont& font) {
    return qRound(twips * AnchoLetra(font) / (kTwipsPorPixel * kAnchoLetraDiseno));
}

int Twips(int twips) { return Twips(twips, QApplication::font()); }

int TwipsAlto(int twips, const QFont& font) {
    return qRound(twips * QFontMetricsF(font).height() / (kTwipsPorPixel * kAltoLetraDiseno));
}

int TwipsAlto(int twips) { return TwipsAlto(twips, QApplication::font()); }

TextBox::TextBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    connect(this, &QLineEdit::textEdited, this, &TextBox::SinControles);
}

void TextBox::SinControles(const QString& text) {
    QString limpio;
    int cursor = cursorPosition();
    const int antes = cursor;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].category() != QChar::Other_Control) limpio.append(text[i]);
        else if (i < antes) --cursor;
    }
    if (limpio.size() == text.size()) return;
    setText(limpio);
    setCursorPosition(cursor);
}

void TextBox::MuestraEntero(const QString& muestra) {
    muestra_ = muestra;
    updateGeometry();
}

int TextBox::AnchoMuestra() const {
    if (muestra_.isEmpty()) return 0;
    // As the box lays its text out: two pixels of margin on each side inside
    // its frame and the text margins, and a pixel for the cursor at the end.
    const QMargins m = textMargins();
    const int texto = qCeil(QFontMetricsF(font()).horizontalAdvance(muestra_)) + 1 + 2 * 2 + m.left() + m.right();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(texto, QLineEdit::sizeHint().height()), this)
        .width();
}

QSize TextBox::sizeHint() const {
    const QSize s = QLineEdit::sizeHint();
    return {std::max(s.width(), AnchoMuestra()), s.height()};
}

QSize TextBox::minimumSizeHint() const {
    const QSize s = QLineEdit::minimumSizeHint();
    return {std::max(s.width(), AnchoMuestra()), s.height()};
}

QString TextBox::Filtra(const QString& typed) const {
    QString out;
    for (int i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        // A character outside the basic plane has no code in the code page.
        if (c.isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate()) {
            out.append(c);
            out.append(typed[++i]);
            continue;
        }
        const int original = c.isPrint() ? AnsiCode(c) : -1;
        if (original < 0) {
            out.append(c);
            continue;
        }
        int code = original;
        KeyPress(code);
        if (code != 0) out.append(code == original ? c : AnsiChar(code));  // 0: the handler took it away
    }
    return out;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (KeyPress && typed.size() == 1 && typed[0].isPrint() && AnsiCode(typed[0]) >= 0) {
        const QString filtered = Filtra(typed);
        if (filtered.isEmpty()) {
            event->accept();
            return;
        }
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), filtered, event->isAutoRepeat(),
                           static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A dead key and its vowel, or any other composition, reach the box as the
// finished text of an input method rather than as a key press.
void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    if (!KeyPress || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(Filtra(event->commitString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

ComboBox::ComboBox(const QString& name, QWidget* parent) : QComboBox(parent) {
    setObjectName(name);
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

namespace {
// Holds a flag up while the grid moves its own view, so that the view's
// signals are not taken for the user's.
class Mientras {
public:
    explicit Mientras(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~Mientras() { flag_ = before_; }
    Mientras(const Mientras&) = delete;
    Mientras& operator=(const Mientras&) = delete;

private:
    bool& flag_;
    bool before_;
};
}  // namespace

FlexGrid::FlexGrid(const QString& name, QWidget* parent) : QTableWidget(parent) {
    setObjectName(name);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab belongs to the window's keyboard order; the arrows move the row.
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    cells_.assign(2, QStringList());
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int r, int, int, int) { OnCurrentCellChanged(r); });
    Rebuild();
}

void FlexGrid::SetRows(int rows) {
    if (rows < 0) rows = 0;
    if (rows == Rows()) return;
    Mientras m(syncing_);
    const QSignalBlocker block(this);
    cells_.resize(static_cast<size_t>(rows));
    const bool heading = fixedRows_ > rows;
    if (heading) fixedRows_ = rows;
    if (row_ >= rows) row_ = rows > 0 ? rows - 1 : 0;
    if (rows <= 1) row_ = 0;
    const int before = rowCount();
    const int data = std::max(0, rows - fixedRows_);
    setRowCount(data);
    for (int v = before; v < data; ++v) FillViewRow(v);
    if (heading) Heading();
    ShowSelection();
}

void FlexGrid::SetCols(int cols) {
    cols_ = cols < 0 ? 0 : cols;
    Rebuild();
}

void FlexGrid::SetFixedRows(int rows) {
    int fixed = std::clamp(rows, 0, 1);
    if (fixed > Rows()) fixed = Rows();
    if (fixed == fixedRows_) return;
    Mientras m(syncing_);
    const QSignalBlocker block(this);
    // The first row moves between the view and the header.
    if (fixed > fixedRows_) {
        fixedRows_ = fixed;
        removeRow(0);
    } else {
        fixedRows_ = fixed;
        insertRow(0);
        FillViewRow(0);
    }
    Heading();
    AplicaAnchos();
    ShowSelection();
}

void FlexGrid::SetFixedCols(int) {
    // No column is ever fixed in this program's grids.
}

void FlexGrid::SetColWidth(int col, int twips) {
    if (col < 0) return;
    if (static_cast<int>(widths_.size()) <= col) widths_.resize(static_cast<size_t>(col) + 1, -1);
    widths_[static_cast<size_t>(col)] = twips;
    if (col < columnCount()) setColumnWidth(col, AnchoPixeles(col));
    updateGeometry();
}

void FlexGrid::SetColMinimo(int col, const QStringList& textos) {
    if (col < 0) return;
    if (static_cast<int>(minimos_.size()) <= col) minimos_.resize(static_cast<size_t>(col) + 1);
    minimos_[static_cast<size_t>(col)] = textos;
    if (col < columnCount()) setColumnWidth(col, AnchoPixeles(col));
    updateGeometry();
}

int FlexGrid::MargenCelda() const {
    // The item view draws a cell's text inside the focus frame's margin and
    // one pixel more on each side; the grid line takes one pixel of the cell.
    const int margen = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return 2 * margen + (showGrid() ? 1 : 0);
}

int FlexGrid::AnchoTexto(const QString& texto) const {
    return qCeil(QFontMetricsF(font()).horizontalAdvance(texto)) + MargenCelda();
}

bool FlexGrid::CabeTexto(int col, const QString& texto) const {
    if (col < 0 || col >= columnCount()) return false;
    return AnchoTexto(texto) <= columnWidth(col);
}

int FlexGrid::AnchoPixeles(int col) const {
    const size_t c = static_cast<size_t>(col);
    int ancho = c < widths_.size() && widths_[c] >= 0 ? Twips(widths_[c], font())
                                                      : horizontalHeader()->defaultSectionSize();
    if (c < minimos_.size())
        for (const QString& t : minimos_[c]) ancho = std::max(ancho, AnchoTexto(t));
    if (fixedRows_ > 0 && col < columnCount()) ancho = std::max(ancho, horizontalHeader()->sectionSizeHint(col));
    for (int r = 0; r < rowCount(); ++r)
        if (const QTableWidgetItem* celda = item(r, col)) ancho = std::max(ancho, AnchoTexto(celda->text()));
    return ancho;
}

void FlexGrid::AplicaAnchos() {
    for (int c = 0; c < cols_ && c < columnCount(); ++c) setColumnWidth(c, AnchoPixeles(c));
    updateGeometry();
}

void FlexGrid::AnchoParaFila(int viewRow) {
    bool cambia = false;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* celda = item(viewRow, c);
        const int ancho = celda ? AnchoTexto(celda->text()) : 0;
        if (ancho <= columnWidth(c)) continue;
        setColumnWidth(c, ancho);
        cambia = true;
    }
    if (cambia) updateGeometry();
}

int FlexGrid::AnchoColumnas() const {
    int ancho = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    for (int c = 0; c < columnCount(); ++c) ancho += columnWidth(c);
    return ancho;
}

QSize FlexGrid::sizeHint() const { return {AnchoColumnas(), QTableWidget::sizeHint().height()}; }

void FlexGrid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) AplicaAnchos();
}

int FlexGrid::ColWidth(int col) const {
    if (col >= 0 && col < static_cast<int>(widths_.size()) && widths_[static_cast<size_t>(col)] >= 0)
        return widths_[static_cast<size_t>(col)];
    return col < columnCount() ? columnWidth(col) * kTwipsPorPixel : 0;
}

void FlexGrid::AddItem(const QString& tabJoined) { AddRow(tabJoined.split(u'\t')); }

void FlexGrid::AddRow(const QStringList& cells) {
    cells_.push_back(cells);
    Mientras m(syncing_);
    const QSignalBlocker block(this);
    const int viewRow = Rows() - 1 - fixedRows_;
    insertRow(viewRow);
    FillViewRow(viewRow);
    AnchoParaFila(viewRow);
}

void FlexGrid::RemoveItem(int row) {
    if (row < 0 || row >= Rows()) return;
    Mientras m(syncing_);
    const QSignalBlocker block(this);
    cells_.erase(cells_.begin() + row);
    if (row < fixedRows_) {
        // The heading goes: the first data row takes its place.
        if (rowCount() > 0) removeRow(0);
        if (fixedRows_ > Rows()) fixedRows_ = Rows();
        Heading();
    } else {
        removeRow(row - fixedRows_);
    }
    if (row_ >= Rows()) row_ = Rows() > 0 ? Rows() - 1 : 0;
    ShowSelection();
}

QString FlexGrid::TextMatrix(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= cols_) return {};
    const QStringList& r = cells_[static_cast<size_t>(row)];
    return col < r.size() ? r[col] : QString();
}

QString FlexGrid::TextArray(int index) const {
    if (cols_ <= 0) return {};
    return TextMatrix(index / cols_, index % cols_);
}

void FlexGrid::SetRow(int row) {
    if (row < 0 || row >= Rows()) return;
    row_ = row;
    ShowSelection();
}

int FlexGrid::TopRow() const {
    const int top = rowAt(0);
    return (top < 0 ? 0 : top) + fixedRows_;
}

void FlexGrid::ClickRow(int row) {
    if (row < fixedRows_ || row >= Rows()) return;
    OnCurrentCellChanged(row - fixedRows_);
    emit Click();
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    const int viewRow = rowAt(event->position().toPoint().y());
    if (viewRow >= 0 && viewRow + fixedRows_ < Rows()) row_ = viewRow + fixedRows_;
    else ShowSelection();  // below the rows: the selected row stays
    emit Click();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    // A click on the heading: the selected row stays.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit Click();
    return QTableWidget::eventFilter(watched, event);
}

void FlexGrid::OnCurrentCellChanged(int viewRow) {
    if (syncing_ || viewRow < 0) return;
    const int r = viewRow + fixedRows_;
    if (r == row_ || r >= Rows()) return;
    row_ = r;
    {
        Mientras m(syncing_);
        const QSignalBlocker block(this);
        selectRow(viewRow);
    }
    emit SelChange();
}

void FlexGrid::Rebuild() {
    Mientras m(syncing_);
    const QSignalBlocker block(this);
    clearSelection();
    setRowCount(0);
    setColumnCount(cols_);
    Heading();
    const int data = std::max(0, Rows() - fixedRows_);
    setRowCount(data);
    for (int v = 0; v < data; ++v) FillViewRow(v);
    AplicaAnchos();
    ShowSelection();
}

void FlexGrid::Heading() {
    QStringList headings;
    for (int c = 0; c < cols_; ++c) headings << (fixedRows_ > 0 ? TextMatrix(0, c) : QString());
    setHorizontalHeaderLabels(headings);
    horizontalHeader()->setVisible(fixedRows_ > 0);
}

void FlexGrid::FillViewRow(int viewRow) {
    for (int c = 0; c < cols_; ++c) {
        QString texto = TextMatrix(viewRow + fixedRows_, c);
        for (QChar& ch : texto)
            if (ch.category() == QChar::Other_Control) ch = u' ';
        setItem(viewRow, c, new QTableWidgetItem(texto));
    }
}

void FlexGrid::ShowSelection() {
    Mientras m(syncing_);
    const QSignalBlocker block(this);
    if (row_ >= fixedRows_ && row_ < Rows()) {
        setCurrentCell(row_ - fixedRows_, 0);
        selectRow(row_ - fixedRows_);
    } else {
        clearSelection();
        setCurrentCell(-1, -1);
    }
}

namespace {
// The digits of the day, the month and the year.
constexpr int kDigitos[3] = {2, 2, 4};
bool EsDigito(QChar c) { return c >= u'0' && c <= u'9'; }
bool EsSeparador(QChar c) { return c == u'/' || c == u'-' || c == u'.'; }

// The date of a text "dd/mm/yyyy" with every digit there; null otherwise.
QDate FechaDe(const QString& t) {
    if (t.size() != 10 || t[2] != u'/' || t[5] != u'/') return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!EsDigito(t[i])) return {};
    return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.left(2).toInt());
}
}  // namespace

DTPicker::DTPicker(const QString& name, QWidget* parent) : QDateEdit(parent) {
    setObjectName(name);
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setDate(QDate::currentDate());
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
}

QDate DTPicker::Value() const {
    const QDate d = FechaDe(lineEdit()->text());
    if (!d.isValid() || d < minimumDate() || d > maximumDate()) return {};
    return d;
}

void DTPicker::SetValue(const QDate& d) {
    seccion_ = -1;
    setDate(d);
    const QString texto = FormatoDMA(date());
    PonTexto(texto);
}

void DTPicker::PonTexto(const QString& texto) {
    QLineEdit* le = lineEdit();
    if (le->text() == texto) return;
    // Neither the picker's check of the text, which would turn it into some
    // whole date, nor its tracking of the text see it.
    const QSignalBlocker block(le);
    const QValidator* v = le->validator();
    le->setValidator(nullptr);
    le->setText(texto);
    le->setValidator(v);
}

QStringList DTPicker::Secciones() const {
    QStringList s = lineEdit()->text().split(u'/');
    while (s.size() < 3) s << QString();
    return s.mid(0, 3);
}

int DTPicker::SeccionEn(int posicion) const {
    return std::min(2, static_cast<int>(lineEdit()->text().left(posicion).count(u'/')));
}

void DTPicker::Muestra(const QStringList& s) {
    QLineEdit* le = lineEdit();
    const QString texto = s.join(u'/');
    const QDate d = FechaDe(texto);
    if (d.isValid() && d >= minimumDate() && d <= maximumDate()) setDate(d);
    // The text as typed, whatever the value: a whole date reads the same.
    // The picker's own tracking of text and sections is kept out of it.
    const QSignalBlocker block(le);
    PonTexto(texto);
    if (seccion_ < 0) {
        le->setCursorPosition(static_cast<int>(texto.size()));
        return;
    }
    int inicio = 0;
    for (int i = 0; i < seccion_; ++i) inicio += static_cast<int>(s[i].size()) + 1;
    const int largo = static_cast<int>(s[seccion_].size());
    if (empezada_) le->setCursorPosition(inicio + largo);
    else le->setSelection(inicio, largo);
}

void DTPicker::Teclea(QChar c) {
    if (!EsDigito(c) && !EsSeparador(c)) return;
    QLineEdit* le = lineEdit();
    QStringList s = Secciones();
    if (seccion_ < 0) {
        empezada_ = false;
        if (le->hasSelectedText() && le->selectedText() == le->text()) {
            // Typed over the whole text: a new date from the day on.
            s = QStringList{QString(), QString(), QString()};
            seccion_ = 0;
        } else {
            seccion_ = SeccionEn(le->hasSelectedText() ? le->selectionStart() : le->cursorPosition());
            // A separator first: on to the next section.
            if (EsSeparador(c)) seccion_ = std::min(seccion_ + 1, 2);
        }
        if (EsSeparador(c)) {
            Muestra(s);
            return;
        }
    }
    if (EsSeparador(c)) {
        // Ends a day or a month begun with one digit; after a whole section
        // it is the separator that is already there.
        if (empezada_ && seccion_ < 2) {
            s[seccion_] = s[seccion_].rightJustified(2, u'0');
            ++seccion_;
            empezada_ = false;
        }
        Muestra(s);
        return;
    }
    if (!empezada_) {
        s[seccion_].clear();
        empezada_ = true;
    }
    s[seccion_] += c;
    if (s[seccion_].size() >= kDigitos[seccion_]) {
        empezada_ = false;
        seccion_ = seccion_ < 2 ? seccion_ + 1 : -1;
    }
    Muestra(s);
}

void DTPicker::Borra() {
    QLineEdit* le = lineEdit();
    QStringList s = Secciones();
    if (seccion_ < 0) {
        if (le->hasSelectedText() && le->selectedText() == le->text()) {
            seccion_ = 0;
            empezada_ = true;
            Muestra(QStringList{QString(), QString(), QString()});
            return;
        }
        seccion_ = SeccionEn(le->hasSelectedText() ? le->selectionStart() : le->cursorPosition());
        empezada_ = true;
    }
    // A section not begun yet, or emptied: the digits of the one before.
    if ((!empezada_ || s[seccion_].isEmpty()) && seccion_ > 0) --seccion_;
    empezada_ = true;
    s[seccion_].chop(1);
    Muestra(s);
}

void DTPicker::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool mando = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!mando && typed.size() == 1 && typed[0].isPrint()) {
        Teclea(typed[0]);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        Borra();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The picker would take its last whole date back: the window's own
        // check tells the user instead.
        if (!Completa()) {
            event->ignore();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        // The cursor alone moves over a text that is no whole date.
        if (!Completa()) {
            seccion_ = -1;
            QCoreApplication::sendEvent(lineEdit(), event);
            return;
        }
        break;
    default:
        break;
    }
    seccion_ = -1;
    QDateEdit::keyPressEvent(event);
}

void DTPicker::focusInEvent(QFocusEvent* event) {
    const QString antes = lineEdit()->text();
    const bool entera = Completa();
    seccion_ = -1;
    QDateEdit::focusInEvent(event);
    if (!entera && lineEdit()->text() != antes) {
        PonTexto(antes);
        lineEdit()->selectAll();
    }
}

// Leaving the box keeps what it shows: a text that is no whole date is not
// replaced by the last whole one.
void DTPicker::focusOutEvent(QFocusEvent* event) {
    const QString antes = lineEdit()->text();
    const bool entera = Completa();
    seccion_ = -1;
    QDateEdit::focusOutEvent(event);
    if (!entera) PonTexto(antes);
}

bool DTPicker::eventFilter(QObject* watched, QEvent* event) {
    // A click or the wheel ends the typing: the next digit starts afresh.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel) seccion_ = -1;
    return QDateEdit::eventFilter(watched, event);
}

}  // namespace plat
