/*
 * Works out world placement from local values and edits the object tree. Reads climb through the
 * parents and keep the world matrix, its inverse and the world rotation; setters turn world values
 * into local ones against the parent, then mark the kept results below as stale. Because a read
 * refreshes the ancestors first, a fresh result has only fresh ones above it, which is what lets
 * invalidation stop early. The tree itself lives in the GameObjects: each is owned by its parent's
 * child list or by its scene's root list.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

float SafeDivide(float value, float by) {
    // Leaves the value undivided when the divisor is practically zero, so a flattened parent axis
    // gives no infinity or NaN: 2 by 4 gives 0.5, but 2 by 0 gives 2.
    return std::abs(by) < 1e-12f ? value : value / by;
}

}  // namespace

Vec3 Transform::Position() const {
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

Quat Transform::Rotation() const {
    if (_rotationStale) {
        const Transform* parent = GetParent();
        _rotation = parent ? parent->Rotation() * _localRotation : _localRotation;
        _rotationStale = false;
    }
    return _rotation;
}

// Multiplied per axis up the whole parent chain at each call; unlike the rotation, it is not kept.
Vec3 Transform::LossyScale() const {
    const Transform* parent = GetParent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const Vec3& position) {
    const Transform* parent = GetParent();
    // The parent's inverse matrix also undoes its scale: under an unrotated parent at x = 10 with
    // scale 2, world x = 14 becomes local x = 2.
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
    InvalidatePlacement();
}

void Transform::SetRotation(const Quat& rotation) {
    const Transform* parent = GetParent();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up over repeated sets.
    _localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * rotation) : rotation;
    InvalidateWorld();
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::LocalEulerAngles() const {
    return math::ToEulerDegrees(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    _localRotation = math::FromEulerDegrees(degrees);
    InvalidateWorld();
}

Vec3 Transform::EulerAngles() const {
    return math::ToEulerDegrees(Rotation());
}

void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(math::FromEulerDegrees(degrees));
}

Vec3 Transform::Forward() const {
    return Rotation() * math::kForward;
}

Vec3 Transform::Right() const {
    return Rotation() * math::kRight;
}

Vec3 Transform::Up() const {
    return Rotation() * math::kUp;
}

glm::mat4 Transform::LocalMatrix() const {
    // Built as translate * rotate * scale, so a point is scaled first, then turned, then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (_localToWorldStale) {
        const Transform* parent = GetParent();
        _localToWorld = parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _localToWorldStale = false;
    }
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    if (_worldToLocalStale || _localToWorldStale) {
        _worldToLocal = glm::inverse(LocalToWorldMatrix());
        _worldToLocalStale = false;
    }
    return _worldToLocal;
}

void Transform::InvalidateSubtree(bool rotation) {
    _localToWorldStale = true;
    _worldToLocalStale = true;
    if (rotation)
        _rotationStale = true;
    // Children go through the checking forms rather than straight back here, so a branch that is
    // already stale is skipped instead of walked again.
    for (const auto& child : GetGameObject()._children) {
        Transform& below = child->GetTransform();
        if (rotation)
            below.InvalidateWorld();
        else
            below.InvalidatePlacement();
    }
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const {
    return Vec3(LocalToWorldMatrix() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
    return Vec3(WorldToLocalMatrix() * Vec4(worldPoint, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& localDirection) const {
    return Rotation() * localDirection;
}

Vec3 Transform::InverseTransformDirection(const Vec3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    const Vec3 direction = worldPoint - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (glm::dot(direction, direction) < 1e-12f)
        return;
    SetRotation(math::LookRotation(direction, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = GetGameObject();
    GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
    if (newParent == self._parent)
        return;
    if (newParent && (newParent == &self || parent->IsChildOf(*this))) {
        log::Error(
            "Transform.SetParent: \"{}\" cannot become a child of \"{}\", which is inside it; the parent is "
            "left unchanged.",
            self.GetName(), newParent->GetName());
        return;
    }

    // Read while the old parent is still in place; after the move these would give different
    // values.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    auto& from = self._parent ? self._parent->_children : self._scene->_roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    // Ownership is taken out before the erase; erasing a slot that still owned the object would
    // destroy it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    if (newParent) {
        newParent->_children.push_back(std::move(owned));
        if (newParent->_scene != self._scene) {
            // Each object stores its own scene pointer, so the whole subtree has to be updated.
            // The lambda receives itself as an argument because it cannot name itself.
            auto moveToScene = [](auto& recurse, GameObject& object, Scene* scene) -> void {
                object._scene = scene;
                for (auto& child : object._children)
                    recurse(recurse, *child, scene);
            };
            moveToScene(moveToScene, self, newParent->_scene);
        }
    } else {
        self._scene->_roots.push_back(std::move(owned));
    }
    self._parent = newParent;
    // The local values now hang from another parent, so the kept world results are out of date
    // even when no local value changes.
    InvalidateWorld();

    if (worldPositionStays) {
        SetPositionAndRotation(worldPosition, worldRotation);
        // Dividing by the new parent's scale restores the world scale: world 6 under a parent of 2
        // gives local 3.
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        _localScale = Vec3(SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                           SafeDivide(worldScale.z, parentScale.z));
        InvalidateWorld();
    }

    ComponentRegistry& components = self.GetScenes().GetComponentRegistry();
    // Switching activation can run component callbacks; the guard holds back any destroys they
    // request until the refresh is over.
    ComponentRegistry::StepGuard guard(components);
    components.RefreshActivation(self);
}

Transform* Transform::GetParent() const {
    GameObject* parent = GetGameObject().GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (Transform* parent = t->GetParent())
        t = parent;
    return *t;
}

std::size_t Transform::ChildCount() const {
    return GetGameObject().ChildCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return GetGameObject().GetChild(index).GetTransform();
}

std::size_t Transform::GetSiblingIndex() const {
    const GameObject& self = GetGameObject();
    const auto& siblings = self._parent ? self._parent->_children : self._scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &self)
            return i;
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    GameObject& self = GetGameObject();
    auto& siblings = self._parent ? self._parent->_children : self._scene->_roots;
    const std::size_t current = GetSiblingIndex();
    // The object is itself in the list, so the size is at least 1 and the subtraction cannot wrap.
    // Too large an index means last place.
    index = std::min(index, siblings.size() - 1);
    if (index == current)
        return;
    std::unique_ptr<GameObject> owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so a transform counts as a child of itself.
    for (const Transform* t = this; t; t = t->GetParent())
        if (t == &ancestor)
            return true;
    return false;
}

Transform* Transform::Find(const std::string& name) const {
    const GameObject& self = GetGameObject();
    // With duplicate names the first in sibling order wins.
    for (const auto& child : self._children)
        if (child->GetName() == name)
            return &child->GetTransform();
    return nullptr;
}

}  // namespace engine
