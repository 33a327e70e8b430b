// Reads one row through the C++ interface of an installed KvPropSt.
#include <kvpropst.hpp>

#include <cstdio>

int main() {
    ShootingPrm record{};
    record.Beep = 1;
    for (const kvpropst::Row &row : kvpropst::ShootingRows(record)) {
        if (row.index == 37 && row.value == "ON") {
            std::puts("beep row read");
            return 0;
        }
    }
    return 1;
}
