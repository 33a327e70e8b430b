/* A program that uses KvPropSt as an application does: reads one row
 * through the C interface. */
#include <kvpropst.h>

#include <stdio.h>
#include <string.h>

#ifdef KVPROPST_BUILDING
#error "the library's own build definition reached a program that uses it"
#endif

int main(void) {
    ShootingPrm record;
    char text[64] = "";
    memset(&record, 0, sizeof record);
    record.Beep = 1;
    KvxSetShootingPrm(&record);
    if (KvxGetStrShootingPrmVal(KVX_SHOOTING_ROW_BEEP, text, (int32_t)sizeof text) != 2 ||
        strcmp(text, "ON") != 0)
        return 1;
    puts("beep row read");
    return 0;
}
