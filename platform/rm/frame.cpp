/*
 * Moves a tree of frames and converts their placement between frames. Only the transform relative
 * to the parent is stored; world placement is worked out by walking up the parents at each call,
 * so a moved parent carries its subtree without any update. Setters go from the reference's axes
 * to world and then to the parent's, and getters go the opposite way.
 */
#include "platform/rm/frame.h"

#include <algorithm>

namespace pm::rm {

Frame* Frame::addChild() {
    children_.push_back(std::make_unique<Frame>());
    children_.back()->parent_ = this;
    return children_.back().get();
}

bool Frame::removeChild(Frame* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return false;
    children_.erase(it);
    return true;
}

Transform Frame::world() const { return parent_ ? parent_->world().compose(local_) : local_; }

Transform Frame::parentWorld() const { return parent_ ? parent_->world() : Transform{}; }

const Frame* Frame::root() const { return parent_ ? parent_->root() : this; }

Transform Frame::refWorld(const Frame* ref) const { return ref ? ref->world() : Transform{}; }

void Frame::setPosition(const Frame* ref, Vec3 p) {
    local_.origin = parentWorld().toInner(refWorld(ref).toOuter(p));
}

Vec3 Frame::position(const Frame* ref) const {
    return refWorld(ref).toInner(parentWorld().toOuter(local_.origin));
}

void Frame::setOrientation(const Frame* ref, Vec3 dir, Vec3 up) {
    Transform r = refWorld(ref), p = parentWorld();
    auto axes = axesFromDirUp(r.rotate(dir), r.rotate(up)); // in world
    for (int i = 0; i < 3; ++i) local_.axes[i] = p.unrotate(axes[i]);
}

void Frame::orientation(const Frame* ref, Vec3& dir, Vec3& up) const {
    Transform w = world(), r = refWorld(ref);
    dir = r.unrotate(w.axes[2]);
    up = r.unrotate(w.axes[1]);
}

void Frame::setVelocity(const Frame* ref, Vec3 v) {
    velocityRef_ = ref;
    velocity_ = v;
}

void Frame::setRotation(const Frame* ref, Vec3 axis, float angle) {
    rotationRef_ = ref;
    rotationAxis_ = axis;
    rotationAngle_ = angle;
}

void Frame::move(float delta) {
    if (rotationAngle_ != 0 && length(rotationAxis_) > 0) {
        Transform p = parentWorld();
        // local_ is in the parent's axes, so the rotation axis must be brought there before it
        // turns them.
        Vec3 axis = p.unrotate(refWorld(rotationRef_).rotate(rotationAxis_));
        // An angle of 0.1 with delta 2 turns by 0.2 radians about the frame's own origin;
        // normalising keeps rounding from changing the axes' length over many steps.
        for (Vec3& a : local_.axes) a = normalized(rotateAbout(a, axis, rotationAngle_ * delta));
    }
    if (velocity_ != Vec3{}) {
        Vec3 v = parentWorld().unrotate(refWorld(velocityRef_).rotate(velocity_));
        local_.origin += v * delta;
    }
    // The callback and the children come after this frame's own move, so they see its new place. A
    // callback must not add or remove siblings, as the parent is looping over them.
    if (moveCallback) moveCallback(*this);
    for (auto& c : children_) c->move(delta);
}

} // namespace pm::rm
