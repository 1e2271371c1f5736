#pragma once

#include <cstddef>
#include <string_view>

// The one reading of UTF-8 in the program. Well formed is what the Unicode standard calls so:
// no overlong form, no surrogate, nothing past U+10FFFF, no sequence cut short. What becomes
// of the other bytes is each reader's own choice, made where it reads. Needs no Qt, so the
// poem table and the picture tool use it without the framework.
namespace fw::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

// How much one ill-formed piece takes.
enum class IllFormed {
    // Every byte that does not begin a well-formed sequence is a piece of its own.
    ByteByByte,
    // The start of a well-formed sequence, cut short, is one piece; a byte that can begin no
    // sequence is a piece of its own.
    MaximalSubpart,
};

struct Piece {
    char32_t codePoint = kReplacement;  // kReplacement for an ill-formed piece
    std::size_t length = 0;             // in bytes; at least 1 but for an empty text
    bool wellFormed = false;
};

// The piece at the front of `text`; an empty text gives a piece of length 0. Reads nothing
// past the text.
Piece Front(std::string_view text, IllFormed illFormed);

// The offset of the first byte that does not begin a well-formed sequence, or npos when the
// whole text is well formed.
std::size_t FirstIllFormed(std::string_view text);

}  // namespace fw::utf8
