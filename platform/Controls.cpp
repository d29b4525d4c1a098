/*
 * Converts the windows' design sizes in twips into pixels scaled by the font in use, and
 * implements the text box and the record grid. The text box passes each typed code-page character
 * through KeyPress, whether it comes from a key press or from committed input-method text, and
 * removes control characters from any text the user edits. The grid keeps every cell in cells_ and
 * the selected row in row_, and builds the view's rows from them; when FixedRows is 1, row 0 lives
 * in the header instead. Each change the grid makes to its own view runs under Mientras on
 * syncing_ and a QSignalBlocker, so only the user's mouse presses and keys reach Elige or
 * Selecciona and raise Click or SelChange.
 */
#include "Controls.h"

#include "Conversion.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>
#include <utility>

namespace plat {

namespace {
// The width of the font's letters, averaged over the alphabet.
double AnchoLetra(const QFont& font) {
    // Both cases of the alphabet are measured once and averaged: if the 52 letters measure 312
    // pixels, a letter is 6 pixels.
    static const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return QFontMetricsF(font).horizontalAdvance(alfabeto) / alfabeto.size();
}
}  // namespace

int Twips(int twips, const QFont& font) {
    // With the design font's 6-pixel letters, 1500 twips is 1500*6/(15*6) = 100 pixels; with
    // 7.5-pixel letters it becomes 125.
    return qRound(twips * AnchoLetra(font) / (kTwipsPorPixel * kAnchoLetraDiseno));
}

int Twips(int twips) { return Twips(twips, QApplication::font()); }

int TwipsAlto(int twips, const QFont& font) {
    // 300 twips is 300*13/(15*13) = 20 pixels with a 13-pixel font; with a 16-pixel font it
    // becomes 24.6, rounded to 25.
    return qRound(twips * QFontMetricsF(font).height() / (kTwipsPorPixel * kAltoLetraDiseno));
}

int TwipsAlto(int twips) { return TwipsAlto(twips, QApplication::font()); }

TextBox::TextBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    // textEdited fires only for the user's changes and not for setText, so text set by the program
    // keeps its control characters.
    connect(this, &QLineEdit::textEdited, this, &TextBox::SinControles);
}

void TextBox::SinControles(const QString& text) {
    QString limpio;
    // The cursor moves back one place for each removed character that lies before it: with "a\tb"
    // and the cursor at 3, the text becomes "ab" and the cursor goes to 2.
    int cursor = cursorPosition();
    const int antes = cursor;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].category() != QChar::Other_Control) limpio.append(text[i]);
        else if (i < antes) --cursor;
    }
    // When nothing was removed, the text and cursor are left alone.
    if (limpio.size() == text.size()) return;
    // setText does not raise textEdited, so this call does not run SinControles again.
    setText(limpio);
    setCursorPosition(cursor);
}

void TextBox::MuestraEntero(const QString& muestra) {
    muestra_ = muestra;
    // Makes the layout ask for the size hints again, which now include the sample.
    updateGeometry();
}

int TextBox::AnchoMuestra() const {
    if (muestra_.isEmpty()) return 0;
    // As the box lays its text out: two pixels of margin on each side inside
    // its frame and the text margins, and a pixel for the cursor at the end.
    const QMargins m = textMargins();
    // A 40-pixel sample with no text margins needs 40 + 1 + 4 = 45 pixels before the style adds
    // the frame.
    const int texto = qCeil(QFontMetricsF(font()).horizontalAdvance(muestra_)) + 1 + 2 * 2 + m.left() + m.right();
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    // The style wraps the frame around the contents. The height comes from the base hint, so only
    // the width is used.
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
        // A non-printable character, or one with no code in the code page, passes through
        // unchanged. KeyPress is called without a check, so callers test that it is set first.
        const int original = c.isPrint() ? AnsiCode(c) : -1;
        if (original < 0) {
            out.append(c);
            continue;
        }
        int code = original;
        KeyPress(code);
        // An unchanged code keeps the original character. A changed code becomes the code page's
        // character for it.
        if (code != 0) out.append(code == original ? c : AnsiChar(code));  // 0: the handler took it away
    }
    return out;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Only a single printable character that has a code page code goes to the handler. Arrows,
    // shortcuts and other keys go to the base unchanged.
    if (KeyPress && typed.size() == 1 && typed[0].isPrint() && AnsiCode(typed[0]) >= 0) {
        const QString filtered = Filtra(typed);
        if (filtered.isEmpty()) {
            // The handler removed the character, so the key is consumed and nothing is inserted.
            event->accept();
            return;
        }
        // The line edit inserts the event's text, so it gets a copy of the event with the same key
        // and modifiers and the filtered text.
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), filtered, event->isAutoRepeat(),
                           static_cast<ushort>(event->count()));
        QLineEdit::keyPressEvent(&replaced);
        // The original event is accepted exactly when the base accepted the copy, so propagation
        // follows the base's decision.
        event->setAccepted(replaced.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A dead key and its vowel, or any other composition, reach the box as the
// finished text of an input method rather than as a key press.
void TextBox::inputMethodEvent(QInputMethodEvent* event) {
    // Without a handler, or with only preedit text, the event passes through unchanged.
    if (!KeyPress || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Only the committed text is filtered. The preedit text, its attributes and the replacement
    // range are kept as they are.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(Filtra(event->commitString()), event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

namespace {
// Holds a flag up while the grid moves its own view, so that the view's
// signals are not taken for the user's.
class Mientras {
public:
    // The previous value is restored on destruction, so a Mientras nested inside another
    // (ShowSelection inside SetRows) does not clear the flag early.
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
    // The grid cannot be edited, and it selects at most one whole row.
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
    // The filter on the header's viewport lets eventFilter see the heading's presses and releases.
    horizontalHeader()->viewport()->installEventFilter(this);
    // A heading's border dragged widens or narrows its column: no click.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { redimensiona_ = true; });
    // A new grid has two rows of empty cells, two columns and no heading.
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
    // Existing rows keep their cells, and new rows start empty.
    cells_.resize(static_cast<size_t>(rows));
    // Only 0 rows can fall below one fixed row. The heading then goes, and the header is hidden.
    const bool heading = fixedRows_ > rows;
    if (heading) fixedRows_ = rows;
    if (row_ >= rows) row_ = rows > 0 ? rows - 1 : 0;
    if (rows <= 1) row_ = 0;
    const int before = rowCount();
    const int data = std::max(0, rows - fixedRows_);
    // setRowCount drops view rows from the end, so only new view rows need filling. With FixedRows
    // 1, going from 3 to 5 rows fills view rows 2 and 3 from cells 3 and 4.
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
        // fixedRows_ changes before the view. FillViewRow reads cell viewRow + fixedRows_, so
        // after the change view row 0 maps to cells_[0].
        fixedRows_ = fixed;
        removeRow(0);
    } else {
        fixedRows_ = fixed;
        insertRow(0);
        FillViewRow(0);
    }
    Heading();
    // The heading's text takes part in the column widths.
    AplicaAnchos();
    ShowSelection();
}

void FlexGrid::SetFixedCols(int) {
    // No column is ever fixed in this program's grids.
}

void FlexGrid::SetColWidth(int col, int twips) {
    if (col < 0) return;
    // Columns with no width set hold -1, and AnchoPixeles treats -1 as the header's default size.
    if (static_cast<int>(widths_.size()) <= col) widths_.resize(static_cast<size_t>(col) + 1, -1);
    widths_[static_cast<size_t>(col)] = twips;
    // A column that does not exist yet takes its width at the next AplicaAnchos.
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
    // With a focus-frame margin of 1, a cell needs 2*2 + 1 = 5 pixels beside its text.
    return 2 * margen + (showGrid() ? 1 : 0);
}

int FlexGrid::AnchoTexto(const QString& texto) const {
    return qCeil(QFontMetricsF(font()).horizontalAdvance(texto)) + MargenCelda();
}

bool FlexGrid::CabeTexto(int col, const QString& texto) const {
    // A column outside the view fits nothing.
    if (col < 0 || col >= columnCount()) return false;
    return AnchoTexto(texto) <= columnWidth(col);
}

int FlexGrid::AnchoPixeles(int col) const {
    const size_t c = static_cast<size_t>(col);
    // The column's width is the largest of these: its twips width (or the default), its required
    // texts, the header's hint and every cell in the view. A width of 1500 twips gives 100 pixels,
    // but a cell needing 120 pixels makes it 120.
    int ancho = c < widths_.size() && widths_[c] >= 0 ? Twips(widths_[c], font())
                                                      : horizontalHeader()->defaultSectionSize();
    if (c < minimos_.size())
        for (const QString& t : minimos_[c]) ancho = std::max(ancho, AnchoTexto(t));
    if (fixedRows_ > 0 && col < columnCount()) ancho = std::max(ancho, horizontalHeader()->sectionSizeHint(col));
    // This scans every view row, so its cost grows with the number of rows.
    for (int r = 0; r < rowCount(); ++r)
        if (const QTableWidgetItem* celda = item(r, col)) ancho = std::max(ancho, AnchoTexto(celda->text()));
    return ancho;
}

void FlexGrid::AplicaAnchos() {
    for (int c = 0; c < cols_ && c < columnCount(); ++c) setColumnWidth(c, AnchoPixeles(c));
    updateGeometry();
}

// Columns are only widened here. Narrowing happens only in AplicaAnchos, on a rebuild, a change of
// FixedRows, or a font or style change.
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
    // Room for the vertical scroll bar is always counted, whether the bar is showing or not.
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
    // A width set in twips is returned as given. Otherwise the pixel width is turned back at 15
    // twips a pixel, with no font scaling: 100 pixels gives 1500.
    return col < columnCount() ? columnWidth(col) * kTwipsPorPixel : 0;
}

// Splitting on TAB means a cell given here cannot hold a TAB; AddRow keeps one.
void FlexGrid::AddItem(const QString& tabJoined) { AddRow(tabJoined.split(u'\t')); }

void FlexGrid::AddRow(const QStringList& cells) {
    // The row is added to cells_ first, so Rows() counts it. With 3 rows and FixedRows 1, the new
    // view row is 4 - 1 - 1 = 2.
    cells_.push_back(cells);
    Mientras m(syncing_);
    const QSignalBlocker block(this);
    const int viewRow = Rows() - 1 - fixedRows_;
    insertRow(viewRow);
    FillViewRow(viewRow);
    // Adding a row leaves row_ and the selection as they were.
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
        // Removing the last row also removes the heading.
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
    // A row holding fewer cells than the grid's columns reads as empty past its end.
    return col < r.size() ? r[col] : QString();
}

QString FlexGrid::TextArray(int index) const {
    if (cols_ <= 0) return {};
    // Cells are numbered row by row: with 3 columns, index 7 is row 2, column 1.
    return TextMatrix(index / cols_, index % cols_);
}

void FlexGrid::SetRow(int row) {
    if (row < 0 || row >= Rows()) return;
    // No signal is raised. A row inside the heading leaves no row selected in the view.
    row_ = row;
    ShowSelection();
}

int FlexGrid::TopRow() const {
    const int top = rowAt(0);
    // rowAt(0) is -1 in an empty view, which counts as row 0.
    return (top < 0 ? 0 : top) + fixedRows_;
}

void FlexGrid::ClickRow(int row) {
    if (row < fixedRows_ || row >= Rows()) return;
    Elige(row);
}

void FlexGrid::Elige(int row) {
    if (row != row_) Selecciona(row);
    else emit Click();
}

void FlexGrid::Selecciona(int row) {
    row_ = row;
    // The view is updated before SelChange, so handlers see the new selection.
    ShowSelection();
    emit SelChange();
}

// The press picks the row under the mouse; the view's own handling of it is
// kept from raising a second event.
void FlexGrid::mousePressEvent(QMouseEvent* event) {
    // The row is read before the base runs. The base runs under syncing_, so its change of current
    // cell is not taken as the user's pick.
    const int viewRow = rowAt(event->position().toPoint().y());
    {
        Mientras m(syncing_);
        QTableWidget::mousePressEvent(event);
    }
    pressed_ = false;
    // Another data row is selected at the press itself.
    if (viewRow >= 0 && viewRow + fixedRows_ < Rows() && viewRow + fixedRows_ != row_) {
        Selecciona(viewRow + fixedRows_);
    } else {
        // This happens below the rows or on the row already selected. The base may have moved the
        // view's selection, so it is put back. A left press then makes its release a Click.
        ShowSelection();  // the selected row stays
        pressed_ = event->button() == Qt::LeftButton;
    }
}

// Dragging with a button held picks no other row: the press has picked one.
void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    // With a button held, the base would drag the selection to other rows.
    if (event->buttons() != Qt::NoButton) return;
    QTableWidget::mouseMoveEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    // Only the release of a left press that kept the selected row raises Click.
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    ShowSelection();
    emit Click();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    // A click on the heading: the selected row stays. A press that went on to
    // resize a column is none.
    if (watched == horizontalHeader()->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // sectionResized sets redimensiona_ during a drag between press and release. std::exchange
        // reads the flag and clears it, so a press released without a resize raises Click.
        if (event->type() == QEvent::MouseButtonPress) redimensiona_ = false;
        else if (!std::exchange(redimensiona_, false)) emit Click();
    }
    return QTableWidget::eventFilter(watched, event);
}

int FlexGrid::FilaDeTecla(const QKeyEvent* event) {
    // An empty view leaves every key to the base.
    if (rowCount() == 0) return -1;
    const int primera = fixedRows_;
    const int ultima = Rows() - 1;
    // A row_ inside the heading means no data row is selected.
    const bool ninguna = row_ < fixedRows_;
    switch (event->key()) {
    case Qt::Key_Home:
        return primera;
    case Qt::Key_End:
        return ultima;
    case Qt::Key_Space:
        return ninguna ? primera : row_;
    case Qt::Key_Up:
        // Up on the first data row returns that same row, so Elige raises Click. For example, row_
        // 1 with FixedRows 1 gives max(1, 0) = 1.
        return ninguna ? primera : std::max(primera, row_ - 1);
    case Qt::Key_Down:
        return ninguna ? primera : std::min(ultima, row_ + 1);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (ninguna) return primera;
        // As far as the view pages from the selected row.
        const QModelIndex destino =
            moveCursor(event->key() == Qt::Key_PageUp ? MovePageUp : MovePageDown, event->modifiers());
        return destino.isValid() ? destino.row() + fixedRows_ : row_;
    }
    default:
        return -1;
    }
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    const int fila = FilaDeTecla(event);
    if (fila < 0) {
        // Other keys go to the base. Tab then moves the focus, since tab-key navigation is off.
        QTableWidget::keyPressEvent(event);
        return;
    }
    Elige(fila);
    event->accept();
}

// The focus shows as a frame round the rows' area, also while the grid is
// empty or has no row selected.
void FlexGrid::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    if (!hasFocus()) return;
    QPainter p(viewport());
    QPen marco(palette().color(QPalette::Highlight), 2);
    marco.setJoinStyle(Qt::MiterJoin);
    p.setPen(marco);
    // The 2-pixel pen is drawn on a rectangle inset by 1, so the whole line stays inside the
    // viewport.
    p.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
}

// The view moves the pixels it already drew when it scrolls: the frame of
// the focus goes with them, so the rows' area is drawn again whole.
void FlexGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    if (hasFocus()) viewport()->update();
}

void FlexGrid::OnCurrentCellChanged(int viewRow) {
    // The grid's own changes are blocked or flagged. A change made any other way to a different
    // data row becomes a SelChange.
    if (syncing_ || viewRow < 0) return;
    const int r = viewRow + fixedRows_;
    if (r == row_ || r >= Rows()) return;
    Selecciona(r);
}

void FlexGrid::Rebuild() {
    Mientras m(syncing_);
    const QSignalBlocker block(this);
    clearSelection();
    // All rows are removed first, so every item is built again for the new column count.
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
    // Without a heading, the labels are empty and the header is hidden.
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
        // The current column is kept, and -1 (no current cell) becomes column 0.
        setCurrentCell(row_ - fixedRows_, std::max(0, currentColumn()));
        selectRow(row_ - fixedRows_);
    } else {
        clearSelection();
        setCurrentCell(-1, -1);
    }
}

}  // namespace plat
