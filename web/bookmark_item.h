#pragma once

#include <cstdint>
#include <memory>

#include "astro/core/fixed_vector.h"
#include "framework/core/pascal_string.h"
#include "platform/four_cc.h"

class LStream;
class LWindow;
struct PlugInObjectInfo;

// The kinds of stored bookmarks. Only web links are ever built; notes and
// file references are read past.
inline constexpr platform::FourCC kTextBookmarkKind = platform::MakeFourCC("TXTe");
inline constexpr platform::FourCC kUrlBookmarkKind = platform::MakeFourCC("URLe");
inline constexpr platform::FourCC kFileBookmarkKind = platform::MakeFourCC("HFSe");

// Flag bit 0: the object's declination is positive (the sign of the z
// component that its key does not hold).
inline constexpr std::int16_t kBookmarkDeclinationPositiveFlag = 0x0001;

// The only record version written and accepted.
inline constexpr std::int16_t kBookmarkRecordVersion = 1;

// A bookmark attached to a sky object: the object's name, key and layer
// (group), a title and, for the text kinds, a block of data. Every setter
// marks the item changed.
class TBookmarkItem {
public:
    TBookmarkItem(const TBookmarkItem&) = delete;
    TBookmarkItem& operator=(const TBookmarkItem&) = delete;
    virtual ~TBookmarkItem();

    // The stored record followed by the data, in one new block; null for an
    // item without data or marked deleted.
    virtual std::unique_ptr<char[]> Flatten(std::uint32_t& size) const;
    // Search test; the base matches nothing.
    virtual bool Matches(const LPascalString& text) const;
    virtual void Open() = 0;
    virtual platform::FourCC GetKind() const = 0;
    virtual void WriteHTML(LStream& stream) const = 0;
    // The data as a string; the base gives the empty string.
    virtual void GetDataString(LPascalString255& text) const;
    // A copy of the data; the base gives none and 0.
    virtual std::unique_ptr<char[]> CopyData(std::uint32_t& size) const;
    // Nothing to show for any kind that is built.
    virtual void ShowData(LWindow& editor);
    virtual void SetTitle(const LPascalString& title);
    virtual void SetObjectName(const LPascalString& name);
    virtual void SetKey(std::uint32_t key);
    // The base keeps no data.
    virtual void SetData(const void* data, std::uint32_t size);
    virtual void MarkDeleted();
    // The base answers false.
    virtual bool CanEdit() const;

    bool IsOwn() const { return own_; }
    bool IsDeleted() const { return deleted_; }
    bool IsChanged() const { return changed_; }
    void ClearChanged() { changed_ = false; }
    std::int16_t Flags() const { return flags_; }
    std::uint32_t Key() const { return key_; }
    std::int32_t Group() const { return group_; }
    const LPascalString255& Title() const { return title_; }
    const LPascalString255& ObjectName() const { return objectName_; }

    // The entry number (1-based) under its key that the item was built from;
    // 0 for a new item. The lists that built the item keep it current: when
    // an earlier entry of the key is removed, it counts down.
    std::int32_t EntryNumber() const { return *entryNumber_; }
    void SetEntryNumber(std::int32_t n) { *entryNumber_ = n; }

protected:
    friend class TBookmarkLists;

    TBookmarkItem(std::uint32_t key, std::int32_t group, std::int16_t flags, bool own);

    void MarkChanged() { changed_ = true; }

private:
    LPascalString255 objectName_;
    LPascalString255 title_;
    std::uint32_t key_;
    std::int32_t group_;
    // Shared with the lists that built the item, which follow it weakly.
    std::shared_ptr<std::int32_t> entryNumber_ = std::make_shared<std::int32_t>(0);
    std::int16_t flags_;
    bool own_;
    bool deleted_ = false;
    bool changed_ = false;
};

// The text kinds' data block: a NUL-terminated copy of the data and its
// length in bytes.
class TTextBookmark : public TBookmarkItem {
public:
    // Data that can still be edited is shorter than this.
    static constexpr std::uint32_t kEditableDataLimit = 240;

    std::unique_ptr<char[]> Flatten(std::uint32_t& size) const override;
    bool Matches(const LPascalString& text) const override;
    platform::FourCC GetKind() const override;
    void GetDataString(LPascalString255& text) const override;
    std::unique_ptr<char[]> CopyData(std::uint32_t& size) const override;
    void SetData(const void* data, std::uint32_t size) override;
    bool CanEdit() const override;

    const char* Data() const { return data_.get(); }
    std::uint32_t DataSize() const { return dataSize_; }

protected:
    TTextBookmark(const void* data, std::uint32_t size, std::uint32_t key, std::int32_t group, std::int16_t flags,
                  bool own);

private:
    std::unique_ptr<char[]> data_;
    std::uint32_t dataSize_ = 0;
};

// A web link: the data is the page's address.
class TUrlBookmark final : public TTextBookmark {
public:
    // A new link for the object: its name, identity code (key), layer type id
    // (group), flag bit 0 from its declination.
    TUrlBookmark(const LPascalString& address, const LPascalString& title, const PlugInObjectInfo& object);
    // A link read from a record (or the upgrade link standing in for one).
    TUrlBookmark(const void* address, std::uint32_t size, const LPascalString& title, const LPascalString& objectName,
                 std::uint32_t key, std::int32_t group, std::int16_t flags, bool own);

    // Opens the address in the web browser.
    void Open() override;
    platform::FourCC GetKind() const override;
    // The link as an item of the export page: the address escaped inside the
    // link pieces, or the title alone when the address may not be opened.
    void WriteHTML(LStream& stream) const override;
};

// Builds a TUrlBookmark from a stored record; null for every other kind, a
// record too short or malformed, an upgrade-available link when the
// version/kind is not accepted and the upgrade address is set.
std::unique_ptr<TBookmarkItem> MakeBookmarkFromRecord(const char* record, std::uint32_t size, std::uint32_t key,
                                                      bool own);

// The direction a key encodes: x and y from the key's halves, z the
// truncated sqrt(1 - x'^2 - y'^2) * 2147483647, always positive (the caller
// negates it when flag bit 0 is clear).
FixedVector3 KeyToDirection(std::uint32_t key);
