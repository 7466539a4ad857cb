// The day of the week of a date, numbered from Sunday as calendars of the invariant culture do.
#pragma once

namespace grim {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

}  // namespace grim
