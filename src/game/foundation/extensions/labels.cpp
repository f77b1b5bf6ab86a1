/*
 * Turns durations, counts and level numbers into display and log texts. The overloads of
 * GetTimeBasedStr pass int and float amounts on to the double one, which splits the time into
 * days, hours, minutes and seconds and lets DurationText choose the form. Past moments take their
 * own path through ElapsedText, which puts a space before the unit. Unit names and sentence
 * patterns come from Phrases, so the wording depends on the loaded phrases.
 */
#include "game/foundation/extensions/labels.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_manager.h"

namespace Extensions {
namespace {

constexpr int DAYS_PER_WEEK = 7;
constexpr int DIGITS_PER_GROUP = 3;

constexpr const char* WEEK = "Abbreviation/Week";
constexpr const char* DAY = "Abbreviation/Day";
constexpr const char* HOUR = "Abbreviation/Hour";
constexpr const char* MINUTE = "Abbreviation/Minute";
constexpr const char* SECOND = "Abbreviation/Second";
constexpr const char* SECOND_LONG = "Abbreviation/SecondLong";

struct Amount {
    int count = 0;
    const char* unitKey = nullptr;
};

/// The smaller amount is left out when there is none of it. `gap` stands between a number and its unit.
std::string Spell(std::string_view gap, Amount larger, Amount smaller = {}) {
    const auto spell = [gap](Amount amount) {
        return ConcatenateString(amount.count, gap, Phrases::Get(amount.unitKey));
    };
    // A defaulted smaller amount has a count of 0, so its null key never reaches Phrases::Get.
    return smaller.count > 0 ? spell(larger) + " " + spell(smaller) : spell(larger);
}

std::string DurationText(TimeSpan span, bool dynamicText, bool shorten) {
    const Amount days{span.Days(), DAY};
    const Amount hours{span.Hours(), HOUR};
    const Amount minutes{span.Minutes(), MINUTE};
    const Amount seconds{span.Seconds(), SECOND};
    // Exactly 7 days still read as 7 days. 8 days become one week and one day, and 14 just two
    // weeks, because the zero remainder is left out.
    if (days.count > DAYS_PER_WEEK) {
        return Spell("", {days.count / DAYS_PER_WEEK, WEEK}, {days.count % DAYS_PER_WEEK, DAY});
    }
    if (days.count > 0) {
        return Spell("", days, hours);
    }
    // The day and week cases have returned by now, so timer digits never have to show a day.
    if (dynamicText) {
        // 310 seconds read "00:05:10", or "05:10" when shortened; from one hour on, shortening
        // changes nothing.
        return shorten && hours.count < 1 ? ConcatenateTimeString({minutes.count, seconds.count})
                                          : ConcatenateTimeString({hours.count, minutes.count, seconds.count});
    }
    if (hours.count > 0) {
        return Spell("", hours, minutes);
    }
    // Seconds standing alone take the long unit, and so does a duration of zero, which reads as 0
    // of that unit.
    return minutes.count > 0 ? Spell("", minutes, seconds) : Spell("", {seconds.count, SECOND_LONG});
}

std::string ElapsedText(TimeSpan elapsed) {
    if (elapsed.Days() > 0) {
        return Spell(" ", {elapsed.Days(), DAY}, {elapsed.Hours(), HOUR});
    }
    if (elapsed.Hours() > 0) {
        return Spell(" ", {elapsed.Hours(), HOUR}, {elapsed.Minutes(), MINUTE});
    }
    if (elapsed.Minutes() > 0) {
        // Seconds are dropped here: 5 minutes 40 seconds read as 5 minutes.
        return Spell(" ", {elapsed.Minutes(), MINUTE});
    }
    // The floor of 1 keeps something that happened just now from reading as 0 seconds.
    return Spell(" ", {std::max(elapsed.Seconds(), 1), SECOND});
}

} // namespace

std::string ConcatenateTimeString(std::initializer_list<int> values) {
    // The format applies to each joined value, so every one is padded to at least two digits, and
    // longer ones are not cut.
    return fmt::format("{:02}", fmt::join(values, ":"));
}

std::string GetTimeBasedStr(int amount, bool dynamicText, bool shorten) {
    // The cast selects the double overload; without it this function would call itself without
    // end.
    return GetTimeBasedStr(static_cast<double>(amount), dynamicText, shorten);
}

std::string GetTimeBasedStr(float amount, bool dynamicText, bool shorten) {
    // 59.6f is rounded to 60 and reads as one minute, while 59.6 as a double reads as 59 seconds.
    return GetTimeBasedStr(Numbers::RoundToInt(amount), dynamicText, shorten);
}

std::string GetTimeBasedStr(double amount, bool dynamicText, bool shorten) {
    // A countdown that has overrun reads as zero, not as "00:0-3".
    return DurationText(TimeSpan::FromSeconds(std::max(0.0, amount)), dynamicText, shorten);
}

std::string GetTimerText(int seconds, bool shortenText) {
    return seconds < 1 ? Phrases::Get("InGameEvents/Finished") : GetTimeBasedStr(seconds, true, shortenText);
}

std::string GetElapsedTimeStr(DateTime time, std::optional<DateTime> currentTime) {
    const TimeSpan elapsed = currentTime.value_or(Clock::UtcNow()) - time;
    return Strings::Replace(Phrases::Get("Team/Messaging/ElapsedTime"), "*", ElapsedText(elapsed));
}

std::string GetCountBasedStr(int amount, std::string_view prefix) {
    return ConcatenateString(prefix, amount);
}

std::string GetLevelIndexToLog() {
    const Ref<UserDataController> progress = UserDataController::Instance();
    switch (progress->GetLevelIndexType()) {
    case LevelIndexType::Bonus:
        // Bonus and repeated levels are counted from 0 and logged from 1, so index 2 gives
        // "Bonus-003"; the ordinary index below is logged unchanged.
        return fmt::format("Bonus-{:03}", progress->bonusLevelIndex + 1);
    case LevelIndexType::Ultimate:
        return fmt::format("Repeated-{:03}", progress->ultimateModeLevelIndex + 1);
    default:
        return fmt::format("Level-{:03}", LevelManager::Instance()->GetOriginalCurrentLevelIndex());
    }
}

std::string ToString(int number, bool withNumberSeparator) {
    std::string text = std::to_string(number);
    if (withNumberSeparator) {
        const int firstDigit = number < 0 ? 1 : 0;
        // Commas go in from the right, so the positions still to come stay valid: "1234567" gets
        // one at 4, then at 1. For "-123456" the loop stops at 1, where a comma would follow the
        // minus sign. The signed size lets texts shorter than three characters start below zero
        // and skip the loop.
        for (auto group = std::ssize(text) - DIGITS_PER_GROUP; group > firstDigit; group -= DIGITS_PER_GROUP) {
            text.insert(group, 1, ',');
        }
    }
    return text;
}

} // namespace Extensions
