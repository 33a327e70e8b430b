// A program that uses KvPropSt as an application does: reads one row
// through the C++ interface.
#include <kvpropst.hpp>

#include <cstdio>

int main() {
    ShootingPrm record{};
    record.Beep = 1;
    for (const kvpropst::Row &row : kvpropst::ShootingRows(record)) {
        if (row.index == KVX_SHOOTING_ROW_BEEP && row.value == "ON") {
            std::puts("beep row read");
            return 0;
        }
    }
    return 1;
}
