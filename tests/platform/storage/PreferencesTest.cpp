// Preferences: values surviving a reopen, corrupt files moved aside, typed reads and failed writes.
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/File.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks preferences through their file: values are set in one instance and read back by another
// on the same path, so a pass proves that they reached the disk. Other tests place raw text at
// that path first and watch how a new instance loads, rejects or preserves it. The log is cleared
// before each test, as several of them count its entries or require none.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        file = folder.path / "preferences.json";
        Log::Clear();
    }

    // Bypasses Preferences to plant any bytes, valid or not. The temporary stream closes at the
    // end of the statement, so the text is on file before an instance opens it.
    void WriteRaw(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    test::TempFolder folder;
    fs::path file;
};

TEST_F(PreferencesTest, ValuesSurviveInANewInstanceAsSoonAsTheyAreSet) {
    {
        Preferences prefs(file);
        prefs.SetString("name", "h\xc3\xa9lico");
        prefs.SetFloat("volume", 0.1f);
        prefs.SetInt("lowest", INT_MIN);
        prefs.SetInt("level", 3);
        // Setting the same key twice must replace the value, so readers see 4 and not 3.
        prefs.SetInt("level", 4);
        prefs.SetString("gone", "soon");
        prefs.DeleteKey("gone");
        // No flush or destructor is involved: another reader sees each change at once.
        Preferences reader(file);
        EXPECT_EQ(reader.GetInt("level"), 4);
    }
    Preferences reopened(file);
    EXPECT_EQ(reopened.GetString("name"), "h\xc3\xa9lico");
    // An exact comparison is right here: the stored text 0.1 reads back as the same nearest float.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reopened.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("level"), 4);
    EXPECT_FALSE(reopened.HasKey("gone"));
    // Floats are stored in their shortest form so the file stays readable.
    EXPECT_NE(ReadFile(file)->find("\"volume\": 0.1,"), std::string::npos);

    reopened.DeleteAll();
    // A new instance is used so the answer comes from the file and not from the memory of the one
    // just cleared.
    EXPECT_FALSE(Preferences(file).HasKey("level"));
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(PreferencesTest, MissingFileStartsEmptyWithoutWarningsOrWrites) {
    Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(Log::Entries().empty());
}

class CorruptPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CorruptPreferencesTest, StartsEmptyWarnsAndKeepsTheBadFileAside) {
    const std::string bad = GetParam();
    // An earlier copy already holds the name, so the move must replace it for the newest bad file
    // to be kept.
    std::ofstream(folder.path / "preferences.json.corrupt") << "an older bad copy";
    WriteRaw(bad);

    Preferences prefs(file);

    // Some of the bad texts do contain the key "a", so this fails if part of a broken document is
    // kept.
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, file.string()));
    EXPECT_EQ(ReadFile(folder.path / "preferences.json.corrupt"), bad);
    EXPECT_FALSE(FileExists(file));

    // With the bad file out of the way, the same instance must still be able to save to the
    // original path.
    prefs.SetInt("a", 1);
    EXPECT_EQ(Preferences(file).GetInt("a"), 1);
}

// Covers text that does not parse, valid JSON whose root is not an object, such as [1, 2] or 42,
// and an object holding a byte that is not UTF-8.
INSTANTIATE_TEST_SUITE_P(Storage, CorruptPreferencesTest,
                         ::testing::Values("", "not json", "{\"a\": 1", "[1, 2]", "\"text\"", "42",
                                           "{\"a\": \"\xff\"}"));

// Fallbacks that no stored value in the file equals, so a wrong-type read cannot pass by accident.
constexpr const char* kTextFallback = "fallback";
constexpr float kFloatFallback = -7.5f;
constexpr int kIntFallback = -7;

// One stored key and what each getter must return for it; a getter of the wrong type is expected
// to give its fallback.
struct TypedRead {
    const char* key;
    std::string text;  // expected GetString result
    float number;      // expected GetFloat result
    int whole;         // expected GetInt result
};

class TypedReadTest : public PreferencesTest, public ::testing::WithParamInterface<TypedRead> {};

// Reads the same key through all three getters, so each row proves both the match and the
// refusals.
TEST_P(TypedReadTest, EachGetterAcceptsOnlyItsOwnType) {
    WriteRaw(R"({"text": "hello", "float": 1.5, "wholeFloat": 2.0, "int": 7, "intMax": 2147483647,
                 "bool": true, "null": null, "list": [1], "object": {"int": 1},
                 "beyondFloat": 1e300, "beyondInt": 5000000000, "belowInt": -5000000000})");
    Preferences prefs(file);
    const TypedRead& row = GetParam();

    EXPECT_EQ(prefs.GetString(row.key, kTextFallback), row.text);
    EXPECT_EQ(prefs.GetFloat(row.key, kFloatFallback), row.number);
    EXPECT_EQ(prefs.GetInt(row.key, kIntFallback), row.whole);
}

// A number's written form decides its type: 2.0 is a float although it is whole, and 7 is not
// readable as a float. Values of the right kind still fall back when out of range: 1e300 is above
// the largest float, about 3.4e38, and 5000000000 is above INT_MAX, 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Storage, TypedReadTest,
    ::testing::Values(TypedRead{"text", "hello", kFloatFallback, kIntFallback},
                      TypedRead{"float", kTextFallback, 1.5f, kIntFallback},
                      TypedRead{"wholeFloat", kTextFallback, 2.0f, kIntFallback},
                      TypedRead{"int", kTextFallback, kFloatFallback, 7},
                      TypedRead{"intMax", kTextFallback, kFloatFallback, INT_MAX},
                      TypedRead{"bool", kTextFallback, kFloatFallback, kIntFallback},
                      TypedRead{"null", kTextFallback, kFloatFallback, kIntFallback},
                      TypedRead{"list", kTextFallback, kFloatFallback, kIntFallback},
                      TypedRead{"object", kTextFallback, kFloatFallback, kIntFallback},
                      TypedRead{"beyondFloat", kTextFallback, kFloatFallback, kIntFallback},
                      TypedRead{"beyondInt", kTextFallback, kFloatFallback, kIntFallback},
                      TypedRead{"belowInt", kTextFallback, kFloatFallback, kIntFallback},
                      TypedRead{"missing", kTextFallback, kFloatFallback, kIntFallback}),
    [](const ::testing::TestParamInfo<TypedRead>& info) { return std::string(info.param.key); });

TEST_F(PreferencesTest, KeysOfOtherTypesSurviveASet) {
    WriteRaw(R"({"list": [1, 2], "flag": false})");
    Preferences prefs(file);
    prefs.SetInt("level", 2);

    std::optional<Json> saved = ParseJson(*ReadFile(file));
    ASSERT_TRUE(saved.has_value());
    // Parsed documents are compared rather than text, so spacing and key order do not matter.
    EXPECT_EQ(*saved, Json::parse(R"({"list": [1, 2], "flag": false, "level": 2})"));
}

TEST_F(PreferencesTest, FailedWriteLogsAnErrorAndKeepsTheValueInMemory) {
    // The parent folder is never created, so the save fails for every user, whatever their
    // permissions.
    fs::path unwritable = folder.path / "absent" / "preferences.json";
    Preferences prefs(unwritable);

    prefs.SetInt("level", 5);

    EXPECT_TRUE(Log::Contains(LogLevel::Error, unwritable.string()));
    EXPECT_EQ(prefs.GetInt("level"), 5);
}

TEST_F(PreferencesTest, UnstorableValuesAreRefusedAndTheFileStaysWritable) {
    Preferences prefs(file);
    // JSON has no form for NaN or infinity, and its strings and keys must be valid UTF-8; each of
    // these four calls breaks one of those rules.
    prefs.SetFloat("nan", std::nanf(""));
    prefs.SetFloat("infinite", INFINITY);
    prefs.SetString("badText", "\xff");
    prefs.SetInt("bad\xff", 1);
    auto errors = std::count_if(Log::Entries().begin(), Log::Entries().end(),
                                [](const LogEntry& e) { return e.level == LogLevel::Error; });
    // One error for each refused call, four in all.
    EXPECT_EQ(errors, 4);
    for (const char* key : {"nan", "infinite", "badText", "bad\xff"}) EXPECT_FALSE(prefs.HasKey(key)) << key;

    // Drops the four expected errors so the next check sees only what the valid set logs.
    Log::Clear();
    prefs.SetInt("fine", 1);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
    // A refused value left in memory would spoil this save too, since it would be part of the same
    // document.
    EXPECT_EQ(Preferences(file).GetInt("fine"), 1);
}

}  // namespace
}  // namespace engine
