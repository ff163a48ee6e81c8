/*
 * Checks that the crowd wears the skin of the selected shop item, using real gold, unlockables and
 * skin services over a fake player crowd. The fixture builds three members from the player
 * template and puts them in the crowd before the services are composed. Tests then buy or select
 * items and read the look back from the members' views, sometimes after another spawn or a
 * restart. The last test checks the shipped skin colours themselves, by hue and saturation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/CharacterTemplate.h"
#include "content/templates/RivalCharacterTemplate.h"
#include "engine/data/RecordJson.h"
#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/progression/CrowdSkinConfig.h"
#include "game/progression/CrowdSkinService.h"
#include "game/progression/CrowdSkinView.h"
#include "game/shared/CharacterView.h"
#include "tests/game/progression/ProgressionFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/fakes/FakePlayerService.h"

namespace {

using game::CrowdHat;
using game::CrowdSkinView;
using game::EUnlockableType;

const engine::Color kRed{0.9f, 0.1f, 0.1f, 1.0f};

/// Player members made from the game's own template, in a crowd the skin service dresses.
class CrowdSkin : public test::ProgressionFixture {
protected:
    // The order matters: the base sets up the store and catalogue, the template must be registered
    // before it is instantiated, and skins and crowd are filled before Start() composes the eager
    // skin service. The skins cover "a" and "b" of the four catalogue items, which leaves "c" and
    // "d" without one.
    void SetUp() override {
        ProgressionFixture::SetUp();
        content::CharacterTemplate::Register(engine.GetTemplates(), engine.GetAssets(), engine.GetTime());
        skins.skins = {{"a", kRed, {0.1f, 0.1f, 0.1f, 1.0f}, CrowdHat::TopHat},
                       {"b", {0.1f, 0.9f, 0.1f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, CrowdHat::Halo}};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* member = engine.GetTemplates().Instantiate(
                content::CharacterTemplate::kPlayerId, engine.GetScenes().CreateScene("Run"));
            ASSERT_NE(member, nullptr);
            members.push_back(member->GetComponent<CrowdSkinView>());
            ASSERT_NE(members.back(), nullptr);
            player.crowd.Insert(member->GetComponent<game::CharacterView>(), {});
        }
        // Read before Start(), while no skin service exists that could have recoloured the member.
        ownColor = members[0]->BodyColor();
        Start();
    }

    // Called by the base's Start(), and so again on each Restart(), just before the container is
    // composed.
    void BindMore(engine::Container& c) override {
        c.BindInstance<game::IPlayerService>(player);
        c.BindInstance(skins);
        c.Bind<game::ICrowdSkinService, game::CrowdSkinService>().Eager();
    }

    game::ICrowdSkinService& Skins() { return *container->Resolve<game::ICrowdSkinService>(); }

    int HatPiecesShown(const CrowdSkinView& view) const {
        int shown = 0;
        // rfind with position 0 is a prefix test: "HatPieceTop" would count, "OldHatPiece" would
        // not.
        for (auto* r : view.GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(false))
            shown += r->GetGameObject().GetName().rfind("HatPiece", 0) == 0 ? 1 : 0;
        return shown;
    }

    test::FakePlayerService player;
    game::CrowdSkinsConfig skins;
    std::vector<CrowdSkinView*> members;
    engine::Color ownColor;
};

TEST_F(CrowdSkin, TheTemplatesMembersRecolourTheirCrowdColouredPartsAndStartInTheirOwnLook) {
    EXPECT_GE(members[0]->BodyRendererCount(), 1u);
    EXPECT_EQ(members[0]->WornSkinId(), "");
    EXPECT_EQ(HatPiecesShown(*members[0]), 0);
}

// The first item costs 500, so the gold pays for "a" exactly. The single recorded event shows that
// a change of skin is announced once for the crowd, not once per member.
TEST_F(CrowdSkin, ABoughtSkinIsWornByEveryMemberAtOnceAndAgainAfterTheNextSpawn) {
    test::EventRecorder<const std::string&> worn(Skins().OnSkinWorn());
    gold->AddGold(500);
    unlockables->UnlockItem(EUnlockableType::None);
    // Bought over the menu: the character standing there wears it before the next frame.
    for (CrowdSkinView* member : members) {
        EXPECT_EQ(member->WornSkinId(), "a");
        EXPECT_EQ(member->WornHat(), CrowdHat::TopHat);
        EXPECT_EQ(member->BodyColor(), kRed);
        EXPECT_EQ(HatPiecesShown(*member), 2);
    }
    ASSERT_EQ(worn.Count(), 1u);
    EXPECT_EQ(std::get<0>(worn.Last()), "a");
    EXPECT_EQ(Skins().WornSkinId(), "a");
    stages.SpawnCurrentStage();
    EXPECT_EQ(members[2]->WornSkinId(), "a");
    EXPECT_EQ(members[2]->BodyColor(), kRed);
}

// 500 + 1000 buys "a" and then "b", and the latest purchase is worn. Selecting "a" must change the
// members with no spawn in between.
TEST_F(CrowdSkin, PickingAnOwnedTileInTheShopChangesTheSkinAtOnce) {
    gold->AddGold(500 + 1000);
    unlockables->UnlockItem(EUnlockableType::None);
    unlockables->UnlockItem(EUnlockableType::None);
    EXPECT_EQ(members[0]->WornSkinId(), "b");
    unlockables->SelectItem(Catalogue(0));
    EXPECT_EQ(members[0]->WornSkinId(), "a");
    EXPECT_EQ(members[1]->BodyColor(), kRed);
}

// The prices add up to 3000, enough for "a", "b" and "c". The members wear a skin first, so the
// empty id and the own colour at the end show that it was taken off again.
TEST_F(CrowdSkin, AnItemWithoutASkinPutsTheCrowdBackInItsOwnLook) {
    gold->AddGold(500 + 1000 + 1500);
    unlockables->UnlockItem(EUnlockableType::None);
    stages.SpawnCurrentStage();
    unlockables->UnlockItem(EUnlockableType::None);
    unlockables->UnlockItem(EUnlockableType::None);  // "c" has no skin
    stages.SpawnCurrentStage();
    EXPECT_EQ(members[0]->WornSkinId(), "");
    EXPECT_EQ(members[0]->BodyColor(), ownColor);
    EXPECT_EQ(HatPiecesShown(*members[0]), 0);
}

// "b" is bought last but "a" is selected last, so wearing "a" tells the selection from the latest
// purchase. Restart() drops the services and keeps the store, through which the selection has to
// survive.
TEST_F(CrowdSkin, TheCrowdWearsTheRestoredSelectionAfterARestart) {
    gold->AddGold(1500);
    unlockables->UnlockItem(EUnlockableType::None);
    unlockables->UnlockItem(EUnlockableType::None);
    unlockables->SelectItem(Catalogue(0));
    Restart();
    stages.SpawnCurrentStage();
    EXPECT_EQ(members[2]->WornSkinId(), "a");
}

/// Hue in degrees, 0 to 360.
float Hue(const engine::Color& c) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    // Greys have no hue, and dividing by their near-zero spread would blow up. They count as 0,
    // the same as red, so callers must judge saturation separately.
    if (hi - lo < 1e-4f)
        return 0.0f;
    // The strongest channel picks the sector: red around 0, green around 2, blue around 4, in
    // steps of 60 degrees. Pure green gives 2 · 60 = 120. For (0.9, 0.1, 0.5) the result is (0.1 −
    // 0.5) / 0.8 = −0.5, so −30, which wraps to 330.
    float h = hi == c.r   ? (c.g - c.b) / (hi - lo)
              : hi == c.g ? 2.0f + (c.b - c.r) / (hi - lo)
                          : 4.0f + (c.r - c.g) / (hi - lo);
    h *= 60.0f;
    return h < 0.0f ? h + 360.0f : h;
}

TEST_F(CrowdSkin, EveryShippedSkinKeepsThePlayersTeamMarkAndReadsApartFromTheRival) {
    game::CrowdSkinsConfig shipped;
    ASSERT_TRUE(engine::ReadRecordFile(
                    std::filesystem::path(CROWDLIGHT_CONTENT_DIR) / "progression/skins.json", shipped)
                    .ok);
    content::RivalCharacterTemplate::Register(engine.GetTemplates(), engine.GetAssets(), engine.GetTime());
    const engine::Color rival =
        engine.GetAssets()
            .Find<engine::Material>(content::RivalCharacterTemplate::kMaterial, "test")
            ->GetColor();
    // Relies on the template having a "LegLeft" child with a "Mesh" child below it; renaming
    // either in the template breaks this lookup.
    const auto legColor = [](const CrowdSkinView& view) {
        const engine::GameObject* leg = view.GetGameObject().FindChild("LegLeft");
        return leg->FindChild("Mesh")->GetComponent<engine::MeshRenderer>()->DrawColor();
    };
    const engine::Color team = legColor(*members[0]);
    ASSERT_GT(team.b, team.r) << "the player's legs are in its own blue";
    skins = shipped;
    for (const game::CrowdSkinConfig& skin : shipped.skins) {
        SCOPED_TRACE(skin.itemId);
        const float apart = std::abs(Hue(skin.bodyColor) - Hue(rival));
        const float saturation = std::max({skin.bodyColor.r, skin.bodyColor.g, skin.bodyColor.b}) -
                                 std::min({skin.bodyColor.r, skin.bodyColor.g, skin.bodyColor.b});
        // Hue is a circle, so the shorter way round counts: 350 and 10 are 340 apart one way and
        // 20 the other, which just passes. Bodies with a channel spread under 0.3 are pale or grey
        // enough to pass whatever their hue.
        EXPECT_TRUE(saturation < 0.3f || std::min(apart, 360.0f - apart) >= 20.0f)
            << "a body in the rival's red reads as the rival";
    }
    // Whatever is worn, the legs keep the team's colour.
    game::CrowdSkinLook look;
    look.itemId = "any";
    // Red is as far from the team's blue legs as a body gets here, so a leg that took the body
    // material would show at once.
    look.body = std::make_shared<engine::Material>("Body", kRed);
    members[0]->Wear(look);
    EXPECT_EQ(legColor(*members[0]), team);
}

}  // namespace
