// Starting the keeper, with small shell scripts in its place.
#include "app/keeper_process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pimask::app {
namespace {

using std::chrono::milliseconds;

// Gives a test its own scratch directory, through which a script shows what reached it: it writes
// files there, and Read fetches them once Start has returned.
class KeeperProcessTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's in place, so it needs this writable
        // string and not a temporary's c_str().
        std::string pattern =
            (std::filesystem::temp_directory_path() / "keeper_process_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    // Runs SCRIPT as the keeper, with the scratch directory as $1.
    bool Start(const std::string& script, std::string_view text,
               milliseconds wait = milliseconds(10000)) {
        // After sh -c SCRIPT the next word becomes $0, so "keeper" fills that place and the
        // directory arrives as $1.
        return StartKeeper("/bin/sh", {"-c", script, "keeper", scratch_.string()}, text, wait);
    }

    // A file that cannot be opened also reads as "".
    std::string Read(const char* name) const {
        std::ifstream file(scratch_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    const std::filesystem::path& Scratch() const { return scratch_; }

  private:
    std::filesystem::path scratch_;
};

TEST_F(KeeperProcessTest, HandsOverTheWholeTextAndTakesTheAnswer) {
    // Larger than any socket buffer, so the text goes in many writes.
    std::string text(3 << 20, 'x');
    // Marks at both ends, put in without changing the length, show a lost first or last piece.
    text.replace(0, 6, "first ");
    text.replace(text.size() - 5, 5, " last");
    // cat returns at end of input, so printf runs only if StartKeeper closes its writing side
    // before it waits for the answer.
    EXPECT_TRUE(Start("cat > \"$1/text\" && printf 1", text));
    EXPECT_EQ(Read("text"), text);
}

TEST_F(KeeperProcessTest, AnEmptyTextIsHandedOverToo) {
    EXPECT_TRUE(Start("cat > \"$1/text\" && printf 1", ""));
    // Read gives "" for a missing file too, so this line proves that the script ran.
    EXPECT_TRUE(std::filesystem::exists(Scratch() / "text"));
    EXPECT_EQ(Read("text"), "");
}

TEST_F(KeeperProcessTest, AnyOtherOutcomeIsNoKeeper) {
    EXPECT_FALSE(Start("cat > /dev/null; exit 1", "text")) << "ended without an answer";
    EXPECT_FALSE(Start("cat > /dev/null; printf 0", "text")) << "answered no";
    EXPECT_FALSE(Start("exit 0", std::string(1 << 20, 'x'))) << "never read the text";
    EXPECT_FALSE(StartKeeper(Scratch() / "missing", {}, "text", milliseconds(10000)))
        << "no such program";
}

TEST_F(KeeperProcessTest, AKeeperThatGivesNoAnswerInTimeIsEnded) {
    // Waiting for this one to end by itself would outlast the test's timeout.
    EXPECT_FALSE(Start("echo $$ > \"$1/pid\"; exec sleep 600", "text", milliseconds(300)));
    const int pid = std::atoi(Read("pid").c_str());
    // kill(0, 0) would ask about the test's own process group, and atoi gives 0 for an empty file.
    ASSERT_GT(pid, 0);
    // Signal 0 tests for existence alone, and a zombie still exists until it is waited for, so
    // ESRCH shows that the process was both ended and reaped.
    EXPECT_EQ(kill(pid, 0), -1) << "the keeper still runs (or is an unreaped zombie)";
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace pimask::app
