/*
 * Loads TrueType fonts through stb_truetype and packs their glyphs into a single atlas texture as
 * characters are asked for. Load prepares the metrics, the atlas and the fallback glyph, then
 * bakes printable ASCII; GetGlyph maps a character to a glyph index and calls Bake when that index
 * is new. Bake writes into the texture's bytes and only marks the atlas dirty, so Atlas must be
 * called after the GetGlyph calls whose glyphs are to be drawn.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/platform/FileAccess.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Log.h"

// The implementation stays private to this file, so it cannot clash with another copy of
// stb_truetype linked into the program.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {

constexpr int kPadding = 2;  // free pixels around each glyph, so filtering never bleeds

std::string& DefaultPathSlot() {
    static std::string path = "fonts/DejaVuSans.ttf";
    return path;
}

/// Transparent white, so that filtering at glyph edges fades to clear, not to black. Built a
/// row at a time: a 4 MB atlas is made at every font load.
std::vector<std::uint8_t> ClearWhiteAtlas() {
    constexpr std::size_t kRowBytes = static_cast<std::size_t>(Font::kAtlasSize) * 4;
    std::uint8_t row[kRowBytes];
    for (std::size_t i = 0; i < kRowBytes; i += 4) {
        row[i] = row[i + 1] = row[i + 2] = 255;
        row[i + 3] = 0;
    }
    std::vector<std::uint8_t> pixels;
    pixels.reserve(kRowBytes * Font::kAtlasSize);
    for (int y = 0; y < Font::kAtlasSize; ++y) pixels.insert(pixels.end(), row, row + kRowBytes);
    return pixels;
}

}  // namespace

struct Font::Impl {
    std::vector<unsigned char> fileBytes;  // stb_truetype reads from here for the font's life
    stbtt_fontinfo info{};
    float scale = 1.0f;                     // font units to baked pixels
    // GetGlyph hands out references into this map; they survive later inserts because an
    // unordered_map never moves its elements.
    std::unordered_map<int, Glyph> glyphs;  // by glyph index
    std::unordered_map<char32_t, int> indices;
    std::vector<unsigned char> coverage;    // the glyph being baked, reused
    // Shelf packer, in rows counted from the top of the atlas.
    int penX = kPadding;
    int penRow = kPadding;
    // Tallest glyph on the current shelf, which decides how far down the next shelf starts.
    int shelfHeight = 0;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const FileAccess& files, const std::string& path,
                                 std::string* error) {
    std::unique_ptr<Font> font(new Font());
    Impl& impl = *font->impl_;
    try {
        impl.fileBytes = files.ReadBytes(path);
    } catch (const FileAccessError& failed) {
        if (error) *error = failed.Reason();
        return nullptr;
    }
    // An empty file has no bytes to look at, so it takes the same failure path as a file that is
    // no font.
    int offset = impl.fileBytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl.fileBytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.fileBytes.data(), offset)) {
        if (error) *error = "not a TrueType font";
        return nullptr;
    }

    font->path_ = files.DisplayName(path);
    impl.scale = stbtt_ScaleForPixelHeight(&impl.info, kBakePixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &lineGap);
    font->ascent_ = static_cast<float>(ascent) * impl.scale;
    font->descent_ = static_cast<float>(descent) * impl.scale;
    font->lineGap_ = static_cast<float>(lineGap) * impl.scale;

    // Glyphs are baked straight into the atlas's own bytes (see Bake).
    font->atlas_ = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, ClearWhiteAtlas());
    font->atlas_->SetName("font atlas " + font->path_);
    font->atlas_->SetWrapMode(WrapMode::Clamp);

    font->fallbackIndex_ = stbtt_FindGlyphIndex(&impl.info, 0xFFFD);
    // Index 0 is how stb_truetype reports a missing character. If '?' is missing as well, the
    // fallback stays 0, the font's own missing-glyph shape.
    if (font->fallbackIndex_ == 0) font->fallbackIndex_ = stbtt_FindGlyphIndex(&impl.info, '?');
    Glyph fallback;
    // Baked before everything else, while the atlas is empty, so it gets its place first. Bake
    // stores the result in the glyph map, so the local copy can be dropped.
    font->Bake(font->fallbackIndex_, fallback);
    for (char32_t c = 0x20; c < 0x7F; ++c) font->GetGlyph(c);
    return font;
}

std::shared_ptr<Font> Font::Shared(const FileAccess& files, const std::string& path) {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
    std::string name = files.DisplayName(path);
    auto found = fonts.find(name);
    if (found != fonts.end()) return found->second;
    std::string error;
    std::shared_ptr<Font> font = Load(files, path, &error);
    if (!font) {
        Log::Error("UI font \"" + name + "\" cannot be loaded (" + error +
                   "); texts using it draw nothing");
    }
    // A null font is stored as well, which is why a failed load is neither retried nor logged
    // again.
    fonts.emplace(std::move(name), font);
    return font;
}

const std::string& Font::DefaultPath() {
    return DefaultPathSlot();
}

void Font::SetDefaultPath(std::string path) {
    DefaultPathSlot() = std::move(path);
}

const Font::Glyph* Font::Cached(int index) const {
    auto found = impl_->glyphs.find(index);
    return found == impl_->glyphs.end() ? nullptr : &found->second;
}

// The lookup has two steps, character to index and index to glyph, so characters that share an
// index share one baked bitmap.
const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    auto known = impl_->indices.find(codepoint);
    int index = 0;
    if (known != impl_->indices.end()) {
        index = known->second;
    } else {
        index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
        if (index == 0) index = fallbackIndex_;
        impl_->indices.emplace(codepoint, index);
    }
    if (const Glyph* glyph = Cached(index)) return *glyph;
    Glyph glyph;
    if (Bake(index, glyph)) return impl_->glyphs[index] = glyph;
    if (!reportedFull_) {
        reportedFull_ = true;
        Log::Warning("UI font atlas of \"" + path_ +
                     "\" is full; new characters show as the fallback");
    }
    // Later requests for this character now find the fallback in the cache instead of trying to
    // bake again.
    impl_->indices[codepoint] = fallbackIndex_;
    static const Glyph kNothing;
    const Glyph* fallback = Cached(fallbackIndex_);
    return fallback ? *fallback : kNothing;
}

bool Font::Bake(int index, Glyph& glyph) {
    Impl& impl = *impl_;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl.info, index, &advance, &bearing);
    glyph.index = index;
    glyph.advance = static_cast<float>(advance) * impl.scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl.info, index, impl.scale, impl.scale, &x0, &y0, &x1, &y1);
    int width = x1 - x0;
    int height = y1 - y0;
    // Blanks take no atlas space but are still cached for their advance.
    if (width <= 0 || height <= 0) {
        impl.glyphs[index] = glyph;
        return true;
    }
    // With penX 1000 and a width of 30, 1032 exceeds 1024, so the glyph moves on; from penRow 2
    // with a shelf height of 50, the new shelf starts at row 54.
    if (impl.penX + width + kPadding > kAtlasSize) {  // next shelf
        impl.penX = kPadding;
        impl.penRow += impl.shelfHeight + kPadding;
        impl.shelfHeight = 0;
    }
    if (impl.penRow + height + kPadding > kAtlasSize || width + 2 * kPadding > kAtlasSize) {
        return false;
    }
    std::span<std::uint8_t> pixels = atlas_->EditRawData();
    // The atlas is handed out, so someone may have resized it: then nothing more fits.
    if (pixels.size() != static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4) return false;
    impl.coverage.resize(static_cast<std::size_t>(width) * height);
    stbtt_MakeGlyphBitmap(&impl.info, impl.coverage.data(), width, height, width, impl.scale,
                          impl.scale, index);
    for (int row = 0; row < height; ++row) {  // bitmap rows run top-down, the atlas bottom-up
        // With penRow 2, the bitmap's top row lands in atlas row 1021.
        std::size_t atlasRow = static_cast<std::size_t>(kAtlasSize - 1 - (impl.penRow + row));
        const std::uint8_t* from = impl.coverage.data() + static_cast<std::size_t>(row) * width;
        // The offset of 3 points at the alpha byte; the color bytes stay white from
        // ClearWhiteAtlas.
        std::uint8_t* to = pixels.data() + (atlasRow * kAtlasSize + impl.penX) * 4 + 3;
        for (int column = 0; column < width; ++column) to[column * 4] = from[column];
    }
    auto size = static_cast<float>(kAtlasSize);
    glyph.visible = true;
    // stb_truetype measures y downwards from the baseline, so the signs flip and the corners swap:
    // y0 = -45 and y1 = 10 become a box from -10 to 45.
    glyph.boxMin = {static_cast<float>(x0), static_cast<float>(-y1)};
    glyph.boxMax = {static_cast<float>(x1), static_cast<float>(-y0)};
    // The atlas coordinate also runs upwards, so the glyph's bottom edge, penRow + height, gives
    // the smaller value.
    glyph.uvMin = {impl.penX / size, 1.0f - (impl.penRow + height) / size};
    glyph.uvMax = {(impl.penX + width) / size, 1.0f - impl.penRow / size};
    impl.penX += width + kPadding;
    impl.shelfHeight = std::max(impl.shelfHeight, height);
    impl.glyphs[index] = glyph;
    atlasDirty_ = true;
    return true;
}

float Font::Kerning(const Glyph& left, const Glyph& right) const {
    int kern = stbtt_GetGlyphKernAdvance(&impl_->info, left.index, right.index);
    return static_cast<float>(kern) * impl_->scale;
}

const std::shared_ptr<Texture2D>& Font::Atlas() {
    // Uploading here lets any number of newly baked glyphs share one Apply.
    if (atlasDirty_) {
        atlas_->Apply();
        atlasDirty_ = false;
    }
    return atlas_;
}

}  // namespace engine
