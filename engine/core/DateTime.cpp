/*
 * Turns calendar fields into one tick count on the value's own clock and back, with the offset
 * kept beside it. The constructor and the parsers check the fields first, build the ticks with
 * ClockTicks, then refuse a UTC instant outside the calendar. FromUtcTicks, which the clock reads,
 * offset changes and additions go through, clamps instead of refusing. The getters and Format
 * split the ticks again. The Read helpers share one convention: each takes what it recognises off
 * the front of the view, so a parser is a chain of calls in text order.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/core/ArgumentOutOfRangeError.h"
#include "engine/core/WallClock.h"

namespace grim {

namespace {

// The order must match the DayOfWeek values: Format indexes this array with them, and
// TryParseRfc1123 compares a found index with them.
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
// Index 0 is January, so users of the array convert from the 1-based month.
constexpr std::array<std::string_view, 12> MonthNames = {"January", "February", "March",     "April",
                                                         "May",     "June",     "July",      "August",
                                                         "September", "October", "November", "December"};
// 0001-01-01 counted from 1970-01-01.
constexpr int64_t DaysBeforeUnixEpoch = 719'162;

struct CivilDate {
    int year;
    int month;
    int day;
};

// Days since 0001-01-01 of a proleptic Gregorian date (eras of 400 years, years starting in March).
int64_t DaysFromCivil(int iYear, int iMonth, int iDay) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the shifted year. For 1970-01-01 the year is 1969, era 4, year of era 369, day of year 306
    // and day of era 135'080; the return line then gives 719'162, the epoch constant.
    const int64_t year = iYear - (iMonth <= 2 ? 1 : 0);
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (iMonth + (iMonth > 2 ? -3 : 9)) + 2) / 5 + iDay - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468 + DaysBeforeUnixEpoch;
}

// The inverse of DaysFromCivil, through the same March-based eras. Day 0 becomes 306 in era 0,
// shifted month 10, and so 0001-01-01.
CivilDate CivilFromDays(int64_t iDays) {
    const int64_t days = iDays - DaysBeforeUnixEpoch + 719'468;
    const int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const int64_t dayOfEra = days - era * 146'097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: 146'096 - 100 + 4 - 1 = 145'999 gives year 399, where 146'000 would give 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

int ClampOffset(int iOffsetMinutes) {
    return std::clamp(iOffsetMinutes, -DateTime::MaxOffsetMinutes, DateTime::MaxOffsetMinutes);
}

// The first component outside its range, or null.
const char* InvalidComponent(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond) {
    // The month is tested before the day because DaysInMonth throws on a bad month, and the
    // parsers must not throw. The returned text is the constructor's parameter name, which it
    // passes on to its error.
    if (iYear < 1 || iYear > 9999) return "iYear";
    if (iMonth < 1 || iMonth > 12) return "iMonth";
    if (iDay < 1 || iDay > DateTime::DaysInMonth(iYear, iMonth)) return "iDay";
    if (iHour < 0 || iHour > 23) return "iHour";
    if (iMinute < 0 || iMinute > 59) return "iMinute";
    if (iSecond < 0 || iSecond > 59) return "iSecond";
    return nullptr;
}

// Checks nothing, so the fields must have passed InvalidComponent; day 31 of a short month would
// silently run into the next month.
int64_t ClockTicks(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, int64_t iSubSecondTicks) {
    return DaysFromCivil(iYear, iMonth, iDay) * TimeSpan::TicksPerDay + iHour * TimeSpan::TicksPerHour +
           iMinute * TimeSpan::TicksPerMinute + iSecond * TimeSpan::TicksPerSecond + iSubSecondTicks;
}

// A valid clock time can still lie outside in UTC: 0001-01-01T00:00 at +60 minutes is
// 36'000'000'000 ticks before zero.
bool UtcInCalendar(int64_t iClockTicks, int iOffsetMinutes) {
    const int64_t utc = iClockTicks - int64_t{iOffsetMinutes} * TimeSpan::TicksPerMinute;
    return utc >= 0 && utc <= DateTime::MaxTicks;
}

// The result is a view into the caller's text, and is empty when the text is all blanks.
std::string_view Trim(std::string_view iText) {
    constexpr std::string_view Blanks = " \t\r\n\f\v";
    const size_t first = iText.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return iText.substr(first, iText.find_last_not_of(Blanks) - first + 1);
}

bool IsDigit(char iChar) { return iChar >= '0' && iChar <= '9'; }

// Consumes only on a match, so callers can try alternatives one after another.
bool ReadChar(std::string_view& ioText, char iChar) {
    if (ioText.empty() || ioText.front() != iChar) return false;
    ioText.remove_prefix(1);
    return true;
}

// Between iMinDigits and iMaxDigits decimal digits.
bool ReadNumber(std::string_view& ioText, int iMinDigits, int iMaxDigits, int& outValue) {
    // Digits past iMaxDigits stay in the text for the next reader to reject. On failure neither
    // the text nor outValue changes. There is no overflow check; the callers ask for four digits
    // at most.
    int count = 0;
    int value = 0;
    while (count < iMaxDigits && count < static_cast<int>(ioText.size()) && IsDigit(ioText[count])) {
        value = value * 10 + (ioText[count] - '0');
        ++count;
    }
    if (count < iMinDigits) return false;
    ioText.remove_prefix(count);
    outValue = value;
    return true;
}

// Seven fraction digits at most are kept, the rest cut; at least one digit is needed.
bool ReadFraction(std::string_view& ioText, int64_t& outTicks) {
    if (ioText.empty() || !IsDigit(ioText.front())) return false;
    int64_t ticks = 0;
    int kept = 0;
    while (!ioText.empty() && IsDigit(ioText.front())) {
        if (kept < 7) {
            ticks = ticks * 10 + (ioText.front() - '0');
            ++kept;
        }
        // Digits past the seventh are consumed too, or they would be left over and taken for a
        // malformed offset.
        ioText.remove_prefix(1);
    }
    // Scales short fractions up to ticks: ".5" reads 5 and becomes 5'000'000, half a second.
    for (; kept < 7; ++kept) ticks *= 10;
    outTicks = ticks;
    return true;
}

bool ReadOffset(std::string_view& ioText, int& outMinutes) {
    if (ReadChar(ioText, 'Z') || ReadChar(ioText, 'z')) {
        outMinutes = 0;
        return true;
    }
    int sign = 1;
    if (ReadChar(ioText, '-')) {
        sign = -1;
    } else if (!ReadChar(ioText, '+')) {
        return false;
    }
    int hours = 0;
    int minutes = 0;
    if (!ReadNumber(ioText, 2, 2, hours)) return false;
    // A colon makes the minutes mandatory, so "+05:" fails while "+05" is 300 minutes. Without a
    // colon a following digit starts them: "-0130" gives -90.
    const bool colon = ReadChar(ioText, ':');
    if ((colon || (!ioText.empty() && IsDigit(ioText.front()))) && !ReadNumber(ioText, 2, 2, minutes)) return false;
    if (minutes > 59) return false;
    outMinutes = sign * (hours * 60 + minutes);
    // outMinutes is already written when the range test fails, as for "+14:30" (870), so callers
    // must not use it after false.
    return outMinutes >= -DateTime::MaxOffsetMinutes && outMinutes <= DateTime::MaxOffsetMinutes;
}

bool EqualsIgnoringCase(std::string_view iA, std::string_view iB) {
    // Folds ASCII letters only, which keeps parsing independent of the locale.
    const auto lower = [](char iChar) { return iChar >= 'A' && iChar <= 'Z' ? static_cast<char>(iChar + 32) : iChar; };
    return iA.size() == iB.size() && std::equal(iA.begin(), iA.end(), iB.begin(),
                                                [&](char iX, char iY) { return lower(iX) == lower(iY); });
}

// The index of the name whose first three letters are the next three characters, or -1.
template <size_t N>
int ReadAbbreviation(std::string_view& ioText, const std::array<std::string_view, N>& iNames) {
    // The three-letter prefixes are distinct within both name arrays, so the first match is the
    // only one.
    if (ioText.size() < 3) return -1;
    for (size_t index = 0; index < N; ++index) {
        if (EqualsIgnoringCase(ioText.substr(0, 3), iNames[index].substr(0, 3))) {
            ioText.remove_prefix(3);
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace

DateTime::DateTime(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, int iMillisecond,
                   int iOffsetMinutes) {
    if (const char* invalid = InvalidComponent(iYear, iMonth, iDay, iHour, iMinute, iSecond)) {
        throw ArgumentOutOfRangeError(invalid);
    }
    // Tested apart because InvalidComponent stops at whole seconds; the parsers carry a tick
    // fraction instead.
    if (iMillisecond < 0 || iMillisecond > 999) throw ArgumentOutOfRangeError("iMillisecond");
    const int64_t ticks =
        ClockTicks(iYear, iMonth, iDay, iHour, iMinute, iSecond, iMillisecond * TimeSpan::TicksPerMillisecond);
    if (iOffsetMinutes < -MaxOffsetMinutes || iOffsetMinutes > MaxOffsetMinutes || !UtcInCalendar(ticks, iOffsetMinutes)) {
        throw ArgumentOutOfRangeError("iOffsetMinutes");
    }
    mTicks = ticks;
    mOffsetMinutes = iOffsetMinutes;
}

// The offset is clamped first because the tick limits depend on it. At -60 minutes the lowest UTC
// value is 36'000'000'000, so UTC tick 0 moves up to it and the clock shows 0; at +60 the upper
// limit drops by the same amount.
DateTime DateTime::FromUtcTicks(int64_t iUtcTicks, int iOffsetMinutes) {
    const int offset = ClampOffset(iOffsetMinutes);
    const int64_t offsetTicks = int64_t{offset} * TimeSpan::TicksPerMinute;
    // Both the UTC instant and the clock of the offset stay inside the calendar.
    const int64_t utc = std::clamp(iUtcTicks, std::max<int64_t>(0, -offsetTicks), std::min(MaxTicks, MaxTicks - offsetTicks));
    return DateTime(utc + offsetTicks, offset);
}

DateTime DateTime::UtcNow() { return FromUtcTicks(WallClock::Current().UtcTicks()); }

DateTime DateTime::Now() {
    const WallClock& clock = WallClock::Current();
    // One reading serves both the instant and the offset lookup, so a zone change between two
    // readings cannot pair them wrongly.
    const int64_t utc = clock.UtcTicks();
    return FromUtcTicks(utc, clock.LocalOffsetMinutes(utc));
}

// 2000 is a leap year, 1900 is not.
bool DateTime::IsLeapYear(int iYear) { return iYear % 4 == 0 && (iYear % 100 != 0 || iYear % 400 == 0); }

int DateTime::DaysInMonth(int iYear, int iMonth) {
    constexpr std::array<int, 12> Days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (iMonth < 1 || iMonth > 12) throw ArgumentOutOfRangeError("iMonth");
    return iMonth == 2 && IsLeapYear(iYear) ? 29 : Days[iMonth - 1];
}

// Ticks are never negative, so plain division rounds down to the day.
int DateTime::Year() const { return CivilFromDays(mTicks / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(mTicks / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(mTicks / TimeSpan::TicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(mTicks / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(mTicks / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(mTicks / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(mTicks / TimeSpan::TicksPerMillisecond % 1000); }

grim::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<grim::DayOfWeek>((mTicks / TimeSpan::TicksPerDay + 1) % 7);
}

// On 0001-01-01 at +60 minutes midnight lies before the calendar in UTC, so the result is clamped
// and its clock reads 01:00.
DateTime DateTime::Date() const {
    // Through FromUtcTicks, so the first day at a positive offset stays inside the calendar.
    return FromUtcTicks(UtcTicks() - mTicks % TimeSpan::TicksPerDay, mOffsetMinutes);
}

DateTime DateTime::ToOffset(int iOffsetMinutes) const { return FromUtcTicks(UtcTicks(), iOffsetMinutes); }

DateTime DateTime::ToLocalTime() const {
    return ToOffset(WallClock::Current().LocalOffsetMinutes(UtcTicks()));
}

// The span moves the UTC instant and the old offset is kept, not looked up again, so a day is 24
// hours even across a change of local zone time.
DateTime DateTime::Add(TimeSpan iSpan) const {
    return FromUtcTicks((TimeSpan(UtcTicks()) + iSpan).Ticks(), mOffsetMinutes);
}

std::string DateTime::Format(std::string_view iPattern) const {
    const CivilDate date = CivilFromDays(mTicks / TimeSpan::TicksPerDay);
    const int hour = Hour();
    std::string out;
    // The width is a minimum: shorter values get leading zeros, longer ones are written whole, so
    // "yyy" still gives 2018.
    const auto number = [&out](int64_t iValue, int iDigits) { fmt::format_to(std::back_inserter(out), "{:0{}}", iValue, iDigits); };
    size_t index = 0;
    while (index < iPattern.size()) {
        const char letter = iPattern[index];
        // The length of a run of one letter picks the form; the quote and backslash cases
        // overwrite it with the length they consume.
        size_t run = 1;
        while (index + run < iPattern.size() && iPattern[index + run] == letter) ++run;
        const int width = static_cast<int>(run);
        switch (letter) {
            case 'y':
                if (run <= 2) {
                    number(date.year % 100, width);
                } else {
                    number(date.year, width);
                }
                break;
            case 'M':
                if (run <= 2) {
                    number(date.month, width);
                } else {
                    out += run == 3 ? MonthNames[date.month - 1].substr(0, 3) : MonthNames[date.month - 1];
                }
                break;
            case 'd':
                if (run <= 2) {
                    number(date.day, width);
                } else {
                    const std::string_view name = DayNames[static_cast<int>(DayOfWeek())];
                    out += run == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'H': number(hour, std::min(width, 2)); break;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            case 'h': number(hour % 12 == 0 ? 12 : hour % 12, std::min(width, 2)); break;
            case 'm': number(Minute(), std::min(width, 2)); break;
            case 's': number(Second(), std::min(width, 2)); break;
            case 'f': {
                const int digits = std::min(width, 7);
                int64_t divisor = 1;
                // Drops the digits not asked for, without rounding: 1'234'567 ticks with "fff"
                // divide by 10'000 and give 123.
                for (int extra = digits; extra < 7; ++extra) divisor *= 10;
                number(mTicks % TimeSpan::TicksPerSecond / divisor, digits);
                break;
            }
            case 't': out += run == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM"); break;
            case 'z': {
                // The sign is written apart from the magnitude, since -30 / 60 is 0 and would lose
                // it.
                const int magnitude = mOffsetMinutes < 0 ? -mOffsetMinutes : mOffsetMinutes;
                out += mOffsetMinutes < 0 ? '-' : '+';
                number(magnitude / 60, std::min(width, 2));
                if (run >= 3) {
                    out += ':';
                    number(magnitude % 60, 2);
                }
                break;
            }
            case '\'':
            case '"': {
                const size_t close = iPattern.find(letter, index + 1);
                const size_t end = close == std::string_view::npos ? iPattern.size() : close;
                out += iPattern.substr(index + 1, end - index - 1);
                // Skips the literal and its closing quote: 'GMT' takes 5 characters. An unclosed
                // literal runs to the end of the pattern, and the index then passes the size and
                // ends the loop.
                run = end + 1 - index;
                break;
            }
            case '\\':
                // A backslash at the very end writes nothing.
                if (index + 1 < iPattern.size()) out += iPattern[index + 1];
                run = 2;
                break;
            default: out.append(run, letter); break;
        }
        index += run;
    }
    return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view iText) {
    std::string_view text = Trim(iText);
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadNumber(text, 4, 4, year) || !ReadChar(text, '-') || !ReadNumber(text, 1, 2, month) || !ReadChar(text, '-') ||
        !ReadNumber(text, 1, 2, day)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fraction = 0;
    int offset = 0;
    // With a date alone the time fields and the offset keep their zeros, which means midnight UTC.
    if (!text.empty()) {
        if (!ReadChar(text, 'T') && !ReadChar(text, 't') && !ReadChar(text, ' ')) return std::nullopt;
        if (!ReadNumber(text, 1, 2, hour) || !ReadChar(text, ':') || !ReadNumber(text, 2, 2, minute)) return std::nullopt;
        if (ReadChar(text, ':')) {
            if (!ReadNumber(text, 2, 2, second)) return std::nullopt;
            if ((ReadChar(text, '.') || ReadChar(text, ',')) && !ReadFraction(text, fraction)) return std::nullopt;
        }
        while (ReadChar(text, ' ')) {
        }
        if (!text.empty() && !ReadOffset(text, offset)) return std::nullopt;
        // Whatever is left after the offset makes the whole text invalid.
        if (!text.empty()) return std::nullopt;
    }
    // The readers only count digits, so 2018-02-30 gets this far and is refused here, before
    // ClockTicks.
    if (InvalidComponent(year, month, day, hour, minute, second)) return std::nullopt;
    const int64_t ticks = ClockTicks(year, month, day, hour, minute, second, fraction);
    if (!UtcInCalendar(ticks, offset)) return std::nullopt;
    // Keeps the clock time and offset as written; the check above has made the clamping of
    // FromUtcTicks needless.
    return DateTime(ticks, offset);
}

std::optional<DateTime> DateTime::TryParseRfc1123(std::string_view iText) {
    std::string_view text = Trim(iText);
    int day = 0;
    int year = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    const int dayOfWeek = ReadAbbreviation(text, DayNames);
    if (dayOfWeek < 0 || !ReadChar(text, ',') || !ReadChar(text, ' ') || !ReadNumber(text, 2, 2, day) ||
        !ReadChar(text, ' ')) {
        return std::nullopt;
    }
    // A failed lookup gives -1 and so month 0, which the next test catches.
    const int month = ReadAbbreviation(text, MonthNames) + 1;
    if (month < 1 || !ReadChar(text, ' ') || !ReadNumber(text, 4, 4, year) || !ReadChar(text, ' ') ||
        !ReadNumber(text, 2, 2, hour) || !ReadChar(text, ':') || !ReadNumber(text, 2, 2, minute) || !ReadChar(text, ':') ||
        !ReadNumber(text, 2, 2, second) || text != " GMT") {
        return std::nullopt;
    }
    if (InvalidComponent(year, month, day, hour, minute, second)) return std::nullopt;
    const DateTime result(ClockTicks(year, month, day, hour, minute, second, 0), 0);
    // The day name is checked against the computed date: "Wed, 15 Nov 1994" fails because that day
    // was a Tuesday.
    if (static_cast<int>(result.DayOfWeek()) != dayOfWeek) return std::nullopt;
    return result;
}

}  // namespace grim
