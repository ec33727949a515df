#pragma once

#include <functional>

// Objects whose deletion is asked for while one of their own operations may
// still be on the stack (a dialog closed by its own button's broadcast, an
// edit field removed by its own key) are queued here and destroyed at the
// end of the next outermost pass of the main loop; Qt's deferred deletes
// (native peers released with deleteLater) are flushed right after. Modal
// loops flush neither.
namespace platform {

// Queues the destruction; it runs once, in the order queued.
void DeferDestruction(std::function<void()> destroy);

template <typename T>
void DeferDelete(T* object)
{
    if (object != nullptr) {
        DeferDestruction([object] { delete object; });
    }
}

// Runs every queued destruction (those queued meanwhile wait for the next
// call), then Qt's deferred deletes. What a destruction throws is reported
// on standard error; the others still run.
void DestroyDeferredObjects();

// How many destructions wait.
std::size_t DeferredDestructionCount();

} // namespace platform
