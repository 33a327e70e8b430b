// The built-in samples of the demo (the files in samples/).
#pragma once

#include <string_view>

namespace kvtool::samples {

#include "samples.inc"

} // namespace kvtool::samples
