/*
 * Implements dates and time spans as counts of ticks, with tick 0 at the start of year 1. Year,
 * month and day are worked out from the ticks by `std::chrono` when asked for, and `TicksOf` goes
 * the other way and decides which dates exist. Amounts given as `double` pass through `SpanOf`,
 * which rounds them to whole milliseconds. Both `TryParse` functions run a `Scanner` to the end of
 * the text and check only then whether it met anything wrong. Conversions between local time and
 * UTC ask `Clock` for the offset, so their results depend on it.
 */
#include "engine/core/date_time.h"

#include <chrono>

#include "engine/core/clock.h"
#include "engine/core/numbers.h"

namespace {

constexpr int MIN_YEAR = 1;
constexpr int MAX_YEAR = 9999;
constexpr int MONTHS_PER_YEAR = 12;
constexpr int DAYS_PER_WEEK = 7;
// A second has ten million ticks, so seven digits show a fraction exactly.
constexpr int FRACTION_DIGITS = 7;
// Whole days from 1 January of year 1 to 1 January of the year in the name. For 1601 that is 1600
// years of 365 days and 388 leap days: 584,000 + 388.
constexpr int64_t DAYS_BEFORE_1601 = 584'388;
constexpr int64_t DAYS_BEFORE_1970 = 719'162;
constexpr int64_t DAYS_BEFORE_10000 = 3'652'059;
constexpr int64_t FILE_EPOCH_TICKS = DAYS_BEFORE_1601 * TimeSpan::TICKS_PER_DAY;
constexpr int64_t UNIX_EPOCH_TICKS = DAYS_BEFORE_1970 * TimeSpan::TICKS_PER_DAY;
// The last tick of 31 December 9999.
constexpr int64_t MAX_TICKS = DAYS_BEFORE_10000 * TimeSpan::TICKS_PER_DAY - 1;
/// Half of the range, so that the sum of two spans cannot overflow.
constexpr int64_t MAX_SPAN_TICKS = std::numeric_limits<int64_t>::max() / 2;

constexpr std::array<std::string_view, MONTHS_PER_YEAR> MONTH_NAMES{"January",   "February", "March",    "April",
                                                                    "May",       "June",     "July",     "August",
                                                                    "September", "October",  "November", "December"};
// Sunday comes first because `DayOfWeek` takes its numbers from `c_encoding`, where Sunday is 0.
constexpr std::array<std::string_view, DAYS_PER_WEEK> DAY_NAMES{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                                "Thursday", "Friday", "Saturday"};

TimeSpan SpanOf(double count, int64_t ticksPerUnit) {
    // `ticksPerUnit` is turned into milliseconds per unit, so 1.5 seconds become 1500 ms and 0.4
    // ms becomes 0.
    const double milliseconds = std::round(count * static_cast<double>(ticksPerUnit / TimeSpan::TICKS_PER_MILLISECOND));
    // The condition is negated so that NaN is refused as well: a comparison with NaN is false. The
    // check must precede the cast, which is undefined for a number that does not fit.
    if (!(std::abs(milliseconds) < static_cast<double>(MAX_SPAN_TICKS / TimeSpan::TICKS_PER_MILLISECOND))) {
        throw std::out_of_range(fmt::format("{} ms is not a possible time span", milliseconds));
    }
    return TimeSpan(static_cast<int64_t>(milliseconds) * TimeSpan::TICKS_PER_MILLISECOND);
}

/// A span that is cut to the length of the whole calendar, for sums that stop at its ends anyway.
TimeSpan SpanWithinCalendar(double count, int64_t ticksPerUnit) {
    // The division rounds down, and the 1 added makes the limit cover the whole calendar. For days
    // it is 3,652,059, enough to get from any date past either end.
    const double limit = static_cast<double>(MAX_TICKS / ticksPerUnit + 1);
    return SpanOf(std::clamp(count, -limit, limit), ticksPerUnit);
}

std::chrono::year_month_day CalendarDate(int64_t ticks) {
    // The division drops the time of day. Days before 1970 come out negative, which `sys_days`
    // allows.
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TICKS_PER_DAY - DAYS_BEFORE_1970));
}

std::optional<int64_t> TicksOf(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int min, int max) { return min <= value && value <= max; };
    // The month has to be tested before the day, because `DaysInMonth` throws for a month that
    // does not exist. For 29 February 2023 it gives 28, so the date is refused.
    const bool dateExists = within(year, MIN_YEAR, MAX_YEAR) && within(month, 1, MONTHS_PER_YEAR) &&
                            within(day, 1, DateTime::DaysInMonth(year, month));
    if (!dateExists || !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) {
        return std::nullopt;
    }
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    // The count of days is negative before 1970, and adding the epoch brings it to 0 for 1 January
    // of year 1.
    return UNIX_EPOCH_TICKS + date.time_since_epoch().count() * TimeSpan::TICKS_PER_DAY +
           TimeSpan(hour, minute, second).Ticks();
}

std::string FractionDigits(int64_t ticks) {
    // `ticks` must not be negative, or the remainder would be printed with a minus sign.
    return fmt::format("{:07}", ticks % TimeSpan::TICKS_PER_SECOND);
}

/// What a run of one pattern letter stands for.
std::string FormatRun(DateTime date, char letter, size_t length) {
    // The length of the run is the least width: the 5th is "5" for "d" and "05" for "dd".
    const auto number = [length](int value) { return fmt::format("{:0{}}", value, length); };
    // Three letters give a short name, "Mar", and longer runs the full one, "March".
    const auto name = [length](std::string_view full) { return std::string(length == 3 ? full.substr(0, 3) : full); };
    switch (letter) {
    case 'y':
        return number(length <= 2 ? date.Year() % 100 : date.Year());
    case 'M':
        return length <= 2 ? number(date.Month()) : name(MONTH_NAMES[date.Month() - 1]);
    case 'd':
        return length <= 2 ? number(date.Day()) : name(DAY_NAMES[static_cast<int>(date.DayOfWeek())]);
    case 'H':
        return number(date.Hour());
    case 'm':
        return number(date.Minute());
    case 's':
        return number(date.Second());
    case 'f':
        // Digits are cut, not rounded: a fraction of .1239 gives "123" for "fff". A run longer
        // than seven still gives seven.
        return FractionDigits(date.Ticks()).substr(0, length);
    default:
        // Other characters stand for themselves, which is how separators such as "-" and "T" get
        // through.
        return std::string(length, letter);
    }
}

/// Reads a text from left to right and remembers whether anything was not as expected.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest(text) {}

    // Takes the character if it is next, and otherwise leaves the text as it was without counting
    // a failure.
    bool Accept(char character) {
        const bool found = rest.starts_with(character);
        rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    // Notes the failure and goes on, so the scanning functions need no checks between their steps.
    void Expect(char character) { failed |= !Accept(character); }

    // Takes at most `maxDigits`. Further digits stay in `rest`, where the next `Expect` or the
    // final `ReadEverything` trips over them. Too few digits count as a failure.
    int Number(size_t minDigits, size_t maxDigits) {
        const std::string_view digits = Digits(maxDigits);
        failed |= digits.size() < minDigits;
        return Numbers::TryParseInt(digits).value_or(0);
    }

    /// An optional ".123", as ticks.
    int64_t Fraction() {
        if (!Accept('.')) {
            return 0;
        }
        std::string digits(Digits(rest.size()));
        failed |= digits.empty();
        // Fills up with zeros or cuts to seven digits, so ".5" becomes 5000000 ticks and an eighth
        // digit is ignored.
        digits.resize(FRACTION_DIGITS, '0');
        return Numbers::ParseInt(digits);
    }

    /// An optional "+03:00", "-0330" or "+03".
    std::optional<TimeSpan> Offset() {
        const bool behind = Accept('-');
        if (!behind && !Accept('+')) {
            return std::nullopt;
        }
        const int hours = Number(2, 2);
        // `Accept` runs first so that a colon is used up. After "+03" nothing is left and the
        // minutes are 0, after "-03" in "-0330" they are read without a colon, and "+03:" fails
        // for want of digits.
        const int minutes = Accept(':') || !rest.empty() ? Number(2, 2) : 0;
        failed |= hours > MAX_OFFSET_HOURS || minutes >= 60;
        const TimeSpan offset(hours, minutes, 0);
        return behind ? -offset : offset;
    }

    // Callers must ask this before they use what was read, since a failed `Number` still returns a
    // value.
    bool ReadEverything() const { return !failed && rest.empty(); }

private:
    static constexpr int MAX_OFFSET_HOURS = 14;

    std::string_view Digits(size_t maxCount) {
        // `find_first_not_of` gives the highest possible number if only digits are left, and
        // `maxCount` then limits it.
        const std::string_view digits = rest.substr(0, std::min(rest.find_first_not_of("0123456789"), maxCount));
        rest.remove_prefix(digits.size());
        return digits;
    }

    // A view into the caller's text, which must outlive the scanner.
    std::string_view rest;
    bool failed = false;
};

// `fraction` is in ticks. Time fields that are not read stay 0, which means midnight, while a
// month or day of 0 is refused by `TicksOf`.
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
};

void ScanIsoDate(Scanner& scanner, DateParts& parts) {
    parts.year = scanner.Number(4, 4);
    scanner.Expect('-');
    parts.month = scanner.Number(1, 2);
    scanner.Expect('-');
    parts.day = scanner.Number(1, 2);
}

// The month comes first: "3/5/2024" is 5 March.
void ScanSlashedDate(Scanner& scanner, DateParts& parts) {
    parts.month = scanner.Number(1, 2);
    scanner.Expect('/');
    parts.day = scanner.Number(1, 2);
    scanner.Expect('/');
    parts.year = scanner.Number(4, 4);
}

void ScanTime(Scanner& scanner, DateParts& parts) {
    parts.hour = scanner.Number(1, 2);
    scanner.Expect(':');
    parts.minute = scanner.Number(2, 2);
    // Seconds may be missing, and a fraction is read only after seconds.
    if (scanner.Accept(':')) {
        parts.second = scanner.Number(2, 2);
        parts.fraction = scanner.Fraction();
    }
}

} // namespace

TimeSpan TimeSpan::FromDays(double days) {
    // Fractions of a unit count: 1.5 days are 129,600,000 ms.
    return SpanOf(days, TICKS_PER_DAY);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return SpanOf(hours, TICKS_PER_HOUR);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return SpanOf(minutes, TICKS_PER_MINUTE);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return SpanOf(seconds, TICKS_PER_SECOND);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return SpanOf(milliseconds, TICKS_PER_MILLISECOND);
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    constexpr size_t MAX_DAY_DIGITS = 7;
    Scanner scanner(text);
    const bool negative = scanner.Accept('-');
    int days = 0;
    // A dot before the first colon ends the days, as in "1.02:03:04", while the one in
    // "02:03:04.5" starts a fraction. Without a dot `find` gives the highest number, and the
    // comparison is false.
    if (text.find('.') < text.find(':')) {
        days = scanner.Number(1, MAX_DAY_DIGITS);
        scanner.Expect('.');
    }
    DateParts time;
    ScanTime(scanner, time);
    // The first day of the calendar begins at tick 0, so the result is the time of day alone.
    // `TicksOf` also refuses an hour of 24 or a minute of 60.
    const auto timeOfDay = TicksOf(MIN_YEAR, 1, 1, time.hour, time.minute, time.second);
    // The limit on days keeps the sum below within the range of a span.
    if (!scanner.ReadEverything() || !timeOfDay || days >= MAX_SPAN_TICKS / TICKS_PER_DAY) {
        return std::nullopt;
    }
    const TimeSpan span(days * TICKS_PER_DAY + *timeOfDay + time.fraction);
    return negative ? -span : span;
}

std::string TimeSpan::ToString() const {
    // Works on the length without its sign, which is printed once in front. Minus one day, two
    // hours and half a second gives "-1.02:00:00.5000000", a form that `TryParse` reads.
    const TimeSpan length = Duration();
    return fmt::format("{}{}{:02}:{:02}:{:02}{}", ticks < 0 ? "-" : "",
                       length.Days() > 0 ? fmt::format("{}.", length.Days()) : "", length.Hours(), length.Minutes(),
                       length.Seconds(), ticks % TICKS_PER_SECOND != 0 ? "." + FractionDigits(length.ticks) : "");
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    // The constructor from calendar fields delegates to this one, so it passes the same check.
    if (ticks < 0 || ticks > MAX_TICKS) {
        throw std::out_of_range("The date does not exist");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, hour, minute, second).value_or(-1), kind) {}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

DateTime DateTime::MaxValue() {
    return DateTime(MAX_TICKS);
}

DateTime DateTime::UnixEpoch() {
    return DateTime(UNIX_EPOCH_TICKS, DateTimeKind::Utc);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > MONTHS_PER_YEAR) {
        throw std::out_of_range(fmt::format("There is no month {}", month));
    }
    // `last` finds the final day of the month, with leap years taken into account.
    return static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day());
}

bool DateTime::IsLeapYear(int year) {
    return std::chrono::year(year).is_leap();
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(ticks).year());
}

int DateTime::Month() const {
    return static_cast<unsigned>(CalendarDate(ticks).month());
}

int DateTime::Day() const {
    return static_cast<unsigned>(CalendarDate(ticks).day());
}

DayOfWeek DateTime::DayOfWeek() const {
    // The leading `::` is needed because inside this class `DayOfWeek` names the method.
    return static_cast<::DayOfWeek>(std::chrono::weekday(CalendarDate(ticks)).c_encoding());
}

int DateTime::DayOfYear() const {
    // `Days` drops the time of day, and the 1 added makes 1 January day 1.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DateTime DateTime::AddYears(int years) const {
    // The clamp keeps the product within an int. 9999 years already lead past either end, so
    // larger amounts give the same result.
    return AddMonths(std::clamp(years, -MAX_YEAR, MAX_YEAR) * MONTHS_PER_YEAR);
}

DateTime DateTime::AddMonths(int months) const {
    // Counts months from January of year 0. 31 January 2024 is 24,288, and one month more is
    // 24,289, which divides into year 2024 and month 2.
    const int monthsSinceZero = Numbers::SaturatingAdd(Year() * MONTHS_PER_YEAR + Month() - 1, months);
    const int year = monthsSinceZero / MONTHS_PER_YEAR;
    // Returns before the remainder is taken, so the month is never worked out from a negative
    // number. Sums beyond the calendar stop at its first or last tick.
    if (year < MIN_YEAR || year > MAX_YEAR) {
        return DateTime(year < MIN_YEAR ? 0 : MAX_TICKS, kind);
    }
    const int month = monthsSinceZero % MONTHS_PER_YEAR + 1;
    // The day is cut to the length of the new month, so 31 January 2024 plus one month is 29
    // February. The time of day is added again because the new date starts at midnight.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))).WithKind(kind) + TimeOfDay();
}

DateTime DateTime::AddDays(double days) const {
    return *this + SpanWithinCalendar(days, TimeSpan::TICKS_PER_DAY);
}

DateTime DateTime::AddHours(double hours) const {
    return *this + SpanWithinCalendar(hours, TimeSpan::TICKS_PER_HOUR);
}

DateTime DateTime::AddMinutes(double minutes) const {
    return *this + SpanWithinCalendar(minutes, TimeSpan::TICKS_PER_MINUTE);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return *this + SpanWithinCalendar(seconds, TimeSpan::TICKS_PER_SECOND);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return *this + SpanWithinCalendar(milliseconds, TimeSpan::TICKS_PER_MILLISECOND);
}

DateTime DateTime::AddTicks(int64_t count) const {
    // The bounds are the distances to both ends of the calendar, so the sum cannot overflow or
    // leave the range, even for the largest `count`.
    return DateTime(ticks + std::clamp(count, -ticks, MAX_TICKS - ticks), kind);
}

DateTime DateTime::ToUniversalTime() const {
    // A date of unspecified kind is taken as local time here.
    return kind == DateTimeKind::Utc ? *this : (*this - Clock::UtcOffsetAt(*this)).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) {
        return *this;
    }
    // A date of unspecified kind is taken as UTC here, unlike in `ToUniversalTime`. `TryParse`
    // relies on this.
    return WithKind(DateTimeKind::Local) + Clock::UtcOffsetAt(WithKind(DateTimeKind::Utc));
}

int64_t DateTime::ToUnixTimeSeconds() const {
    // Both sides are divided before the subtraction. Ticks are not negative, so this rounds down:
    // half a second before 1970 gives -1, where dividing the difference would give 0.
    return ToUniversalTime().ticks / TimeSpan::TICKS_PER_SECOND - UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_SECOND;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    return ToUniversalTime().ticks / TimeSpan::TICKS_PER_MILLISECOND -
           UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    // A number beyond the calendar gives its first or last moment instead of an exception.
    return UnixEpoch().AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    return UnixEpoch().AddMilliseconds(static_cast<double>(milliseconds));
}

int64_t DateTime::ToFileTimeUtc() const {
    // An unspecified kind counts as UTC here, whereas the Unix times take it as local. Dates
    // before 1601 give negative numbers.
    return (kind == DateTimeKind::Local ? ToUniversalTime().ticks : ticks) - FILE_EPOCH_TICKS;
}

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
    // Goes through `AddTicks` and not through a `double`, so single ticks are kept.
    return DateTime(FILE_EPOCH_TICKS, DateTimeKind::Utc).AddTicks(fileTime);
}

std::string DateTime::ToIsoString() const {
    std::string text = ToString("yyyy-MM-ddTHH:mm:ss.fffffff");
    // Cuts the zeros at the end of the fraction: ".5000000" becomes ".5". The dot stops the cut
    // before it reaches the seconds, and is itself removed if nothing follows it.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) {
        text.pop_back();
    }
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind == DateTimeKind::Local) {
        // The sign is written apart and the numbers come from `Duration`, so a negative offset
        // does not repeat its sign in the minutes. An unspecified kind gets no suffix.
        const TimeSpan offset = Clock::UtcOffsetAt(*this);
        text += fmt::format("{}{:02}:{:02}", offset < TimeSpan() ? '-' : '+', offset.Duration().Hours(),
                            offset.Duration().Minutes());
    }
    return text;
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        // The run reaches to the next different character, or to the end of the pattern if there
        // is none. "yyyy-MM" is handled as "yyyy", "-" and "MM".
        const size_t length = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        text += FormatRun(*this, pattern.front(), length);
        pattern.remove_prefix(length);
    }
    return text;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Scanner scanner(text);
    DateParts parts;
    // A slash anywhere in the text selects the form with the month first.
    if (text.find('/') == std::string_view::npos) {
        ScanIsoDate(scanner, parts);
    } else {
        ScanSlashedDate(scanner, parts);
    }
    // The time is optional, and a date alone means midnight.
    if (scanner.Accept('T') || scanner.Accept(' ')) {
        ScanTime(scanner, parts);
    }
    const bool isUtc = scanner.Accept('Z');
    // No offset is read after a "Z", so one that follows is left over and makes the text fail.
    const std::optional<TimeSpan> offset = isUtc ? std::nullopt : scanner.Offset();

    const auto wholeSeconds = TicksOf(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
    if (!scanner.ReadEverything() || !wholeSeconds) {
        return std::nullopt;
    }
    const DateTime reading(*wholeSeconds + parts.fraction, isUtc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    // Subtracting the offset gives UTC, which `ToLocalTime` assumes for an unspecified kind.
    // "12:00:00+03:00" becomes 09:00 UTC and is returned as local time. Without an offset the
    // reading keeps its clock time.
    return offset ? (reading - *offset).ToLocalTime() : reading;
}

DateTime DateTime::Parse(std::string_view text) {
    if (const auto date = TryParse(text)) {
        return *date;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a date", text));
}

TimeSpan Codec<TimeSpan>::FromText(const std::string& text) {
    // `TryParse` reports a bad text by an empty result, which is turned into an exception here, as
    // in `DateTime::Parse`.
    if (const auto span = TimeSpan::TryParse(text)) {
        return *span;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is not a time span", text));
}
