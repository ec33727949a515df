#pragma once

#include <stdexcept>
#include <string>

namespace rescomp {

// One fault in the sources: the JSON file, the resource (type and id, as
// written) and the field, each empty when it does not apply.
struct CompileError {
    std::string file;
    std::string resource;
    std::string field;
    std::string message;
};

// "FILE: resource 'TYPE' ID: field NAME: message", leaving out what is empty.
std::string FormatError(const CompileError& error);

// Thrown while one resource is compiled; the compiler adds file and resource.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string field, const std::string& message)
        : std::runtime_error(message), field_(std::move(field))
    {
    }
    const std::string& Field() const { return field_; }

private:
    std::string field_;
};

// A fault in the schema table itself.
class SchemaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "parent.child", or "child" at the top.
std::string FieldPath(const std::string& parent, const std::string& child);
// "parent[index]".
std::string ItemPath(const std::string& parent, std::size_t index);

} // namespace rescomp
