// The real game binary in headless mode: what a developer or a benchmark runs from the shell.
#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A code of -1 means no exit code was obtained: the pipe could not be opened, or the process did
// not exit normally.
struct Result {
    int code = -1;
    std::string out, err;
};

// Each test works in a directory of its own, named by process id and test name, so test processes
// running side by side do not share a store or a stderr file.
class BinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brawlbox-binary-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left the same name behind; an old store in it
        // would change what the game starts from.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path reaches a child process.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // Runs the binary with these arguments, in `workDir` when one is given.
    Result Launch(const std::string& args, const fs::path& workDir = {}) {
        // Paths come from this test only; quoted for the shell all the same.
        std::string command = "'" BRAWLBOX_BINARY "' " + args + " 2>'" + (dir / "stderr").string() + "'";
        // With && a failed cd keeps the binary from running in the wrong directory. The stderr
        // redirect belongs to the binary's command, not to cd.
        if (!workDir.empty()) command = "cd '" + workDir.string() + "' && " + command;
        Result r;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return r;
        std::array<char, 4096> buffer;
        // The pipe is drained to its end before pclose, because a child with more output than the
        // pipe holds would block and never exit. Output of 10000 bytes, for example, is appended
        // in pieces of 4096, 4096 and 1808.
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            r.out.append(buffer.data(), n);
        int status = ::pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Read only after pclose has waited for the child, when its messages are complete.
        std::ifstream e(dir / "stderr");
        std::stringstream text;
        text << e.rdbuf();
        r.err = text.str();
        return r;
    }
    fs::path dir;
};

TEST_F(BinaryTest, HeadlessScriptPrintsOneJsonLinePerQueryAndSavesTheStore) {
    fs::path script =
        Write("s.json", R"({"steps": [{"frames": 60}, {"query": "time"}, {"query": "objects"}]})");
    Result r =
        Launch("--headless --data-dir '" + (dir / "data").string() + "' --script '" + script.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(lines, first));
    ASSERT_TRUE(std::getline(lines, second));
    // The frames step prints nothing, so two queries must give two lines and the third read has to
    // fail.
    EXPECT_FALSE(std::getline(lines, extra)) << "unexpected output: " << extra;
    Json time = Json::parse(first);
    EXPECT_EQ(time["time"]["frame"], 60);
    EXPECT_EQ(time["time"]["scene"], "SceneLoading");  // the game starts in its loading scene
    Json objects = Json::parse(second)["objects"];
    auto named = [&](const char* name) {
        return std::any_of(objects.begin(), objects.end(), [&](const Json& o) { return o["name"] == name; });
    };
    EXPECT_TRUE(named("GameManager"));
    EXPECT_TRUE(named("GUIManager"));
    EXPECT_TRUE(fs::exists(dir / "data" / "brawlbox.db"));
}

TEST_F(BinaryTest, BadScriptOrArgumentsExitTwoWithAMessage) {
    fs::path script = Write("bad.json", R"({"steps": [{"frames": 1}, {"tap": "here"}]})");
    Result r =
        Launch("--headless --data-dir '" + (dir / "data").string() + "' --script '" + script.string() + "'");
    EXPECT_EQ(r.code, 2);
    // Steps count from zero: the valid frames step is 0, the malformed tap is 1.
    EXPECT_NE(r.err.find("script step 1 (tap)"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());

    r = Launch("--headless");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--headless needs --script"), std::string::npos) << r.err;
    // This command lacks --script as well, so it also checks that the unknown argument is the one
    // reported.
    r = Launch("--headless --wobble");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("unknown argument '--wobble'"), std::string::npos) << r.err;
}

TEST_F(BinaryTest, DamagedStoreIsReportedAndLeftAlone) {
    fs::create_directories(dir / "data");
    const std::string junk = "this is not a database, and must survive";
    std::ofstream(dir / "data" / "brawlbox.db") << junk;
    fs::path script = Write("s.json", R"({"steps": [{"frames": 1}]})");
    Result r =
        Launch("--headless --data-dir '" + (dir / "data").string() + "' --script '" + script.string() + "'");
    // A store that cannot be opened exits with 1, apart from the 2 for a bad script or bad
    // arguments.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("brawlbox cannot start"), std::string::npos) << r.err;
    std::ifstream kept(dir / "data" / "brawlbox.db");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, junk);
}

}  // namespace

TEST_F(BinaryTest, AScriptsFirstSceneStepWinsOverTheStartUpLoadingScene) {
    fs::path script = Write("s.json", R"({"steps": [{"scene": "TestBoxes"}, {"frames": 2}, {"query": "time"}]})");
    Result r =
        Launch("--headless --data-dir '" + (dir / "data").string() + "' --script '" + script.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    // Parsing the whole output accepts a single JSON value only; a second line would throw and
    // fail the test.
    EXPECT_EQ(Json::parse(r.out)["time"]["scene"], "TestBoxes");
}

namespace {

// The binary started directly (no shell), with its output in files, so a test can signal it.
struct Child {
    // Also what fork returns on failure. Tests must check for a positive pid before signalling or
    // waiting, since kill and waitpid take -1 to mean a whole set of processes.
    pid_t pid = -1;
    // Exit code, or -1 when it did not exit by itself within the seconds given (it is then killed).
    int Wait(double seconds) {
        // Polls about 100 times a second without blocking: 30 seconds make 3000 rounds of 10 ms.
        for (int waited = 0; waited < seconds * 100; ++waited) {
            int status = 0;
            // A successful waitpid reaps the child, so its status can be collected only once.
            // Death by a signal gives -1, just like the timeout.
            if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            ::usleep(10'000);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
};

// An environment entry with a null value removes that variable for the child; other values replace
// what it would inherit.
Child Spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err,
            const std::vector<std::pair<std::string, const char*>>& env = {}) {
    Child child;
    child.pid = ::fork();
    if (child.pid == 0) {
        // Runs after the fork, so the test process keeps its own environment.
        for (const auto& [name, value] : env) value ? ::setenv(name.c_str(), value, 1) : ::unsetenv(name.c_str());
        // The redirected streams stay open across execv, and mode "w" empties what an earlier
        // child left in the same file.
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(err.c_str(), "w", stderr);
        std::vector<char*> argv{const_cast<char*>(BRAWLBOX_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        ::execv(BRAWLBOX_BINARY, argv.data());
        ::_exit(127);
    }
    // Only the parent gets here: the child becomes the game or, if execv fails, leaves through
    // _exit with 127 without running the test program's exit handlers.
    return child;
}

// A file that does not exist yet reads as empty, which lets a test poll for output before the
// child has created it.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST_F(BinaryTest, SigtermStopsAHeadlessRunAtTheNextFrameSavedWithExitZero) {
    // A script of days: the run ends only because it is told to.
    Json steps = Json::array({{{"frames", 2}}, {{"query", "time"}}});
    // 100 steps of 3600 seconds come to 360000 seconds of play, a little over four days.
    for (int i = 0; i < 100; ++i) steps.push_back({{"seconds", 3600}});
    fs::path script = Write("long.json", Json{{"steps", steps}}.dump());
    const std::string data = (dir / "data").string();
    Child run = Spawn({"--headless", "--data-dir", data, "--script", script.string()}, dir / "out", dir / "err");
    ASSERT_GT(run.pid, 0);
    // Waits up to about a minute for the first whole line, so the signal arrives while the script
    // is running and not during start-up.
    for (int i = 0; i < 6000 && ReadAll(dir / "out").find('\n') == std::string::npos; ++i) ::usleep(10'000);
    ASSERT_NE(ReadAll(dir / "out").find("\"time\""), std::string::npos) << ReadAll(dir / "err");
    ::kill(run.pid, SIGTERM);
    // Zero shows that the game handled the signal and left by itself; being ended by SIGTERM
    // directly would give -1.
    EXPECT_EQ(run.Wait(30), 0) << ReadAll(dir / "err");
    EXPECT_NE(ReadAll(dir / "err").find("stopped by a signal"), std::string::npos) << ReadAll(dir / "err");

    // The record the first start made is on disk.
    fs::path ask = Write("ask.json", R"({"steps": [{"query": "store"}]})");
    Result r = Launch("--headless --data-dir '" + data + "' --script '" + ask.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    Json store = Json::parse(r.out)["store"];
    ASSERT_TRUE(store.contains("GAMERDATA")) << r.out;
    // The store holds each record as a string of JSON text, hence the second parse.
    EXPECT_TRUE(Json::parse(store["GAMERDATA"].get<std::string>()).contains("UserID"));
}

TEST_F(BinaryTest, TheWindowWithoutADisplayExitsOneSuggestingHeadless) {
    struct Case {
        const char* what;
        const char* videoDriver;  // nullptr: SDL picks
    };
    for (const Case& c : {Case{"no desktop at all", nullptr}, Case{"an unavailable video driver", "nonexistent"}}) {
        SCOPED_TRACE(c.what);
        // Clearing both display variables makes the outcome the same on a machine with a desktop.
        // Both cases write to the same files, which Spawn empties, so the first case's message
        // cannot satisfy the second.
        Child run = Spawn({"--data-dir", (dir / "data").string()}, dir / "out", dir / "err",
                          {{"DISPLAY", nullptr},
                           {"WAYLAND_DISPLAY", nullptr},
                           {"SDL_VIDEODRIVER", c.videoDriver},
                           {"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_GT(run.pid, 0);
        // A game that kept running would be killed after 30 seconds and give -1, not 1.
        EXPECT_EQ(run.Wait(30), 1) << "the window must not run unseen";
        EXPECT_NE(ReadAll(dir / "err").find("--headless"), std::string::npos) << ReadAll(dir / "err");
    }
}

TEST_F(BinaryTest, VersionAndHelpAnswerWithoutStartingTheGame) {
    Result r = Launch("--version");
    EXPECT_EQ(r.code, 0);
    // The match covers the whole output, so anything besides one line such as "brawlbox 1.2.3"
    // fails.
    EXPECT_TRUE(std::regex_match(r.out, std::regex("brawlbox [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << r.out;
    r = Launch("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* option : {"--version", "--data-dir", "--headless", "--script"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST_F(BinaryTest, TheDriverGuidesExamplesRunAsPrinted) {
    // The docs directory is looked for beside the asset directory: /x/assets leads to
    // /x/docs/driver.md.
    std::ifstream guide(fs::path(BRAWLBOX_ASSET_DIR).parent_path() / "docs" / "driver.md");
    std::string text((std::istreambuf_iterator<char>(guide)), std::istreambuf_iterator<char>());
    const std::string open = "```json\n", close = "```";
    int examples = 0;
    // Each search resumes at the start of the example just run; its closing fence is not taken for
    // an opening one, as that needs "json" after the backquotes.
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        size_t end = text.find(close, at);
        ASSERT_NE(end, std::string::npos);
        const std::string example = text.substr(at, end - at);
        SCOPED_TRACE(example);
        // The scripts get separate names, but the examples share one data directory, so later ones
        // start from the store earlier ones left.
        fs::path script = Write("example" + std::to_string(examples++) + ".json", example);
        // Screenshot paths in the examples are relative to the working directory.
        Result r = Launch("--headless --data-dir '" + (dir / "data").string() + "' --script '" + script.string() +
                          "'", dir);
        ASSERT_EQ(r.code, 0) << r.err;
        const Json steps = Json::parse(example)["steps"];
        for (const Json& step : steps)
            if (step.contains("screenshot")) {
                EXPECT_TRUE(fs::exists(dir / step["screenshot"].get<std::string>()));
            }
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            Json answer = Json::parse(line);
            // Answers are told apart by their key; those with neither key only have to be valid
            // JSON.
            if (answer.contains("screen")) {
                EXPECT_EQ(answer["screen"]["popups"], Json::array({"PopupMenu"}));
            }
            if (answer.contains("units")) {
                ASSERT_EQ(answer["units"].size(), 1u);
                EXPECT_FALSE(answer["units"][0]["dead"].get<bool>());
            }
        }
    }
    // Without this a missing guide or changed fences would yield no examples and the test would
    // pass having run nothing.
    EXPECT_GE(examples, 2) << "one through the menu, one with a bare scene step";
}
