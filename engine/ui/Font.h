#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {

class FileAccess;
class Texture2D;

/// A TrueType font with its glyph atlas: white glyphs whose alpha is the coverage, packed into
/// one Texture2D and tinted by each quad's color when drawn.
///
/// Glyphs are rendered once at kBakePixelHeight and scaled to every font size. Printable ASCII
/// and the fallback glyph are baked at load; any other character is baked the first time it is
/// asked for. Characters the font lacks, and any glyph once the atlas is full, show the
/// fallback glyph (U+FFFD, else '?').
///
/// Metrics are in baked pixels, y up from the baseline; multiply by fontSize / kBakePixelHeight
/// for layout units. Not thread-safe.
class Font {
public:
    /// Glyph height (ascent - descent) in atlas pixels.
    static constexpr float kBakePixelHeight = 64.0f;
    /// The atlas is kAtlasSize x kAtlasSize pixels.
    static constexpr int kAtlasSize = 1024;

    /// One baked glyph.
    struct Glyph {
        int index = 0;  ///< the font's glyph index (for kerning)
        Vec2 boxMin;    ///< bitmap corners relative to the pen on the baseline
        Vec2 boxMax;
        Vec2 uvMin;  ///< atlas coordinates of boxMin / boxMax
        Vec2 uvMax;
        float advance = 0.0f;  ///< pen movement after this glyph
        bool visible = false;  ///< false for blanks such as the space: advance only
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Reads the font file `path` through `files` (the levels folder) and bakes it; nullptr
    /// when it cannot be read or is no font, with the reason in `error` when given.
    /// Logs nothing: see Shared.
    static std::unique_ptr<Font> Load(const FileAccess& files, const std::string& path,
                                      std::string* error = nullptr);
    /// The font `path` of `files`, loaded on first use and kept for the process, under the
    /// name files.DisplayName(path). A font that fails to load logs one error and returns
    /// nullptr on every call, without retrying.
    static std::shared_ptr<Font> Shared(const FileAccess& files, const std::string& path);
    /// The font a Text that names none uses, relative to the levels folder:
    /// "fonts/DejaVuSans.ttf" (shipped in levels/fonts) unless SetDefaultPath changed it.
    static const std::string& DefaultPath();
    static void SetDefaultPath(std::string path);

    /// The glyph for `codepoint`, baked on first use; the fallback glyph when the font lacks it.
    const Glyph& GetGlyph(char32_t codepoint);
    /// Extra pen movement between two glyphs (usually zero or negative).
    float Kerning(const Glyph& left, const Glyph& right) const;
    float Ascent() const { return ascent_; }
    /// Below the baseline: negative.
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }
    /// Baseline-to-baseline distance.
    float LineHeight() const { return ascent_ - descent_ + lineGap_; }

    /// The atlas, with every glyph baked so far uploaded (Apply) before it is returned.
    /// The pointer stays the same for the font's life.
    const std::shared_ptr<Texture2D>& Atlas();
    /// The name the font was loaded under (FileAccess::DisplayName of its path).
    const std::string& Path() const { return path_; }

private:
    struct Impl;
    Font();
    /// Bakes glyph `index` into the atlas; false when it does not fit.
    bool Bake(int index, Glyph& glyph);
    const Glyph* Cached(int index) const;

    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::shared_ptr<Texture2D> atlas_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    int fallbackIndex_ = 0;
    bool atlasDirty_ = false;
    bool reportedFull_ = false;
};

}  // namespace engine
