/* Prints "Record.Field offset size" for every field of the records of
 * kvpropst.h, and "Record size" for each record: what the ctypes mirrors
 * must give on the target this is compiled for. */
#include <kvpropst.h>
#include <stdio.h>

/* The # operator turns the arguments into text and neighbouring literals join, so FIELD(KvxRow,
   Index) prints through the format "KvxRow.Index %u %u\n". The casts match %u on targets where
   size_t is wider than unsigned. sizeof does not evaluate its operand, so the null pointer is
   never followed; for an array member it gives the size of the whole array. */
#define FIELD(type, field)                                                                         \
    printf(#type "." #field " %u %u\n", (unsigned)offsetof(type, field),                           \
           (unsigned)sizeof(((type *)0)->field))
/* The size includes padding after the last field. A record of a 4-byte field and then a 1-byte
   one, aligned to 4, has offsets 0 and 4 but size 8. */
#define SIZE(type) printf(#type " %u\n", (unsigned)sizeof(type))

/* The fields are listed by hand. A name the header no longer has stops the compilation, but a
   field added to the header prints nothing until it gets a line here. No number is compared in
   this program, and it returns 0 whatever the layout is. */
int main(void) {
    FIELD(KvxCustomFuncEntry, Number);
    FIELD(KvxCustomFuncEntry, Setting);
    FIELD(KvxCustomFuncEntry, Unused);
    SIZE(KvxCustomFuncEntry);

    /* rows.c and session_round.c fill this record with one fread of its whole size, so an offset
       printed here is also a position in the record file. */
    FIELD(ShootingPrm, ModelName);
    /* Reserved fields get lines as well, so that a mirror which drops or resizes one differs at
       that field and not just at those after it. */
    FIELD(ShootingPrm, Reserved64);
    FIELD(ShootingPrm, ImageQuality);
    FIELD(ShootingPrm, RecordingFormat);
    FIELD(ShootingPrm, ImageSize);
    FIELD(ShootingPrm, Reserved68);
    FIELD(ShootingPrm, FlashMode);
    FIELD(ShootingPrm, Beep);
    FIELD(ShootingPrm, ExposureMode);
    FIELD(ShootingPrm, SceneMode);
    FIELD(ShootingPrm, DriveMode);
    FIELD(ShootingPrm, Reserved75);
    FIELD(ShootingPrm, MeteringMode);
    FIELD(ShootingPrm, Reserved77);
    FIELD(ShootingPrm, FocusPoint);
    FIELD(ShootingPrm, WhiteBalance);
    FIELD(ShootingPrm, Reserved81);
    FIELD(ShootingPrm, AfMode);
    FIELD(ShootingPrm, Reserved83);
    FIELD(ShootingPrm, ParameterSelector);
    FIELD(ShootingPrm, Reserved90);
    FIELD(ShootingPrm, ApertureCode);
    FIELD(ShootingPrm, ShutterSpeedCode);
    FIELD(ShootingPrm, ExposureComp);
    FIELD(ShootingPrm, FlashExposureComp);
    FIELD(ShootingPrm, Bracketing);
    FIELD(ShootingPrm, Reserved99);
    FIELD(ShootingPrm, FocalLength);
    FIELD(ShootingPrm, LensFocalEnd1);
    FIELD(ShootingPrm, LensFocalEnd2);
    FIELD(ShootingPrm, FocalUnitsPerMm);
    FIELD(ShootingPrm, Reserved112);
    FIELD(ShootingPrm, CustomFunc);
    FIELD(ShootingPrm, LastCustomFuncNumber);
    FIELD(ShootingPrm, LastCustomFuncSetting);
    FIELD(ShootingPrm, Reserved248);
    FIELD(ShootingPrm, Contrast);
    FIELD(ShootingPrm, Sharpness);
    FIELD(ShootingPrm, Saturation);
    FIELD(ShootingPrm, OwnerName);
    FIELD(ShootingPrm, BodyNumber);
    SIZE(ShootingPrm);

    /* KvxMakeImageProp takes a pointer to this record to fill and the Set calls take one to read,
       so a mirror must match it in both directions. */
    FIELD(ImageProp, Reserved);
    FIELD(ImageProp, AltFileName);
    FIELD(ImageProp, FileName);
    FIELD(ImageProp, ModelName);
    FIELD(ImageProp, ShotTime);
    FIELD(ImageProp, ShootingMode);
    FIELD(ImageProp, TvString);
    FIELD(ImageProp, AvString);
    FIELD(ImageProp, MeteringMode);
    FIELD(ImageProp, ExpCompString);
    FIELD(ImageProp, BracketString);
    FIELD(ImageProp, IsoKind);
    FIELD(ImageProp, Iso);
    FIELD(ImageProp, LensToWhole);
    FIELD(ImageProp, LensToTenths);
    FIELD(ImageProp, LensFromWhole);
    FIELD(ImageProp, LensFromTenths);
    FIELD(ImageProp, FocalWhole);
    FIELD(ImageProp, FocalTenths);
    FIELD(ImageProp, DigitalZoomMode);
    FIELD(ImageProp, DigitalZoomDivisor);
    FIELD(ImageProp, DigitalZoomDividend);
    FIELD(ImageProp, ImageWidth);
    FIELD(ImageProp, ImageHeight);
    FIELD(ImageProp, ImageQuality);
    FIELD(ImageProp, FlashFired);
    FIELD(ImageProp, FlashCompString);
    FIELD(ImageProp, FlashMode);
    FIELD(ImageProp, FlashSync);
    FIELD(ImageProp, WhiteBalance);
    FIELD(ImageProp, AfModeKind);
    FIELD(ImageProp, AfMode);
    FIELD(ImageProp, AfPoint);
    FIELD(ImageProp, Contrast);
    FIELD(ImageProp, Sharpness);
    FIELD(ImageProp, Saturation);
    FIELD(ImageProp, FileSize);
    FIELD(ImageProp, SerialNumber);
    FIELD(ImageProp, DirNumber);
    FIELD(ImageProp, FileNumber);
    FIELD(ImageProp, CustomFuncHeading);
    FIELD(ImageProp, CustomFunc);
    FIELD(ImageProp, DriveMode);
    FIELD(ImageProp, OwnerName);
    FIELD(ImageProp, HasBodyNumber);
    FIELD(ImageProp, BodyNumber);
    FIELD(ImageProp, ImageStabilizer);
    FIELD(ImageProp, IsMovie);
    FIELD(ImageProp, MovieSeconds);
    FIELD(ImageProp, MovieTenths);
    FIELD(ImageProp, FrameRate);
    FIELD(ImageProp, FlashType);
    FIELD(ImageProp, Macro);
    FIELD(ImageProp, Landscape);
    SIZE(ImageProp);

    /* This record and the next three are inputs of KvxMakeImageProp, passed by pointer without any
       conversion. */
    FIELD(ShotRecord, ShotTime);
    FIELD(ShotRecord, SerialNumber);
    FIELD(ShotRecord, OwnerName);
    SIZE(ShotRecord);

    FIELD(ExposureRecord, Av);
    FIELD(ExposureRecord, Tv);
    FIELD(ExposureRecord, ExpComp);
    FIELD(ExposureRecord, FlashValue);
    FIELD(ExposureRecord, SelfTimer);
    FIELD(ExposureRecord, MacroFlag);
    FIELD(ExposureRecord, Reserved19);
    SIZE(ExposureRecord);

    FIELD(ImageRecord, Reserved0);
    FIELD(ImageRecord, Kind);
    FIELD(ImageRecord, Reserved33);
    FIELD(ImageRecord, Width);
    FIELD(ImageRecord, Height);
    SIZE(ImageRecord);

    /* The first five names are also those of ImageRecord, but the offsets come from this type, so
       a change to one record is not hidden by the other. */
    FIELD(MovieRecord, Reserved0);
    FIELD(MovieRecord, Kind);
    FIELD(MovieRecord, Reserved33);
    FIELD(MovieRecord, Width);
    FIELD(MovieRecord, Height);
    FIELD(MovieRecord, Reserved40);
    FIELD(MovieRecord, FrameRate);
    FIELD(MovieRecord, FrameCount);
    SIZE(MovieRecord);

    /* The unused members keep their places: a mirror without Unused1 would move Open and all that
       follows. */
    FIELD(PropSource, Context);
    FIELD(PropSource, Unused1);
    FIELD(PropSource, Open);
    FIELD(PropSource, Close);
    FIELD(PropSource, Read);
    FIELD(PropSource, Unused5);
    FIELD(PropSource, Seek);
    FIELD(PropSource, Tell);
    SIZE(PropSource);

    /* rows.c stores the size printed below in Size before it opens a session. Language and
       DateLocale take pointers, so the layout depends on the pointer size of the target. */
    FIELD(KvxSessionOptions, Size);
    FIELD(KvxSessionOptions, Language);
    FIELD(KvxSessionOptions, Encoding);
    FIELD(KvxSessionOptions, DateLocale);
    SIZE(KvxSessionOptions);

    /* KvxSessionGetRows gets an array of these, so row k starts at k times the printed size. A
       mirror of the wrong size could still read row 0 correctly and fail from row 1 on. */
    FIELD(KvxRow, Index);
    FIELD(KvxRow, NameId);
    FIELD(KvxRow, ValueId);
    FIELD(KvxRow, UnitId);
    FIELD(KvxRow, Name);
    FIELD(KvxRow, Value);
    FIELD(KvxRow, Unit);
    FIELD(KvxRow, NameLength);
    FIELD(KvxRow, ValueLength);
    FIELD(KvxRow, UnitLength);
    SIZE(KvxRow);
    return 0;
}
