// String resources of the library's own module, handed out as LoadStringA
// would (or, for UTF-8, as LoadStringW converted). LoadStringA finds and
// converts the text on every call, most of a getter's time, and needs
// user32, whose load costs a host more than the rest of the library;
// instead each block of the string table is converted once, at the first
// use of one of its texts, through kernel32 alone, and copied from memory
// afterwards. Every catalogue is a string table of its own language, which
// is always named: the loader's choice would follow the thread's UI
// language.
#include "platform/string_resource_win.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/catalogue_languages.h"
#include "platform/module_handle_win.h"

namespace kvx::platform {

namespace {

constexpr int32_t Count = CatalogueTableSize;

// A string table resource holds the texts of 16 consecutive ids, each as a
// 16-bit length and that many UTF-16 units; block n holds ids 16(n-1) on.
constexpr unsigned TextsPerBlock = 16;
const auto StringTableType = MAKEINTRESOURCEW(6); // RT_STRING

// The blocks that hold catalogue ids; no other id is looked up.
constexpr int32_t CatalogueIds[] = {
#include "catalogue_ids.inc"
};
constexpr unsigned FirstBlock =
    static_cast<unsigned>(std::ranges::min(CatalogueIds)) / TextsPerBlock;
constexpr unsigned LastBlock =
    static_cast<unsigned>(std::ranges::max(CatalogueIds)) / TextsPerBlock;
constexpr unsigned BlockCount = LastBlock - FirstBlock + 1;

// One block's texts in one encoding, each followed by its zero: text k
// starts at texts[offsets[k]] and is offsets[k + 1] - offsets[k] - 1 bytes
// long.
struct ConvertedBlock {
    const char *texts;
    uint32_t offsets[TextsPerBlock + 1];
};

// A block the module does not have: 16 empty texts.
constexpr char SixteenZeros[TextsPerBlock] = {};
constexpr ConvertedBlock NoBlock{SixteenZeros,
                                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};

// Null until the block is first used, then published once for every
// thread; a thread that converted a block another published first frees
// its own.
std::atomic<const ConvertedBlock *> gBlocks[Count][2][BlockCount];

UINT CodePageOf(Encoding encoding) { return encoding == Encoding::Utf8 ? CP_UTF8 : CP_ACP; }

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

CutRule CurrentCutRule(Encoding encoding) {
    if (encoding == Encoding::Utf8)
        return CutRule::Utf8;
    int rule = gCutRule.load(std::memory_order_relaxed);
    if (rule == CutRuleUnknown) {
        rule = static_cast<int>(CutRuleOfCodePage());
        gCutRule.store(rule, std::memory_order_relaxed);
    }
    return static_cast<CutRule>(rule);
}

// The bytes of `text` (longer than `room`) that a cut to `room` keeps.
uint32_t CutLength(CutRule rule, const char *text, uint32_t room) {
    switch (rule) {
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

int ConvertedLength(UINT codePage, const WCHAR *text, int length) {
    if (length == 0)
        return 0;
    return WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
}

// The block's texts as LoadStringW sees them: the length of each and where
// its units start. False when the resource is missing or malformed.
bool ReadBlock(HMODULE module, LANGID language, unsigned number,
               const WCHAR *(&texts)[TextsPerBlock], int (&lengths)[TextsPerBlock]) {
    HRSRC found = FindResourceExW(module, StringTableType, MAKEINTRESOURCEW(number + 1), language);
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
const ConvertedBlock *ConvertBlock(HMODULE module, LANGID language, UINT codePage,
                                   unsigned number) {
    const WCHAR *texts[TextsPerBlock];
    int lengths[TextsPerBlock];
    if (!ReadBlock(module, language, number, texts, lengths))
        return &NoBlock;
    int converted[TextsPerBlock];
    size_t total = 0;
    for (unsigned k = 0; k < TextsPerBlock; ++k) {
        converted[k] = ConvertedLength(codePage, texts[k], lengths[k]);
        total += static_cast<size_t>(converted[k]) + 1;
    }
    auto *block = static_cast<ConvertedBlock *>(std::malloc(sizeof(ConvertedBlock) + total));
    if (block == nullptr)
        return nullptr;
    char *const bytes = reinterpret_cast<char *>(block + 1);
    uint32_t offset = 0;
    for (unsigned k = 0; k < TextsPerBlock; ++k) {
        block->offsets[k] = offset;
        if (converted[k] > 0)
            WideCharToMultiByte(codePage, 0, texts[k], lengths[k], bytes + offset, converted[k],
                                nullptr, nullptr);
        offset += static_cast<uint32_t>(converted[k]);
        bytes[offset++] = 0;
    }
    block->offsets[TextsPerBlock] = offset;
    block->texts = bytes;
    return block;
}

void FreeBlock(const ConvertedBlock *block) {
    if (block != &NoBlock)
        std::free(const_cast<ConvertedBlock *>(block));
}

// "CP" and the ANSI code page's number, made at load: the process keeps
// its code page for its life.
struct CodePageName {
    char text[16];
};

CodePageName NameOfAnsiCodePage() {
    CodePageName name{"CP"};
    char digits[10];
    size_t count = 0;
    for (UINT page = GetACP(); count == 0 || page != 0; page /= 10)
        digits[count++] = static_cast<char>('0' + page % 10);
    for (size_t i = 0; i < count; ++i)
        name.text[2 + i] = digits[count - 1 - i];
    return name;
}

const CodePageName gAnsiCodePageName = NameOfAnsiCodePage();

int32_t CatalogueIndex(int32_t catalogue) {
    return catalogue >= 0 && catalogue < Count ? catalogue : 0;
}

// The block of `id`, or null when the id lies outside every catalogue's
// blocks or there is no memory for the block.
const ConvertedBlock *BlockOf(int32_t catalogue, Encoding encoding, int32_t id) {
    const auto number = static_cast<unsigned>(id) / TextsPerBlock;
    if (id < 0 || number < FirstBlock || number > LastBlock)
        return nullptr;
    const int32_t index = CatalogueIndex(catalogue);
    std::atomic<const ConvertedBlock *> &slot =
        gBlocks[index][encoding == Encoding::Utf8 ? 1 : 0][number - FirstBlock];
    const ConvertedBlock *block = slot.load(std::memory_order_acquire);
    if (block != nullptr)
        return block;
    const ConvertedBlock *made =
        ConvertBlock(LibraryModule(), CatalogueLanguageTable[index].windowsLanguage,
                     CodePageOf(encoding), number);
    if (made == nullptr)
        return nullptr;
    if (slot.compare_exchange_strong(block, made, std::memory_order_acq_rel))
        return made;
    FreeBlock(made); // another thread published the block first
    return block;
}

} // namespace

WholeText FindStringResource(int32_t catalogue, Encoding encoding, int32_t id) {
    const ConvertedBlock *block = BlockOf(catalogue, encoding, id);
    if (block == nullptr)
        return {"", 0};
    const unsigned k = static_cast<unsigned>(id) % TextsPerBlock;
    return {block->texts + block->offsets[k],
            static_cast<int32_t>(block->offsets[k + 1] - block->offsets[k] - 1)};
}

int32_t LoadStringResource(int32_t catalogue, Encoding encoding, int32_t id, char *text,
                           int32_t size) {
    text[0] = 0; // what LoadStringA stores for an id without text
    if (size < 2)
        return 0;
    const WholeText whole = FindStringResource(catalogue, encoding, id);
    const auto length = static_cast<uint32_t>(whole.length);
    const auto room = static_cast<uint32_t>(size - 1);
    const uint32_t stored =
        length <= room ? length : CutLength(CurrentCutRule(encoding), whole.text, room);
    std::memcpy(text, whole.text, stored);
    text[stored] = 0;
    return static_cast<int32_t>(stored);
}

int32_t LoadBuildStringResource(int32_t id, char *text, int32_t size) {
    return LoadStringResource(0, Encoding::System, id, text, size);
}

const char *TextEncodingName(Encoding encoding) {
    if (encoding == Encoding::Utf8 || GetACP() == CP_UTF8)
        return "UTF-8";
    return gAnsiCodePageName.text;
}

size_t WholeCharactersWithin(const char *text, size_t length, size_t room) {
    if (length <= room)
        return length;
    return CutLength(CurrentCutRule(Encoding::System), text, static_cast<uint32_t>(room));
}

void ReleaseStringResources() {
    for (auto &encodings : gBlocks) {
        for (auto &blocks : encodings) {
            for (std::atomic<const ConvertedBlock *> &slot : blocks)
                FreeBlock(slot.exchange(nullptr));
        }
    }
}

} // namespace kvx::platform
