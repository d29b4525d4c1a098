#pragma once
// The drop-down list of the windows: its selection event, its sizing and how
// the keyboard finds its entries.
#include <QComboBox>
#include <QString>

namespace plat {

// A drop-down list. Click runs on every change of the selected position, by
// the user or by the program, none included, and not when the position set is
// the one the list already holds. Adding items selects nothing. Typing the
// start of an entry chooses it; an entry written after blanks (" 20") is
// found by what follows them ("20"). In a list of numbers the digits typed
// choose the number they are ("8" chooses 8, so does "08", and "5" typed on
// 85), or else the lowest number they begin, in whatever order the list holds
// them. It asks for the width that shows its widest entry whole, no wider
// than its screen, and can be given no less than its minimum contents length
// (8 characters unless set otherwise) and an icon; the open list is built
// when it first opens.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(const QString& name, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void AddItem(const QString& item);
    void Clear();                       // empties the list, selects nothing, raises nothing
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int index);       // -1 selects nothing
    QString Text() const { return currentIndex() < 0 ? QString() : currentText(); }

signals:
    void Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The width of the widest entry for the list's font; -1 until measured.
    mutable int anchoEntradas_ = -1;
};

}  // namespace plat
