#include "engine/codebreaker.h"

#include "engine/check.h"
#include "engine/kernel.h"
#include "engine/opening.h"
#include "engine/symmetry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace tarvik::engine {

// The best numbers of each class of early histories met so far, in the class's labels
// (engine/symmetry.h): four bits a digit, first digit highest. An entry never changes
// once stored, and none is removed, so a reader may keep a pointer to it; engines that
// share the store (shareClasses) may run on several threads.
struct Codebreaker::ClassAnalyses {
    struct Entry {
        double bestScore = 0.0;
        std::vector<std::uint16_t> best;
    };
    // Far more than the early classes of any session (a whole self-play meets about
    // 1,550); past it analyses are computed, not stored.
    static constexpr std::size_t kMostEntries = 1 << 16;

    const Entry *find(const detail::ClassKey &key)
    {
        const std::lock_guard<std::mutex> hold(lock);
        const auto found = entries.find(key);
        return found == entries.end() ? nullptr : &found->second;
    }
    // The entry kept for the key (a copy made meanwhile by another engine is the same),
    // or nothing when the store is full.
    const Entry *store(const detail::ClassKey &key, Entry entry)
    {
        const std::lock_guard<std::mutex> hold(lock);
        if (entries.size() >= kMostEntries)
            return nullptr;
        return &entries.emplace(key, std::move(entry)).first->second;
    }
    std::size_t size()
    {
        const std::lock_guard<std::mutex> hold(lock);
        return entries.size();
    }

    std::mutex lock;
    std::unordered_map<detail::ClassKey, Entry, detail::ClassKeyHash> entries;
};

struct Codebreaker::Workspace {
    // The pool as bit sets, as the filter reads it; changed with every change to
    // numberPool_, and bits past the active entries are never read.
    detail::PoolPlanes poolPlanes;
    // The consistent list as bit sets, as the partition step reads it, and the filter's
    // verdict per pool entry.
    detail::BitPlanes consistentPlanes;
    std::vector<std::uint64_t> fits;
    std::shared_ptr<ClassAnalyses> classes = std::make_shared<ClassAnalyses>();
    // The entries of the store this engine has used, found without its lock: engines on
    // several threads would otherwise queue for it at every early analysis.
    std::unordered_map<detail::ClassKey, const ClassAnalyses::Entry *, detail::ClassKeyHash> known;
    std::vector<std::uint8_t> marks;  // pool entries of a best list, a byte each, all 0 between lists
};

namespace {

// Analyses of histories of up to this many answered guesses are kept by class: they are
// the longest (the consistent lists are long) and the most often repeated.
constexpr int kClassTurns = 4;

std::uint16_t packDigits(const Candidate &c)
{
    return static_cast<std::uint16_t>(c.digits[0] << 12 | c.digits[1] << 8 | c.digits[2] << 4 | c.digits[3]);
}

}  // namespace

Codebreaker::Codebreaker(Codebreaker &&) noexcept = default;
Codebreaker &Codebreaker::operator=(Codebreaker &&) noexcept = default;
Codebreaker::~Codebreaker() = default;

Codebreaker::Codebreaker()
    : numberPool_(kNumberCount), consistentList_(kNumberCount),
      partitionTable_(static_cast<std::size_t>(kSignCodeCount) * kTableColumns, 0),
      scoreTable_(static_cast<std::size_t>(kMeasureCount) * kTableColumns, 0.0), bestList_(kTableColumns, 0),
      work_(std::make_unique<Workspace>())
{
    newGame();
}

void Codebreaker::newGame()
{
    // buildnumbers: every valid number in ascending order. Only the entries the last
    // game overwrote differ from that order, so only they are written back.
    static const std::vector<Candidate> ascending = [] {
        std::vector<Candidate> numbers;
        for (std::int16_t a = 1; a <= 9; ++a)
            for (std::int16_t b = 0; b <= 9; ++b)
                for (std::int16_t c = 0; c <= 9; ++c)
                    for (std::int16_t d = 0; d <= 9; ++d)
                        if (a != b && a != c && a != d && b != c && b != d && c != d)
                            numbers.push_back(Candidate{{a, b, c, d}});
        return numbers;
    }();
    if (work_->poolPlanes.bits.empty()) {
        std::copy(ascending.begin(), ascending.end(), numberPool_.begin());
        detail::buildPoolPlanes(numberPool_.data(), kNumberCount, work_->poolPlanes);
        indexOfValue_.assign(10000, -1);
        valueAt_.resize(kNumberCount);
        for (int v = 0; v < kNumberCount; ++v) {
            valueAt_[v] = static_cast<std::int16_t>(ascending[v].value());
            indexOfValue_[valueAt_[v]] = static_cast<std::int16_t>(v);
        }
    } else {
        for (const int index : touched_)
            setPoolEntry(index, ascending[index]);
        // An entry that was copied elsewhere stands at its own place again.
        for (const int index : moved_)
            indexOfValue_[ascending[index].value()] = static_cast<std::int16_t>(index);
    }
    touched_.clear();
    moved_.clear();
    signCodeTable_ = buildsigncodes();
    poolEnd_ = kNumberCount;
    computerTurn_ = 0;
    openingPrepared_ = false;
    bestCount_ = kNumberCount;
    bestListTurn_ = 0;
    computerGuesses_.clear();
    computerAnswers_.clear();
    consistentAnswers_ = -1;
}

int Codebreaker::activeIndexOf(const Candidate &number) const
{
    if (!number.isValid())
        return -1;
    const int index = indexOfValue_[number.value()];
    return index >= 0 && index < poolEnd_ && numberPool_[index] == number ? index : -1;
}

int Codebreaker::poolSize() const
{
    return activeEnd();
}

void Codebreaker::removeFromPool(int index)
{
    // The last active entry takes the guess's place and then drops off the end: this is
    // the entry 4535 - computerTurn of the turn the guess is made in (4534 for a prepared
    // opening), since every earlier guess has left the pool.
    TARVIK_CHECK(index >= 0 && index < poolEnd_, "a guess leaves the pool from an active entry");
    const int lastActive = poolEnd_ - 1;
    setPoolEntry(index, numberPool_[lastActive]);
    touched_.push_back(index);
    moved_.push_back(lastActive);
    --poolEnd_;
}

void Codebreaker::setPoolEntry(int index, const Candidate &number)
{
    detail::replaceInPool(work_->poolPlanes, index, numberPool_[index], number);
    numberPool_[index] = number;
    valueAt_[index] = static_cast<std::int16_t>(number.value());
    indexOfValue_[number.value()] = static_cast<std::int16_t>(index);
}

void Codebreaker::storeGuess(int turn, const Candidate &number)
{
    // turn is computerTurn_ or 1 (the prepared opening), never negative.
    if (computerGuesses_.size() <= static_cast<std::size_t>(turn))
        computerGuesses_.resize(turn + 1);
    computerGuesses_[turn] = number;
}

Candidate Codebreaker::chooseGuess(RandomSource &random, bool playerFoundSecret)
{
    const int t = computerTurn_;

    if (playerFoundSecret) {
        // Last chance: one of the numbers that fit every answer so far; the pool stays.
        // A prepared opening guess that will never be played goes back first, so the
        // list, and the win check after this guess, read every number still untried.
        if (openingPrepared_)
            restorePreparedOpening();
        if (consistentAnswers_ != t)
            buildConsistent(t, activeEnd());
        // Answers that fit no number end the game at the analysis after them, before any
        // further guess; before the first answer every number fits.
        TARVIK_CHECK(consistentCount_ > 0, "the answers before the last chance fit some number");
        const Candidate pick = consistentList_[uniformIndex(random, consistentCount_)];
        storeGuess(t, pick);
        return pick;
    }

    if (openingPrepared_) {
        openingPrepared_ = false;
        return guess(t);
    }

    // Normal choice: from the best list, or from the whole pool for the first guess.
    // bestCount is 4536, the whole pool, before the first guess (newGame); after that
    // it is what the analysis of this turn counted, one or more.
    TARVIK_CHECK(bestListTurn_ == t, "the best list comes from this turn's analysis");
    const int active = activeEnd();
    int index;
    if (t == 0) {
        TARVIK_CHECK(bestCount_ == active, "the first guess is drawn from the whole pool");
        index = uniformIndex(random, bestCount_);
    } else {
        TARVIK_CHECK(bestCount_ >= 1, "the analysis of this turn left a best list");
        index = bestList_[uniformIndex(random, bestCount_)];
    }
    TARVIK_CHECK(index < active, "the best list names active pool entries");
    const Candidate pick = numberPool_[index];
    storeGuess(t, pick);
    removeFromPool(index);
    return pick;
}

bool Codebreaker::takeGuess(const Candidate &number)
{
    if (openingPrepared_)
        return false;
    const int v = activeIndexOf(number);
    if (v < 0)
        return false;
    storeGuess(computerTurn_, number);
    removeFromPool(v);
    return true;
}

void Codebreaker::recordAnswer(SignCode code)
{
    const auto t = static_cast<std::size_t>(computerTurn_);
    TARVIK_CHECK(computerGuesses_.size() > t, "an answer is to the guess of this turn");
    if (computerAnswers_.size() <= t)
        computerAnswers_.resize(t + 1, 0);
    computerAnswers_[t] = code;
}

void Codebreaker::advanceTurn()
{
    // No upper bound: the turn only indexes the history, which grows, and the pool keeps
    // its own count.
    TARVIK_CHECK(computerAnswers_.size() > static_cast<std::size_t>(computerTurn_), "a turn ends with its answer");
    ++computerTurn_;
}

Candidate Codebreaker::guess(int turn) const
{
    if (turn < 0 || static_cast<std::size_t>(turn) >= computerGuesses_.size())
        return {};
    return computerGuesses_[turn];
}

SignCode Codebreaker::answer(int turn) const
{
    if (turn < 0 || static_cast<std::size_t>(turn) >= computerAnswers_.size())
        return 0;
    return computerAnswers_[turn];
}

Candidate Codebreaker::poolEntry(int index) const
{
    if (index < 0 || index >= kNumberCount)
        return {};
    return numberPool_[index];
}

Candidate Codebreaker::consistentEntry(int index) const
{
    if (index < 0 || index >= consistentCount_)
        return {};
    return consistentList_[index];
}

int Codebreaker::partition(int codeIndex, int poolIndex) const
{
    if (codeIndex < 0 || codeIndex >= kSignCodeCount || poolIndex < 0 || poolIndex >= kTableColumns)
        return 0;
    return partitionTable_[static_cast<std::size_t>(codeIndex) * kTableColumns + poolIndex];
}

double Codebreaker::score(Measure measure, int poolIndex) const
{
    if (measure < Measure::winChance || measure > Measure::combinedScore || poolIndex < 0 || poolIndex >= kTableColumns)
        return 0.0;
    return scoreTable_[static_cast<std::size_t>(measure) * kTableColumns + poolIndex];
}

std::span<const std::int16_t> Codebreaker::bestList() const
{
    // bestCount is 4536 (newGame) or what pickbest counted over the active pool: never
    // more than the list's 4536 places.
    return std::span<const std::int16_t>(bestList_).first(static_cast<std::size_t>(bestCount_));
}

void Codebreaker::shareClasses(const Codebreaker &other)
{
    work_->classes = other.work_->classes;
    work_->known.clear();
}

int Codebreaker::rememberedClasses() const
{
    return static_cast<int>(work_->classes->size());
}

void Codebreaker::setConsistentList(std::span<const Candidate> numbers)
{
    // Only valid numbers: the partition step relies on their digits being different.
    TARVIK_CHECK(numbers.size() <= consistentList_.size(), "a consistent list of at most 4536 numbers");
    consistentCount_ = 0;
    for (const Candidate &c : numbers)
        if (c.isValid())
            consistentList_[consistentCount_++] = c;
    consistentAnswers_ = computerTurn_;
}

// --- a whole turn -------------------------------------------------------------------

void Codebreaker::nextTurn(RandomSource &random)
{
    openingguess(random);
    advanceTurn();
}

Analysis Codebreaker::think()
{
    // analyse, scorenumbers and pickbest, with the partition step and what follows it
    // done at most once per class of early histories.
    if (const std::optional<Analysis> settled = filterAndSettle())
        return *settled;
    partitionAndPick();
    return {};
}

// The opening guess needs no analysis; a filter that leaves no number or one settles it.
std::optional<Analysis> Codebreaker::filterAndSettle()
{
    if (openingPrepared_)
        return Analysis{};
    if (filternumbers() == 0)
        return Analysis{Verdict::Inconsistent, {}};
    if (consistentCount_ == 1)
        return Analysis{Verdict::Deduced, consistentList_[0]};
    return std::nullopt;
}

void Codebreaker::partitionAndPick()
{
    const int t = computerTurn_;
    // The class argument needs every answered guess out of the pool, as the game plays;
    // the plain kernel is the reference and computes every analysis.
    const bool byClass = rememberClasses_ && t >= 1 && t <= kClassTurns && poolEnd_ == kNumberCount - t
                         && detail::activeKernel() != detail::Kernel::plain;
    if (!byClass) {
        partitionstep();
        scorenumbers();
        pickbest();
        return;
    }
    const detail::HistoryClass cls = detail::canonicalOf(computerGuesses_.data(), computerAnswers_.data(), t);
    const detail::Relabelling &g = cls.toClass;
    ClassAnalyses &classes = *work_->classes;
    auto &known = work_->known;
    const ClassAnalyses::Entry *found = nullptr;
    if (const auto at = known.find(cls.key); at != known.end()) {
        found = at->second;
    } else if ((found = classes.find(cls.key)) != nullptr) {
        known.emplace(cls.key, found);
    }
    if (found) {
        // The class's best numbers by g^-1, in this pool's order: a canonical digit c at
        // canonical position j is the real digit g.digit[c] at real position
        // g.position[j]; the value of the two high digits and of the two low ones are
        // looked up by byte.
        int high[256];
        int low[256];
        static constexpr int kPower[4] = {1000, 100, 10, 1};
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b) {
                high[a << 4 | b] = g.digit[a] * kPower[g.position[0]] + g.digit[b] * kPower[g.position[1]];
                low[a << 4 | b] = g.digit[a] * kPower[g.position[2]] + g.digit[b] * kPower[g.position[3]];
            }
        // A byte per pool entry, written and never read back while marking: a bit set
        // would chain every mark to the one before through memory.
        std::vector<std::uint8_t> &marks = work_->marks;
        marks.resize(static_cast<std::size_t>(detail::PoolPlanes::kWords) * 64, 0);
        for (const std::uint16_t p : found->best) {
            const int value = high[p >> 8] + low[p & 0xFF];
            const int index = indexOfValue_[value];
            TARVIK_CHECK(static_cast<unsigned>(index) < static_cast<unsigned>(poolEnd_) && valueAt_[index] == value,
                         "a best number of the class is in the pool");
            marks[index] = 1;
        }
        int count = 0;
        for (int base = 0; base < poolEnd_; base += 8) {
            std::uint64_t bytes;
            std::memcpy(&bytes, marks.data() + base, sizeof bytes);
            for (; bytes != 0; bytes &= bytes - 1)
                bestList_[count++] = static_cast<std::int16_t>(base + __builtin_ctzll(bytes) / 8);
        }
        std::fill(marks.begin(), marks.begin() + poolEnd_, std::uint8_t{0});
        TARVIK_CHECK(count == static_cast<int>(found->best.size()), "the class's best numbers are different");
        bestCount_ = count;
        bestScore_ = found->bestScore;
        bestListTurn_ = t;
        return;
    }
    partitionstep();
    scorenumbers();
    pickbest();
    ClassAnalyses::Entry entry;
    entry.bestScore = bestScore_;
    entry.best.reserve(static_cast<std::size_t>(bestCount_));
    for (int i = 0; i < bestCount_; ++i)
        entry.best.push_back(packDigits(g.toCanonical(numberPool_[bestList_[i]])));
    if (const ClassAnalyses::Entry *kept = classes.store(cls.key, std::move(entry)))
        known.emplace(cls.key, kept);
}

bool Codebreaker::answersHold()
{
    advanceTurn();
    return filternumbers() > 0;
}

// --- filter -------------------------------------------------------------------------

void Codebreaker::buildConsistent(int answered, int poolEnd)
{
    // answered is computerTurn, and every turn before it has its guess and its answer.
    TARVIK_CHECK(answered >= 0 && static_cast<std::size_t>(answered) <= computerAnswers_.size()
                     && computerAnswers_.size() <= computerGuesses_.size(),
                 "the filter reads only guesses that were answered");
    // Each pool entry against every answered guess, 64 entries a word of the pool's bit
    // sets; then the entries that fit, in pool order.
    const detail::KernelFunctions &kernel = detail::activeFunctions();
    std::vector<std::uint64_t> &fits = work_->fits;
    fits.resize(detail::PoolPlanes::kWords);
    kernel.filter(work_->poolPlanes, numberPool_.data(), poolEnd, computerGuesses_.data(), computerAnswers_.data(),
                  answered, fits.data());
    consistentCount_ = kernel.compact(numberPool_.data(), fits.data(), poolEnd, consistentList_.data());
    consistentAnswers_ = answered;
}

int Codebreaker::filternumbers()
{
    buildConsistent(computerTurn_, activeEnd());
    return consistentCount_;
}

Analysis Codebreaker::analyse()
{
    if (const std::optional<Analysis> settled = filterAndSettle())
        return *settled;
    partitionstep();
    return {};
}

// --- partition ----------------------------------------------------------------------

void Codebreaker::partitionstepReference()
{
    std::fill(partitionTable_.begin(), partitionTable_.end(), std::int16_t{0});
    detail::partitionPlain(work_->consistentPlanes, consistentList_.data(), consistentCount_, numberPool_.data(),
                           activeEnd(), partitionTable_.data(), kTableColumns);
}

void Codebreaker::partitionstep()
{
    detail::buildPlanes(consistentList_.data(), consistentCount_, work_->consistentPlanes);
    detail::activeFunctions().partition(work_->consistentPlanes, consistentList_.data(), consistentCount_,
                                        numberPool_.data(), activeEnd(), partitionTable_.data(), kTableColumns);
}

// --- scores and best list -----------------------------------------------------------

void Codebreaker::scorenumbers()
{
    // Only meaningful after an analysis that went on (two or more consistent numbers).
    if (openingPrepared_ || consistentCount_ < 2)
        return;
    // 1 / m for every class size: the same correctly rounded quotients as dividing in
    // place, looked up instead of recomputed thousands of times per analysis.
    static const std::vector<double> inverse = [] {
        std::vector<double> table(kNumberCount + 1, 0.0);
        for (int m = 1; m <= kNumberCount; ++m)
            table[m] = 1.0 / m;
        return table;
    }();
    const bool everyEntrySplits =
        detail::activeFunctions().scores(partitionTable_.data(), kTableColumns, activeEnd(), consistentCount_,
                                         inverse.data(), scoreTable_.data(), kTableColumns);
    // With two or more consistent numbers at least one of them differs from each entry.
    TARVIK_CHECK(everyEntrySplits, "every pool entry splits the consistent numbers into classes");
}

void Codebreaker::pickbest()
{
    if (openingPrepared_ || consistentCount_ < 2)
        return;
    const int active = activeEnd();
    const double *combined = &scoreTable_[static_cast<std::size_t>(Measure::combinedScore) * kTableColumns];
    bestCount_ = detail::activeFunctions().best(combined, active, bestList_.data());
    bestScore_ = bestCount_ > 0 ? combined[bestList_[0]] : 0.0;
    bestListTurn_ = computerTurn_;
}

// --- opening rule -------------------------------------------------------------------

void Codebreaker::openingguess(RandomSource &random)
{
    if (computerTurn_ != 0 || openingPrepared_ || computerGuesses_.empty() || computerAnswers_.empty())
        return;
    const std::optional<Candidate> prepared = engine::openingguess(computerGuesses_[0], computerAnswers_[0], random);
    if (!prepared)
        return;
    // The prepared guess leaves the pool as the guess of turn 1 would: entry 4534 over it.
    const int v = activeIndexOf(*prepared);
    // Only the first guess has left the pool, and a recipe never rebuilds it.
    TARVIK_CHECK(v >= 0, "the prepared opening guess is still in the pool");
    storeGuess(1, *prepared);
    preparedIndex_ = v;
    removeFromPool(v);
    openingPrepared_ = true;
}

void Codebreaker::restorePreparedOpening()
{
    // Undoes the removal exactly: the displaced last entry still stands at its old
    // index, which becomes active again.
    setPoolEntry(preparedIndex_, computerGuesses_[1]);
    indexOfValue_[numberPool_[poolEnd_].value()] = static_cast<std::int16_t>(poolEnd_);
    ++poolEnd_;
    openingPrepared_ = false;
}

}  // namespace tarvik::engine
