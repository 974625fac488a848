#pragma once
// Every text the player sees or hears, each under an id: captions, menu items,
// messages, dialog texts, help and About, and the forms of the screen-reader news.
// Front ends take their words from here only, so that a translation replaces
// them in one place.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvik::board {

enum class TextId {
    None,  // no text: a control without a caption

    // The main window and its menu; "&" marks the access letter.
    ProgramName,
    MenuGame,
    MenuNew,
    MenuExit,
    MenuStatistics,
    MenuHelp,
    MenuAbout,
    RowNumbers,
    MyProgress,
    YourProgress,
    MyGuessIs,
    YourGuessIs,
    ConfirmSigns,
    ConfirmNumber,
    DeleteCaption,
    ClearCaption,
    Thinking,

    // Accessible names of the main window's controls.
    MyProgressBorder,
    YourProgressBorder,
    MyProgressRowNumbers,
    YourProgressRowNumbers,
    AnswerKeypad,
    NumberKeypad,
    DeleteName,
    ClearName,
    StatusName,
    PlusSigns,     // plural forms: "%1 plus sign", "%1 plus signs"
    MinusSigns,    // plural forms
    PlusCaption,   // "%1 +"
    MinusCaption,  // "%1 -"
    UsedMark,      // what a reader says of a used digit key
    SelectedMark,  // ... and of a selected sign key

    // Messages.
    RepeatedNumber,
    InconsistentAnswers,  // two lines, CR LF between them
    MessageOk,

    // The outcome dialogs.
    LostCaption,  // followed by the computer's number
    WonCaption,
    DrawCaption,
    PlayAgain,
    PlayAgainName,  // the label "Play again?" as a reader names it
    Congratulations,
    NotBadAtAll,
    DrawPlayAgain,
    Yes,
    No,
    YesName,
    NoName,
    WheelchairName,
    CartoonFaceName,
    HandshakeName,
    CongratulationsName,
    NotBadAtAllName,

    // The help window; section bodies are paragraphs in a small markup: <p>, <b>,
    // <i> and the entity &gt;.
    HelpCaption,
    HelpTitle,
    HelpGameHeading,
    HelpGameBody,
    HelpRulesHeading,
    HelpRulesBody,
    HelpPlayingHeading,
    HelpPlayingBody,
    HelpStrategyHeading,
    HelpStrategyBody,

    // The About box.
    AboutCaption,
    AboutTitle,
    AboutDescription,
    AboutCredit,
    AboutMail,
    AboutMailAddress,
    AboutMailName,
    AboutPhotoTip,
    AboutPhotoName,
    AboutOk,
    AboutOkName,
    AboutOkTip,

    // The program's command line: its description, its two options and its faults.
    CommandLineDescription,
    CommandLineHelp,
    CommandLineVersion,
    CommandLineStatistics,
    CommandLineUsage,           // "Usage: %1 [options]", the program's name
    CommandLineToolkitOptions,  // the toolkit's own options are accepted too
    CommandLineOptions,         // the heading of the options' list
    CommandLineFault,           // "%1: %2 %3": the program, the fault, the hint
    CommandLineHint,            // "Try '%1 --help'."
    CommandLineUnknownOption,
    CommandLineMissingValue,
    CommandLineUnexpectedValue,
    CommandLineUnexpectedArgument,

    // A history line: " %1 %2", the number and its signs, one HistoryPlus a plus
    // and one HistoryMinus a minus.
    HistoryLine,
    HistoryPlus,
    HistoryMinus,

    // News for a screen reader; %1, %2 stand for what the news is about.
    NewsNewGame,
    NewsEntry,  // "Your guess is %1"
    NewsEntryEmpty,
    NewsAnswer,         // "Your answer: %1 plus, %2 minus"
    NewsComputerGuess,  // "My guess is %1"
    NewsHistory,        // "%1: %2", a panel's name and its spoken line
    NewsNoSigns,        // "%1, no signs"
    NewsPlus,           // "%1 plus"
    NewsMinus,          // "%1 minus"
    NewsEntryKept,      // after the repeated-number message
    NewsPartJoiner,     // between the parts of one piece of news: ", "
    NewsJoiner,         // between pieces of news told as one message: ". "
    NewsEnd,            // after the last: "."
    RefuseShortEntry,
    RefuseFifthDigit,
    RefuseUsedDigit,  // "%1 is used already"
    RefuseLeadingZero,
    RefuseAnswer,  // "%1 plus and %2 minus cannot be an answer"
    RefuseMainRow,

    // The statistics of the player's games; %1, %2 stand for figures.
    StatisticsCaption,
    StatisticsPlayed,  // "Games played: %1"
    StatisticsWon,     // "Won: %1 (%2%)"
    StatisticsDrawn,
    StatisticsLost,
    StatisticsInconsistent,  // "Inconsistent answers: %1"
    StatisticsAbandoned,
    StatisticsCurrentStreak,  // "Current streak: %1"
    StatisticsNoStreak,
    StatisticsWins,  // plural forms: "%1 win", "%1 wins"
    StatisticsDraws,
    StatisticsLosses,
    StatisticsBestStreak,  // "Best winning streak: %1"
    StatisticsPlayerMean,  // "Your guesses to find my number, on average: %1"
    StatisticsComputerMean,
    StatisticsNoMean,
    StatisticsChartTitle,
    StatisticsChartHeader,  // the columns of the chart as text
    StatisticsChartRow,     // plural forms by the guesses: "%1 guesses: %2 of my games, %3 of yours"
    StatisticsUnreadable,   // "Lines of the file that could not be read, left out: %1"
    StatisticsNewer,
    StatisticsCannotRead,   // "Cannot read %1: %2"
    StatisticsCannotWrite,  // ... and what happens to the session's games
    StatisticsCannotMove,
    StatisticsNoPlace,  // "There is no place to keep the statistics: %1"
    StatisticsChartName,
    StatisticsComputerBar,  // plural forms by the guesses: "My games that needed %1 guesses: %2"
    StatisticsPlayerBar,
    StatisticsReset,
    StatisticsResetName,
    StatisticsClose,
    StatisticsResetCaption,
    StatisticsResetQuestion,
    StatisticsResetConfirm,
    StatisticsResetCancel,
    StatisticsMovedAside,  // "The old statistics were kept as %1."

    Count
};

// The text of `id` as the player sees it.
std::string_view text(TextId id);

// The text of `id` with %1, %2 ... replaced by `args`, in order.
std::string fill(TextId id, std::initializer_list<std::string_view> args);

// The form of `id` for the count `n`, %1 replaced by it: the language in use picks
// one of the entry's plural forms by its rule.
std::string plural(TextId id, int n);
// The same form for `n`, with %1, %2 ... replaced by `args` (the count may be shown
// otherwise, as "10+").
std::string pluralFill(TextId id, int n, std::initializer_list<std::string_view> args);

// A caption without its access-letter marks: "E&xit" is "Exit".
std::string withoutMnemonic(std::string_view caption);

}  // namespace tarvik::board
