/* The public header compiles as C, with its layout checks, and links. */
#include "kvpropst.h"

#include <stdio.h>
#include <string.h>

int main(void) {
    ShootingPrm record;
    char text[64];
    memset(&record, 0xFF, sizeof record);
    strcpy(record.ModelName, "Zentrovar T4");
    record.ExposureMode = 1;
    if (KvxSetShootingPrm(&record) != 0) {
        fputs("KvxSetShootingPrm did not return 0\n", stderr);
        return 1;
    }
    if (KvxGetStrShootingPrmVal(0, text, (int32_t)sizeof text) != 16 ||
        strcmp(text, "P (AE programma)") != 0) {
        fputs("row 0 is not \"P (AE programma)\"\n", stderr);
        return 1;
    }
    if (KvxGetStrShootingPrmVal(38, text, (int32_t)sizeof text) != -1) {
        fputs("row 38 is not the end of the table\n", stderr);
        return 1;
    }
    return 0;
}
