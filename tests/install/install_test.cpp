/*
 * Installs the build tree and packs it as a .deb in scratch folders, then checks both results from
 * outside, by reading files and running tools on them. Each fixture does its slow step once per
 * suite and keeps the outcome in static members, and its SetUp stops every test whose shared step
 * failed. Tests of the installed prefix only read it, while the package tests that need files
 * unpack the .deb into a folder of their own. The PLECTARO_ macros supply the tools, the folders
 * and the expected version.
 */
#include "install/run_program.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace plectaro::install {
namespace {

namespace fs = std::filesystem;

// The file name stem of the desktop entry, the metainfo and the icons. Some tests below spell the
// same paths out in full, so a new id has to be changed there too.
const std::string kAppId = "com.orvane.plectaro";
// The sizes icon themes look up for an app icon, besides the scalable one.
constexpr std::array kIconSizes{16, 24, 32, 48, 64, 128, 256, 512};

// A file that cannot be opened yields an empty string, which the callers' checks then report as a
// mismatch. Binary mode keeps PNG bytes unchanged.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of "Key=" in a desktop entry; empty when the key is not there.
std::string desktopKey(const std::string& entry, const std::string& key) {
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can only match at the start of the line, so "Exec"
        // does not pick up "TryExec=", and the "=" keeps "Name" from matching "Name[de]=". The
        // first matching line wins, whatever group it is in.
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return {};
}

// Width and height from a PNG's header chunk; {0, 0} when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& path) {
    const std::string data = readFile(path);
    const std::string signature = "\x89PNG\r\n\x1a\n";
    // The length test has to come first: the reads below go up to byte 23, and `compare` throws
    // when its start lies past the end.
    if (data.size() < 24 || data.compare(0, 8, signature) != 0 ||
        data.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // The cast stops a byte of 0x80 or more from being sign-extended over the bits already
            // gathered. Bytes 0, 0, 1, 0 give 1 << 8 = 256.
            v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        }
        return v;
    };
    return {be32(16), be32(20)};
}

// One `cmake --install` of the build into an empty prefix, shared by the tests below.
class InstalledTree : public ::testing::Test {
protected:
    static fs::path prefix() { return fs::path(PLECTARO_SCRATCH_DIR) / "prefix"; }

    static void SetUpTestSuite() {
        // Clears the tree of an earlier run, so a file that is no longer installed cannot pass on
        // a leftover copy.
        fs::remove_all(prefix());
        installed_ = runProgram(
            {PLECTARO_CMAKE, "--install", PLECTARO_BUILD_DIR, "--prefix", prefix().string()});
    }

    // Runs before each test, so a failed install shows its output there instead of a string of
    // missing files.
    void SetUp() override { ASSERT_EQ(installed_.status, 0) << installed_.out << installed_.err; }

    static fs::path desktopEntry() {
        return prefix() / "share/applications" / (kAppId + ".desktop");
    }
    static fs::path metainfo() { return prefix() / "share/metainfo" / (kAppId + ".metainfo.xml"); }

    static inline ProgramResult installed_;
};

TEST_F(InstalledTree, PutsEachFileWhereTheDesktopLooksForIt) {
    const std::vector<std::string> expected = {
        "bin/plectaro",
        "bin/plectaro-host",
        "share/applications/com.orvane.plectaro.desktop",
        "share/metainfo/com.orvane.plectaro.metainfo.xml",
        "share/icons/hicolor/scalable/apps/com.orvane.plectaro.svg",
    };
    for (const std::string& relative : expected) {
        const fs::path path = prefix() / relative;
        EXPECT_TRUE(fs::is_regular_file(path)) << relative;
        // `file_size` throws for a missing file, so the existence check turns that case into a
        // plain failed expectation and the loop goes on.
        EXPECT_GT(fs::exists(path) ? fs::file_size(path) : 0, 0u) << relative;
    }
    const fs::perms binary = fs::status(prefix() / "bin/plectaro").permissions();
    EXPECT_NE(binary & fs::perms::others_exec, fs::perms::none);
}

TEST_F(InstalledTree, EachPngIconHasTheSizeItsFolderNames) {
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = prefix() / "share/icons/hicolor" / folder / "apps" / (kAppId + ".png");
        // A missing or damaged PNG comes back as 0 by 0 and fails both expectations, so no
        // separate existence check is needed.
        const auto [width, height] = pngSize(png);
        EXPECT_EQ(width, static_cast<std::uint32_t>(size)) << png;
        EXPECT_EQ(height, static_cast<std::uint32_t>(size)) << png;
    }
}

TEST_F(InstalledTree, TheDesktopsOwnValidatorsAcceptTheEntryAndTheMetainfo) {
    // The validators are found on PATH. When one is not installed its status is not 0, so the test
    // fails rather than skips.
    const ProgramResult entry = runProgram({"desktop-file-validate", desktopEntry().string()});
    EXPECT_EQ(entry.status, 0) << entry.out << entry.err;
    // It prints hints and warnings with a zero status; the entry should earn none.
    EXPECT_EQ(entry.out + entry.err, "");

    const ProgramResult info =
        runProgram({"appstreamcli", "validate", "--no-net", "--pedantic", metainfo().string()});
    EXPECT_EQ(info.status, 0) << info.out << info.err;
}

TEST_F(InstalledTree, EntryAndMetainfoNameWhatWasInstalled) {
    const std::string entry = readFile(desktopEntry());
    const std::string exec = desktopKey(entry, "Exec");
    ASSERT_FALSE(exec.empty());
    // Keeps the command without its arguments: "plectaro %U" is cut at index 8. With no space,
    // `find` returns npos and the whole value stays. An empty value is ruled out above, since it
    // would leave only the bin folder.
    EXPECT_TRUE(fs::is_regular_file(prefix() / "bin" / exec.substr(0, exec.find(' '))));
    // SDL names the window's class after the binary; the desktop matches windows to the entry
    // by it.
    EXPECT_EQ(desktopKey(entry, "StartupWMClass"), exec.substr(0, exec.find(' ')));
    const std::string icon = desktopKey(entry, "Icon");
    EXPECT_EQ(icon, kAppId);
    EXPECT_TRUE(
        fs::is_regular_file(prefix() / "share/icons/hicolor/scalable/apps" / (icon + ".svg")));

    const std::string info = readFile(metainfo());
    EXPECT_NE(info.find("<id>" + kAppId + "</id>"), std::string::npos);
    EXPECT_NE(info.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"),
              std::string::npos);
    // Joined at compile time, so the version macro must be a string literal. The closing quote
    // makes the match exact: 1.2 does not match an entry for 1.2.1.
    EXPECT_NE(info.find("<release version=\"" PLECTARO_EXPECTED_VERSION "\""), std::string::npos);
}

// The package as `make deb` builds it, unpacked into an empty root as dpkg would install it.
class DebPackage : public ::testing::Test {
protected:
    static fs::path scratch() { return fs::path(PLECTARO_SCRATCH_DIR) / "deb"; }

    static void SetUpTestSuite() {
        fs::remove_all(scratch());
        // The folder was just removed and is listed below even when cpack fails; iterating a
        // missing folder would throw.
        fs::create_directories(scratch());
        packed_ = runProgram({PLECTARO_CPACK, "-G", "DEB", "--config",
                              std::string(PLECTARO_BUILD_DIR) + "/CPackConfig.cmake", "-B",
                              scratch().string()});
        // The package is found by extension, so its full file name need not be known here. Only
        // the top level is searched, not cpack's working folders.
        for (const auto& item : fs::directory_iterator(scratch())) {
            if (item.path().extension() == ".deb") {
                deb_ = item.path();
            }
        }
    }

    void SetUp() override {
        ASSERT_EQ(packed_.status, 0) << packed_.out << packed_.err;
        ASSERT_FALSE(deb_.empty()) << "cpack wrote no .deb";
    }

    static std::string field(const std::string& name) {
        ProgramResult r = runProgram({"dpkg-deb", "--field", deb_.string(), name});
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_EQ(r.status, 0) << r.err;
        // dpkg-deb ends the value with a newline, which would break the exact comparisons:
        // "plectaro\n" becomes "plectaro".
        while (!r.out.empty() && (r.out.back() == '\n' || r.out.back() == ' ')) {
            r.out.pop_back();
        }
        return r.out;
    }

    static inline ProgramResult packed_;
    static inline fs::path deb_;
};

TEST_F(DebPackage, NamesItselfAndDependsOnTheRuntimePackagesOnly) {
    EXPECT_EQ(field("Package"), "plectaro");
    EXPECT_EQ(field("Version"), PLECTARO_EXPECTED_VERSION);
    const std::string depends = field("Depends");
    for (const char* runtime :
         {"libsdl2-2.0-0", "libcairo2", "libpango-1.0-0", "libpangocairo-1.0-0", "libcurl4",
          "ca-certificates", "fonts-noto-core", "fonts-noto-cjk", "fonts-dejavu-core"}) {
        EXPECT_NE(depends.find(runtime), std::string::npos) << runtime << " in " << depends;
    }
    // A plain substring search over the whole list, so one development package anywhere in it
    // fails the test.
    EXPECT_EQ(depends.find("-dev"), std::string::npos) << depends;
}

TEST_F(DebPackage, UnpackedIntoAnEmptyRootItsBinaryRuns) {
    const fs::path root = scratch() / "root";
    // `-x` only extracts the files: nothing is registered, no package scripts run, and
    // dependencies are not checked. The binary therefore runs with the libraries of the machine
    // under test.
    const ProgramResult unpacked = runProgram({"dpkg", "-x", deb_.string(), root.string()});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    for (const char* relative : {"usr/share/applications/com.orvane.plectaro.desktop",
                                 "usr/share/metainfo/com.orvane.plectaro.metainfo.xml",
                                 "usr/share/icons/hicolor/256x256/apps/com.orvane.plectaro.png"}) {
        EXPECT_TRUE(fs::is_regular_file(root / relative)) << relative;
    }
    const ProgramResult version = runProgram({(root / "usr/bin/plectaro").string(), "--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "Plectaro " PLECTARO_EXPECTED_VERSION "\n");
}

// libcurl is opened on the first probe, so neither binary loads it at exec, directly or
// through another library; the package still depends on it (above).
TEST_F(DebPackage, ItsBinariesDoNotLoadLibcurlAtExec) {
    const fs::path root = scratch() / "root-ldd";
    ASSERT_EQ(runProgram({"dpkg", "-x", deb_.string(), root.string()}).status, 0);
    for (const char* binary : {"usr/bin/plectaro", "usr/bin/plectaro-host"}) {
        const ProgramResult loaded = runProgram({"ldd", (root / binary).string()});
        ASSERT_EQ(loaded.status, 0) << loaded.err;
        // Shows that ldd really listed libraries, so that the missing libcurl below cannot come
        // from empty output.
        EXPECT_NE(loaded.out.find("libSDL2"), std::string::npos) << loaded.out;
        EXPECT_EQ(loaded.out.find("libcurl"), std::string::npos) << binary << "\n" << loaded.out;
    }
}

// The probe helper sits where the installed app looks for it (../libexec/plectaro beside
// usr/bin), starts without the app's libraries, and answers a probe of a closed port with
// no status.
TEST_F(DebPackage, ItsProbeHelperSitsWhereTheAppLooksAndAnswers) {
    const fs::path root = scratch() / "root-probe";
    ASSERT_EQ(runProgram({"dpkg", "-x", deb_.string(), root.string()}).status, 0);
    const fs::path helper = root / "usr/bin/../libexec/plectaro/plectaro-probe";
    ASSERT_TRUE(fs::is_regular_file(helper));
    const ProgramResult loaded = runProgram({"ldd", helper.string()});
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    for (const char* library : {"libSDL2", "libcairo", "libpango", "libcurl"}) {
        EXPECT_EQ(loaded.out.find(library), std::string::npos) << library << "\n" << loaded.out;
    }
    // Two different zeros are checked: the helper's exit status, which says that it ran to its
    // end, and the "status 0" it prints for a probe that got no answer.
    const ProgramResult probed =
        runProgram({helper.string(), "http://127.0.0.1:9/", "500", "500", "libcurl.so.4"});
    EXPECT_EQ(probed.status, 0) << probed.err;
    EXPECT_EQ(probed.out, "status 0\n");
}

} // namespace
} // namespace plectaro::install
