#pragma once
// Keeps the record of every game the game flow reports: stamps it, writes it to the
// store, and keeps in memory what could not be written, for the next game that can.

#include "gameflow/observer.h"
#include "stats/store.h"
#include "stats/summary.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::stats {

class Recorder final : public gameflow::GameObserver {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    Recorder(Store store, std::string version, Clock clock = std::chrono::system_clock::now);

    void gameStarted() override;
    void gameEnded(const gameflow::GameReport &report) override;

    // Told once a session, the first time a game cannot be written.
    void setProblemListener(std::function<void(const Problem &)> listener) { listener_ = std::move(listener); }
    // Why the last write failed; empty once a write has worked.
    const std::optional<Problem> &problem() const { return problem_; }
    // Games of this session that are not in the file yet.
    const std::vector<GameRecord> &unwritten() const { return unwritten_; }

    // The file's games, then the unwritten ones.
    Summary summary() const;
    Loaded load() const;
    // Moves the file aside and forgets the unwritten games: the figures start afresh.
    MovedAside reset();

    const Store &store() const { return store_; }

private:
    Store store_;
    std::string version_;
    Clock clock_;
    std::chrono::system_clock::time_point started_{};
    std::vector<GameRecord> unwritten_;
    std::optional<Problem> problem_;
    bool told_ = false;
    std::function<void(const Problem &)> listener_;
};

GameRecord recordOf(const gameflow::GameReport &report);

}  // namespace tarvik::stats
