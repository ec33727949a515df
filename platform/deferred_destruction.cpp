#include "platform/deferred_destruction.h"

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "platform/host_guard.h"
#include "platform/widget_application.h"

namespace platform {

namespace {

std::vector<std::function<void()>>& Queue()
{
    static std::vector<std::function<void()>> queue;
    return queue;
}

} // namespace

void DeferDestruction(std::function<void()> destroy)
{
    if (destroy) {
        Queue().push_back(std::move(destroy));
    }
}

void DestroyDeferredObjects()
{
    std::vector<std::function<void()>> due;
    due.swap(Queue());
    for (const auto& destroy : due) {
        try {
            destroy();
        } catch (...) {
            WriteCallbackFailure(std::current_exception(), "deferred destruction");
        }
    }
    FlushDeferredReleases();
}

std::size_t DeferredDestructionCount()
{
    return Queue().size();
}

} // namespace platform
