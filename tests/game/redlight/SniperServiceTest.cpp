#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/redlight/SniperBulletView.h"
#include "game/redlight/SniperConfig.h"
#include "game/redlight/SniperParentView.h"
#include "game/redlight/SniperService.h"
#include "game/shared/CharacterView.h"
#include "game/shared/SniperView.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCharacterService.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeEnemyService.h"
#include "tests/support/fakes/FakeGateService.h"
#include "tests/support/fakes/FakeLightService.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakePlayerService.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using game::CharacterView;

constexpr float kDt = 0.25f;  // exact in binary, so volley moments are exact too

/// A group with a zone 4 wide, 4 high and 2 deep around its origin and two guns aiming along +z.
void RegisterTemplates(engine::Templates& templates) {
    templates.Register("SniperGroup", [](engine::GameObject& root) {
        root.AddComponent<engine::BoxCollider>().SetSize({4.0f, 4.0f, 2.0f});
        for (float x : {-1.0f, 1.0f}) {
            engine::GameObject& gun = root.CreateChild("Gun");
            gun.GetTransform().SetLocalPosition({x, 1.0f, 0.0f});
            engine::GameObject& muzzle = gun.CreateChild("Muzzle");
            muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.5f});
            auto& sniper = gun.AddComponent<game::SniperView>();
            // Bullets start here, half a unit in front of the gun, not at the gun's own origin.
            sniper.bulletPosition = &muzzle.GetTransform();
            // The aimed pose that the last test expects once the turn is over.
            sniper.endRotation = {10.0f, 0.0f, 0.0f};
        }
        root.AddComponent<game::SniperParentView>();
    });
    templates.Register("SniperBullet",
                       [](engine::GameObject& root) { root.AddComponent<game::SniperBulletView>(); });
}

// Holds the service and the fakes around it. Composition is a separate step from `SetUp`, so a
// test can still change the installer's config or a fake before the service exists.
class SniperFixture : public testing::Test {
protected:
    void SetUp() override {
        RegisterTemplates(engine.GetTemplates());
        // Equal bounds take the chance out of the rate: a sweep comes every 0.5 s, which is every
        // second tick.
        installer->config.killMinRate = 0.5f;
        installer->config.killMaxRate = 0.5f;
        // Volleys for a red light need a playing stage, so this is the default and one test turns
        // it off.
        stages.playing = true;
    }
    void Compose() {
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IGateService>(gates);
        container.BindInstance<game::IMovementService>(movement);
        container.BindInstance<game::ICharacterService>(characters);
        container.BindInstance<game::IPlayerService>(player);
        container.BindInstance<game::IEnemyService>(enemy);
        container.BindInstance<game::ILightService>(light);
        container.BindInstance<game::IClashingService>(clashing);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::SniperService>();
        ASSERT_NE(service, nullptr);
        // Has to listen before `Stop`, because the first kill happens while the stop event is
        // being raised.
        kills = std::make_unique<test::EventRecorder<CharacterView*>>(service->OnSniperKill());
    }
    /// The player's crowd: `living` shown members standing at z, then the rival's one member at 88.
    void Crowds(int living, float z) {
        // The second argument adds pooled members that are not shown: `Crowds(3, z)` gives the
        // player 3 + 2 members and the rival 1 + 2.
        player.crowd = characters.MakeCrowd(living, 2);
        for (CharacterView* member : player.crowd.Views())
            member->GetTransform().SetPosition({0.0f, 0.0f, z});
        enemy.crowd = characters.MakeCrowd(1, 2);
        enemy.crowd.ViewAt(0)->GetTransform().SetPosition({0.0f, 0.0f, 88.0f});
        characters.crowds = {&player.crowd, &enemy.crowd};
        // Raised only after the members are made and placed; this is the point at which the
        // service gives them their guns.
        player.setup.Raise();
        enemy.setup.Raise();
    }
    // Raises the stop event but leaves `light.red` false, so sweeps begin while volleys still
    // wait. The rival's member at 88 is nearest to the row at 90, which puts its group at 85.
    void Stop() {
        movement.MoveTo(9.0f);  // nearest row: z 10, so the player's group stands at 15
        light.triggerRed.Raise();
    }
    void Tick() {
        // The engine frame comes first so that the update event is handled with this tick's time
        // step; neither call triggers the other.
        engine.Frame(kDt);
        loop.update.Raise();
    }
    // Goes through pooled members as well as shown ones, so a wrongly killed pooled member would
    // be counted too.
    int Dead(const game::CrowdMap& crowd) const {
        int dead = 0;
        for (const CharacterView* member : crowd.Views())
            dead += member->IsDead() ? 1 : 0;
        return dead;
    }

    // Members are destroyed in reverse order, so the recorder and the container go before the
    // fakes and the engine that they refer to.
    engine::Engine engine;
    test::FakePlayerLoop loop;
    test::FakeStagesService stages{test::FakeStagesService::Finishing::AnnounceOnce};
    // The player's rows come first and the rival's second, each listed from its own start. A group
    // stands 5 beyond its row as its crowd runs: 10 + 5 = 15 for the player, 90 - 5 = 85 for the
    // rival.
    test::FakeGateService gates{engine, {10, 20, 30}, {90, 80, 70}};
    test::FakeMovementService movement{engine, {0.0f, 0.0f, 100.0f}};
    test::FakeCharacterService characters{engine};
    test::FakePlayerService player;
    test::FakeEnemyService enemy;
    test::FakeLightService light;
    test::FakeClashingService clashing;
    std::unique_ptr<engine::RecordInstaller<game::SniperConfig>> installer =
        test::TableInstaller<game::SniperConfig>("SniperInstaller");
    engine::Container container;
    game::SniperService* service = nullptr;
    std::unique_ptr<test::EventRecorder<CharacterView*>> kills;
};

TEST_F(SniperFixture, TwoHiddenGroupsTheRivalsTurnedAboutWithBulletsOnEveryGun) {
    Compose();
    EXPECT_FALSE(service->Parent()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(service->EnemyParent()->GetGameObject().ActiveSelf());
    EXPECT_NEAR(service->EnemyParent()->GetTransform().Forward().z, -1.0f, 1e-5f);
    // Two groups of two guns; they take the indices 0 to 3, and the members' guns follow from 4
    // on.
    ASSERT_EQ(service->GunCount(), 4);
    Crowds(3, 0.0f);
    EXPECT_EQ(service->GunCount(), 4 + 5 + 3);
    player.setup.Raise();  // a gun is set up once
    EXPECT_EQ(service->GunCount(), 12);
    for (int gun = 0; gun < service->GunCount(); ++gun)
        EXPECT_EQ(service->BulletsOf(gun).size(), 2u);
}

TEST_F(SniperFixture, AtStopTheGroupsStandBeyondTheNearestRowsAndOneCharacterInAZoneDiesAtOnce) {
    Compose();
    Crowds(5, 15.0f);
    Stop();
    EXPECT_TRUE(service->Parent()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(service->EnemyParent()->GetGameObject().ActiveSelf());
    EXPECT_EQ(service->Parent()->GetTransform().Position(), engine::Vec3(0.0f, 0.0f, 15.0f));
    EXPECT_EQ(service->EnemyParent()->GetTransform().Position(), engine::Vec3(0.0f, 0.0f, 85.0f));
    // The zone reaches from z 14 to 16 and all five members stand in it, yet the stop itself takes
    // just one.
    ASSERT_EQ(kills->Count(), 1u);
    EXPECT_EQ(std::get<0>(kills->Last()), player.crowd.ViewAt(4));  // the last created that stands inside
    EXPECT_EQ(service->Volleys(), 0);                               // before the light is red
}

TEST_F(SniperFixture, OneKillPerSweepNobodyOutsideAndNobodyTwice) {
    Compose();
    Crowds(4, 15.0f);
    // Alive and shown, but in no crowd and at z 30, far from the zone's end at 16.
    CharacterView* outside = &characters.Make({0.0f, 0.0f, 30.0f});
    outside->GetGameObject().SetActive(true);
    Stop();
    EXPECT_EQ(kills->Count(), 1u);
    for (int i = 0; i < 2; ++i)
        Tick();  // 0.5 s: the second sweep
    EXPECT_EQ(kills->Count(), 2u);
    // Five seconds hold ten more sweeps while only two members are left, so the later ones must
    // find nobody.
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_EQ(kills->Count(), 4u);  // all four inside are dead; nobody is killed twice
    EXPECT_EQ(Dead(player.crowd), 4);
    EXPECT_FALSE(outside->IsDead());
    light.endRed.Raise();
    EXPECT_FALSE(service->Parent()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(service->EnemyParent()->GetGameObject().ActiveSelf());
}

TEST_F(SniperFixture, TheFirstCharacterEverCreatedIsATargetLikeAnyOther) {
    Compose();
    Crowds(1, 15.0f);
    // Makes sure that the member really is the first entry of the list. Targets are taken from the
    // last created backwards, so a search that stopped one short would miss exactly this one.
    ASSERT_EQ(characters.AllCharacters().front(), player.crowd.ViewAt(0));
    Stop();
    EXPECT_EQ(kills->Count(), 1u);
    EXPECT_TRUE(player.crowd.ViewAt(0)->IsDead());
}

TEST_F(SniperFixture, ARivalInsideTheRivalsZoneDiesAndPooledMembersAreLeftAlone) {
    Compose();
    Crowds(1, 0.0f);
    // the rival's pooled members stand in its zone too, but are not on the track
    for (CharacterView* member : enemy.crowd.Views())
        member->GetTransform().SetPosition({0.0f, 0.0f, 85.0f});
    Stop();
    ASSERT_EQ(kills->Count(), 1u);
    EXPECT_EQ(std::get<0>(kills->Last()), enemy.crowd.ViewAt(0));
    // Five more sweeps pass with the two pooled members still standing in the zone.
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(kills->Count(), 1u);
}

TEST_F(SniperFixture, AtTheWarningThePlayersZoneTakesItsPlaceBeyondTheRowJustPassedAndKeepsItAtStop) {
    Compose();
    Crowds(3, 12.0f);        // stopped during the warning, short of the zone
    movement.MoveTo(10.1f);  // the row at 10 has just set off the warning, a frame's run ago
    light.startBlinking.Raise();
    EXPECT_TRUE(service->Parent()->GetGameObject().ActiveSelf());  // its zone lies on the ground now
    EXPECT_FALSE(service->EnemyParent()->GetGameObject().ActiveSelf());
    // beyond the row by the offset, and by the frame's overshoot, so it keeps its distance from the crowd
    ExpectNear(service->Parent()->GetTransform().Position(), engine::Vec3(0.0f, 0.0f, 15.1f));
    EXPECT_EQ(kills->Count(), 0u);  // nobody is shot before "STOP!"

    movement.MoveTo(16.0f);  // nearer to the row at 20 by "STOP!"
    light.triggerRed.Raise();
    ExpectNear(service->Parent()->GetTransform().Position(), engine::Vec3(0.0f, 0.0f, 15.1f));
    EXPECT_TRUE(service->EnemyParent()->GetGameObject().ActiveSelf());
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(Dead(player.crowd), 0);
}

TEST_F(SniperFixture, TheZoneStandsTheSameDistanceAheadOfTheCrowdWhateverTheFrameItWarnedOn) {
    Compose();
    Crowds(3, 12.0f);
    // the overshoot of a frame at 120, 60 and 30 frames a second, and a mover far past the row
    for (const float overshoot : {0.06f, 0.12f, 0.23f}) {
        movement.MoveTo(10.0f + overshoot);
        light.startBlinking.Raise();
        EXPECT_NEAR(service->Parent()->GetTransform().Position().z - movement.MoverPosition().z, 5.0f, 1e-4f)
            << overshoot;
        light.endRed.Raise();
    }
}

TEST_F(SniperFixture, EachGroupGuardsItsOwnCrowdOnly) {
    Compose();
    Crowds(2, 85.0f);  // the rival at 88 puts its zone at 85, where the player's members stand
    Stop();
    EXPECT_TRUE(service->EnemyParent()->IsInZone(player.crowd.ViewAt(0)->GetTransform().Position()));
    // and the rival's member walks into the player's zone
    enemy.crowd.ViewAt(0)->GetTransform().SetPosition({0.0f, 0.0f, 15.0f});
    // Asserted so that the zero kills below mean something: each crowd now stands in the zone of
    // the other one's snipers.
    ASSERT_TRUE(service->Parent()->IsInZone(enemy.crowd.ViewAt(0)->GetTransform().Position()));
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(kills->Count(), 0u);
    EXPECT_EQ(Dead(player.crowd), 0);
    EXPECT_EQ(Dead(enemy.crowd), 0);
}

TEST_F(SniperFixture, TheFirstVolleyLeavesOnTheFirstRedTickAndLaterOnesStrictlyAfterTheWait) {
    Compose();
    // Without shown player members, and with the rival at 88 outside its zone of 84 to 86, only
    // the volley clock is at work.
    Crowds(0, 0.0f);
    Stop();
    Tick();
    EXPECT_EQ(service->Volleys(), 0);  // "STOP!" is not red yet
    light.red = true;
    std::vector<int> volleyTicks;
    // The volley on tick 1 restarts the timer. It reaches exactly 1 on tick 5, which is not
    // enough, and 1.25 on tick 6, so volleys are five ticks apart and the third falls on 11.
    for (int tick = 1; tick <= 11; ++tick) {
        const int before = service->Volleys();
        Tick();
        if (service->Volleys() != before)
            volleyTicks.push_back(tick);
    }
    // bulletWait 1 s at 0.25 s a tick: a timer of exactly 1 is not yet past the wait
    EXPECT_EQ(volleyTicks, (std::vector<int>{1, 6, 11}));
}

TEST_F(SniperFixture, VolleysAlternateBetweenTheTwoBulletsOfEachShownGunAndBulletsFlyThenVanish) {
    Compose();
    Crowds(0, 0.0f);
    Stop();
    // These 0.75 s outlast the half-second turn, so the muzzle no longer moves and the distances
    // below can be measured from it.
    for (int i = 0; i < 3; ++i)
        Tick();  // the guns have swung into aim
    light.red = true;
    const std::vector<game::SniperBulletView*>& bullets = service->BulletsOf(0);
    for (game::SniperBulletView* bullet : bullets)
        EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
    // Speeds differ from bullet to bullet within this range, so the value is read from the service
    // instead of being assumed.
    const float speed = service->BulletSpeed(*bullets[0]);
    EXPECT_GE(speed, 5.0f);
    EXPECT_LE(speed, 7.0f);
    Tick();  // volley 1, and the bullet's first step
    EXPECT_TRUE(bullets[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(bullets[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(service->BulletsOf(4)[0]->GetGameObject().ActiveSelf());  // a crowd gun not shown
    const engine::Vec3 p0 = bullets[0]->GetTransform().Position();
    // It left from the muzzle, where the volley put it, and flew one step.
    const auto* gun = bullets[0]->GetTransform().GetParent()->GetComponent<game::SniperView>();
    ASSERT_NE(gun, nullptr);
    // The tick that fires a bullet also moves it: at speed 6 it is already 1.5 from the muzzle.
    EXPECT_NEAR(glm::length(p0 - gun->bulletPosition->Position()), speed * kDt, 1e-4f);
    Tick();
    EXPECT_NEAR(glm::length(bullets[0]->GetTransform().Position() - p0), speed * kDt, 1e-4f);
    // Ticks 3 to 6 since the light turned red: the first bullet's clock reaches 1.5, and the
    // second volley leaves on the sixth.
    for (int i = 0; i < 4; ++i)
        Tick();
    EXPECT_TRUE(bullets[1]->GetGameObject().ActiveSelf());  // volley 2 takes the second bullet
    EXPECT_TRUE(bullets[0]->GetGameObject().ActiveSelf());  // flown exactly 1.5 s: not yet past
    Tick();
    EXPECT_FALSE(bullets[0]->GetGameObject().ActiveSelf());
    // Hiding keeps the clock where it stopped; the reset comes one tick later.
    EXPECT_FLOAT_EQ(service->BulletTimer(*bullets[0]), 1.75f);
    Tick();  // a hidden bullet waits with its clock reset
    EXPECT_FLOAT_EQ(service->BulletTimer(*bullets[0]), 0.0f);
}

TEST_F(SniperFixture, NoVolleyWhileTheStageIsNotPlayingEvenWithTheLightRed) {
    Compose();
    Crowds(0, 0.0f);
    stages.playing = false;
    Stop();
    light.red = true;
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(service->Volleys(), 0);
    // Now the light is off and a clash is on, so the volley can only come from the clash.
    clashing.clashing = true;
    stages.playing = true;
    light.red = false;
    Tick();
    EXPECT_EQ(service->Volleys(), 1);  // the clash fires the guns too
}

TEST_F(SniperFixture, TimeScaleZeroHoldsTheSweepsAndTheVolleys) {
    Compose();
    Crowds(6, 15.0f);
    Stop();
    light.red = true;
    engine.GetTime().SetTimeScale(0.0f);
    // Ticks still arrive but carry no time. Even the first volley, which otherwise leaves on the
    // first red tick, is held back.
    for (int i = 0; i < 1000; ++i)
        Tick();
    EXPECT_EQ(kills->Count(), 1u);
    EXPECT_EQ(service->Volleys(), 0);
    engine.GetTime().SetTimeScale(1.0f);
    // Two ticks make the 0.5 s to the second sweep, the first kill having come at the stop. The
    // volley leaves on the first of them, and the next is not yet due.
    Tick();
    Tick();
    EXPECT_EQ(kills->Count(), 2u);
    EXPECT_EQ(service->Volleys(), 1);
}

TEST_F(SniperFixture, AGunAimsFromItsRestingPoseEveryTimeItIsShown) {
    Compose();
    game::SniperView* gun = service->Parent()->snipers[0];
    const engine::Quat rest = gun->StartRotation();
    Crowds(0, 0.0f);
    Stop();
    Tick();  // a quarter of the half-second turn
    const engine::Quat halfway = gun->GetTransform().LocalRotation();
    // Equal unit rotations have a dot product of 1, so a clear difference from 1 shows that the
    // turn has begun.
    EXPECT_GT(std::abs(glm::dot(halfway, rest) - 1.0f), 1e-6f);
    light.endRed.Raise();
    Tick();
    EXPECT_EQ(gun->GetTransform().LocalRotation(), halfway);  // hidden mid-turn: stays where it was
    Stop();
    // Showing the group again puts the gun back at rest before any tick; otherwise the second turn
    // would start from the half-turned pose.
    EXPECT_EQ(gun->GetTransform().LocalRotation(), rest);
    for (int i = 0; i < 4; ++i)
        Tick();
    const engine::Quat aimed = engine::math::FromEulerDegrees({10.0f, 0.0f, 0.0f});
    // The absolute value is taken because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(gun->GetTransform().LocalRotation(), aimed)), 1.0f, 1e-5f);
}

}  // namespace
