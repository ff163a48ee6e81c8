#include "game/redlight/SniperService.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "engine/render/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/redlight/SniperBulletView.h"
#include "game/redlight/SniperConfig.h"
#include "game/redlight/SniperParentView.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/SniperView.h"

namespace game {

namespace {
// More than the crowd runs in a frame at any frame rate the game is played at.
constexpr float kMostOvershoot = 0.5f;
}  // namespace

void SniperService::Construct(const SniperConfig& config, ILightService& lightService,
                              IMovementService& movementService, ICharacterService& characterService,
                              IPlayerService& playerService, IEnemyService& enemyService,
                              IStagesService& stagesService, IPlayerLoop& playerLoop,
                              IClashingService& clashingService, IGateService& gateService,
                              engine::Scene& scene, engine::SceneManager& scenes,
                              engine::Templates& templates, engine::Tweens& tweens, const engine::Time& time,
                              engine::Random& random) {
    _config = &config;
    _lightService = &lightService;
    _movementService = &movementService;
    _characterService = &characterService;
    _playerService = &playerService;
    _enemyService = &enemyService;
    _stagesService = &stagesService;
    _clashingService = &clashingService;
    _gateService = &gateService;
    _scene = &scene;
    _scenes = &scenes;
    _templates = &templates;
    _tweens = &tweens;
    _time = &time;
    _random = &random;

    _parent = MakeGroup(false);
    _enemyParent = MakeGroup(true);
    _parent->GetGameObject().SetActive(false);
    _enemyParent->GetGameObject().SetActive(false);
    for (SniperView* sniper : _parent->snipers)
        SetupBullets(sniper);
    for (SniperView* sniper : _enemyParent->snipers)
        SetupBullets(sniper);

    // Subscribing comes last, so no handler can run before both groups exist.
    enemyService.OnSetupEnemies().Subscribe(this, &SniperService::OnSetupEnemies);
    playerService.OnSetupPlayers().Subscribe(this, &SniperService::OnSetupPlayers);
    lightService.OnStartBlinking().Subscribe(this, &SniperService::OnStartBlinking);
    lightService.OnTriggerRedLight().Subscribe(this, &SniperService::OnTriggerRedLight);
    lightService.OnEndRedLight().Subscribe(this, &SniperService::OnEndRedLight);
    playerLoop.OnUpdateTick().Subscribe(this, &SniperService::OnUpdateTick);
}

SniperParentView* SniperService::MakeGroup(bool turned) {
    engine::Templates& templates = *_templates;
    // Content loading refuses a record that names a template nobody registered.
    engine::GameObject* object =
        turned ? templates.Instantiate(_config->prefab, *_scene, engine::Vec3{0.0f},
                                       engine::math::FromEulerDegrees({0.0f, 180.0f, 0.0f}))
               : templates.Instantiate(_config->prefab, *_scene);
    assert(object != nullptr);
    SniperParentView* group = &object->GetOrAddComponent<SniperParentView>();
    for (SniperView* sniper : group->snipers)
        sniper->SetTweens(*_tweens);
    return group;
}

// Gives a gun its bullets once. The insert into _setUp fails for a gun seen before, so a repeated
// set-up event adds no second set.
void SniperService::SetupBullets(SniperView* sniper) {
    if (sniper == nullptr || !_setUp.insert(sniper).second)
        return;
    Gun gun;
    gun.sniper = sniper;
    for (int i = 0; i < _config->bulletsPerSniper; ++i) {
        SniperBulletView* bullet = SetupBullet(*sniper);
        gun.bullets.push_back({bullet, 0.0f, 0.0f, &bullet->GetGameObject()});
        gun.views.push_back(bullet);
    }
    _guns.push_back(std::move(gun));
}

SniperBulletView* SniperService::SetupBullet(SniperView& sniper) {
    engine::Transform& muzzle =
        sniper.bulletPosition != nullptr ? *sniper.bulletPosition : sniper.GetTransform();
    // Content loading refuses a record that names a template nobody registered.
    engine::GameObject* object = _templates->Instantiate(_config->sniperBulletPrefab, muzzle.Position(),
                                                         muzzle.Rotation(), &sniper.GetTransform());
    assert(object != nullptr);
    SniperBulletView* bullet = &object->GetOrAddComponent<SniperBulletView>();
    return bullet;
}

void SniperService::SetupCrowdGuns(const std::vector<CharacterView*>& characters) {
    for (CharacterView* character : characters)
        if (character != nullptr)
            SetupBullets(character->gunCached);
}

void SniperService::OnSetupPlayers() {
    SetupCrowdGuns(_playerService->Characters().Views());
}

void SniperService::OnSetupEnemies() {
    SetupCrowdGuns(_enemyService->Characters().Views());
}

float SniperService::BulletSpeed(const SniperBulletView& bullet) const {
    const Bullet* found = FindBullet(bullet);
    return found != nullptr ? found->speed : 0.0f;
}

float SniperService::BulletTimer(const SniperBulletView& bullet) const {
    const Bullet* found = FindBullet(bullet);
    return found != nullptr ? found->timer : 0.0f;
}

// Searches by view address. The returned pointer reaches into _guns, so it is good only until
// another gun is added.
const SniperService::Bullet* SniperService::FindBullet(const SniperBulletView& bullet) const {
    for (const Gun& gun : _guns)
        for (const Bullet& b : gun.bullets)
            if (b.view == &bullet)
                return &b;
    return nullptr;
}

void SniperService::OnStartBlinking() {
    // The crowd has just passed the row that set off the warning, so that is the row nearest to it: the
    // zone lies beyond where a crowd that stops during the warning can stand, and the player sees it.
    PlacePlayerGroup();
}

void SniperService::OnTriggerRedLight() {
    _index = 0;
    _isRedLight = true;
    // Starting at the full wait lets the first playing tick fire a volley, instead of one coming
    // only after bulletWait seconds.
    _timer = _config->bulletWait;
    // The count starts from the player's shown members but falls for kills in either crowd.
    // HandleKilling only compares it with an earlier copy, so it need not match a crowd's size.
    _livingCount = 0;
    for (const CharacterView* character : _playerService->Characters().Views())
        if (character->IsShown())
            ++_livingCount;
    // A red light without a warning before it still gets its zone.
    if (!_parent->GetGameObject().ActiveSelf())
        PlacePlayerGroup();
    // A player's group already shown stays where the warning put it, even if the crowd has since
    // come nearer to another row; the rival's group is placed only now.
    PlaceRivalGroup();
    engine::Random& random = *_random;
    for (Gun& gun : _guns)
        for (Bullet& bullet : gun.bullets) {
            // One speed per bullet for the whole phase. With the defaults a bullet covers about
            // 7.5 to 10.5 units: 5 to 7 units a second for 1.5 seconds.
            bullet.speed = random.Range(_config->bulletMinSpeed, _config->bulletMaxSpeed);
            bullet.view->GetGameObject().SetActive(false);
        }
    // A routine from the last red light may still be in its wait; left alone, it would find
    // _isRedLight true again and sweep beside the new one.
    _parent->StopRoutine(_killing);
    _killing = _parent->StartRoutine(HandleKilling());
}

void SniperService::PlacePlayerGroup() {
    _parent->GetGameObject().SetActive(true);
    const engine::Vec3& offset = _config->offset;
    const engine::Vec3 mover = _movementService->MoverPosition();
    if (const auto p = _gateService->NearestGatePosition(mover)) {
        // The warning begins on the frame the crowd has crossed the row, up to a frame's run beyond it; the
        // zone keeps its distance from the crowd, so lateness costs the same at every frame rate.
        const float overshoot = std::clamp(mover.z - p->z, 0.0f, kMostOvershoot);
        _parent->GetTransform().SetPosition({0.0f, p->y + offset.y, p->z + overshoot + offset.z});
    }
}

void SniperService::PlaceRivalGroup() {
    // The rival stops at "STOP!" wherever it is, at most half a row from its nearest row, so a zone that
    // begins farther than that beyond the row never holds it.
    _enemyParent->GetGameObject().SetActive(true);
    // The signs are reversed here: by default a row at z = 50 puts the rival's group at z = 45.
    const engine::Vec3& offset = _config->offset;
    const CrowdMap& rivals = _enemyService->Characters();
    if (!rivals.Empty())
        if (const auto p =
                _gateService->NearestOppositeGatePosition(rivals.ViewAt(0)->GetTransform().Position()))
            _enemyParent->GetTransform().SetPosition({0.0f, p->y - offset.y, p->z - offset.z});
}

engine::Routine SniperService::HandleKilling() {
    // Kills follow game time, not frames: every drawn pause that has run out is a sweep, so a frame may
    // hold several and the same red light costs the same at any frame rate. The first sweep is at once.
    double untilNextSweep = 0.0;
    while (_isRedLight) {
        while (untilNextSweep <= 0.0) {
            const bool killed = Sweep();
            untilNextSweep += _random->Range(_config->killMinRate, _config->killMaxRate);
            // The zones hold nobody left to kill this frame; the sweeps still due would find nobody too.
            if (!killed && untilNextSweep <= 0.0)
                untilNextSweep = _random->Range(_config->killMinRate, _config->killMaxRate);
        }
        co_await engine::NextFrame{};
        untilNextSweep -= _time->DeltaTime();
    }
}

bool SniperService::Sweep() {
    const int before = _livingCount;
    // From the last character created towards the first, the first included: nobody is immune.
    const std::vector<CharacterView*>& all = _characterService->AllCharacters();
    // The zones stand still through a sweep, which ends at its first kill.
    const Zones zones{_parent->Zone(), _enemyParent->Zone()};
    for (auto it = all.rbegin(); it != all.rend() && _livingCount >= before; ++it)
        TryToKill(**it, zones);
    return _livingCount < before;
}

void SniperService::TryToKill(CharacterView& character, const Zones& zones) {
    // A pooled member is not on the track, whatever its position says.
    if (!character.IsLiving())
        return;
    // Each group guards its own crowd's track: the zones reach far enough ahead to lie across the end
    // point, where the other crowd may stand still as it was told to.
    const engine::Vec3 p = character.GetTransform().Position();
    const bool inPlayerZone =
        zones.player && zones.player->Contains(p) && _playerService->Characters().Contains(&character);
    const bool inRivalZone =
        zones.rival && zones.rival->Contains(p) && _enemyService->Characters().Contains(&character);
    if (!inPlayerZone && !inRivalZone)
        return;
    // A refused kill is neither counted nor raised, and the sweep goes on. After a successful one,
    // listeners hear KillCharacter's living-count event before _onSniperKill.
    if (!_characterService->KillCharacter(character))
        return;
    --_livingCount;
    _onSniperKill.Raise(&character);
}

// The routine is not stopped here; it sees the flag after its current wait. Hiding the groups also
// keeps their guns out of later volleys.
void SniperService::OnEndRedLight() {
    _isRedLight = false;
    _enemyParent->GetGameObject().SetActive(false);
    _parent->GetGameObject().SetActive(false);
}

// Outside these phases neither the volley timer nor any bullet's clock advances.
void SniperService::OnUpdateTick() {
    if (!_stagesService->IsStagePlaying() || !(_lightService->isRedLight() || _clashingService->isClashing()))
        return;
    // Volleys go first, so a bullet shown in this tick also makes its first move in it.
    HandleShowingBullets();
    HandleBullets();
}

void SniperService::HandleShowingBullets() {
    _timer += _time->DeltaTime();
    if (_timer <= _config->bulletWait)
        return;
    // Time past the wait is dropped, not carried over: with ticks of 0.3 seconds and a wait of 1,
    // volleys come every 1.2 seconds.
    _timer = 0.0f;
    ++_volleys;
    for (Gun& gun : _guns) {
        // Hidden guns are skipped, but all guns share one slot index, so a gun that appears later
        // joins at the current slot.
        if (!gun.sniper->GetGameObject().ActiveInHierarchy() ||
            _index >= static_cast<int>(gun.bullets.size()))
            continue;
        const engine::Transform& muzzle =
            gun.sniper->bulletPosition != nullptr ? *gun.sniper->bulletPosition : gun.sniper->GetTransform();
        SniperBulletView* bullet = gun.bullets[static_cast<std::size_t>(_index)].view;
        bullet->GetTransform().SetPosition(muzzle.Position());
        bullet->GetGameObject().SetActive(true);
    }
    // With two bullets the slots run 0, 1, 0. At the default wait a slot returns after about 2
    // seconds, when its 1.5-second flight is over.
    if (++_index >= _config->bulletsPerSniper)
        _index = 0;
}

void SniperService::HandleBullets() {
    const float dt = _time->DeltaTime();
    for (Gun& gun : _guns) {
        for (Bullet& bullet : gun.bullets) {
            // A hidden bullet only waits with its clock reset; a volley puts it at the muzzle when it shows.
            if (!bullet.object->ActiveSelf()) {
                bullet.timer = 0.0f;
                continue;
            }
            engine::Transform& transform = bullet.view->GetTransform();
            bullet.timer += dt;
            transform.Translate(transform.Forward() * bullet.speed * dt);
            if (bullet.timer > _config->bulletDuration)
                bullet.object->SetActive(false);
        }
    }
}

}  // namespace game
