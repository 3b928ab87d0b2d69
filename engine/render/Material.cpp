/*
 * Setters raise the version without comparing, so setting an equal value also counts as a change.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetName(std::string name) {
    name_ = std::move(name);
    ++version_;
}

void Material::SetColor(Rgba color) {
    color_ = color;
    ++version_;
}

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) {
    mainTexture_ = std::move(texture);
    ++version_;
}

void Material::SetBlendMode(BlendMode mode) {
    blendMode_ = mode;
    ++version_;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // The copy constructor carried the source's version over; the clone counts from 1.
    copy->version_ = 1;
    return copy;
}

}  // namespace engine
