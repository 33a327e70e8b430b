// KvxMakeImageProp on decoded arguments: four streams of tagged entries
// (truncated entries, huge lengths, repeated tags), stream operations that
// fail where the input says, the four records and the plain arguments. The
// record it makes then goes through KvxSetImageProp and every getter.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "getter_check.h"
#include "imageprop/prop_tags.h"
#include "kvpropst.h"
#include "support/memory_stream.h"

namespace {

using kvx::testing::AppendEntry;
using kvx::testing::MemoryStream;
using kvx::testing::StreamStep;

[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "make check failed: %s\n", what);
    std::abort();
}

// Tags the builder reads, so that most entries mean something, and the two
// ends of the range.
constexpr auto KnownTags = [] {
    // The two extra slots hold 0 and 0xFFFF. After the loop n equals the number of builder tags,
    // so the last two writes fill the array exactly; a further value needs a larger size, or the
    // constant evaluation fails to compile.
    std::array<uint16_t, std::size(kvx::PropTags) + 2> tags{};
    size_t n = 0;
    for (kvx::PropTag tag : kvx::PropTags)
        tags[n++] = tag;
    tags[n++] = 0;
    tags[n] = 0xFFFF;
    return tags;
}();

// The model names the builder and the aperture text compare.
constexpr const char *Models[] = {"Zentrovar 620  ",       "Zentrovar 620", "Mirel Zentrovar Kx-40",
                                  "MIREL ZENTROVAR KX-40", "Zentrovar T5",  ""};

// Builds one stream's bytes from up to 40 pieces, whole and broken ones mixed. A broken piece need
// not be the last: whatever follows it is then read as its missing part.
std::vector<uint8_t> MakeBlock(FuzzedDataProvider &in) {
    std::vector<uint8_t> block;
    const int entries = in.ConsumeIntegralInRange(0, 40);
    // An exhausted provider returns the lowest value of a range, so without the second condition
    // the loop would pad the block with empty entries of tag 0.
    for (int i = 0; i < entries && in.remaining_bytes() > 0; ++i) {
        const uint16_t tag =
            in.ConsumeBool()
                ? KnownTags[in.ConsumeIntegralInRange<size_t>(0, std::size(KnownTags) - 1)]
                : in.ConsumeIntegral<uint16_t>();
        switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0: { // an entry that lies inside its block
            const auto payload = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 40));
            AppendEntry(block, tag, payload);
            break;
        }
        case 1: { // a length far past the end
            // At most 40 pieces with payloads of 40 bytes or less stay far below 0x10000 bytes, so
            // even the smallest length here reaches past the whole block.
            const uint32_t length = in.ConsumeIntegralInRange<uint32_t>(0x10000, 0xFFFFFFFF);
            const auto payload = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 8));
            AppendEntry(block, tag, length, payload);
            break;
        }
        case 2: { // a header cut short
            const uint8_t header[5] = {static_cast<uint8_t>(tag), static_cast<uint8_t>(tag >> 8),
                                       in.ConsumeIntegral<uint8_t>(), 0, 0};
            block.insert(block.end(), header, header + in.ConsumeIntegralInRange(1, 5));
            break;
        }
        case 3: { // a payload cut short
            const auto payload = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 30));
            // With 10 payload bytes and a draw of 5 the entry claims 15. As the last piece it runs
            // past the block; otherwise it swallows the 5 bytes that follow and the walk goes on
            // out of step.
            const uint32_t claimed =
                static_cast<uint32_t>(payload.size()) + in.ConsumeIntegralInRange<uint32_t>(1, 64);
            AppendEntry(block, tag, claimed, payload);
            break;
        }
        default: { // raw bytes
            const auto raw = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange(0, 16));
            block.insert(block.end(), raw.begin(), raw.end());
            break;
        }
        }
    }
    return block;
}

// The record is zeroed before the draw, so its bytes are defined even when false is returned; the
// caller relies on this when it passes a zeroed shot. Input shorter than the record leaves its
// tail zero.
template <typename Record> bool ConsumeRecord(FuzzedDataProvider &in, Record &record) {
    std::memset(&record, 0, sizeof record);
    if (!in.ConsumeBool())
        return false;
    const auto bytes = in.ConsumeBytes<uint8_t>(sizeof record);
    if (!bytes.empty())
        std::memcpy(&record, bytes.data(), bytes.size());
    return true;
}

std::string ConsumeName(FuzzedDataProvider &in, size_t most) {
    std::string name = in.ConsumeRandomLengthString(most);
    return name.substr(0, std::strlen(name.c_str()));
}

// Every text field of a made record ends within its width.
void CheckTexts(const ImageProp &r) {
    struct Field {
        const char *text;
        size_t width;
    };
    const Field fields[] = {
        {r.AltFileName, sizeof r.AltFileName},     {r.FileName, sizeof r.FileName},
        {r.ModelName, sizeof r.ModelName},         {r.TvString, sizeof r.TvString},
        {r.AvString, sizeof r.AvString},           {r.ExpCompString, sizeof r.ExpCompString},
        {r.BracketString, sizeof r.BracketString}, {r.FlashCompString, sizeof r.FlashCompString},
        {r.OwnerName, sizeof r.OwnerName},
    };
    // The search is bounded by the width, so a missing terminator is found without reading into
    // the next field.
    for (const Field &f : fields) {
        if (std::memchr(f.text, 0, f.width) == nullptr)
            Fail("text field without terminator");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);

    ShotRecord shot;
    ExposureRecord exposure;
    ImageRecord image;
    MovieRecord movie;
    // The second draw happens only when no record was taken, and then may pass the zeroed one. A
    // call without a shot is refused, so this lets more inputs reach the accepted path.
    const bool hasShot = ConsumeRecord(in, shot) || in.ConsumeBool();
    shot.OwnerName[sizeof shot.OwnerName - 1] = 0;
    const bool hasExposure = ConsumeRecord(in, exposure);
    const bool hasImage = ConsumeRecord(in, image);
    const bool hasMovie = ConsumeRecord(in, movie);

    std::string model;
    const bool hasModel = in.ConsumeIntegralInRange(0, 15) != 0;
    if (in.ConsumeBool())
        model = Models[in.ConsumeIntegralInRange<size_t>(0, std::size(Models) - 1)];
    else
        model = ConsumeName(in, 63);
    const std::string alt = ConsumeName(in, 259);
    const std::string file = ConsumeName(in, 259);
    const std::string file2 = ConsumeName(in, 259);
    // Bits 0 to 2 choose which names are passed: 5 gives alt and file2, and null for file.
    const uint8_t names = in.ConsumeIntegral<uint8_t>();

    const int32_t time1 =
        in.ConsumeBool() ? in.ConsumeIntegralInRange(-1, 0) : in.ConsumeIntegral<int32_t>();
    const int32_t time2 =
        in.ConsumeBool() ? in.ConsumeIntegralInRange(-1, 0) : in.ConsumeIntegral<int32_t>();
    const auto imageFileSize = in.ConsumeIntegral<uint32_t>();
    const auto movieFileSize = in.ConsumeIntegral<uint32_t>();
    const auto dirNumber = in.ConsumeIntegral<int32_t>();
    const auto fileNumber = in.ConsumeIntegral<int32_t>();

    // These arrays refer to each other by address, from given to sources and from streams to the
    // block bytes, so they must stay in place until the call is done. A stream that is not drawn
    // stays null in given.
    std::array<std::vector<uint8_t>, 4> blocks;
    std::array<MemoryStream, 4> streams{};
    std::array<PropSource, 4> sources{};
    std::array<const PropSource *, 4> given{};
    for (size_t i = 0; i < 4; ++i) {
        if (!in.ConsumeBool())
            continue;
        // Which call fails, if any, and how many bytes a Read delivers.
        const int fail = in.ConsumeIntegralInRange(-1, static_cast<int>(StreamStep::Count) - 1);
        streams[i].failAtCall = fail;
        if (in.ConsumeIntegralInRange(0, 7) == 0)
            streams[i].deliverAtMost = in.ConsumeIntegralInRange<uint32_t>(0, 64);
        blocks[i] = MakeBlock(in);
        streams[i].data = blocks[i].data();
        streams[i].size = static_cast<uint32_t>(blocks[i].size());
        sources[i] = kvx::testing::SourceFor(streams[i]);
        given[i] = &sources[i];
    }

    ImageProp out;
    // The pattern has no zero byte, so a text field the call leaves unwritten fails the terminator
    // check, and a refused call that writes shows against the copy.
    std::memset(&out, 0x5A, sizeof out);
    ImageProp before = out;
    const int32_t result =
        KvxMakeImageProp(hasShot ? &shot : nullptr, hasExposure ? &exposure : nullptr,
                         hasModel ? model.c_str() : nullptr, hasImage ? &image : nullptr,
                         hasMovie ? &movie : nullptr, given[0], given[1], given[2], given[3],
                         (names & 1) ? alt.c_str() : nullptr, (names & 2) ? file.c_str() : nullptr,
                         (names & 4) ? file2.c_str() : nullptr, time1, time2, imageFileSize,
                         movieFileSize, dirNumber, fileNumber, &out);

    // The shot and the model are the two required arguments; a call lacking one of them must fail
    // before it touches a stream or the output.
    if (!hasShot || !hasModel) {
        if (result != -1)
            Fail("missing argument not refused");
        if (std::memcmp(&out, &before, sizeof out) != 0)
            Fail("record written on a refused call");
        for (const MemoryStream &s : streams) {
            if (s.calls != 0)
                Fail("stream touched on a refused call");
        }
        return 0;
    }
    // Absent records, absent streams and failing stream calls must all still give 0.
    if (result != 0)
        Fail("result not 0");
    for (const MemoryStream &s : streams) {
        if (s.opens > 1 || s.reads > 1)
            Fail("stream opened or read more than once");
        if (s.closes != s.opens)
            Fail("Close not called exactly for a successful Open");
    }
    // The terminators are checked before the record goes on, so a bad field is reported here and
    // not by a getter. The getters take no record, so the setter has to run before them.
    CheckTexts(out);
    KvxSetImageProp(&out);
    kvx::fuzz::CheckTable(KvxGetStrImageProp, KvxGetStrImagePropVal, KvxGetStrImagePropUnit,
                          KVX_IMAGE_ROW_END);
    return 0;
}
