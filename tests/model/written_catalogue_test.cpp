/*
 * Takes one written row per test and asks the model for the same mode by its id. The first test
 * compares the record, its label lookup, the 6 open strings and the 132 frets. The second builds
 * the expected asset names from fixed prefixes and the row's suffixes, then checks the capo
 * button.
 */
#include "model/fretboard_assets.hpp"
#include "model/label_fields.hpp"
#include "model/tuning_catalogue.hpp"
#include "support/written_modes.hpp"

#include <gtest/gtest.h>
#include <string>

// Every cell of the catalogue and of the asset table against the rows as written, one mode
// at a time, so a label that lost a space or a string a semitone off names its mode.
namespace plectaro {
namespace {

using testing::kWrittenModes;
using testing::WrittenMode;

class WrittenCatalogue : public ::testing::TestWithParam<WrittenMode> {};

TEST_P(WrittenCatalogue, RecordMatchesTheWrittenRow) {
    const WrittenMode& row = GetParam();
    const TuningMode* mode = findMode(row.id);
    // Without a record the lines below would read through null, so the test ends here.
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->constantName, row.constant);
    EXPECT_EQ(mode->labelField, row.labelField);
    EXPECT_EQ(mode->label, row.label);
    EXPECT_EQ(labelOfField(row.labelField), row.label);
    EXPECT_EQ(mode->openMode, row.openMode);
    // The row's family is looked up among the written rows to get the id that the record stores.
    EXPECT_EQ(mode->family, testing::writtenMode(row.family).id);
    EXPECT_EQ(mode->capoPosition, row.capo);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(openStringPitch(row.id, s), row.openPitches.at(static_cast<std::size_t>(s)))
            << "open string " << s;
    }
    for (int id = 0; id < 132; ++id) {
        EXPECT_EQ(fretPitch(row.id, id), testing::writtenFretPitch(row.id, id)) << "fret " << id;
    }
}

TEST_P(WrittenCatalogue, AssetsMatchTheWrittenRow) {
    const WrittenMode& row = GetParam();
    // For one mode the flag changes only the prefix; the suffix stays the same.
    EXPECT_EQ(neckAssetName(row.id, false), "FRETSCRO_G" + std::string(row.neckSuffix));
    EXPECT_EQ(neckAssetName(row.id, true), "FRETSCROedgy_G" + std::string(row.neckSuffix));
    EXPECT_EQ(stringsAssetName(row.id, false), "TUNERSCROLL_G" + std::string(row.stringsSuffix));
    EXPECT_EQ(stringsAssetName(row.id, true), "TUNERSCROLLedgy_G" + std::string(row.stringsSuffix));
    const FretboardAssets* assets = findFretboardAssets(row.id);
    ASSERT_NE(assets, nullptr);
    // A mode without a capo button gives an empty name, which the rows write as none.
    const std::string_view shown = capoButtonName(assets->capoButton);
    EXPECT_EQ(shown.empty() ? std::string_view("none") : shown, row.capoButton);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, WrittenCatalogue, ::testing::ValuesIn(kWrittenModes),
                         [](const ::testing::TestParamInfo<WrittenMode>& info) {
                             return std::string(info.param.constant);
                         });

} // namespace
} // namespace plectaro
