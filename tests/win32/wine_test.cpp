// The Windows program, played under Wine on a private Xvfb as a player would: real
// keys and clicks by xdotool, the window read back by its pixels at the layout's places
// and by a probe (probe/) that reads the controls' texts, accessible names and states
// from another process. Whole games to each ending, the small windows, the icon, the
// command line, and the client area against the Qt program's pixels.
#include "board/layout.h"
#include "board/texts.h"
#include "engine/candidate.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using namespace tarvik;
using board::ControlId;

namespace {

// Gives an empty string for an unset variable, which the callers read as "not given": no
// TARVIK_TEST_PICTURES means no pictures are saved, no TARVIK_QT_PROGRAM skips the comparison.
QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Blocks until the program ends, so a later call can't overtake an earlier one. The exit code is
// dropped; the effect of a call shows in what the window does next.
void run(const QString &program, const QStringList &arguments)
{
    QProcess::execute(program, arguments);
}

void xdotool(const QStringList &arguments)
{
    run(QStringLiteral("xdotool"), arguments);
    QTest::qWait(30);  // a few milliseconds between events, as a hand leaves them
}

// X keycodes of the numeric keypad with Num Lock on.
constexpr int kKeypadDigit[] = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
// Like the digits above, these are keycodes for key() and not key names for keys(). In the digit
// table the index is the digit itself, so kKeypadDigit[1] is 87.
constexpr int kKeypadDecimal = 91, kKeypadPlus = 86, kKeypadMinus = 82, kKeypadEnter = 104;

// xdotool takes a number that is no key name as a raw keycode, so this presses one physical key
// whatever symbol is mapped to it. A single digit would be a key name instead; see keys().
void key(int keycode)
{
    xdotool({QStringLiteral("key"), QString::number(keycode)});
}

// Takes X key names and combinations such as "Return" or "alt+g". "4" here is the digit of the
// main row, not the keypad's.
void keys(const QString &names)
{
    xdotool({QStringLiteral("key"), names});
}

// One control as the probe saw it. The defaults (all false, no text) double as the answer for a
// control that was not read.
struct ControlRead {
    bool enabled = false, focused = false, checked = false;
    QString text, name;
};

struct MainRead {
    QRect client;
    QMap<ControlId, ControlRead> controls;
    QString news;
    const ControlRead &operator[](ControlId id) const
    {
        static const ControlRead none;
        auto it = controls.find(id);
        return it == controls.end() ? none : *it;
    }
};

// The history lines of a panel as (number, plus, minus).
struct Line {
    QString number;
    int plus = 0, minus = 0;
};
// Splits a panel's text at the bars; the number is what stands before the first space and the
// signs are counted. "5678 ++-|1234 +" gives (5678, 2, 1) and (1234, 1, 0), and an empty panel
// gives no lines.
QList<Line> lines(const QString &panelText)
{
    QList<Line> out;
    for (const QString &text : panelText.split(u'|', Qt::SkipEmptyParts)) {
        Line line;
        line.number = text.trimmed().section(u' ', 0, 0);
        line.plus = int(text.count(u'+'));
        line.minus = int(text.count(u'-'));
        out << line;
    }
    return out;
}

// The valid candidates in rising order. play() takes the first one that suits it, so this order
// decides what it types.
std::vector<engine::Candidate> allNumbers()
{
    std::vector<engine::Candidate> out;
    for (int value = 1000; value <= 9999; ++value)
        if (const auto c = engine::Candidate::fromValue(value); c.isValid())
            out.push_back(c);
    return out;
}

// The numbers that give every (guess, answer) pair.
std::vector<engine::Candidate> consistent(const std::vector<std::pair<engine::Candidate, engine::SignCode>> &told)
{
    // Each pair's first number is the guess and `c` is tried as the secret behind it. With nothing
    // told yet the condition holds for each number, so the whole list comes back.
    std::vector<engine::Candidate> out;
    for (const engine::Candidate &c : allNumbers())
        if (std::all_of(told.begin(), told.end(), [&](const auto &t) { return engine::sign(t.first, c) == t.second; }))
            out.push_back(c);
    return out;
}

// The values index the table of expected titles in play() and travel as ints through the test data
// and the picture names, so keep the order of both in step.
enum class Ending { Lost, Won, Draw, Inconsistent };

}  // namespace

class WineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void commandLine();
    void startsWithEveryKeyOff();
    void typingByKeypadAndClicks();
    void aHeldKeyIsOnePress();
    void aHeldEnterLeavesTheMessageOpen();
    void wholeGames_data();
    void wholeGames();
    void smallWindowsOpenAndClose();
    void labelsSizedToTheirTextHoldIt();
    void iconTurnsEvery50ms();
    void clientAreaMatchesTheQtWindow();
    void readingTheControlsNeverStopsTheGame();

private:
    void startGame();
    void stopGame();
    MainRead readMain();
    QStringList windowTitles();
    // The handles of the game's windows of that title, but the main window's.
    QStringList windowHandles(const QString &title);
    // Generous by default: an answer that came after the wait would be read as the next
    // command's.
    QString probe(const QString &command, int ms = 120000, bool *answered = nullptr);
    QPoint centreOf(ControlId id);
    void click(ControlId id);
    void focusMain();
    void focusWindow(const QString &title);
    void newGame();
    // Holds the key with X keycode `keycode` down past the keyboard's repeat delay,
    // calling `whileDown` (when given) as it waits.
    void hold(int keycode, const std::function<void()> &whileDown = {});
    template <typename Pred>
    bool waitFor(Pred pred, int ms = 15000);
    QImage grabClient(const QRect &client);
    // Plays one game to `ending`; false when the game ended otherwise (a player's luck).
    bool play(Ending ending, QString *why);
    void typeNumber(const QString &number, bool byClicks);
    void answer(int plus, int minus, bool byClicks);

    // Wine's prefix for this run alone, deleted together with the test object; cleanupTestCase
    // ends the Wine processes before that.
    QTemporaryDir prefix_;
    // Given to every Wine process started here. They must share the prefix, or the probe would run
    // in another Wine session and not see the game's windows.
    QProcessEnvironment wine_;
    QProcess game_;
    // Runs for the whole test and survives restarts of the game. It takes one command at a time on
    // its input; see probe().
    QProcess probe_;
    // Set anew by each startGame(), as a restarted game has a new window. focusWindow() also uses
    // it to tell the main window from a message box.
    QString window_;  // the X window of the main window
};

void WineTest::initTestCase()
{
    // A skip here skips the whole class. Both the xdotool input and the screen grabs need a real X
    // display.
    if (QGuiApplication::platformName() != u"xcb")
        QSKIP("needs an X server (the xcb platform)");
    QVERIFY(prefix_.isValid());
    // Starts from the full environment so that DISPLAY and PATH reach Wine, then changes only what
    // follows.
    wine_ = QProcessEnvironment::systemEnvironment();
    wine_.insert(QStringLiteral("WINEPREFIX"), prefix_.path());
    // Silences Wine's own log lines. commandLine() compares the joined output and error text
    // exactly, so one such line would break it.
    wine_.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // An empty override disables these two libraries, which keeps Wine from stopping the first
    // start with its offers to install Mono and Gecko.
    wine_.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    // With Num Lock off the same keycodes would mean Home, End and the arrows instead of digits.
    run(QStringLiteral("numlockx"), {QStringLiteral("on")});
    // Wine's first start makes its prefix (some seconds).
    QProcess boot;
    boot.setProcessEnvironment(wine_);
    boot.start(env("TARVIK_WINE"), {QStringLiteral("wineboot"), QStringLiteral("-i")});
    // The prefix must be complete before the probe and the game start in it, hence the long limit
    // of two minutes.
    QVERIFY(boot.waitForFinished(120000));
    probe_.setProcessEnvironment(wine_);
    probe_.start(env("TARVIK_WINE"), {env("TARVIK_PROBE")});
    QVERIFY(probe_.waitForStarted());
    startGame();
}

// The order is game, probe, then the Wine server, so that what is stopped last is what the others
// run on.
void WineTest::cleanupTestCase()
{
    stopGame();
    if (probe_.state() != QProcess::NotRunning) {
        // Closing its input gives the probe an end of file, so it can leave by itself within the
        // ten seconds allowed.
        probe_.closeWriteChannel();
        probe_.waitForFinished(10000);
    }
    QProcess server;
    server.setProcessEnvironment(wine_);
    // wineserver is taken from the directory of the wine program, so that both belong to the same
    // installation. With -k it ends whatever still runs in this prefix, and the environment set
    // above is what names the prefix.
    server.start(QFileInfo(env("TARVIK_WINE")).dir().filePath(QStringLiteral("wineserver")), {QStringLiteral("-k")});
    server.waitForFinished(10000);
}

QString WineTest::probe(const QString &command, int ms, bool *answered)
{
    probe_.write((command + u'\n').toUtf8());
    QString out;
    if (answered)
        *answered = false;
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        while (probe_.canReadLine()) {
            // Under Wine a console program's lines may end in CR LF.
            QString line = QString::fromUtf8(probe_.readLine());
            while (line.endsWith(u'\n') || line.endsWith(u'\r'))
                line.chop(1);
            if (line == u".") {
                if (answered)
                    *answered = true;
                return out;
            }
            out += line + u'\n';
        }
        probe_.waitForReadyRead(100);
    }
    return out;
}

MainRead WineTest::readMain()
{
    MainRead read;
    for (const QString &line : probe(QStringLiteral("main")).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (line.startsWith(u"client ")) {
            const QStringList n = line.split(u' ');
            read.client = QRect(n[1].toInt(), n[2].toInt(), n[3].toInt(), n[4].toInt());
        } else if (f.size() == 2 && f[0] == u"news") {
            read.news = f[1];
        } else if (f.size() == 6 && f[0].startsWith(u"control")) {
            read.controls[ControlId(f[0].mid(7).toInt())] = {f[1] == u"1", f[2] == u"1", f[3] == u"1", f[4], f[5]};
        }
    }
    return read;
}

QStringList WineTest::windowTitles()
{
    // The game's other windows: dialogs, message boxes, help, About.
    QStringList titles;
    for (const QString &line : probe(QStringLiteral("windows")).split(u'\n', Qt::SkipEmptyParts))
        if (line.section(u'\t', 0, 0) != u"TarvikMainWindow")
            titles << line.section(u'\t', 1, 1);
    return titles;
}

QStringList WineTest::windowHandles(const QString &title)
{
    QStringList handles;
    for (const QString &line : probe(QStringLiteral("windows")).split(u'\n', Qt::SkipEmptyParts))
        if (line.section(u'\t', 0, 0) != u"TarvikMainWindow" && line.section(u'\t', 1, 1) == title)
            handles << line.section(u'\t', 2, 2);
    return handles;
}

void WineTest::focusWindow(const QString &title)
{
    // The X window of that title that is not the main window (a message box shares its title).
    QString found;
    // The result is not needed: `found` holds the window, or stays empty after five seconds and
    // then the focus is left where it was.
    waitFor(
        [&] {
            QProcess search;
            // The pattern is anchored at both ends and escaped, so the dots in "About the game..."
            // match only dots and a longer title does not match.
            search.start(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                          u'^' + QRegularExpression::escape(title) + u'$'});
            search.waitForFinished();
            for (const QString &id :
                 QString::fromLatin1(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
                if (id.trimmed() != window_)
                    found = id.trimmed();
            return !found.isEmpty();
        },
        5000);
    if (!found.isEmpty())
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), found});
}

// Polls every 50 ms. The predicate may also store what it read, as play() does, and those values
// are then from the last poll.
template <typename Pred>
bool WineTest::waitFor(Pred pred, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (pred())
            return true;
        QTest::qWait(50);
    }
    // One last look after the deadline, so a state reached during the final sleep still counts.
    return pred();
}

// Returns once the main window can be read and has an X window, with the focus on it. A failed
// QVERIFY leaves only this helper, not the test that called it.
void WineTest::startGame()
{
    game_.setProcessEnvironment(wine_);
    game_.start(env("TARVIK_WINE"), {env("TARVIK_EXE")});
    QVERIFY(game_.waitForStarted());
    // Found by the probe first, then by X (a new window can take a moment to be mapped).
    QVERIFY(waitFor([&] { return readMain().client.isValid(); }, 60000));
    QVERIFY(waitFor([&] {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--name"), QStringLiteral("^Tarvik$")});
        search.waitForFinished();
        // Only the first match is kept; `window_` stays empty, and the wait goes on, while there
        // is none.
        window_ = QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
        return !window_.isEmpty();
    }));
    focusMain();
}

void WineTest::stopGame()
{
    if (game_.state() == QProcess::NotRunning)
        return;
    // Ended by force, so the state of the game does not matter. The wait lets `game_` be started
    // again afterwards.
    game_.kill();
    game_.waitForFinished(10000);
}

void WineTest::focusMain()
{
    // No window manager: the X focus does not follow new or closed windows by itself.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_});
}

// The screen position of a control, from its place in the layout and the client area's present
// origin. The origin is read anew each time, which costs one probe command per click.
QPoint WineTest::centreOf(ControlId id)
{
    const board::Rect p = board::control(id).place;
    const QRect client = readMain().client;
    return client.topLeft()
           + QPoint(board::twipsToPixels(p.x) + board::twipsToPixels(p.width) / 2,
                    board::twipsToPixels(p.y) + board::twipsToPixels(p.height) / 2);
}

void WineTest::click(ControlId id)
{
    const QPoint at = centreOf(id);
    // Move and click go in one xdotool call, so nothing comes between them.
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});  // no hover left behind
}

void WineTest::newGame()
{
    focusMain();
    keys(QStringLiteral("alt+g"));
    keys(QStringLiteral("n"));
    QVERIFY(waitFor([&] { return readMain()[ControlId::ConfirmNumber].enabled; }, 30000));
}

// Cuts the rectangle out of the screen itself, so a window lying over the game would be in the
// picture. RGB32 has no alpha, which leaves plain colours to compare.
QImage WineTest::grabClient(const QRect &client)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, client.x(), client.y(), client.width(), client.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// ---- Tests -------------------------------------------------------------------

void WineTest::commandLine()
{
    // Runs a second, separate copy of the program to its end. Output and errors are joined, so the
    // checks do not depend on which stream a message goes to.
    auto runExe = [&](const QString &argument, int *code) {
        QProcess p;
        p.setProcessEnvironment(wine_);
        p.start(env("TARVIK_WINE"), {env("TARVIK_EXE"), argument});
        p.waitForFinished(60000);
        *code = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    };
    int code = -1;
    QCOMPARE(runExe(QStringLiteral("--version"), &code).trimmed(), QStringLiteral("tarvik 1.0.0"));
    QCOMPARE(code, 0);
    const QString help = runExe(QStringLiteral("--help"), &code);
    QVERIFY2(help.startsWith(u"Usage: tarvik [options]") && help.contains(u"--version"), qPrintable(help));
    QCOMPARE(code, 0);
    const QString wrong = runExe(QStringLiteral("--colour"), &code);
    QVERIFY2(wrong.contains(u"Unknown option 'colour'"), qPrintable(wrong));
    // A wrong option is told from success by this code, where --version and --help give 0.
    QCOMPARE(code, 2);
}

void WineTest::startsWithEveryKeyOff()
{
    const MainRead read = readMain();
    QCOMPARE(read.client.size(), QSize(board::twipsToPixels(board::mainWindow().clientWidth),
                                       board::twipsToPixels(board::mainWindow().clientHeight)));
    const QImage image = grabClient(read.client);
    for (const board::Control &c : board::mainWindow().controls) {
        const QString name = QString::fromLatin1(c.name);
        QVERIFY2(read.controls.contains(c.id), qPrintable(name));
        const ControlRead &control = read[c.id];
        // The same names as on Linux, "3 plus signs" for "3 +".
        QCOMPARE(control.name, QString::fromStdString(board::accessibleName(c)));
        if (c.kind == board::Kind::DigitKey || c.kind == board::Kind::PlusKey || c.kind == board::Kind::MinusKey
            || c.kind == board::Kind::Key) {
            QVERIFY2(!control.enabled, qPrintable(name));
            QCOMPARE(control.text, QString::fromStdString(board::caption(c)));
        }
        if (c.kind == board::Kind::Display || c.kind == board::Kind::DigitKey || c.kind == board::Kind::PlusKey) {
            // Inside the border, clear of the caption: the control's own face.
            const QRect p(board::twipsToPixels(c.place.x), board::twipsToPixels(c.place.y), 0, 0);
            const board::Colour face = c.background;
            QCOMPARE(QColor(image.pixel(p.x() + 3, p.y() + 3)), QColor(face.r, face.g, face.b));
        }
    }
    QCOMPARE(read[ControlId::ComputerDisplay].text, QString());
}

// Sends one event per digit and does not wait for the display; the callers poll the entry
// afterwards. By clicks it uses the layout's digit keys, otherwise the keypad.
void WineTest::typeNumber(const QString &number, bool byClicks)
{
    for (QChar digit : number) {
        if (byClicks)
            click(board::digitKey(digit.digitValue()));
        else
            key(kKeypadDigit[digit.digitValue()]);
    }
}

// Clicks choose the two counts directly, while the keypad builds them up press by press. For 2
// plus and 1 minus the keypad way is decimal, plus, plus, minus, Enter.
void WineTest::answer(int plus, int minus, bool byClicks)
{
    if (byClicks) {
        click(board::plusKey(plus));
        click(board::minusKey(minus));
        click(ControlId::ConfirmSigns);
        return;
    }
    // Without this the presses would add to whatever count is already lit.
    key(kKeypadDecimal);  // the answer from nothing
    for (int i = 0; i < plus; ++i)
        key(kKeypadPlus);
    for (int i = 0; i < minus; ++i)
        key(kKeypadMinus);
    key(kKeypadEnter);
}

void WineTest::typingByKeypadAndClicks()
{
    newGame();
    focusMain();
    typeNumber(QStringLiteral("1023"), false);
    // Polled, since the keys pass through X and Wine before the text changes. Once the fourth
    // digit shows, one snapshot is enough for the checks that follow.
    QTRY_COMPARE(readMain()[ControlId::EntryDisplay].text, QStringLiteral("1023"));
    MainRead read = readMain();
    for (int digit : {0, 1, 2, 3})
        QVERIFY(read[board::digitKey(digit)].checked);
    QVERIFY(!read[board::digitKey(4)].checked);
    // Four digits move the focus to Confirm Number, and the Enter further down relies on it.
    QVERIFY(read[ControlId::ConfirmNumber].focused);
    QVERIFY2(read.news.contains(u"1023"), qPrintable(read.news));
    // Used keys in their colour, by the pixels at the layout's place.
    const QImage image = grabClient(read.client);
    const board::Rect one = board::control(board::digitKey(1)).place;
    QCOMPARE(QColor(image.pixel(board::twipsToPixels(one.x) + 3, board::twipsToPixels(one.y) + 3)),
             QColor(0x80, 0x80, 0xFF));

    key(kKeypadDecimal);  // "C"
    // In the number phase the decimal key takes back the last digit: 1023 becomes 102. In the
    // answer phase the same key resets the signs.
    QTRY_COMPARE(readMain()[ControlId::EntryDisplay].text, QStringLiteral("102"));
    keys(QStringLiteral("4"));  // the main row types nothing
    click(ControlId::ClearAll);
    QTRY_COMPARE(readMain()[ControlId::EntryDisplay].text, QString());
    typeNumber(QStringLiteral("5678"), true);
    QTRY_COMPARE(readMain()[ControlId::EntryDisplay].text, QStringLiteral("5678"));
    focusMain();
    key(kKeypadEnter);  // presses the focused Confirm Number
    // This turns true when the computer's turn is over and the player has to answer, so the panel
    // and the computer's guess can be read after it.
    QTRY_VERIFY(readMain()[ControlId::ConfirmSigns].enabled);
    read = readMain();
    QCOMPARE(lines(read[ControlId::PlayerPanel].text).size(), 1);
    QCOMPARE(lines(read[ControlId::PlayerPanel].text).first().number, QStringLiteral("5678"));
    // The computer's guess differs from run to run, so only its form is checked.
    QVERIFY(engine::Candidate::parse(read[ControlId::ComputerDisplay].text.toStdString()).has_value());
    // An answer starts at "0 +" and "0 -"; the next test counts up from there.
    QVERIFY(read[ControlId::Plus0].checked && read[ControlId::Minus0].checked);
    QVERIFY(read[ControlId::ConfirmSigns].focused);
    QVERIFY(!read[ControlId::Digit1].enabled);
}

void WineTest::hold(int keycode, const std::function<void()> &whileDown)
{
    // Twice Wine's repeat delay; the repeats arrive while the key is down.
    QProcess holder;
    holder.start(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("xdotool keydown %1; sleep 1.3; xdotool keyup %1").arg(keycode)});
    QVERIFY(holder.waitForStarted());
    QVERIFY(waitFor(
        [&] {
            if (whileDown)
                whileDown();
            return holder.state() == QProcess::NotRunning;
        },
        60000));
}

void WineTest::aHeldKeyIsOnePress()
{
    // In the answer phase of the game above: plus held past the keyboard's repeat.
    focusMain();
    hold(kKeypadPlus);
    // Minus after it: once it shows, every repeat of plus before it has been handled.
    key(kKeypadMinus);
    QTRY_VERIFY_WITH_TIMEOUT(readMain()[ControlId::Minus1].checked, 30000);
    MainRead read = readMain();
    QVERIFY(read[ControlId::Plus1].checked);
    QVERIFY(!read[ControlId::Plus2].checked && !read[ControlId::Plus4].checked);
    key(kKeypadDecimal);  // the answer from nothing again
    key(kKeypadPlus);
    QTRY_VERIFY_WITH_TIMEOUT(readMain()[ControlId::Plus1].checked && readMain()[ControlId::Minus0].checked, 30000);
    // A held Enter confirms once: one answer, one line, and nothing confirmed after it.
    hold(kKeypadEnter);
    QTRY_VERIFY_WITH_TIMEOUT(readMain()[ControlId::ConfirmNumber].enabled || !windowTitles().isEmpty(), 30000);
    QVERIFY(windowTitles().isEmpty());
    key(kKeypadDigit[1]);  // once it shows, so has every repeat of Enter
    QTRY_COMPARE_WITH_TIMEOUT(readMain()[ControlId::EntryDisplay].text, QStringLiteral("1"), 30000);
    read = readMain();
    QCOMPARE(lines(read[ControlId::ComputerPanel].text).size(), 1);
    QCOMPARE(lines(read[ControlId::ComputerPanel].text).first().plus, 1);
    QCOMPARE(lines(read[ControlId::PlayerPanel].text).size(), 1);
    key(kKeypadDecimal);
    QTRY_COMPARE_WITH_TIMEOUT(readMain()[ControlId::EntryDisplay].text, QString(), 30000);
}

void WineTest::aHeldEnterLeavesTheMessageOpen()
{
    // The game's first number again: "You have tried that number before!" opens on
    // the press. MessageBoxW's own loop presses OK on a repeated Enter unless the
    // program drops the repeats there too. The repeats come while the key is down,
    // so by the time it comes up the box has had them.
    const QString title = QString::fromUtf8(board::text(board::messageBox().caption));
    const QString number = lines(readMain()[ControlId::PlayerPanel].text).value(0).number;
    QVERIFY(!number.isEmpty());
    focusMain();
    typeNumber(number, false);
    QTRY_COMPARE_WITH_TIMEOUT(readMain()[ControlId::EntryDisplay].text, number, 30000);
    // Every box that opens is seen: a repeat that closed the box would confirm the
    // number again and open another.
    QSet<QString> boxes;
    const auto seeBoxes = [&] {
        for (const QString &handle : windowHandles(title))
            boxes << handle;
    };
    hold(kKeypadEnter, seeBoxes);
    QTRY_VERIFY_WITH_TIMEOUT(!windowHandles(title).isEmpty(), 30000);
    seeBoxes();
    QCOMPARE(boxes.size(), 1);
    // The box is closed by a press of its own.
    focusWindow(title);
    key(kKeypadEnter);
    QTRY_VERIFY_WITH_TIMEOUT(!windowTitles().contains(title), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(readMain()[ControlId::ConfirmNumber].enabled, 30000);
    QCOMPARE(lines(readMain()[ControlId::PlayerPanel].text).size(), 1);
}

// Plays both sides of the talk: it guesses from what the computer's answers allow, and answers the
// computer's guesses so as to steer towards the wanted ending. False comes with the reason in
// `why`; true means the window of that ending is open and `why` is empty.
bool WineTest::play(Ending ending, QString *why)
{
    newGame();
    const engine::Candidate mySecret = engine::Candidate::fromValue(5678);
    std::vector<std::pair<engine::Candidate, engine::SignCode>> mine;  // the computer's guesses, my answers
    // Numbers already typed, so that none is guessed twice.
    QSet<QString> tried;
    int rounds = 0;
    bool foundItsNumber = false;
    for (;;) {
        // Counted before the test, so rounds 1 to 12 are played and the thirteenth gives up.
        if (++rounds > 12) {
            *why = QStringLiteral("no ending after 12 rounds");
            return false;
        }
        // My number: from what its answers tell of the computer's secret.
        const MainRead read = readMain();
        // Built anew each round from the panel on the screen, so the game's own record is what the
        // guesses rest on.
        std::vector<std::pair<engine::Candidate, engine::SignCode>> theirs;
        for (const Line &line : lines(read[ControlId::PlayerPanel].text)) {
            theirs.push_back(
                {*engine::Candidate::parse(line.number.toStdString()), engine::signCodeOf(line.plus, line.minus)});
            tried << line.number;
        }
        const auto fits = consistent(theirs);
        QString guess;
        // To lose, the guess must miss. A number that contradicts an earlier answer can't be the
        // secret; in the first round there are no answers yet, so a hit by luck is caught further
        // down.
        if (ending == Ending::Lost) {
            // Never its number: one the answers rule out (the first is a guess).
            for (const engine::Candidate &c : allNumbers()) {
                const QString text = QString::fromStdString(c.text());
                if (!tried.contains(text) && (theirs.empty() || std::find(fits.begin(), fits.end(), c) == fits.end())) {
                    guess = text;
                    break;
                }
            }
        } else {
            // For the other endings the lowest number that still fits is typed, so each answer
            // narrows the search towards the secret.
            for (const engine::Candidate &c : fits)
                if (!tried.contains(QString::fromStdString(c.text()))) {
                    guess = QString::fromStdString(c.text());
                    break;
                }
        }
        focusMain();
        // Even rounds type by clicks and odd ones by keypad. The answer below does the reverse, so
        // two rounds use both ways for both tasks.
        typeNumber(guess, rounds % 2 == 0);
        // Confirming before the whole number is shown could send a shorter one.
        if (!waitFor([&] { return readMain()[ControlId::EntryDisplay].text == guess; }, 5000)) {
            *why = QStringLiteral("the entry does not show ") + guess;
            return false;
        }
        focusMain();
        key(kKeypadEnter);
        // The computer's guess, an ending, or the inconsistent-answers message.
        QStringList titles;
        MainRead now;
        // The outcome of the wait is not tested here: what the last poll left in `titles` and
        // `now` decides how to go on.
        waitFor([&] {
            titles = windowTitles();
            now = readMain();
            // The answer phase: the guess shown, "0 +" lit (not the thinking before it).
            return !titles.isEmpty() || (now[ControlId::ConfirmSigns].enabled && now[ControlId::Plus0].checked);
        });
        if (!titles.isEmpty())
            break;
        const QList<Line> myLines = lines(now[ControlId::PlayerPanel].text);
        // Four plus signs in the newest line mean the number just typed was the secret. The
        // computer still has its guess of this round, which separates a win from a draw.
        foundItsNumber = !myLines.isEmpty() && myLines.last().plus == 4;
        if (foundItsNumber && ending == Ending::Lost) {
            *why = QStringLiteral("found the computer's number by chance");
            return false;
        }
        const auto g = engine::Candidate::parse(now[ControlId::ComputerDisplay].text.toStdString());
        if (!g) {
            *why = QStringLiteral("no guess shown");
            return false;
        }
        // My answer.
        engine::SignCode code = engine::sign(*g, mySecret);
        if (ending == Ending::Won || ending == Ending::Draw) {
            // The answer that leaves the computer the most numbers, never its hit...
            auto left = [&](engine::SignCode c) {
                auto told = mine;
                told.push_back({*g, c});
                return consistent(told).size();
            };
            std::size_t best = 0;
            for (engine::SignCode c : engine::buildsigncodes())
                if (const std::size_t n = left(c); n > best) {
                    best = n;
                    code = c;
                }
            // ... but a hit on its last chance for the draw.
            if (ending == Ending::Draw && foundItsNumber)
                code = engine::kFullHit;
        } else if (ending == Ending::Inconsistent && !mine.empty()) {
            // A possible answer that no number fits any more.
            for (engine::SignCode c : engine::buildsigncodes()) {
                auto told = mine;
                told.push_back({*g, c});
                if (consistent(told).empty()) {
                    code = c;
                    break;
                }
            }
        }
        // Kept before it is sent, since the next round's search has to count it.
        mine.push_back({*g, code});
        focusMain();
        // The tens of the code are the plus signs and the units the minus signs: 21 is two plus
        // and one minus.
        answer(code / 10, code % 10, rounds % 2 == 1);
        waitFor([&] {
            titles = windowTitles();
            return !titles.isEmpty() || readMain()[ControlId::ConfirmNumber].enabled;
        });
        if (!titles.isEmpty())
            break;
    }

    const QStringList titles = windowTitles();
    // In the order of Ending. The leading spaces belong to the captions.
    const QString expected[] = {QStringLiteral(" You have lost! My number was : "), QStringLiteral("You Won!"),
                                QStringLiteral(" It's a draw!"), QStringLiteral("Tarvik")};
    const QString want = expected[int(ending)];
    // Compared by the start only, because the caption of a lost game goes on with the computer's
    // number.
    const auto shown = std::find_if(titles.begin(), titles.end(), [&](const QString &t) { return t.startsWith(want); });
    if (shown == titles.end()) {
        *why = QStringLiteral("ended with ") + titles.join(u", ");
        return false;
    }
    *why = QString();
    return true;
}

void WineTest::wholeGames_data()
{
    // The ending goes through the table as an int and is cast back in the test.
    QTest::addColumn<int>("ending");
    QTest::newRow("honest answers: the computer finds my number") << int(Ending::Lost);
    QTest::newRow("I find its number, its last chance misses") << int(Ending::Won);
    QTest::newRow("both found in the same round") << int(Ending::Draw);
    QTest::newRow("answers that no number fits") << int(Ending::Inconsistent);
}

void WineTest::wholeGames()
{
    QFETCH(int, ending);
    QString why;
    bool reached = false;
    // The game's own random choices may end a game otherwise (luck): a few tries.
    for (int attempt = 0; attempt < 4 && !reached; ++attempt) {
        reached = play(Ending(ending), &why);
        if (!reached) {
            qInfo("attempt %d: %s", attempt + 1, qPrintable(why));
            // What the game showed is closed first: a message box by OK, an outcome
            // dialog by YES (a new game), so that no key of the next game can reach it.
            for (const QString &title : windowTitles()) {
                focusWindow(title);
                keys(QStringLiteral("Return"));
                waitFor([&] { return !windowTitles().contains(title); }, 30000);
            }
        }
    }
    QVERIFY2(reached, qPrintable(why));

    const QStringList titles = windowTitles();
    if (Ending(ending) == Ending::Inconsistent) {
        // OK on the message starts a new game at once.
        focusWindow(QStringLiteral("Tarvik"));
        if (const QString dir = env("TARVIK_TEST_PICTURES"); !dir.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/ending-%1.png").arg(ending));
        keys(QStringLiteral("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(windowTitles().isEmpty(), 10000);
        const MainRead read = readMain();
        QVERIFY(read[ControlId::PlayerPanel].text.isEmpty() && read[ControlId::ComputerPanel].text.isEmpty());
        QTRY_VERIFY(readMain()[ControlId::ConfirmNumber].enabled);
        return;
    }
    const QString title = titles.value(0);
    if (Ending(ending) == Ending::Lost) {
        // Its caption names the computer's number.
        QVERIFY(engine::Candidate::parse(title.mid(title.lastIndexOf(u' ') + 1).toStdString()).has_value());
    }
    // The dialog: YES and NO by their names, YES focused once it is active; Escape
    // leaves it open.
    focusWindow(title);
    if (const QString dir = env("TARVIK_TEST_PICTURES"); !dir.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QStringLiteral("/ending-%1.png").arg(ending));
    const QString dialog = probe(QStringLiteral("window ") + title);
    QVERIFY2(dialog.contains(u"YES\tYes, play again") && dialog.contains(u"NO\tNo, quit the game"), qPrintable(dialog));
    QVERIFY2(dialog.contains(u"\t1\t1\t0\tYES"), qPrintable(dialog));
    keys(QStringLiteral("Escape"));
    QTest::qWait(500);
    QVERIFY(windowTitles().contains(title));
    // The main window stays usable beside it.
    QVERIFY(!readMain()[ControlId::ConfirmNumber].enabled);
    // Enter presses YES: a new game.
    focusWindow(title);
    keys(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(!windowTitles().contains(title), 10000);
    QTRY_VERIFY(readMain()[ControlId::ConfirmNumber].enabled);
    QVERIFY(readMain()[ControlId::PlayerPanel].text.isEmpty());
    focusMain();
}

void WineTest::smallWindowsOpenAndClose()
{
    focusMain();
    keys(QStringLiteral("alt+h"));
    QTRY_VERIFY(windowTitles().contains(QStringLiteral("Game Help")));
    const QString help = probe(QStringLiteral("window Game Help"));
    QVERIFY2(help.contains(u"How to play Tarvik") && help.contains(u"6241"), qPrintable(help));
    focusWindow(QStringLiteral("Game Help"));

    // Tab and Shift+Tab move through the sections in the page's reading order, each
    // announced by its heading as it takes the focus.
    auto focusedSection = [this] {
        for (const QString &line : probe(QStringLiteral("window Game Help")).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u'\t');
            if (f.size() >= 6 && f[2] == u"1")
                return f[5];
        }
        return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(focusedSection(), QStringLiteral("The game"), 10000);
    probe(QStringLiteral("focused"));
    const std::pair<const char *, const char *> steps[] = {
        {"Tab", "The rules"}, {"Tab", "Playing"}, {"Tab", "Strategy"}, {"Tab", "The game"}, {"shift+Tab", "Strategy"}};
    QStringList heard;
    for (const auto &[key, section] : steps) {
        keys(QString::fromLatin1(key));
        QTRY_COMPARE_WITH_TIMEOUT(focusedSection(), QString::fromLatin1(section), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT((heard += probe(QStringLiteral("focused")).split(u'\n', Qt::SkipEmptyParts),
                                   !heard.isEmpty() && heard.last() == QLatin1String(section)),
                                  qPrintable(heard.join(u", ")), 10000);
    }
    keys(QStringLiteral("Escape"));
    QTRY_VERIFY(!windowTitles().contains(QStringLiteral("Game Help")));

    focusMain();
    keys(QStringLiteral("alt+a"));
    QTRY_VERIFY(windowTitles().contains(QStringLiteral("About the game...")));
    const QString about = probe(QStringLiteral("window About the game..."));
    QVERIFY2(about.contains(u"OK\tOK, close") && about.contains(u"Number Guessing Game."), qPrintable(about));
    focusWindow(QStringLiteral("About the game..."));
    keys(QStringLiteral("Return"));  // OK is the default key
    QTRY_VERIFY(!windowTitles().contains(QStringLiteral("About the game...")));
    focusMain();
}

void WineTest::labelsSizedToTheirTextHoldIt()
{
    // Wine draws the credit's 11 px serif bold in black and white, hinted, wider than
    // DrawText measures it: its label must still hold every column of its ink.
    const board::DialogLayout &layout = board::aboutBox();
    const QString title = QString::fromUtf8(board::text(layout.caption));
    focusMain();
    keys(QStringLiteral("alt+a"));
    QTRY_VERIFY(windowTitles().contains(title));
    // For each label the probe gives its name, its rectangle as four numbers and the left and
    // right edge of its drawn text, parted by tabs.
    const QStringList read = probe(QStringLiteral("ink ") + title).split(u'\n', Qt::SkipEmptyParts);
    int checked = 0;
    for (const board::DialogControl &c : layout.controls) {
        // A label with both width and height given in the layout is not sized to its text, so it
        // is passed over.
        if (c.kind != board::DialogKind::Label || (c.place.width != 0 && c.place.height != 0))
            continue;
        const QString name = QString::fromLatin1(c.name);
        const auto line =
            std::find_if(read.begin(), read.end(), [&](const QString &l) { return l.startsWith(name + u'\t'); });
        QVERIFY2(line != read.end(), qPrintable(name + QStringLiteral(" not read: ") + read.join(u'\n')));
        const QStringList f = line->split(u'\t');
        // value() yields an empty string for a missing field, and the two size checks then report
        // it before any index is used.
        const QStringList place = f.value(1).split(u' '), ink = f.value(2).split(u' ');
        QCOMPARE(place.size(), 4);
        QCOMPARE(ink.size(), 2);
        const int width = place[2].toInt() - place[0].toInt();
        const int left = ink[0].toInt(), right = ink[1].toInt();
        QVERIFY2(right > left, qPrintable(name + QStringLiteral(": no ink")));
        // Ink left of the label's edge has a negative `left` and needs room too: ink from -2 to 60
        // takes 62 pixels, ink from 3 to 60 takes 60.
        QVERIFY2(width >= right - std::min(0, left),
                 qPrintable(QStringLiteral("%1 \"%2\" is %3 px wide, its ink %4 px")
                                .arg(name, QString::fromUtf8(board::text(c.content)))
                                .arg(width)
                                .arg(right - std::min(0, left))));
        ++checked;
    }
    QVERIFY(checked >= 4);  // the title, the description, the credit and "E-mail"
    focusWindow(title);
    keys(QStringLiteral("Return"));
    QTRY_VERIFY(!windowTitles().contains(title));
    focusMain();
}

void WineTest::iconTurnsEvery50ms()
{
    // Another X connection reads the window's icon, as a desktop does.
    QSet<QByteArray> seen;
    int changes = 0;
    QByteArray last;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1800) {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), window_, QStringLiteral("_NET_WM_ICON")});
        xprop.waitForFinished();
        const QByteArray icon = xprop.readAllStandardOutput();
        // The first reading has nothing to differ from and is not counted as a change.
        if (icon != last && !last.isEmpty())
            ++changes;
        last = icon;
        seen << icon;
    }
    // 36 ticks in 1.8 s; a reading takes some milliseconds, so it sees most of them.
    QVERIFY2(seen.size() >= 12, qPrintable(QString::number(seen.size())));
    QVERIFY2(changes >= 12, qPrintable(QString::number(changes)));
    // The upper limit shows that the pictures repeat: 36 ticks with a new picture each time could
    // go beyond 18.
    QVERIFY(seen.size() <= 18);
}

void WineTest::clientAreaMatchesTheQtWindow()
{
    const QString qtProgram = env("TARVIK_QT_PROGRAM");
    if (qtProgram.isEmpty() || !QFile::exists(qtProgram))
        QSKIP("the Qt program is not built");

    // The same three states in both programs: start, a new game, 1234 typed.
    const char *names[] = {"start", "new game", "1234 typed"};
    // How far two pictures of the client area differ: the share of pixels (at most 6 %)
    // and none of the controls' colours (every key's and display's face, clear of its
    // caption); empty when they match.
    auto difference = [&](const QImage &a, const QImage &b, int state, double *share) -> QString {
        if (a.size() != b.size())
            return QStringLiteral("sizes differ");
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differ += a.pixel(x, y) != b.pixel(x, y);
        *share = 100.0 * differ / (a.width() * a.height());
        if (*share > 6.0)
            return QString::fromLatin1(names[state]);
        for (const board::Control &c : board::mainWindow().controls) {
            if (c.kind == board::Kind::Display || c.kind == board::Kind::DigitKey || c.kind == board::Kind::PlusKey
                || c.kind == board::Kind::MinusKey || c.kind == board::Kind::Key) {
                const QPoint at(board::twipsToPixels(c.place.x) + 4, board::twipsToPixels(c.place.y) + 4);
                if (a.pixel(at) != b.pixel(at))
                    return QStringLiteral("%1 in state %2")
                        .arg(QString::fromLatin1(c.name), QString::fromLatin1(names[state]));
            }
        }
        return {};
    };
    // No window of the game's title left on the screen.
    auto gone = [&] {
        return waitFor(
            [&] {
                QProcess search;
                search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                         QStringLiteral("--name"), QStringLiteral("^Tarvik$")});
                search.waitForFinished();
                return search.readAllStandardOutput().trimmed().isEmpty();
            },
            30000);
    };

    // The Windows program, started afresh; each state once the probe reads it and the
    // picture holds still.
    stopGame();
    QVERIFY(gone());
    startGame();
    auto settled = [&](auto &&grab) {
        QImage last = grab();
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            QTest::qWait(200);
            const QImage next = grab();
            if (next == last)
                return next;
            last = next;
        }
        return last;
    };
    auto grabWindows = [&] { return grabClient(readMain().client); };
    QList<QImage> windows;
    windows << settled(grabWindows);
    newGame();
    windows << settled(grabWindows);
    focusMain();
    for (int digit : {1, 2, 3, 4})
        key(kKeypadDigit[digit]);
    QTRY_COMPARE_WITH_TIMEOUT(readMain()[ControlId::EntryDisplay].text, QStringLiteral("1234"), 30000);
    windows << settled(grabWindows);
    stopGame();
    QVERIFY(gone());

    QProcess qt;
    QProcessEnvironment qtEnvironment = QProcessEnvironment::systemEnvironment();
    qtEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    qt.setProcessEnvironment(qtEnvironment);
    qt.start(qtProgram, {});
    QVERIFY(qt.waitForStarted());
    QString qtWindow;
    QVERIFY(waitFor([&] {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                      QString::number(qt.processId()), QStringLiteral("--name"), QStringLiteral("^Tarvik$")});
        search.waitForFinished();
        qtWindow = QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
        return !qtWindow.isEmpty();
    }));
    auto qtClient = [&] {
        QProcess geometry;
        geometry.start(QStringLiteral("xdotool"),
                       {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), qtWindow});
        geometry.waitForFinished();
        QMap<QString, int> g;
        for (const QString &line :
             QString::fromLatin1(geometry.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            g[line.section(u'=', 0, 0)] = line.section(u'=', 1).toInt();
        const int w = board::twipsToPixels(board::mainWindow().clientWidth);
        const int h = board::twipsToPixels(board::mainWindow().clientHeight);
        // The menu bar above, the client area at the bottom.
        return QRect(g[QStringLiteral("X")], g[QStringLiteral("Y")] + g[QStringLiteral("HEIGHT")] - h, w, h);
    };
    auto focusQt = [&] { xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), qtWindow}); };
    // The Qt program has no probe: each state is the first picture that matches the
    // Windows program's, or the last one taken within a generous limit.
    QList<QImage> qtImages;
    auto grabQt = [&](int state) {
        QImage image;
        double share = 0;
        waitFor(
            [&] {
                image = grabClient(qtClient());
                return difference(windows[state], image, state, &share).isEmpty();
            },
            30000);
        return image;
    };
    focusQt();
    qtImages << grabQt(0);
    focusQt();
    keys(QStringLiteral("alt+g"));
    keys(QStringLiteral("n"));
    qtImages << grabQt(1);
    focusQt();
    for (int digit : {1, 2, 3, 4})
        key(kKeypadDigit[digit]);
    qtImages << grabQt(2);
    qt.kill();
    qt.waitForFinished();

    for (int state = 0; state < 3; ++state) {
        const QImage &a = windows[state], &b = qtImages[state];
        double share = 100;
        const QString why = difference(a, b, state, &share);
        qInfo("%s: %.2f %% of the pixels differ", names[state], share);
        const QString dir = env("TARVIK_TEST_PICTURES");
        if (!dir.isEmpty()) {
            a.save(dir + QStringLiteral("/windows-%1.png").arg(state));
            b.save(dir + QStringLiteral("/qt-%1.png").arg(state));
        }
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
}

void WineTest::readingTheControlsNeverStopsTheGame()
{
    // As a reader does: each control's accessible object asked for, read and let go,
    // as fast as the game answers, with every core busy (the test's part starts the
    // loops). Under Wine, letting go of the last such object could leave the game's
    // thread waiting for ever.
    const int rounds = std::max(1, qEnvironmentVariableIntValue("TARVIK_READER_ROUNDS"));
    QElapsedTimer clock;
    clock.start();
    for (int round = 1; round <= rounds; ++round) {
        bool answered = false;
        probe(QStringLiteral("main"), 30000, &answered);
        QVERIFY2(answered, qPrintable(QStringLiteral("the game stopped answering at read %1 of %2, %3 s in")
                                          .arg(round)
                                          .arg(rounds)
                                          .arg(clock.elapsed() / 1000)));
    }
    qInfo("%d reads in %lld s", rounds, static_cast<long long>(clock.elapsed() / 1000));
    // And it still plays.
    newGame();
    focusMain();
    typeNumber(QStringLiteral("1234"), false);
    QTRY_COMPARE(readMain()[ControlId::EntryDisplay].text, QStringLiteral("1234"));
}

// The macro makes the application object that the screen grabs need. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(WineTest)
#include "wine_test.moc"
