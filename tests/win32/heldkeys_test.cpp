// The Windows front end's rule for held keys, fed the key messages Windows sends: a
// repeat is a key-down of a physical key already held down, whatever virtual key
// each message names.

#include "win32/heldkeys.h"

#include <QTest>

#include <cstdint>

using tarvik::win32::HeldKeys;

namespace {

// The fields of one key message that a row of the table can vary; flags() packs all but the
// direction and the virtual key into one number.
struct KeyMessage {
    bool down;
    std::uint32_t virtualKey;
    std::uint32_t scanCode;  // with 0x100 for the extended bit
    bool wasDown;            // bit 30: Windows' own idea of the key's last state
};

// Builds the key data as Windows lays it out: repeat count 1 in the low bits, scan code from bit
// 16, extended bit at 24, previous state at 30. Keypad Enter, 0x11C and not down before, gives
// 0x011C0001; with wasDown set, 0x411C0001.
std::uint64_t flags(const KeyMessage &message)
{
    return std::uint64_t(message.scanCode & 0xFF) << 16 | std::uint64_t((message.scanCode >> 8) & 1) << 24
           | std::uint64_t(message.wasDown) << 30 | 1;
}

constexpr std::uint32_t kNumpad1 = 0x61, kDecimal = 0x6E, kDelete = 0x2E, kReturn = 0x0D;
constexpr std::uint32_t kNumpad1Scan = 0x4F, kDecimalScan = 0x53, kEnterScan = 0x1C, kKeypadEnterScan = 0x11C;

}  // namespace

// Lets QTest keep the list in a table column; the macro specialises a Qt template, so it stands
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<KeyMessage>)

class HeldKeysTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lastKeyDown_data()
    {
        QTest::addColumn<QList<KeyMessage>>("messages");
        QTest::addColumn<bool>("repeat");
        QTest::newRow("a first press") << QList<KeyMessage>{{true, kNumpad1, kNumpad1Scan, false}} << false;
        QTest::newRow("the key held: Windows repeats it")
            << QList<KeyMessage>{{true, kNumpad1, kNumpad1Scan, false}, {true, kNumpad1, kNumpad1Scan, true}} << true;
        QTest::newRow("pressed again after its release") << QList<KeyMessage>{{true, kNumpad1, kNumpad1Scan, false},
                                                                              {false, kNumpad1, kNumpad1Scan, true},
                                                                              {true, kNumpad1, kNumpad1Scan, false}}
                                                         << false;
        // The release names another virtual key but the same scan code 0x53, so it must still
        // clear the key; the last message then counts as a press against its own bit 30.
        QTest::newRow("down as VK_DECIMAL, up as VK_DELETE, then pressed: a press although Windows says it was down")
            << QList<KeyMessage>{{true, kDecimal, kDecimalScan, false},
                                 {false, kDelete, kDecimalScan, true},
                                 {true, kDecimal, kDecimalScan, true}}
            << false;
        // The two scan codes differ in the extended bit alone, and both messages name VK_RETURN.
        QTest::newRow("main Enter while keypad Enter is held: another key")
            << QList<KeyMessage>{{true, kReturn, kKeypadEnterScan, false}, {true, kReturn, kEnterScan, true}} << false;
        QTest::newRow("held while another program had the keyboard: a press")
            << QList<KeyMessage>{{true, kReturn, kEnterScan, true}} << false;
        QTest::newRow("a key sent without a scan code repeats by its virtual key")
            << QList<KeyMessage>{{true, kReturn, 0, false}, {true, kReturn, 0, true}} << true;
    }
    void lastKeyDown()
    {
        QFETCH(QList<KeyMessage>, messages);
        QFETCH(bool, repeat);
        HeldKeys held;
        // Only key-downs set this, and each row ends with one, so the comparison judges the row's
        // last message.
        bool last = false;
        for (const KeyMessage &message : messages) {
            if (message.down)
                last = held.down(message.virtualKey, flags(message));
            else
                held.up(message.virtualKey, flags(message));
        }
        QCOMPARE(last, repeat);
    }
};

QTEST_APPLESS_MAIN(HeldKeysTest)
#include "heldkeys_test.moc"
