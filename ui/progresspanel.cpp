/*
 * Paints the row numbers and the history lines beside them from one pitch and one top offset, so
 * the rows line up as long as both widgets have the same font. Lines are kept in a list that
 * painting reads afresh; a change updates the list, then the screen reader's description, and last
 * announces the edit.
 */
#include "ui/progresspanel.h"

#include "ui/accessibility.h"

#include <QFontMetrics>
#include <QPainter>

namespace tarvik::ui {

int progressRowPitch(const QFont &font)
{
    return QFontMetrics(font).height();
}

RowNumbers::RowNumbers(QWidget *parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    setWordWrap(true);
}

void RowNumbers::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int pitch = progressRowPitch(font());
    const QStringList numbers = text().split(u' ', Qt::SkipEmptyParts);
    // Width 30 with a 1 px border gives 28: digits end in pixel 27, 28 stays free and 29 is
    // border.
    const int right = width() - lineWidth() - 1;  // one pixel clear of the border
    for (qsizetype row = 0; row < numbers.size(); ++row) {
        const QRect rect(0, kProgressTop + int(row) * pitch, right, pitch);
        painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, numbers.at(row));
    }
}

ProgressPanel::ProgressPanel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ProgressPanel::addLine(const QString &line)
{
    // Taken before the append: after "ab" and "cd" the joined text is 5 long, so "ef" is announced
    // as a line break plus "ef" at 5. A first line goes in at 0 without the break.
    const int end = int(lines_.join(u'\n').size());
    const QString inserted = lines_.isEmpty() ? line : u'\n' + line;
    lines_.append(line);
    linesChanged();
    // A screen reader speaks the new line as it comes, without looking for it.
    announceTextChange(this, end, {}, inserted);
}

void ProgressPanel::clear()
{
    // An empty panel has nothing to announce as removed.
    if (lines_.isEmpty())
        return;
    const QString removed = lines_.join(u'\n');
    lines_.clear();
    linesChanged();
    announceTextChange(this, 0, removed, {});
}

void ProgressPanel::setTextColour(const QColor &colour)
{
    textColour_ = colour;
    update();
}

void ProgressPanel::linesChanged()
{
    // A screen reader reads the whole history, also the lines past the tenth row.
    setAccessibleDescription(lines_.join(u'\n'));
    update();
}

void ProgressPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(textColour_);
    const int pitch = progressRowPitch(font());
    for (qsizetype row = 0; row < lines_.size(); ++row) {
        const int top = kProgressTop + int(row) * pitch;
        // With pitch 13 and height 131, row 10 would start at 131, so painting stops after ten
        // rows.
        if (top >= height())
            break;
        painter.drawText(QRect(0, top, width(), pitch), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         lines_.at(row));
    }
}

}  // namespace tarvik::ui
