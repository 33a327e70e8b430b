// The tool's binary record files (--record-out, `image`, `shooting`): a
// record's bytes in the layout of kvpropst.h with every integer
// little-endian, on every host, so that a file made on one machine reads
// the same on another. The records in memory hold their integers in the
// host's order, which on a big-endian host is swapped field by field.
#pragma once

#include "kvpropst.h"

#include <string>
#include <string_view>

namespace kvtool {

std::string RecordFileBytes(const ShootingPrm &record);
std::string RecordFileBytes(const ImageProp &record);

// From the first sizeof(record) bytes, which the caller has checked are there.
void RecordFromFileBytes(std::string_view bytes, ShootingPrm &record);
void RecordFromFileBytes(std::string_view bytes, ImageProp &record);

} // namespace kvtool
