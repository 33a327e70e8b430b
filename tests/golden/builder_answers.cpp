/*
 * Runs KvxMakeImageProp on one case and records its inputs and what came of them.
 * AnswerBuilderCase first describes the inputs, then calls Make three times on records filled with
 * different bytes, and compares the three results byte by byte. Each run builds its own streams
 * from the case's plans, so no position or log carries over from one to the next. The fields, the
 * stream calls and the display come from the run on the cleared record.
 */
#include "builder_answers.h"

#include <cstring>
#include <memory>

#include "record_fields.h"
#include "support/memory_stream.h"
#include "text_form.h"

namespace golden {

namespace {

using kvx::testing::LoggedStream;

// Only what departs from a plain stream is added after the bytes: a failAt below 0, a position of
// 0, a deliverAtMost of UINT32_MAX and an empty reportedCount each add nothing.
void DescribeStream(Answers &answers, const std::string &name, const StreamPlan &plan) {
    if (!plan.present) {
        answers.Input(name, "null");
        return;
    }
    std::string text = Hex(plan.bytes.data(), plan.bytes.size());
    if (plan.failAt >= 0)
        text += "; call " + std::to_string(plan.failAt) + " fails";
    if (plan.position != 0)
        text += "; stands at " + std::to_string(plan.position);
    if (plan.deliverAtMost != UINT32_MAX)
        text += "; delivers at most " + std::to_string(plan.deliverAtMost);
    if (plan.reportedCount)
        text += "; reports " + std::to_string(*plan.reportedCount);
    answers.Input(name, text);
}

// A missing text gives a bare null while a present one passes through Quoted, which is meant to
// keep an absent name apart from an empty one.
template <typename T> std::string Optional(const std::optional<T> &value) {
    return value ? Quoted(*value) : "null";
}

void DescribeInputs(Answers &answers, const BuilderCase &c) {
    if (c.shot)
        answers.Input("shotRecord", std::to_string(c.shot->ShotTime) + ' ' +
                                        std::to_string(c.shot->SerialNumber) + ' ' +
                                        FieldText(c.shot->OwnerName, sizeof c.shot->OwnerName));
    else
        answers.Input("shotRecord", "null");
    if (c.exposure)
        answers.Input("exposureRecord",
                      "Av " + FloatText(c.exposure->Av) + ", Tv " + FloatText(c.exposure->Tv) +
                          ", ExpComp " + FloatText(c.exposure->ExpComp) + ", FlashValue " +
                          FloatText(c.exposure->FlashValue) + ", SelfTimer " +
                          std::to_string(c.exposure->SelfTimer) + ", MacroFlag " +
                          std::to_string(c.exposure->MacroFlag) + ", Reserved19 " +
                          std::to_string(c.exposure->Reserved19));
    else
        answers.Input("exposureRecord", "null");
    answers.Input("modelName", Optional(c.model));
    if (c.image)
        answers.Input("imageRecord", "Kind " + std::to_string(c.image->Kind) + ", Width " +
                                         std::to_string(c.image->Width) + ", Height " +
                                         std::to_string(c.image->Height) + ", Reserved " +
                                         Hex(c.image->Reserved0, sizeof c.image->Reserved0) + ' ' +
                                         Hex(c.image->Reserved33, sizeof c.image->Reserved33));
    else
        answers.Input("imageRecord", "null");
    if (c.movie)
        answers.Input("movieRecord", "Kind " + std::to_string(c.movie->Kind) + ", Width " +
                                         std::to_string(c.movie->Width) + ", Height " +
                                         std::to_string(c.movie->Height) + ", FrameRate " +
                                         std::to_string(c.movie->FrameRate) + ", FrameCount " +
                                         std::to_string(c.movie->FrameCount) + ", Reserved " +
                                         Hex(c.movie->Reserved0, sizeof c.movie->Reserved0) + ' ' +
                                         Hex(c.movie->Reserved33, sizeof c.movie->Reserved33) +
                                         ' ' +
                                         Hex(c.movie->Reserved40, sizeof c.movie->Reserved40));
    else
        answers.Input("movieRecord", "null");
    for (int i = 0; i < 4; ++i)
        DescribeStream(answers, "source" + std::to_string(i + 1), c.streams[i]);
    answers.Input("altFileName", Optional(c.altFileName));
    answers.Input("fileName", Optional(c.fileName));
    answers.Input("fileName2", Optional(c.fileName2));
    answers.Input("numbers", std::to_string(c.time1) + ' ' + std::to_string(c.time2) + ' ' +
                                 std::to_string(c.imageFileSize) + ' ' +
                                 std::to_string(c.movieFileSize) + ' ' +
                                 std::to_string(c.dirNumber) + ' ' + std::to_string(c.fileNumber));
    answers.Input("imageProp", c.hasProp ? "given" : "null");
}

// What one call left behind; calls[i] stays empty for a source that was not given.
struct Run {
    int32_t result;
    ImageProp record;
    std::string calls[4];
};

// One call on a record whose every byte is `fill`, with fresh streams.
Run Make(const BuilderCase &c, unsigned char fill) {
    Run run{};
    std::memset(&run.record, fill, sizeof run.record);
    // The streams are owned here, apart from the sources made from them, so that they outlive the
    // call and their logs can still be read after it.
    std::unique_ptr<LoggedStream> streams[4];
    PropSource sources[4];
    // An absent stream leaves its pointer null, which is how the call is told that a source is
    // missing.
    const PropSource *given[4] = {};
    for (int i = 0; i < 4; ++i) {
        const StreamPlan &plan = c.streams[i];
        if (!plan.present)
            continue;
        streams[i] = std::make_unique<LoggedStream>(plan.bytes);
        streams[i]->failAtCall = plan.failAt;
        streams[i]->position = plan.position;
        streams[i]->deliverAtMost = plan.deliverAtMost;
        streams[i]->reportedCount = plan.reportedCount;
        sources[i] = streams[i]->Source();
        given[i] = &sources[i];
    }
    // The optional is taken by reference, so the pointer leads into the case's own string and not
    // into a copy that dies with the lambda.
    const auto text = [](const std::optional<std::string> &name) {
        return name ? name->c_str() : nullptr;
    };
    // With hasProp false the call gets no record, and run.record keeps its filling; the answers
    // below then show it as wholly unwritten.
    run.result = KvxMakeImageProp(
        c.shot ? &*c.shot : nullptr, c.exposure ? &*c.exposure : nullptr, text(c.model),
        c.image ? &*c.image : nullptr, c.movie ? &*c.movie : nullptr, given[0], given[1], given[2],
        given[3], text(c.altFileName), text(c.fileName), text(c.fileName2), c.time1, c.time2,
        c.imageFileSize, c.movieFileSize, c.dirNumber, c.fileNumber,
        c.hasProp ? &run.record : nullptr);
    for (int i = 0; i < 4; ++i) {
        if (streams[i])
            run.calls[i] = streams[i]->ownLog;
    }
    return run;
}

} // namespace

void AnswerBuilderCase(Answers &answers, const BuilderCase &c,
                       std::span<const SessionGroup> display) {
    DescribeInputs(answers, c);
    // On a cleared record, and on two filled with different bytes: the
    // bytes that keep each fill are those the call did not write.
    const Run cleared = Make(c, 0x00);
    const Run first = Make(c, 0xA5);
    const Run second = Make(c, 0x5A);
    std::string result = std::to_string(cleared.result);
    // The filled runs are named only when their result differs, which would mean that the call's
    // result depends on what the record held before.
    if (first.result != cleared.result || second.result != cleared.result)
        result += " (on filled records " + std::to_string(first.result) + ' ' +
                  std::to_string(second.result) + ')';
    answers.Add("make", "result", result);
    for (int i = 0; i < 4; ++i) {
        // The log of an absent source is left out rather than recorded as empty, so the answers
        // tell a missing source from one that was never called.
        if (c.streams[i].present)
            answers.Add("make", "source" + std::to_string(i + 1) + " calls", cleared.calls[i]);
    }
    ForEachField(
        ImagePropFields(), &cleared.record,
        [&](const std::string &name, std::string value) { answers.Add("make", name, value); });
    const auto *a = reinterpret_cast<const unsigned char *>(&first.record);
    const auto *b = reinterpret_cast<const unsigned char *>(&second.record);
    const auto *z = reinterpret_cast<const unsigned char *>(&cleared.record);
    // One filling would not be enough: a byte the call sets to 0xA5 looks untouched in the first
    // run, but the second then holds 0xA5 instead of 0x5A and shows that it was written.
    answers.Add("make", "unwritten", Ranges(sizeof(ImageProp), [&](size_t i) {
                    return a[i] == 0xA5 && b[i] == 0x5A && z[i] == 0;
                }));
    // Every byte written is the same whatever the record held before.
    answers.Add("make", "written differently", Ranges(sizeof(ImageProp), [&](size_t i) {
                    // A byte set to 3 is 3 in all three runs and is not listed. One that merely
                    // had its lowest bit set would be 0xA5, 0x5B and 0x01, so it was written, yet
                    // depends on the old content.
                    const bool unwritten = a[i] == 0xA5 && b[i] == 0x5A && z[i] == 0;
                    return !unwritten && (a[i] != b[i] || a[i] != z[i]);
                }));
    // A record from a failed call is not displayed, and a case can decline the display through its
    // own flag.
    if (c.display && cleared.result == 0)
        AnswerImageRecord(answers, &cleared.record, display);
}

} // namespace golden
