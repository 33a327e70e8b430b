// The golden answers: every entry point of the library, run as a plain
// client of kvpropst.h on generated inputs, in one of three parts that the
// test runs in processes of their own:
//   library  the C locale: the interface's results, the builder, both
//            tables by the nine functions and by sessions in every
//            language the library carries
//   dates    the date row under the process's LC_TIME, in sessions with
//            every kind of date locale as well
//   system   the nine functions and system-encoding sessions under the
//            process's LC_CTYPE codeset
// Usage: golden_answers PART [--full] [--case ID]
// Without --full it prints the digests that the tree keeps (answers.h).
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "answers.h"
#include "builder_answers.h"
#include "cases.h"
#include "interface_answers.h"
#include "record_fields.h"
#include "tables.h"

namespace golden {

namespace {

void RunImageCases(Answers &answers, const std::vector<ImageCase> &cases,
                   std::span<const SessionGroup> groups) {
    for (const ImageCase &c : cases) {
        answers.BeginCase(c.id);
        if (c.record)
            ForEachField(
                ImagePropFields(), &*c.record,
                [&](const std::string &name, std::string value) { answers.Input(name, value); });
        else
            answers.Input("record", "null");
        AnswerImageRecord(answers, c.record ? &*c.record : nullptr, groups);
        answers.EndCase();
    }
}

void RunShootingCases(Answers &answers, const std::vector<ShootingCase> &cases,
                      std::span<const SessionGroup> groups) {
    for (const ShootingCase &c : cases) {
        answers.BeginCase(c.id);
        if (c.record)
            ForEachField(
                ShootingPrmFields(), &*c.record,
                [&](const std::string &name, std::string value) { answers.Input(name, value); });
        else
            answers.Input("record", "null");
        AnswerShootingRecord(answers, c.record ? &*c.record : nullptr, groups);
        answers.EndCase();
    }
}

void Library(Answers &answers) {
    // Before any Set call of this process.
    AnswerInitialTables(answers);
    AnswerInterface(answers);
    LanguageSessions sessions(KVX_ENCODING_UTF8, nullptr);
    const SessionGroup groups[] = {{"sess", &sessions}};
    RunImageCases(answers, ImageCases(), groups);
    RunShootingCases(answers, ShootingCases(), groups);
    for (const BuilderCase &c : BuilderCases()) {
        answers.BeginCase(c.id);
        AnswerBuilderCase(answers, c, groups);
        answers.EndCase();
    }
}

void Dates(Answers &answers) {
    AnswerDateLocales(answers);
    LanguageSessions sessions(KVX_ENCODING_UTF8, nullptr);
    const SessionGroup groups[] = {{"sess", &sessions}};
    RunImageCases(answers, DateCases(), groups);
    AnswerNamedDateLocales(answers, DateCases());
}

void System(Answers &answers) {
    LanguageSessions system(KVX_ENCODING_SYSTEM, nullptr);
    LanguageSessions sessions(KVX_ENCODING_UTF8, nullptr);
    const SessionGroup groups[] = {{"system", &system}};
    RunShootingCases(answers, ShootingSweep(), groups);
    RunImageCases(answers, ImageSweep(), groups);
    RunImageCases(answers, ImageTextCases(), groups);
    const SessionGroup dateGroups[] = {{"system", &system}, {"sess", &sessions}};
    RunImageCases(answers, DateCases(), dateGroups);
    AnswerDateLocales(answers);
    AnswerNamedDateLocales(answers, DateCases());
}

} // namespace

} // namespace golden

int main(int argc, char **argv) {
    const char *part = nullptr;
    bool full = false;
    std::string onlyCase;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--full")
            full = true;
        else if (arg == "--case" && i + 1 < argc)
            onlyCase = argv[++i];
        else if (part == nullptr && arg[0] != '-')
            part = argv[i];
        else
            part = "";
    }
    void (*run)(golden::Answers &) = nullptr;
    if (part != nullptr && std::strcmp(part, "library") == 0)
        run = golden::Library;
    else if (part != nullptr && std::strcmp(part, "dates") == 0)
        run = golden::Dates;
    else if (part != nullptr && std::strcmp(part, "system") == 0)
        run = golden::System;
    if (run == nullptr) {
        std::fputs("usage: golden_answers library|dates|system [--full] [--case ID]\n", stderr);
        return 2;
    }
    golden::Answers answers(full, onlyCase, stdout);
    run(answers);
    answers.Finish();
    return std::fflush(stdout) == 0 ? 0 : 1;
}
