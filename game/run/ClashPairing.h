#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class CharacterView;
class CrowdMap;

/// The clash drawn as duels: the k-th player member to fall and the k-th rival to fall run at each
/// other, meet when the first of them falls, and each shrinks away in its burst as it falls. Only the
/// drawing changes; who falls when is the clash's own schedule.
class ClashPairing {
public:
    /// Seconds each pair runs before its first fall; pairs falling sooner run from the clash's start.
    static constexpr float kChargeSeconds = 0.55f;
    /// Seconds a fallen member takes to shrink away.
    static constexpr float kVanishSeconds = 0.18f;
    /// How far short of the midpoint each partner stops, so the two bump rather than merge.
    static constexpr float kMeetGap = 0.06f;

    /// The moments the two sides' members fall, seconds after the fighting began; one pair per fall
    /// of each side, the earliest with the earliest.
    struct Falls {
        float player = 0.0f;
        float rival = 0.0f;
        float First() const { return player < rival ? player : rival; }
    };
    /// Pairs the k-th smallest of `player` with the k-th smallest of `rival`; both are sorted in place.
    static void PairFalls(std::vector<float>& player, std::vector<float>& rival, std::vector<Falls>& pairs);

    /// Room for a clash of `count` pairs, taken before it begins so the fighting itself allocates
    /// nothing.
    void Begin(int count);
    /// Room for up to `count` pairs, made before play so that the clash's start takes nothing from the heap.
    void Reserve(int count);
    void AddFalls(float player, float rival);
    /// Called once every fall of the clash has been drawn.
    void Plan();
    /// Moves the running pairs and shrinks the fallen; `engage` is false once the stage is over, when
    /// no new pair sets off.
    void Step(float deltaTime, const CrowdMap& players, const CrowdMap& rivals, bool engage);
    /// Members back to full size and every pair forgotten, for a new stage.
    void Reset();

    /// Running at its partner while the clash is on: the formation's agent must leave it to the duel.
    bool IsMeeting(const CharacterView& member) const;
    /// Pairs that have set off so far.
    std::size_t EngagedCount() const { return _engaged; }

private:
    struct Duelist {
        CharacterView* member = nullptr;
        engine::Vec3 start{0.0f};
        engine::Vec3 target{0.0f};
        engine::Vec3 scale{1.0f};
        float vanishedAt = -1.0f;
    };
    struct Pair {
        Falls falls;
        float setOff = 0.0f;
        Duelist player;
        Duelist rival;
    };

    static CharacterView* NextFighter(const CrowdMap& crowd, std::ptrdiff_t& cursor);
    void Engage(Pair& pair, const CrowdMap& players, const CrowdMap& rivals);
    void Move(const Pair& pair, Duelist& duelist, const Duelist& partner) const;

    std::vector<float> _playerFalls;
    std::vector<float> _rivalFalls;
    std::vector<Falls> _falls;
    std::vector<Pair> _pairs;
    std::size_t _engaged = 0;
    // Pairs before this one have both shrunk away; nothing of them is drawn or asked any more.
    std::size_t _settled = 0;
    std::ptrdiff_t _playerCursor = -1;
    std::ptrdiff_t _rivalCursor = -1;
    float _clock = 0.0f;
    bool _cursorsSet = false;
    bool _fighting = false;
};

}  // namespace game
