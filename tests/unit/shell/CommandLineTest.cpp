// The command line a process started off Windows hands to the Windows entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace {

// Checks that shell::CommandLineTail turns an argc/argv pair into the wide string a Windows entry
// receives after the program name. The cases pin down three things: arguments are joined by single
// spaces, empty arguments and ones with spaces or quotes are quoted, and UTF-8 is decoded with
// ill-formed bytes turned into U+FFFD.
struct TailCase {
    std::vector<const char*> argv;  // argv[0] is the program
    // The expected tail, without the program name; a lone program name gives the empty string.
    std::wstring tail;
};

TEST(CommandLineTail, JoinsTheArgumentsAsTheWindowsEntryWouldReceiveThem) {
    const TailCase cases[] = {
        {{"ukisomi"}, L""},
        {{"ukisomi", "a"}, L"a"},
        {{"ukisomi", "a", "b"}, L"a b"},
        {{"ukisomi", "two words"}, L"\"two words\""},
        {{"ukisomi", ""}, L"\"\""},
        {{"ukisomi", "say \"hi\""}, L"\"say \\\"hi\\\"\""},
        {{"ukisomi", "C:\\dir\\"}, L"C:\\dir\\"},
        {{"ukisomi", "C:\\my dir\\"}, L"\"C:\\my dir\\\\\""},
        {{"ukisomi", "a\\\\\"b"}, L"\"a\\\\\\\\\\\"b\""},
        {{"ukisomi", "かるた", "百人一首"}, L"かるた 百人一首"},
        {{"ukisomi", "\xF0\x9F\x8E\xB4"}, L"\U0001F3B4"},
        // The edges of the well-formed ranges.
        {{"ukisomi", "\xC2\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
         L"\u0080\uD7FF\uE000\U00010000\U0010FFFF"},
    };
    for (const TailCase& c : cases) {
        // The first case holds only the program name, so its trace reads (none).
        SCOPED_TRACE(c.argv.size() > 1 ? c.argv[1] : "(none)");
        EXPECT_EQ(shell::CommandLineTail(static_cast<int>(c.argv.size()), c.argv.data()), c.tail);
    }
}

TEST(CommandLineTail, BytesThatAreNoValidUtf8BecomeReplacementCharacters) {
    // Each byte of an ill-formed sequence becomes its own U+FFFD: a three-byte lead cut after two
    // bytes gives two, and a byte that cannot continue the sequence, like the A in the sixth case,
    // is kept as it is.
    const TailCase cases[] = {
        {{"ukisomi", "a\xFFz"}, L"a\uFFFDz"},
        {{"ukisomi", "\xE3\x81"}, L"\uFFFD\uFFFD"},                      // cut short
        {{"ukisomi", "\xC0\xAF"}, L"\uFFFD\uFFFD"},                      // overlong
        {{"ukisomi", "\xED\xA0\x80"}, L"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {{"ukisomi", "\xF4\x90\x80\x80"}, L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {{"ukisomi", "\xE3\x41"}, L"\uFFFDA"},
        {{"ukisomi", "\x80\xBF"}, L"\uFFFD\uFFFD"},                      // stray
        {{"ukisomi", "\xF0\x9F\x8E"}, L"\uFFFD\uFFFD\uFFFD"},            // cut short
        {{"ukisomi", "\xE0\x80\xAF"}, L"\uFFFD\uFFFD\uFFFD"},            // overlong
        {{"ukisomi", "\xF0\x80\x80\xAF"}, L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong
        {{"ukisomi", "\xED\xBF\xBF"}, L"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {{"ukisomi", "\xF5\x80\x80\x80"}, L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond
        {{"ukisomi", "a b\xFE"}, L"\"a b\uFFFD\""},                      // quoted all the same
    };
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.argv[1]);
        EXPECT_EQ(shell::CommandLineTail(static_cast<int>(c.argv.size()), c.argv.data()), c.tail);
    }
}

}  // namespace
