// What the answer program prints. Each answer is a line of its case, entry
// point, field and value; --full prints those lines, and without it the
// program prints what the tree keeps of them: a line a case with a 64-bit
// digest of all its lines, a line a field (of an entry point) with a digest
// of its values over all cases, which tells the fields that changed when a
// case's digest does, and a digest of every case's inputs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace golden {

// A stable 64-bit digest of bytes, the same on every platform: eight bytes
// at a time, read little-endian, each step a multiply and a shift.
class Digest {
  public:
    void Add(std::string_view bytes) {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
        size_t n = bytes.size();
        for (; n >= 8; n -= 8, p += 8)
            Mix(Load(p, 8));
        Mix(Load(p, n) ^ (uint64_t{n + 1} << 59));
    }
    void Add(uint64_t value) { Mix(value); }
    uint64_t Value() const {
        uint64_t h = value_;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53u;
        return h ^ (h >> 33);
    }

  private:
    static uint64_t Load(const unsigned char *p, size_t n) {
        uint64_t word = 0;
        for (size_t i = 0; i < n; ++i)
            word |= uint64_t{p[i]} << (8 * i);
        return word;
    }
    void Mix(uint64_t word) {
        value_ = (value_ ^ word) * 0xFF51AFD7ED558CCDu;
        value_ ^= value_ >> 31;
    }

    uint64_t value_ = 0x6A09E667F3BCC908u;
};

inline uint64_t DigestOf(std::string_view bytes) {
    Digest digest;
    digest.Add(bytes);
    return digest.Value();
}

class Answers {
  public:
    // full: print every line; onlyCase, when not empty: only that case's.
    Answers(bool full, std::string onlyCase, std::FILE *out)
        : full_(full), onlyCase_(std::move(onlyCase)), out_(out) {}

    void BeginCase(std::string id);
    // What the case gives the library: printed with --full, and kept only
    // in the digest of every case's inputs, so that a changed generator is
    // told apart from a changed library.
    void Input(std::string_view field, std::string_view value);
    void Add(std::string_view entry, std::string_view field, std::string_view value) {
        Add(entry, {}, field, value);
    }
    // `group` (a session's language) is the first part of the field's name;
    // the field's digest over cases is of every group, and each group has
    // one of its own, over all its fields.
    void Add(std::string_view entry, std::string_view group, std::string_view field,
             std::string_view value);
    void EndCase();
    // The digests over cases.
    void Finish();

  private:
    bool Printing() const { return full_ && (onlyCase_.empty() || onlyCase_ == case_); }
    Digest &Column(std::string_view entry, std::string_view field);

    struct Entry {
        std::string name;
        Digest digest;
        std::vector<std::pair<std::string, Digest>> groups;
    };

    bool full_;
    std::string onlyCase_;
    std::FILE *out_;
    std::string case_;
    std::unordered_set<std::string> ids_;
    uint64_t caseDigest_ = 0;
    std::vector<Entry> entries_; // of the case, in order
    std::unordered_map<std::string, Digest> columns_;
    std::string key_; // reused, so that a known column costs no allocation
    Digest inputs_;
    size_t cases_ = 0;
};

} // namespace golden
