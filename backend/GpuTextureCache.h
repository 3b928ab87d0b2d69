#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace backend {

/// GPU copies of textures, uploaded (with mip levels) on first use and again whenever
/// `Texture2D::Version()` changes, i.e. after `Apply()`. Entries of textures nobody holds any
/// more are freed by `DropUnused`. Needs a current context.
class GpuTextureCache {
public:
    /// Makes the plain white texture that stands in for "no texture".
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    /// Binds `texture` (or white for null and empty textures) to texture unit 0, with its
    /// current wrap mode.
    void Bind(const std::shared_ptr<engine::Texture2D>& texture);
    /// Frees the entries whose texture has been destroyed.
    void DropUnused();
    /// How many times a texture has been sent to the GPU (for checks and the frame report).
    std::uint64_t UploadCount() const { return uploads_; }

private:
    struct Entry {
        GLuint name = 0;
        std::uint64_t version = 0;
        std::weak_ptr<const engine::Texture2D> source;
    };

    void Upload(const engine::Texture2D& texture);

    std::unordered_map<const engine::Texture2D*, Entry> entries_;
    GLuint white_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace backend
