// Every kernel the processor has against the plain pair-by-pair reference: the
// filter's consistent list, the partition table, all five scores and the best list,
// on hand-picked states and on every analysis of honest games.
#include "support.h"

#include "engine/kernel.h"
#include "engine/partitionkernel.h"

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

// The state's analysis by `kernel`, or with the plain reference partition.
Outcome analyseWith(Codebreaker &engine, detail::Kernel kernel, bool referencePartition)
{
    detail::useKernel(kernel);
    Outcome out;
    engine.filternumbers();
    out.consistent.assign(engine.consistentList().begin(), engine.consistentList().end());
    if (referencePartition)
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
QString difference(const Codebreaker &engine, const Outcome &got, const Outcome &want)
{
    if (got.consistent != want.consistent)
        return QStringLiteral("consistent list (%1 numbers, reference %2)")
            .arg(got.consistent.size()).arg(want.consistent.size());
    const int pool = engine.poolSize();
    for (std::size_t i = 0; i < want.table.size(); ++i)
        if (got.table[i] != want.table[i])
            return QStringLiteral("partition code index %1, pool entry %2 (%3): %4, reference %5")
                .arg(i / pool).arg(i % pool).arg(engine.poolEntry(int(i % pool)).value())
                .arg(got.table[i]).arg(want.table[i]);
    for (std::size_t i = 0; i < want.scores.size(); ++i)
        if (!sameBits(got.scores[i], want.scores[i]))
            return QStringLiteral("measure %1, pool entry %2: %3, reference %4")
                .arg(i / pool).arg(i % pool).arg(got.scores[i], 0, 'g', 17).arg(want.scores[i], 0, 'g', 17);
    if (got.best != want.best)
        return QStringLiteral("best list (%1 entries, reference %2)").arg(got.best.size()).arg(want.best.size());
    return {};
}

// Restores the kernel the process started with after each test function.
struct KernelScope {
    detail::Kernel saved = detail::activeKernel();
    ~KernelScope() { detail::useKernel(saved); }
};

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
    for (detail::Kernel k : {detail::Kernel::plain, detail::Kernel::baseline, detail::Kernel::avx2,
                             detail::Kernel::avx512})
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
    for (detail::Kernel k : detail::supportedKernels())
        for (const auto &[name, history] : states)
            QTest::addRow("%s: %s", detail::kernelName(k), name) << k << history;
}

void KernelTests::statesMatchReference()
{
    QFETCH(detail::Kernel, kernel);
    QFETCH(History, history);
    KernelScope scope;
    Codebreaker engine;
    QVERIFY(playHistory(engine, history));
    const Outcome want = analyseWith(engine, detail::Kernel::plain, true);
    QVERIFY(want.consistent.size() >= 2);
    // Another state's tables first, so a cell the kernel forgets to write shows up.
    Codebreaker other;
    QVERIFY(playHistory(other, {{5678, 1}}));
    analyseWith(other, kernel, false);
    const Outcome got = analyseWith(engine, kernel, false);
    const QString diff = difference(engine, got, want);
    if (!diff.isEmpty())
        QFAIL(qPrintable(diff));
}

// Every size of consistent list from 2 up (each number once), so that every count of
// words and every tail of the vector loops is met: the first n valid numbers against
// the pool after one guess.
void KernelTests::consistentListsOfEverySize_data()
{
    QTest::addColumn<detail::Kernel>("kernel");
    for (detail::Kernel k : detail::supportedKernels())
        if (k != detail::Kernel::plain)
            QTest::addRow("%s", detail::kernelName(k)) << k;
}

void KernelTests::consistentListsOfEverySize()
{
    QFETCH(detail::Kernel, kernel);
    KernelScope scope;
    const std::vector<Candidate> all = allValidNumbers();
    Codebreaker engine;
    QVERIFY(playHistory(engine, {{4567, 2}}));
    const std::vector<Candidate> pool(engine.activePool().begin(), engine.activePool().end());
    std::vector<std::uint8_t> weights;
    detail::buildPoolWeights(pool.data(), engine.poolSize(), weights);
    std::array<std::uint8_t, kSignCodeCount> keys{};
    for (int k = 0; k < kSignCodeCount; ++k)
        keys[k] = detail::answerKey(engine.signCodeTable()[k]);
    std::vector<int> sizes;
    for (int n = 2; n <= 1100; n += (n < 80 ? 1 : 37))
        sizes.push_back(n);
    sizes.push_back(4536);
    for (const int n : sizes) {
        // The plain kernel's partition was checked against the reference above.
        const std::span<const Candidate> list(all.data(), static_cast<std::size_t>(n));
        detail::useKernel(detail::Kernel::plain);
        engine.setConsistentList(list);
        engine.partitionstep();
        engine.scorenumbers();
        const std::vector<std::int16_t> table(engine.partitionTable().begin(), engine.partitionTable().end());
        // Where `got` first differs from the plain kernel's table, or nothing.
        const auto difference = [&](const QString &how, std::span<const std::int16_t> got) {
            for (int k = 0; k < kSignCodeCount; ++k)
                for (int s = 0; s < engine.poolSize(); ++s) {
                    const std::size_t at = static_cast<std::size_t>(k) * Codebreaker::kTableColumns + s;
                    if (got[at] != table[at])
                        return QStringLiteral("%1 numbers%2: code index %3, pool entry %4: %5, plain %6")
                            .arg(n).arg(how).arg(k).arg(s).arg(got[at]).arg(table[at]);
                }
            return QString();
        };
        std::vector<double> scores;
        for (int s = 0; s < engine.poolSize(); ++s)
            scores.push_back(engine.score(Measure::combinedScore, s));
        detail::useKernel(kernel);
        engine.setConsistentList(list);
        engine.partitionstep();
        engine.scorenumbers();
        QString wrong = difference({}, engine.partitionTable());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        for (int s = 0; s < engine.poolSize(); ++s)
            if (!sameBits(engine.score(Measure::combinedScore, s), scores[s]))
                QFAIL(qPrintable(QStringLiteral("%1 numbers: score of pool entry %2").arg(n).arg(s)));
        // The bit sets on their own, also below the size from which the kernel uses them.
        detail::ConsistentPlanes planes;
        detail::buildPlanes(list.data(), n, planes);
        std::vector<std::int16_t> bits(table.size(), -1);
        detail::kernelFunctions(kernel).partitionBits(planes, pool.data(), engine.poolSize(),
                                                      detail::rowsOfCodes(engine.signCodeTable()).data(),
                                                      bits.data(), Codebreaker::kTableColumns);
        wrong = difference(QStringLiteral(", bit sets"), bits);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // And the byte keys on their own, also above the size where the bit sets take
        // over (past 255 numbers their byte counters are widened in runs).
        if (kernel == detail::Kernel::baseline || kernel == detail::Kernel::avx2) {
            std::vector<std::uint32_t> offsets;
            detail::buildOffsets(list.data(), n, offsets);
            std::vector<std::int16_t> keyed(table.size(), -1);
            if (kernel == detail::Kernel::baseline)
                detail::countPartitionBaseline(weights.data(), engine.poolSize(), offsets.data(), n, keys.data(),
                                               keyed.data(), Codebreaker::kTableColumns);
            else
                detail::countPartition(weights.data(), engine.poolSize(), offsets.data(), n, keys.data(), keyed.data(),
                                       Codebreaker::kTableColumns);
            wrong = difference(QStringLiteral(", byte keys"), keyed);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
    }
}

void KernelTests::everyAnalysisOfHonestGames_data()
{
    QTest::addColumn<detail::Kernel>("kernel");
    QTest::addColumn<quint64>("seed");
    for (detail::Kernel k : detail::supportedKernels())
        if (k != detail::Kernel::plain)
            for (const quint64 seed : {quint64(1), quint64(20261222)})
                QTest::addRow("%s, seed %llu", detail::kernelName(k), seed) << k << seed;
}

// Honest games against every 45th secret, the opening rule included, each analysis
// done by the kernel and by the plain loops on the same state.
void KernelTests::everyAnalysisOfHonestGames()
{
    QFETCH(detail::Kernel, kernel);
    QFETCH(quint64, seed);
    KernelScope scope;
    const std::vector<Candidate> secrets = allValidNumbers();
    SeededRandom random(seed);
    Codebreaker engine;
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
            const Outcome want = analyseWith(engine, detail::Kernel::plain, false);
            const Outcome got = analyseWith(engine, kernel, false);
            ++analyses;
            const QString diff = difference(engine, got, want);
            if (!diff.isEmpty())
                QFAIL(qPrintable(QStringLiteral("secret %1, guess %2: %3").arg(secret.value()).arg(guesses + 1).arg(diff)));
        }
    }
    QVERIFY(analyses > 100);
}

QTEST_GUILESS_MAIN(KernelTests)
#include "tst_kernels.moc"
