#pragma once

#include <string>

// The "cells" subcommand: a table of objects into a catalogue data file.
struct CellTableRequest {
    std::string kind;      // 0 to 255
    std::string name;
    std::string layout;    // "R,C,P,H,W"
    std::string input;     // the table
    std::string output;    // the data file
};

// Reads the table and writes the file; refusals throw std::runtime_error
// naming the line or the rule.
void WriteCellTable(const CellTableRequest& request);
