#pragma once
// UIFormat: the small text formats the screens share (upper-casing shown names, the HH:MM:SS
// countdown with its days, the progress percentage). Pure functions; no state.
#include <string>

#include "engine/DateTime.h"

namespace QuillmoorGames::WordGame {

class UIFormat {
  public:
    // Upper case of a UTF-8 text: ASCII, Latin-1 letters and the Latin Extended-A pairs; every other
    // character (and any malformed byte) is copied unchanged.
    static std::string ToUpper(const std::string& utf8);
    // UTF-8 of a 16-bit text (board words and selections); unpaired surrogates become U+FFFD.
    static std::string FromUtf16(const std::u16string& text);
    // "0" + value below 10, else the value: 7 -> "07", 23 -> "23".
    static std::string TwoDigits(int value);
    // "HH:MM:SS" of a span (hours 0 to 23), after "Dd " when it lasts a day or more: "1d 03:04:05".
    static std::string Countdown(engine::TimeSpan remaining);
    // Breaks a text into lines at spaces, each at most about `length` characters (a word longer than
    // that stands on its own line). Texts here are short and mostly ASCII: bytes count as characters.
    static std::string BreakLines(const std::string& text, int length);
    // A clue on one line, or on two of about equal length when it is longer than `oneLine`.
    static std::string ClueLines(const std::string& text, int oneLine);
    // A play time: "m:ss" under an hour, "h:mm:ss" from there; whole seconds, rounded down.
    static std::string Duration(double seconds);
    // fraction x 100 rounded to the nearest integer (ties to even) followed by "%"; NaN reads 0%.
    static std::string Percent(float fraction);
};

}  // namespace QuillmoorGames::WordGame
