/*
 * Keeps one GL texture per engine texture, keyed by address, and binds it for the passes to
 * sample. Bind does the whole job: it picks the white texture or an entry, creates the GL name if
 * needed, uploads when the source or version differs, then sets the wrap mode. Upload relies on
 * Bind, since it writes to whichever texture is bound.
 */
#include "backend/GpuTextureCache.h"

namespace backend {

GpuTextureCache::GpuTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // This texture has a single level. GL's default minifying filter expects mip levels, and
    // without them the texture would be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &white_);
}

void GpuTextureCache::Bind(const std::shared_ptr<engine::Texture2D>& texture) {
    glActiveTexture(GL_TEXTURE0);
    if (!texture || texture->Width() == 0 || texture->Height() == 0) {
        glBindTexture(GL_TEXTURE_2D, white_);
        return;
    }
    Entry& entry = entries_[texture.get()];
    // Zero marks a fresh entry; later uploads reuse the name, even if the size has changed.
    if (!entry.name) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    // A different texture at a freed texture's address is caught by the weak pointer.
    if (entry.source.lock() != texture || entry.version != texture->Version()) {
        Upload(*texture);
        entry.source = texture;
        entry.version = texture->Version();
    }
    // Set on each bind rather than in Upload, so a new wrap mode takes effect without sending the
    // pixels again.
    GLint wrap = texture->GetWrapMode() == engine::WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GpuTextureCache::Upload(const engine::Texture2D& texture) {
    // Texture rows run bottom first, which is the order GL takes them in.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.RawData().data());
    // Must follow the upload of level 0, from which the smaller levels are computed; the minifying
    // filter below reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    ++uploads_;
}

void GpuTextureCache::DropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            // The key may point to a destroyed texture here, so the entry is removed through the
            // iterator and the key is not dereferenced.
            glDeleteTextures(1, &it->second.name);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backend
