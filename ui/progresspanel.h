#pragma once
// The two progress panels of the main window: the numbered rows and the panel
// that keeps its history lines and repaints them whenever it is uncovered.

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace tarvik::ui {

// Both the row numbers and the panel lines step by the same pitch from the same
// top, so row k of the numbers stands beside line k of the panel.
int progressRowPitch(const QFont &font);
inline constexpr int kProgressTop = 1;  // below the row numbers' 1 px border
inline constexpr int kProgressRows = 10;

// The row numbers "   1   2 ... 10" with each number on its own row, right-aligned
// inside a single border. The text stays the caption; painting puts one number a row.
class RowNumbers : public QLabel {
    Q_OBJECT
public:
    explicit RowNumbers(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A progress panel: one history line under another in the panel's colour.
// Holds any number of lines; those past the tenth row are kept but fall outside
// the panel, which never grows over its neighbours.
class ProgressPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget *parent = nullptr);

    void addLine(const QString &line);
    void clear();
    const QStringList &lines() const { return lines_; }

    void setTextColour(const QColor &colour);
    QColor textColour() const { return textColour_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void linesChanged();

    QStringList lines_;
    QColor textColour_{Qt::black};
};

}  // namespace tarvik::ui
