/*
 * Builds error texts and the field paths in them: ItemPath("items", 2) and then FieldPath with
 * "key" give "items[2].key".
 */
#include "tools/rescomp/compile_error.h"

namespace rescomp {

std::string FormatError(const CompileError& error)
{
    // A fault without a file still gets a leading word before the first colon.
    std::string text = error.file.empty() ? std::string("resources") : error.file;
    if (!error.resource.empty()) {
        text += ": resource " + error.resource;
    }
    if (!error.field.empty()) {
        text += ": field " + error.field;
    }
    return text + ": " + error.message;
}

std::string FieldPath(const std::string& parent, const std::string& child)
{
    return parent.empty() ? child : parent + "." + child;
}

std::string ItemPath(const std::string& parent, std::size_t index)
{
    return parent + "[" + std::to_string(index) + "]";
}

} // namespace rescomp
