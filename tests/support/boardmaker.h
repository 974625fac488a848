#pragma once
// A main window's board made by the test, so that the test can follow the game it
// plays (its phase, the secrets) without a way into the window.

#include "board/board.h"
#include "ui/mainwindow.h"

#include <memory>

namespace tarvik::testing {

// Makes a board that plays with `random`, and leaves it in `made`.
inline ui::MainWindow::BoardMaker boardMaker(gameflow::RandomSource &random, board::Board *&made)
{
    return [&random, &made](board::Screen &screen) {
        auto board = std::make_unique<board::Board>(screen, random);
        made = board.get();
        return board;
    };
}

}  // namespace tarvik::testing
