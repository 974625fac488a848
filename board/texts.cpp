#include "board/texts.h"

#include <array>
#include <utility>

namespace tarvik::board {

namespace {

struct Entry {
    TextId id;
    std::string_view text;
};

// clang-format off
// In the order of TextId; checked below, so an entry can neither go missing nor
// stand under another id.
constexpr Entry kCatalogue[] = {
    {TextId::None, ""},

    {TextId::ProgramName, "Tarvik"},
    {TextId::MenuGame, "&Game"},
    {TextId::MenuNew, "&New"},
    {TextId::MenuExit, "E&xit"},
    {TextId::MenuHelp, "&Help"},
    {TextId::MenuAbout, "&About"},
    {TextId::RowNumbers, "   1   2   3   4   5   6   7   8   9 10"},
    {TextId::MyProgress, "My progress"},
    {TextId::YourProgress, "Your progress"},
    {TextId::MyGuessIs, "My guess is"},
    {TextId::YourGuessIs, "Your guess is"},
    {TextId::ConfirmSigns, "Confirm Signs"},
    {TextId::ConfirmNumber, "Confirm Number"},
    {TextId::DeleteCaption, "C"},
    {TextId::ClearCaption, "CA"},
    {TextId::Thinking, "Thinking..."},

    {TextId::MyProgressBorder, "My progress border"},
    {TextId::YourProgressBorder, "Your progress border"},
    {TextId::MyProgressRowNumbers, "My progress row numbers"},
    {TextId::YourProgressRowNumbers, "Your progress row numbers"},
    {TextId::AnswerKeypad, "Answer keypad"},
    {TextId::NumberKeypad, "Number keypad"},
    {TextId::DeleteName, "Delete last digit"},
    {TextId::ClearName, "Clear entry"},
    {TextId::StatusName, "Status"},
    {TextId::PlusSigns, "%1 plus sign|%1 plus signs"},
    {TextId::MinusSigns, "%1 minus sign|%1 minus signs"},
    {TextId::PlusCaption, "%1 +"},
    {TextId::MinusCaption, "%1 -"},
    {TextId::UsedMark, "used"},
    {TextId::SelectedMark, "selected"},

    {TextId::RepeatedNumber, "You have tried that number before!"},
    {TextId::InconsistentAnswers,
     "No valid number matches the information you gave!\r\nPlease be more careful next time."},
    {TextId::MessageOk, "OK"},

    {TextId::LostCaption, " You have lost! My number was : "},
    {TextId::WonCaption, "You Won!"},
    {TextId::DrawCaption, " It's a draw!"},
    {TextId::PlayAgain, "Play again?"},
    {TextId::PlayAgainName, "Play again? Yes or no."},
    {TextId::Congratulations, "Congratulations!  Play again?"},
    {TextId::NotBadAtAll, " Not bad at all!"},
    {TextId::DrawPlayAgain, " Play again?"},
    {TextId::Yes, "YES"},
    {TextId::No, "NO"},
    {TextId::YesName, "Yes, play again"},
    {TextId::NoName, "No, quit the game"},
    {TextId::WheelchairName, "Wheelchair sign"},
    {TextId::CartoonFaceName, "Smiling cartoon face"},
    {TextId::HandshakeName, "Handshake"},
    {TextId::CongratulationsName, "Congratulations! Play again?"},
    {TextId::NotBadAtAllName, "Not bad at all!"},

    {TextId::HelpCaption, "Game Help"},
    {TextId::HelpTitle, "How to play Tarvik"},
    {TextId::HelpGameHeading, "The game"},
    {TextId::HelpGameBody,
     "<p>You and the computer each hold a secret number, and each side tries to find "
     "the other's. Every guess is answered with <b>+</b> and <b>-</b> signs that tell how "
     "close it came.</p>"
     "<p>You win if you find the computer's number before it finds yours.</p>"},
    {TextId::HelpRulesHeading, "The rules"},
    {TextId::HelpRulesBody,
     "<p>A secret number has four digits, all different, and its first digit is not 0: "
     "1023, 9125 and 5678 are valid numbers; 0231, 9121 and 5677 are not.</p>"
     "<p>A guess gets a <b>+</b> for each of its digits that stands at exactly the same "
     "place in the secret, and a <b>-</b> for each digit that is in the secret at another "
     "place. So there are never more than four signs, and four plus signs mean the number "
     "has been found.</p>"
     "<p><i>Example:</i> if the secret is 1234, the guess 6241 gets one plus and two minus "
     "signs (+ - -): the 2 is in its place, the 4 and the 1 are in the number but "
     "elsewhere, and there is no 6.</p>"
     "<p>You always make the first guess, and both sides always get the same number of "
     "guesses: when you find the computer's number, it still has its turn in that round, "
     "and if it finds yours too, the game is a draw.</p>"},
    {TextId::HelpPlayingHeading, "Playing"},
    {TextId::HelpPlayingBody,
     "<p>Choose <b>Game &gt; New</b> to start. Type your number on the blue digit keypad "
     "and press <b>Confirm Number</b>; <b>C</b> deletes the last digit and <b>CA</b> "
     "clears the whole number. When the computer shows its guess under <i>My guess is</i>, "
     "select the number of plus and of minus signs it has earned on the red sign keypad "
     "and press <b>Confirm Signs</b>.</p>"
     "<p>You can use the mouse or the numeric keypad alone. Its digit keys type your "
     "number and its decimal point deletes the last digit; while you answer, each press "
     "of its <b>+</b> or <b>-</b> key adds one sign of that kind, and the decimal point "
     "resets the answer to none. <b>Enter</b> confirms the number or the answer.</p>"},
    {TextId::HelpStrategyHeading, "Strategy"},
    {TextId::HelpStrategyBody,
     "<p>There are 4536 possible secret numbers. Use your first guesses to gain "
     "information rather than to hit the number: a guess whose signs tell you a lot is "
     "worth more than a lucky shot.</p>"
     "<p>The computer thinks for a while in its first moves and gets faster as the "
     "game goes on.</p>"},

    {TextId::AboutCaption, "About the game..."},
    {TextId::AboutTitle, "QUORLAN 2.0 (the smarter version)"},
    {TextId::AboutDescription, "Number Guessing Game."},
    {TextId::AboutCredit, "By The Tarvik developers"},
    {TextId::AboutMail, "E-mail"},
    {TextId::AboutMailAddress, "tarvik@example.org"},
    {TextId::AboutMailName, "E-mail address tarvik@example.org"},
    {TextId::AboutPhotoTip, "That was what I used to do before I began writing unnecessary programs!"},
    {TextId::AboutPhotoName, "Photograph of a sailing boat on a lake"},
    {TextId::AboutOk, "OK"},
    {TextId::AboutOkName, "OK, close"},
    {TextId::AboutOkTip, "Move your mouse on the picture!"},

    {TextId::CommandLineDescription,
     "Tarvik, a code-breaking game: find the computer's secret four-digit number\n"
     "before it finds yours. The rules are under Help in the game's menu bar."},
    {TextId::CommandLineHelp, "Show this help and quit."},
    {TextId::CommandLineVersion, "Show the program's name and version and quit."},
    {TextId::CommandLineStatistics, "Print the statistics of your games and quit."},
    {TextId::CommandLineUsage, "Usage: %1 [options]"},
    {TextId::CommandLineToolkitOptions, "Qt's own options, such as -platform and -display, are accepted too."},
    {TextId::CommandLineOptions, "Options:"},
    {TextId::CommandLineFault, "%1: %2 %3"},
    {TextId::CommandLineHint, "Try '%1 --help'."},
    {TextId::CommandLineUnknownOption, "Unknown option '%1'."},
    {TextId::CommandLineMissingValue, "Missing value after '%1'."},
    {TextId::CommandLineUnexpectedValue, "Unexpected value after '%1'."},
    {TextId::CommandLineUnexpectedArgument, "Unexpected argument '%1'."},

    {TextId::HistoryLine, " %1 %2"},
    {TextId::HistoryPlus, "+"},
    {TextId::HistoryMinus, " -"},

    {TextId::NewsNewGame, "New game: type your number"},
    {TextId::NewsEntry, "Your guess is %1"},
    {TextId::NewsEntryEmpty, "Your guess is empty"},
    {TextId::NewsAnswer, "Your answer: %1 plus, %2 minus"},
    {TextId::NewsComputerGuess, "My guess is %1"},
    {TextId::NewsHistory, "%1: %2"},
    {TextId::NewsNoSigns, "%1, no signs"},
    {TextId::NewsPlus, "%1 plus"},
    {TextId::NewsMinus, "%1 minus"},
    {TextId::NewsEntryKept, "Your guess is still %1"},
    {TextId::NewsPartJoiner, ", "},
    {TextId::NewsJoiner, ". "},
    {TextId::NewsEnd, "."},
    {TextId::RefuseShortEntry, "Four digits first"},
    {TextId::RefuseFifthDigit, "Four digits already"},
    {TextId::RefuseUsedDigit, "%1 is used already"},
    {TextId::RefuseLeadingZero, "A number cannot start with 0"},
    {TextId::RefuseAnswer, "%1 plus and %2 minus cannot be an answer"},
    {TextId::RefuseMainRow, "Digits are typed on the numeric keypad"},

    {TextId::StatisticsCaption, "Statistics"},
    {TextId::StatisticsPlayed, "Games played: %1"},
    {TextId::StatisticsWon, "Won: %1 (%2%)"},
    {TextId::StatisticsDrawn, "Drawn: %1 (%2%)"},
    {TextId::StatisticsLost, "Lost: %1 (%2%)"},
    {TextId::StatisticsInconsistent, "Inconsistent answers: %1"},
    {TextId::StatisticsAbandoned, "Abandoned: %1"},
    {TextId::StatisticsCurrentStreak, "Current streak: %1"},
    {TextId::StatisticsNoStreak, "none"},
    {TextId::StatisticsOneWin, "1 win"},
    {TextId::StatisticsWins, "%1 wins"},
    {TextId::StatisticsOneDraw, "1 draw"},
    {TextId::StatisticsDraws, "%1 draws"},
    {TextId::StatisticsOneLoss, "1 loss"},
    {TextId::StatisticsLosses, "%1 losses"},
    {TextId::StatisticsBestStreak, "Best winning streak: %1"},
    {TextId::StatisticsPlayerMean, "Your guesses to find my number, on average: %1"},
    {TextId::StatisticsComputerMean, "My guesses to find your number, on average: %1"},
    {TextId::StatisticsNoMean, "none yet"},
    {TextId::StatisticsChartTitle, "Guesses needed to find the number"},
    {TextId::StatisticsChartHeader, "Guesses   Mine  Yours"},
    {TextId::StatisticsChartRow, "%1 guesses: %2 of my games, %3 of yours"},
    {TextId::StatisticsUnreadable, "Lines of the file that could not be read, left out: %1"},
    {TextId::StatisticsNewer, "Games of a newer version of Tarvik, left out: %1"},
    {TextId::StatisticsCannotRead, "Cannot read %1: %2"},
    {TextId::StatisticsCannotWrite,
     "Cannot write %1: %2. The games of this session are kept and written with the next game that can be."},
    {TextId::StatisticsCannotMove, "Cannot move %1 aside: %2"},
    {TextId::StatisticsNoPlace, "There is no place to keep the statistics: %1"},
};

// clang-format on

constexpr bool inOrder()
{
    if (std::size(kCatalogue) != std::size_t(TextId::Count))
        return false;
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
        if (kCatalogue[i].id != TextId(i))
            return false;
    return true;
}
static_assert(inOrder(), "the catalogue lists every text once, in the order of TextId");

// The catalogue's plural rule: which of an entry's forms a count takes.
constexpr std::size_t pluralForm(int n)
{
    return n == 1 ? 0 : 1;
}

}  // namespace

std::string_view text(TextId id)
{
    const auto index = std::size_t(id);
    return index < std::size(kCatalogue) ? kCatalogue[index].text : std::string_view();
}

namespace {

std::string fillForm(std::string_view form, std::initializer_list<std::string_view> args)
{
    std::string out;
    out.reserve(form.size() + 16);
    for (std::size_t i = 0; i < form.size(); ++i) {
        const char c = form[i];
        if (c == '%' && i + 1 < form.size() && form[i + 1] >= '1' && form[i + 1] <= '9') {
            const auto n = std::size_t(form[i + 1] - '1');
            if (n < args.size())
                out += *(args.begin() + n);
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string fill(TextId id, std::initializer_list<std::string_view> args)
{
    return fillForm(text(id), args);
}

std::string plural(TextId id, int n)
{
    std::string_view forms = text(id);
    for (std::size_t form = pluralForm(n); form > 0; --form) {
        const std::size_t bar = forms.find('|');
        if (bar == std::string_view::npos)
            break;  // fewer forms than the rule asks for: the last one
        forms.remove_prefix(bar + 1);
    }
    const std::string count = std::to_string(n);
    return fillForm(forms.substr(0, forms.find('|')), {count});
}

std::string withoutMnemonic(std::string_view caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;  // "&&" stands for one "&"
        out += caption[i];
    }
    return out;
}

}  // namespace tarvik::board
