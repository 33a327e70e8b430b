// String resources of the library's own module, handed out as LoadStringA
// would. LoadStringA finds and converts the text on every call, most of a
// getter's time, and needs user32, whose load costs a host more than the
// rest of the library; instead each block of the string table is converted
// to the ANSI code page once, at the first use of one of its texts, through
// kernel32 alone, and copied from memory afterwards.
#include "platform/string_resource_win.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/module_handle_win.h"

namespace kvx::platform {

namespace {

// A string table resource holds the texts of 16 consecutive ids, each as a
// 16-bit length and that many UTF-16 units; block n holds ids 16(n-1) on.
constexpr unsigned TextsPerBlock = 16;
constexpr unsigned BlockCount = 0x10000 / TextsPerBlock;
const auto StringTableType = MAKEINTRESOURCEW(6); // RT_STRING

// One block's texts in the ANSI code page, one after another and without
// zeros: text k is texts[offsets[k]] up to texts[offsets[k + 1]].
struct ConvertedBlock {
    const char *texts;
    uint32_t offsets[TextsPerBlock + 1];
};

// A block the module does not have: 16 texts without a character.
constexpr ConvertedBlock NoBlock{"", {}};

// Null until the block is first used. One thread at a time calls the
// library, so filling it in needs no lock.
const ConvertedBlock *gBlocks[BlockCount];

// How LoadStringA cuts a text too long for the buffer: after the last
// whole character that fits.
enum class CutRule { Bytes, DoubleByteLeads, Utf8 };

CutRule CutRuleOfCodePage() {
    CPINFO info;
    if (GetACP() == CP_UTF8)
        return CutRule::Utf8;
    if (GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1)
        return CutRule::DoubleByteLeads;
    return CutRule::Bytes;
}

// Asked at the first cut rather than at load, when the loader lock is held.
// Every thread that asks finds the same rule, so a race only repeats the
// question.
enum : int { CutRuleUnknown = -1 };
std::atomic<int> gCutRule{CutRuleUnknown};

CutRule CurrentCutRule() {
    int rule = gCutRule.load(std::memory_order_relaxed);
    if (rule == CutRuleUnknown) {
        rule = static_cast<int>(CutRuleOfCodePage());
        gCutRule.store(rule, std::memory_order_relaxed);
    }
    return static_cast<CutRule>(rule);
}

// The bytes of `text` (longer than `room`) that a cut to `room` keeps.
uint32_t CutLength(const char *text, uint32_t room) {
    switch (CurrentCutRule()) {
    case CutRule::Bytes:
        return room;
    case CutRule::Utf8:
        while (room > 0 && (static_cast<unsigned char>(text[room]) & 0xC0) == 0x80)
            --room;
        return room;
    case CutRule::DoubleByteLeads:
        break;
    }
    uint32_t kept = 0;
    while (kept < room) {
        const uint32_t next =
            kept + (IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[kept])) ? 2 : 1);
        if (next > room)
            break;
        kept = next;
    }
    return kept;
}

int AnsiLength(const WCHAR *text, int length) {
    if (length == 0)
        return 0;
    return WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
}

// The block's texts as LoadStringW sees them: the length of each and where
// its units start. False when the resource is missing or malformed.
bool ReadBlock(HMODULE module, unsigned number, const WCHAR *(&texts)[TextsPerBlock],
               int (&lengths)[TextsPerBlock]) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(number + 1), StringTableType);
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    const auto *at = loaded != nullptr ? static_cast<const WCHAR *>(LockResource(loaded)) : nullptr;
    if (at == nullptr)
        return false;
    const WCHAR *const end = at + SizeofResource(module, found) / sizeof(WCHAR);
    for (unsigned k = 0; k < TextsPerBlock; ++k) {
        if (at == end)
            return false;
        lengths[k] = *at++;
        if (lengths[k] > end - at)
            return false;
        texts[k] = at;
        at += lengths[k];
    }
    return true;
}

// The converted block, or null when there is no memory for it.
const ConvertedBlock *ConvertBlock(HMODULE module, unsigned number) {
    const WCHAR *texts[TextsPerBlock];
    int lengths[TextsPerBlock];
    if (!ReadBlock(module, number, texts, lengths))
        return &NoBlock;
    int ansi[TextsPerBlock];
    size_t total = 0;
    for (unsigned k = 0; k < TextsPerBlock; ++k) {
        ansi[k] = AnsiLength(texts[k], lengths[k]);
        total += static_cast<size_t>(ansi[k]);
    }
    auto *block = static_cast<ConvertedBlock *>(std::malloc(sizeof(ConvertedBlock) + total));
    if (block == nullptr)
        return nullptr;
    char *const bytes = reinterpret_cast<char *>(block + 1);
    uint32_t offset = 0;
    for (unsigned k = 0; k < TextsPerBlock; ++k) {
        block->offsets[k] = offset;
        if (ansi[k] > 0)
            WideCharToMultiByte(CP_ACP, 0, texts[k], lengths[k], bytes + offset, ansi[k], nullptr,
                                nullptr);
        offset += static_cast<uint32_t>(ansi[k]);
    }
    block->offsets[TextsPerBlock] = offset;
    block->texts = bytes;
    return block;
}

const ConvertedBlock *BlockOf(unsigned id) {
    const ConvertedBlock *&block = gBlocks[id / TextsPerBlock];
    if (block == nullptr)
        block = ConvertBlock(LibraryModule(), id / TextsPerBlock);
    return block;
}

} // namespace

int32_t LoadStringResource(int32_t id, char *text, int32_t size) {
    text[0] = 0; // what LoadStringA stores for an id without text
    if (size < 2 || id < 0 || id > 0xFFFF)
        return 0;
    const auto number = static_cast<unsigned>(id);
    const ConvertedBlock *block = BlockOf(number);
    if (block == nullptr)
        return 0; // no memory for the block
    const unsigned k = number % TextsPerBlock;
    const char *const source = block->texts + block->offsets[k];
    const uint32_t length = block->offsets[k + 1] - block->offsets[k];
    const auto room = static_cast<uint32_t>(size - 1);
    const uint32_t stored = length <= room ? length : CutLength(source, room);
    std::memcpy(text, source, stored);
    text[stored] = 0;
    return static_cast<int32_t>(stored);
}

void ReleaseStringResources() {
    for (const ConvertedBlock *&block : gBlocks) {
        if (block != &NoBlock)
            std::free(const_cast<ConvertedBlock *>(block));
        block = nullptr;
    }
}

} // namespace kvx::platform
