// JSON parsing that reports instead of throwing, and atomic JSON writes.
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/File.h"

namespace engine {
namespace {

// Feeds malformed and valid text to both parsers, then writes documents into a temp folder and
// compares the file's exact text. Each rejected document is one parameter of a suite that runs it
// through ParseJson and ParseOrderedJson. The write tests share a fixture that gives each test an
// empty folder and a cleared log, so a file or an error line found there comes from that test.
struct BadDocument {
    const char* name;
    std::string text;
};

class ParseJsonRejectsTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(ParseJsonRejectsTest, BothParsersReturnNothingAndGiveAReason) {
    std::string error;
    EXPECT_EQ(ParseJson(GetParam().text, &error), std::nullopt);
    EXPECT_FALSE(error.empty());

    // Without this reset the reason left by ParseJson would satisfy the second check even if
    // ParseOrderedJson wrote none.
    error.clear();
    EXPECT_EQ(ParseOrderedJson(GetParam().text, &error), std::nullopt);
    EXPECT_FALSE(error.empty());

    // Callers that do not want the reason may pass no error string.
    EXPECT_EQ(ParseJson(GetParam().text), std::nullopt);
}

// The byte cases sit inside closed quotes and the deep nesting is balanced, so only the encoding
// or the depth of kMaxJsonDepth + 1 can cause the rejection.
INSTANTIATE_TEST_SUITE_P(
    Storage, ParseJsonRejectsTest,
    ::testing::Values(BadDocument{"Empty", ""}, BadDocument{"Unclosed", "{\"a\": 1"},
                      BadDocument{"TrailingText", "{\"a\": 1} x"}, BadDocument{"TrailingComma", "[1, 2,]"},
                      BadDocument{"NanLiteral", "[NaN]"}, BadDocument{"Comment", "// note\n{}"},
                      BadDocument{"InvalidByte", "\"\xff\""}, BadDocument{"OverlongEncoding", "\"\xc0\xaf\""},
                      BadDocument{"EncodedSurrogate", "\"\xed\xa0\x80\""},
                      BadDocument{"TruncatedSequence", "\"\xe2\x82\""},
                      BadDocument{"NestedTooDeep",
                                  std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']')}),
    [](const ::testing::TestParamInfo<BadDocument>& info) { return info.param.name; });

TEST(JsonTest, NestingUpToTheLimitParsesAndBracketsInTextDoNotCount) {
    const std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_NE(ParseJson(deepest), std::nullopt);
    // The escaped quote must not end the string, or the bracket after it would count as nesting.
    // Unescaping drops the backslash, which leaves 2 * kMaxJsonDepth braces, one quote and one
    // bracket: the + 2 below.
    const std::string brackets = "[\"" + std::string(2 * kMaxJsonDepth, '{') + "\\\"[\"]";
    auto text = ParseJson(brackets);
    ASSERT_NE(text, std::nullopt);
    EXPECT_EQ((*text)[0].get<std::string>().size(), 2 * kMaxJsonDepth + 2);
}

TEST(JsonTest, ParsesUtf8AndOrderedParseKeepsKeyOrder) {
    std::optional<Json> plain = ParseJson("{\"name\": \"h\xc3\xa9lo \xf0\x9f\x9a\x81\"}");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ((*plain)["name"], "h\xc3\xa9lo \xf0\x9f\x9a\x81");

    std::optional<OrderedJson> ordered = ParseOrderedJson(R"({"zeta": 1, "alpha": 2, "mid": 3})");
    ASSERT_TRUE(ordered.has_value());
    std::vector<std::string> keys;
    for (const auto& [key, value] : ordered->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
}

class WriteJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path would turn the file names into relative ones in the working directory; a
        // fatal failure here keeps the test body from running.
        ASSERT_FALSE(folder.path.empty());
        Log::Clear();
    }

    test::TempFolder folder;
};

TEST_F(WriteJsonTest, WritesInKeyOrderCompactOrIndentedWithAFinalNewline) {
    // The keys are deliberately out of alphabetical order, so sorted output would fail both
    // comparisons.
    OrderedJson document = {{"zeta", 1}, {"alpha", {true, nullptr}}};
    std::filesystem::path file = folder.path / "doc.json";

    ASSERT_TRUE(WriteJsonAtomic(file, document));
    EXPECT_EQ(ReadFile(file), "{\"zeta\":1,\"alpha\":[true,null]}\n");

    // This write goes over the compact file, so it also covers replacing existing content.
    ASSERT_TRUE(WriteJsonAtomic(file, document, 2));
    EXPECT_EQ(ReadFile(file), "{\n  \"zeta\": 1,\n  \"alpha\": [\n    true,\n    null\n  ]\n}\n");
}

TEST_F(WriteJsonTest, DocumentWithInvalidUtf8IsNotWrittenAndKeepsTheOldFile) {
    std::filesystem::path file = folder.path / "doc.json";
    ASSERT_TRUE(WriteJsonAtomic(file, OrderedJson{{"ok", 1}}));

    EXPECT_FALSE(WriteJsonAtomic(file, OrderedJson{{"bad", "\xff"}}));

    EXPECT_TRUE(Log::Contains(LogLevel::Error, file.string()));
    EXPECT_EQ(ReadFile(file), "{\"ok\":1}\n");
}

}  // namespace
}  // namespace engine
