#include "shell/CommandLine.h"

#include <string_view>

#include "fw/Utf8.h"

namespace shell {

namespace {

// Decodes one code point from the front of `bytes` and drops what it used; each byte that does
// not begin a well-formed sequence becomes U+FFFD on its own.
char32_t TakeCodePoint(std::string_view& bytes) {
    const fw::utf8::Piece piece = fw::utf8::Front(bytes, fw::utf8::IllFormed::ByteByByte);
    bytes.remove_prefix(piece.length);
    return piece.codePoint;
}

void AppendWide(std::wstring& out, char32_t c) {
    if constexpr (sizeof(wchar_t) >= 4) {
        out.push_back(static_cast<wchar_t>(c));
    } else if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(c));
    }
}

// Quotes an argument the way the Windows runtime splits a command line apart again: blanks
// and quotes need quoting, and backslashes double only before a quote.
void AppendArgument(std::wstring& out, std::string_view argument) {
    const bool quote = argument.empty() || argument.find_first_of(" \t\n\v\"") != argument.npos;
    if (!quote) {
        while (!argument.empty()) AppendWide(out, TakeCodePoint(argument));
        return;
    }
    out.push_back(L'"');
    std::size_t backslashes = 0;
    while (!argument.empty()) {
        const char32_t c = TakeCodePoint(argument);
        if (c == U'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == U'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        AppendWide(out, c);
    }
    out.append(2 * backslashes, L'\\');
    out.push_back(L'"');
}

}  // namespace

std::wstring CommandLineTail(int argc, const char* const* argv) {
    std::wstring tail;
    for (int i = 1; i < argc && argv[i]; ++i) {
        if (i > 1) tail.push_back(L' ');
        AppendArgument(tail, argv[i]);
    }
    return tail;
}

}  // namespace shell
