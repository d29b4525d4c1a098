#pragma once
// The sizes of the windows' designs in twips, turned into pixels for the font
// in use; the text box, whose typed characters pass through a handler and
// which takes no control character; and the grid of records. The windows'
// other controls live in files of their own and come with this one, so that a
// window includes one header for all its controls: the drop-down list
// (ComboBox.h) and the date picker (DTPicker.h).
#include "ComboBox.h"
#include "DTPicker.h"

#include <QFont>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <functional>

namespace plat {

// Sizes are given in twips, designed for an 8-point system font that, at 15
// twips a pixel, averages 6 pixels a letter and is 13 pixels high. A size in
// pixels follows the font in use, so that what was designed to fit a text
// still fits it in a wider or taller font.
constexpr int kTwipsPorPixel = 15;
constexpr double kAnchoLetraDiseno = 6.0;
constexpr double kAltoLetraDiseno = 13.0;
// Horizontal and vertical sizes, for the given font or the application's.
int Twips(int twips, const QFont& font);
int Twips(int twips);
int TwipsAlto(int twips, const QFont& font);
int TwipsAlto(int twips);

// A single-line text box. KeyPress receives the code of a typed character in
// the Windows-1252 code page and may replace it before the box takes it.
// Typed means every way a person types: key presses and the text an input
// method commits (a dead-key accent, a composed letter), character by
// character. Pasted text and text set by the program do not pass through it.
// No control character (a TAB, a line end, an ESC, a NUL) enters the box by
// the user's hand, whether typed, pasted, dropped or composed: it is taken
// out of the text. Text set by the program stays as it is.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString& name, QWidget* parent = nullptr);
    std::function<void(int& KeyAscii)> KeyPress;

    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }

    // The box is never narrower than it takes to show this text whole.
    void MuestraEntero(const QString& muestra);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The typed text after KeyPress, character by character; empty when the
    // handler took every character away.
    QString Filtra(const QString& typed) const;
    // Takes the control characters out of a text the user changed.
    void SinControles(const QString& text);
    // The width that shows the sample whole beside the cursor; 0 without one.
    int AnchoMuestra() const;
    QString muestra_;
};

// The grid of records. Row 0 is the heading once FixedRows is 1; data rows
// are 1 to Rows - 1. Cells hold their text unchanged. Selecting, adding and
// removing one row touch that row alone, whatever the grid holds. Column
// widths are twips for the grid's font, and a column is never narrower than
// its heading, the values it holds and the texts it was told it must show
// whole. The grid asks for the width of all its columns and scrolls them
// when it is given less. Tab and Shift+Tab leave the grid for the window's
// next and previous control; Enter and Esc go to the window.
//
// Each action of the user that picks a row raises one event: SelChange when
// the selected row changes, Click when it stays, so a handler connected to
// both runs once per action. The mouse picks the row it presses on (a click on
// the heading or below the rows picks none and keeps the selected row); Up,
// Down, PageUp, PageDown, Home and End pick the row they move to, the row
// already selected when they cannot move, and Space picks the selected row.
// With no data row selected, those keys pick the first row (End: the last).
// A heading's border dragged to resize a column picks nothing and raises
// nothing. While the grid holds the focus a frame round its rows shows it.
class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(const QString& name, QWidget* parent = nullptr);

    int Rows() const { return static_cast<int>(cells_.size()); }
    void SetRows(int rows);
    int Cols() const { return cols_; }
    void SetCols(int cols);
    void SetFixedRows(int rows);
    void SetFixedCols(int cols);
    void SetColWidth(int col, int twips);
    int ColWidth(int col) const;
    // The column shows each of these texts whole, whatever its width in twips.
    void SetColMinimo(int col, const QStringList& textos);
    // Whether a cell's text fits its column without being cut short.
    bool CabeTexto(int col, const QString& texto) const;
    // The width that shows every column without a horizontal scroll bar,
    // with room for the vertical one.
    int AnchoColumnas() const;
    QSize sizeHint() const override;
    void AddItem(const QString& tabJoined);
    // A row of cells as they are, a TAB inside one included; a control
    // character in a cell shows as a blank.
    void AddRow(const QStringList& cells);
    void RemoveItem(int row);
    QString TextArray(int index) const;
    QString TextMatrix(int row, int col) const;
    int Row() const { return row_; }
    void SetRow(int row);
    int TopRow() const;

    // Acts as a user's click on a data row.
    void ClickRow(int row);

signals:
    // The user picked the row already selected, or clicked the heading or
    // the empty space below the rows, which keep the selected row.
    void Click();
    // The user picked another row than the one selected.
    void SelChange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The widths of the columns in pixels, for the grid's font.
    void AplicaAnchos();
    int AnchoPixeles(int col) const;
    // The width a cell's text needs, and a column widened, never narrowed,
    // to show the cells of one row.
    int AnchoTexto(const QString& texto) const;
    void AnchoParaFila(int row);
    // What a cell takes beside its text: the text margins and the grid line.
    int MargenCelda() const;
    // The whole view from the cells: only when the columns change.
    void Rebuild();
    // The heading row into the header, or no header.
    void Heading();
    // One data row of the view from its cells.
    void FillViewRow(int viewRow);
    // The view's current row and selection from Row.
    void ShowSelection();
    void OnCurrentCellChanged(int viewRow);
    // The user picked a data row: SelChange when it is another, else Click.
    void Elige(int row);
    // Selects another data row for the user and raises SelChange.
    void Selecciona(int row);
    // The data row that a key picks; -1 for a key that picks none.
    int FilaDeTecla(const QKeyEvent* event);
    int fixedRows_ = 0;
    int cols_ = 2;
    int row_ = 0;
    bool syncing_ = false;
    // A press that picked no other row: its release is a Click.
    bool pressed_ = false;
    // A column resized by a drag on the heading since the press: its release
    // is no Click.
    bool redimensiona_ = false;
    std::vector<QStringList> cells_;
    std::vector<int> widths_;
    std::vector<QStringList> minimos_;
};

}  // namespace plat
