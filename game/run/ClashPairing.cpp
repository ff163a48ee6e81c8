/*
 * Turns two lists of fall times into pairs of duelists and animates each pair from its formation
 * spots to a meeting point. Begin, then AddFalls for each pair, then Plan must come first; Step
 * does nothing while no pair is planned. Step advances one clock that decides when pairs set off,
 * how far they have run and how far the fallen have shrunk. Pairs are handled in order as a window
 * between the settled and engaged indices, and Reset closes it and restores sizes.
 */
#include "game/run/ClashPairing.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace game {

namespace {

// Eases from 0 to 1 with no speed at either end; the clamp holds a runner at its target once its
// run time is over.
float SmoothStep(float t) {
    t = engine::math::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void ClashPairing::PairFalls(std::vector<float>& player, std::vector<float>& rival,
                             std::vector<Falls>& pairs) {
    std::sort(player.begin(), player.end());
    std::sort(rival.begin(), rival.end());
    pairs.clear();
    const std::size_t count = std::min(player.size(), rival.size());
    for (std::size_t k = 0; k < count; ++k)
        pairs.push_back({player[k], rival[k]});
}

void ClashPairing::Begin(int count) {
    Reset();
    Reserve(count);
}

void ClashPairing::Reserve(int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    _playerFalls.reserve(n);
    _rivalFalls.reserve(n);
    _falls.reserve(n);
    _pairs.reserve(n);
}

void ClashPairing::AddFalls(float player, float rival) {
    _playerFalls.push_back(player);
    _rivalFalls.push_back(rival);
}

void ClashPairing::Plan() {
    PairFalls(_playerFalls, _rivalFalls, _falls);
    for (const Falls& falls : _falls) {
        Pair pair;
        pair.falls = falls;
        pair.setOff = std::max(0.0f, falls.First() - kChargeSeconds);
        _pairs.push_back(pair);
    }
}

void ClashPairing::Reset() {
    // Runs before the lists are cleared, since the original scales live in the pairs; only engaged
    // pairs can hold a member.
    for (std::size_t i = 0; i < _engaged; ++i)
        for (Duelist* duelist : {&_pairs[i].player, &_pairs[i].rival})
            if (duelist->member != nullptr && duelist->member->transformCached != nullptr)
                duelist->member->transformCached->SetLocalScale(duelist->scale);
    _playerFalls.clear();
    _rivalFalls.clear();
    _falls.clear();
    _pairs.clear();
    _engaged = 0;
    _settled = 0;
    _fighting = false;
    _clock = 0.0f;
    _cursorsSet = false;
}

CharacterView* ClashPairing::NextFighter(const CrowdMap& crowd, std::ptrdiff_t& cursor) {
    // The clash takes each side's last living member first, so the pairs set off from the back of the
    // order in the order they fall.
    const std::vector<CharacterView*>& views = crowd.Views();
    for (; cursor >= 0; --cursor) {
        CharacterView* member = views[static_cast<std::size_t>(cursor)];
        if (member != nullptr && member->IsLiving() && member->transformCached != nullptr) {
            // Steps past the member before returning it, so the next call can't hand out the same
            // one twice.
            --cursor;
            return member;
        }
    }
    return nullptr;
}

void ClashPairing::Engage(Pair& pair, const CrowdMap& players, const CrowdMap& rivals) {
    pair.player.member = NextFighter(players, _playerCursor);
    pair.rival.member = NextFighter(rivals, _rivalCursor);
    if (pair.player.member == nullptr || pair.rival.member == nullptr) {
        // Someone fell to another cause: a lone member stays in its formation.
        pair.player.member = pair.rival.member = nullptr;
        return;
    }
    pair.player.start = pair.player.member->transformCached->Position();
    pair.rival.start = pair.rival.member->transformCached->Position();
    const engine::Vec3 middle = (pair.player.start + pair.rival.start) * 0.5f;
    engine::Vec3 across = pair.rival.start - pair.player.start;
    across.y = 0.0f;
    const float length = glm::length(across);
    // Two members on the same spot have no direction between them, so a fixed one avoids dividing
    // by zero.
    const engine::Vec3 way = length > 1e-4f ? across / length : engine::math::kForward;
    pair.player.target = middle - way * kMeetGap;
    pair.rival.target = middle + way * kMeetGap;
    pair.player.scale = pair.player.member->transformCached->LocalScale();
    pair.rival.scale = pair.rival.member->transformCached->LocalScale();
}

void ClashPairing::Move(const Pair& pair, Duelist& duelist, const Duelist& partner) const {
    engine::Transform& transform = *duelist.member->transformCached;
    if (duelist.member->IsDead()) {
        // The shrink is timed from the first step that sees the member dead, not from its planned
        // fall. At 0.09 seconds after that it is drawn at half its stored scale.
        if (duelist.vanishedAt < 0.0f)
            duelist.vanishedAt = _clock;
        const float left = 1.0f - (_clock - duelist.vanishedAt) / kVanishSeconds;
        transform.SetLocalScale(duelist.scale * std::max(left, 0.0f));
        return;
    }
    // Once the stage is over a partner left standing is the formation's again.
    if (!_fighting)
        return;
    // Usually 0.55 seconds; a first fall at 0.3 leaves a run of 0.3, and the floor keeps a fall at
    // 0 from dividing by zero.
    const float run = std::max(pair.falls.First() - pair.setOff, 1e-3f);
    transform.SetPosition(
        engine::math::Lerp(duelist.start, duelist.target, SmoothStep((_clock - pair.setOff) / run)));
    // Uses the starting points, so the facing stays constant as the two close in.
    engine::Vec3 facing = partner.start - duelist.start;
    facing.y = 0.0f;
    if (glm::dot(facing, facing) > 1e-8f)
        transform.SetRotation(engine::math::LookRotation(glm::normalize(facing)));
}

void ClashPairing::Step(float deltaTime, const CrowdMap& players, const CrowdMap& rivals, bool engage) {
    if (_pairs.empty())
        return;
    // Set once per clash, because NextFighter moves the cursors down as pairs engage.
    if (!_cursorsSet) {
        _playerCursor = static_cast<std::ptrdiff_t>(players.Size()) - 1;
        _rivalCursor = static_cast<std::ptrdiff_t>(rivals.Size()) - 1;
        _cursorsSet = true;
    }
    _clock += deltaTime;
    _fighting = engage;
    for (; engage && _engaged < _pairs.size() && _pairs[_engaged].setOff <= _clock; ++_engaged)
        Engage(_pairs[_engaged], players, rivals);
    for (std::size_t i = _settled; i < _engaged; ++i) {
        Pair& pair = _pairs[i];
        if (pair.player.member == nullptr)
            continue;
        Move(pair, pair.player, pair.rival);
        Move(pair, pair.rival, pair.player);
    }
    const auto gone = [this](const Duelist& d) {
        return d.member == nullptr || (d.vanishedAt >= 0.0f && _clock - d.vanishedAt >= kVanishSeconds);
    };
    // Advances only over an unbroken run of finished pairs, so a pair that ends early waits for
    // those before it. Pairs left without members count as finished.
    while (_settled < _engaged && gone(_pairs[_settled].player) && gone(_pairs[_settled].rival))
        ++_settled;
}

bool ClashPairing::IsMeeting(const CharacterView& member) const {
    if (!_fighting || !member.IsLiving())
        return false;
    for (std::size_t i = _settled; i < _engaged; ++i)
        if (_pairs[i].player.member == &member || _pairs[i].rival.member == &member)
            return true;
    return false;
}

}  // namespace game
