#pragma once
// Form1: the main window. The left half belongs to the computer (its progress,
// its guess and the sign keypad with which the player answers it), the right half
// to the player (progress, entry and the digit keypad). The window holds no game
// rule: it shows what the controller asks for and passes on what the player does.
//
// One class in five files: mainwindow.cpp (building, showing, closing, the icon),
// mainwindowlayout.cpp (the layout table and its builders), mainwindowinput.cpp
// (keypads, keys and the sign counters), mainwindowfrontend.cpp (the calls the game
// makes) and mainwindowdialogs.cpp (the dialogs and message boxes it opens).

#include "engine/random.h"
#include "gameflow/controller.h"
#include "gameflow/frontend.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QColor;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QMessageBox;
class QPushButton;
class QTimer;

namespace tarvik::ui {

class AboutBox;
class Announcer;
class HelpWindow;
class MarkableKey;
class OutcomeDialog;
class ProgressPanel;

class MainWindow final : public QMainWindow, private gameflow::FrontEnd {
    Q_OBJECT
public:
    // Plays with a generator reseeded from the clock at every new game.
    explicit MainWindow(QWidget *parent = nullptr);
    // Plays with `random`, which must outlive the window (tests script it).
    explicit MainWindow(engine::RandomSource &random, QWidget *parent = nullptr);
    ~MainWindow() override;

    const gameflow::Controller &controller() const { return *controller_; }
    int currentIconFrame() const { return iconFrame; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    MainWindow(std::unique_ptr<engine::RandomSource> random, QWidget *parent);

    void buildControls();
    void buildMenu();
    void connectKeys();

    // Window procedures.
    // Empties the displays and panels, every key to its normal colour, both keypads off.
    void form_load();
    // Enables the keys of the keypad that is on, disables the other's, lightens its display.
    void keylock();
    // Appends the digit if the entry rule lets it follow (Confirm Number then takes
    // the focus); true if it did.
    bool displaybutton(QChar pressedDigit);
    // One digit key back to its normal colour: the digit is free to type again.
    void recolorbutton(int digit);
    // Every digit key back to its normal colour: the entry is empty.
    void initiatebuttons();
    // Lights the plus key of plusSelected and unlights the other four.
    void paintmeonly();
    // The same for the minus key of minusSelected.
    void paintmeonly2();
    // No sign key lit: no answer is being given.
    void unlightSignKeys();
    static void colourKey(MarkableKey *key, const QColor &normal, const QColor &lit, bool on);

    // Click handlers, also called by the key handler.
    void digitClicked(int digit);
    void deleteClicked();    // "C"
    void clearAllClicked();  // "CA"
    void plusClicked(int count);
    void minusClicked(int count);
    void confirmNumberClicked();
    void confirmSignsClicked();

    // Numeric keypad, seen before the focused control.
    void keyHandler(const QKeyEvent &event);

    void showHelp();
    void showAbout();
    void iconTick();
    void endProgram();
    // The message box with `text`, named `name`, ready to open.
    QMessageBox *messageBox(const std::string &text, const QString &name);
    void setDisplayColour(QLabel *display, bool active);
    // What a screen reader's user is told of the number being typed and of the
    // answer being given.
    void tellEntry();
    void tellAnswer();

    // gameflow::FrontEnd
    void resetWindow() override;
    void printHistoryLine(gameflow::Panel panel, const std::string &line) override;
    void showComputerGuess(const std::string &text) override;
    void clearEntry() override;
    void setStatus(const std::string &text) override;
    void setKeypads(gameflow::Keypads keypads) override;
    void showOutcome(gameflow::Outcome outcome, const std::string &caption) override;
    void showRepeatedNumber(const std::string &text) override;
    void showInconsistentAnswers(const std::string &text) override;
    void beep() override;
    void runWhenShown(std::function<void()> step) override;

    // Form1 variables. The keyboard drives the digit keypad while it is on, else
    // the sign keypad; the selections and counts belong to the answer being given.
    bool digitKeypadOn = false;
    bool signKeypadOn = false;
    int plusSelected = 0;   // 0..4
    int minusSelected = 0;  // 0..4
    int plusKeyCount = 0;   // numeric-keypad presses; held at 5 once past 4
    int minusKeyCount = 0;
    int iconFrame = 0;      // 0..17

    std::unique_ptr<engine::RandomSource> ownRandom_;
    std::unique_ptr<gameflow::Controller> controller_;

    // Controls, by role; each carries its object name from the layout table.
    std::array<MarkableKey *, 10> digitKeys_{};  // index = digit; marked while used
    std::array<MarkableKey *, 5> plusKeys_{};    // index = count of plus signs; marked while selected
    std::array<MarkableKey *, 5> minusKeys_{};   // index = count of minus signs; marked while selected
    QPushButton *deleteKey_ = nullptr;           // Command11, "C"
    QPushButton *clearKey_ = nullptr;            // Command24, "CA"
    QPushButton *confirmNumber_ = nullptr;       // Command12
    QPushButton *confirmSigns_ = nullptr;        // Command23
    QLabel *computerDisplay_ = nullptr;          // Label8
    QLabel *entryDisplay_ = nullptr;             // Label10
    QLabel *status_ = nullptr;                   // Label6
    ProgressPanel *computerPanel_ = nullptr;     // Picture2
    ProgressPanel *playerPanel_ = nullptr;       // Picture1
    QGroupBox *computerFrame_ = nullptr;         // Frame1
    QGroupBox *playerFrame_ = nullptr;           // Frame2
    QTimer *iconTimer_ = nullptr;                // Timer1
    Announcer *announcer_ = nullptr;             // news for a screen reader
    int statusWidth_ = 0;                        // Label6's width from the layout

    QPointer<HelpWindow> help_;
    QPointer<AboutBox> about_;
    QPointer<OutcomeDialog> outcome_;
    QPointer<QMessageBox> message_;  // made at the first message, then shown again
    bool stepPending_ = false;  // "Thinking..." is shown and its step has not run yet
    bool ending_ = false;
};

}  // namespace tarvik::ui
