#pragma once

#include <string>

// The command line as the Windows entry receives it, for a process that starts elsewhere.
namespace shell {

// The command-line tail of a process started without wWinMain: argv[1..] as one wide string,
// each argument quoted where the Windows convention needs it. UTF-8 is decoded; a byte that
// is no part of valid UTF-8 becomes U+FFFD.
std::wstring CommandLineTail(int argc, const char* const* argv);

}  // namespace shell
