#pragma once

#include "driver/driver.h"

#include <istream>

/// One kind of line in a script: `const ScriptStep back("back", ...);` at file scope. It is given the rest of its line.
struct ScriptStep {
    using Run = void (*)(Driver& driver, const std::string& arguments);

    ScriptStep(const std::string& verb, Run run);
};

/// Runs one step a line; empty lines and those that start with "#" are skipped. A failure names its line.
void RunScript(Driver& driver, std::istream& script);
