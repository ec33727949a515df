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
// install their fakes the same way.
template <typename Service>
class Installed {
public:
    // The installed implementation; 'nilP' naming the service when none is.
    static Service& Get()
    {
        if (current_ == nullptr) {
            throw MissingService(Service::kServiceName);
        }
        return *current_;
    }
    // The installed implementation, or null: for callers that do without.
    static Service* Find() { return current_; }
    static void Install(Service* service) { current_ = service; }
    // Removes the implementation when it is still the installed one.
    static void Remove(Service* service)
    {
        if (current_ == service) {
            current_ = nullptr;
        }
    }

private:
    static inline Service* current_ = nullptr;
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

} // namespace platform
