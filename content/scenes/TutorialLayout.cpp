/*
 * Builds the tutorial's interface once, as object trees with components attached, and leaves the
 * running of it to those components. The hint, window, pop-up and hand cursor each go through
 * `HiddenGroup`, and the component that drives each one sits on the same object as its group. The
 * window and pop-up also hand their component pointers to the labels and image it fills in. Both
 * finish buttons pair `FinishTutorialButton` with tap feedback, so this has to run before services
 * are injected into the scene.
 */
#include "content/scenes/TutorialLayout.h"

#include <string>

#include "content/scenes/InterfaceKit.h"
#include "content/scenes/TapFeedback.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/shared/Window.h"
#include "game/translation/TranslatableUILabel.h"
#include "game/tutorial/CTRHandConfig.h"
#include "game/tutorial/CTRHandView.h"
#include "game/tutorial/FinishTutorialButton.h"
#include "game/tutorial/TutorialPopUp.h"
#include "game/tutorial/TutorialView.h"
#include "game/tutorial/TutorialWindow.h"

// Injecting a component names its services, so their types are complete here.
namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using kit::kInk;
using kit::kWhite;

using kit::Decor;
using kit::Element;
using kit::Fill;
using kit::HiddenGroup;
using kit::Text;
using kit::Translated;

// The group and the `Window` share one object stretched over the parent. Callers reach it again
// through `GetGameObject()` to add the contents and the controlling component.
game::Window& ClosedWindow(GameObject& parent, const std::string& name) {
    GameObject& object = Fill(parent, name);
    HiddenGroup(object);
    return object.AddComponent<game::Window>();
}

engine::Image& Picture(GameObject& object, const std::string& sprite) {
    engine::Image& image = Decor(object, kWhite);
    image.SetSpriteId(sprite);
    return image;
}

// Under the gameplay overlay, so it only ever shows while a stage is played.
void BuildSteeringHint(GameObject& canvas) {
    GameObject* gameplay = canvas.FindChild("GameplayWindow");
    // The gameplay overlay must already exist under `canvas` for the hint to show and hide with
    // it. Without a "GameplayWindow" child the hint hangs from the canvas itself.
    GameObject& hint = Element(gameplay ? *gameplay : canvas, "SteeringHint", {0.5f, 0.0f}, {760.0f, 190.0f},
                               {0.0f, 560.0f});
    HiddenGroup(hint);
    Picture(Element(hint, "Picture", {0.0f, 0.5f}, {170.0f, 170.0f}, {95.0f, 0.0f}), "tutorial-steer");
    Translated(Element(hint, "Caption", {1.0f, 0.5f}, {560.0f, 120.0f}, {-290.0f, 0.0f}), "TUTORIAL_STEER",
               "Slide to steer", 64.0f, kWhite, true);
    hint.AddComponent<game::TutorialView>();
}

void BuildWindow(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "TutorialWindow");
    GameObject& root = window.GetGameObject();
    // The backdrop keeps taps from the paused game under it.
    Decor(Fill(root, "Backdrop"), kit::kDim).SetTapTarget(true);
    GameObject& panel = kit::Panel(root, "Panel", {0.5f, 0.5f}, {900.0f, 1180.0f});

    // Added before the contents so that its fields can be filled as each piece is made. They point
    // at components inside the panel, so removing one of those objects alone would leave a
    // dangling pointer.
    auto& tutorial = root.AddComponent<game::TutorialWindow>();
    tutorial.title =
        &Text(Element(panel, "Title", {0.5f, 1.0f}, {820.0f, 130.0f}, {0.0f, -110.0f}), "", 84.0f, kInk);
    // Title and picture are placed from the panel's top edge, body and button from its bottom. In
    // a height of 1180 the picture's centre is 420 down and the body's 410 up, which leaves 350
    // between them: exactly half of 400 plus half of 300. Making either one taller makes them
    // overlap.
    tutorial.icon = &Picture(Element(panel, "Picture", {0.5f, 1.0f}, {400.0f, 400.0f}, {0.0f, -420.0f}), "");
    tutorial.body =
        &Text(Element(panel, "Body", {0.5f, 0.0f}, {800.0f, 300.0f}, {0.0f, 410.0f}), "", 50.0f, kInk);
    // A paragraph wraps at nearly its size rather than shrinking onto one line.
    tutorial.body->SetMinFontScale(0.9f);

    engine::Button& finish = kit::CaptionButton(panel, "FinishTutorialButton", {0.5f, 0.0f}, {560.0f, 170.0f},
                                                {0.0f, 140.0f}, kit::kGreen, "TUTORIAL_OK", "Got it!");
    AddTapFeedback(finish);
    finish.GetGameObject().AddComponent<game::FinishTutorialButton>();
}

// The whole screen is its finish button: one tap anywhere goes on with the game.
void BuildPopUp(GameObject& canvas) {
    game::Window& window = ClosedWindow(canvas, "TutorialPopUp");
    GameObject& root = window.GetGameObject();
    // The root carries the button itself, so its own full-screen graphic has to be the tap target.
    Decor(root, kit::kDim).SetTapTarget(true);
    AddTapFeedback(root.AddComponent<engine::Button>());
    root.AddComponent<game::FinishTutorialButton>();

    GameObject& banner = Element(root, "Banner", {0.5f, 0.5f}, {960.0f, 420.0f}, {0.0f, 250.0f});
    Decor(banner, kit::kRed.face, 56.0f);
    Picture(Element(banner, "Picture", {0.0f, 0.5f}, {220.0f, 220.0f}, {150.0f, 30.0f}), "tutorial-popup");
    auto& popUp = root.AddComponent<game::TutorialPopUp>();
    popUp.label = &Text(Element(banner, "Text", {1.0f, 0.5f}, {660.0f, 240.0f}, {-360.0f, 40.0f}), "", 72.0f,
                        kWhite, true);
    Translated(Element(banner, "TapOn", {0.5f, 0.0f}, {800.0f, 70.0f}, {0.0f, 60.0f}), "TUTORIAL_TAP_ON",
               "Tap to go on", 44.0f, kWhite, true);
}

// On a canvas of its own, drawn over every other: it takes no taps.
void BuildHand(GameObject& canvas) {
    // Made through the scene rather than as a child of `canvas`, since it needs its own sort
    // order.
    GameObject& handCanvas = canvas.GetScene().CreateGameObject("HandCanvas");
    auto& over = handCanvas.AddComponent<engine::Canvas>();
    const engine::Canvas* core = canvas.GetComponent<engine::Canvas>();
    // Sharing the core canvas's reference resolution keeps a unit the same size on both, so
    // positions match. It is copied once, so a later change to the core canvas is not followed.
    over.SetReferenceResolution(core ? core->ReferenceResolution() : Vec2{1080.0f, 1920.0f});
    // Has to stay above the sort order of every other canvas.
    over.SetSortOrder(100);
    GameObject& hand = handCanvas.CreateChild("HandCursor");
    auto& rect = hand.AddComponent<engine::UiRect>();
    // With the pivot below, the fingertip lies 0.35 * 150 = 52.5 units from the left edge and 0.95
    // * 150 = 142.5 from the bottom.
    rect.SetSize({150.0f, 150.0f});
    // The fingertip, near the top of the picture, is where the finger is.
    rect.SetPivot({0.35f, 0.95f});
    HiddenGroup(hand);
    Picture(hand, "hand");
    hand.AddComponent<game::CTRHandView>();
}

}  // namespace

// Call it once the gameplay overlay is built and the canvas has its resolution, because the hint
// looks up the first and the hand copies the second.
void BuildTutorialLayout(GameObject& canvas) {
    BuildSteeringHint(canvas);
    BuildWindow(canvas);
    BuildPopUp(canvas);
    BuildHand(canvas);
}

}  // namespace content
