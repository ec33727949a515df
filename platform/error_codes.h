#pragma once

#include <cstdint>

#include "platform/four_cc.h"

namespace platform {

// Toolbox-style error numbers shared by every folder. The numbers are the
// ones the system has always reported; the names are ours.
using ErrorCode = std::int16_t;

constexpr ErrorCode kNoError = 0;
constexpr ErrorCode kErrOutOfMemory = -108;
constexpr ErrorCode kErrNullHandle = -109;
constexpr ErrorCode kErrUnknownFeature = -5551;

// Four-character exception codes.
constexpr FourCC kCodeNilObject = MakeFourCC("nilP");   // object, handle or resource missing
constexpr FourCC kCodeAssertion = MakeFourCC("asrt");   // failed internal check
constexpr FourCC kCodeOutOfResources = MakeFourCC("Plin");
constexpr FourCC kCodeTransferFailed = MakeFourCC("trsa");

} // namespace platform
