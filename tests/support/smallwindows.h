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

// The object name of the key of an outcome dialog that sends `action` (Yes or No).
inline QString outcomeKeyName(board::Action action)
{
    for (const board::WindowPart &part : board::outcomeWindow(gameflow::Outcome::Won, {}).parts)
        if (part.kind == board::PartKind::Key && part.intent.action == action)
            return QString::fromStdString(part.name);
    return {};
}

// The object name of a small window.
inline QString windowName(const board::WindowModel &model)
{
    return QString::fromStdString(model.name);
}

inline QWidget *outcomeDialog(gameflow::Outcome outcome, QWidget *owner = nullptr)
{
    return smallWindow(board::outcomeWindow(outcome, "1234"), owner);
}

}  // namespace tarvik::testing
