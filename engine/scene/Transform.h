#pragma once

#include <cstddef>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Position, rotation and scale relative to the parent, and the object hierarchy. Every GameObject
/// has exactly one, made with it. The world matrices and rotation are worked out when asked for and kept
/// until a local value of this transform or of one above it changes, or it moves to another parent.
class Transform final : public Component {
public:
    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& position) {
        _localPosition = position;
        InvalidatePlacement();
    }
    void SetLocalRotation(const Quat& rotation) {
        _localRotation = rotation;
        InvalidateWorld();
    }
    void SetLocalScale(const Vec3& scale) {
        _localScale = scale;
        InvalidatePlacement();
    }

    Vec3 Position() const;
    Quat Rotation() const;
    /// World scale, ignoring any skew that rotated parents with uneven scale make.
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    /// Local Euler angles in degrees (see math::FromEulerDegrees).
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& localPoint) const;
    Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
    /// Rotates a direction from local into world space (no scale).
    Vec3 TransformDirection(const Vec3& localDirection) const;
    Vec3 InverseTransformDirection(const Vec3& worldDirection) const;

    void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }
    /// Turns forward towards a world point.
    void LookAt(const Vec3& worldPoint, const Vec3& up = math::kUp);

    /// Null parent moves the object to its scene's root. With worldPositionStays the world position,
    /// rotation and (as far as it can) scale are kept; otherwise the local values are. Parenting under
    /// an object of another scene moves this object into that scene. A parent inside this object's
    /// own subtree is refused with an error line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetParent() const;
    Transform& GetRoot();
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    /// Position among its siblings (or among the scene's root objects).
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsChildOf(const Transform& ancestor) const;
    /// Direct child by name, or null.
    Transform* Find(const std::string& name) const;

private:
    // Marks the kept world matrices and rotations of this transform and everything below it as out of
    // date. A stale one has only stale ones below it, so a transform moved every frame costs this once.
    void InvalidateWorld() {
        if (!_localToWorldStale || !_rotationStale)
            InvalidateSubtree(true);
    }
    // For a move or a scale: the world rotations below stay as they are.
    void InvalidatePlacement() {
        if (!_localToWorldStale)
            InvalidateSubtree(false);
    }
    void InvalidateSubtree(bool rotation);

    Vec3 _localPosition{0.0f};
    Quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 _localScale{1.0f};
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    // Kept beside the matrix, so a deep hierarchy's rotation is not multiplied out at every ask.
    mutable Quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _localToWorldStale = true;
    mutable bool _rotationStale = true;
    // Never fresh while the matrix it inverts is stale.
    mutable bool _worldToLocalStale = true;
};

}  // namespace engine
