// Narrow texts as the terminal may show them: a record's texts, and the
// names in a message, cannot steer or reorder what it shows.
#pragma once

#include <string>
#include <string_view>

namespace kvtool {

// The text with each control character but those in `kept` written as
// "\x1b", each bidirectional control as "\u202e" and each byte that is no
// character of the narrow encoding as "\xff".
std::string Visible(std::string_view narrow, std::string_view kept = {});

} // namespace kvtool
