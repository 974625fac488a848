#pragma once
// The small windows as the Qt front end builds them from the board's models, for
// tests that look at a window without a game behind it. Their keys' intents go
// nowhere.

#include "board/window.h"
#include "ui/smallwindow.h"

namespace tarvik::testing {

inline QWidget *smallWindow(const board::WindowModel &model, QWidget *owner = nullptr)
{
    return ui::buildWindow(model, owner, [](board::Intent) {});
}

inline QWidget *outcomeDialog(gameflow::Outcome outcome, QWidget *owner = nullptr)
{
    return smallWindow(board::outcomeWindow(outcome, "1234"), owner);
}

}  // namespace tarvik::testing
