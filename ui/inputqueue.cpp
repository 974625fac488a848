/*
 * Keeps input events in order while some of them wait for a decision. hold() appends a copy under
 * a new ticket, settle() records the verdict, and release() posts or drops settled entries from
 * the front up to the first unsettled one. Posted events stay in a second list until arrived()
 * sees them delivered, so empty() covers both stages.
 */
#include "ui/inputqueue.h"

#include <QCoreApplication>
#include <QEvent>

#include <vector>

namespace tarvik::ui {

InputQueue::Ticket InputQueue::hold(QObject *receiver, std::unique_ptr<QEvent> copy)
{
    entries_.push_back({next_, receiver, std::move(copy)});
    return next_++;
}

// With tickets 1 and 2 held, settling 2 first posts nothing; settling 1 then lets both go in one
// call.
void InputQueue::settle(Ticket ticket, bool deliver)
{
    for (Entry &entry : entries_)
        if (entry.ticket == ticket) {
            entry.settled = true;
            entry.deliver = deliver;
            break;
        }
    release();
}

bool InputQueue::empty()
{
    // A receiver destroyed meanwhile never gets its event.
    std::erase_if(inFlight_, [](const InFlight &posted) { return !posted.receiver; });
    return entries_.empty() && inFlight_.empty();
}

void InputQueue::arrived(const QEvent *event)
{
    if (inFlight_.empty())
        return;
    std::erase_if(inFlight_, [event](const InFlight &posted) { return posted.event == event; });
}

bool InputQueue::queueBehind(QObject *receiver, const QEvent &event)
{
    if (empty())
        return false;
    const Ticket ticket = hold(receiver, std::unique_ptr<QEvent>(event.clone()));
    settle(ticket, true);
    return true;
}

bool InputQueue::isPlayerInput(const QEvent &event)
{
    // Events posted by release() stop here, so they are not queued a second time.
    if (!event.spontaneous())
        return false;
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

void InputQueue::release()
{
    while (!entries_.empty() && entries_.front().settled) {
        Entry entry = std::move(entries_.front());
        entries_.pop_front();  // before posting: a receiver's handler may queue more
        if (entry.deliver && entry.receiver) {
            // Noted before Qt takes ownership; the pointer is later only compared, never followed.
            inFlight_.push_back({entry.copy.get(), entry.receiver});
            QCoreApplication::postEvent(entry.receiver, entry.copy.release());
        }
    }
}

}  // namespace tarvik::ui
