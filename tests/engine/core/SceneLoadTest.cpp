#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreTestTypes.h"
#include "engine/core/SceneLoadError.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;

namespace {

struct BadScene {
    const char* name;
    const char* json;
    const char* expected;  // part of the message
};

void PrintTo(const BadScene& value, std::ostream* out) { *out << value.name; }

class SceneLoadTest : public ::testing::TestWithParam<BadScene> {
protected:
    void SetUp() override { core_tests::RegisterCoreTestTypes(); }
};

TEST_P(SceneLoadTest, BadScenesFailWithFileAndPathAndLoadNothing) {
    Engine engine(TypeRegistry::Global());
    SceneLoader loader(TypeRegistry::Global(), "");
    core_tests::Journal().clear();
    try {
        loader.LoadText(engine, GetParam().json, "bad.json");
        FAIL() << "expected a load error";
    } catch (const SceneLoadError& error) {
        std::string message = error.what();
        EXPECT_EQ(message.rfind("bad.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    EXPECT_TRUE(core_tests::Journal().empty());  // no component was created
}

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
    for (int i = 0; i < 5000; ++i) json += R"({"children": [)";
    for (int i = 0; i < 5000; ++i) json += "]}";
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

TEST(SceneLoadByName, RejectsNamesOutsideTheLevelsFolderAndKeepsTheRunningScene) {
    core_tests::RegisterCoreTestTypes();
    Engine engine(TypeRegistry::Global());
    engine.SetSceneSource(std::make_unique<FileSceneSource>(TypeRegistry::Global(), "/nonexistent"));
    Scene* before = &engine.GetScene();
    EXPECT_THROW(engine.LoadScene("../x"), SceneLoadError);
    EXPECT_THROW(engine.LoadScene("missing"), SceneLoadError);
    EXPECT_EQ(&engine.GetScene(), before);
    engine.RequestSceneLoad("../x");
    engine.Frame(0.02f);
    EXPECT_EQ(&engine.GetScene(), before);
    EXPECT_NE(engine.LastLoadError().find("not allowed"), std::string::npos);
}

TEST(SceneLoadByName, IncludesAndTemplatePlacementsWithOverrides) {
    core_tests::RegisterCoreTestTypes();
    auto folder = std::filesystem::temp_directory_path() / "ostrevant-scene-load-test";
    std::filesystem::create_directories(folder / "prefabs");
    std::ofstream(folder / "prefabs" / "common.json")
        << R"({"templates": [ {"id": "coin", "name": "Coin", "components": [ {"type": "Recorder", "Label": "coin"} ]} ]})";
    std::ofstream(folder / "7.json") << R"({"format": 1, "include": ["prefabs/common.json"],
        "physics": {"fixedDeltaTime": 0.01},
        "objects": [ {"from": "coin", "id": "coin-3", "position": [0, 0, 30]} ]})";
    Engine engine(TypeRegistry::Global());
    engine.SetSceneSource(std::make_unique<FileSceneSource>(TypeRegistry::Global(), folder.string()));
    engine.LoadScene("7");
    SceneObject* coin = engine.GetScene().FindById("coin-3");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->LocalPosition(), Vec3(0, 0, 30));
    EXPECT_EQ(coin->GetComponent<core_tests::Recorder>()->Label, "coin");
    EXPECT_TRUE(coin->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(engine.GetTime().fixedDeltaTime, 0.01f);
    std::filesystem::remove_all(folder);
}

}  // namespace
