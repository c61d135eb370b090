/*
 * Checks the reading of memory figures from text in the format of /proc/meminfo. The table feeds
 * parseMeminfo directly, with both good and malformed text. The other tests go through ProcMemory,
 * once with a file they write themselves and once with the machine's real figures.
 */
#include "platform/desktop/proc_memory.hpp"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace plectaro::desktop {
namespace {

struct MeminfoCase {
    const char* name;
    const char* text;
    std::optional<MemInfo> expected;
};

void PrintTo(const MeminfoCase& c, std::ostream* os) {
    *os << c.name;
}

class Meminfo : public ::testing::TestWithParam<MeminfoCase> {};

TEST_P(Meminfo, ReadsTotalAndAvailableInBytes) {
    const std::optional<MemInfo> got = parseMeminfo(GetParam().text);
    // Once both sides agree on has_value(), expected can be dereferenced below whenever got holds
    // something.
    ASSERT_EQ(got.has_value(), GetParam().expected.has_value());
    if (got) {
        EXPECT_EQ(got->totalBytes, GetParam().expected->totalBytes);
        EXPECT_EQ(got->availableBytes, GetParam().expected->availableBytes);
    }
}

// A figure in kB is multiplied by 1024. Without MemAvailable the free figure takes its place, so
// the old kernel's 1024 kB become 1048576 bytes available. A total that is absent, not a number or
// in another unit gives no result at all, not a partly filled one.
INSTANTIATE_TEST_SUITE_P(
    Table, Meminfo,
    ::testing::Values(
        MeminfoCase{"modern",
                    "MemTotal:       16318220 kB\nMemFree:         1204480 kB\n"
                    "MemAvailable:    9876543 kB\nBuffers:          345678 kB\n",
                    MemInfo{16318220ull * 1024, 9876543ull * 1024}},
        // Kernels before 3.14 have no MemAvailable.
        MeminfoCase{"old kernel", "MemTotal: 2048 kB\nMemFree: 1024 kB\n",
                    MemInfo{2048ull * 1024, 1024ull * 1024}},
        MeminfoCase{"order does not matter",
                    "MemAvailable: 10 kB\nSwapTotal: 99 kB\nMemTotal: 20 kB\n",
                    MemInfo{20 * 1024, 10 * 1024}},
        // "MemTotalX" is not "MemTotal".
        MeminfoCase{"look-alike names", "MemTotalX: 5 kB\nMemFree: 1 kB\n", std::nullopt},
        MeminfoCase{"no total", "MemFree: 1024 kB\n", std::nullopt},
        MeminfoCase{"not a number", "MemTotal: lots kB\nMemFree: 1 kB\n", std::nullopt},
        MeminfoCase{"unknown unit", "MemTotal: 5 MB\nMemFree: 1 kB\n", std::nullopt},
        MeminfoCase{"empty", "", std::nullopt},
        MeminfoCase{"no final newline", "MemTotal: 8 kB\nMemAvailable: 4 kB",
                    MemInfo{8 * 1024, 4 * 1024}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(ProcMemory, ReadsTheFileItIsGiven) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "meminfo";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << "MemTotal: 4000 kB\nMemAvailable: 1000 kB\n";
    ProcMemory memory(path.string());
    EXPECT_EQ(memory.totalBytes(), 4000u * 1024);
    EXPECT_EQ(memory.freeBytes(), 1000u * 1024);
    // The same object is asked again after the removal. An answer of 0 shows that it reads the
    // file on each call and keeps no earlier figure.
    std::filesystem::remove(path);
    // A file that went away reads as nothing known, not as a crash.
    EXPECT_EQ(memory.totalBytes(), 0u);
}

TEST(ProcMemory, ReportsThisMachinesMemory) {
    ProcMemory memory;
    EXPECT_GT(memory.totalBytes(), 0u);
    EXPECT_GT(memory.freeBytes(), 0u);
    EXPECT_LE(memory.freeBytes(), memory.totalBytes());
    // Nothing can be measured here; the call just has to return.
    memory.collectNow();
}

} // namespace
} // namespace plectaro::desktop
