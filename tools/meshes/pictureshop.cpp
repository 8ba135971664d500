/*
 * Turns finishes into a mesh's materials and draws their pictures on first use. Tones are
 * remembered by prefixed file name for the life of the shop, so a later mesh reuses both picture
 * and tone. One name must therefore stand for one picture.
 */
#include "tools/meshes/pictureshop.h"

#include <algorithm>

namespace pm::meshes {

rm::Color lightTone(const Image& img) {
    auto level = [&](auto channel) {
        std::vector<float> v;
        v.reserve(img.pixels.size());
        for (const rm::Color& c : img.pixels) v.push_back(channel(c));
        // With 100 pixels this is index 90, the 91st smallest. The image must not be empty, as the
        // element is read below.
        const auto at = v.begin() + static_cast<long>(v.size() * 9 / 10);
        std::nth_element(v.begin(), at, v.end());
        // The floor keeps the later division by the tone away from zero.
        return std::max(*at, 0.02f);
    };
    return {level([](const rm::Color& c) { return c.r; }), level([](const rm::Color& c) { return c.g; }),
            level([](const rm::Color& c) { return c.b; }), 1};
}

bool PictureShop::dress(rm::MeshBuilder& mesh, const std::vector<Finish>& finishes, const std::string& prefix,
                        std::vector<std::string>& names) {
    bool ok = true;
    mesh.materials.clear();
    names.clear();
    for (const rm::Triangle& t : mesh.triangles)
        if (t.material >= static_cast<int>(finishes.size())) ok = false;
    for (const Finish& f : finishes) {
        rm::Material m = f.material;
        std::string name;
        if (!f.picture.file.empty()) {
            name = prefix + f.picture.file;
            auto it = tones_.find(name);
            if (it == tones_.end()) {
                Image img = drawSurface(f.picture.surface, f.picture.size, f.picture.seed, f.picture.tint);
                const rm::Color tone = lightTone(img);
                // With tone 0.8, a texel of 0.4 is stored as 0.5; one of 0.9 is clipped to 1 and
                // shows as 0.8.
                for (rm::Color& c : img.pixels)
                    c = {std::min(c.r / tone.r, 1.0f), std::min(c.g / tone.g, 1.0f), std::min(c.b / tone.b, 1.0f), 1};
                // The write comes first in the condition, so an earlier failure does not skip it.
                ok = writeBmp((folder_ / name).string(), img) && ok;
                it = tones_.emplace(name, tone).first;
            }
            m.diffuse = it->second;
        }
        mesh.materials.push_back(m);
        names.push_back(name);
    }
    return ok;
}

} // namespace pm::meshes
