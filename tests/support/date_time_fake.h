// The date layer of test programs that make the platform's date or time
// call fail: linked in place of the library's, it formats in the C
// library's current locale and local time.
#pragma once

namespace kvx::testing {

enum class DateTimeFailure { None, ShortDate, TimeOfDay };

// Which call fails; None until a test says otherwise.
extern DateTimeFailure dateTimeFailure;

} // namespace kvx::testing
