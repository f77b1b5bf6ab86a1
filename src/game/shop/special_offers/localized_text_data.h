#pragma once

#include <string>

// NOT BUILT YET
/// A text of a downloaded template, in several languages.
class LocalizedTextData {
public:
    std::string TryToGetValue() const { return ""; }
};
