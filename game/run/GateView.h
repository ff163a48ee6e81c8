#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/shared/GateDefinition.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class ParticleEffect;
class TextLabel3D;
class Transform;
}  // namespace engine

namespace game {

/// One gate slot: shows an operation and its number, and bursts when the crowd runs through it: the
/// panel pops and fades, and its number floats up and away. The pop runs on the burst's own clock, so
/// it stands still with the game's time. The references are filled from this object and its children
/// when left empty by the template; the floating number is the 3D label on a child "Announcement".
class GateView : public engine::Component {
public:
    engine::Transform* transformCached = nullptr;
    /// Shown or hidden by switching this object.
    engine::GameObject* gameObjectCached = nullptr;
    /// Its shared material gives the positive or negative look.
    engine::MeshRenderer* rendererCached = nullptr;
    /// Reads symbol and value, "+10" or "÷3".
    engine::TextLabel3D* textMesh = nullptr;
    engine::ParticleEffect* effect = nullptr;
    /// Carries the floating "+15" when passed; may be missing.
    engine::TextLabel3D* announcement = nullptr;

    /// The player's crowd has passed this gate in the current stage.
    bool isTriggered = false;
    /// What the gate showed last; a hidden gate keeps it, a gate never shown has none.
    std::optional<GateDefinition> gateDef;

    void Initialize(int value, const std::string& symbol, std::shared_ptr<engine::Material> mat,
                    const GateDefinition& definition);
    void Trigger();

    /// Shown, and so taking part in the run.
    bool IsShown() const;

    /// How far the pop has run, 0 before the gate is passed and 1 once it is over.
    float PopProgress() const;

    /// Tells the gate how far the crowd has run beyond its row (negative while the row is still ahead).
    /// Once the crowd is past, the whole gate fades out, frame and all: it would stand between the camera
    /// and the crowd.
    void ShowCrowdBeyond(float distance);
    /// Tells the gate where across the track the crowd runs (its world x). A passed gate's number rises
    /// beside the crowd's counter, towards the track's middle, rather than through it.
    void ShowCrowdAcross(float x) { _crowdX = x; }
    /// Across the gate, in its own units, where its floating number rises from.
    float AnnouncementAcross() const { return _announcementAcross; }
    /// How far beside the crowd's centre a passed gate's number rises: clear of its counter.
    static constexpr float kAnnouncementClearance = 2.2f;
    /// 0 while the gate stands whole, 1 once the crowd is far enough past it to hide it.
    float PassedFade() const;
    /// 0 for a row near enough ahead to be read, rising to 1 for rows so far down the track that they
    /// would only pile up into a column of numbers on the horizon.
    float FarFade() const;
    /// The far fade of whatever stands `ahead` units down the track from the player's crowd: the rival's
    /// counter fades in with the rival's rows.
    static float FarFadeAt(float ahead);
    /// Rows far down the track fade out rather than stack up, row behind row, into a column of numbers
    /// under the top bar: the two rows ahead stand whole, the third is faint and those beyond are not drawn.
    static constexpr float kFarFadeStart = 30.0f;
    static constexpr float kFarFadeLength = 14.0f;
    /// How much of the gate is drawn, panel, frame and number: 1 whole, 0 not at all.
    float Kept() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void CacheReferences();
    void ShowLook();
    void ShowPop(float t);

    // The posts and the beam: every renderer of the gate but the panel, found on first use.
    std::vector<engine::MeshRenderer*> _frameRenderers;
    bool _frameFound = false;
    float _crowdBeyond = -1.0f;
    float _crowdX = 0.0f;
    float _announcementAcross = 0.0f;
    // What LateUpdate last drew the gate with, so a gate coming back to whole is drawn whole once.
    float _shownKept = 1.0f;
    engine::Vec3 _panelScale{1.0f};
    engine::Vec3 _announcementPosition{0.0f};
    bool _restKept = false;
};

}  // namespace game
