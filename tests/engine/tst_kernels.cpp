// Every kernel against the plain one, whose partition is the pair-by-pair loop
// (partitionstepReference): the filter's consistent list, the partition table, all five
// scores and the best list, on hand-picked states, on lists of every size and on every
// analysis of honest games. A kernel this processor lacks shows as skipped rows.
#include "support.h"

#include "engine/kernel.h"

#include <QtTest/QTest>

#include <array>
#include <cstring>
#include <span>
#include <vector>

using namespace tarvik::engine;
using namespace tarvik::engine::test;
namespace detail = tarvik::engine::detail;

Q_DECLARE_METATYPE(tarvik::engine::detail::Kernel)

namespace {

// What one analysis produced, in full.
struct Outcome {
    std::vector<Candidate> consistent;
    std::vector<std::int16_t> table;  // active columns only
    std::vector<double> scores;       // five measures of the active entries
    std::vector<std::int16_t> best;
};

// The state's analysis by `kernel`; the plain kernel's is the reference.
Outcome analyseWith(CodebreakerProbe &engine, detail::Kernel kernel)
{
    detail::useKernel(kernel);
    Outcome out;
    engine.filternumbers();
    out.consistent.assign(engine.consistentList().begin(), engine.consistentList().end());
    if (kernel == detail::Kernel::plain)
        engine.partitionstepReference();
    else
        engine.partitionstep();
    for (int k = 0; k < kSignCodeCount; ++k)
        for (int s = 0; s < engine.poolSize(); ++s)
            out.table.push_back(engine.partition(k, s));
    engine.scorenumbers();
    engine.pickbest();
    for (int m = 0; m < 5; ++m)
        for (int s = 0; s < engine.poolSize(); ++s)
            out.scores.push_back(engine.score(Measure(m), s));
    const auto best = engine.bestList();
    out.best.assign(best.begin(), best.end());
    return out;
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Empty when equal, else where the first difference is.
QString difference(const CodebreakerProbe &engine, const Outcome &got, const Outcome &want)
{
    if (got.consistent != want.consistent)
        return QStringLiteral("consistent list (%1 numbers, reference %2)")
            .arg(got.consistent.size())
            .arg(want.consistent.size());
    const int pool = engine.poolSize();
    for (std::size_t i = 0; i < want.table.size(); ++i)
        if (got.table[i] != want.table[i])
            return QStringLiteral("partition code index %1, pool entry %2 (%3): %4, reference %5")
                .arg(i / pool)
                .arg(i % pool)
                .arg(engine.poolEntry(int(i % pool)).value())
                .arg(got.table[i])
                .arg(want.table[i]);
    for (std::size_t i = 0; i < want.scores.size(); ++i)
        if (!sameBits(got.scores[i], want.scores[i]))
            return QStringLiteral("measure %1, pool entry %2: %3, reference %4")
                .arg(i / pool)
                .arg(i % pool)
                .arg(got.scores[i], 0, 'g', 17)
                .arg(want.scores[i], 0, 'g', 17);
    if (got.best != want.best)
        return QStringLiteral("best list (%1 entries, reference %2)").arg(got.best.size()).arg(want.best.size());
    return {};
}

// Restores the kernel the process started with after each test function.
struct KernelScope {
    detail::Kernel saved = detail::activeKernel();
    ~KernelScope() { detail::useKernel(saved); }
};

// A row for every kernel but the reference, also for those this processor lacks.
template <class AddRow>
void everyKernel(AddRow addRow)
{
    for (detail::Kernel k : detail::kAllKernels)
        if (k != detail::Kernel::plain)
            addRow(k);
}

#define SKIP_UNLESS_SUPPORTED(kernel)                                                                                  \
    if (!detail::kernelSupported(kernel))                                                                              \
    QSKIP(qPrintable(                                                                                                  \
        QStringLiteral("this processor cannot run the %1 kernel").arg(QLatin1String(detail::kernelName(kernel)))))

}  // namespace

class KernelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namesRoundTrip();
    void statesMatchReference_data();
    void statesMatchReference();
    void consistentListsOfEverySize_data();
    void consistentListsOfEverySize();
    void everyAnalysisOfHonestGames_data();
    void everyAnalysisOfHonestGames();
};

void KernelTests::initTestCase()
{
    QString names;
    for (detail::Kernel k : detail::supportedKernels())
        names += QLatin1String(detail::kernelName(k)) + QLatin1Char(' ');
    qInfo("kernels this processor runs: %s", qPrintable(names));
    QVERIFY(detail::kernelSupported(detail::Kernel::plain));
    QVERIFY(detail::kernelSupported(detail::Kernel::baseline));
}

void KernelTests::namesRoundTrip()
{
    for (detail::Kernel k :
         {detail::Kernel::plain, detail::Kernel::baseline, detail::Kernel::avx2, detail::Kernel::avx512})
        QCOMPARE(int(*detail::kernelFromName(detail::kernelName(k))), int(k));
    QVERIFY(!detail::kernelFromName("sse9"));
    QVERIFY(!detail::kernelFromName(""));
}

void KernelTests::statesMatchReference_data()
{
    QTest::addColumn<detail::Kernel>("kernel");
    QTest::addColumn<History>("history");
    const std::vector<std::pair<const char *, History>> states = {
        {"1234 answered 0 (300)", {{1234, 0}}},
        {"1234 answered 3 (253)", {{1234, 3}}},
        {"1023 answered 10 (480)", {{1023, 10}}},
        {"1234 answered 1: 1260, over 255 per byte lane", {{1234, 1}}},
        {"1234 answered 4 (9)", {{1234, 4}}},
        {"after 9876: the last entry guessed", {{9876, 2}}},
        {"three guesses shuffle the pool", {{1234, 1}, {5067, 10}, {8102, 2}}},
        {"two left", {{1234, 0}, {5678, 30}, {5670, 21}}},
    };
    everyKernel([&](detail::Kernel k) {
        for (const auto &[name, history] : states)
            QTest::addRow("%s: %s", detail::kernelName(k), name) << k << history;
    });
}

void KernelTests::statesMatchReference()
{
    QFETCH(detail::Kernel, kernel);
    QFETCH(History, history);
    SKIP_UNLESS_SUPPORTED(kernel);
    KernelScope scope;
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, history));
    const Outcome want = analyseWith(engine, detail::Kernel::plain);
    QVERIFY(want.consistent.size() >= 2);
    // Another state's tables first, so a cell the kernel forgets to write shows up.
    QVERIFY(playHistory(engine, {{5678, 1}}));
    analyseWith(engine, kernel);
    QVERIFY(playHistory(engine, history));
    const Outcome got = analyseWith(engine, kernel);
    const QString diff = difference(engine, got, want);
    if (!diff.isEmpty())
        QFAIL(qPrintable(diff));
}

// Every size of consistent list from 2 up (each number once), so that every count of
// words and every tail of the vector loops is met: the first n valid numbers against
// the pool after one guess, the partition against the pair-by-pair loop and every
// score against the plain loop's.
void KernelTests::consistentListsOfEverySize_data()
{
    QTest::addColumn<detail::Kernel>("kernel");
    everyKernel([](detail::Kernel k) { QTest::addRow("%s", detail::kernelName(k)) << k; });
}

void KernelTests::consistentListsOfEverySize()
{
    QFETCH(detail::Kernel, kernel);
    SKIP_UNLESS_SUPPORTED(kernel);
    KernelScope scope;
    const std::vector<Candidate> all = allValidNumbers();
    CodebreakerProbe engine;
    QVERIFY(playHistory(engine, {{4567, 2}}));
    std::vector<int> sizes;
    for (int n = 2; n <= 1100; n += (n < 80 ? 1 : 37))
        sizes.push_back(n);
    sizes.push_back(4536);
    for (const int n : sizes) {
        const std::span<const Candidate> list(all.data(), static_cast<std::size_t>(n));
        detail::useKernel(detail::Kernel::plain);
        engine.setConsistentList(list);
        engine.partitionstepReference();
        engine.scorenumbers();
        const std::vector<std::int16_t> table(engine.partitionTable().begin(), engine.partitionTable().end());
        std::vector<double> scores;
        for (int m = 0; m < kMeasureCount; ++m)
            for (int s = 0; s < engine.poolSize(); ++s)
                scores.push_back(engine.score(Measure(m), s));
        detail::useKernel(kernel);
        engine.setConsistentList(list);
        engine.partitionstep();
        engine.scorenumbers();
        for (int k = 0; k < kSignCodeCount; ++k)
            for (int s = 0; s < engine.poolSize(); ++s)
                if (engine.partition(k, s) != table[static_cast<std::size_t>(k) * CodebreakerProbe::kTableColumns + s])
                    QFAIL(
                        qPrintable(QStringLiteral("%1 numbers: code index %2, pool entry %3: %4, pair by pair %5")
                                       .arg(n)
                                       .arg(k)
                                       .arg(s)
                                       .arg(engine.partition(k, s))
                                       .arg(table[static_cast<std::size_t>(k) * CodebreakerProbe::kTableColumns + s])));
        for (int m = 0; m < kMeasureCount; ++m)
            for (int s = 0; s < engine.poolSize(); ++s)
                if (!sameBits(engine.score(Measure(m), s), scores[static_cast<std::size_t>(m) * engine.poolSize() + s]))
                    QFAIL(qPrintable(QStringLiteral("%1 numbers: measure %2 of pool entry %3").arg(n).arg(m).arg(s)));
    }
}

void KernelTests::everyAnalysisOfHonestGames_data()
{
    QTest::addColumn<detail::Kernel>("kernel");
    QTest::addColumn<quint64>("seed");
    everyKernel([](detail::Kernel k) {
        for (const quint64 seed : {quint64(1), quint64(20261222)})
            QTest::addRow("%s, seed %llu", detail::kernelName(k), seed) << k << seed;
    });
}

// Honest games against every 45th secret, the opening rule included, each analysis
// done by the kernel and by the plain loops (the pair-by-pair partition) on the same
// state, and the game's own analysis (by class in the early turns) against them too.
// (The domain tests compare whole self-plays against every secret.)
void KernelTests::everyAnalysisOfHonestGames()
{
    QFETCH(detail::Kernel, kernel);
    QFETCH(quint64, seed);
    SKIP_UNLESS_SUPPORTED(kernel);
    KernelScope scope;
    const std::vector<Candidate> secrets = allValidNumbers();
    SeededRandom random(seed);
    CodebreakerProbe engine;
    int analyses = 0;
    for (std::size_t i = 0; i < secrets.size(); i += 45) {
        const Candidate secret = secrets[i];
        engine.newGame();
        for (int guesses = 0; guesses < 20; ++guesses) {
            detail::useKernel(kernel);
            const SignCode code = sign(engine.chooseGuess(random, false), secret);
            if (code == kFullHit)
                break;
            engine.recordAnswer(code);
            engine.nextTurn(random);
            if (engine.think().verdict != Verdict::GoOn)
                break;
            if (engine.openingPrepared())
                continue;
            // The game's own analysis, by class of histories in the early turns.
            const std::vector<std::int16_t> played(engine.bestList().begin(), engine.bestList().end());
            const double playedScore = engine.bestScore();
            const Outcome want = analyseWith(engine, detail::Kernel::plain);
            const Outcome got = analyseWith(engine, kernel);
            ++analyses;
            QString diff = difference(engine, got, want);
            if (diff.isEmpty() && played != want.best)
                diff = QStringLiteral("best list of the game's analysis (%1 entries, reference %2)")
                           .arg(played.size())
                           .arg(want.best.size());
            if (diff.isEmpty()
                && !sameBits(playedScore, want.scores[std::size_t(4) * engine.poolSize() + want.best.front()]))
                diff = QStringLiteral("best score of the game's analysis %1").arg(playedScore, 0, 'g', 17);
            if (!diff.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("secret %1, guess %2: %3").arg(secret.value()).arg(guesses + 1).arg(diff)));
        }
    }
    QVERIFY(analyses > 100);
}

QTEST_GUILESS_MAIN(KernelTests)
#include "tst_kernels.moc"
