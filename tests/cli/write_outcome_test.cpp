// A run's output that does not reach its reader is an error, not success.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>

#include "cli/write_outcome.h"

namespace pimask::cli {
namespace {

// A scratch file that standard error is written to and read back from.
class ErrFile {
  public:
    ErrFile() : file_(std::tmpfile()) {}
    ~ErrFile() { std::fclose(file_); }
    ErrFile(const ErrFile&) = delete;
    ErrFile& operator=(const ErrFile&) = delete;
    ErrFile(ErrFile&&) = delete;
    ErrFile& operator=(ErrFile&&) = delete;
    std::FILE* get() const { return file_; }
    std::string Text() const {
        std::rewind(file_);
        std::string text;
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            text += static_cast<char>(c);
        }
        return text;
    }

  private:
    std::FILE* file_;
};

const Outcome kEncoded{"loadrt hal_pi_gpio dir=32768 exclude=67076095\n", "a warning\n", kExitOk};

// Standard output that no write reaches, and what the system says of it.
struct BrokenOutput {
    const char* name;
    std::FILE* (*open)();
    const char* reason;
};

std::FILE* FullDisk() {
    return std::fopen("/dev/full", "w");
}

std::FILE* ClosedDescriptor() {
    const int descriptor = dup(STDERR_FILENO);
    if (descriptor < 0) {
        return nullptr;
    }
    std::FILE* stream = fdopen(descriptor, "w");
    if (stream == nullptr) {
        close(descriptor);
        return nullptr;
    }
    close(descriptor);
    return stream;
}

std::FILE* PipeWithoutReader() {
    std::signal(SIGPIPE, SIG_IGN);  // as a shell or service that ignores it
    int ends[2];
    if (pipe(ends) != 0) {
        return nullptr;
    }
    close(ends[0]);
    return fdopen(ends[1], "w");
}

void PrintTo(const BrokenOutput& output, std::ostream* stream) {
    *stream << output.name;
}

class WriteOutcomeTest : public ::testing::TestWithParam<BrokenOutput> {};

TEST_P(WriteOutcomeTest, FailedWriteIsAnErrorWithItsReason) {
    ErrFile err;  // first, so that it cannot take over a closed descriptor's number
    std::FILE* out = GetParam().open();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(WriteOutcome(kEncoded, out, err.get()), kExitError);
    EXPECT_EQ(err.Text(), std::string("a warning\npimask-cli: error: writing standard output: ") +
                              GetParam().reason + "\n");
    std::fclose(out);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, WriteOutcomeTest,
    ::testing::Values(BrokenOutput{"FullDisk", FullDisk, "No space left on device"},
                      BrokenOutput{"ClosedDescriptor", ClosedDescriptor, "Bad file descriptor"},
                      BrokenOutput{"PipeWithoutReader", PipeWithoutReader, "Broken pipe"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WriteOutcome, WrittenOutputKeepsTheCommandsStatus) {
    ErrFile out;
    ErrFile err;
    const Outcome failed{"", "pimask-cli: error: no command given\n", kExitError};
    EXPECT_EQ(WriteOutcome(kEncoded, out.get(), err.get()), kExitOk);
    EXPECT_EQ(out.Text(), kEncoded.out);
    EXPECT_EQ(err.Text(), kEncoded.err);
    EXPECT_EQ(WriteOutcome(failed, out.get(), err.get()), kExitError);
}

}  // namespace
}  // namespace pimask::cli
