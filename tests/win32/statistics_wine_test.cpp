// The Windows program's Statistics window under Wine on a private Xvfb, driven by real
// keys (xdotool): a statistics file of known games at the program's own place in a
// fresh Wine prefix, the window opened from the menu by its access letters, and its
// figures and bars read back by the probe (probe/) as text and as accessible names,
// as a screen reader reads them; Tab reaches Reset, Escape closes.
#include "board/texts.h"
#include "stats/record.h"
#include "support/statisticsgames.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tarvik;
using namespace Qt::StringLiterals;

namespace {

constexpr int kGenerousMs = 60000;  // Wine may take seconds per step on a busy machine

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// Sends the keys to whichever X window has the focus, so focus() must come first. It returns once
// xdotool has ended, not once the game has reacted; callers wait for the effect themselves.
void keys(const QString &names)
{
    QProcess::execute(u"xdotool"_s, {u"key"_s, u"--delay"_s, u"50"_s, names});
}

using testing::accessLetter;

// One line of the statistics file; a 0 stands for a side that did not find the number and has no
// part in that side's average or bars.
std::string line(stats::Ending ending, int playerFoundOn, int computerFoundOn)
{
    return stats::encodeLine(testing::storedGame(ending, playerFoundOn, computerFoundOn));
}

struct Control {
    bool focused = false;
    QString text, name;
};

}  // namespace

// The slots run in the order written, against one game and one probe started in initTestCase, so a
// window left open by one slot is still there for the next.
class StatisticsWineTest : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;
    // Given to every Wine process below, so that the game, the probe and the server all work in
    // the same temporary prefix.
    QProcessEnvironment wine_;
    QProcess game_;
    QProcess probe_;
    QString window_;  // the X window of the main window

    // Sends one command and collects the answer up to the line ".", which is not returned. When
    // time runs out, it returns what has come so far.
    QString probe(const QString &command)
    {
        probe_.write((command + u'\n').toUtf8());
        QString out;
        // Generous: an answer that came after the wait would be read as the next command's.
        const QDeadlineTimer deadline(120000);
        while (!deadline.hasExpired()) {
            while (probe_.canReadLine()) {
                QString read = QString::fromUtf8(probe_.readLine());
                // Takes off LF and CR alike, or the comparison with "." would fail on a line
                // ending in both.
                while (read.endsWith(u'\n') || read.endsWith(u'\r'))
                    read.chop(1);
                if (read == u".")
                    return out;
                out += read + u'\n';
            }
            // Short waits, so that the deadline is looked at again even when the probe stays
            // silent.
            probe_.waitForReadyRead(100);
        }
        return out;
    }
    QList<Control> controls(const QString &title)
    {
        QList<Control> found;
        for (const QString &read : probe(u"window "_s + title).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = read.split(u'\t');
            // Six tab-separated fields make a control; the "client" line has one field and drops
            // out. Empty fields are kept by the split, so a control without text still has six.
            if (f.size() == 6)
                found.append({f[2] == u"1", f[4], f[5]});
        }
        return found;
    }
    // Looks at every visible window but the main one, told apart by its class and not by its
    // title.
    bool shown(const QString &title)
    {
        for (const QString &read : probe(u"windows"_s).split(u'\n', Qt::SkipEmptyParts))
            if (read.section(u'\t', 0, 0) != u"TarvikMainWindow" && read.section(u'\t', 1, 1) == title)
                return true;
        return false;
    }
    // The title of the window that owns the one titled `title`.
    QString ownerOf(const QString &title)
    {
        for (const QString &read : probe(u"windows"_s).split(u'\n', Qt::SkipEmptyParts))
            if (read.section(u'\t', 1, 1) == title)
                return read.section(u'\t', 3, 3);
        return {};
    }
    // Empty while the window is missing or nothing in it has the focus, so callers can poll it
    // until the focus arrives.
    QString focusedName(const QString &title)
    {
        for (const Control &control : controls(title))
            if (control.focused)
                return control.name;
        return {};
    }
    // The X window titled `title`, but `other`.
    QString xWindow(const QString &title, const QString &other = {})
    {
        QProcess search;
        // xdotool takes the name as a regular expression; the anchors keep "Tarvik" from matching
        // a longer title that contains it.
        search.start(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u'^' + title + u'$'});
        search.waitForFinished();
        for (const QString &id : QString::fromLatin1(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            if (id.trimmed() != other)
                return id.trimmed();
        return {};
    }
    void focus(const QString &window) { QProcess::execute(u"xdotool"_s, {u"windowfocus"_s, u"--sync"_s, window}); }

    void openStatistics()
    {
        focus(window_);  // no window manager: the X focus does not come back by itself
        keys(u"alt+"_s + accessLetter(board::TextId::MenuGame));
        keys(accessLetter(board::TextId::MenuStatistics));
        QTRY_VERIFY_WITH_TIMEOUT(shown(u"Statistics"_s), kGenerousMs);
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = xWindow(u"Statistics"_s, window_)).isEmpty(), kGenerousMs);
        focus(window);
        // Waits for the focus on Close, the known start from which one Tab leads to Reset.
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(u"Statistics"_s), u"Close"_s, kGenerousMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip here skips every test of the class.
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server (the xcb platform)");
        QVERIFY(prefix_.isValid());
        wine_ = QProcessEnvironment::systemEnvironment();
        wine_.insert(u"WINEPREFIX"_s, prefix_.path());
        wine_.insert(u"WINEDEBUG"_s, u"-all"_s);
        // An empty value turns both libraries off, so that setting up the prefix does not stop to
        // offer Mono and Gecko.
        wine_.insert(u"WINEDLLOVERRIDES"_s, u"mscoree,mshtml="_s);
        QProcess boot;
        boot.setProcessEnvironment(wine_);
        boot.start(env("TARVIK_WINE"), {u"wineboot"_s, u"-i"_s});
        // The user folders looked up next exist only once wineboot has finished.
        QVERIFY(boot.waitForFinished(120000));

        // The roaming application data of the prefix's one user.
        QStringList users = QDir(prefix_.filePath(u"drive_c/users"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        users.removeAll(u"Public"_s);
        // The path below takes the first name, so exactly one user must be left beside Public.
        QCOMPARE(users.size(), 1);
        const QString folder = prefix_.filePath(u"drive_c/users/"_s + users[0] + u"/AppData/Roaming/Tarvik"_s);
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + u"/statistics.jsonl"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        using stats::Ending;
        // Six games, the abandoned one included: three won (50%), one drawn and one lost (17%
        // each, 16.7 rounded). The two wins after the abandoned game make the current streak of 2.
        for (const std::string &game :
             {line(Ending::Lost, 0, 5), line(Ending::Won, 4, 0), line(Ending::Draw, 6, 6),
              line(Ending::Abandoned, 0, 0), line(Ending::Won, 12, 0), line(Ending::Won, 4, 0)})
            file.write(QByteArray::fromStdString(game + '\n'));
        // Closed before the game starts, so the game cannot find the file half written.
        file.close();

        probe_.setProcessEnvironment(wine_);
        probe_.start(env("TARVIK_WINE"), {env("TARVIK_PROBE")});
        QVERIFY(probe_.waitForStarted());
        game_.setProcessEnvironment(wine_);
        game_.start(env("TARVIK_WINE"), {env("TARVIK_EXE")});
        QVERIFY(game_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!(window_ = xWindow(u"Tarvik"_s)).isEmpty(), kGenerousMs);
    }
    void cleanupTestCase()
    {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished(10000);
        }
        if (probe_.state() != QProcess::NotRunning) {
            // The end of its input ends the probe's command loop, and it leaves by itself.
            probe_.closeWriteChannel();
            probe_.waitForFinished(10000);
        }
        QProcess server;
        server.setProcessEnvironment(wine_);
        // Ends whatever still runs in this prefix; the environment set above keeps it away from
        // any other prefix of the user.
        server.start(QFileInfo(env("TARVIK_WINE")).dir().filePath(u"wineserver"_s), {u"-k"_s});
        server.waitForFinished(10000);
    }

    // Each read back as its text and by its accessible name.
    void figuresAndBarsMatchTheStoredGames()
    {
        openStatistics();
        const QList<Control> read = controls(u"Statistics"_s);
        QStringList texts, names;
        for (const Control &control : read) {
            texts << control.text;
            names << control.name;
        }
        const QString all = names.join(u'\n');
        // The averages count only games in which that side found the number: yours (4 + 6 + 12 +
        // 4) / 4 = 6.5, mine (5 + 6) / 2 = 5.5.
        for (const QString &figure : {u"Games played: 6"_s, u"Won: 3 (50%)"_s, u"Drawn: 1 (17%)"_s, u"Lost: 1 (17%)"_s,
                                      u"Inconsistent answers: 0"_s, u"Abandoned: 1"_s, u"Current streak: 2 wins"_s,
                                      u"Best winning streak: 2"_s, u"Your guesses to find my number, on average: 6.5"_s,
                                      u"My guesses to find your number, on average: 5.5"_s}) {
            QVERIFY2(texts.contains(figure), qPrintable(figure));
            QVERIFY2(names.contains(figure), qPrintable(figure));
        }
        const int mine[] = {0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
        // Index i holds the games that took i + 1 guesses: the two of 4 at index 3, the one of 6
        // at index 5. The game of 12 goes into the last bar, which gathers 10 and more.
        const int yours[] = {0, 0, 0, 2, 0, 1, 0, 0, 0, 1};
        for (int bar = 0; bar < 10; ++bar) {
            const QString guesses = bar == 9 ? u"10+"_s : QString::number(bar + 1);
            const QString word = bar == 0 ? u"guess"_s : u"guesses"_s;
            // Each pair of bars is read under three names: mine, yours, and both together. The
            // first arg call fills %1 and %2 at once, the later ones the lowest number left.
            for (const QString &name :
                 {u"My games that needed %1 %2: %3"_s.arg(guesses, word).arg(mine[bar]),
                  u"Your games that needed %1 %2: %3"_s.arg(guesses, word).arg(yours[bar]),
                  u"%1 %2: %3 of my games, %4 of yours"_s.arg(guesses, word).arg(mine[bar]).arg(yours[bar])})
                QVERIFY2(names.contains(name), qPrintable(name + u"\nnot among\n"_s + all));
        }
    }

    void tabReachesResetEscapeCloses()
    {
        // Usually still open from the slot before, with the focus on Close; opened here when this
        // slot runs alone.
        if (!shown(u"Statistics"_s))
            openStatistics();
        keys(u"Tab"_s);
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(u"Statistics"_s), u"Reset the statistics"_s, kGenerousMs);
        // With two keys in the window, the second Tab wraps round to Close.
        keys(u"Tab"_s);
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(u"Statistics"_s), u"Close"_s, kGenerousMs);
        keys(u"Escape"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!shown(u"Statistics"_s), kGenerousMs);
    }

    void resetQuestionGivesTheStatisticsWindowBack()
    {
        // Owned by Statistics, not by the main window: closing the question activates
        // Statistics again, its Reset key still focused.
        const QString question = QString::fromUtf8(board::text(board::TextId::StatisticsResetCaption));
        if (!shown(u"Statistics"_s))
            openStatistics();
        keys(u"Tab"_s);
        // Return presses the focused key, so it must wait until Reset has the focus; on Close it
        // would shut the window.
        QTRY_COMPARE_WITH_TIMEOUT(focusedName(u"Statistics"_s), u"Reset the statistics"_s, kGenerousMs);
        keys(u"Return"_s);
        QTRY_VERIFY_WITH_TIMEOUT(shown(question), kGenerousMs);
        QCOMPARE(ownerOf(question), u"Statistics"_s);
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = xWindow(question)).isEmpty(), kGenerousMs);
        // The question is an X window of its own and gets no keys until the X focus is moved to
        // it.
        focus(window);
        keys(u"Escape"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!shown(question), kGenerousMs);
        QVERIFY(shown(u"Statistics"_s));
        // Asked without a call to focus(): the question's closing alone must have given the focus
        // back to Reset.
        QCOMPARE(focusedName(u"Statistics"_s), u"Reset the statistics"_s);
        keys(u"Escape"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!shown(u"Statistics"_s), kGenerousMs);
    }
};

QTEST_MAIN(StatisticsWineTest)
#include "statistics_wine_test.moc"
