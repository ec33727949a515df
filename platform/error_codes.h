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
constexpr FourCC kCodePrintJobFailed = MakeFourCC("prjb");   // a print job could not start

} // namespace platform

namespace platform {

// Files.
constexpr ErrorCode kErrDiskFull = -34;
constexpr ErrorCode kErrIo = -36;
constexpr ErrorCode kErrBadName = -37;
constexpr ErrorCode kErrEndOfFile = -39;
constexpr ErrorCode kErrPositionBeforeStart = -40;
constexpr ErrorCode kErrTooManyFilesOpen = -42;
constexpr ErrorCode kErrFileNotFound = -43;
constexpr ErrorCode kErrWriteProtected = -44;
constexpr ErrorCode kErrDuplicateName = -48;
constexpr ErrorCode kErrFileBusy = -49;
constexpr ErrorCode kErrBadParameter = -50;
constexpr ErrorCode kErrBadReference = -51;
constexpr ErrorCode kErrPermission = -54;
constexpr ErrorCode kErrWrongPermission = -61;
constexpr ErrorCode kErrFolderNotFound = -120;
// Streams.
constexpr ErrorCode kErrReadFailed = -19;
constexpr ErrorCode kErrWriteFailed = -20;

// Resources.
constexpr ErrorCode kErrResourceNotFound = -192;
constexpr ErrorCode kErrResourceFileNotFound = -193;
constexpr ErrorCode kErrResourceNotAdded = -194;
constexpr ErrorCode kErrResourceNotRemoved = -196;
constexpr ErrorCode kErrResourceFileDamaged = -199;

} // namespace platform

namespace platform {

// Sounds.
constexpr ErrorCode kErrBadSoundData = -206;   // a sound resource that is not a playable WAV

} // namespace platform

namespace platform {

// Drag and drop.
constexpr ErrorCode kErrNoSuchFlavour = -1852;     // the drag holds no data of that flavour
constexpr ErrorCode kErrDragNotAccepted = -1857;   // no receiver took the drop

} // namespace platform

namespace platform {

// Windows.
constexpr ErrorCode kErrCannotZoom = -10003;   // zooming a window that cannot zoom

} // namespace platform
