// Every value map of both tables asked for keys it does not list: the key
// one past its largest key, one inside a gap between its keys where there
// is one, and 0 where it does not list 0 (the value of its end entry). The
// lookup must stop at the end entry and give no value.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "frame/display_row.h"
#include "imagedisplay/image_value_maps.h"
#include "sharedmaps/shared_maps.h"
#include "shooting/shooting_maps.h"

namespace kvx {
namespace {

struct MissingKeys {
    const char *map;
    std::span<const ValueMap> entries;
    std::vector<int32_t> keys;
};

const MissingKeys Cases[] = {
    // Shared by both tables.
    {"ShootingModeMap", ShootingModeMap, {115, 8, 49}},
    {"MeteringMap", MeteringMap, {6}},
    {"WhiteBalanceMap", WhiteBalanceMap, {15, 8}},
    {"ImageQualityMap", ImageQualityMap, {6, 0}},
    {"RedEyeMap", RedEyeMap, {7, 0}},
    {"DriveModeMap", DriveModeMap, {5}},
    {"SharpnessMap", SharpnessMap, {65536, 2}},
    {"SaturationMap", SaturationMap, {65536, 2}},
    {"CustomFunction1Map", CustomFunction1Map, {2}},
    {"CustomFunction2Map", CustomFunction2Map, {4}},
    {"CustomFunction3Map", CustomFunction3Map, {2}},
    {"CustomFunction4Map", CustomFunction4Map, {2}},
    {"CustomFunction5Map", CustomFunction5Map, {2}},
    {"CustomFunction6Map", CustomFunction6Map, {2}},
    {"CustomFunction7Map", CustomFunction7Map, {4}},
    {"CustomFunction8Map", CustomFunction8Map, {2}},
    {"CustomFunction9Map", CustomFunction9Map, {3}},
    {"CustomFunction10Map", CustomFunction10Map, {2}},
    {"CustomFunction11Map", CustomFunction11Map, {3}},
    {"CustomFunction12Map", CustomFunction12Map, {4}},
    {"CustomFunction13Map", CustomFunction13Map, {2}},
    // The shooting table's own.
    {"ShutterSpeedMap", ShutterSpeedMap, {153, 5, 0}},
    {"ApertureMap", ApertureMap, {113, 9, 0}},
    {"AfModeMap", AfModeMap, {101, 4}},
    {"ExposureCompMap", ExposureCompMap, {49, 1}},
    {"BracketMap", BracketMap, {25, 1}},
    {"FlashModeMap", FlashModeMap, {7}},
    {"ImageSizeMap", ImageSizeMap, {5}},
    {"FocusPointMap", FocusPointMap, {12293, 4097, 0}},
    {"ContrastMap", ContrastMap, {65537, 2}},
    {"BeepMap", BeepMap, {2}},
    // The image table's own.
    {"OffOnMap", OffOnMap, {2}},
    {"FlashFiredMap", FlashFiredMap, {2}},
    {"FlashTypeMap", FlashTypeMap, {4, 0}},
    {"CurtainSyncMap", CurtainSyncMap, {2}},
    {"ImageAfModeMap", ImageAfModeMap, {117, 4, 102}},
    {"AfPointMap", AfPointMap.entries, {8}},
    {"ImageContrastMap", ImageContrastMap, {65536, 2}},
};

// Each map is looked up in a copy followed by an entry that lists the key:
// in the library a map lacking its end entry is followed by padding that
// reads as one, so only the copy lets a lookup that runs past the end show.
constexpr int32_t PastTheEndId = 1;

TEST(ValueMaps, KeysTheyDoNotListGiveNoValue) {
    for (const MissingKeys &c : Cases) {
        for (int32_t key : c.keys) {
            std::vector<ValueMap> laidOut(c.entries.begin(), c.entries.end());
            laidOut.push_back({key, PastTheEndId});
            EXPECT_EQ(LookupValueId(laidOut.data(), key), NoId) << c.map << " key " << key;
        }
    }
}

} // namespace
} // namespace kvx
