#include "display_tables.h"

#include "errors.h"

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

kvpropst::Session OpenTextSession(const Options &options) {
    try {
        return kvpropst::Session({options.language, KVX_ENCODING_UTF8, options.dateLocale});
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
