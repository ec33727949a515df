#include "web/bookmark_item.h"

#include "skydata/ports/plug_in_interface.h"

TBookmarkItem::TBookmarkItem(std::uint32_t key, std::int32_t group, std::int16_t flags, bool own)
    : key_(key), group_(group), flags_(flags), own_(own)
{
}

TBookmarkItem::~TBookmarkItem() = default;

std::unique_ptr<char[]> TBookmarkItem::Flatten(std::uint32_t& size) const
{
    size = 0;
    return nullptr;
}

bool TBookmarkItem::Matches(const LPascalString&) const
{
    return false;
}

void TBookmarkItem::GetDataString(LPascalString255& text) const
{
    text = "";
}

std::unique_ptr<char[]> TBookmarkItem::CopyData(std::uint32_t& size) const
{
    size = 0;
    return nullptr;
}

void TBookmarkItem::ShowData(LWindow&) {}

void TBookmarkItem::SetTitle(const LPascalString& title)
{
    title_ = title;
    MarkChanged();
}

void TBookmarkItem::SetObjectName(const LPascalString& name)
{
    objectName_ = name;
    MarkChanged();
}

void TBookmarkItem::SetKey(std::uint32_t key)
{
    key_ = key;
    MarkChanged();
}

void TBookmarkItem::SetData(const void*, std::uint32_t)
{
    MarkChanged();
}

void TBookmarkItem::MarkDeleted()
{
    deleted_ = true;
    MarkChanged();
}

bool TBookmarkItem::CanEdit() const
{
    return false;
}

TTextBookmark::TTextBookmark(const void* data, std::uint32_t size, std::uint32_t key, std::int32_t group,
                             std::int16_t flags, bool own)
    : TBookmarkItem(key, group, flags, own)
{
    (void)data;
    (void)size;
}

std::unique_ptr<char[]> TTextBookmark::Flatten(std::uint32_t& size) const
{
    size = 0;
    return nullptr;
}

bool TTextBookmark::Matches(const LPascalString&) const
{
    return false;
}

platform::FourCC TTextBookmark::GetKind() const
{
    return kTextBookmarkKind;
}

void TTextBookmark::GetDataString(LPascalString255& text) const
{
    text = "";
}

std::unique_ptr<char[]> TTextBookmark::CopyData(std::uint32_t& size) const
{
    size = 0;
    return nullptr;
}

void TTextBookmark::SetData(const void*, std::uint32_t)
{
    MarkChanged();
}

bool TTextBookmark::CanEdit() const
{
    return false;
}

TUrlBookmark::TUrlBookmark(const LPascalString& address, const LPascalString& title, const PlugInObjectInfo& object)
    : TTextBookmark(address.TextPtr(), address.Length(), static_cast<std::uint32_t>(object.identityCode),
                    object.layerTypeId, 0, true)
{
    (void)title;
}

TUrlBookmark::TUrlBookmark(const void* address, std::uint32_t size, const LPascalString& title,
                           const LPascalString& objectName, std::uint32_t key, std::int32_t group,
                           std::int16_t flags, bool own)
    : TTextBookmark(address, size, key, group, flags, own)
{
    (void)title;
    (void)objectName;
}

void TUrlBookmark::Open() {}

platform::FourCC TUrlBookmark::GetKind() const
{
    return kUrlBookmarkKind;
}

void TUrlBookmark::WriteHTML(LStream&) const {}

std::unique_ptr<TBookmarkItem> MakeBookmarkFromRecord(const char*, std::uint32_t, std::uint32_t, bool)
{
    return nullptr;
}

FixedVector3 KeyToDirection(std::uint32_t)
{
    return {};
}
