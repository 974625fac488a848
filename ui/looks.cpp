/*
 * Turns the board's layout values into Qt's types and gives the program one fixed look.
 * setUpApplicationLooks() loads the fonts before it sets style, palette and default font, and the
 * font helpers load them too if they are called earlier. Placing a window is deferred:
 * centreOnScreen() hangs an event filter on it, which at the first Show event measures the room,
 * lets the caller's function shrink the window and then centres it.
 */
#include "ui/looks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>

namespace tarvik::ui {

QRect twipsRect(int x, int y, int width, int height)
{
    return {twips(x), twips(y), twips(width), twips(height)};
}

QRect twipsRect(const board::Rect &rect)
{
    return twipsRect(rect.x, rect.y, rect.width, rect.height);
}

QColor qColour(board::Colour colour)
{
    return QColor(colour.r, colour.g, colour.b);
}

QFont qFont(board::Font font)
{
    return font.face == board::Face::Serif ? serifFont(font.pixelSize, font.bold) : sansFont(font.pixelSize, font.bold);
}

QString qString(std::string_view text)
{
    // The size is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString qText(board::TextId id)
{
    return qString(board::text(id));
}

void registerFonts()
{
    // The static initialiser runs once, so later calls cost nothing. A face that fails to load is
    // warned about and skipped, and is not tried again.
    static const bool registered = [] {
        bool all = true;
        for (const QString &face :
             {QStringLiteral(":/fonts/LiberationSans-Regular.ttf"), QStringLiteral(":/fonts/LiberationSans-Bold.ttf"),
              QStringLiteral(":/fonts/LiberationSans-Italic.ttf"),
              QStringLiteral(":/fonts/LiberationSerif-Bold.ttf")}) {
            if (QFontDatabase::addApplicationFont(face) < 0) {
                qWarning("Cannot load the font %s", qUtf8Printable(face));
                all = false;
            }
        }
        return all;
    }();
    Q_UNUSED(registered);
}

void setUpApplicationLooks()
{
    registerFonts();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(fixedPalette());
    QApplication::setFont(sansFont(11));
}

static QFont fontFrom(QStringView family, int pixelSize, bool bold)
{
    registerFonts();
    QFont font;
    font.setFamily(family.toString());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // The glyphs' hinting comes from the font configuration, which may be missing:
    // slight (vertical) hinting, the usual default, whatever it says.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont sansFont(int pixelSize, bool bold)
{
    return fontFrom(kSansFamily, pixelSize, bold);
}

QFont serifFont(int pixelSize, bool bold)
{
    return fontFrom(kSerifFamily, pixelSize, bold);
}

QPalette fixedPalette()
{
    // The palette is copied out of a temporary Fusion style, which is deleted at once. Without
    // that style, one is derived from a light grey button colour.
    static const QPalette palette = [] {
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion ? fusion->standardPalette() : QPalette(QColor(0xEF, 0xEF, 0xEF));
    }();
    return palette;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    // Changing a copy of the widget's own palette keeps its other roles, such as a background set
    // before.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setBackgroundColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A plain child widget does not paint its Window colour by itself; without this the parent
    // would show through.
    widget->setAutoFillBackground(true);
}

Qt::WindowFlags fixedSizeWindowFlags(Qt::WindowType type)
{
    return type | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
           | Qt::WindowCloseButtonHint;
}

namespace {

const QScreen *screenOf(const QWidget *window)
{
    if (const QScreen *screen = window->screen())
        return screen;
    // This can be null as well when there is no screen, so callers check the result.
    return QGuiApplication::primaryScreen();
}

QMargins frameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// Places its window once, at the first Show event: after the platform window exists
// and before it is mapped, so the window appears where it belongs.
class FirstShowPlacer final : public QObject {
public:
    // Owned by the window, so it goes with it even if the window is never shown.
    FirstShowPlacer(QWidget *window, FitToRoom fit) : QObject(window), fit_(std::move(fit))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            // Removed at once, so hiding and showing the window again keeps the place the player
            // gave it. Deletion is put off because this object's own handler is still running.
            watched->removeEventFilter(this);
            place(static_cast<QWidget *>(watched));
            deleteLater();
        }
        return false;
    }

private:
    void place(QWidget *window) const
    {
        const QScreen *screen = screenOf(window);
        if (!screen)
            return;
        const QSize room = roomOnScreen(window);
        // The caller's function runs only when the window exceeds the room in some direction, and
        // not when the room is empty.
        if (fit_ && !room.isEmpty() && (window->width() > room.width() || window->height() > room.height()))
            fit_(room);
        const QRect area = screen->availableGeometry();
        // Read after the fitting, which may have resized the window. A frame 1200 wide on an area
        // 1000 wide starting at 0 would be centred at -100; the limits below bring it back to 0.
        QRect frame = window->geometry().marginsAdded(frameMargins(window));
        frame.moveCenter(area.center());
        // One too large to fit keeps its title bar on the screen.
        frame.moveLeft(std::max(frame.left(), area.left()));
        frame.moveTop(std::max(frame.top(), area.top()));
        // For a top-level window move() takes the corner of the outer frame, not of the client
        // area.
        window->move(frame.topLeft());
    }

    FitToRoom fit_;
};

}  // namespace

QSize roomOnScreen(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    if (!screen)
        return {};
    // Counted wide: a screen the toolkit scaled past reason reports any size at all.
    const QSize area = screen->availableGeometry().size();
    const QMargins frame = frameMargins(window);
    // A height of 600 with margins of 30 and 4 leaves 566. Margins larger than the screen give 0,
    // an empty size, for which the placer skips the fitting.
    const auto room = [](qint64 length, qint64 margins) {
        return int(std::clamp<qint64>(length - margins, 0, std::numeric_limits<int>::max()));
    };
    return {room(area.width(), qint64(frame.left()) + frame.right()),
            room(area.height(), qint64(frame.top()) + frame.bottom())};
}

void centreOnScreen(QWidget *window, FitToRoom fit)
{
    // Call it before the window is first shown; one already visible is placed only at its next
    // Show event. The window owns the filter, so nothing here needs deleting.
    new FirstShowPlacer(window, std::move(fit));
}

void showInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void setFlatColour(QAbstractButton *button, const QColor &background)
{
    const QString colour = background.name();
    // darker(115) divides the brightness by 1.15: a grey of 230 becomes 200 while the key is held
    // down.
    const QString pressed = background.darker(115).name();
    // The focus is a dotted rectangle inside the key, one pixel in from the border, as
    // classic desktop buttons draw it: a pattern, so it never reads as the "used" or
    // "selected" colour. The padding is the same on every side, so the caption stays put.
    const board::Colour face{std::uint8_t(background.red()), std::uint8_t(background.green()),
                             std::uint8_t(background.blue())};
    using namespace board::colours;
    // Replaces the button's whole style sheet, so a later call with another background leaves
    // nothing of the former colours. The disabled rule stands last and so wins over equally
    // specific rules before it.
    button->setStyleSheet(
        QStringLiteral("QAbstractButton { background-color: %1; color: %4; border: 1px solid %5; }"
                       "QAbstractButton:focus { border: 1px solid %4; padding: 1px; outline: 2px dotted %3; }"
                       "QAbstractButton:pressed { background-color: %2; border-style: inset; }"
                       "QAbstractButton:disabled { color: %6; border-color: %7; }")
            .arg(colour, pressed, qColour(board::focusRing(face)).name(), qColour(kWindowText).name(),
                 qColour(kKeyBorderEnabled).name(), qColour(kDisabledText).name(), qColour(kKeyBorder).name()));
}

}  // namespace tarvik::ui
