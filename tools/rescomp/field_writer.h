#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/big_endian_writer.h"
#include "tools/rescomp/schema.h"

namespace rescomp {

// Writes one field's value in its kind's byte form; FieldError naming `field`
// for a value of the wrong form or out of the field's range.
void WriteField(platform::BigEndianWriter& out, const FieldSpec& spec, const nlohmann::json& value, const std::string& field);

// Writes a record's fields in schema order from a source object of
// name -> value: a missing field takes its default (an error without one) and
// an unknown name is an error. `parentField` prefixes the field names.
void WriteRecord(platform::BigEndianWriter& out, const std::vector<FieldSpec>& fields, const nlohmann::json& values,
        const std::string& parentField);

} // namespace rescomp
