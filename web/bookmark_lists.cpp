#include "web/bookmark_lists.h"

#include "framework/io/keyed_list.h"
#include "web/bookmark_item.h"

struct TBookmarkLists::State {
    std::function<void()> listener;
};

TBookmarkLists::TBookmarkLists() : state_(std::make_unique<State>()) {}

TBookmarkLists::~TBookmarkLists() = default;

bool TBookmarkLists::Available() const
{
    return false;
}

std::vector<std::unique_ptr<TBookmarkItem>> TBookmarkLists::FindBookmarks(std::uint32_t)
{
    return {};
}

std::unique_ptr<TBookmarkItem> TBookmarkLists::BuildEntry(std::uint32_t, std::int32_t)
{
    return nullptr;
}

void TBookmarkLists::AddBookmark(const TBookmarkItem&) {}

void TBookmarkLists::ReplaceBookmark(TBookmarkItem&) {}

bool TBookmarkLists::IsKnownSource(const LStream*) const
{
    return false;
}

bool TBookmarkLists::HasBookmarks(std::uint32_t) const
{
    return false;
}

TKeyedList* TBookmarkLists::KeyedList()
{
    return nullptr;
}

void TBookmarkLists::SetChangeListener(std::function<void()> listener)
{
    state_->listener = std::move(listener);
}

void TBookmarkLists::Save() {}
