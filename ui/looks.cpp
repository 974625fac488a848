#include "ui/looks.h"

#include <QAbstractButton>
#include <QStringList>

namespace tarvik::ui {

QRect twipsRect(int x, int y, int width, int height)
{
    return {twips(x), twips(y), twips(width), twips(height)};
}

static QFont fontFrom(const QStringList &families, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont sansFont(int pixelSize, bool bold)
{
    return fontFrom({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("Arimo"), QStringLiteral("Nimbus Sans"),
                     QStringLiteral("DejaVu Sans")},
                    pixelSize, bold);
}

QFont serifFont(int pixelSize, bool bold)
{
    return fontFrom({QStringLiteral("MS Serif"), QStringLiteral("Liberation Serif"),
                     QStringLiteral("Tinos"), QStringLiteral("Nimbus Roman"),
                     QStringLiteral("DejaVu Serif")},
                    pixelSize, bold);
}

void setFlatColour(QAbstractButton *button, const QColor &background)
{
    const QString colour = background.name();
    const QString pressed = background.darker(115).name();
    button->setStyleSheet(
        QStringLiteral("QAbstractButton { background-color: %1; color: black; border: 1px solid #404040; }"
                       "QAbstractButton:focus { border: 1px solid black; }"
                       "QAbstractButton:pressed { background-color: %2; border-style: inset; }"
                       "QAbstractButton:disabled { color: #808080; border-color: #808080; }")
            .arg(colour, pressed));
}

}  // namespace tarvik::ui
