// The numeric keypad's keys under the keyboard layouts and options that change what
// the keypad sends. Each row is a key event as the X server delivered it (key code,
// keypad modifier, X keycode, text), read under Xvfb after the setxkbmap call its
// name gives.

#include "ui/keypadkey.h"

#include <QKeyEvent>
#include <QTest>

using namespace Qt::StringLiterals;

using tarvik::ui::classifyKeypadKey;
using tarvik::ui::KeypadKey;
using tarvik::ui::KeypadKeyKind;

Q_DECLARE_METATYPE(KeypadKey)

namespace {

KeypadKey digit(int value)
{
    return {KeypadKeyKind::Digit, value};
}
const KeypadKey decimal{KeypadKeyKind::Decimal};
const KeypadKey plus{KeypadKeyKind::Plus};
const KeypadKey minus{KeypadKeyKind::Minus};
const KeypadKey none{};

}  // namespace

class KeypadKeyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layouts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypadModifier");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<KeypadKey>("expected");

        // -layout us
        QTest::newRow("us: keypad 7") << int(Qt::Key_7) << true << 79u << u"7"_s << digit(7);
        QTest::newRow("us: keypad 0") << int(Qt::Key_0) << true << 90u << u"0"_s << digit(0);
        QTest::newRow("us: keypad decimal point") << int(Qt::Key_Period) << true << 91u << u"."_s << decimal;
        QTest::newRow("us: keypad plus") << int(Qt::Key_Plus) << true << 86u << u"+"_s << plus;
        QTest::newRow("us: keypad minus") << int(Qt::Key_Minus) << true << 82u << u"-"_s << minus;
        QTest::newRow("us: keypad Enter is no keypad key of the game")
            << int(Qt::Key_Enter) << true << 104u << u"\r"_s << none;
        QTest::newRow("us: keypad 7 with Num Lock off is Home") << int(Qt::Key_Home) << true << 79u << u""_s << none;
        QTest::newRow("us: keypad decimal key with Num Lock off is Delete")
            << int(Qt::Key_Delete) << true << 91u << u""_s << none;
        QTest::newRow("us: keypad multiply is no key of the game")
            << int(Qt::Key_Asterisk) << true << 63u << u"*"_s << none;
        QTest::newRow("us: main-row 1 types nothing") << int(Qt::Key_1) << false << 10u << u"1"_s << none;
        QTest::newRow("us: main-row 0 types nothing") << int(Qt::Key_0) << false << 19u << u"0"_s << none;
        QTest::newRow("us: main-row minus is no sign") << int(Qt::Key_Minus) << false << 20u << u"-"_s << none;
        QTest::newRow("us: main-row plus (Shift =) is no sign") << int(Qt::Key_Plus) << false << 21u << u"+"_s << none;
        QTest::newRow("us: main-row period is no decimal key") << int(Qt::Key_Period) << false << 60u << u"."_s << none;
        QTest::newRow("us: main-row comma is no decimal key") << int(Qt::Key_Comma) << false << 59u << u","_s << none;

        // -layout de: the decimal key is KP_Separator, a comma with the modifier; some
        // set-ups deliver it as a plain comma, told apart by its keycode.
        QTest::newRow("de: keypad decimal comma") << int(Qt::Key_Comma) << true << 91u << u","_s << decimal;
        QTest::newRow("de: plain comma from keycode 91") << int(Qt::Key_Comma) << false << 91u << u","_s << decimal;

        // -option kpdl:dotoss, and keypad:oss which includes it: a plain period.
        QTest::newRow("kpdl:dotoss: plain period from the decimal key")
            << int(Qt::Key_Period) << false << 91u << u"."_s << decimal;
        // -option kpdl:momayyezoss: the Arabic decimal separator.
        QTest::newRow("kpdl:momayyezoss: momayyez from the decimal key")
            << 0x066B << false << 91u << u"\u066B"_s << decimal;

        // -option keypad:future: plain "+", the minus sign U+2212, a plain comma.
        QTest::newRow("keypad:future: plain plus") << int(Qt::Key_Plus) << false << 86u << u"+"_s << plus;
        QTest::newRow("keypad:future: minus sign U+2212") << 0x2212 << false << 82u << u"\u2212"_s << minus;
        QTest::newRow("keypad:future: plain comma from the decimal key")
            << int(Qt::Key_Comma) << false << 91u << u","_s << decimal;
        QTest::newRow("keypad:future: keypad digits keep the modifier")
            << int(Qt::Key_3) << true << 89u << u"3"_s << digit(3);

        // -layout ara -variant digits_KP: Arabic-Indic digits without the modifier.
        QTest::newRow("ara digits_KP: keypad 7 as U+0667") << int(Qt::Key_7) << false << 79u << u"\u0667"_s << digit(7);
        QTest::newRow("ara digits_KP: keypad 0 as U+0660") << int(Qt::Key_0) << false << 90u << u"\u0660"_s << digit(0);
        QTest::newRow("ara digits_KP: keypad 9 as U+0669") << int(Qt::Key_9) << false << 81u << u"\u0669"_s << digit(9);
        // -layout ara -variant digits: the main row has Arabic-Indic digits too.
        QTest::newRow("ara digits: main-row U+0661 types nothing")
            << int(Qt::Key_1) << false << 10u << u"\u0661"_s << none;

        // Events made by the toolkit or by tests carry no scan code.
        QTest::newRow("no scan code: keypad 5") << int(Qt::Key_5) << true << 0u << u"5"_s << digit(5);
        QTest::newRow("no scan code: keypad 5 without text") << int(Qt::Key_5) << true << 0u << u""_s << digit(5);
        QTest::newRow("no scan code: keypad Arabic-Indic 4") << 0x0664 << true << 0u << u"\u0664"_s << digit(4);
        QTest::newRow("no scan code: keypad minus sign") << 0x2212 << true << 0u << u"\u2212"_s << minus;
        QTest::newRow("no scan code: main-row 5 types nothing") << int(Qt::Key_5) << false << 0u << u"5"_s << none;
    }

    void layouts()
    {
        QFETCH(int, key);
        QFETCH(bool, keypadModifier);
        QFETCH(quint32, scanCode);
        QFETCH(QString, text);
        QFETCH(KeypadKey, expected);
        const Qt::KeyboardModifiers modifiers = keypadModifier ? Qt::KeypadModifier : Qt::NoModifier;
        const KeypadKey found = classifyKeypadKey(key, modifiers, scanCode, text);
        QCOMPARE(int(found.kind), int(expected.kind));
        QCOMPARE(found.digit, expected.digit);
        // The event form reads the same fields.
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
        QCOMPARE(classifyKeypadKey(event), expected);
    }
};

QTEST_GUILESS_MAIN(KeypadKeyTest)
#include "keypadkey_test.moc"
