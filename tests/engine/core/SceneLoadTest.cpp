/*
 * Gives faulty scenes to the loader and checks that each ends in a SceneLoadError with a useful
 * message instead of a crash or a half-loaded scene. A table covers faults in the content, the
 * limit tests cover nesting, message length and exceptions from asset readers, and the by-name
 * tests go through the engine and a folder of files, where a failed load must leave the running
 * scene in place. The component types have to be registered before any load, so each test does
 * that first, through its fixture, through LoadError or by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

#include "CoreTestTypes.h"
#include "engine/core/SceneLoadError.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

// One faulty scene and what its error must say. The name also becomes part of the test's name, so
// it must be unique within the table and hold only letters, digits and underscores.
struct BadScene {
    const char* name;
    const char* json;
    const char* expected;  // part of the message
};

// GoogleTest finds this through the namespace of BadScene and prints the short name for a failing
// case, so the two must stay in the same namespace.
void PrintTo(const BadScene& value, std::ostream* out) { *out << value.name; }

class SceneLoadTest : public ::testing::TestWithParam<BadScene> {
protected:
    void SetUp() override { core_tests::RegisterCoreTestTypes(); }
};

TEST_P(SceneLoadTest, BadScenesFailWithFileAndPathAndLoadNothing) {
    Engine engine(TypeRegistry::Global());
    SceneLoader loader(TypeRegistry::Global(), "");
    // The journal is shared between tests; without this, entries of an earlier test would fail the
    // check at the end.
    core_tests::Journal().clear();
    try {
        loader.LoadText(engine, GetParam().json, "bad.json");
        FAIL() << "expected a load error";
    } catch (const SceneLoadError& error) {
        std::string message = error.what();
        // Searching backwards from position 0 can match only at the very start, so this asks for a
        // prefix, not just for the file name somewhere in the text.
        EXPECT_EQ(message.rfind("bad.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    // This holds for faults found late as well: a dangling reference sits in a component whose
    // type and keys are all right, and still that component must not have been created.
    EXPECT_TRUE(core_tests::Journal().empty());  // no component was created
}

// Indices in the paths count from 0. The numbers are picked to pass one limit each: 3e9 is above
// 2147483647, the largest 32-bit int; 18446744073709551615 is the largest unsigned 64-bit value;
// 1e39 fits a double but not a float, which ends near 3.4e38; 1e400 does not even fit a double,
// which ends near 1.8e308, so it fails in the parser, before any field has a path. The lambda at
// the end names each test after its entry instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Errors, SceneLoadTest,
    ::testing::Values(
        BadScene{"BadJson", R"({"objects": [ })", "bad JSON"},
        BadScene{"UnknownType", R"({"objects": [ {"components": [ {"type": "Nope"} ]} ]})",
                 "objects[0].components[0].type: unknown component type \"Nope\""},
        BadScene{"UnknownField",
                 R"({"objects": [ {"components": [ {"type": "Recorder", "Lable": "x"} ]} ]})",
                 "objects[0].components[0].Lable: unknown field"},
        BadScene{"WrongValueType",
                 R"({"objects": [ {"components": [ {"type": "Recorder", "Counter": "many"} ]} ]})",
                 "objects[0].components[0].Counter: expected a whole number"},
        BadScene{"DanglingReference",
                 R"({"objects": [ {"children": [ {"components": [ {"type": "Recorder", "Target": {"ref": "ghost"}} ]} ]} ]})",
                 "objects[0].children[0].components[0].Target: dangling reference"},
        BadScene{"DuplicateId", R"({"objects": [ {"id": "a"}, {"id": "a"} ]})",
                 "objects[1].id: duplicate id"},
        BadScene{"UnknownObjectKey", R"({"objects": [ {"positon": [0, 0, 0]} ]})",
                 "objects[0].positon: unknown field"},
        BadScene{"EscapingInclude", R"({"include": ["../secret.json"]})", "include[0]"},
        BadScene{"BadLayer", R"({"objects": [ {"layer": 40} ]})", "objects[0].layer"},
        // A template where a component is expected names the template, not a missing "ref".
        BadScene{"TemplateWithoutTheComponent",
                 R"({"templates": [ {"id": "t"} ],
                     "objects": [ {"components": [ {"type": "Recorder", "Peer": {"template": "t"}} ]} ]})",
                 "components[0].Peer: object \"t\" has no component"},
        // Whole numbers: range-checked, whether written as integers or as floats.
        BadScene{"WholeFloatBeyondInt",
                 R"({"objects": [ {"components": [ {"type": "Recorder", "Counter": 3e9} ]} ]})",
                 "Counter: number out of the 32-bit range"},
        BadScene{"UnsignedBeyondInt",
                 R"({"objects": [ {"components": [ {"type": "Recorder", "Counter": 18446744073709551615} ]} ]})",
                 "Counter: number out of the 32-bit range"},
        BadScene{"LayerFarBeyondInt", R"({"objects": [ {"layer": 1e300} ]})",
                 "objects[0].layer: number out of the 32-bit range"},
        BadScene{"FractionalLayer", R"({"objects": [ {"layer": 2.5} ]})",
                 "objects[0].layer: expected a whole number"},
        // Floats: nothing beyond a float's range, positions and gravity within sane bounds.
        BadScene{"PositionBeyondFloat", R"({"objects": [ {"position": [1e39, 0, 0]} ]})",
                 "objects[0].position: number out of range"},
        BadScene{"PositionFarAway", R"({"objects": [ {"position": [0, 0, -2e6]} ]})",
                 "objects[0].position: positions must lie within"},
        BadScene{"ScaleBeyondFloat", R"({"objects": [ {"scale": [1, 1e39, 1]} ]})",
                 "objects[0].scale: number out of range"},
        BadScene{"GravityBeyondFloat", R"({"physics": {"gravity": [0, 1e39, 0]}})",
                 "physics.gravity: number out of range"},
        BadScene{"GravityTooStrong", R"({"physics": {"gravity": [0, -1e5, 0]}})",
                 "physics.gravity: each axis of gravity"},
        BadScene{"StepTiny", R"({"physics": {"fixedDeltaTime": 1e-30}})",
                 "physics.fixedDeltaTime: the physics step must be from 0.001 to 1 seconds"},
        BadScene{"StepSmall", R"({"physics": {"fixedDeltaTime": 1e-9}})",
                 "physics.fixedDeltaTime: the physics step must be"},
        BadScene{"StepHuge", R"({"physics": {"fixedDeltaTime": 1e39}})",
                 "physics.fixedDeltaTime: number out of range"},
        BadScene{"StepLong", R"({"physics": {"fixedDeltaTime": 5}})",
                 "physics.fixedDeltaTime: the physics step must be"},
        // Reference objects take only their own keys.
        BadScene{"MisspeltComponentKey",
                 R"({"objects": [ {"id": "fx", "components": [ {"type": "Recorder", "Peer": {"ref": "fx", "componnet": "X"}} ]} ]})",
                 "Peer: unknown key \"componnet\" in a reference"},
        BadScene{"ComponentKeyOnObjectReference",
                 R"({"objects": [ {"id": "fx", "components": [ {"type": "Recorder", "Target": {"ref": "fx", "component": "Recorder"}} ]} ]})",
                 "Target: unknown key \"component\""},
        BadScene{"RefAndTemplate",
                 R"({"templates": [ {"id": "t"} ], "objects": [ {"id": "fx", "components": [ {"type": "Recorder", "Target": {"ref": "fx", "template": "t"}} ]} ]})",
                 "Target: a reference has either"},
        // Numbers beyond a double are bad JSON, not an abort.
        BadScene{"NumberBeyondDouble", R"({"objects": [ {"position": [1e400, 0, 0]} ]})",
                 "bad JSON: number overflow"},
        BadScene{"UnknownRecordMember",
                 R"({"objects": [ {"components": [ {"type": "Board", "Main": {"Lable": "x"}} ]} ]})",
                 "objects[0].components[0].Main: unknown member \"Lable\" of Pin"},
        BadScene{"WrongRecordValue",
                 R"({"objects": [ {"components": [ {"type": "Board", "Pins": [{}, {"Count": "x"}]} ]} ]})",
                 "objects[0].components[0].Pins: [1]: Count: expected a whole number"},
        BadScene{"RecordNotAnObject",
                 R"({"objects": [ {"components": [ {"type": "Board", "Main": 3} ]} ]})",
                 "expected a Pin object"},
        BadScene{"ReservedKeyWithoutUnderscore",
                 R"({"objects": [ {"components": [ {"type": "Recorder", "Label_": "x"} ]} ]})",
                 "unknown field \"Label_\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLoadLimits, DeeplyNestedObjectsAreAnErrorNotACrash) {
    core_tests::RegisterCoreTestTypes();
    std::string json = R"({"objects": [)";
    // Each round opens an object and its array of children, two JSON levels. With the outer object
    // and array that makes 402 levels, below the parser's limit of 512, so it is the limit of 128
    // nested objects that must stop this scene.
    for (int i = 0; i < 200; ++i) json += R"({"children": [)";
    // Closes the pairs from the inside out; the innermost list of children stays empty.
    for (int i = 0; i < 200; ++i) json += "]}";
    json += "]}";
    Engine engine(TypeRegistry::Global());
    SceneLoader loader(TypeRegistry::Global(), "");
    try {
        loader.LoadText(engine, json, "deep.json");
        FAIL() << "expected a load error";
    } catch (const SceneLoadError& error) {
        EXPECT_NE(std::string(error.what()).find("nested deeper than 128"), std::string::npos);
    }
}

// Loads the text into an engine of its own and returns the message of the load error. Exceptions
// of other types are not caught, so they fail the calling test.
std::string LoadError(const std::string& json) {
    core_tests::RegisterCoreTestTypes();
    Engine engine(TypeRegistry::Global());
    SceneLoader loader(TypeRegistry::Global(), "");
    try {
        loader.LoadText(engine, json, "bad.json");
    } catch (const SceneLoadError& error) {
        return error.what();
    }
    // ADD_FAILURE lets the function go on to its return; FAIL() returns without a value and so
    // compiles only in functions that return void.
    ADD_FAILURE() << "expected a load error";
    return "";
}

TEST(SceneLoadLimits, DeeplyNestedValuesAreRefusedWhileParsed) {
    // 100,000 levels in 200 KB: once enough to overflow the stack building the message.
    std::string deep(100000, '[');
    // As many brackets are closed as opened, so the text is well formed and its depth is the only
    // thing wrong with it.
    std::string json = R"({"objects": [ {"components": [ {"type": "Recorder", "Label": )" + deep +
                       std::string(100000, ']') + "} ]} ]}";
    // The depth is refused during parsing, which is why the message says "bad JSON" and has no
    // path to Label.
    EXPECT_NE(LoadError(json).find("bad.json: bad JSON: arrays and objects nested deeper than 512"),
              std::string::npos);
    // Just inside the parse limit: the message quotes a shallow excerpt of the value.
    std::string nested = std::string(400, '[') + std::string(400, ']');
    // The 400 arrays lie within five outer levels, 405 in all, so the text parses and the load
    // fails only when Label turns out not to be a string.
    std::string message = LoadError(
        R"({"objects": [ {"components": [ {"type": "Recorder", "Label": )" + nested + "} ]} ]}");
    EXPECT_NE(message.find("Label: expected a string, got [[...]]"), std::string::npos) << message;
}

TEST(SceneLoadLimits, MessagesQuoteOneShortLine) {
    // In a raw string the backslashes stay as they are, so the loader receives JSON escapes and
    // decodes them to a real line break and escape character. The message must turn both back into
    // visible text.
    std::string longKey = R"(a\nb\u001b[31m)" + std::string(100000, 'k');
    std::string longValue(100000, 'v');
    struct Case {
        std::string json;
        std::string expected;
    };
    // Each case puts an overlong text in another place that messages quote: an object's key, the
    // id in a reference, an element of a wrongly typed value and a component type.
    const Case cases[] = {
        {R"({"objects": [ {")" + longKey + R"(": 1} ]})", "unknown field \"a\\nb\\x1b[31mkkk"},
        {R"({"objects": [ {"components": [ {"type": "Recorder", "Target": {"ref": ")" + longValue +
             R"("}} ]} ]})",
         "dangling reference: no object with id \"vvv"},
        {R"({"objects": [ {"components": [ {"type": "Recorder", "Counter": [")" + longValue +
             R"(", 1, 2, 3, 4, 5]} ]} ]})",
         "expected a whole number, got [\"vvv"},
        {R"({"objects": [ {"components": [ {"type": ")" + longKey + R"("} ]} ]})",
         "unknown component type \"a\\nb"},
    };
    for (const Case& item : cases) {
        std::string message = LoadError(item.json);
        // Shortened so that a message that was not cut, which could run to 100,000 characters,
        // does not flood the test output.
        SCOPED_TRACE(message.substr(0, 200));
        EXPECT_NE(message.find(item.expected), std::string::npos);
        // The bound is for the whole message, with file name and path, not just for the quoted
        // part.
        EXPECT_LE(message.size(), 1003u);
        // Allows the printable ASCII characters, space to tilde. A byte from 0x80 up fails whether
        // char is signed or not: it is either negative or too large. The cast prints its code
        // instead of the raw character.
        for (char c : message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
    }
}

TEST(SceneLoadLimits, AnyExceptionOfAnAssetReaderIsALoadErrorAtItsPath) {
    core_tests::RegisterCoreTestTypes();
    // The global registry outlives the test, so the kind is added once even when the test is
    // repeated in the same process.
    static bool registered = false;
    if (!registered) {
        TypeRegistry::Global().AddAssetKind(
            "exploding", [](const std::string& name, const Json&,
                            const TypeRegistry::AssetContext&) -> std::shared_ptr<void> {
                // Neither exception is a SceneLoadError, so the loader has to turn both into one.
                // For bad_alloc the message must be "out of memory", as the text of its what()
                // differs between standard libraries; the other keeps its own text.
                if (name == "big") throw std::bad_alloc();
                throw std::logic_error("something else");
            });
        registered = true;
    }
    EXPECT_NE(LoadError(R"({"assets": {"exploding": {"big": {}}}})")
                  .find("bad.json: assets.exploding.big: out of memory"),
              std::string::npos);
    EXPECT_NE(LoadError(R"({"assets": {"exploding": {"other": {}}}})")
                  .find("bad.json: assets.exploding.other: something else"),
              std::string::npos);
}

TEST(SceneLoadByName, RejectsNamesOutsideTheLevelsFolderAndKeepsTheRunningScene) {
    core_tests::RegisterCoreTestTypes();
    Engine engine(TypeRegistry::Global());
    // The folder does not exist, so a name that is allowed, such as "missing", fails for want of a
    // file, while "../x" is refused for the name itself.
    engine.SetSceneSource(std::make_unique<FileSceneSource>(TypeRegistry::Global(), "/nonexistent"));
    Scene* before = &engine.GetScene();
    EXPECT_THROW(engine.LoadScene("../x"), SceneLoadError);
    EXPECT_THROW(engine.LoadScene("missing"), SceneLoadError);
    EXPECT_EQ(&engine.GetScene(), before);
    // Unlike LoadScene, a request does not throw to the caller: the load is tried during the next
    // frame, and its failure can be read from LastLoadError.
    engine.RequestSceneLoad("../x");
    engine.Frame(0.02f);
    EXPECT_EQ(&engine.GetScene(), before);
    EXPECT_NE(engine.LastLoadError().find("not allowed"), std::string::npos);
}

TEST(SceneLoadByName, IncludesAndTemplatePlacementsWithOverrides) {
    core_tests::RegisterCoreTestTypes();
    auto folder = std::filesystem::temp_directory_path() / "ostrevant-scene-load-test";
    std::filesystem::create_directories(folder / "prefabs");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it.
    std::ofstream(folder / "prefabs" / "common.json")
        << R"({"templates": [ {"id": "coin", "name": "Coin", "components": [ {"type": "Recorder", "Label": "coin"} ]} ]})";
    // The include is given relative to the levels folder. The template "coin" exists only in the
    // included file; the placement sets its own id and position and takes the rest, such as the
    // Label, from the template.
    std::ofstream(folder / "7.json") << R"({"format": 1, "include": ["prefabs/common.json"],
        "physics": {"fixedDeltaTime": 0.01},
        "objects": [ {"from": "coin", "id": "coin-3", "position": [0, 0, 30]} ]})";
    Engine engine(TypeRegistry::Global());
    engine.SetSceneSource(std::make_unique<FileSceneSource>(TypeRegistry::Global(), folder.string()));
    // The name "7" stands for 7.json in the folder. The new scene is in place when the call
    // returns, so no frame is needed before looking for the coin.
    engine.LoadScene("7");
    SceneObject* coin = engine.GetScene().FindById("coin-3");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->LocalPosition(), Vec3(0, 0, 30));
    EXPECT_EQ(coin->GetComponent<core_tests::Recorder>()->Label, "coin");
    EXPECT_TRUE(coin->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(engine.GetTime().fixedDeltaTime, 0.01f);

    // A number beyond a double in an include is a load error naming the include, and the
    // running scene stays.
    std::ofstream(folder / "prefabs" / "huge.json") << R"({"physics": {"gravity": [0, -1e400, 0]}})";
    // This file is well formed itself, so the error must name the include and not the scene that
    // was asked for.
    std::ofstream(folder / "8.json") << R"({"include": ["prefabs/huge.json"]})";
    engine.RequestSceneLoad("8");
    engine.Frame(0.02f);
    // The coin belongs to scene 7, so finding it shows that the failed load of scene 8 replaced
    // nothing.
    EXPECT_NE(engine.GetScene().FindById("coin-3"), nullptr);
    EXPECT_NE(engine.LastLoadError().find("prefabs/huge.json: bad JSON: number overflow"),
              std::string::npos)
        << engine.LastLoadError();
    std::filesystem::remove_all(folder);
}

}  // namespace
