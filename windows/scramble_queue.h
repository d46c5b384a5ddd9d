#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

// One byte to scramble; Shown when its character goes into Memo1 first.
struct TScrambleItem {
    std::uint8_t Byte = 0;
    bool Shown = false;
    bool operator==(const TScrambleItem&) const = default;
};

using TScrambleRequest = std::vector<TScrambleItem>;

// A line typed into Edit1: each character shown and scrambled, then the
// closing carriage return, which is not shown.
TScrambleRequest LineRequest(std::string_view line);

// One character from MaskEdit1 (a click on "Ввод" or a timer tick).
TScrambleRequest CharRequest(std::uint8_t value);

// The scrambler's requests, run one at a time in the order they were made:
// a request made while a byte is in progress waits for the earlier ones.
class TScrambleQueue final {
public:
    // Queues request; true when no run is going on, so the caller must
    // start one (it then counts as going on until Next finds nothing).
    bool Add(const TScrambleRequest& request);

    // The next byte of the run, or nothing when the run is over.
    std::optional<TScrambleItem> Next();

    // Drops everything not yet run and ends the run.
    void Clear();

    bool Running() const { return m_running; }

private:
    std::deque<TScrambleItem> m_items;
    bool m_running = false;
};
