// A table that compiles, and one fault at a time that must stop it: built
// by table_faults_test.py with -D<FAULT>, each fault alone.
#include "frame/display_row.h"

namespace kvx {
namespace {

enum Index { First, Second, Third, End };

struct State {
    int32_t valueIds[End];
    char text[16];
};
using Row = RowDescriptor<State>;

#if defined(MAP_WITHOUT_END)
constexpr ValueMap Map[] = {{0, 2000}, {1, 2001}};
#elif defined(MAP_REPEATS_A_KEY)
constexpr ValueMap Map[] = {{0, 2000}, {1, 2001}, {0, 2002}, {0, 0}};
#elif defined(MAP_ENTRIES_AFTER_END)
constexpr ValueMap Map[] = {{0, 2000}, {1, 0}, {2, 2002}, {0, 0}};
#elif defined(MAP_ID_OUTSIDE_CATALOGUE)
constexpr ValueMap Map[] = {{0, 2000}, {1, 999}, {0, 0}};
#else
constexpr ValueMap Map[] = {{0, 2000}, {1, 2001}, {0, 0}};
#endif

[[maybe_unused]] constexpr auto Rows = PlaceRows<State, End>({
    {First, Row::Mapped(1000, Map)}, {Second, Row::Text<&State::text>(1009)},
#if defined(ROW_MISSING)
#elif defined(ROW_PLACED_TWICE)
        {Second, Row::Heading(1016)},
#elif defined(ROW_OUTSIDE_THE_TABLE)
        {End, Row::Heading(1016)},
#else
        {Third, Row::Heading(1016)},
#endif
});

} // namespace
} // namespace kvx
