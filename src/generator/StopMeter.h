#pragma once
// StopMeter: how the search notices that it is to stop. Every loop whose work grows with the input
// charges the work it is about to do (cells visited, words tried, entries moved, draws skipped), and
// the stop flag and the time limit are read once enough work has been charged since the last read.
// How soon a stop is seen therefore depends on the work done, never on which loop happens to be
// running, and a loop that charges before each piece of work does at most kUnitsPerPoll units of it
// after the flag was set. Reading the flag never draws from the random source, so it never changes a
// board.
//
// One meter serves one search at a time (the search, its partitions and its fitters share it); it
// is not thread-safe, only the flag is shared.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "generator/Stopwatch.h"

namespace QuillmoorGames::WordGame {

class StopMeter {
  public:
    // Work between two reads of the flag: a unit is about one simple operation, so this is some tens
    // of microseconds in an optimised build.
    static constexpr uint64_t kUnitsPerPoll = uint64_t(1) << 14;

    explicit StopMeter(const std::atomic<bool>* flag = nullptr) : flag_(flag) {}

    // Also stops once `watch` shows `ms` or more (negative: never). `watch` must outlive the search.
    void SetTimeLimit(const Stopwatch* watch, int64_t ms) {
        watch_ = watch;
        limitMs_ = ms;
    }

    // Charges `units` of work about to be done. True when the search is to stop: the work is then left
    // undone, and every later charge is true too, until Reset.
    bool Charge(uint64_t units) {
        if (stopped_) return true;
        if (units < credit_) {
            credit_ -= units;
            return false;
        }
        return Poll();
    }
    // True once a charge saw the stop (or Stop was called).
    bool Stopped() const { return stopped_; }
    // Stops for a reason of the caller's own (a step limit, too deep a nesting).
    void Stop() { stopped_ = true; }
    // A new search: not stopped, and the first charge reads the flag.
    void Reset() {
        stopped_ = false;
        credit_ = 0;
    }
    // The flag itself, read now whatever was charged: true once the search was asked to stop.
    bool FlagRaised() const { return flag_ && flag_->load(std::memory_order_relaxed); }

  private:
    bool Poll() {
        credit_ = kUnitsPerPoll;
        if (flag_ && flag_->load(std::memory_order_relaxed)) stopped_ = true;
        if (watch_ && limitMs_ >= 0 && watch_->ElapsedMilliseconds() >= limitMs_) stopped_ = true;
        return stopped_;
    }

    const std::atomic<bool>* flag_;
    const Stopwatch* watch_ = nullptr;
    int64_t limitMs_ = -1;
    bool stopped_ = false;
    uint64_t credit_ = 0;  // units left before the next read
};

// Passes over many items for code whose meter is optional (null: one piece, never stopped). A pass
// over `count` items with `unitsEach` of work per item calls pass(begin, end) on pieces of about one
// poll's worth, each charged first, and returns false, the rest undone, once the meter stops: so even a
// pass over a huge board is left within a bounded amount of work.
template <class Pass>
bool ChargedPass(StopMeter* meter, size_t count, uint64_t unitsEach, Pass&& pass) {
    if (!meter) {
        pass(size_t(0), count);
        return true;
    }
    const size_t piece =
        size_t(std::max<uint64_t>(1, StopMeter::kUnitsPerPoll / std::max<uint64_t>(1, unitsEach)));
    for (size_t begin = 0; begin < count; begin += piece) {
        const size_t end = std::min(count, begin + piece);
        if (meter->Charge(uint64_t(end - begin) * unitsEach)) return false;
        pass(begin, end);
    }
    return !meter->Stopped();
}

// Charges a loop of cheap iterations a batch at a time: an iteration costs a count, a batch a charge,
// and at most one batch of iterations goes uncharged. Null meter: never stops.
class ChargedCount {
  public:
    static constexpr uint32_t kBatch = 64;
    ChargedCount(StopMeter* meter, uint64_t unitsEach) : meter_(meter), units_(unitsEach * kBatch) {}
    // Counts one iteration; true once the meter stopped.
    bool Next() {
        if (++count_ < kBatch) return false;
        count_ = 0;
        return meter_ && meter_->Charge(units_);
    }

  private:
    StopMeter* meter_;
    uint64_t units_;
    uint32_t count_ = 0;
};

// `out` becomes `count` copies of `value` (ChargedFill) or a copy of source[0, count) (ChargedCopy),
// written in pieces and charged a unit per eight bytes, so that memory touched for the first time is
// charged like any other pass. False once the meter stops; `out` is then partly written.
template <class T>
constexpr uint64_t kUnitsPerItem = std::max<uint64_t>(1, sizeof(T) / 8);

namespace detail {
// Without `value`, items are value-initialised (zeros), which compiles to a memory fill.
template <class T>
bool ChargedFill(StopMeter* meter, std::vector<T>& out, size_t count, const T* value) {
    const uint64_t units = uint64_t(count) * kUnitsPerItem<T>;
    if (!meter || units <= StopMeter::kUnitsPerPoll) {  // one piece: a plain assign
        if (meter && meter->Charge(units)) return false;
        out.assign(count, value ? *value : T{});
        return true;
    }
    if (out.size() > count) out.resize(count);
    out.reserve(count);
    return ChargedPass(meter, count, kUnitsPerItem<T>, [&](size_t begin, size_t end) {
        const size_t kept = std::min(end, out.size());
        if (begin < kept)
            std::fill(out.begin() + std::ptrdiff_t(begin), out.begin() + std::ptrdiff_t(kept),
                      value ? *value : T{});
        if (end <= kept) return;
        if (value)
            out.resize(end, *value);
        else
            out.resize(end);
    });
}
}  // namespace detail

template <class T>
bool ChargedFill(StopMeter* meter, std::vector<T>& out, size_t count, const T& value) {
    return detail::ChargedFill(meter, out, count, &value);
}
// Value-initialised items (zeros).
template <class T>
bool ChargedFill(StopMeter* meter, std::vector<T>& out, size_t count) {
    return detail::ChargedFill<T>(meter, out, count, nullptr);
}

template <class T>
bool ChargedCopy(StopMeter* meter, std::vector<T>& out, const T* source, size_t count) {
    const uint64_t units = uint64_t(count) * kUnitsPerItem<T>;
    if (!meter || units <= StopMeter::kUnitsPerPoll) {  // one piece: a plain assign
        if (meter && meter->Charge(units)) return false;
        out.assign(source, source + count);
        return true;
    }
    if (out.size() > count) out.resize(count);
    out.reserve(count);
    return ChargedPass(meter, count, kUnitsPerItem<T>, [&](size_t begin, size_t end) {
        const size_t kept = std::min(end, out.size());
        if (begin < kept) std::copy(source + begin, source + kept, out.begin() + std::ptrdiff_t(begin));
        if (end > kept) out.insert(out.end(), source + std::max(begin, kept), source + end);
    });
}

}  // namespace QuillmoorGames::WordGame
