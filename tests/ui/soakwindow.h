#pragma once
// What the soak test's player and its checks share: the main window's controls by
// role, what they show, the player's part in each event, and the run's first failure.

#include "board/board.h"
#include "engine/candidate.h"
#include "gameflow/controller.h"
#include "ui/mainwindow.h"
#include "ui/progresspanel.h"

#include <QColor>
#include <QString>

#include <array>
#include <utility>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QMessageBox;
class QPushButton;

namespace tarvik::soak {

enum class Ending { None, Lost, Won, Draw, Inconsistent };
const char *endingName(Ending ending);

// What a start of a game may follow.
enum class Starter { None, NewGame, Yes, Acknowledge };

// The player's part in one event, as the checks need it.
struct Event {
    Starter starter = Starter::None;
    bool confirmingSigns = false;                    // Confirm Signs clicked
    std::pair<int, int> signsBeforeConfirm{-1, -1};  // the selection then
};

// A key's flat colour, as its style sheet paints it.
QColor keyColour(const QPushButton *key);
QColor displayColour(const QLabel *display);
// Plus and minus signs of a history line " 1234 ++ - -".
std::pair<int, int> lineSigns(const QString &line);
engine::Candidate candidateOf(const QString &text);
QString textOf(const engine::Candidate &number);

class SoakWindow {
public:
    SoakWindow(ui::MainWindow &window, const board::Board &board);

    const gameflow::Controller &controller() const { return board.controller(); }
    QDialog *visibleOutcome() const;
    QMessageBox *visibleMessage() const;
    // The lit key of each sign column, -1 for none.
    std::pair<int, int> highlightedSigns() const;
    // Entry, guess, key colours and panel lengths: what input may not change while the computer thinks.
    QString snapshot() const;

    // Keeps the first failure only, with where the run was.
    void fail(const QString &what);
    const QString &failure() const { return failure_; }

    ui::MainWindow &window;
    const board::Board &board;  // the window's
    std::array<QPushButton *, 10> digitKeys{};
    std::array<QPushButton *, 5> plusKeys{};
    std::array<QPushButton *, 5> minusKeys{};
    QPushButton *deleteKey = nullptr;
    QPushButton *clearKey = nullptr;
    QPushButton *confirmNumber = nullptr;
    QPushButton *confirmSigns = nullptr;
    std::vector<QPushButton *> allKeys;
    QLabel *entry = nullptr;
    QLabel *computerGuess = nullptr;
    QLabel *status = nullptr;
    ui::ProgressPanel *playerPanel = nullptr;
    ui::ProgressPanel *computerPanel = nullptr;
    QAction *newGameAction = nullptr;
    QAction *helpAction = nullptr;
    QAction *aboutAction = nullptr;

    long event = 0;  // the event being played, from 1
    long game = 0;   // games started so far

private:
    QPushButton *key(const char *name) const;

    QString failure_;
};

}  // namespace tarvik::soak
