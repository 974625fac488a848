// The statistics: lines of the file, the figures over tables of games, and the store
// under several writers, kill -9 and a folder it may not write.

#include "stats/recorder.h"
#include "stats/store.h"
#include "stats/summary.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace tarvik;
using namespace Qt::StringLiterals;
using stats::Ending;
using stats::GameRecord;

// Checks the statistics code from two sides. In-process tests encode and decode single lines,
// summarize small tables of games and drive a recorder through a failed write; the others start
// the store tool as a separate process and judge it by exit code and output. Table tests take
// their rows from the matching _data slot, and the line tests share one sample record and its
// exact text. The metatype declaration lets LineKind travel through a QVariant as a column of such
// a table.
Q_DECLARE_METATYPE(stats::LineKind)

namespace {

// The store tool: this build's, or with TARVIK_WINE and TARVIK_WINE_STORETOOL set the
// Windows build's under Wine, for the tests that drive the store from outside.
struct Tool {
    QString program;
    QStringList first;  // arguments before the tool's own
    bool wine = false;
    // Held by shared_ptr because QTemporaryDir cannot be copied; the folder goes when the static
    // Tool in get() is destroyed at exit.
    std::shared_ptr<QTemporaryDir> prefix;  // Wine's, made for this run and removed with it

    static const Tool &get()
    {
        // Built once, on the first call. The environment is set here, before start() can launch
        // anything, because a QProcess without an environment of its own inherits this process's.
        static const Tool tool = [] {
            const QString wine = qEnvironmentVariable("TARVIK_WINE");
            if (wine.isEmpty())
                return Tool{QStringLiteral(TARVIK_STORETOOL), {}, false, nullptr};
            Tool t{wine, {qEnvironmentVariable("TARVIK_WINE_STORETOOL")}, true, std::make_shared<QTemporaryDir>()};
            qputenv("WINEPREFIX", t.prefix->path().toLocal8Bit());
            qputenv("WINEDEBUG", "-all");
            qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
            return t;
        }();
        return tool;
    }
    // A path as the tool names it: Wine's Z: drive is the Linux root.
    QString path(const QString &linuxPath) const
    {
        // replace() works in place, hence the copy: /tmp/a/statistics.jsonl becomes
        // Z:\tmp\a\statistics.jsonl. Natively the path passes through unchanged.
        return wine ? u"Z:"_s + QString(linuxPath).replace(u'/', u'\\') : linuxPath;
    }
    void start(QProcess &p, const QString &verb, const QString &file, const QStringList &more = {}) const
    {
        // The order is launcher arguments, verb, file, then extras. Appending 300 games runs
        // "program append file 300", and under Wine the tool's own path comes before the verb.
        p.start(program, first + QStringList{verb, path(file)} + more);
    }
};

// The record that kSampleLine spells out. Change one and the other must follow, since lineForm()
// compares them in both directions.
GameRecord sample()
{
    GameRecord g;
    g.id = "0f8e2c1a-5b7d-4e3f-9a1b-2c3d4e5f6a7b";
    g.start = std::chrono::sys_days{std::chrono::year{2027} / 1 / 1} + std::chrono::hours{18} + std::chrono::minutes{5}
              + std::chrono::seconds{3};
    g.durationMs = 93'500;
    g.ending = Ending::Draw;
    g.rounds = 6;
    g.playerFoundOn = 6;
    g.computerFoundOn = 6;
    g.computerDeduced = true;
    g.version = "1.0.0";
    return g;
}

// Field order and the absence of spaces matter: lineForm() compares this text exactly, and
// decodedLines_data() cuts and replaces fragments of it.
const char *const kSampleLine =
    R"({"format":1,"id":"0f8e2c1a-5b7d-4e3f-9a1b-2c3d4e5f6a7b","start":"2027-01-01T18:05:03Z","duration_ms":93500,)"
    R"("ending":"draw","rounds":6,"player_found_on":6,"computer_found_on":6,"computer_deduced":true,"version":"1.0.0"})";

// One game per letter: W won, D draw, L lost, I inconsistent, A abandoned.
std::vector<GameRecord> gamesOf(const QString &letters)
{
    std::vector<GameRecord> games;
    for (const QChar c : letters) {
        GameRecord g;
        g.ending = c == u'W'   ? Ending::Won
                   : c == u'D' ? Ending::Draw
                   : c == u'L' ? Ending::Lost
                   : c == u'I' ? Ending::Inconsistent
                               : Ending::Abandoned;
        games.push_back(g);
    }
    return games;
}

// Turns a run into a short text for the tables, such as "3W" or "1L". Length zero is settled
// first, so the ending is not looked at when there is no run.
QString streakText(const stats::Streak &s)
{
    if (s.length == 0)
        return u"none"_s;
    const char *name = s.ending == Ending::Won ? "W" : s.ending == Ending::Draw ? "D" : "L";
    return QString::number(s.length) + QLatin1String(name);
}

// Runs the tool to its end, waiting up to two minutes, and returns its standard output. Trimming
// drops the final newline, so callers can compare or split the text directly.
QString run(const QString &verb, const QString &file, int *exitCode = nullptr)
{
    QProcess p;
    Tool::get().start(p, verb, file);
    p.waitForFinished(120'000);
    if (exitCode)
        *exitCode = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

// Qt Test finds the private slots by name through the meta-object: a slot X_data runs before X and
// fills its table, and cleanupTestCase runs after the last test.
class StatsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lineForm();
    void decodedLines_data();
    void decodedLines();
    void endingsRoundTrip();
    void longFileKeepsItsOrder();
    void summaryCounts_data();
    void summaryCounts();
    void meansAndBars_data();
    void meansAndBars();
    void shares_data();
    void shares();
    void unwrittenGamesFollowTheNextGame();
    void storeChecks();
    void unwritableFolder();
    void twoWritersKeepEveryGame();
    void killDuringWritesLosesNoAcknowledgedGame();
    void cleanupTestCase();
};

void StatsTests::cleanupTestCase()
{
    if (!Tool::get().wine)
        return;
    // The Wine server of the prefix goes before the prefix does.
    QProcess server;
    // wineserver is looked for beside the wine program. With -k it ends the server of the prefix
    // named in WINEPREFIX, which get() has set, so nothing is still using that folder when it is
    // removed.
    server.start(QFileInfo(Tool::get().program).dir().filePath(u"wineserver"_s), {u"-k"_s});
    server.waitForFinished(30'000);
}

// ---- lines -------------------------------------------------------------------------

void StatsTests::lineForm()
{
    QCOMPARE(QString::fromStdString(stats::encodeLine(sample())), QString::fromLatin1(kSampleLine));
    const stats::DecodedLine back = stats::decodeLine(kSampleLine);
    QCOMPARE(back.kind, stats::LineKind::Game);
    QVERIFY(back.game == sample());
    const std::string id = stats::newGameId();
    // A UUID in text form is 32 hex digits and 4 hyphens, 36 characters. Index 14 follows "8
    // digits, hyphen, 4 digits, hyphen" and holds the version digit, 4 for a random UUID.
    QCOMPARE(id.size(), std::size_t(36));
    QCOMPARE(id[14], '4');
    QVERIFY(id != stats::newGameId());
}

void StatsTests::decodedLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<stats::LineKind>("kind");
    const QString good = QString::fromLatin1(kSampleLine);
    // The fragment must match kSampleLine letter for letter. One that is not found leaves the line
    // whole, and the row then repeats the first case.
    auto with = [&](const QString &from, const QString &to) { return QString(good).replace(from, to); };
    using K = stats::LineKind;
    QTest::newRow("a whole line") << good << K::Game;
    QTest::newRow("a field it does not know is read past")
        << with(u"\"format\":1,"_s, u"\"format\":1,\"x\":[],"_s) << K::Game;
    QTest::newRow("a newer format") << with(u"\"format\":1"_s, u"\"format\":2"_s) << K::Newer;
    // The format number alone decides this: none of the usual fields is present, yet the line
    // counts as newer and not as unreadable.
    QTest::newRow("a newer format with other fields") << u"{\"format\":7,\"games\":[]}"_s << K::Newer;
    QTest::newRow("format zero") << with(u"\"format\":1"_s, u"\"format\":0"_s) << K::Unreadable;
    QTest::newRow("format as text") << with(u"\"format\":1"_s, u"\"format\":\"1\""_s) << K::Unreadable;
    QTest::newRow("no format") << with(u"\"format\":1,"_s, QString()) << K::Unreadable;
    // The first 70 characters end inside the start time, just after "2027-", so both the string
    // and the object are left open.
    QTest::newRow("torn") << good.left(70) << K::Unreadable;
    QTest::newRow("not JSON") << u"statistics"_s << K::Unreadable;
    // Valid JSON, but a line has to be an object.
    QTest::newRow("an array") << u"[1,2,3]"_s << K::Unreadable;
    QTest::newRow("an ending it does not know") << with(u"\"draw\""_s, u"\"resigned\""_s) << K::Unreadable;
    QTest::newRow("a missing field") << with(u"\"rounds\":6,"_s, QString()) << K::Unreadable;
    QTest::newRow("rounds as text") << with(u"\"rounds\":6"_s, u"\"rounds\":\"6\""_s) << K::Unreadable;
    // In a GameRecord 0 means never found, but in the file that is written as null, so a literal 0
    // is rejected.
    QTest::newRow("no guess is null, never 0")
        << with(u"\"player_found_on\":6"_s, u"\"player_found_on\":0"_s) << K::Unreadable;
    QTest::newRow("null: never found") << with(u"\"player_found_on\":6"_s, u"\"player_found_on\":null"_s) << K::Game;
    QTest::newRow("a negative duration") << with(u"93500"_s, u"-1"_s) << K::Unreadable;
    // The digits have the right shape; only a check against the calendar turns away 30 February.
    QTest::newRow("a day that does not exist") << with(u"2027-01-01"_s, u"2027-02-30"_s) << K::Unreadable;
    QTest::newRow("a time without its zone") << with(u"18:05:03Z"_s, u"18:05:03"_s) << K::Unreadable;
}

void StatsTests::decodedLines()
{
    QFETCH(QString, line);
    QFETCH(stats::LineKind, kind);
    QCOMPARE(stats::decodeLine(line.toStdString()).kind, kind);
}

void StatsTests::endingsRoundTrip()
{
    for (Ending e : {Ending::Lost, Ending::Won, Ending::Draw, Ending::Inconsistent, Ending::Abandoned}) {
        GameRecord g = sample();
        g.ending = e;
        // Zero has to survive the trip through the file's null and come back as 0.
        g.computerFoundOn = 0;
        g.version = "1.0.0-\xff";  // not UTF-8: replaced, never thrown about
        const stats::DecodedLine back = stats::decodeLine(stats::encodeLine(g));
        QCOMPARE(back.kind, stats::LineKind::Game);
        QCOMPARE(back.game.ending, e);
        QCOMPARE(back.game.computerFoundOn, 0);
        // The bytes EF BF BD are U+FFFD, the replacement character, in UTF-8. Since the version
        // comes back changed, the fields are compared one by one and not the whole record.
        QCOMPARE(back.game.version, std::string("1.0.0-\xef\xbf\xbd"));
    }
}

void StatsTests::longFileKeepsItsOrder()
{
    // Several megabytes: decoded in pieces side by side, joined in the file's order.
    std::string contents;
    GameRecord g = sample();
    // At a little under 200 bytes a line this makes nearly 4 MB.
    constexpr int kGames = 20'000;
    for (int i = 0; i < kGames; ++i) {
        g.id = std::to_string(i);
        // After games 999, 1999 and so on up to 19999 a broken line follows, 20 in all. The
        // newline in front of it ends the game's own line, so that game stays readable.
        contents += stats::encodeLine(g) + (i % 1000 == 999 ? "\n{torn\n" : "\n");
    }
    // The ids are the loop indices, so a piece joined out of place shows up as a wrong id, and the
    // broken lines must not shift the games around them.
    stats::Loaded loaded;
    stats::decodeContents(contents, loaded);
    QCOMPARE(loaded.games.size(), std::size_t(kGames));
    QCOMPARE(loaded.unreadable, kGames / 1000);
    for (int i = 0; i < kGames; ++i)
        QCOMPARE(loaded.games[std::size_t(i)].id, std::to_string(i));
}

// ---- the figures ---------------------------------------------------------------------

void StatsTests::summaryCounts_data()
{
    QTest::addColumn<QString>("games");      // oldest first
    QTest::addColumn<QList<int>>("counts");  // played, won, drawn, lost, inconsistent, abandoned
    QTest::addColumn<QString>("current");
    // Counts wins only, so a table without a win expects 0 however long its losing run is.
    QTest::addColumn<int>("best");
    QTest::newRow("no games") << u""_s << QList<int>{0, 0, 0, 0, 0, 0} << u"none"_s << 0;
    QTest::newRow("three wins") << u"LWWW"_s << QList<int>{4, 3, 0, 1, 0, 0} << u"3W"_s << 3;
    QTest::newRow("one loss ends a winning run") << u"WWWWL"_s << QList<int>{5, 4, 0, 1, 0, 0} << u"1L"_s << 4;
    QTest::newRow("the best run is not the last") << u"WWWLWW"_s << QList<int>{6, 5, 0, 1, 0, 0} << u"2W"_s << 3;
    QTest::newRow("a draw ends a winning run") << u"WWDD"_s << QList<int>{4, 2, 2, 0, 0, 0} << u"2D"_s << 2;
    QTest::newRow("abandoning ends a winning run") << u"WWAW"_s << QList<int>{4, 3, 0, 0, 0, 1} << u"1W"_s << 2;
    // Won, drawn and lost games start a run of their own, but an abandoned one leaves length 0.
    // The best run of 2 still stands.
    QTest::newRow("after an abandoned game there is no run")
        << u"WWA"_s << QList<int>{3, 2, 0, 0, 0, 1} << u"none"_s << 2;
    QTest::newRow("inconsistent answers end a losing run") << u"LLIL"_s << QList<int>{4, 0, 0, 3, 1, 0} << u"1L"_s << 0;
    QTest::newRow("inconsistent answers end a winning run")
        << u"WIWW"_s << QList<int>{4, 3, 0, 0, 1, 0} << u"2W"_s << 2;
}

void StatsTests::summaryCounts()
{
    QFETCH(QString, games);
    QFETCH(QList<int>, counts);
    QFETCH(QString, current);
    QFETCH(int, best);
    const stats::Summary s = stats::summarize(gamesOf(games));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    QCOMPARE((QList<int>{s.played, s.won, s.drawn, s.lost, s.inconsistent, s.abandoned}), counts);
    QCOMPARE(streakText(s.current), current);
    QCOMPARE(s.bestWinningStreak, best);
}

void StatsTests::meansAndBars_data()
{
    QTest::addColumn<QList<int>>("found");  // pairs: the player's number, the computer's guess (0: never)
    QTest::addColumn<double>("playerMean");
    QTest::addColumn<QList<int>>("playerBars");
    QTest::addColumn<double>("computerMean");
    QTest::addColumn<QList<int>>("computerBars");
    // Round brackets give ten zeros; braces would give a list of the two numbers 10 and 0.
    const QList<int> none(10, 0);
    QTest::newRow("never found: no mean, no bar") << QList<int>{0, 0, 0, 0} << 0.0 << none << 0.0 << none;
    // The games are (5,0), (7,6) and (0,4). The player's mean is (5+7)/2 = 6, with bars at indices
    // 4 and 6; the computer's is (6+4)/2 = 5, with bars at 5 and 3. Bar i stands for i+1 guesses.
    QTest::newRow("means over the games found only")
        << QList<int>{5, 0, 7, 6, 0, 4} << 6.0 << QList<int>{0, 0, 0, 0, 1, 0, 1, 0, 0, 0} << 5.0
        << QList<int>{0, 0, 0, 1, 0, 1, 0, 0, 0, 0};
    // The games are (1,10) and (14,12). The player's mean is (1+14)/2 = 7.5, with 14 put in the
    // tenth bar; the computer's is (10+12)/2 = 11, with both 10 and 12 in that bar.
    QTest::newRow("more than ten guesses count in the last bar, and in full in the mean")
        << QList<int>{1, 10, 14, 12} << 7.5 << QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 1} << 11.0
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
}

void StatsTests::meansAndBars()
{
    QFETCH(QList<int>, found);
    QFETCH(double, playerMean);
    QFETCH(QList<int>, playerBars);
    QFETCH(double, computerMean);
    QFETCH(QList<int>, computerBars);
    std::vector<GameRecord> games;
    for (qsizetype i = 0; i + 1 < found.size(); i += 2) {
        GameRecord g;
        g.ending = Ending::Draw;
        g.playerFoundOn = found[i];
        g.computerFoundOn = found[i + 1];
        games.push_back(g);
    }
    const stats::Summary s = stats::summarize(games);
    QCOMPARE(s.player.meanGuesses, playerMean);
    QCOMPARE(s.computer.meanGuesses, computerMean);
    QCOMPARE(QList<int>(s.player.bars.begin(), s.player.bars.end()), playerBars);
    QCOMPARE(QList<int>(s.computer.bars.begin(), s.computer.bars.end()), computerBars);
}

void StatsTests::shares_data()
{
    QTest::addColumn<QString>("games");
    QTest::addColumn<QList<int>>("shares");  // won, drawn, lost in percent of the games played
    // With no games there is nothing to divide by, and the shares are expected to be 0.
    QTest::newRow("nothing played") << u""_s << QList<int>{0, 0, 0};
    // Each share is rounded by itself, so here they add up to 99 and are not adjusted to reach
    // 100.
    QTest::newRow("thirds round to 33") << u"WDL"_s << QList<int>{33, 33, 33};
    QTest::newRow("two thirds round up") << u"WWL"_s << QList<int>{67, 0, 33};
    // One in eight is 12.5 percent, which becomes 13; six in eight is 75. The sum is 101.
    QTest::newRow("a half rounds up") << u"WDLLLLLL"_s << QList<int>{13, 13, 75};
    QTest::newRow("abandoned games count as played") << u"WA"_s << QList<int>{50, 0, 0};
}

void StatsTests::shares()
{
    QFETCH(QString, games);
    QFETCH(QList<int>, shares);
    const stats::Summary s = stats::summarize(gamesOf(games));
    QCOMPARE((QList<int>{s.wonShare, s.drawnShare, s.lostShare}), shares);
}

// ---- the store -------------------------------------------------------------------------

void StatsTests::unwrittenGamesFollowTheNextGame()
{
    QTemporaryDir dir;
    const std::filesystem::path blocker = dir.filePath(u"later"_s).toStdString();
    {
        // The unnamed stream is closed at the end of this statement, so the file is on disk before
        // the recorder first tries to write.
        std::ofstream(blocker) << "a file where the folder should be";
    }
    int told = 0;
    // The path runs through the blocker as if it were a folder, so a write fails as long as that
    // plain file exists.
    stats::Recorder recorder(stats::Store(blocker / "statistics.jsonl"), "1.0.0");
    recorder.setProblemListener([&](const stats::Problem &) { ++told; });
    gameflow::GameReport won;
    won.ending = gameflow::Ending::Won;
    won.rounds = won.playerFoundOn = 4;
    recorder.gameStarted();
    recorder.gameEnded(won);
    recorder.gameEnded(won);
    // Two games failed to be written, but the listener hears of the problem once.
    QCOMPARE(told, 1);
    QCOMPARE(recorder.unwritten().size(), std::size_t(2));
    // The summary counts games still waiting to be written, so the figures shown do not lag
    // behind.
    QCOMPARE(recorder.summary().won, 2);
    QVERIFY(QString::fromStdString(recorder.problem()->path).contains(u"later"_s));

    std::filesystem::remove(blocker);  // the folder can be made now
    // This one call has to write three games: the two held back and the new one. After it the
    // problem is cleared and nothing is waiting.
    recorder.gameEnded(won);
    QVERIFY(!recorder.problem());
    QVERIFY(recorder.unwritten().empty());
    // A fresh Store reads the file itself, so the check does not lean on what the recorder holds
    // in memory.
    const stats::Loaded loaded = stats::Store(blocker / "statistics.jsonl").load();
    QCOMPARE(loaded.games.size(), std::size_t(3));
    QCOMPARE(loaded.games.front().rounds, 4);
    QCOMPARE(loaded.games.front().version, std::string("1.0.0"));
}

void StatsTests::storeChecks()
{
    QTemporaryDir dir;
    int code = -1;
    // This verb is given a folder, not a file. The tool does the checking, and its output becomes
    // the failure message if the exit code is not 0.
    const QString out = run(u"checks"_s, dir.path(), &code);
    QVERIFY2(code == 0, qPrintable(out));
}

void StatsTests::unwritableFolder()
{
    // Root writes anywhere: the check runs as nobody then, in a folder nobody may not write.
    QTemporaryDir dir;
    // Read and enter for everyone, write for nobody. The rights for others matter too:
    // QTemporaryDir makes its folder for the owner alone, and the nobody user must be able to
    // reach it.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther | QFileDevice::ReadGroup
                                                  | QFileDevice::ExeGroup));
    // The tarvik folder does not exist yet, so the store would have to create it inside the
    // read-only one.
    const QString file = dir.filePath(u"tarvik/statistics.jsonl"_s);
    if (Tool::get().wine)
        QSKIP("Wine runs as the user it is started by, and root writes anywhere");
    const QString kTool = Tool::get().program;
    QProcess p;
    if (geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
        if (setpriv.isEmpty())
            QSKIP("running as root without setpriv");
        // Changing user and group is not enough: --clear-groups also drops the supplementary
        // groups that root's process would pass on.
        p.start(setpriv, {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, kTool, u"unwritable"_s, file});
    } else {
        p.start(kTool, {u"unwritable"_s, file});
    }
    QVERIFY(p.waitForFinished(60'000));
    const QString out = QString::fromUtf8(p.readAll());
    QVERIFY2(p.exitCode() == 0, qPrintable(out));
    // The message must name the folder as well as the reason. Leaving out the first letter accepts
    // both "Permission" and "permission".
    QVERIFY2(out.contains(dir.path()) && out.contains(u"ermission denied"_s), qPrintable(out));
    // The owner gets write permission back before the QTemporaryDir destructor clears the folder
    // away.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void StatsTests::twoWritersKeepEveryGame()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"statistics.jsonl"_s);
    constexpr int kGames = 300;
    QProcess first, second;
    // Both are started before either is waited for, so their writes to the one file can overlap.
    Tool::get().start(first, u"append"_s, file, {QString::number(kGames)});
    Tool::get().start(second, u"append"_s, file, {QString::number(kGames)});
    QVERIFY(first.waitForFinished(120'000) && second.waitForFinished(120'000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    // With 300 games from each writer the text must be exactly "games 600 unreadable 0 newer 0": a
    // lost game lowers the first number, and lines mixed together raise the second.
    QCOMPARE(run(u"count"_s, file), u"games %1 unreadable 0 newer 0"_s.arg(2 * kGames));
}

void StatsTests::killDuringWritesLosesNoAcknowledgedGame()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"statistics.jsonl"_s);
    // Under Wine the program that is killed is the Windows process itself (wine64 becomes it).
    const int kRounds = Tool::get().wine ? 10 : 25;
    int acknowledged = 0;
    // The rounds share one file, so each new writer carries on from whatever the last kill left at
    // its end.
    for (int round = 0; round < kRounds; ++round) {
        QProcess writer;
        // Far more games than a round waits for, so the writer is still busy when the kill comes.
        Tool::get().start(writer, u"append"_s, file, {u"100000"_s});
        QVERIFY(writer.waitForStarted());
        // Killed at a different point of a write each round: after 1 to 25 games.
        int seen = 0;
        QByteArray out;
        // Round 0 waits for one line, round 24 for 25. Newlines are counted over everything read
        // so far, so a line that arrives in two parts counts once; 30 seconds without output end
        // the wait.
        while (seen < 1 + round && writer.waitForReadyRead(30'000)) {
            out += writer.readAllStandardOutput();
            seen = int(out.count('\n'));
        }
        ::kill(pid_t(writer.processId()), SIGKILL);
        // Acknowledgements printed before the kill may still be in the pipe. They are read once
        // the process is gone, because leaving them out would make the count of acknowledged games
        // too low.
        writer.waitForFinished();
        out += writer.readAllStandardOutput();
        acknowledged += int(out.count("ok "));
    }
    const QStringList figures = run(u"count"_s, file).split(u' ');
    // The tool prints three name and number pairs, which split into six parts with the numbers at
    // 1, 3 and 5. The size is checked before the parts are indexed.
    QCOMPARE(figures.size(), 6);
    // Every acknowledged game is there; at most the one being written when a kill came is
    // more (written but not acknowledged) or torn (one unreadable line per kill at most).
    const int games = figures[1].toInt(), unreadable = figures[3].toInt();
    qInfo("%d kills: %d games acknowledged, %d in the file, %d lines torn", kRounds, acknowledged, games, unreadable);
    // With 25 kills and 400 games acknowledged, 400 to 425 games in the file would pass. Fewer
    // means an acknowledged game was lost.
    QVERIFY2(games >= acknowledged && games <= acknowledged + kRounds,
             qPrintable(u"%1 games, %2 acknowledged"_s.arg(games).arg(acknowledged)));
    QVERIFY(unreadable <= kRounds);
}

// Makes a main() with a QCoreApplication, so the tests need no display. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(StatsTests)
#include "stats_tests.moc"
