#pragma once

#include <cstdint>

// Orders the items of an array. Compare answers a signed value whose sign
// orders item A against item B; the key operations compare an item with a
// key of the subclass's own kind.
class LComparator {
public:
    LComparator() = default;
    LComparator(const LComparator&) = default;
    LComparator& operator=(const LComparator&) = default;
    virtual ~LComparator() = default;

    // Byte-string order: over the shorter length the first differing byte
    // decides (unsigned bytes); on an equal prefix the shorter item comes first.
    virtual std::int32_t Compare(const void* itemA, const void* itemB, std::uint32_t sizeA, std::uint32_t sizeB);
    virtual bool Equal(const void* itemA, const void* itemB, std::uint32_t sizeA, std::uint32_t sizeB);

    // Keys are unordered here: every item compares as 1 and none matches.
    virtual std::int32_t CompareKey(const void* item, std::uint32_t size, const void* key);
    virtual bool EqualKey(const void* item, std::uint32_t size, const void* key);

    virtual LComparator* Clone() const;

    // One shared instance, made on first use and never freed.
    static LComparator* SharedInstance();
};

// Items are signed 32-bit integers.
class LLongComparator : public LComparator {
public:
    // -1, 0 or 1 from a signed comparison (a subtraction would overflow for
    // values of opposite sign far apart).
    std::int32_t Compare(const void* itemA, const void* itemB, std::uint32_t sizeA, std::uint32_t sizeB) override;
    bool Equal(const void* itemA, const void* itemB, std::uint32_t sizeA, std::uint32_t sizeB) override;

    LComparator* Clone() const override;

    static LLongComparator* SharedInstance();
};
