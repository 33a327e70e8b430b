// The narrow encoding in which POSIX builds hand out catalogue texts.
#pragma once

#include <string_view>

namespace kvx::platform {

enum class TextEncoding {
    Utf8,   // every codeset but the ones below, "C" included
    Latin1, // ISO-8859-1 and CP1252
    Latin9, // ISO-8859-15
};

// The encoding that an LC_CTYPE codeset name calls for.
TextEncoding EncodingForCodeset(std::string_view codeset);

// The encoding of the user's LC_CTYPE, read from the environment without
// touching the process's locale.
TextEncoding DetectTextEncoding();

// The encoding in use: detected once at load.
TextEncoding CurrentTextEncoding();

} // namespace kvx::platform
