// Between the tool's texts and the terminal.
//
// Every text the tool holds is UTF-8: the library's, which its sessions
// give in UTF-8, the records', whose texts JSON gives and --record-out
// writes in UTF-8, and its own. JSON, CSV and the batch are written so.
// The table format and messages go to the terminal in its codeset: on
// POSIX LC_CTYPE's, through iconv, for every codeset it knows (UTF-8 where
// it knows none, and for the C locale, as the library takes it); on
// Windows the console's code page, or the ANSI one when the output is no
// console.
#pragma once

#include <string>
#include <string_view>

namespace kvtool {

// Reads the terminal's codeset and opens its converters; called once at
// start, before any other call here. The converters serve one thread at a
// time: only the main thread writes tables and messages.
void InitTerminalText();

// Whether the terminal's codeset holds the character.
bool TerminalShows(char32_t code);

// A UTF-8 text in the terminal's codeset. Each character should be one
// that TerminalShows; another is written as Visible writes it.
std::string ToTerminal(std::string_view utf8);

// A text of the system (a file name as the command line gives it: POSIX
// LC_CTYPE's codeset, Windows' ANSI code page) in UTF-8; bytes that are
// no character of the codeset stay as they are.
std::string SystemToUtf8(std::string_view text);

} // namespace kvtool
