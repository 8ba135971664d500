#pragma once
// A node of the scene: a transform relative to its parent, the meshes it
// shows, its lights, and a velocity and rotation that each scene step applies.
#include <functional>
#include <memory>
#include <vector>

#include "platform/rm/chromewrap.h"
#include "platform/rm/material.h"
#include "platform/rm/meshbuilder.h"
#include "platform/rm/shadow.h"
#include "platform/rm/vec3.h"

namespace pm::rm {

class Frame {
public:
    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // A new child owned by this frame.
    Frame* addChild();
    // Removes and destroys a child (and its subtree); false when not a child.
    bool removeChild(Frame* child);
    Frame* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Frame>>& children() const { return children_; }

    // Placement relative to a reference frame (null: the scene root of this frame).
    void setPosition(const Frame* ref, Vec3 p);
    Vec3 position(const Frame* ref) const;
    void setOrientation(const Frame* ref, Vec3 dir, Vec3 up);
    void orientation(const Frame* ref, Vec3& dir, Vec3& up) const;
    // Per step: the position moves by v in ref's axes; the frame turns about
    // axis (in ref's axes) by angle radians.
    void setVelocity(const Frame* ref, Vec3 v);
    void setRotation(const Frame* ref, Vec3 axis, float angle);

    const Transform& local() const { return local_; }
    void setLocal(const Transform& t) { local_ = t; }
    Transform world() const;
    const Frame* root() const;

    // One scene step for this frame and its subtree.
    void move(float delta);
    std::function<void(Frame&)> moveCallback;

    std::vector<MeshPtr> visuals;
    std::vector<std::shared_ptr<Shadow>> shadows; // drawn flattened, never picked
    std::vector<Light> lights;
    Color color{1, 1, 1, 1};
    MaterialMode materialMode = MaterialMode::FromMesh;
    Color background{0.2f, 0.2f, 0.5f, 1};
    // The scene's background picture, stretched over the viewport; null: the colour.
    TexturePtr backgroundImage;
    // Maps this frame's textures by reflection instead of its meshes' coordinates.
    std::shared_ptr<ChromeWrap> wrap;

private:
    Transform refWorld(const Frame* ref) const;
    Transform parentWorld() const;

    Frame* parent_ = nullptr;
    std::vector<std::unique_ptr<Frame>> children_;
    Transform local_;
    const Frame* velocityRef_ = nullptr;
    Vec3 velocity_;
    const Frame* rotationRef_ = nullptr;
    Vec3 rotationAxis_{0, 0, 1};
    float rotationAngle_ = 0;
};

} // namespace pm::rm
