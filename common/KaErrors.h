#pragma once
// Exceptions shared by every folder. Index errors are std::out_of_range.

#include <stdexcept>

// A text read as a number or Boolean that is not one.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that could not be read or written.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
