// Checks a captured frame for the window tests:
//
//   window_png_check FILE [--size WxH] [--not-uniform]
//                         [--centre-has R,G,B] [--centre-lacks R,G,B]
//                         [--centre-has-material LEVELS SCENE MATERIAL]
//                         [--pixel X,Y,R,G,B] [--pixel-not X,Y,R,G,B]
//
// "Centre" is the middle half of the image in each direction. Lighting scales a surface's
// color, so a pixel shows color C when it equals C times some brightness from 0.3 to 1.3,
// give or take a little. --centre-has-material takes C from a material of a scene file
// (its color, times the average of its texture when it has one). --pixel wants the pixel at
// (X, Y), counted from the bottom-left like screen points, within 2 of R,G,B (0..255); for
// unlit things like the UI; --pixel-not wants it farther off.
// Prints what it finds; exits 0 when every check holds, 1 otherwise, 2 on bad arguments.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Png.h"
#include "engine/scene/SceneLoader.h"

namespace {

struct Color {
    float r, g, b;
};

std::optional<Color> ParseColor(const std::string& text) {
    Color c{};
    if (std::sscanf(text.c_str(), "%f,%f,%f", &c.r, &c.g, &c.b) != 3) return std::nullopt;
    return c;
}

/// Whether `pixel` is `expected` times some brightness, within a tolerance of ~6% per channel.
bool Shows(const Color& pixel, const Color& expected) {
    float dot = pixel.r * expected.r + pixel.g * expected.g + pixel.b * expected.b;
    float norm = expected.r * expected.r + expected.g * expected.g + expected.b * expected.b;
    if (norm <= 0.0f) return pixel.r + pixel.g + pixel.b < 0.1f;
    float k = dot / norm;
    if (k < 0.3f || k > 1.3f) return false;
    float dr = pixel.r - k * expected.r, dg = pixel.g - k * expected.g,
          db = pixel.b - k * expected.b;
    return std::sqrt(dr * dr + dg * dg + db * db) < 0.06f;
}

/// How many pixels of the centre show `expected`.
int CountInCentre(const engine::Texture2D& image, const Color& expected) {
    int count = 0;
    for (int y = image.Height() / 4; y < image.Height() * 3 / 4; ++y) {
        for (int x = image.Width() / 4; x < image.Width() * 3 / 4; ++x) {
            engine::Rgba p = image.GetPixel(x, y);
            if (Shows({p.r, p.g, p.b}, expected)) ++count;
        }
    }
    return count;
}

std::optional<Color> MaterialColor(const std::string& levels, const std::string& scene,
                                   const std::string& name) {
    game::RegisterAllTypes();
    engine::Engine engine(engine::TypeRegistry::Global());
    engine::SceneLoader loader(engine::TypeRegistry::Global(), levels);
    std::unique_ptr<engine::Scene> loaded;
    try {
        loaded = loader.LoadFile(engine, scene);
    } catch (const engine::SceneLoadError& bad) {
        std::cerr << bad.what() << "\n";
        return std::nullopt;
    }
    auto material =
        std::static_pointer_cast<engine::Material>(loaded->FindAsset("materials", name));
    if (!material) {
        std::cerr << "no material " << name << " in scene " << scene << "\n";
        return std::nullopt;
    }
    engine::Rgba c = material->Color();
    Color out{c.r, c.g, c.b};
    if (const auto& texture = material->MainTexture(); texture && texture->Width() > 0) {
        double sum[3] = {0, 0, 0};
        std::vector<engine::Rgba> pixels = texture->GetPixels();
        for (const engine::Rgba& p : pixels) sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
        out.r *= static_cast<float>(sum[0] / pixels.size());
        out.g *= static_cast<float>(sum[1] / pixels.size());
        out.b *= static_cast<float>(sum[2] / pixels.size());
    }
    return out;
}

bool NotUniform(const engine::Texture2D& image) {
    const std::vector<std::uint8_t>& bytes = image.RawData();
    for (std::size_t i = 4; i < bytes.size(); i += 4) {
        if (bytes[i] != bytes[0] || bytes[i + 1] != bytes[1] || bytes[i + 2] != bytes[2])
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << "usage: window_png_check FILE [checks]\n";
        return 2;
    }
    std::ifstream in(args[0], std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::optional<engine::Texture2D> image = engine::Png::Decode(bytes);
    if (!image) {
        std::cout << "FAIL " << args[0] << " is not a valid PNG\n";
        return 1;
    }
    std::cout << args[0] << ": " << image->Width() << "x" << image->Height() << "\n";
    bool ok = true;
    auto report = [&](bool holds, const std::string& what) {
        std::cout << (holds ? "ok   " : "FAIL ") << what << "\n";
        ok = ok && holds;
    };
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& check = args[i];
        auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : ""; };
        if (check == "--size") {
            std::string expected = value();
            std::string actual =
                std::to_string(image->Width()) + "x" + std::to_string(image->Height());
            report(actual == expected, "size " + actual + ", expected " + expected);
        } else if (check == "--not-uniform") {
            report(NotUniform(*image), "the image is not one flat color");
        } else if (check == "--centre-has" || check == "--centre-lacks") {
            std::string text = value();
            std::optional<Color> color = ParseColor(text);
            if (!color) return 2;
            int count = CountInCentre(*image, *color);
            bool wanted = check == "--centre-has";
            report(wanted ? count > 0 : count == 0,
                   std::to_string(count) + " centre pixels show " + text);
        } else if (check == "--centre-has-material") {
            std::string levels = value(), scene = value(), name = value();
            std::optional<Color> color = MaterialColor(levels, scene, name);
            if (!color) return 2;
            int count = CountInCentre(*image, *color);
            char text[64];
            std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f", color->r, color->g, color->b);
            report(count > 0, std::to_string(count) + " centre pixels show material " + name +
                                  " (" + text + ")");
        } else if (check == "--pixel" || check == "--pixel-not") {
            std::string text = value();
            int x = 0, y = 0, r = 0, g = 0, b = 0;
            if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d", &x, &y, &r, &g, &b) != 5) return 2;
            engine::Rgba p = image->GetPixel(x, y);
            int pr = engine::Texture2D::ToByte(p.r), pg = engine::Texture2D::ToByte(p.g),
                pb = engine::Texture2D::ToByte(p.b);
            bool close = std::abs(pr - r) <= 2 && std::abs(pg - g) <= 2 && std::abs(pb - b) <= 2;
            bool wanted = check == "--pixel";
            report(close == wanted, "pixel " + std::to_string(x) + "," + std::to_string(y) +
                                        " is " + std::to_string(pr) + "," + std::to_string(pg) +
                                        "," + std::to_string(pb) +
                                        (wanted ? ", expected " : ", must not be ") +
                                        text.substr(text.find(',', text.find(',') + 1) + 1));
        } else {
            std::cerr << "unknown check " << check << "\n";
            return 2;
        }
    }
    return ok ? 0 : 1;
}
