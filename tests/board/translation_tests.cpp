// The translations as the program has them compiled in: which language a desktop's
// settings give, the plural forms of each language, and that no translation loses a
// placeholder, a Help tag or an access letter of its own.
#include "board/language.h"
#include "board/layout.h"
#include "board/texts.h"
#include "board/translation.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace tarvik::board;

namespace {

// A null language stands for English throughout these tests, so the catalogue's own words need no
// entry to be named.
std::string code(const Language *language)
{
    return language ? std::string(language->code) : std::string("en");
}

// Each %1 .. %9 and each tag or entity, in order.
std::vector<std::string> marks(std::string_view text)
{
    // Qt's expressions, not std::regex: g++ 12 warns inside <regex> under the sanitizers.
    static const QRegularExpression mark(QStringLiteral("%[1-9]|<[^>]*>|&[a-z]+;"));
    std::vector<std::string> out;
    // The length goes along because the view may be one plural form cut out of a longer text, with
    // no end mark of its own.
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Matches come from left to right without overlap: "<b>%1</b>" gives "<b>", "%1" and "</b>".
    for (auto it = mark.globalMatch(s); it.hasNext();)
        out.push_back(it.next().captured().toStdString());
    return out;
}

std::string lower(std::string_view utf8)
{
    // Enough for the access letters of these languages: ASCII, and Cyrillic's first row.
    std::string out(utf8);
    // Bytes of longer UTF-8 characters lie outside A to Z, so this loop leaves them alone.
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    // Only a text that is exactly one two-byte letter is handled here, which is what
    // accessLetter() passes for Cyrillic.
    if (out.size() == 2 && uchar(out[0]) == 0xD0 && uchar(out[1]) >= 0x90 && uchar(out[1]) <= 0xAF) {
        const int lowered = uchar(out[1]) + 0x20;  // А..Я -> а..я
        // A second byte ends at 0xBF, so the upper half of the row moves on to the lead byte 0xD1.
        // Б is D0 91 and becomes D0 B1; Р is D0 A0, where 0xA0 + 0x20 is 0xC0, and becomes D1 80.
        out = lowered <= 0xBF ? std::string{char(0xD0), char(lowered)} : std::string{char(0xD1), char(lowered - 0x40)};
    }
    return out;
}

// The character after the one '&' that is not "&&", as UTF-8.
std::string accessLetter(std::string_view caption)
{
    // Stopping one short of the end keeps caption[i + 1] in range, and an '&' at the very end
    // marks no letter.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        // "&&" is a literal ampersand. Both characters are passed over, or the second would be
        // taken for a mark of its own: "A && &B" gives "b".
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        // Takes in the continuation bytes, those of the form 10xxxxxx, so that "&Д" gives the
        // whole two-byte letter and not half of it.
        std::size_t length = 1;
        while (i + 1 + length < caption.size() && (uchar(caption[i + 1 + length]) & 0xC0) == 0x80)
            ++length;
        return lower(caption.substr(i + 1, length));
    }
    // An empty result means the caption has no access letter, which the menu test reports.
    return {};
}

// The language in use is shared by the whole program, and a failed QVERIFY or QCOMPARE returns
// from the test at once. The destructor puts English back on that way out too, so the next test
// does not inherit the language.
struct Restore {
    ~Restore() { useLanguage(nullptr); }
};

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void languageOfEnvironment_data();
    void languageOfEnvironment();
    void languageOfWindowsTags_data();
    void languageOfWindowsTags();
    void pluralForms_data();
    void pluralForms();
    void translationsKeepPlaceholdersAndTags();
    void accessLettersDifferInEachMenu();
    void englishIsTheCatalogue();
    void pluralWithOtherPlaceholders();
};

// The variables sit in one string per row, so a name absent from it is unset, while "LANGUAGE=" is
// set and empty.
void TranslationTest::languageOfEnvironment_data()
{
    QTest::addColumn<QString>("environment");  // NAME=value, separated by spaces
    QTest::addColumn<QString>("language");
    QTest::newRow("nothing set: English") << ""
                                          << "en";
    QTest::newRow("LANG alone") << "LANG=de_DE.UTF-8"
                                << "de";
    QTest::newRow("LANG with a territory of no file of its own") << "LANG=fr_CA.UTF-8"
                                                                 << "fr";
    QTest::newRow("LANG with a modifier") << "LANG=de_AT.UTF-8@euro"
                                          << "de";
    QTest::newRow("LC_MESSAGES before LANG") << "LANG=de_DE.UTF-8 LC_MESSAGES=ru_RU.UTF-8"
                                             << "ru";
    QTest::newRow("LC_ALL before LC_MESSAGES") << "LC_ALL=pl_PL.UTF-8 LC_MESSAGES=ru_RU.UTF-8"
                                               << "pl";
    QTest::newRow("LANGUAGE before the locale") << "LANG=de_DE.UTF-8 LANGUAGE=es"
                                                << "es";
    // ja and pt_BR have no translation and are passed over; fr comes before de in the list and
    // wins, whatever LANG says.
    QTest::newRow("LANGUAGE: the first it has") << "LANG=de_DE.UTF-8 LANGUAGE=ja:pt_BR:fr:de"
                                                << "fr";
    // English counts as a language found and ends the search, so the German after it and in LANG
    // is not reached.
    QTest::newRow("LANGUAGE: English first wins") << "LANG=de_DE.UTF-8 LANGUAGE=en_GB:de"
                                                  << "en";
    // The plain C locale switches LANGUAGE off altogether. The C.UTF-8 row below differs only in
    // the encoding, and there LANGUAGE counts.
    QTest::newRow("LANGUAGE ignored in the C locale") << "LANG=C LANGUAGE=de"
                                                      << "en";
    QTest::newRow("LANGUAGE ignored in the POSIX locale") << "LC_ALL=POSIX LANGUAGE=de"
                                                          << "en";
    QTest::newRow("LANGUAGE heeded in C.UTF-8, as glibc does") << "LANG=C.UTF-8 LANGUAGE=de"
                                                               << "de";
    QTest::newRow("C.UTF-8 alone: English") << "LANG=C.UTF-8"
                                            << "en";
    QTest::newRow("empty LANGUAGE: the locale") << "LANG=ru_RU.UTF-8 LANGUAGE="
                                                << "ru";
    QTest::newRow("a language it lacks: English") << "LANG=ja_JP.UTF-8"
                                                  << "en";
    // The whole tag is matched here. Cut down to its language it would be "en", plain English, as
    // for en_AU below.
    QTest::newRow("the pseudo-language by its whole tag") << "LANG=en_US.UTF-8 LANGUAGE=en_XA"
                                                          << "en_XA";
    QTest::newRow("English of a territory") << "LANG=en_AU.UTF-8"
                                            << "en";
}

void TranslationTest::languageOfEnvironment()
{
    QFETCH(QString, environment);
    QFETCH(QString, language);
    std::map<std::string, std::string> values;
    // Only the first '=' divides name from value, and a pair with nothing after it stores an empty
    // string.
    for (const QString &pair : environment.split(u' ', Qt::SkipEmptyParts))
        values[pair.section(u'=', 0, 0).toStdString()] = pair.section(u'=', 1).toStdString();
    // The lookup is handed in, so the test never depends on the settings of the machine it runs
    // on. It keeps unset (nullopt) apart from set and empty.
    const auto preferred = preferredLanguages([&](std::string_view name) -> std::optional<std::string> {
        const auto it = values.find(std::string(name));
        return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    QCOMPARE(code(chooseLanguage(preferred)), language.toStdString());
}

// Windows tags use hyphens and already stand in order of preference, so they go straight to
// chooseLanguage() without preferredLanguages().
void TranslationTest::languageOfWindowsTags_data()
{
    QTest::addColumn<QString>("preferred");  // separated by spaces
    QTest::addColumn<QString>("language");
    QTest::newRow("none") << ""
                          << "en";
    QTest::newRow("de-DE") << "de-DE"
                           << "de";
    // No translation fits Serbian, so the search goes on to the second tag instead of falling back
    // to English.
    QTest::newRow("a script and a territory") << "sr-Latn-RS ru-RU"
                                              << "ru";
    QTest::newRow("English of the US first") << "en-US fr-FR"
                                             << "en";
    QTest::newRow("lower case") << "pl-pl"
                                << "pl";
}

void TranslationTest::languageOfWindowsTags()
{
    QFETCH(QString, preferred);
    QFETCH(QString, language);
    std::vector<std::string> tags;
    for (const QString &tag : preferred.split(u' ', Qt::SkipEmptyParts))
        tags.push_back(tag.toStdString());
    QCOMPARE(code(chooseLanguage(tags)), language.toStdString());
}

// The six counts are picked to tell the rules apart: 0 and 1 split French from the rest, 22 and
// 101 show whether the last digits matter.
void TranslationTest::pluralForms_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");  // for 0, 1, 2, 5, 22, 101, separated by "|"
    QTest::newRow("en") << "en"
                        << "0 plus signs|1 plus sign|2 plus signs|5 plus signs|22 plus signs|101 plus signs";
    QTest::newRow("de") << "de"
                        << "0 Pluszeichen|1 Pluszeichen|2 Pluszeichen|5 Pluszeichen|22 Pluszeichen|101 Pluszeichen";
    QTest::newRow("fr: 0 takes the singular")
        << "fr"
        << "0 signe plus|1 signe plus|2 signes plus|5 signes plus|22 signes plus|101 signes plus";
    QTest::newRow("es") << "es"
                        << "0 signos más|1 signo más|2 signos más|5 signos más|22 signos más|101 signos más";
    // 22 takes the form of 2, and 101 that of 1, because the last digits decide.
    QTest::newRow("ru: three forms, 101 like 1")
        << "ru"
        << "0 знаков плюс|1 знак плюс|2 знака плюс|5 знаков плюс|22 знака плюс|101 знак плюс";
    // Here only 1 itself takes the singular, so 101 goes with 5, while 22 still goes with 2.
    QTest::newRow("pl: three forms, 101 like 5")
        << "pl"
        << "0 znaków plus|1 znak plus|2 znaki plus|5 znaków plus|22 znaki plus|101 znaków plus";
}

void TranslationTest::pluralForms()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    const QStringList forms = expected.split(u'|');
    const Restore restore;
    useLanguage(language == u"en" ? nullptr : findLanguage(language.toStdString()));
    // Catches a failed lookup at once: a null from findLanguage() would give "en" here, not the
    // language of the row.
    QCOMPARE(code(currentLanguage()), language.toStdString());
    // The order must follow the pieces of the expected column, since both are read by the same
    // index.
    const int counts[] = {0, 1, 2, 5, 22, 101};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(QString::fromStdString(plural(TextId::PlusSigns, counts[i])), forms[i]);
}

void TranslationTest::translationsKeepPlaceholdersAndTags()
{
    // Without this an empty list of languages would pass, as the loops below would have nothing to
    // check.
    QVERIFY(compiledLanguages().size() >= 6);
    for (const Language &language : compiledLanguages()) {
        for (const Translation &t : language.texts) {
            // The English is the catalogue's, read with no language in use.
            useLanguage(nullptr);
            // text() answers in the language in use, hence the reset just before; the copy is what
            // every form of this entry is compared with.
            const std::string english(text(t.id));
            const std::vector<std::string> wanted = marks(english);
            std::string_view forms = t.text;
            int count = 0;
            // The plural forms of an entry lie in one text with '\0' between them. Each round
            // takes one form off the front, and a text without '\0' makes a single round.
            do {
                const std::string_view form = forms.substr(0, forms.find('\0'));
                const std::string what = std::string(language.code) + " " + std::string(form);
                // The lists must agree in order as well as content, so a translation that swaps %1
                // and %2 fails too.
                QVERIFY2(marks(form) == wanted, what.c_str());
                ++count;
                // Drops the form and its '\0'. The last form has none after it, so min() keeps the
                // cut inside the view: "a\0bc" goes to "bc", then to nothing, with count at 2.
                forms.remove_prefix(std::min(forms.size(), form.size() + 1));
            } while (!forms.empty());
            // An entry with several forms must have exactly as many as its language uses; one with
            // a single form is let through.
            QVERIFY(t.text.find('\0') == std::string_view::npos || count == language.forms);
        }
    }
    useLanguage(nullptr);
}

void TranslationTest::accessLettersDifferInEachMenu()
{
    const Restore restore;
    // The null at the front puts the English menu through the same check.
    std::vector<const Language *> languages{nullptr};
    for (const Language &language : compiledLanguages())
        languages.push_back(&language);
    for (const Language *language : languages) {
        useLanguage(language);
        // Made afresh for each language, and kept by level because a letter only has to be unique
        // among the items shown together.
        std::map<int, std::set<std::string>> letters;  // by menu: the bar is 0, the Game menu 1
        for (const MenuItem &item : menu()) {
            const std::string caption(text(item.caption));
            const std::string letter = accessLetter(caption);
            const std::string what = code(language) + ": " + caption;
            QVERIFY2(!letter.empty(), (what + " has no access letter").c_str());
            // insert() reports false when the letter is already there. accessLetter() gives lower
            // case, so "&N" and "&n" in one menu count as a repeat.
            QVERIFY2(letters[item.level].insert(letter).second, (what + " repeats an access letter").c_str());
        }
    }
}

void TranslationTest::pluralWithOtherPlaceholders()
{
    // The form is chosen by the count, and every placeholder is filled: the count may
    // be shown otherwise ("10+").
    const Restore restore;
    // The count of 1 picks "Tipp" and 10 picks "Tipps", while the shown text comes from the list
    // alone, where the first entry may be "10+".
    useLanguage(findLanguage("de"));
    QCOMPARE(pluralFill(TextId::StatisticsChartRow, 1, {"1", "2", "3"}),
             std::string("1 Tipp: 2 meiner Spiele, 3 deiner"));
    QCOMPARE(pluralFill(TextId::StatisticsChartRow, 10, {"10+", "0", "1"}),
             std::string("10+ Tipps: 0 meiner Spiele, 1 deiner"));
    // Needed for the English check that follows; restore acts only at the end of the function.
    useLanguage(nullptr);
    // The form follows the number of guesses, 1, and not the number of games, 4, which is only
    // filled in.
    QCOMPARE(pluralFill(TextId::StatisticsPlayerBar, 1, {"1", "4"}), std::string("Your games that needed 1 guess: 4"));
}

// Covers the four ways of reading an entry: as it stands, by count in the singular and in the
// plural, and with a placeholder filled.
void TranslationTest::englishIsTheCatalogue()
{
    // No language in use: the catalogue's own words, the plural forms of its entries.
    useLanguage(nullptr);
    QCOMPARE(text(TextId::ConfirmNumber), std::string_view("Confirm Number"));
    QCOMPARE(plural(TextId::MinusSigns, 1), std::string("1 minus sign"));
    QCOMPARE(plural(TextId::NewsPlus, 3), std::string("3 plus"));
    // The space at the start and the one before the colon are part of the catalogue's text, so the
    // comparison needs them.
    QCOMPARE(fill(TextId::LostCaption, {"1234"}), std::string(" You have lost! My number was : 1234"));
}

// No application object is made: the tests only work on strings and compiled-in tables and need no
// event loop.
QTEST_APPLESS_MAIN(TranslationTest)
#include "translation_tests.moc"
