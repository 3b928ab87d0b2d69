/*
 * Compares engine::ParseJsonText with the JSON library's own parser, which serves as the
 * reference. Good texts go through both and ExpectSame walks the two resulting trees together; bad
 * texts must be refused by both. The last test repeats the comparison on the level files on disk,
 * so it needs the source folder at run time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/JsonText.h"

using engine::Json;

namespace {

/// Same structure, same kinds of number and same values; Json's own == calls 1 and 1.0 equal.
void ExpectSame(const Json& got, const Json& want, const std::string& where) {
    // The kind is compared first, so the branches below need to ask only got. A fatal failure
    // leaves just this call; the caller's loop goes on with its next item.
    ASSERT_EQ(got.type(), want.type()) << where << ": " << got.dump() << " vs " << want.dump();
    if (got.is_object()) {
        ASSERT_EQ(got.size(), want.size()) << where;
        for (auto item = want.begin(); item != want.end(); ++item) {
            // Equal sizes and every wanted key found mean equal key sets. The const lookup that
            // follows also needs the key to exist.
            ASSERT_TRUE(got.contains(item.key())) << where << "." << item.key();
            ExpectSame(got[item.key()], *item, where + "." + item.key());
        }
    } else if (got.is_array()) {
        ASSERT_EQ(got.size(), want.size()) << where;
        for (std::size_t i = 0; i < want.size(); ++i) {
            ExpectSame(got[i], want[i], where + "[" + std::to_string(i) + "]");
        }
    } else if (got.is_number_float()) {
        double a = got.get<double>();
        double b = want.get<double>();
        // 0.0 == -0.0 is true, so the sign is compared on its own.
        EXPECT_EQ(std::signbit(a), std::signbit(b)) << where;
        EXPECT_EQ(a, b) << where;
    } else {
        EXPECT_EQ(got, want) << where;
    }
}

// Plain files are read by the engine's own quick reader and everything else by the library's
// parser: both must give exactly what the library gives.
TEST(JsonTextTest, ReadsEveryValueAsTheLibraryDoes) {
    // The long integers straddle the 64-bit limits: 18446744073709551615 still fits an unsigned
    // integer, one more becomes a floating value. 1e-400 is too small for a double and reads as
    // zero.
    const char* texts[] = {
        R"({"a": 1, "b": [true, false, null], "c": {"d": "text", "e": []}, "f": {}})",
        " \t\r\n[0, -0, 7, -7, 18446744073709551615, 18446744073709551616, "
        "-9223372036854775808, -9223372036854775809] \n",
        "[1.5, -2.25, 1e5, 1E-5, 2e+3, -0.0, 0.1, 5e-324, 1e-400, 123456789012345678901234567890]",
        R"({"b": 1, "a": 2, "b": [3]})",  // the last of repeated keys wins
        R"(["esc\"aped\n", "caf\u00e9", "bytes beyond ASCII: é"])",
        "\xEF\xBB\xBF{\"bom\": 1}",
        R"("just a string")",
        "42",
    };
    for (const char* text : texts) {
        ExpectSame(engine::ParseJsonText(text), Json::parse(text), text);
    }
}

TEST(JsonTextTest, BadTextIsRefusedWithTheLibrarysMessage) {
    const char* texts[] = {"",     "01",      "1.",    "-",          "[1,]",    R"({"a": 1,})",
                           "tru",  "1 2",     "[1, 2", R"({"a" 1})", "[1e400]", "\"open",
                           "{} x", "[-1e400]"};
    for (const char* text : texts) {
        std::string library;
        try {
            Json parsed = Json::parse(text);
            (void)parsed;
        } catch (const Json::exception& error) {
            library = error.what();
        }
        try {
            engine::ParseJsonText(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const engine::JsonTextError& error) {
            EXPECT_FALSE(library.empty()) << text;
            // The engine's message must occur inside the library's, which may carry more text
            // around it.
            EXPECT_NE(library.find(error.what()), std::string::npos)
                << text << ": " << error.what();
        }
    }
}

TEST(JsonTextTest, EveryLevelFileReadsAsTheLibraryReadsIt) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(OSTREVANT_SOURCE_DIR "/levels")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ExpectSame(engine::ParseJsonText(text.str()), Json::parse(text.str()),
                   entry.path().string());
        ++files;
    }
    // An empty or nearly empty folder must not pass: at least 11 files have to be compared.
    EXPECT_GT(files, 10);
}

}  // namespace
