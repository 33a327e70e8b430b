// The cases of the answer program, by family: each a generated input that
// the program runs through the library's entry points.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kvpropst.h"
#include "support/tagged_bytes.h"

namespace golden {

struct ShootingCase {
    std::string id;
    std::optional<ShootingPrm> record; // none: a null record
};

struct ImageCase {
    std::string id;
    std::optional<ImageProp> record;
};

// A PropSource's stream and how it fails, if it does.
struct StreamPlan {
    bool present = false;
    kvx::testing::Bytes bytes;
    int failAt = -1; // the call that fails (kvx::testing::StreamStep), -1 none
    uint32_t position = 0;
    uint32_t deliverAtMost = UINT32_MAX;
    std::optional<uint32_t> reportedCount;
};

struct BuilderCase {
    std::string id;
    std::optional<ShotRecord> shot;
    std::optional<ExposureRecord> exposure;
    std::optional<std::string> model;
    std::optional<ImageRecord> image;
    std::optional<MovieRecord> movie;
    StreamPlan streams[4];
    std::optional<std::string> altFileName, fileName, fileName2;
    int32_t time1 = 0, time2 = 0;
    uint32_t imageFileSize = 0, movieFileSize = 0;
    int32_t dirNumber = 0, fileNumber = 0;
    bool hasProp = true;
    // Whether the built record is also shown, by the nine functions and the
    // sessions: not for the families that vary only what the record holds.
    bool display = true;
};

std::vector<ShootingCase> ShootingCases();
std::vector<ImageCase> ImageCases();
std::vector<BuilderCase> BuilderCases();

// The families that the system-encoding and date parts run again: every
// value of every map, every text shape, every time.
std::vector<ShootingCase> ShootingSweep();
std::vector<ImageCase> ImageSweep();
std::vector<ImageCase> ImageTextCases();
std::vector<ImageCase> DateCases();

} // namespace golden
