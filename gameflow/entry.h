#pragma once
// The rule of the digit keypad: what the player types becomes a valid number
// (four different digits, the first not 0) key by key, so an entry never holds
// anything else.

#include <string_view>

namespace tarvik::gameflow {

// Whether `digit` may follow `entry`: a digit '0'..'9' that the entry does not
// hold yet, not a 0 at the start, and at most four in all.
bool mayFollow(std::string_view entry, char digit);

// Whether `entry` can be typed under that rule: empty, or the start of a valid
// number.
bool isEntryPrefix(std::string_view entry);

}  // namespace tarvik::gameflow
