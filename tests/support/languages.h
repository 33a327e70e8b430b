// The languages of the catalogues the library carries, as KvxGetLanguages
// lists them: the build's first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kvpropst.h"

namespace kvx::testing {

inline std::vector<std::string> CarriedLanguages() {
    std::vector<std::string> languages;
    std::string_view list = KvxGetLanguages();
    while (!list.empty()) {
        const size_t blank = list.find(' ');
        languages.emplace_back(list.substr(0, blank));
        list = blank == std::string_view::npos ? std::string_view{} : list.substr(blank + 1);
    }
    return languages;
}

} // namespace kvx::testing
