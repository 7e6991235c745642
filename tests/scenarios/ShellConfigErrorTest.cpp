// A broken configuration asset stops the game binary at start with a message naming the asset and
// the place in it, and a non-zero exit; nothing of the player's store is touched.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Launched {
    // Stays -1 when the pipe cannot be opened, and is -1 again when the command did not exit
    // normally, so neither case can pass for success.
    int code = -1;
    std::string out, err;
};

class ShellConfigErrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brawlbox-config-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "Config");
        // The unnamed stream closes at the end of the statement, so the script is fully written
        // before any launch.
        std::ofstream(dir / "s.json") << R"({"steps": [{"frames": 2}, {"query": "screen"}]})";
    }
    void TearDown() override { fs::remove_all(dir); }

    // popen carries only standard output, so standard error goes to a file that is read back after
    // the exit. `extra` is pasted in as it is: callers quote their own paths.
    Launched Launch(const std::string& extra) {
        // Paths come from this test only; quoted for the shell all the same.
        std::string command = "'" BRAWLBOX_BINARY "' --headless --data-dir '" + (dir / "data").string() +
                              "' --script '" + (dir / "s.json").string() + "' " + extra + " 2>'" +
                              (dir / "stderr").string() + "'";
        Launched r;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return r;
        std::array<char, 4096> buffer;
        // Reads until the end of the stream before pclose, so a long output cannot block the child
        // on a full pipe.
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            r.out.append(buffer.data(), n);
        int status = ::pclose(pipe);
        // pclose returns a wait status, not the exit code, which has to be unpacked from it.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::stringstream text;
        text << std::ifstream(dir / "stderr").rdbuf();
        r.err = text.str();
        return r;
    }
    fs::path dir;
};

TEST_F(ShellConfigErrorTest, ABrokenConfigAssetStopsTheStartNamingItAndWhere) {
    std::ofstream(dir / "assets" / "Config" / "MemoryItem.json")
        << "{\n  \"Pistol\": {\"CodeName\": \"Pistol\",,}\n}\n";
    Launched r = Launch("--asset-dir '" + (dir / "assets").string() + "'");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("brawlbox cannot start"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("MemoryItem"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    // The script's `screen` query would have printed here had it run.
    EXPECT_TRUE(r.out.empty()) << r.out;  // no step ran
}

TEST_F(ShellConfigErrorTest, TheShippedAssetsStartIntoTheLoadingScreen) {
    Launched r = Launch("");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(R"("current":"Loading")"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PopupLoading"), std::string::npos) << r.out;
}

}  // namespace
