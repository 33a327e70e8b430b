// The library's display tables as the tool reads them: through a session,
// so that every row has its ids, with the texts the nine functions give.
#pragma once

#include "table_output.h"

#include "kvpropst.hpp"

#include <string>
#include <vector>

namespace kvtool {

// The languages the library carries, the build's first (KvxGetLanguages).
std::vector<std::string> CarriedLanguages();

// A session in the options' language ("" = the build's) with the dates of
// their date locale (none = the user's), whose texts are UTF-8, as the rest
// of the tool reads and writes them. Throws BadInput when the library
// cannot open one.
kvpropst::Session OpenTextSession(const Options &options);

// The rows --all asks for: every row, else those with a text.
kvpropst::RowSelection Selection(const Options &options);

TableOutput ShootingTable(kvpropst::Session &session, const ShootingPrm &record,
                          kvpropst::RowSelection selection, std::string title = {});
TableOutput ImageTable(kvpropst::Session &session, const ImageProp &record,
                       kvpropst::RowSelection selection, std::string title = {});

} // namespace kvtool
