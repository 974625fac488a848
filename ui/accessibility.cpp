#include "ui/accessibility.h"

#include "ui/progresspanel.h"
#include "ui/readerevents.h"
#include "ui/smallwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tarvik::ui {

namespace {

// A read-only text for the accessible text interface: screen readers read it with
// their text commands, line by line or as a whole. There is no caret or selection.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = plainText();
        const int end = endOffset < 0 ? int(all.size()) : std::min(endOffset, int(all.size()));
        const int start = std::clamp(startOffset, 0, end);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(plainText().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    virtual QString plainText() const = 0;
};

// Every text label: the name is its accessible name (a display's caption) or else its
// text, as the toolkit gives it; the text itself is the value and the readable text,
// so "My guess is" reads the computer's number and a help paragraph its words.
class LabelInterface final : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit LabelInterface(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    using ReadOnlyText::text;

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? plainText() : name;
        }
        case QAccessible::Value:
            return widget()->accessibleName().isEmpty() ? QString() : plainText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::Role role() const override
    {
        return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy()) {
            if (QAccessibleInterface *buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
                found.append({buddy, QAccessible::Labelled});
        }
        return found;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface && label()->pixmap().isNull())
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

protected:
    QString plainText() const override
    {
        const QString text = label()->text();
        const bool rich = label()->textFormat() == Qt::RichText
                          || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

// A progress panel: painted, so without this a reader would get its name alone.
// Its text is the history, one line a guess, in order, also past the tenth row.
class PanelInterface final : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit PanelInterface(ProgressPanel *panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    using ReadOnlyText::text;

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return plainText();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

protected:
    QString plainText() const override { return static_cast<ProgressPanel *>(widget())->lines().join(u'\n'); }
};

// A marked key: a push button as the toolkit presents it (name, press action,
// default and pressed states), and checkable, checked while it is marked.
class MarkableKeyInterface final : public QAccessibleWidget {
public:
    explicit MarkableKeyInterface(MarkableKey *key) : QAccessibleWidget(key, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? key()->text().remove(u'&') : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = key()->isMarked();
        state.pressed = key()->isDown();
        state.defaultButton = key()->isDefault();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (!widget()->isEnabled())
            return;
        if (actionName == pressAction())
            key()->animateClick();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    MarkableKey *key() const { return static_cast<MarkableKey *>(widget()); }
};

// The announcer: a notification named by its message.
class AnnouncerInterface final : public QAccessibleWidget {
public:
    explicit AnnouncerInterface(Announcer *announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer *>(widget())->message();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *gameInterfaces(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(ProgressPanel::staticMetaObject.className()))
        return new PanelInterface(static_cast<ProgressPanel *>(object));
    // The help window is a dialog to a reader, which then reads its text as it
    // opens, as it reads the About box; as a bare window only its title is read.
    if (className == QLatin1StringView(PageWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    if (className == QLatin1StringView(Announcer::staticMetaObject.className()))
        return new AnnouncerInterface(static_cast<Announcer *>(object));
    if (className == QLatin1StringView(MarkableKey::staticMetaObject.className()))
        return new MarkableKeyInterface(static_cast<MarkableKey *>(object));
    if (className == u"QLabel") {
        auto *label = static_cast<QLabel *>(object);
        // Pictures keep the toolkit's own interface, which describes the image.
        if (!label->pixmap().isNull())
            return nullptr;
        return new LabelInterface(label);
    }
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(gameInterfaces);
        installReaderEventFilter();
        return true;
    }();
    Q_UNUSED(installed);
}

MarkableKey::MarkableKey(const QString &caption, const QString &markedWord, QWidget *parent)
    : QPushButton(parent), markedWord_(markedWord)
{
    // The caption is set here, not by the base class, so that the first accessible
    // interface the toolkit makes for this key is already the marked key's.
    setText(caption);
}

void MarkableKey::setMarked(bool marked)
{
    if (marked == marked_)
        return;
    marked_ = marked;
    setAccessibleDescription(marked ? markedWord_ : QString());
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

Announcer::Announcer(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 0, 0);  // nothing to see or click
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // A window manager makes a new window active within milliseconds; the wait is
    // for one that never does.
    fallback_ = new QTimer(this);
    fallback_->setSingleShot(true);
    fallback_->setInterval(1000);
    connect(fallback_, &QTimer::timeout, this, &Announcer::sayWaiting);
}

void Announcer::say(const QString &message)
{
    sayWaiting();
    notify(message);
}

void Announcer::sayOnceActive(QWidget *window, const QString &message)
{
    sayWaiting();
    if (message.isEmpty())
        return;
    waiting_ = message;
    waitingFor_ = window;
    window->installEventFilter(this);
    fallback_->start();
    if (window->isActiveWindow())
        QTimer::singleShot(0, this, &Announcer::sayWaiting);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // The toolkit gives the focus inside the window right after telling it that it is
    // active; the news comes after that too.
    if (watched == waitingFor_ && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &Announcer::sayWaiting);
    return QWidget::eventFilter(watched, event);
}

void Announcer::sayWaiting()
{
    if (waiting_.isEmpty())
        return;
    fallback_->stop();
    if (waitingFor_)
        waitingFor_->removeEventFilter(this);
    waitingFor_ = nullptr;
    notify(std::exchange(waiting_, QString()));
}

void Announcer::notify(const QString &message)
{
    // A reader speaks a notification when it appears: hide it, then show it anew,
    // also when the same news comes again.
    hide();
    if (message != message_) {
        message_ = message;
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
    show();
}

void announceTextChange(QObject *object, int position, const QString &removed, const QString &inserted)
{
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(object, position, removed);
        QAccessible::updateAccessibility(&event);
    }
    if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(object, position, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void setAnnouncedText(QLabel *label, const QString &text)
{
    const QString before = label->text();
    if (before == text)
        return;
    label->setText(text);
    // The change lies between the longest common head and tail of the two texts.
    const auto shorter = std::min(before.size(), text.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == text.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    announceTextChange(label, int(head), before.mid(head, before.size() - head - tail),
                       text.mid(head, text.size() - head - tail));
}

}  // namespace tarvik::ui
