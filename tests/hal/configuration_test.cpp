// Which HAL files a configuration runs, in which order, as LinuxCNC's start
// script finds them.
#include "hal/configuration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_files.h"

namespace pimask::hal {
namespace {

using test::TempFiles;

// Each command's file name and first token, in the order they run.
std::vector<std::string> RunOrder(const Configuration& configuration) {
    std::vector<std::string> run;
    run.reserve(configuration.commands.size());
    for (const HalCommand& command : configuration.commands) {
        // Without a '/' in the path find_last_of gives npos, and npos + 1 wraps to 0, so the whole
        // path is kept; "/t/lib/basic.hal" gives "basic.hal".
        const std::string name = command.path.substr(command.path.find_last_of('/') + 1);
        // front() of an empty vector is undefined, so this relies on each command holding at least
        // one token.
        run.push_back(name + " " + command.prepared.tokens.front());
    }
    return run;
}

// The finding's path is left out, so the number in front may count lines of the INI, of a file it
// includes or of a HAL file; a test that cares which one has to look at path itself.
std::vector<std::string> Messages(const Configuration& configuration) {
    std::vector<std::string> messages;
    messages.reserve(configuration.findings.size());
    for (const Finding& finding : configuration.findings) {
        messages.push_back(std::to_string(finding.line) + " " + finding.message);
    }
    return messages;
}

// GoogleTest builds a new fixture for each TEST_F, so the files are written afresh and a test may
// overwrite m.ini without changing what the others load.
class ConfigurationTest : public testing::Test {
  protected:
    ConfigurationTest() {
        files_.Write("hal.inc",
                     "[HAL]\n"
                     "HALFILE = LIB:basic.hal\n"
                     "HALFILE = local.hal\n"
                     "HALFILE = fromlib.hal\n"
                     "HALFILE = script.tcl -arg\n"
                     "HALFILE = ~/home.hal\n"
                     "HALCMD = setp a 1\n"
                     "POSTGUI_HALFILE = post.hal\n");
        ini_ = files_.Write("m.ini", "[EMC]\n#INCLUDE hal.inc\n");
        // The source command gives no entry of its own in the run order; the lines of sourced.hal
        // stand in its place, right after "local.hal loadrt".
        files_.Write("local.hal", "loadrt local\nsource sourced.hal\n");
        files_.Write("sourced.hal", "net sourced a\n");
        files_.Write("post.hal", "net post a\n");
        files_.Write("home.hal", "net home a\n");
        files_.Write("script.tcl", "puts hello\n");
        std::filesystem::create_directory(files_.Path("lib"));
        files_.Write("lib/basic.hal", "loadrt basic\n");
        // Written only under lib and not beside the INI, so a HALFILE without the LIB: prefix can
        // be found just by the search that goes on to the hallib folder.
        files_.Write("lib/fromlib.hal", "loadrt fromlib\n");
        // HOME is the folder of the test files, which is how "~/home.hal" reaches the home.hal
        // written above.
        home_ = files_.Path("");
    }

    LoadSettings Settings(bool withHalLib) const {
        LoadSettings settings;
        // The lambda captures this local copy; naming home_ in it would capture this, and the
        // settings could then not outlive the fixture.
        const std::string home = home_;
        // Every name but HOME counts as unset, so the environment the tests are started in cannot
        // change a result.
        settings.environment = [home](const std::string& name) -> std::optional<std::string> {
            return name == "HOME" ? std::optional(home) : std::nullopt;
        };
        settings.halLibDir = withHalLib ? files_.Path("lib") : "";
        return settings;
    }

    // Tests also write through this const reference, so Write has to stay a const member of
    // TempFiles.
    const TempFiles& Files() const { return files_; }
    const std::string& Ini() const { return ini_; }

  private:
    TempFiles files_;
    std::string ini_;
    std::string home_;
};

TEST_F(ConfigurationTest, RunsHalFilesThenHalCmdsThenPostGuiFiles) {
    const std::vector<Configuration> loaded =
        LoadConfigurations({Ini()}, std::nullopt, Settings(true));
    ASSERT_EQ(loaded.size(), 1U);
    // The HALCMD line shows up as "hal.inc setp" because its command stands in the INI text
    // itself, and script.tcl yields a finding but no command.
    EXPECT_EQ(RunOrder(loaded[0]),
              (std::vector<std::string>{"basic.hal loadrt", "local.hal loadrt", "sourced.hal net",
                                        "fromlib.hal loadrt", "home.hal net", "hal.inc setp",
                                        "post.hal net"}));
    EXPECT_EQ(Messages(loaded[0]),
              (std::vector<std::string>{"5 " + Files().Path("script.tcl") +
                                        " skipped: a Tcl HAL file, which haltcl runs"}));
    // The included lines keep their own file and line.
    EXPECT_EQ(loaded[0].findings[0].path, Files().Path("hal.inc"));
}

TEST_F(ConfigurationTest, SkipsWhatOnlyTheHalLibFolderHoldsWhenThereIsNone) {
    const std::vector<Configuration> loaded =
        LoadConfigurations({Ini()}, std::nullopt, Settings(false));
    EXPECT_EQ(RunOrder(loaded[0]),
              (std::vector<std::string>{"local.hal loadrt", "sourced.hal net", "home.hal net",
                                        "hal.inc setp", "post.hal net"}));
    const std::vector<std::string> messages = Messages(loaded[0]);
    // Stops the test here if the count is wrong, before messages[0] and messages[1] are read. The
    // third message is the Tcl file's, which is skipped with or without a hallib folder.
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_EQ(messages[0],
              "2 LIB:basic.hal skipped: LinuxCNC's hallib folder is not installed here");
    EXPECT_TRUE(messages[1].starts_with("4 fromlib.hal skipped: not in the INI's folder"))
        << messages[1];
}

TEST_F(ConfigurationTest, HalFilesGivenDirectlyAreOneConfiguration) {
    // The INI stands between the two HAL files on purpose: they are still gathered into one
    // configuration, placed after the INI's, and run in the order given.
    const std::vector<Configuration> loaded = LoadConfigurations(
        {Files().Path("post.hal"), Ini(), Files().Path("home.hal")}, std::nullopt, Settings(true));
    ASSERT_EQ(loaded.size(), 2U);  // the INI's, then the HAL files'
    EXPECT_EQ(RunOrder(loaded[1]), (std::vector<std::string>{"post.hal net", "home.hal net"}));
}

// LinuxCNC's start script stops at a HALFILE it cannot find, even with -k;
// halcmd fails a "source" of a missing file, and the GUIs end when the
// POSTGUI_HALFILE they run is missing. Each is an error in LinuxCNC's words.
TEST_F(ConfigurationTest, AMissingFileTheConfigurationNamesIsAnError) {
    // Replaces the fixture's m.ini at the same path, so Ini() still names it and hal.inc is no
    // longer included.
    Files().Write("m.ini",
                  "[HAL]\nHALFILE = gone.hal\nHALFILE = LIB:gone.hal\nHALFILE = /gone.hal\n"
                  "HALFILE = src.hal\nPOSTGUI_HALFILE = gone-post.hal\n");
    Files().Write("src.hal", "source gone.hal\n");
    const std::vector<Configuration> loaded =
        LoadConfigurations({Ini()}, std::nullopt, Settings(true));
    const std::string hallib = Files().Path("lib");
    const std::string goesOn = "; checked without it";
    EXPECT_EQ(
        Messages(loaded[0]),
        (std::vector<std::string>{
            "2 gone.hal is a file neither in the INI's folder nor in " + hallib +
                ": LinuxCNC's start script stops with 'CANNOT FIND FILE FOR:gone.hal'" + goesOn,
            "3 LinuxCNC's start script says 'CANNOT READ LIB:file:" + hallib +
                "/gone.hal', and halcmd stops with 'Could not open command file '" + hallib +
                "/gone.hal''" + goesOn,
            "4 halcmd stops with 'Could not open command file '/gone.hal''" + goesOn,
            "1 Could not open hal file 'gone.hal': No such file or directory" + goesOn,
            "6 the GUI runs 'halcmd -i m.ini -f gone-post.hal' once it is up, which stops with "
            "'Could not open command file 'gone-post.hal'', and the GUI ends" +
                goesOn}));
    for (const Finding& finding : loaded[0].findings) {
        EXPECT_EQ(finding.severity, Severity::Error);
    }
    Files().Write("m.ini", "[HAL]\nTWOPASS = on\nHALFILE = gone.hal\n");
    EXPECT_EQ(Messages(LoadConfigurations({Ini()}, std::nullopt, Settings(true))[0]).back(),
              "3 gone.hal is a file neither in the INI's folder nor in " + hallib +
                  ": LinuxCNC's start script stops with 'twopass:CANNOT FIND FILE FOR:gone.hal'" +
                  goesOn);
    // A missing HAL file given directly, not named by an INI, leaves no finding to read: the load
    // itself throws.
    EXPECT_THROW(LoadConfigurations({Files().Path("gone.hal")}, std::nullopt, Settings(true)),
                 ReadError);
}

// A folder in the INI's folder named like the HAL file is what LinuxCNC
// finds there; the message names it, with or without a hallib folder.
TEST_F(ConfigurationTest, AFolderWhereTheHalFileShouldBeIsAnError) {
    Files().Write("m.ini", "[HAL]\nHALFILE = io.hal\n");
    std::filesystem::create_directory(Files().Path("io.hal"));
    // The folder beside the INI settles the matter before hallib is looked at, so both runs must
    // give the same message, without a word about hallib.
    for (const bool hallibInstalled : {true, false}) {
        EXPECT_EQ(Messages(LoadConfigurations({Ini()}, std::nullopt, Settings(hallibInstalled))[0]),
                  (std::vector<std::string>{
                      "2 io.hal in the INI's folder is not a file that can be read: LinuxCNC's "
                      "start script stops with 'CANNOT FIND FILE FOR:io.hal'; checked without it"}))
            << hallibInstalled;
    }
}

}  // namespace
}  // namespace pimask::hal
