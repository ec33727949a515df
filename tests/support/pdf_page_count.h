/*
 * Counts page objects by searching the raw bytes of the whole file for their type key, without
 * parsing the PDF. A file that cannot be opened reads as empty and gives 0.
 */
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The page objects of a PDF file ("/Type /Page", not "/Type /Pages").
inline int PdfPageCount(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string key = "/Type /Page";
    int count = 0;
    for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) {
        // A key that ends exactly at the last byte counts as a page.
        if (at + key.size() >= bytes.size() || bytes[at + key.size()] != 's') {
            ++count;
        }
    }
    return count;
}
