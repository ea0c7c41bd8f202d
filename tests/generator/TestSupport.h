#pragma once
// Helpers shared by the generator tests: word lists from UTF-8, a seed for randomised cases that is
// printed (and can be fixed with LETTERLOOM_TEST_SEED), random word lists and a shape summary of a board.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame::testing {

inline std::vector<std::u16string> Words(std::initializer_list<const char*> words) {
    std::vector<std::u16string> out;
    for (const char* w : words) out.push_back(WordBoard::WordFromUtf8(w).value());
    return out;
}

inline std::string Utf8(const std::u16string& text) {
    return WordBoard::WordToUtf8(text).value();
}

// The seed of a randomised test: printed so a failure can be replayed with LETTERLOOM_TEST_SEED.
inline uint32_t TestSeed(const char* name, uint32_t fallback) {
    uint32_t seed = fallback;
    if (const char* env = std::getenv("LETTERLOOM_TEST_SEED"))
        seed = static_cast<uint32_t>(std::strtoul(env, nullptr, 10));
    std::printf("[%s] seed %u (set LETTERLOOM_TEST_SEED to replay)\n", name, seed);
    return seed;
}

// `count` distinct words of `length` letters A to Z, in a shuffled order fixed by `seed`.
inline std::vector<std::u16string> RandomWords(size_t count, int length, uint32_t seed) {
    std::mt19937 rng(seed);
    std::set<std::u16string> unique;
    while (unique.size() < count) {
        std::u16string w;
        for (int k = 0; k < length; ++k) w += char16_t(u'A' + rng() % 26);
        unique.insert(w);
    }
    std::vector<std::u16string> words(unique.begin(), unique.end());
    std::shuffle(words.begin(), words.end(), rng);
    return words;
}

// A board laid out from rows of text: '.' = unused, '#' = used and free, a letter = used with that letter.
inline std::unique_ptr<WordBoard> BoardFromRows(std::initializer_list<const char*> rows) {
    auto owner = std::make_unique<WordBoard>();
    WordBoard& board = *owner;
    board.size = static_cast<int32_t>(rows.size());
    for (const char* row : rows) {
        for (const char* c = row; *c; ++c) {
            WordBoard::WordTile tile;
            tile.used = *c != '.';
            tile.hasLetter = *c != '.' && *c != '#';
            tile.letter = tile.hasLetter ? char16_t(*c) : 0;
            board.wordTiles.push_back(tile);
        }
    }
    return owner;
}

// The letters of a board as rows, '.' for cells without one.
inline std::vector<std::string> LetterRows(const WordBoard& board) {
    std::vector<std::string> rows;
    for (int32_t r = 0; r < board.size; ++r) {
        std::string row;
        for (int32_t c = 0; c < board.size; ++c) {
            const WordBoard::WordTile& t = board.wordTiles[size_t(r * board.size + c)];
            row += t.hasLetter ? char(t.letter) : (t.used ? '#' : '.');
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace QuillmoorGames::WordGame::testing
