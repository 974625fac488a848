#pragma once
// The player's keys and clicks, in the order the player gave them.

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QEvent;

namespace tarvik::ui {

// Input held back goes on strictly in order: an event waits until it is settled and
// every event before it has gone on. A key the screen reader is asked about waits for
// its answer; a click given meanwhile waits behind it instead of overtaking it. Events
// go on posted to their receiver, no longer spontaneous.
class InputQueue : public QObject {
public:
    using Ticket = std::uint64_t;

    // Holds `copy` for `receiver` until settle(); it then goes on in its turn.
    Ticket hold(QObject *receiver, std::unique_ptr<QEvent> copy);
    // `deliver` false drops it (a key the reader kept).
    void settle(Ticket ticket, bool deliver);
    // Holds the event behind those waiting, settled, when any wait; returns whether it did.
    bool queueBehind(QObject *receiver, const QEvent &event);
    // Whether nothing waits and nothing released has reached its receiver yet.
    bool empty();
    // Called for every event the application delivers: one of ours has arrived.
    void arrived(const QEvent *event);

    // The input a player gives: keys, mouse buttons and the wheel, from the window system.
    static bool isPlayerInput(const QEvent &event);

private:
    struct Entry {
        Ticket ticket;
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> copy;
        bool settled = false;
        bool deliver = false;
    };
    void release();

    std::deque<Entry> entries_;
    // Posted, not yet delivered: input given now must still wait behind them.
    struct InFlight {
        const QEvent *event;
        QPointer<QObject> receiver;
    };
    std::vector<InFlight> inFlight_;
    Ticket next_ = 1;
};

}  // namespace tarvik::ui
