// How many compiles and tests ./test and ./play run at once (tools/sh/jobs.sh): $JOBS when set,
// else the smaller of the cores and the free memory at 600 MB a job; links at 6000 MB a link.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string out;
};

Result RunShell(const std::string& command) {
    Result r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 256> buffer;
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.out.append(buffer.data(), n);
    int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs the script with the environment assignments in `env` (shell syntax, from this test only).
Result Jobs(const std::string& env, const std::string& args = "") {
    const fs::path script = fs::path(BRAWLBOX_ASSET_DIR).parent_path() / "tools" / "sh" / "jobs.sh";
    return RunShell("env -u JOBS " + env + " '" + script.string() + "' " + args + " 2>/dev/null");
}

class JobsScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        meminfo = fs::temp_directory_path() / ("brawlbox-meminfo-" + std::to_string(::getpid()));
    }
    void TearDown() override { fs::remove(meminfo); }
    std::string WithAvailable(long kilobytes) {
        std::ofstream(meminfo) << "MemTotal:       24000000 kB\nMemFree:          100000 kB\n"
                               << "MemAvailable:   " << kilobytes << " kB\n";
        return "BRAWLBOX_MEMINFO='" + meminfo.string() + "'";
    }
    fs::path meminfo;
};

TEST_F(JobsScriptTest, JobsWinsWhenSetAndMustBeAWholeNumber) {
    EXPECT_EQ(Jobs("JOBS=2 " + WithAvailable(100)).out, "2\n") << "even when memory is short";
    EXPECT_EQ(Jobs("JOBS=64").out, "64\n");
    for (const char* bad : {"0", "two", "-3", "2x"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Jobs(std::string("JOBS=") + bad).code, 2);
    }
}

TEST_F(JobsScriptTest, OtherwiseTheCoresOrTheFreeMemoryWhicheverIsSmaller) {
    const long cores = std::stol("0" + RunShell("env -u JOBS nproc").out);
    ASSERT_GT(cores, 0);
    struct Case {
        long availableKb;
        long expected;
    };
    const long perJob = 600 * 1024;
    for (Case c : {Case{3 * perJob + 1000, std::min(3L, cores)},  // a busy machine: memory decides
                   Case{perJob / 2, 1},                            // never fewer than one
                   Case{1000 * perJob, cores}}) {                  // plenty of memory: the cores decide
        SCOPED_TRACE(c.availableKb);
        Result r = Jobs(WithAvailable(c.availableKb));
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, std::to_string(c.expected) + "\n");
    }
}

TEST_F(JobsScriptTest, LinksAreCountedByTheirOwnShareOfMemoryAndJobsCapsThem) {
    const long perLink = 6000 * 1024;
    EXPECT_EQ(Jobs(WithAvailable(3 * perLink + 1000), "link").out, "3\n");
    EXPECT_EQ(Jobs(WithAvailable(perLink / 2), "link").out, "1\n") << "never fewer than one";
    EXPECT_EQ(Jobs("JOBS=2 " + WithAvailable(100 * perLink), "link").out, "2\n");
    EXPECT_EQ(Jobs("JOBS=8 " + WithAvailable(3 * perLink), "link").out, "3\n") << "memory still decides";
    EXPECT_EQ(Jobs("", "compile").code, 2);
}

}  // namespace
