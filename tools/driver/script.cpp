/*
 * Reads a script line by line, splits each into a verb and the rest, and runs the function that a
 * table holds for that verb. ScriptStep objects at file scope fill the table while static objects
 * are set up, before RunScript looks anything up. A step reports bad arguments by throwing, and
 * RunScript rethrows with the line's number and text, so a script ends at its first failure.
 */
#include "driver/script.h"

#include "engine/core/frame_loop.h"
#include "engine/core/strings.h"
#include "engine/platform/preferences.h"

#include <sstream>

namespace {

std::map<std::string, ScriptStep::Run>& Steps() {
    // Built at the first call, so a ScriptStep in another file can register whatever the order in
    // which the files' static objects are set up. A plain global might not exist yet.
    static std::map<std::string, ScriptStep::Run> steps;
    return steps;
}

/// Nothing unless the text is exactly that many numbers.
std::optional<std::vector<float>> TryNumbers(const std::string& text, std::size_t count) {
    std::istringstream words(text);
    std::vector<float> numbers;
    for (float number = 0; words >> number;) {
        numbers.push_back(number);
    }
    // Reading must have stopped at the end of the text and not at a word that is no number. For a
    // count of two, "3 4" passes, "3 4 home" stops too early, and "3" and "3 4 5" fail on the
    // count.
    return words.eof() && numbers.size() == count ? std::optional(numbers) : std::nullopt;
}

std::vector<float> Numbers(const std::string& text, std::size_t count) {
    if (const auto numbers = TryNumbers(text, count)) {
        return *numbers;
    }
    throw DriverError(fmt::format("Expected {} number(s)", count));
}

void Tap(Driver& driver, const std::string& target) {
    // "120 300" is a point on the screen; whatever is not exactly two numbers is passed on as a
    // name.
    if (const auto point = TryNumbers(target, 2)) {
        driver.TapAt({point->front(), point->back()});
    } else {
        driver.Tap(target);
    }
}

void Drag(Driver& driver, const std::string& arguments) {
    const auto ends = Numbers(arguments, 4);
    driver.Drag({ends[0], ends[1]}, {ends[2], ends[3]});
}

/// `event QuickRace` or `event QuickRace 3`: its window in the server's calendar opens now for two days, or so many.
void PutEventOn(Driver& driver, const std::string& arguments) {
    const auto words = Strings::SplitNonEmpty(arguments, ' ');
    // Without words there is no words[0] to read, so an empty argument becomes a missing type and
    // gets the same error as an unknown one.
    const auto type = words.empty() ? std::nullopt : ParseEnum<InGameEvents::InGameEventType>(words[0]);
    if (!type || words.size() > 2) {
        throw DriverError("Expected an event type, and perhaps its days");
    }
    // A fraction of a day is cut off: 2.9 gives 2.
    driver.PutEventOn(*type, words.size() == 2 ? static_cast<int>(Numbers(words[1], 1)[0]) : 2);
}

void Fail(Driver& driver, const std::string& arguments) {
    const auto words = Strings::SplitNonEmpty(arguments, ' ');
    // Only the exact words pass, so a misspelt "on" is an error and does not count as "off".
    if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) {
        throw DriverError("Expected a service, then on or off");
    }
    driver.SetFailing(words[0], words[1] == "on");
}

// Building the array runs the ScriptStep constructor for each row, which is what registers the
// verbs. The lambdas must capture nothing, as Run is a plain function pointer.
const ScriptStep steps[] = {
    {"wait", [](Driver& driver, const std::string& seconds) { driver.WaitSeconds(Numbers(seconds, 1)[0]); }},
    {"wait-for", [](Driver& driver, const std::string& name) { driver.WaitFor(name); }},
    {"tap", Tap},
    {"drag", Drag},
    {"type", [](Driver& driver, const std::string& text) { driver.Type(Strings::Replace(text, "\\n", "\n")); }},
    {"back", [](Driver& driver, const std::string&) { driver.Back(); }},
    {"clock", [](Driver& driver,
                 const std::string& seconds) { driver.Minimise(TimeSpan::FromSeconds(Numbers(seconds, 1)[0])); }},
    {"restart", [](Driver& driver, const std::string&) { driver.Restart(); }},
    {"fail", Fail},
    {"event", PutEventOn},
    {"shot", [](Driver& driver, const std::string& file) { driver.Shot(file); }},
    {"tree", [](Driver& driver, const std::string&) { fmt::print("{}", driver.Tree()); }},
    {"pref", [](Driver&, const std::string& key) { fmt::print("{}: {}\n", key, Preferences::Show(key)); }},
};

void RunLine(Driver& driver, const std::string& line) {
    // A verb that stands alone has no space, and find returns npos; the minimum turns that into
    // the line's length, so the arguments come out empty. In "wait 2" the verb ends at 4 and the
    // argument is "2".
    const std::size_t verbEnd = std::min(line.find(' '), line.size());
    const auto step = Steps().find(line.substr(0, verbEnd));
    if (step == Steps().end()) {
        throw DriverError("There is no such step");
    }
    step->second(driver, Strings::Trim(line.substr(verbEnd)));
}

} // namespace

ScriptStep::ScriptStep(const std::string& verb, Run run) {
    // A verb that is registered twice keeps the later function.
    Steps()[verb] = run;
}

void RunScript(Driver& driver, std::istream& script) {
    int lineNumber = 1;
    // Skipped lines are counted too, so the number in an error is the line's place in the script.
    for (std::string line; std::getline(script, line); ++lineNumber) {
        line = Strings::Trim(line);
        try {
            if (!line.empty() && !line.starts_with('#')) {
                RunLine(driver, line);
                // What a step printed reaches a reader at once, who may act on it while the script goes on.
                std::fflush(stdout);
            }
            // The back key on the menu closes the game; a player starts it again.
            if (FrameLoop::IsQuitRequested()) {
                fmt::print("The game closed, and starts again.\n");
                // This stands inside the try, so a restart that fails is also reported under the
                // line that closed the game.
                driver.Restart();
            }
        } catch (const std::exception& error) {
            throw DriverError(fmt::format("Line {} ({}): {}", lineNumber, line, error.what()));
        }
    }
}
