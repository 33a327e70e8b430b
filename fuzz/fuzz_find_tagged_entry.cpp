// The block search alone, against a plain walk of the entries: four blocks
// of arbitrary bytes, a tag, and a destination of arbitrary room. The entry
// FindEntry and the tag index hand out must be the walk's own, in place.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imageprop/tagged_block.h"

namespace {

[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "search check failed: %s\n", what);
    std::abort();
}

// Where the walk found the entry: its block and the payload's offset there.
struct Found {
    size_t block = 0;
    size_t offset = 0;
    uint32_t length = 0;
    bool found = false;
};

uint32_t Le32(const uint8_t *p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// Blocks 3, 4, 1, 2; an entry that does not lie inside its block ends
// that block.
Found Reference(const std::vector<uint8_t> (&blocks)[4], uint16_t tag) {
    for (size_t index : {2u, 3u, 0u, 1u}) {
        const std::vector<uint8_t> &b = blocks[index];
        uint64_t offset = 0;
        while (offset + 6 <= b.size()) {
            const uint8_t *entry = b.data() + offset;
            const uint32_t length = Le32(entry + 2);
            if (offset + 6 + length > b.size())
                break;
            if ((entry[0] | entry[1] << 8) == tag)
                return {index, static_cast<size_t>(offset + 6), length, true};
            offset += 6 + uint64_t{length};
        }
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    const auto tag = in.ConsumeIntegral<uint16_t>();
    const auto capacity = in.ConsumeIntegralInRange<size_t>(0, 300);
    std::vector<uint8_t> blocks[4];
    for (int i = 0; i < 3; ++i)
        blocks[i] = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 400));
    blocks[3] = in.ConsumeRemainingBytes<uint8_t>();

    // Exact-size copies, so that a read past a block's end is caught.
    std::vector<uint8_t *> owned;
    kvx::PropBlocks prop{};
    for (size_t i = 0; i < 4; ++i) {
        if (blocks[i].empty())
            continue;
        auto *copy = static_cast<uint8_t *>(std::malloc(blocks[i].size()));
        std::memcpy(copy, blocks[i].data(), blocks[i].size());
        owned.push_back(copy);
        prop[i] = {copy, static_cast<uint32_t>(blocks[i].size())};
    }

    // The entry handed out in place: the walk's payload in the searched copy.
    const auto check = [&](const kvx::TaggedEntry &entry, const Found &walk, const char *what) {
        const unsigned char *payload = walk.found ? prop[walk.block].data + walk.offset : nullptr;
        if (entry.payload != payload || entry.length != walk.length)
            Fail(what);
    };

    const Found expected = Reference(blocks, tag);
    check(kvx::FindEntry(prop, tag), expected, "FindEntry differs from the walk");
    const kvx::TagIndex index = kvx::IndexTags(prop);
    check(kvx::FindEntry(index, tag), expected, "indexed FindEntry differs from the walk");
    // Few fuzzed tags fall below the indexed ones; check each of those too.
    for (uint16_t small = 0; small < kvx::IndexedTagCount; ++small)
        check(kvx::FindEntry(index, small), Reference(blocks, small),
              "tag index differs from the walk");

    if (kvx::FindTaggedEntry(prop, tag, nullptr, 0) != expected.length)
        Fail("length query differs from the walk");

    // A destination of exactly `capacity` bytes, guard bytes after it.
    constexpr size_t Guard = 8;
    std::vector<uint8_t> destination(capacity + Guard, 0xA5);
    const uint32_t length = kvx::FindTaggedEntry(prop, tag, destination.data(), capacity);
    if (length != expected.length)
        Fail("length differs from the walk");
    const size_t copied = length < capacity ? length : capacity;
    if (copied > 0 && std::memcmp(destination.data(),
                                  blocks[expected.block].data() + expected.offset, copied) != 0)
        Fail("payload copied wrongly");
    for (size_t i = copied; i < destination.size(); ++i) {
        if (destination[i] != 0xA5)
            Fail("written past the payload or the room");
    }
    for (uint8_t *copy : owned)
        std::free(copy);
    return 0;
}
