/* Reads one row through the C interface of an installed KvPropSt. */
#include <kvpropst.h>

#include <stdio.h>
#include <string.h>

int main(void) {
    ShootingPrm record;
    char text[64] = "";
    memset(&record, 0, sizeof record);
    record.Beep = 1;
    KvxSetShootingPrm(&record);
    if (KvxGetStrShootingPrmVal(37, text, (int32_t)sizeof text) != 2 || strcmp(text, "ON") != 0)
        return 1;
    puts("beep row read");
    return 0;
}
