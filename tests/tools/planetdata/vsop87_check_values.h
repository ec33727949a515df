#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The series authors' check values of version D, read from the check file
// kept with the tests.
struct CheckValue {
    std::string body;
    double julianDay = 0.0;
    double l = 0.0;
    double b = 0.0;
    double r = 0.0;
};

// A line " VSOP87D  BODY  JDnnnnnnn.n ..." followed by
// " l value rad  b value rad  r value au".
inline std::vector<CheckValue> ReadCheckValues()
{
    std::ifstream file(ORVANTA_VSOP87D_CHECK_FILE);
    std::vector<CheckValue> values;
    std::string line;
    CheckValue current;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "VSOP87D") {
            std::string date;
            fields >> current.body >> date;
            current.julianDay = std::stod(date.substr(2));
        } else if (first == "l") {
            std::string unit;
            std::string name;
            fields >> current.l >> unit >> name >> current.b >> unit >> name >> current.r;
            values.push_back(current);
        }
    }
    return values;
}
