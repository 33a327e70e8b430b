/*
 * Opens the library session whose texts are UTF-8 and wraps the rows it returns as titled tables.
 * OpenTextSession falls back to other date formats when the user's cannot be converted, and turns
 * a final failure into BadInput. The table functions need a session that is already open.
 */
#include "display_tables.h"

#include "errors.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace kvtool {

std::vector<std::string> CarriedLanguages() {
    std::istringstream list(KvxGetLanguages());
    std::vector<std::string> languages;
    for (std::string code; list >> code;)
        languages.push_back(code);
    return languages;
}

namespace {

// The locale of LC_TIME, by the C library's rule: the first of these set.
std::string TimeLocaleName() {
    for (const char *name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char *value = std::getenv(name);
        // A variable that is set but empty counts as unset: with LC_ALL="" and LC_TIME=de_DE the
        // result is "de_DE".
        if (value != nullptr && *value != '\0')
            return value;
    }
    return "C";
}

// The same locale in UTF-8: "ru_RU.UTF-8" for "ru_RU.KOI8-R".
std::string Utf8Twin(const std::string &locale) {
    const size_t modifier = locale.find('@');
    // Cuts at the dot or the '@', whichever comes first, and puts the modifier back after the new
    // codeset: "de_DE@euro" becomes "de_DE.UTF-8@euro".
    const std::string base = locale.substr(0, std::min(locale.find('.'), modifier));
    return base + ".UTF-8" + (modifier == std::string::npos ? "" : locale.substr(modifier));
}

} // namespace

kvpropst::Session OpenTextSession(const Options &options) {
    try {
        // The inner try chooses the fallback. Whatever its handlers throw, the last attempt
        // included, reaches the outer one and becomes BadInput.
        try {
            return kvpropst::Session({options.language, KVX_ENCODING_UTF8, options.dateLocale});
        } catch (const kvpropst::Error &error) {
            // The C library may have no converter of LC_TIME's dates to
            // UTF-8: the same formats in UTF-8 then, or else the C locale's.
            if (error.code() != KVX_ERROR_CODESET || options.dateLocale)
                throw;
            try {
                return kvpropst::Session(
                    {options.language, KVX_ENCODING_UTF8, Utf8Twin(TimeLocaleName())});
            } catch (const kvpropst::Error &) {
                return kvpropst::Session({options.language, KVX_ENCODING_UTF8, "C"});
            }
        }
    } catch (const kvpropst::Error &error) {
        std::string what = error.what();
        constexpr std::string_view prefix = "kvpropst: ";
        if (what.starts_with(prefix))
            what.erase(0, prefix.size());
        throw BadInput("cannot open a session of the library: " + what);
    }
}

kvpropst::RowSelection Selection(const Options &options) {
    return options.all ? kvpropst::RowSelection::All : kvpropst::RowSelection::WithText;
}

TableOutput ShootingTable(kvpropst::Session &session, const ShootingPrm &record,
                          kvpropst::RowSelection selection, std::string title) {
    return {"shooting", std::move(title), session.ShootingRows(record, selection)};
}

TableOutput ImageTable(kvpropst::Session &session, const ImageProp &record,
                       kvpropst::RowSelection selection, std::string title) {
    return {"image", std::move(title), session.ImagePropRows(record, selection)};
}

} // namespace kvtool
