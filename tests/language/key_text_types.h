// What each language's key_texts.h gives: the texts a user of the language
// sees first, as the exported functions hand them out in UTF-8, and where
// its self-labelled texts put their values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kvpropst.h"

namespace language_test {

// Read from the records of language_test.cpp: a shooting record whose
// white balance is daylight, and a movie of 6.3 seconds at 15 frames per
// second taken on 3 April 2001 at 12:34:56, a date that the test locale
// leaves to the catalogue's template.
struct KeyTexts {
    // Names of shooting rows.
    std::string_view shootingMode;
    std::string_view shutterSpeed;
    std::string_view aperture;
    std::string_view flashExposureComp;
    std::string_view bracketing;
    std::string_view metering;
    std::string_view whiteBalance;
    std::string_view imageQuality;
    std::string_view redEye;
    std::string_view driveMode;
    std::string_view customFunction1;
    // Headings.
    std::string_view parameters;
    std::string_view customFunctions;
    // Mapped values.
    std::string_view evaluativeMetering;
    std::string_view daylight;
    std::string_view fineQuality;
    std::string_view continuousShooting;
    std::string_view customFunction1On;
    std::string_view contrastLow; // labels itself
    // The unit of the lens row.
    std::string_view millimetres;
    // Templates filled in: the movie rows and the date row.
    std::string_view movieLength;
    std::string_view frameRate;
    std::string_view dateFallback;
};

// Where the numbers of the movie rows begin, counted in bytes of the
// language's code page and codesets, which for these texts count alike:
// after `length` bytes in 1058, after `frameRate` in 1059. (The level words
// of 3301 to 3502 follow 24 in every language.)
struct MovieColumns {
    size_t length;
    size_t frameRate;
};

// A row name in the bytes of a POSIX codeset, as glibc names the codeset.
struct CodesetText {
    std::string_view codeset;
    std::string_view bytes;
};

// A row name in the bytes of the language's Windows code page
// (res/languages.txt gives it and the codesets), and in those of each
// codeset of its locales where they differ from the code page's.
struct CodePageText {
    KvxShootingRow row;
    std::string_view codePage;
    CodesetText otherCodesets[3] = {};
};

} // namespace language_test
