// sheet -o FILE: the sheet as stdout would have it, written whole beside the
// file and renamed over it, or nothing at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/run.h"
#include "cli/write_outcome.h"
#include "tests/support/temp_files.h"

namespace pimask::cli {
namespace {

using test::TempFiles;

const std::vector<std::string> kPlan{"sheet", "--date", "2027-01-02", "--out", "17"};

// Runs the command and writes its outcome, with stdout and stderr to
// scratch files; returns the status and stderr.
std::pair<int, std::string> RunAndWrite(const std::vector<std::string>& args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = WriteOutcome(RunCli(args), out, err);
    std::rewind(err);
    std::string text;
    for (int c = std::fgetc(err); c != EOF; c = std::fgetc(err)) {
        text += static_cast<char>(c);
    }
    std::fclose(out);
    std::fclose(err);
    return {status, text};
}

std::vector<std::string> With(std::vector<std::string> args, const std::string& file) {
    args.insert(args.begin() + 1, {"-o", file});
    return args;
}

int FilesIn(const std::string& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(SheetOutput, WritesWhatStdoutWouldHoldKeepingAFilesMode) {
    TempFiles files;
    const std::string stdoutSheet = RunCli(kPlan).out;
    ASSERT_TRUE(stdoutSheet.starts_with("<?xml"));
    const std::string path = files.Path("sheet.svg");
    ASSERT_EQ(RunAndWrite(With(kPlan, path)).first, kExitOk);
    EXPECT_EQ(files.Read("sheet.svg"), stdoutSheet);
    EXPECT_TRUE(RunCli(With(kPlan, path)).out.empty());

    // Written over: the new sheet, with the old file's permissions.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    std::vector<std::string> text = kPlan;
    text.insert(text.end(), {"--format", "txt"});
    ASSERT_EQ(RunAndWrite(With(text, path)).first, kExitOk);
    EXPECT_TRUE(files.Read("sheet.svg").starts_with("Wiring sheet: plan, 2027-01-02\n"));
    struct stat status = {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640U);
    EXPECT_EQ(FilesIn(files.Path("")), 1);  // no hidden file left beside it
}

// A folder, a missing folder, a device, and a file whose data is refused:
// one message, status 2, and the file as it was.
TEST(SheetOutput, WritesNothingWhereItCannotWriteAll) {
    TempFiles files;
    const std::string kept = files.Write("kept.svg", "old sheet\n");
    struct Case {
        std::vector<std::string> args;
        std::string words;
    };
    const std::vector<Case> cases{
        {With(kPlan, files.Path("")), "names a folder"},
        {With(kPlan, files.Path("missing/sheet.svg")), "No such file or directory"},
        {With(kPlan, "/dev/null"), "is not a regular file"},
        {With({"sheet", "loadrt hal_pi_gpio dir=08 exclude=0"}, kept), "trailing garbage"},
        {With({"sheet", files.Path("none.hal")}, kept), "cannot read"},
    };
    for (const Case& each : cases) {
        const auto [status, err] = RunAndWrite(each.args);
        EXPECT_EQ(status, kExitError) << err;
        EXPECT_NE(err.find(each.words), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_EQ(files.Read("kept.svg"), "old sheet\n");
        EXPECT_EQ(FilesIn(files.Path("")), 1) << err;
    }
    const std::string hal = files.Write("broken.hal",
                                        "loadrt hal_pi_gpio dir=0 exclude=0\n"
                                        "net a hal_pi_gpio.pin-11-out\n");
    const auto [status, err] = RunAndWrite(With({"sheet", hal}, kept));
    EXPECT_EQ(status, kExitFindings);
    EXPECT_NE(err.find("pimask-cli: error: no sheet written"), std::string::npos) << err;
    EXPECT_EQ(files.Read("kept.svg"), "old sheet\n");
}

}  // namespace
}  // namespace pimask::cli
