#pragma once
// The computer as the one who breaks the player's code. One object owns the tables
// of one game and is reused from game to game; it reports what it finds and leaves
// the course of the game to its caller.

#include "engine/candidate.h"
#include "engine/random.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tarvik::engine {

enum class Verdict {
    GoOn,          // two or more numbers fit the answers
    Deduced,       // exactly one number fits: the player's secret
    Inconsistent,  // no number fits the answers
};

struct Analysis {
    Verdict verdict = Verdict::GoOn;
    Candidate deduced;  // the one number left, when verdict is Deduced
};

// The five measures of one pool entry, in the order of the score table's rows.
enum class Measure { winChance, meanInverse, largestClass, smallestClass, combinedScore };
inline constexpr int kMeasureCount = 5;

class Codebreaker {
public:
    Codebreaker();
    Codebreaker(Codebreaker &&) noexcept;
    Codebreaker &operator=(Codebreaker &&) noexcept;
    ~Codebreaker();

    // New game: buildnumbers, buildsigncodes, computerTurn = 0, no prepared opening,
    // bestCount = 4536. The consistent list keeps what the last game left.
    void newGame();

    // ---- One computer turn, as the game plays it ------------------------------------
    //   chooseGuess   the guess of this turn
    //   recordAnswer  the player's answer to it
    //   nextTurn      when the game goes on: the opening rule after the first answer,
    //                 then the next turn
    //   think         the analysis of the answers so far, and its verdict
    // A game that ends on the last chance calls answersHold instead of nextTurn. Used
    // out of order (a turn ended without its answer, a guess without this turn's
    // analysis) the engine stops the program with a message (engine/check.h).

    // makeguess, choice step: picks the guess of turn computerTurn() (last chance,
    // prepared opening or best list, in that order), stores and returns it. A guess
    // from the best list leaves the pool. Never returns 0000. The last chance draws from
    // the consistent list, first built from this game's answers when the analysis has
    // not done so (every valid number when there is no answer yet); the pool stays, and
    // a prepared opening guess, never to be played, goes back into it.
    Candidate chooseGuess(RandomSource &random, bool playerFoundSecret);

    // The player's answer to the guess of this turn (computerAnswers[computerTurn]).
    // The caller checks it with isPossibleAnswer first.
    void recordAnswer(SignCode code);

    // The answered turn is over and the game goes on: openingguess, then advanceTurn.
    void nextTurn(RandomSource &random);

    // analyse, and when it goes on scorenumbers and pickbest, ready for the next
    // chooseGuess. Nothing but GoOn while an opening guess is prepared. An early turn's
    // best list may come from an earlier analysis of the same class of histories
    // (engine/symmetry.h): the same list, and then the tables below are not this turn's.
    Analysis think();

    // The last chance was answered and the game ends: advanceTurn (no opening rule) and
    // whether any number fits every answer given (filternumbers finds one or more).
    bool answersHold();

    // What the game has made so far. An index outside the table or the history reads as
    // nothing (0000 or 0) rather than stopping the program, and nothing is changed.
    int computerTurn() const { return computerTurn_; }
    Candidate guess(int turn) const;  // 0 .. computerTurn
    SignCode answer(int turn) const;  // 0 .. computerTurn
    // Active entries: 4536 less the guesses that have left the pool. That is 4536 -
    // computerTurn between turns (4534 while an opening guess is prepared), and stays
    // so after a last-chance guess, which takes nothing from the pool.
    int poolSize() const;
    Candidate poolEntry(int index) const;
    int consistentCount() const { return consistentCount_; }
    Candidate consistentEntry(int index) const;

protected:
    // ---- The steps one by one and the engine's tables, for tests and tools ----------
    // (engine/codebreakerprobe.h opens them; the game plays only the turn above.)

    // The opening rule (engine/opening.h): when computerTurn is 0 and no guess is prepared
    // yet, prepares the second guess from the first guess and its answer, when the rule
    // builds one, and takes it from the pool.
    void openingguess(RandomSource &random);

    // computerTurn + 1, once the guess of this turn is answered.
    void advanceTurn();

    // Rebuilds the consistent list from the answers so far; returns consistentCount.
    int filternumbers();

    // Filter and partition; nothing (GoOn) while an opening guess is prepared.
    Analysis analyse();
    void scorenumbers();  // nothing while an opening guess is prepared
    void pickbest();      // nothing while an opening guess is prepared

    bool openingPrepared() const { return openingPrepared_; }
    // The active pool entries, in pool order.
    std::span<const Candidate> activePool() const { return {numberPool_.data(), static_cast<std::size_t>(poolSize())}; }
    std::span<const Candidate> consistentList() const
    {
        return {consistentList_.data(), static_cast<std::size_t>(consistentCount_)};
    }
    int partition(int codeIndex, int poolIndex) const;   // 0 outside the table
    double score(Measure measure, int poolIndex) const;  // 0.0 outside the table
    int bestCount() const { return bestCount_; }
    std::span<const std::int16_t> bestList() const;
    // The combined score of the best list's entries, after think or pickbest.
    double bestScore() const { return bestScore_; }
    // Whether think reuses analyses by class of histories (on by default; the plain
    // kernel, the reference, never does); how many classes the engine knows; and the
    // store of another engine used from now on, by both, from any thread.
    void rememberClasses(bool on) { rememberClasses_ = on; }
    int rememberedClasses() const;
    void shareClasses(const Codebreaker &other);
    const SignCodeTable &signCodeTable() const { return signCodeTable_; }

    // Guesses `number` in turn computerTurn without any random choice: it must be in the
    // active pool, and leaves it by the normal removal rule. False (nothing changed)
    // when it is not there or an opening guess is prepared.
    bool takeGuess(const Candidate &number);
    // The partition step alone, as analyse runs it, over the current consistent list.
    void partitionstep();
    // The same table by the plain pair-by-pair loop; every kernel must match it exactly.
    void partitionstepReference();
    // partitionTable(k, s) at [k * kTableColumns + s], for the active pool entries.
    static constexpr int kTableColumns = kNumberCount;
    std::span<const std::int16_t> partitionTable() const { return partitionTable_; }
    // Replaces the consistent list by hand: the valid numbers among those given, in
    // order; at most 4536 may be given (they need not be in the pool).
    void setConsistentList(std::span<const Candidate> numbers);

private:
    int activeEnd() const { return poolEnd_; }
    // Where `number` stands among the active entries, or -1.
    int activeIndexOf(const Candidate &number) const;
    // Copies the last active entry over entry `index` (0 .. activeEnd() - 1), which
    // then leaves the pool.
    void removeFromPool(int index);
    // numberPool_[index] = number, and the pool's bit sets with it.
    void setPoolEntry(int index, const Candidate &number);
    void restorePreparedOpening();
    void buildConsistent(int answered, int poolEnd);
    void storeGuess(int turn, const Candidate &number);
    // think's partition, scores and best list, or the best list of the class of this
    // turn's history when an earlier analysis of the class left it.
    void partitionAndPick();
    std::optional<Analysis> filterAndSettle();

    SignCodeTable signCodeTable_{};
    std::vector<Candidate> numberPool_;      // 4536 entries; the guessed one is overwritten by the last active
    int poolEnd_ = kNumberCount;             // entries 0 .. poolEnd_ - 1 are active
    int preparedIndex_ = 0;                  // where the prepared opening guess stood
    std::vector<Candidate> consistentList_;  // 4536 entries, first consistentCount_ valid
    int consistentCount_ = 0;
    int consistentAnswers_ = -1;                // answers the list was built from in this game; -1: not yet
    std::vector<std::int16_t> partitionTable_;  // 13 x kTableColumns, code-index major
    std::vector<double> scoreTable_;            // 5 x kTableColumns, measure major
    std::vector<std::int16_t> bestList_;        // first bestCount_ valid
    int bestCount_ = kNumberCount;
    double bestScore_ = 0.0;
    bool rememberClasses_ = true;
    int bestListTurn_ = 0;                    // the turn whose analysis made the best list
    std::vector<Candidate> computerGuesses_;  // by turn; grows as needed
    std::vector<SignCode> computerAnswers_;   // by turn; grows as needed
    int computerTurn_ = 0;
    bool openingPrepared_ = false;
    // The kernels' work space, kept from call to call, and the analyses by class
    // (engine/codebreaker.cpp).
    struct ClassAnalyses;
    struct Workspace;
    std::unique_ptr<Workspace> work_;
    std::vector<int> touched_;  // pool entries overwritten since the pool was last in order
    std::vector<int> moved_;    // the entries copied over them, from the end of the active pool
    // Pool index by value (0..9999): right for every active entry; a stale index is told
    // by the entry there not being the number, or not being active.
    std::vector<std::int16_t> indexOfValue_;
    std::vector<std::int16_t> valueAt_;  // numberPool_[index].value()
};

}  // namespace tarvik::engine
