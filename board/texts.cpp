#include "board/texts.h"

#include "board/language.h"
#include "board/translation.h"

#include <array>
#include <utility>

namespace tarvik::board {

namespace {

struct Entry {
    TextId id;
    std::string_view text;
    std::string_view plural = {};  // the form for every count but 1, if it has forms
};

// Marks a text for the translators' template (po/tarvik.pot): the id's name is its
// context, the comment above it says where it stands and how much room it has.
#define NC_(context, text) text
#define NCP_(context, one, other) one, other

// clang-format off
// In the order of TextId; checked below, so an entry can neither go missing nor
// stand under another id.
constexpr Entry kCatalogue[] = {
    {TextId::None, ""},

    {TextId::ProgramName, "Tarvik"},
    // TRANSLATORS: menu bar title; & marks the access letter, unique among Game, Help, About. The menu bar holds all three in 217 px
    {TextId::MenuGame, NC_("MenuGame", "&Game")},
    // TRANSLATORS: item of the Game menu; & marks the access letter, unlike that of Exit
    {TextId::MenuNew, NC_("MenuNew", "&New")},
    // TRANSLATORS: item of the Game menu; & marks the access letter, unlike that of New
    {TextId::MenuExit, NC_("MenuExit", "E&xit")},
    {TextId::MenuStatistics, NC_("MenuStatistics", "&Statistics")},
    // TRANSLATORS: menu bar command; & marks the access letter, unique among Game, Help, About
    {TextId::MenuHelp, NC_("MenuHelp", "&Help")},
    // TRANSLATORS: menu bar command; & marks the access letter, unique among Game, Help, About
    {TextId::MenuAbout, NC_("MenuAbout", "&About")},
    {TextId::RowNumbers, "   1   2   3   4   5   6   7   8   9 10"},
    // TRANSLATORS: title under the computer's list of guesses, at most 89 px; also the spoken name of that list
    {TextId::MyProgress, NC_("MyProgress", "My progress")},
    // TRANSLATORS: title under the player's list of guesses, at most 89 px; also the spoken name of that list
    {TextId::YourProgress, NC_("YourProgress", "Your progress")},
    // TRANSLATORS: frame title over the computer's guess and the sign keypad, at most 97 px
    {TextId::MyGuessIs, NC_("MyGuessIs", "My guess is")},
    // TRANSLATORS: frame title over the player's entry and the digit keypad, at most 97 px
    {TextId::YourGuessIs, NC_("YourGuessIs", "Your guess is")},
    // TRANSLATORS: key caption, at most 87 px
    {TextId::ConfirmSigns, NC_("ConfirmSigns", "Confirm Signs")},
    // TRANSLATORS: key caption, at most 87 px
    {TextId::ConfirmNumber, NC_("ConfirmNumber", "Confirm Number")},
    // TRANSLATORS: key caption of the key that deletes the last digit, at most 23 px
    {TextId::DeleteCaption, NC_("DeleteCaption", "C")},
    // TRANSLATORS: key caption of the key that clears the entry, at most 23 px
    {TextId::ClearCaption, NC_("ClearCaption", "CA")},
    // TRANSLATORS: status line while the computer thinks, at most 50 px
    {TextId::Thinking, NC_("Thinking", "Thinking...")},

    // TRANSLATORS: spoken name of the outline around the computer's list
    {TextId::MyProgressBorder, NC_("MyProgressBorder", "My progress border")},
    // TRANSLATORS: spoken name of the outline around the player's list
    {TextId::YourProgressBorder, NC_("YourProgressBorder", "Your progress border")},
    // TRANSLATORS: spoken name of the row numbers beside the computer's list
    {TextId::MyProgressRowNumbers, NC_("MyProgressRowNumbers", "My progress row numbers")},
    // TRANSLATORS: spoken name of the row numbers beside the player's list
    {TextId::YourProgressRowNumbers, NC_("YourProgressRowNumbers", "Your progress row numbers")},
    // TRANSLATORS: spoken name of the sign keypad
    {TextId::AnswerKeypad, NC_("AnswerKeypad", "Answer keypad")},
    // TRANSLATORS: spoken name of the digit keypad
    {TextId::NumberKeypad, NC_("NumberKeypad", "Number keypad")},
    // TRANSLATORS: spoken name of the C key
    {TextId::DeleteName, NC_("DeleteName", "Delete last digit")},
    // TRANSLATORS: spoken name of the CA key
    {TextId::ClearName, NC_("ClearName", "Clear entry")},
    // TRANSLATORS: spoken name of the status line
    {TextId::StatusName, NC_("StatusName", "Status")},
    // TRANSLATORS: spoken name of a plus key; %1 is the count
    {TextId::PlusSigns, NCP_("PlusSigns", "%1 plus sign", "%1 plus signs")},
    // TRANSLATORS: spoken name of a minus key; %1 is the count
    {TextId::MinusSigns, NCP_("MinusSigns", "%1 minus sign", "%1 minus signs")},
    {TextId::PlusCaption, "%1 +"},
    {TextId::MinusCaption, "%1 -"},
    // TRANSLATORS: what a screen reader says of a digit key already used in the entry
    {TextId::UsedMark, NC_("UsedMark", "used")},
    // TRANSLATORS: what a screen reader says of the selected sign key
    {TextId::SelectedMark, NC_("SelectedMark", "selected")},

    // TRANSLATORS: message box text
    {TextId::RepeatedNumber, NC_("RepeatedNumber", "You have tried that number before!")},
    // TRANSLATORS: message box text, two lines (keep the line break)
    {TextId::InconsistentAnswers, NC_("InconsistentAnswers",
     "No valid number matches the information you gave!\r\nPlease be more careful next time.")},
    // TRANSLATORS: message box key, at most 70 px
    {TextId::MessageOk, NC_("MessageOk", "OK")},

    // TRANSLATORS: title bar of the lost dialog, at most 250 px with the number; %1 is the computer's number
    {TextId::LostCaption, NC_("LostCaption", " You have lost! My number was : %1")},
    // TRANSLATORS: title bar of the won dialog, at most 240 px
    {TextId::WonCaption, NC_("WonCaption", "You Won!")},
    // TRANSLATORS: title bar of the draw dialog, at most 150 px
    {TextId::DrawCaption, NC_("DrawCaption", " It's a draw!")},
    // TRANSLATORS: lost dialog, 20 px bold, at most 233 px
    {TextId::PlayAgain, NC_("PlayAgain", "Play again?")},
    // TRANSLATORS: spoken name of the label Play again? in the dialogs
    {TextId::PlayAgainName, NC_("PlayAgainName", "Play again? Yes or no.")},
    // TRANSLATORS: won dialog, 20 px bold, two lines of at most 169 px
    {TextId::Congratulations, NC_("Congratulations", "Congratulations!  Play again?")},
    // TRANSLATORS: draw dialog, 20 px bold, at most 233 px
    {TextId::NotBadAtAll, NC_("NotBadAtAll", " Not bad at all!")},
    // TRANSLATORS: draw dialog, 20 px bold, at most 129 px
    {TextId::DrawPlayAgain, NC_("DrawPlayAgain", " Play again?")},
    // TRANSLATORS: key caption, at most 79 px (bold in two dialogs)
    {TextId::Yes, NC_("Yes", "YES")},
    // TRANSLATORS: key caption, at most 79 px (bold in two dialogs)
    {TextId::No, NC_("No", "NO")},
    // TRANSLATORS: spoken name of the YES key
    {TextId::YesName, NC_("YesName", "Yes, play again")},
    // TRANSLATORS: spoken name of the NO key
    {TextId::NoName, NC_("NoName", "No, quit the game")},
    // TRANSLATORS: spoken name of the lost dialog's picture
    {TextId::WheelchairName, NC_("WheelchairName", "Wheelchair sign")},
    // TRANSLATORS: spoken name of the won dialog's picture
    {TextId::CartoonFaceName, NC_("CartoonFaceName", "Smiling cartoon face")},
    // TRANSLATORS: spoken name of the draw dialog's picture
    {TextId::HandshakeName, NC_("HandshakeName", "Handshake")},
    // TRANSLATORS: spoken name of the won dialog's text
    {TextId::CongratulationsName, NC_("CongratulationsName", "Congratulations! Play again?")},
    // TRANSLATORS: spoken name of the draw dialog's text
    {TextId::NotBadAtAllName, NC_("NotBadAtAllName", "Not bad at all!")},

    // TRANSLATORS: title bar of the help window
    {TextId::HelpCaption, NC_("HelpCaption", "Game Help")},
    // TRANSLATORS: help window heading, 26 px bold, at most 848 px
    {TextId::HelpTitle, NC_("HelpTitle", "How to play Tarvik")},
    // TRANSLATORS: help section heading, at most 410 px
    {TextId::HelpGameHeading, NC_("HelpGameHeading", "The game")},
    // TRANSLATORS: help section, 14 px, wrapped to 410 px, at most 124 px high with its heading; keep the tags <p>, <b>, <i> and the entity &gt;
    {TextId::HelpGameBody, NC_("HelpGameBody",
     "<p>You and the computer each hold a secret number, and each side tries to find "
     "the other's. Every guess is answered with <b>+</b> and <b>-</b> signs that tell how "
     "close it came.</p>"
     "<p>You win if you find the computer's number before it finds yours.</p>")},
    // TRANSLATORS: help section heading, at most 410 px
    {TextId::HelpRulesHeading, NC_("HelpRulesHeading", "The rules")},
    // TRANSLATORS: help section, 14 px, wrapped to 410 px, at most 330 px high with its heading; keep the tags
    {TextId::HelpRulesBody, NC_("HelpRulesBody",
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
     "and if it finds yours too, the game is a draw.</p>")},
    // TRANSLATORS: help section heading, at most 410 px
    {TextId::HelpPlayingHeading, NC_("HelpPlayingHeading", "Playing")},
    // TRANSLATORS: help section, 14 px, wrapped to 410 px, at most 246 px high with its heading; keep the tags and the entity &gt;
    {TextId::HelpPlayingBody, NC_("HelpPlayingBody",
     "<p>Choose <b>Game &gt; New</b> to start. Type your number on the blue digit keypad "
     "and press <b>Confirm Number</b>; <b>C</b> deletes the last digit and <b>CA</b> "
     "clears the whole number. When the computer shows its guess under <i>My guess is</i>, "
     "select the number of plus and of minus signs it has earned on the red sign keypad "
     "and press <b>Confirm Signs</b>.</p>"
     "<p>You can use the mouse or the numeric keypad alone. Its digit keys type your "
     "number and its decimal point deletes the last digit; while you answer, each press "
     "of its <b>+</b> or <b>-</b> key adds one sign of that kind, and the decimal point "
     "resets the answer to none. <b>Enter</b> confirms the number or the answer.</p>")},
    // TRANSLATORS: help section heading, at most 410 px
    {TextId::HelpStrategyHeading, NC_("HelpStrategyHeading", "Strategy")},
    // TRANSLATORS: help section, 14 px, wrapped to 410 px, at most 170 px high with its heading; keep the tags
    {TextId::HelpStrategyBody, NC_("HelpStrategyBody",
     "<p>There are 4536 possible secret numbers. Use your first guesses to gain "
     "information rather than to hit the number: a guess whose signs tell you a lot is "
     "worth more than a lucky shot.</p>"
     "<p>The computer thinks for a while in its first moves and gets faster as the "
     "game goes on.</p>")},

    // TRANSLATORS: title bar of the About box, at most 170 px
    {TextId::AboutCaption, NC_("AboutCaption", "About the game...")},
    {TextId::AboutTitle, "QUORLAN 2.0 (the smarter version)"},
    // TRANSLATORS: About box line, at most 200 px
    {TextId::AboutDescription, NC_("AboutDescription", "Number Guessing Game.")},
    // TRANSLATORS: About box line, serif bold, at most 150 px
    {TextId::AboutCredit, NC_("AboutCredit", "By The Tarvik developers")},
    // TRANSLATORS: About box label before the address, serif bold, at most 42 px
    {TextId::AboutMail, NC_("AboutMail", "E-mail")},
    {TextId::AboutMailAddress, "tarvik@example.org"},
    // TRANSLATORS: spoken name of the e-mail label; keep the address as it is
    {TextId::AboutMailName, NC_("AboutMailName", "E-mail address tarvik@example.org")},
    // TRANSLATORS: tooltip of the About box's photograph
    {TextId::AboutPhotoTip, NC_("AboutPhotoTip", "That was what I used to do before I began writing unnecessary programs!")},
    // TRANSLATORS: spoken name of the About box's photograph
    {TextId::AboutPhotoName, NC_("AboutPhotoName", "Photograph of a sailing boat on a lake")},
    // TRANSLATORS: key caption, at most 193 px
    {TextId::AboutOk, NC_("AboutOk", "OK")},
    // TRANSLATORS: spoken name of the About box's OK key
    {TextId::AboutOkName, NC_("AboutOkName", "OK, close")},
    // TRANSLATORS: tooltip of the About box's OK key
    {TextId::AboutOkTip, NC_("AboutOkTip", "Move your mouse on the picture!")},

    // TRANSLATORS: --help: the program's description, lines of at most 80 characters
    {TextId::CommandLineDescription, NC_("CommandLineDescription",
     "Tarvik, a code-breaking game: find the computer's secret four-digit number\n"
     "before it finds yours. The rules are under Help in the game's menu bar.")},
    // TRANSLATORS: --help: what --help does
    {TextId::CommandLineHelp, NC_("CommandLineHelp", "Show this help and quit.")},
    // TRANSLATORS: --help: what --version does
    {TextId::CommandLineVersion, NC_("CommandLineVersion", "Show the program's name and version and quit.")},
    // TRANSLATORS: --help: what --statistics does
    {TextId::CommandLineStatistics, NC_("CommandLineStatistics", "Print the statistics of your games and quit.")},
    // TRANSLATORS: --help: the usage line; %1 is the program's name
    {TextId::CommandLineUsage, NC_("CommandLineUsage", "Usage: %1 [options]")},
    // TRANSLATORS: --help: a line after the options; keep -platform and -display as they are
    {TextId::CommandLineToolkitOptions, NC_("CommandLineToolkitOptions", "Qt's own options, such as -platform and -display, are accepted too.")},
    // TRANSLATORS: --help: the heading of the list of options
    {TextId::CommandLineOptions, NC_("CommandLineOptions", "Options:")},
    // TRANSLATORS: a wrong command line: %1 is the program's name, %2 the fault, %3 the hint
    {TextId::CommandLineFault, NC_("CommandLineFault", "%1: %2 %3")},
    // TRANSLATORS: a wrong command line: the hint; %1 is the program's name; keep --help
    {TextId::CommandLineHint, NC_("CommandLineHint", "Try '%1 --help'.")},
    // TRANSLATORS: a wrong command line; %1 is the option typed
    {TextId::CommandLineUnknownOption, NC_("CommandLineUnknownOption", "Unknown option '%1'.")},
    // TRANSLATORS: a wrong command line; %1 is the option typed
    {TextId::CommandLineMissingValue, NC_("CommandLineMissingValue", "Missing value after '%1'.")},
    // TRANSLATORS: a wrong command line; %1 is the option typed
    {TextId::CommandLineUnexpectedValue, NC_("CommandLineUnexpectedValue", "Unexpected value after '%1'.")},
    // TRANSLATORS: a wrong command line; %1 is the argument typed
    {TextId::CommandLineUnexpectedArgument, NC_("CommandLineUnexpectedArgument", "Unexpected argument '%1'.")},

    {TextId::HistoryLine, " %1 %2"},
    {TextId::HistoryPlus, "+"},
    {TextId::HistoryMinus, " -"},

    // TRANSLATORS: spoken when a game starts
    {TextId::NewsNewGame, NC_("NewsNewGame", "New game: type your number")},
    // TRANSLATORS: spoken as the player types; %1 is the digits so far
    {TextId::NewsEntry, NC_("NewsEntry", "Your guess is %1")},
    // TRANSLATORS: spoken when the entry is cleared
    {TextId::NewsEntryEmpty, NC_("NewsEntryEmpty", "Your guess is empty")},
    // TRANSLATORS: spoken as the player answers; %1 plus signs, %2 minus signs
    {TextId::NewsAnswer, NC_("NewsAnswer", "Your answer: %1 plus, %2 minus")},
    // TRANSLATORS: spoken when the computer guesses; %1 is its number
    {TextId::NewsComputerGuess, NC_("NewsComputerGuess", "My guess is %1")},
    // TRANSLATORS: spoken: %1 is the list's name, %2 its new line
    {TextId::NewsHistory, NC_("NewsHistory", "%1: %2")},
    // TRANSLATORS: spoken line of a guess without signs; %1 is the number
    {TextId::NewsNoSigns, NC_("NewsNoSigns", "%1, no signs")},
    // TRANSLATORS: spoken part of a line: %1 plus signs
    {TextId::NewsPlus, NCP_("NewsPlus", "%1 plus", "%1 plus")},
    // TRANSLATORS: spoken part of a line: %1 minus signs
    {TextId::NewsMinus, NCP_("NewsMinus", "%1 minus", "%1 minus")},
    // TRANSLATORS: spoken after the repeated-number message; %1 is the entry
    {TextId::NewsEntryKept, NC_("NewsEntryKept", "Your guess is still %1")},
    // TRANSLATORS: spoken: between the parts of one piece of news
    {TextId::NewsPartJoiner, NC_("NewsPartJoiner", ", ")},
    // TRANSLATORS: spoken: between pieces of news told together
    {TextId::NewsJoiner, NC_("NewsJoiner", ". ")},
    // TRANSLATORS: spoken: after the last piece of news
    {TextId::NewsEnd, NC_("NewsEnd", ".")},
    // TRANSLATORS: spoken when Confirm Number is pressed too early
    {TextId::RefuseShortEntry, NC_("RefuseShortEntry", "Four digits first")},
    // TRANSLATORS: spoken when a fifth digit is typed
    {TextId::RefuseFifthDigit, NC_("RefuseFifthDigit", "Four digits already")},
    // TRANSLATORS: spoken when a digit is typed twice; %1 is the digit
    {TextId::RefuseUsedDigit, NC_("RefuseUsedDigit", "%1 is used already")},
    // TRANSLATORS: spoken when 0 is typed first
    {TextId::RefuseLeadingZero, NC_("RefuseLeadingZero", "A number cannot start with 0")},
    // TRANSLATORS: spoken when an impossible answer is confirmed; %1 plus signs, %2 minus signs
    {TextId::RefuseAnswer, NC_("RefuseAnswer", "%1 plus and %2 minus cannot be an answer")},
    // TRANSLATORS: spoken when a digit is typed on the main row of the keyboard
    {TextId::RefuseMainRow, NC_("RefuseMainRow", "Digits are typed on the numeric keypad")},

    // TRANSLATORS: --statistics: the heading
    {TextId::StatisticsCaption, NC_("StatisticsCaption", "Statistics")},
    // TRANSLATORS: --statistics; %1 is a count
    {TextId::StatisticsPlayed, NC_("StatisticsPlayed", "Games played: %1")},
    // TRANSLATORS: --statistics; %1 is a count, %2 its share in per cent
    {TextId::StatisticsWon, NC_("StatisticsWon", "Won: %1 (%2%)")},
    // TRANSLATORS: --statistics; %1 is a count, %2 its share in per cent
    {TextId::StatisticsDrawn, NC_("StatisticsDrawn", "Drawn: %1 (%2%)")},
    // TRANSLATORS: --statistics; %1 is a count, %2 its share in per cent
    {TextId::StatisticsLost, NC_("StatisticsLost", "Lost: %1 (%2%)")},
    // TRANSLATORS: --statistics: games ended by answers no number fits; %1 is a count
    {TextId::StatisticsInconsistent, NC_("StatisticsInconsistent", "Inconsistent answers: %1")},
    // TRANSLATORS: --statistics: games left unfinished; %1 is a count
    {TextId::StatisticsAbandoned, NC_("StatisticsAbandoned", "Abandoned: %1")},
    // TRANSLATORS: --statistics; %1 is the streak, such as "3 wins" or "none"
    {TextId::StatisticsCurrentStreak, NC_("StatisticsCurrentStreak", "Current streak: %1")},
    // TRANSLATORS: --statistics: the current streak when there is none
    {TextId::StatisticsNoStreak, NC_("StatisticsNoStreak", "none")},
    // TRANSLATORS: --statistics: a streak of %1 games won
    {TextId::StatisticsWins, NCP_("StatisticsWins", "%1 win", "%1 wins")},
    // TRANSLATORS: --statistics: a streak of %1 games drawn
    {TextId::StatisticsDraws, NCP_("StatisticsDraws", "%1 draw", "%1 draws")},
    // TRANSLATORS: --statistics: a streak of %1 games lost
    {TextId::StatisticsLosses, NCP_("StatisticsLosses", "%1 loss", "%1 losses")},
    // TRANSLATORS: --statistics; %1 is a count
    {TextId::StatisticsBestStreak, NC_("StatisticsBestStreak", "Best winning streak: %1")},
    // TRANSLATORS: --statistics and the statistics window, at most 328 px with "none yet"; %1 is a mean, or "none yet"
    {TextId::StatisticsPlayerMean, NC_("StatisticsPlayerMean", "Your guesses to find my number, on average: %1")},
    // TRANSLATORS: --statistics and the statistics window, at most 328 px with "none yet"; %1 is a mean, or "none yet"
    {TextId::StatisticsComputerMean, NC_("StatisticsComputerMean", "My guesses to find your number, on average: %1")},
    // TRANSLATORS: --statistics: a mean of no games
    {TextId::StatisticsNoMean, NC_("StatisticsNoMean", "none yet")},
    // TRANSLATORS: --statistics: the chart's heading
    {TextId::StatisticsChartTitle, NC_("StatisticsChartTitle", "Guesses needed to find the number")},
    // TRANSLATORS: --statistics: the chart's column headings, spaced to the columns below
    {TextId::StatisticsChartHeader, NC_("StatisticsChartHeader", "Guesses   Mine  Yours")},
    // TRANSLATORS: --statistics: a row of the chart, as a screen reader would read it; %1 a count of guesses, %2 and %3 counts of games
    {TextId::StatisticsChartRow, NCP_("StatisticsChartRow", "%1 guess: %2 of my games, %3 of yours", "%1 guesses: %2 of my games, %3 of yours")},
    // TRANSLATORS: --statistics; %1 is a count
    {TextId::StatisticsUnreadable, NC_("StatisticsUnreadable", "Lines of the file that could not be read, left out: %1")},
    // TRANSLATORS: --statistics; %1 is a count
    {TextId::StatisticsNewer, NC_("StatisticsNewer", "Games of a newer version of Tarvik, left out: %1")},
    // TRANSLATORS: %1 is a file, %2 the system's reason
    {TextId::StatisticsCannotRead, NC_("StatisticsCannotRead", "Cannot read %1: %2")},
    {TextId::StatisticsCannotWrite,
     // TRANSLATORS: %1 is a file, %2 the system's reason; in the statistics window two lines of at most 328 px
     NC_("StatisticsCannotWrite", "Cannot write %1: %2. The games of this session are kept and written with the next game that can be.")},
    // TRANSLATORS: %1 is a file, %2 the system's reason
    {TextId::StatisticsCannotMove, NC_("StatisticsCannotMove", "Cannot move %1 aside: %2")},
    // TRANSLATORS: %1 is the system's reason
    {TextId::StatisticsNoPlace, NC_("StatisticsNoPlace", "There is no place to keep the statistics: %1")},
    // TRANSLATORS: statistics window: what a screen reader says of the chart
    {TextId::StatisticsChartName, NC_("StatisticsChartName", "Chart of the guesses needed, mine in red, yours in blue")},
    // TRANSLATORS: statistics window: what a screen reader says of one of the computer's bars; %1 a count of guesses, %2 a count of games
    {TextId::StatisticsComputerBar, NCP_("StatisticsComputerBar", "My games that needed %1 guess: %2", "My games that needed %1 guesses: %2")},
    // TRANSLATORS: statistics window: what a screen reader says of one of the player's bars; %1 a count of guesses, %2 a count of games
    {TextId::StatisticsPlayerBar, NCP_("StatisticsPlayerBar", "Your games that needed %1 guess: %2", "Your games that needed %1 guesses: %2")},
    // TRANSLATORS: statistics window: caption of the button that starts the statistics again
    {TextId::StatisticsReset, NC_("StatisticsReset", "Reset")},
    // TRANSLATORS: statistics window: what a screen reader says of the Reset button
    {TextId::StatisticsResetName, NC_("StatisticsResetName", "Reset the statistics")},
    // TRANSLATORS: statistics window: caption of the button that closes it
    {TextId::StatisticsClose, NC_("StatisticsClose", "Close")},
    // TRANSLATORS: title bar of the question before the statistics are reset
    {TextId::StatisticsResetCaption, NC_("StatisticsResetCaption", "Reset the statistics")},
    {TextId::StatisticsResetQuestion,
     // TRANSLATORS: the question before the statistics are reset
     NC_("StatisticsResetQuestion", "Start the statistics again from nothing? The file of your games is kept, moved aside under a dated name.")},
    // TRANSLATORS: button of that question that resets
    {TextId::StatisticsResetConfirm, NC_("StatisticsResetConfirm", "Reset")},
    // TRANSLATORS: button of that question that keeps the statistics
    {TextId::StatisticsResetCancel, NC_("StatisticsResetCancel", "Cancel")},
    // TRANSLATORS: after a reset; %1 is the file the old games were moved to
    {TextId::StatisticsMovedAside, NC_("StatisticsMovedAside", "The old statistics were kept as %1.")},
};

// clang-format on

constexpr bool inOrder()
{
    // Count is the last enumerator and the ids run from 0 without gaps, so its value is the number
    // of texts. The loop below sees just the rows that exist: with the last row missing, the
    // others would still match, and only this comparison would notice.
    if (std::size(kCatalogue) != std::size_t(TextId::Count))
        return false;
    // Equal sizes would still let two swapped rows through, so the id is compared at each
    // position. With the first two rows swapped, i = 0 would find ProgramName where TextId(0) is
    // None, and the build would stop.
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
        if (kCatalogue[i].id != TextId(i))
            return false;
    return true;
}
static_assert(inOrder(), "the catalogue lists every text once, in the order of TextId");

}  // namespace

std::string_view text(TextId id)
{
    if (const std::string_view t = translated(id); !t.empty())
        return t.substr(0, t.find('\0'));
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
    const std::string count = std::to_string(n);
    return pluralFill(id, n, {count});
}

std::string pluralFill(TextId id, int n, std::initializer_list<std::string_view> args)
{
    if (std::string_view forms = translated(id); !forms.empty()) {
        // Each form ends in '\0'; a count past the last form takes the last.
        for (int form = currentLanguage()->pluralForm(n < 0 ? 0UL - n : n); form > 0; --form) {
            const std::size_t end = forms.find('\0');
            if (end == std::string_view::npos || end + 1 >= forms.size())
                break;
            forms.remove_prefix(end + 1);
        }
        return fillForm(forms.substr(0, forms.find('\0')), args);
    }
    const auto index = std::size_t(id);
    if (index >= std::size(kCatalogue))
        return {};
    const Entry &entry = kCatalogue[index];
    return fillForm(n == 1 || entry.plural.empty() ? entry.text : entry.plural, args);
}

// Drops each mark and copies the character after it unexamined.
std::string withoutMnemonic(std::string_view caption)
{
    std::string out;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone "&" at the end marks no letter and is kept, which also keeps the index below
        // within the caption.
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;  // "&&" stands for one "&"
        out += caption[i];
    }
    return out;
}

}  // namespace tarvik::board
