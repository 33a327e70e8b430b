// The mark of a 16-bit record field that holds no value.
#pragma once

#include <cstdint>

#include "kvpropst.h"

namespace kvx {

inline constexpr uint16_t None16 = KVX_NONE16;

} // namespace kvx
