#include "ui/smallwindow.h"

#include "board/texts.h"
#include "ui/looks.h"
#include "ui/spinningtop.h"

#include <QDialog>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

namespace tarvik::ui {

namespace {

using board::PartKind;
using board::WindowForm;
using board::WindowModel;
using board::WindowPart;

// What every small window does with Escape and with a close the board did not ask
// for, whatever widget class it is.
struct Reactions {
    std::optional<board::Intent> escape;
    std::optional<board::Intent> closed;
    SendIntent send;
    bool quiet = false;               // the board (or the program's end) closes it: send nothing
    std::vector<board::Intent> keys;  // a message box's keys' intents, in the order of its keys

    void keyPressed(QKeyEvent *event)
    {
        // Escape means what the model says, which may be nothing: the toolkit's
        // own Escape (closing a dialog) never runs.
        event->accept();
        if (escape && send)
            send(*escape);
    }

    void wasClosed()
    {
        if (!quiet && closed && send) {
            quiet = true;
            send(*closed);
        }
    }
};

template <typename Base>
class Reacting : public Base {
public:
    using Base::Base;
    Reactions reactions;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            reactions.keyPressed(event);
            return;
        }
        Base::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        Base::closeEvent(event);
        if (event->isAccepted())
            reactions.wasClosed();
    }
};

using DialogWindow = Reacting<QDialog>;
using ReactingPage = Reacting<PageWindow>;
using MessageWindow = Reacting<QMessageBox>;

Reactions *reactionsOf(QWidget *window)
{
    if (auto *w = dynamic_cast<DialogWindow *>(window))
        return &w->reactions;
    if (auto *w = dynamic_cast<ReactingPage *>(window))
        return &w->reactions;
    if (auto *w = dynamic_cast<MessageWindow *>(window))
        return &w->reactions;
    return nullptr;
}

void setReactions(QWidget *window, const WindowModel &model, SendIntent send)
{
    if (Reactions *r = reactionsOf(window))
        *r = {model.escape, model.closed, std::move(send), false, {}};
}

// A tooltip for the mouse alone: set as the widget's tooltip, a reader would read it
// as the control's description.
class MouseTip final : public QObject {
public:
    MouseTip(QWidget *widget, QString tip) : QObject(widget), tip_(std::move(tip)) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), tip_, static_cast<QWidget *>(watched));
        return true;
    }

private:
    QString tip_;
};

QString escaped(const std::string &text)
{
    return qString(text).toHtmlEscaped();
}

// A section as rich text: its heading, then its paragraphs.
QString sectionHtml(const WindowPart &part, const QColor &heading)
{
    QString html =
        QStringLiteral("<h3 style=\"color:%1; margin-bottom:4px\">%2</h3>").arg(heading.name(), escaped(part.text));
    for (const board::Paragraph &paragraph : part.paragraphs) {
        html += QStringLiteral("<p>");
        for (const board::TextRun &run : paragraph) {
            QString piece = escaped(run.text);
            if (run.italic)
                piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
            if (run.bold)
                piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
            html += piece;
        }
        html += QStringLiteral("</p>");
    }
    return html;
}

void describe(QWidget *widget, const WindowPart &part)
{
    widget->setObjectName(qString(part.name));
    widget->setAccessibleName(qString(part.accessibleName));
    if (!part.description.empty())
        widget->setAccessibleDescription(qString(part.description));
    if (!part.tooltip.empty())
        new MouseTip(widget, qString(part.tooltip));
}

QWidget *buildPart(const WindowPart &part, QWidget *parent, const SendIntent &send)
{
    switch (part.kind) {
    case PartKind::Label: {
        auto *label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(qString(part.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(part.wrap);
        label->setFont(qFont(part.font));
        setTextColour(label, qColour(part.colour));
        if (part.place.width == 0) {
            // Sized to its text, so the label never clips it.
            label->move(twips(part.place.x), twips(part.place.y));
            label->adjustSize();
        } else {
            label->setGeometry(twipsRect(part.place));
        }
        return label;
    }
    case PartKind::Picture: {
        auto *picture = new QLabel(parent);
        picture->setPixmap(QPixmap(QStringLiteral(":/pictures/") + qString(part.picture)));
        picture->setAlignment(Qt::AlignCenter);
        setBackgroundColour(picture, qColour(part.colour));
        picture->setGeometry(twipsRect(part.place));
        return picture;
    }
    case PartKind::Bar: {
        auto *bar = new QLabel(parent);
        setBackgroundColour(bar, qColour(part.colour));
        bar->setGeometry(twipsRect(part.place));
        return bar;
    }
    case PartKind::Key: {
        auto *key = new QPushButton(qString(part.text), parent);
        key->setFont(qFont(part.font));
        setFlatColour(key, qColour(part.colour));
        key->setAutoDefault(true);
        key->setGeometry(twipsRect(part.place));
        const board::Intent intent = part.intent;
        QObject::connect(key, &QPushButton::clicked, key, [send, intent] { send(intent); });
        return key;
    }
    case PartKind::Title:
    case PartKind::Section:
        break;
    }
    return nullptr;
}

// Keys in the model's order for Tab, the first focused, the default one for Enter.
void orderKeys(const WindowModel &model, const std::vector<QWidget *> &made)
{
    QWidget *previous = nullptr;
    for (int index : model.focusOrder) {
        QWidget *key = made[std::size_t(index)];
        if (previous)
            QWidget::setTabOrder(previous, key);
        previous = key;
    }
    if (model.defaultKey >= 0)
        if (auto *key = qobject_cast<QPushButton *>(made[std::size_t(model.defaultKey)]))
            key->setDefault(true);
    if (!model.focusOrder.empty())
        made[std::size_t(model.focusOrder.front())]->setFocus();
}

void frameWindow(QWidget *window, const WindowModel &model)
{
    window->setObjectName(qString(model.name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(qString(model.caption));
    window->setAccessibleName(qString(model.accessibleName));
    window->setWindowIcon(secondaryWindowIcon());
    window->setPalette(fixedPalette());
}

QWidget *buildDialog(const WindowModel &model, QWidget *owner, const SendIntent &send)
{
    auto *dialog = new DialogWindow(owner);
    frameWindow(dialog, model);
    dialog->setModal(model.modal);
    const QSize client(twips(model.clientWidth), twips(model.clientHeight));
    if (model.fixedSize) {
        // A dialog of the main window: transient for it, so desktops keep it out
        // of the task bar; fixed size, title and close button only.
        dialog->setWindowFlags(fixedSizeWindowFlags(Qt::Dialog));
        dialog->setFixedSize(client);
    } else {
        // A normal window with a sizable border and all title-bar buttons.
        dialog->setWindowFlags(Qt::Window);
        dialog->resize(client);
    }
    setBackgroundColour(dialog, qColour(model.background));
    setTextColour(dialog, qColour(model.text));

    std::vector<QWidget *> made;
    for (const WindowPart &part : model.parts) {
        QWidget *widget = buildPart(part, dialog, send);
        describe(widget, part);
        made.push_back(widget);
    }
    orderKeys(model, made);
    if (model.placement == board::Placement::CentredOnScreen)
        centreOnScreen(dialog);
    return dialog;
}

QWidget *buildPage(const WindowModel &model, QWidget *owner)
{
    const board::PageLooks &looks = model.page;
    auto *window = new ReactingPage(owner, fixedSizeWindowFlags(Qt::Window));
    frameWindow(window, model);
    const QSize fullSize(twips(model.clientWidth), twips(model.clientHeight));
    window->setFixedSize(fullSize);

    // The whole client area scrolls; it shows no scroll bar while the window has its
    // full size, and lets the player reach everything once it is shrunk to the screen.
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto *box = new QVBoxLayout(window);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scroll);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("pageContent"));
    content->setFixedSize(fullSize);

    // The picture: dark blue inside the frame's 2 px sunken border. Real text rather
    // than a bitmap, so it scales and a screen reader reads it.
    auto *frame = new QFrame(content);
    frame->setObjectName(qString(looks.frameName));
    frame->setAccessibleName(qString(looks.frameAccessibleName));
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(2);
    frame->setGeometry(twipsRect(looks.frame));
    setBackgroundColour(frame, qColour(looks.frameBackground));

    std::vector<QWidget *> made;
    auto *picture = new QWidget(frame);
    picture->setObjectName(QStringLiteral("pagePicture"));
    picture->setGeometry(2, 2, looks.pictureWidth, looks.pictureHeight);
    setBackgroundColour(picture, qColour(looks.pictureBackground));

    for (const WindowPart &part : model.parts) {
        auto *label = new QLabel(picture);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(qFont(part.font));
        label->setGeometry(part.place.x, part.place.y, part.place.width, part.place.height);
        if (part.kind == PartKind::Section) {
            setTextColour(label, qColour(looks.text));
            label->setText(sectionHtml(part, qColour(looks.heading)));
        } else {
            setTextColour(label, qColour(part.colour));
            label->setText(escaped(part.text));
        }
        describe(label, part);
        if (part.kind == PartKind::Section && !part.description.empty()) {
            // Orca reads a focused label by its name alone, never its description:
            // the paragraphs follow the heading in the name, and are said once.
            label->setAccessibleName(qString(part.accessibleName) + qString(board::text(board::TextId::NewsJoiner))
                                     + qString(part.description));
            label->setAccessibleDescription(QString());
        }
        made.push_back(label);
    }
    // The focus moves from section to section, and no focus frame shows on the page;
    // the keys the sections do not take scroll the page.
    for (int index : model.focusOrder)
        made[std::size_t(index)]->setFocusPolicy(Qt::TabFocus);
    scroll->setWidget(content);
    scroll->setFocusPolicy(Qt::NoFocus);
    orderKeys(model, made);

    // On a screen too small for it, the window takes the room there is, and keeps the
    // picture's full width or height where that still fits beside a scroll bar.
    if (model.scrollsWhenTooBig) {
        centreOnScreen(window, [window, fullSize](QSize room) {
            const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
            const board::Fit fit =
                board::fitToRoom(fullSize.width(), fullSize.height(), room.width(), room.height(), bar);
            window->setFixedSize(fit.width, fit.height);
        });
    } else if (model.placement == board::Placement::CentredOnScreen) {
        centreOnScreen(window);
    }
    return window;
}

}  // namespace

void refillMessage(QMessageBox *box, const WindowModel &model, SendIntent send)
{
    setReactions(box, model, std::move(send));
    Reactions *reactions = reactionsOf(box);
    box->setObjectName(qString(model.name));
    box->setWindowTitle(qString(model.caption));
    box->setAccessibleName(qString(model.accessibleName));
    box->setFont(qFont(model.font));

    std::vector<const WindowPart *> keys;
    for (const WindowPart &part : model.parts) {
        if (part.kind == PartKind::Label)
            box->setText(qString(part.text));
        else if (part.kind == PartKind::Key)
            keys.push_back(&part);
    }
    // The keys are made again only when they change: new ones for every message
    // would leave the style's cached pictures of the old ones behind.
    QList<QAbstractButton *> buttons = box->buttons();
    bool same = buttons.size() == qsizetype(keys.size());
    for (std::size_t i = 0; same && i < keys.size(); ++i)
        same = buttons[qsizetype(i)]->objectName() == qString(keys[i]->name);
    if (!same) {
        for (QAbstractButton *button : buttons) {
            box->removeButton(button);
            delete button;
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The key that closes is the box's own OK key, with the look the toolkit
            // gives it; any other is a plain key of the box.
            QPushButton *key = keys[i]->intent.action == board::Action::CloseWindow
                                   ? box->addButton(QMessageBox::Ok)
                                   : box->addButton(QString(), QMessageBox::AcceptRole);
            key->setObjectName(qString(keys[i]->name));
            QObject::connect(key, &QPushButton::clicked, box, [box, i] {
                // The box closes itself after a click; the board hears of the key alone.
                Reactions *r = reactionsOf(box);
                r->quiet = true;
                if (r->send && i < r->keys.size())
                    r->send(r->keys[i]);
            });
        }
        buttons = box->buttons();
    }
    reactions->keys.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto *key = static_cast<QPushButton *>(buttons[qsizetype(i)]);
        key->setText(qString(keys[i]->text));
        key->setAccessibleName(qString(keys[i]->accessibleName));
        reactions->keys.push_back(keys[i]->intent);
        if (model.defaultKey >= 0 && keys[i] == &model.parts[std::size_t(model.defaultKey)])
            box->setDefaultButton(key);
    }
}

QWidget *buildWindow(const WindowModel &model, QWidget *owner, SendIntent send)
{
    QWidget *window = nullptr;
    switch (model.form) {
    case WindowForm::Dialog:
        window = buildDialog(model, owner, send);
        break;
    case WindowForm::Page:
        window = buildPage(model, owner);
        break;
    case WindowForm::Message: {
        auto *box = new MessageWindow(QMessageBox::NoIcon, QString(), QString(), QMessageBox::NoButton, owner);
        box->setPalette(fixedPalette());
        // Selectable text puts a text document under the label, which tells a screen
        // reader the whole text again, removed and inserted, at each layout pass.
        box->setTextInteractionFlags(Qt::NoTextInteraction);
        if (model.modal)
            box->setWindowModality(Qt::WindowModal);
        // A box closed from its title bar, or by Escape's key, ends as finished.
        QObject::connect(box, &QMessageBox::finished, box, [box] {
            if (Reactions *r = reactionsOf(box))
                r->wasClosed();
        });
        refillMessage(box, model, send);
        return box;
    }
    }
    setReactions(window, model, std::move(send));
    return window;
}

void closeQuietly(QWidget *window)
{
    if (!window)
        return;
    if (Reactions *r = reactionsOf(window))
        r->quiet = true;
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        if (box->isVisible())
            box->done(QMessageBox::Ok);
        return;
    }
    window->close();
}

}  // namespace tarvik::ui
