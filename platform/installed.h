#pragma once

#include <cstdint>
#include <string>

#include "platform/code_exception.h"
#include "platform/error_codes.h"

namespace platform {

// The 'nilP' error of a service that nothing has installed; it names the
// service.
class MissingService : public CodeException {
public:
    explicit MissingService(const char* service)
        : CodeException(static_cast<std::int32_t>(kCodeNilObject)), message_(std::string("no ") + service + " installed")
    {
    }

    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The one place where a higher layer installs the implementation of an
// interface that a lower layer calls. The interface names itself in
// kServiceName. Start-up installs the program's implementations; tests
// install their fakes the same way. An implementation that its maker makes
// and deletes while the program runs is installed as a finder, which
// answers it, or null while there is none.
template <typename Service>
class Installed {
public:
    // The installed implementation; 'nilP' naming the service when none is.
    static Service& Get()
    {
        Service* service = Find();
        if (service == nullptr) {
            throw MissingService(Service::kServiceName);
        }
        return *service;
    }
    // The installed implementation, or null: for callers that do without.
    // One installed directly comes before the finder's.
    static Service* Find()
    {
        if (current_ == nullptr && finder_ != nullptr) {
            return finder_();
        }
        return current_;
    }
    static void Install(Service* service) { current_ = service; }
    static void InstallFinder(Service* (*finder)()) { finder_ = finder; }
    // Removes the finder when it is still the installed one.
    static void RemoveFinder(Service* (*finder)())
    {
        if (finder_ == finder) {
            finder_ = nullptr;
        }
    }
    // Removes the implementation when it is still the installed one.
    static void Remove(Service* service)
    {
        if (current_ == service) {
            current_ = nullptr;
        }
    }

private:
    static inline Service* current_ = nullptr;
    static inline Service* (*finder_)() = nullptr;
};

// Installs an implementation for the life of the object.
template <typename Service>
class ScopedInstall {
public:
    explicit ScopedInstall(Service* service) : service_(service) { Installed<Service>::Install(service); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;
    ~ScopedInstall() { Installed<Service>::Remove(service_); }

private:
    Service* service_;
};

// Installs a finder for the life of the object.
template <typename Service>
class ScopedFinder {
public:
    explicit ScopedFinder(Service* (*finder)()) : finder_(finder) { Installed<Service>::InstallFinder(finder); }
    ScopedFinder(const ScopedFinder&) = delete;
    ScopedFinder& operator=(const ScopedFinder&) = delete;
    ~ScopedFinder() { Installed<Service>::RemoveFinder(finder_); }

private:
    Service* (*finder_)();
};

} // namespace platform
