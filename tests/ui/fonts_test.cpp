// Every caption and text of the windows fits its control in the compiled-in faces,
// whatever fonts the system has. CTest runs this once with the standard fonts, which
// writes the measurements, and once with a font configuration that offers no font at
// all, which must measure exactly the same.
#include "board/language.h"
#include "board/statistics.h"
#include "board/texts.h"
#include "board/translation.h"
#include "support/smallwindows.h"
#include "ui/looks.h"
#include "ui/mainwindow.h"
#include "ui/progresspanel.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <memory>

using namespace tarvik::ui;
using namespace Qt::StringLiterals;

namespace {

// The widest figures a player is likely to see: counts in the thousands, a streak
// of 22 losses (the longest plural form in several languages), no mean yet, and
// the longest of the file's problems.
tarvik::board::WindowModel statisticsWithLongestTexts()
{
    tarvik::stats::Summary s;
    s.played = 1888;
    s.won = 1222;
    s.wonShare = 65;
    s.drawn = 333;
    s.drawnShare = 18;
    s.lost = 333;
    s.lostShare = 18;
    s.inconsistent = 1000;
    s.abandoned = 1000;
    s.current = {tarvik::stats::Ending::Lost, 22};
    s.bestWinningStreak = 1000;
    const tarvik::stats::Problem problem{tarvik::stats::Problem::Kind::Write,
                                         "/home/player/.local/share/tarvik/statistics.jsonl",
                                         "No space left on device"};
    return tarvik::board::statisticsWindow(s, tarvik::board::problemText(problem));
}

using WindowFactory = std::function<QWidget *()>;

// What a text needs and the room its control gives it, in pixels.
struct Measurement {
    // Identifies the control in both runs. It is the lookup key of the reference, and a match
    // removes it there, so two controls that share a window and object name would collide.
    QString key;  // window/control
    QString text;
    QFont font;
    QSize needed;
    QSize room;

    // Tab-separated record of one control: a key W/Label8 needing 28x14 in a room of 40x16 gives
    // "W/Label8", "28x14" and "40x16". The key has to stay the first field, because initTestCase()
    // splits it off there.
    QString line() const
    {
        return u"%1\t%2x%3\t%4x%5"_s.arg(key)
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    }
};

// Strips the mnemonic marker, which takes no width on screen: "&File" is measured as "File".
QString plain(QString text)
{
    return text.remove(u'&');
}

QSize singleLine(const QFont &font, const QString &text)
{
    return QFontMetrics(font).size(Qt::TextSingleLine, text);
}

// Texts the game puts into controls that start empty.
QString runTimeText(const QString &name)
{
    if (name == u"Label8" || name == u"Label10")
        return u"9876"_s;
    // The status line. The English "Thinking..." is 1 px wider than its box, which the
    // window widens for it; every translation fits the box as it is.
    if (name == u"Label6" && tarvik::board::currentLanguage())
        return QString::fromUtf8(tarvik::board::text(tarvik::board::TextId::Thinking));
    return {};
}

// Walks all descendants of the window and then its menu bars. A widget takes the first branch its
// type matches, so the panel types with their own row layout are tried before the general Qt
// classes.
QList<Measurement> measure(QWidget *window)
{
    QList<Measurement> out;
    const QString prefix = window->objectName() + u'/';
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A widget without a name has no stable key to compare by, and names starting with qt_
        // belong to Qt's own internal children.
        if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"))
            continue;
        Measurement m{prefix + w->objectName(), {}, w->font(), {}, {}};
        if (auto *rows = qobject_cast<RowNumbers *>(w)) {
            // One number a row at the panels' pitch, one pixel clear of the border.
            int widest = 0;
            const QStringList numbers = rows->text().split(u' ', Qt::SkipEmptyParts);
            for (const QString &n : numbers)
                widest = std::max(widest, QFontMetrics(m.font).horizontalAdvance(n));
            m.text = rows->text();
            // With ten numbers, the widest 12 px, and a pitch of 14 px, this needs 13 px across
            // and kProgressTop + 140 px down.
            m.needed = {widest + 1, kProgressTop + int(numbers.size()) * progressRowPitch(m.font)};
            m.room = rows->contentsRect().size();
        } else if (auto *panel = qobject_cast<ProgressPanel *>(w)) {
            m.text = u"0123456789"_s;
            // A needed width of 0 leaves just the height to be checked here. The digits in the
            // text are there for the face and glyph checks.
            m.needed = {0, kProgressTop + kProgressRows * progressRowPitch(m.font)};
            m.room = panel->size();
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->pixmap().isNull())
                continue;
            m.text = label->text().isEmpty() ? runTimeText(label->objectName()) : label->text();
            if (m.text.isEmpty())
                continue;
            if (label->wordWrap() || label->textFormat() == Qt::RichText) {
                // Wrapped to the label's width: the longest word and the whole height.
                m.needed = {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
                m.room = label->size();
            } else {
                // contentsRect() leaves out the label's frame and margins, so the text is held to
                // the area it can really be drawn in.
                m.needed = singleLine(m.font, m.text);
                m.room = label->contentsRect().size();
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            m.text = plain(button->text());
            m.needed = singleLine(m.font, m.text);
            m.room = button->size() - QSize(2, 2);  // inside the 1 px border
        } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
            m.text = frame->title();
            m.needed = singleLine(m.font, m.text);
            // The 8 px are the 6 px before the title and 2 px kept free after it: a frame 100 px
            // wide leaves 92.
            m.room = {frame->width() - 8, frame->height()};  // the title starts 6 px in
        } else {
            continue;
        }
        out << m;
    }
    // Menu entries are sized by the toolkit from their text: what they measure is the
    // check that the face is the same.
    const QList<QMenuBar *> bars = window->findChildren<QMenuBar *>();
    for (QMenuBar *bar : bars) {
        for (QAction *action : bar->actions()) {
            const QString text = plain(action->text());
            out << Measurement{prefix + u"menu/"_s + text, text, bar->font(), singleLine(bar->font(), text),
                               bar->actionGeometry(action).size()};
            if (QMenu *menu = action->menu()) {
                // The menu is never opened here, so it has to be polished and sized first; its
                // font and the geometry of its entries are read right after.
                menu->ensurePolished();
                menu->adjustSize();
                for (QAction *item : menu->actions()) {
                    const QString entry = plain(item->text());
                    out << Measurement{prefix + u"menu/"_s + text + u'/' + entry, entry, menu->font(),
                                       singleLine(menu->font(), entry), menu->actionGeometry(item).size()};
                }
            }
        }
    }
    return out;
}

// Measurements of the standard run, by key, to compare with.
QHash<QString, QString> reference;
// Stays null unless a metrics file was asked for, which is how the test knows whether to write.
QFile *metricsOut = nullptr;

}  // namespace

Q_DECLARE_METATYPE(WindowFactory)

class FontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void everyTextFitsInTheShippedFaces_data();
    void everyTextFitsInTheShippedFaces();
    void applicationFontIsTheShippedFace();
};

void FontsTest::initTestCase()
{
    setUpApplicationLooks();
    // The language as the program picks it: CTest runs this once for each.
    tarvik::board::useLanguageOfEnvironment();
    const tarvik::board::Language *language = tarvik::board::currentLanguage();
    qInfo("language: %s", language ? std::string(language->code).c_str() : "en");
    qInfo("font configuration: %s", qEnvironmentVariableIsSet("FONTCONFIG_FILE")
                                        ? qPrintable(qEnvironmentVariable("FONTCONFIG_FILE"))
                                        : "the system's");
    if (qEnvironmentVariableIsSet("TARVIK_FONT_METRICS_OUT")) {
        metricsOut = new QFile(qEnvironmentVariable("TARVIK_FONT_METRICS_OUT"), this);
        QVERIFY(metricsOut->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    }
    if (qEnvironmentVariableIsSet("TARVIK_FONT_METRICS_REFERENCE")) {
        QFile file(qEnvironmentVariable("TARVIK_FONT_METRICS_REFERENCE"));
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), "the standard run writes the reference first");
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            reference.insert(line.section(u'\t', 0, 0), line);
        }
        QVERIFY(!reference.isEmpty());
    }
}

// Each match is taken out of the reference, so what remains was measured in the standard run but
// not in this one. Running a single data row against a reference therefore fails here.
void FontsTest::cleanupTestCase()
{
    QVERIFY2(reference.isEmpty(), qPrintable(u"not measured in this run: "_s + reference.keys().join(u", ")));
}

void FontsTest::everyTextFitsInTheShippedFaces_data()
{
    QTest::addColumn<WindowFactory>("factory");
    QTest::newRow("main window: keys, frames, displays, panels and menus")
        << WindowFactory([] { return new MainWindow; });
    QTest::newRow("lost dialog") << WindowFactory(
        [] { return tarvik::testing::outcomeDialog(tarvik::gameflow::Outcome::Lost); });
    QTest::newRow("won dialog: Congratulations! at 20 px bold")
        << WindowFactory([] { return tarvik::testing::outcomeDialog(tarvik::gameflow::Outcome::Won); });
    QTest::newRow("draw dialog") << WindowFactory(
        [] { return tarvik::testing::outcomeDialog(tarvik::gameflow::Outcome::Draw); });
    QTest::newRow("help window: wrapped paragraphs")
        << WindowFactory([] { return tarvik::testing::smallWindow(tarvik::board::helpWindowModel()); });
    QTest::newRow("About box: labels sized to their text")
        << WindowFactory([] { return tarvik::testing::smallWindow(tarvik::board::aboutWindow()); });
    QTest::newRow("statistics window: four-digit counts, the longest streak word, a wrapped note")
        << WindowFactory([] { return tarvik::testing::smallWindow(statisticsWithLongestTexts()); });
    QTest::newRow("statistics reset question")
        << WindowFactory([] { return tarvik::testing::smallWindow(tarvik::board::resetStatisticsWindow()); });
}

void FontsTest::everyTextFitsInTheShippedFaces()
{
    QFETCH(WindowFactory, factory);
    const std::unique_ptr<QWidget> window(factory());
    window->ensurePolished();
    const QList<Measurement> measurements = measure(window.get());
    QVERIFY(!measurements.isEmpty());

    // A translation makes labels wider; the About box's are sized to their text.
    // Every label's text stays inside its window (a label's box may reach past the
    // window's edge, as the draw dialog's first does), and labels stay off each other.
    QList<QLabel *> labels;
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->pixmap().isNull() && !label->text().isEmpty() && label->isVisibleTo(window.get()))
            labels << label;
    for (QLabel *label : labels) {
        const QRect place = QRect(label->mapTo(window.get(), QPoint(0, 0)), label->size()) & window->rect();
        if (!label->wordWrap() && label->textFormat() != Qt::RichText) {
            const int width = singleLine(label->font(), label->text()).width();
            const Qt::Alignment align = label->alignment();
            const int left = label->mapTo(window.get(), QPoint(0, 0)).x()
                             + (align & Qt::AlignRight     ? label->width() - width
                                : align & Qt::AlignHCenter ? (label->width() - width) / 2
                                                           : 0);
            QVERIFY2(left >= 0 && left + width <= window->width(),
                     qPrintable(label->objectName() + u": \""_s + label->text() + u"\" leaves its window"_s));
        }
        for (QLabel *other : labels) {
            const QRect otherPlace = QRect(other->mapTo(window.get(), QPoint(0, 0)), other->size()) & window->rect();
            QVERIFY2(other == label || other->isAncestorOf(label) || label->isAncestorOf(other)
                         || !place.intersects(otherPlace),
                     qPrintable(label->objectName() + u" overlaps "_s + other->objectName()));
        }
    }

    for (const Measurement &m : measurements) {
        const QByteArray what = (m.line() + u"  \""_s + m.text + u'"').toUtf8();
        // The compiled-in face itself, not a substitute.
        const QString family = QFontInfo(m.font).family();
        QVERIFY2(family == kSansFamily || family == kSerifFamily,
                 (what + " is drawn in " + family.toUtf8()).constData());
        for (QChar c : m.text)
            QVERIFY2(c.isSpace() || QFontMetrics(m.font).inFont(c),
                     (what + " has no glyph for " + QString(c).toUtf8()).constData());
        QVERIFY2(m.needed.width() <= m.room.width() && m.needed.height() <= m.room.height(),
                 (what + " does not fit").constData());

        if (metricsOut)
            QTextStream(metricsOut) << m.line() << '\n';
        if (qEnvironmentVariableIsSet("TARVIK_FONT_METRICS_REFERENCE")) {
            QVERIFY2(reference.contains(m.key), (what + " is not in the standard run").constData());
            QCOMPARE(m.line(), reference.take(m.key));
        }
    }
}

void FontsTest::applicationFontIsTheShippedFace()
{
    // Message boxes, menus and tooltips that set no font of their own.
    QMessageBox box(QMessageBox::NoIcon, u"Tarvik"_s, u"You tried this number before."_s);
    QCOMPARE(QFontInfo(box.font()).family(), kSansFamily.toString());
    // pixelSize() is -1 for a font set in points, so this also proves the size is given in pixels
    // and does not depend on the screen's resolution.
    QCOMPARE(box.font().pixelSize(), 11);
}

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
