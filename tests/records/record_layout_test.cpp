// The description of the records is kvpropst.h's,
// made by common/generate_records.py from common/records.json: edit those.
#include "kvpropst.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// clang-format off
namespace {

// A field of `Count` elements (a text always an array), of that type.
template <typename Member, typename Element, size_t Count>
constexpr bool IsArrayOf = std::is_same_v<std::remove_all_extents_t<Member>, Element> &&
    sizeof(Member) == sizeof(Element) * Count &&
    (Count > 1 || std::is_same_v<Element, char>) == std::is_array_v<Member>;

// An entry is 2 + 2 + 6 = 10 bytes, and that size is also the stride of the entries in
// ShootingPrm::CustomFunc, so a change here moves what follows the array there.
static_assert(sizeof(KvxCustomFuncEntry) == 10);
static_assert(offsetof(KvxCustomFuncEntry, Number) == 0);
// For one uint16_t the size test is 2 == 2 * 1 and the array test is false == false, so a plain
// member passes. Declaring it uint16_t[1] would keep the size and the offset but fail here,
// because a count of 1 demands a scalar for types other than char.
static_assert(IsArrayOf<decltype(KvxCustomFuncEntry::Number), uint16_t, 1>);
static_assert(offsetof(KvxCustomFuncEntry, Setting) == 2);
static_assert(IsArrayOf<decltype(KvxCustomFuncEntry::Setting), uint16_t, 1>);
static_assert(offsetof(KvxCustomFuncEntry, Unused) == 4);
static_assert(IsArrayOf<decltype(KvxCustomFuncEntry::Unused), uint8_t, 6>);

// Each offset below equals the previous offset plus the previous field's size, up to BodyNumber at
// 328 + 4 = 332, so the record has no unnamed padding. The memcmp in the test further down relies
// on that, since padding bytes would be compared too. A field inserted anywhere shifts the offsets
// after it.
static_assert(sizeof(ShootingPrm) == 332);
static_assert(offsetof(ShootingPrm, ModelName) == 0);
static_assert(IsArrayOf<decltype(ShootingPrm::ModelName), char, 64>);
// The number in a reserved field's name here is its offset, so moving one means renaming it as
// well. Naming the gaps gives their bytes a defined place instead of leaving them to the
// compiler's alignment.
static_assert(offsetof(ShootingPrm, Reserved64) == 64);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved64), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, ImageQuality) == 65);
static_assert(IsArrayOf<decltype(ShootingPrm::ImageQuality), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, RecordingFormat) == 66);
static_assert(IsArrayOf<decltype(ShootingPrm::RecordingFormat), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, ImageSize) == 67);
static_assert(IsArrayOf<decltype(ShootingPrm::ImageSize), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, Reserved68) == 68);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved68), uint8_t, 2>);
static_assert(offsetof(ShootingPrm, FlashMode) == 70);
static_assert(IsArrayOf<decltype(ShootingPrm::FlashMode), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, Beep) == 71);
static_assert(IsArrayOf<decltype(ShootingPrm::Beep), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, ExposureMode) == 72);
static_assert(IsArrayOf<decltype(ShootingPrm::ExposureMode), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, SceneMode) == 73);
static_assert(IsArrayOf<decltype(ShootingPrm::SceneMode), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, DriveMode) == 74);
static_assert(IsArrayOf<decltype(ShootingPrm::DriveMode), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, Reserved75) == 75);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved75), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, MeteringMode) == 76);
static_assert(IsArrayOf<decltype(ShootingPrm::MeteringMode), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, Reserved77) == 77);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved77), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, FocusPoint) == 78);
static_assert(IsArrayOf<decltype(ShootingPrm::FocusPoint), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, WhiteBalance) == 80);
static_assert(IsArrayOf<decltype(ShootingPrm::WhiteBalance), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, Reserved81) == 81);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved81), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, AfMode) == 82);
static_assert(IsArrayOf<decltype(ShootingPrm::AfMode), uint8_t, 1>);
// Five named bytes, 83 to 87, bring the next uint16_t to the even offset 88. Shortening the gap by
// one would let default alignment hide the change behind a padding byte, which the count of 5
// catches.
static_assert(offsetof(ShootingPrm, Reserved83) == 83);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved83), uint8_t, 5>);
static_assert(offsetof(ShootingPrm, ParameterSelector) == 88);
static_assert(IsArrayOf<decltype(ShootingPrm::ParameterSelector), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, Reserved90) == 90);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved90), uint8_t, 2>);
static_assert(offsetof(ShootingPrm, ApertureCode) == 92);
static_assert(IsArrayOf<decltype(ShootingPrm::ApertureCode), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, ShutterSpeedCode) == 94);
static_assert(IsArrayOf<decltype(ShootingPrm::ShutterSpeedCode), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, ExposureComp) == 96);
static_assert(IsArrayOf<decltype(ShootingPrm::ExposureComp), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, FlashExposureComp) == 97);
static_assert(IsArrayOf<decltype(ShootingPrm::FlashExposureComp), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, Bracketing) == 98);
static_assert(IsArrayOf<decltype(ShootingPrm::Bracketing), uint8_t, 1>);
static_assert(offsetof(ShootingPrm, Reserved99) == 99);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved99), uint8_t, 5>);
static_assert(offsetof(ShootingPrm, FocalLength) == 104);
static_assert(IsArrayOf<decltype(ShootingPrm::FocalLength), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, LensFocalEnd1) == 106);
static_assert(IsArrayOf<decltype(ShootingPrm::LensFocalEnd1), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, LensFocalEnd2) == 108);
static_assert(IsArrayOf<decltype(ShootingPrm::LensFocalEnd2), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, FocalUnitsPerMm) == 110);
static_assert(IsArrayOf<decltype(ShootingPrm::FocalUnitsPerMm), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, Reserved112) == 112);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved112), uint8_t, 2>);
// Thirteen entries of 10 bytes fill 114 to 243, so the next field starts at 244. If the entry
// grew, the IsArrayOf line would still hold because both sides of its size test scale together;
// the entry's own sizeof and the offset of LastCustomFuncNumber are what catch it.
static_assert(offsetof(ShootingPrm, CustomFunc) == 114);
static_assert(IsArrayOf<decltype(ShootingPrm::CustomFunc), KvxCustomFuncEntry, 13>);
static_assert(offsetof(ShootingPrm, LastCustomFuncNumber) == 244);
static_assert(IsArrayOf<decltype(ShootingPrm::LastCustomFuncNumber), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, LastCustomFuncSetting) == 246);
static_assert(IsArrayOf<decltype(ShootingPrm::LastCustomFuncSetting), uint16_t, 1>);
static_assert(offsetof(ShootingPrm, Reserved248) == 248);
static_assert(IsArrayOf<decltype(ShootingPrm::Reserved248), uint8_t, 4>);
// Contrast, Sharpness and Saturation are signed 32-bit values here but uint16_t in ImageProp. Code
// that moves a value from one record to the other therefore narrows it: -1 would arrive as 65535.
static_assert(offsetof(ShootingPrm, Contrast) == 252);
static_assert(IsArrayOf<decltype(ShootingPrm::Contrast), int32_t, 1>);
static_assert(offsetof(ShootingPrm, Sharpness) == 256);
static_assert(IsArrayOf<decltype(ShootingPrm::Sharpness), int32_t, 1>);
static_assert(offsetof(ShootingPrm, Saturation) == 260);
static_assert(IsArrayOf<decltype(ShootingPrm::Saturation), int32_t, 1>);
static_assert(offsetof(ShootingPrm, OwnerName) == 264);
static_assert(IsArrayOf<decltype(ShootingPrm::OwnerName), char, 64>);
// The 64 characters from 264 end at 328, a multiple of four, so this uint32_t is naturally
// aligned.
static_assert(offsetof(ShootingPrm, BodyNumber) == 328);
static_assert(IsArrayOf<decltype(ShootingPrm::BodyNumber), uint32_t, 1>);

// The fields are contiguous here as well, from the first text at 0 to Landscape at 1194 + 2 =
// 1196, which the byte comparison of the second test needs.
static_assert(sizeof(ImageProp) == 1196);
static_assert(offsetof(ImageProp, Reserved) == 0);
static_assert(IsArrayOf<decltype(ImageProp::Reserved), char, 260>);
static_assert(offsetof(ImageProp, AltFileName) == 260);
static_assert(IsArrayOf<decltype(ImageProp::AltFileName), char, 260>);
static_assert(offsetof(ImageProp, FileName) == 520);
static_assert(IsArrayOf<decltype(ImageProp::FileName), char, 260>);
static_assert(offsetof(ImageProp, ModelName) == 780);
static_assert(IsArrayOf<decltype(ImageProp::ModelName), char, 64>);
static_assert(offsetof(ImageProp, ShotTime) == 844);
static_assert(IsArrayOf<decltype(ImageProp::ShotTime), int32_t, 1>);
static_assert(offsetof(ImageProp, ShootingMode) == 848);
static_assert(IsArrayOf<decltype(ImageProp::ShootingMode), uint16_t, 1>);
static_assert(offsetof(ImageProp, TvString) == 850);
static_assert(IsArrayOf<decltype(ImageProp::TvString), char, 32>);
static_assert(offsetof(ImageProp, AvString) == 882);
static_assert(IsArrayOf<decltype(ImageProp::AvString), char, 32>);
static_assert(offsetof(ImageProp, MeteringMode) == 914);
static_assert(IsArrayOf<decltype(ImageProp::MeteringMode), uint16_t, 1>);
static_assert(offsetof(ImageProp, ExpCompString) == 916);
static_assert(IsArrayOf<decltype(ImageProp::ExpCompString), char, 32>);
static_assert(offsetof(ImageProp, BracketString) == 948);
static_assert(IsArrayOf<decltype(ImageProp::BracketString), char, 32>);
static_assert(offsetof(ImageProp, IsoKind) == 980);
static_assert(IsArrayOf<decltype(ImageProp::IsoKind), uint32_t, 1>);
static_assert(offsetof(ImageProp, Iso) == 984);
static_assert(IsArrayOf<decltype(ImageProp::Iso), uint16_t, 1>);
// The "To" pair comes before the "From" pair, and the divisor of the digital zoom further down
// before its dividend. These neighbours share one type and size, so swapping them would pass every
// sizeof and IsArrayOf check; the offsets alone pin the order.
static_assert(offsetof(ImageProp, LensToWhole) == 986);
static_assert(IsArrayOf<decltype(ImageProp::LensToWhole), uint16_t, 1>);
static_assert(offsetof(ImageProp, LensToTenths) == 988);
static_assert(IsArrayOf<decltype(ImageProp::LensToTenths), uint16_t, 1>);
static_assert(offsetof(ImageProp, LensFromWhole) == 990);
static_assert(IsArrayOf<decltype(ImageProp::LensFromWhole), uint16_t, 1>);
static_assert(offsetof(ImageProp, LensFromTenths) == 992);
static_assert(IsArrayOf<decltype(ImageProp::LensFromTenths), uint16_t, 1>);
static_assert(offsetof(ImageProp, FocalWhole) == 994);
static_assert(IsArrayOf<decltype(ImageProp::FocalWhole), uint16_t, 1>);
static_assert(offsetof(ImageProp, FocalTenths) == 996);
static_assert(IsArrayOf<decltype(ImageProp::FocalTenths), uint16_t, 1>);
static_assert(offsetof(ImageProp, DigitalZoomMode) == 998);
static_assert(IsArrayOf<decltype(ImageProp::DigitalZoomMode), uint16_t, 1>);
static_assert(offsetof(ImageProp, DigitalZoomDivisor) == 1000);
static_assert(IsArrayOf<decltype(ImageProp::DigitalZoomDivisor), uint16_t, 1>);
static_assert(offsetof(ImageProp, DigitalZoomDividend) == 1002);
static_assert(IsArrayOf<decltype(ImageProp::DigitalZoomDividend), uint16_t, 1>);
static_assert(offsetof(ImageProp, ImageWidth) == 1004);
static_assert(IsArrayOf<decltype(ImageProp::ImageWidth), uint16_t, 1>);
static_assert(offsetof(ImageProp, ImageHeight) == 1006);
static_assert(IsArrayOf<decltype(ImageProp::ImageHeight), uint16_t, 1>);
static_assert(offsetof(ImageProp, ImageQuality) == 1008);
static_assert(IsArrayOf<decltype(ImageProp::ImageQuality), uint16_t, 1>);
static_assert(offsetof(ImageProp, FlashFired) == 1010);
static_assert(IsArrayOf<decltype(ImageProp::FlashFired), uint16_t, 1>);
static_assert(offsetof(ImageProp, FlashCompString) == 1012);
static_assert(IsArrayOf<decltype(ImageProp::FlashCompString), char, 32>);
static_assert(offsetof(ImageProp, FlashMode) == 1044);
static_assert(IsArrayOf<decltype(ImageProp::FlashMode), uint16_t, 1>);
static_assert(offsetof(ImageProp, FlashSync) == 1046);
static_assert(IsArrayOf<decltype(ImageProp::FlashSync), uint16_t, 1>);
static_assert(offsetof(ImageProp, WhiteBalance) == 1048);
static_assert(IsArrayOf<decltype(ImageProp::WhiteBalance), uint16_t, 1>);
// 1050 is not a multiple of four, so this uint32_t keeps its place only while the record is packed
// to two bytes or less. With default alignment it would move to 1052 and push the fields after it
// along. A uint32_t pointer to it may be misaligned, so copy the value instead.
static_assert(offsetof(ImageProp, AfModeKind) == 1050);
static_assert(IsArrayOf<decltype(ImageProp::AfModeKind), uint32_t, 1>);
static_assert(offsetof(ImageProp, AfMode) == 1054);
static_assert(IsArrayOf<decltype(ImageProp::AfMode), uint16_t, 1>);
static_assert(offsetof(ImageProp, AfPoint) == 1056);
static_assert(IsArrayOf<decltype(ImageProp::AfPoint), uint16_t, 1>);
static_assert(offsetof(ImageProp, Contrast) == 1058);
static_assert(IsArrayOf<decltype(ImageProp::Contrast), uint16_t, 1>);
static_assert(offsetof(ImageProp, Sharpness) == 1060);
static_assert(IsArrayOf<decltype(ImageProp::Sharpness), uint16_t, 1>);
static_assert(offsetof(ImageProp, Saturation) == 1062);
static_assert(IsArrayOf<decltype(ImageProp::Saturation), uint16_t, 1>);
static_assert(offsetof(ImageProp, FileSize) == 1064);
static_assert(IsArrayOf<decltype(ImageProp::FileSize), uint32_t, 1>);
// int32_t and uint32_t have the same size, so the type comparison is what keeps this field signed.
// The value -1 that marks it as not given depends on it.
static_assert(offsetof(ImageProp, SerialNumber) == 1068);
static_assert(IsArrayOf<decltype(ImageProp::SerialNumber), int32_t, 1>);
static_assert(offsetof(ImageProp, DirNumber) == 1072);
static_assert(IsArrayOf<decltype(ImageProp::DirNumber), uint16_t, 1>);
static_assert(offsetof(ImageProp, FileNumber) == 1074);
static_assert(IsArrayOf<decltype(ImageProp::FileNumber), uint16_t, 1>);
static_assert(offsetof(ImageProp, CustomFuncHeading) == 1076);
static_assert(IsArrayOf<decltype(ImageProp::CustomFuncHeading), uint16_t, 1>);
// The elements are bare uint16_t values, unlike the 10-byte entries of the same name in
// ShootingPrm. Thirteen of them take 26 bytes, 1078 to 1103, so a block copy between the two
// arrays would scramble them.
static_assert(offsetof(ImageProp, CustomFunc) == 1078);
static_assert(IsArrayOf<decltype(ImageProp::CustomFunc), uint16_t, 13>);
static_assert(offsetof(ImageProp, DriveMode) == 1104);
static_assert(IsArrayOf<decltype(ImageProp::DriveMode), uint16_t, 1>);
static_assert(offsetof(ImageProp, OwnerName) == 1106);
static_assert(IsArrayOf<decltype(ImageProp::OwnerName), char, 64>);
// 1106 + 64 = 1170 is the second place where a uint32_t is off a four-byte boundary, and
// BodyNumber at 1174 follows it there. Both depend on the same packing as AfModeKind.
static_assert(offsetof(ImageProp, HasBodyNumber) == 1170);
static_assert(IsArrayOf<decltype(ImageProp::HasBodyNumber), uint32_t, 1>);
static_assert(offsetof(ImageProp, BodyNumber) == 1174);
static_assert(IsArrayOf<decltype(ImageProp::BodyNumber), uint32_t, 1>);
static_assert(offsetof(ImageProp, ImageStabilizer) == 1178);
static_assert(IsArrayOf<decltype(ImageProp::ImageStabilizer), uint16_t, 1>);
static_assert(offsetof(ImageProp, IsMovie) == 1180);
static_assert(IsArrayOf<decltype(ImageProp::IsMovie), uint32_t, 1>);
static_assert(offsetof(ImageProp, MovieSeconds) == 1184);
static_assert(IsArrayOf<decltype(ImageProp::MovieSeconds), uint16_t, 1>);
static_assert(offsetof(ImageProp, MovieTenths) == 1186);
static_assert(IsArrayOf<decltype(ImageProp::MovieTenths), uint16_t, 1>);
static_assert(offsetof(ImageProp, FrameRate) == 1188);
static_assert(IsArrayOf<decltype(ImageProp::FrameRate), uint16_t, 1>);
static_assert(offsetof(ImageProp, FlashType) == 1190);
static_assert(IsArrayOf<decltype(ImageProp::FlashType), uint16_t, 1>);
static_assert(offsetof(ImageProp, Macro) == 1192);
static_assert(IsArrayOf<decltype(ImageProp::Macro), uint16_t, 1>);
static_assert(offsetof(ImageProp, Landscape) == 1194);
static_assert(IsArrayOf<decltype(ImageProp::Landscape), uint16_t, 1>);

// 4 + 4 + 64 = 72 bytes, with the three fields typed as their namesakes in ImageProp are.
static_assert(sizeof(ShotRecord) == 72);
static_assert(offsetof(ShotRecord, ShotTime) == 0);
static_assert(IsArrayOf<decltype(ShotRecord::ShotTime), int32_t, 1>);
static_assert(offsetof(ShotRecord, SerialNumber) == 4);
static_assert(IsArrayOf<decltype(ShotRecord::SerialNumber), int32_t, 1>);
static_assert(offsetof(ShotRecord, OwnerName) == 8);
static_assert(IsArrayOf<decltype(ShotRecord::OwnerName), char, 64>);

// Four floats take 16 bytes, then 2 + 1 + 1 make 20. Without Reserved19 the size would still be 20
// under default alignment, but the last byte would be unnamed padding.
static_assert(sizeof(ExposureRecord) == 20);
static_assert(offsetof(ExposureRecord, Av) == 0);
static_assert(IsArrayOf<decltype(ExposureRecord::Av), float, 1>);
static_assert(offsetof(ExposureRecord, Tv) == 4);
static_assert(IsArrayOf<decltype(ExposureRecord::Tv), float, 1>);
static_assert(offsetof(ExposureRecord, ExpComp) == 8);
static_assert(IsArrayOf<decltype(ExposureRecord::ExpComp), float, 1>);
static_assert(offsetof(ExposureRecord, FlashValue) == 12);
static_assert(IsArrayOf<decltype(ExposureRecord::FlashValue), float, 1>);
static_assert(offsetof(ExposureRecord, SelfTimer) == 16);
static_assert(IsArrayOf<decltype(ExposureRecord::SelfTimer), uint16_t, 1>);
static_assert(offsetof(ExposureRecord, MacroFlag) == 18);
static_assert(IsArrayOf<decltype(ExposureRecord::MacroFlag), uint8_t, 1>);
static_assert(offsetof(ExposureRecord, Reserved19) == 19);
static_assert(IsArrayOf<decltype(ExposureRecord::Reserved19), uint8_t, 1>);

// An odd size with uint16_t members is possible only with one-byte packing: default alignment
// would round it up to an even number. Records laid end to end would then start at 0, 57, 114, so
// every second one lies at an odd address.
static_assert(sizeof(ImageRecord) == 57);
static_assert(offsetof(ImageRecord, Reserved0) == 0);
static_assert(IsArrayOf<decltype(ImageRecord::Reserved0), uint8_t, 32>);
static_assert(offsetof(ImageRecord, Kind) == 32);
static_assert(IsArrayOf<decltype(ImageRecord::Kind), uint8_t, 1>);
static_assert(offsetof(ImageRecord, Reserved33) == 33);
static_assert(IsArrayOf<decltype(ImageRecord::Reserved33), uint8_t, 20>);
// Width and Height sit at the odd offsets 53 and 55. Taking a uint16_t pointer or reference to
// them is unsafe on strict-alignment machines; read them by value through the record or with
// memcpy.
static_assert(offsetof(ImageRecord, Width) == 53);
static_assert(IsArrayOf<decltype(ImageRecord::Width), uint16_t, 1>);
static_assert(offsetof(ImageRecord, Height) == 55);
static_assert(IsArrayOf<decltype(ImageRecord::Height), uint16_t, 1>);

static_assert(sizeof(MovieRecord) == 52);
static_assert(offsetof(MovieRecord, Reserved0) == 0);
static_assert(IsArrayOf<decltype(MovieRecord::Reserved0), uint8_t, 32>);
// Kind is at byte 32 in both ImageRecord and MovieRecord, but Width is at 53 in one and 36 in the
// other. The byte can be read the same way in either, the dimensions cannot.
static_assert(offsetof(MovieRecord, Kind) == 32);
static_assert(IsArrayOf<decltype(MovieRecord::Kind), uint8_t, 1>);
static_assert(offsetof(MovieRecord, Reserved33) == 33);
static_assert(IsArrayOf<decltype(MovieRecord::Reserved33), uint8_t, 3>);
static_assert(offsetof(MovieRecord, Width) == 36);
static_assert(IsArrayOf<decltype(MovieRecord::Width), uint16_t, 1>);
static_assert(offsetof(MovieRecord, Height) == 38);
static_assert(IsArrayOf<decltype(MovieRecord::Height), uint16_t, 1>);
static_assert(offsetof(MovieRecord, Reserved40) == 40);
static_assert(IsArrayOf<decltype(MovieRecord::Reserved40), uint8_t, 8>);
static_assert(offsetof(MovieRecord, FrameRate) == 48);
static_assert(IsArrayOf<decltype(MovieRecord::FrameRate), uint16_t, 1>);
static_assert(offsetof(MovieRecord, FrameCount) == 50);
static_assert(IsArrayOf<decltype(MovieRecord::FrameCount), uint16_t, 1>);

// sizeof may name a non-static member without an object because its operand is not evaluated. The
// result is the whole array in bytes, so a changed text length has to be changed here and in the
// field's IsArrayOf line.
static_assert(sizeof(ImageProp::ModelName) == 64);
static_assert(sizeof(ImageProp::FileName) == 260);
static_assert(sizeof(ImageProp::FileName) == 260);
static_assert(sizeof(ImageProp::FileName) == 260);

// Builds the empty record by hand, field by field, and demands that KvxInitShootingPrm writes the
// same 332 bytes. A default changed in the library or in the description alone makes the two
// differ.
TEST(RecordDescription, NotGivenShootingPrmIsKvxInitShootingPrm) {
    ShootingPrm described;
    // Fields not assigned below are expected to be zero, reserved bytes included.
    std::memset(&described, 0, sizeof described);
    // The marks are the largest value of each field's type: 255 in a uint8_t, 65535 in a uint16_t.
    // Widening a field would require a new mark too.
    described.SceneMode = 255;
    described.ParameterSelector = 65535;
    described.FocalLength = 65535;
    described.LensFocalEnd1 = 65535;
    described.LensFocalEnd2 = 65535;
    // The reference matters, as a copy would leave the record unchanged. Only Number is marked, so
    // an entry is expected to be two 0xFF bytes followed by eight zeros.
    for (auto &entry : described.CustomFunc)
        entry.Number = 65535;
    described.LastCustomFuncNumber = 65535;
    described.BodyNumber = 4294967295u;
    ShootingPrm library;
    // The expected bytes are all 0 or 0xFF, so a byte the library leaves unwritten stays 0x5A and
    // shows up as a difference. Starting from zeros would hide a missed field whose default is
    // zero.
    std::memset(&library, 0x5A, sizeof library);
    KvxInitShootingPrm(&library);
    // memcmp tells only that the records differ, not where. To find the field, look for the first
    // differing byte and match its position with the offsets above.
    EXPECT_EQ(std::memcmp(&described, &library, sizeof library), 0);
}

// The same comparison for the 1196 bytes of ImageProp, whose defaults are not those of ShootingPrm
// even where the fields share a name.
TEST(RecordDescription, NotGivenImagePropIsKvxInitImageProp) {
    ImageProp described;
    std::memset(&described, 0, sizeof described);
    // The field is signed, so its mark is -1, which is four 0xFF bytes in memory.
    described.ShotTime = -1;
    described.ShootingMode = 65535;
    described.MeteringMode = 65535;
    // IsoKind stays zero; the mark is on the value beside it. AfModeKind and AfMode below are
    // treated the same way.
    described.Iso = 65535;
    // Of each whole and tenths pair only the whole part is marked, and the tenths stay zero. Code
    // that tests for a missing length has to look at the whole part, since a zero in the tenths is
    // also an ordinary value.
    described.LensToWhole = 65535;
    described.LensFromWhole = 65535;
    described.FocalWhole = 65535;
    // The mode alone carries the mark; divisor and dividend stay zero, so test the mode before
    // dividing by the divisor.
    described.DigitalZoomMode = 65535;
    described.ImageQuality = 65535;
    described.FlashFired = 65535;
    described.FlashMode = 65535;
    described.FlashSync = 65535;
    described.WhiteBalance = 65535;
    described.AfMode = 65535;
    described.AfPoint = 65535;
    // These three use 32767, not 65535, although the fields are uint16_t. Read as a signed 16-bit
    // number 65535 would be -1, while 32767 is the largest positive one. In ShootingPrm the fields
    // of these names default to zero instead.
    described.Contrast = 32767;
    described.Sharpness = 32767;
    described.Saturation = 32767;
    described.SerialNumber = -1;
    // DirNumber is marked, while FileNumber is expected to stay zero.
    described.DirNumber = 65535;
    described.CustomFuncHeading = 65535;
    for (auto &element : described.CustomFunc)
        element = 65535;
    described.DriveMode = 65535;
    // HasBodyNumber and BodyNumber are both left at zero, whereas ShootingPrm marks its BodyNumber
    // with all bits set. The movie fields also stay zero.
    described.ImageStabilizer = 65535;
    described.FlashType = 65535;
    described.Macro = 65535;
    described.Landscape = 65535;
    ImageProp library;
    // 0x5A works as the filler here too: the one mark that is not all 0xFF, 32767, consists of the
    // bytes 0xFF and 0x7F.
    std::memset(&library, 0x5A, sizeof library);
    KvxInitImageProp(&library);
    EXPECT_EQ(std::memcmp(&described, &library, sizeof library), 0);
}

} // namespace
// clang-format on
