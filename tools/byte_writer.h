#pragma once

#include "platform/big_endian_writer.h"

// The build-time tools collect their records and files with the platform's
// big-endian writer.
using ByteWriter = platform::BigEndianWriter;
