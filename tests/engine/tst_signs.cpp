// Numbers, their texts and the answers one number gives another.
#include "support.h"

#include <QtTest/QTest>

#include <array>
#include <map>

using namespace tarvik::engine;
using namespace tarvik::engine::test;

class SignTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberTable();
    void parse_data();
    void parse();
    void textAndValue();
    void signCodeTableOrder();
    void sign_data();
    void sign();
    void answerDistribution_data();
    void answerDistribution();
    void everyPairGivesAPossibleCode();
};

void SignTests::numberTable()
{
    // Index 2336 can be counted: 4 * 504 numbers start with 1 to 4, 5 * 56 with 50 to 54, 5 * 7
    // with 560 to 564, and five more run from 5670 to 5674, giving 2016 + 280 + 35 + 5 = 2336.
    CodebreakerProbe engine;
    QCOMPARE(engine.poolSize(), 4536);
    QCOMPARE(engine.poolEntry(0).value(), 1023);
    QCOMPARE(engine.poolEntry(1).value(), 1024);
    QCOMPARE(engine.poolEntry(2336).value(), 5678);
    QCOMPARE(engine.poolEntry(4535).value(), 9876);
    const auto all = allValidNumbers();
    QCOMPARE(static_cast<int>(all.size()), 4536);
    for (int i = 0; i < 4536; ++i)
        QCOMPARE(engine.poolEntry(i), all[i]);
    QCOMPARE(engine.poolEntry(4536), Candidate{});  // outside the table: nothing
    QCOMPARE(engine.poolEntry(-1), Candidate{});
}

void SignTests::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");  // -1: refused
    QTest::newRow("smallest valid number") << QStringLiteral("1023") << 1023;
    QTest::newRow("largest valid number") << QStringLiteral("9876") << 9876;
    QTest::newRow("zero first is refused") << QStringLiteral("0123") << -1;
    QTest::newRow("repeated digit is refused") << QStringLiteral("1123") << -1;
    QTest::newRow("repeat apart is refused") << QStringLiteral("1231") << -1;
    QTest::newRow("three digits are refused") << QStringLiteral("123") << -1;
    QTest::newRow("five digits are refused") << QStringLiteral("12345") << -1;
    QTest::newRow("a letter is refused") << QStringLiteral("12a4") << -1;
    // Four characters long, so a check of the length alone would let it through.
    QTest::newRow("a sign is refused") << QStringLiteral("+123") << -1;
    QTest::newRow("empty is refused") << QString() << -1;
}

void SignTests::parse()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const auto parsed = Candidate::parse(text.toStdString());
    QCOMPARE(parsed.has_value(), value >= 0);
    if (parsed) {
        QCOMPARE(parsed->value(), value);
        QVERIFY(parsed->isValid());
    }
}

void SignTests::textAndValue()
{
    QCOMPARE(number(1023).text(), std::string("1023"));
    // The digits are stored with the highest place first.
    QCOMPARE(number(5078).digits, (std::array<std::int16_t, 4>{5, 0, 7, 8}));
    QCOMPARE(Candidate{}.text(), std::string("0"));
    QVERIFY(!Candidate{}.isValid());
    // fromValue() and parse() differ in strictness: a value whose digits break the rules can still
    // be held, and isValid() tells it apart, while values outside four digits become the blank
    // number.
    QCOMPARE(number(12).text(), std::string("12"));  // digits as written: 0012
    QVERIFY(!number(12).isValid());
    QCOMPARE(Candidate::fromValue(10000), Candidate{});
    QCOMPARE(Candidate::fromValue(-5), Candidate{});
}

void SignTests::signCodeTableOrder()
{
    // A code is ten times the plus signs plus the minus signs, in ascending order. 31 is missing
    // because it cannot occur, and 40 because the full hit is kept out of the table.
    const SignCodeTable expected{0, 1, 2, 3, 4, 10, 11, 12, 13, 20, 21, 22, 30};
    QCOMPARE(buildsigncodes(), expected);
    CodebreakerProbe engine;
    QCOMPARE(engine.signCodeTable(), expected);
}

void SignTests::sign_data()
{
    QTest::addColumn<int>("guess");
    QTest::addColumn<int>("other");
    QTest::addColumn<int>("code");
    QTest::newRow("itself is a full hit") << 1234 << 1234 << 40;
    QTest::newRow("reversed: four minus") << 1234 << 4321 << 4;
    QTest::newRow("pairs swapped: four minus") << 1234 << 2143 << 4;
    // 1 and 2 are in place, 3 and 4 have changed places: 2 * 10 + 2 = 22.
    QTest::newRow("last two swapped") << 1234 << 1243 << 22;
    QTest::newRow("nothing in common") << 1234 << 5678 << 0;
    QTest::newRow("one in place") << 1234 << 1567 << 10;
    // The 0 stands second in both numbers, while 1, 2 and 3 are all elsewhere: 10 + 3 = 13.
    QTest::newRow("with zero: one plus three minus") << 1023 << 3012 << 13;
    QTest::newRow("zero in place") << 1023 << 5067 << 10;
}

void SignTests::sign()
{
    QFETCH(int, guess);
    QFETCH(int, other);
    QFETCH(int, code);
    QCOMPARE(int(tarvik::engine::sign(number(guess), number(other))), code);
    // The answer does not depend on which of the two numbers was the guess.
    QCOMPARE(int(tarvik::engine::sign(number(other), number(guess))), code);
}

void SignTests::answerDistribution_data()
{
    QTest::addColumn<int>("guess");
    QTest::addColumn<QList<int>>("counts");  // codes 0 1 2 3 4 10 11 12 13 20 21 22 30 40
    // For code 30, one of four places takes one of six foreign digits, 24 ways, less the one that
    // puts 0 first: 23. For 1023 the foreign digits hold no 0, so all 24 count.
    QTest::newRow("1234") << 1234 << QList<int>{300, 1260, 1155, 253, 9, 420, 660, 207, 8, 165, 69, 6, 23, 1};
    QTest::newRow("1023 has a zero") << 1023
                                     << QList<int>{360, 1320, 1050, 198, 6, 480, 660, 180, 6, 180, 66, 5, 24, 1};
}

void SignTests::answerDistribution()
{
    QFETCH(int, guess);
    QFETCH(QList<int>, counts);
    const std::array<int, 14> codes{0, 1, 2, 3, 4, 10, 11, 12, 13, 20, 21, 22, 30, 40};
    std::map<int, int> found;
    for (const Candidate &c : allValidNumbers())
        ++found[tarvik::engine::sign(number(guess), c)];
    int total = 0;
    for (int i = 0; i < 14; ++i) {
        // Looking up a code that did not occur adds it to the map with 0. After the loop all 14
        // codes are therefore present, and a larger size can only come from a code outside the
        // list.
        QCOMPARE(found[codes[i]], counts[i]);
        total += counts[i];
    }
    QCOMPARE(total, 4536);
    QCOMPARE(static_cast<int>(found.size()), 14);  // no other code occurs
}

// The thirteen codes and 40 are all that two valid numbers ever give; never 31.
void SignTests::everyPairGivesAPossibleCode()
{
    const auto all = allValidNumbers();
    const SignCodeTable table = buildsigncodes();
    // Indexes run from 0 to 40. The entry for 40 stays false, as the table does not hold it and
    // equal numbers are checked separately.
    std::array<bool, 41> possible{};
    for (SignCode c : table)
        possible[c] = true;
    for (const Candidate &a : all) {
        for (const Candidate &b : all) {
            const SignCode code = tarvik::engine::sign(a, b);
            // The range is tested before the array is read, so a stray code cannot index outside
            // it. Different numbers must not reach 40, and equal ones must give exactly that.
            if (a == b ? code != kFullHit : (code < 0 || code > 30 || !possible[code]))
                QFAIL(qPrintable(QStringLiteral("sign(%1, %2) = %3").arg(a.value()).arg(b.value()).arg(code)));
        }
    }
}

QTEST_GUILESS_MAIN(SignTests)

#include "tst_signs.moc"
