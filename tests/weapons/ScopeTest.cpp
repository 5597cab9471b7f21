// The two scope components: shown while the camera zooms and faded from black to white and back by their curves,
// a zero duration snapping, a zoom change replacing a running fade, and how each follows the camera while
// disabled.

#include "WeaponsTestSupport.h"

#include "weapons/Scopes/GameScopeUtility.h"
#include "weapons/Scopes/ScopeUtility.h"

#include "player/Controller/FPCharacterController.h"

#include "platform/physics/CharacterController.h"
#include "platform/render/mesh/MeshRenderer.h"

#include <memory>

namespace weapons_test {
namespace {

using VeloranFPSRuntime::SystemModules::ControllerModules::FPCharacterController;
using VeloranFPSRuntime::WeaponModules::ScopeSight;

class ScopeTest : public WeaponsTest {
protected:
    /// A player on the character controller with a gun under its camera; the gun is inactive until the scope is
    /// added to it.
    ScopeTest() {
        engine::GameObject* body = engine::GameObject::Create("Player");
        body->SetActive(false);
        engine::GameObject* hinge = engine::GameObject::Create("Hinge");
        hinge->GetTransform().SetParent(&body->GetTransform(), false);
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->GetTransform().SetParent(&hinge->GetTransform(), false);
        body->AddComponent<engine::CharacterController>();
        controller = body->AddComponent<FPCharacterController>();
        controller->cameraControl.hinge = &hinge->GetTransform();
        controller->cameraControl.camera = eye->AddComponent<engine::Camera>();
        controller->cameraControl.MouseLook = true;
        body->SetActive(true);
        gun = engine::GameObject::Create("Gun");
        gun->GetTransform().SetParent(&eye->GetTransform(), false);
        gun->SetActive(false);
    }

    /// Adds a scope of type T to the gun: its sight camera and both quads, one shared material on the lens quad.
    template <class T> T* AddScope(float up, float down, bool withMaterials = true) {
        T* scope = gun->AddComponent<T>();
        engine::GameObject* sight = engine::GameObject::Create("Sight camera");
        sight->GetTransform().SetParent(&gun->GetTransform(), false);
        scope->sightCamera = sight->AddComponent<engine::Camera>();
        scope->renderTextureObj = Quad("Lens", withMaterials ? lens : nullptr);
        scope->sightTextureObj = Quad("Reticle", withMaterials ? std::make_shared<engine::Material>() : nullptr);
        scope->durationUp = up;
        scope->durationDown = down;
        scope->upCurve = scope->downCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        scope->SightEnabled(false);
        lens->SetColor(engine::Color::Black());
        return scope;
    }
    engine::GameObject* Quad(const std::string& name, std::shared_ptr<engine::Material> material) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform().SetParent(&gun->GetTransform(), false);
        if (material) go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return go;
    }
    static bool Shown(const ScopeSight& scope) {
        return scope.GetSightCamera()->GetGameObject().GetActiveSelf() &&
               scope.GetRenderTextureObj()->GetActiveSelf() && scope.GetSightTextureObj()->GetActiveSelf();
    }
    static bool Hidden(const ScopeSight& scope) {
        return !scope.GetSightCamera()->GetGameObject().GetActiveSelf() &&
               !scope.GetRenderTextureObj()->GetActiveSelf() && !scope.GetSightTextureObj()->GetActiveSelf();
    }
    float Brightness() const { return lens->GetColor().r; }
    void ZoomIn() { controller->cameraControl.ZoomIn(); }
    void ZoomOut() { controller->cameraControl.ZoomOut(); }

    FPCharacterController* controller = nullptr;
    engine::GameObject* gun = nullptr;
    std::shared_ptr<engine::Material> lens = std::make_shared<engine::Material>();
};

TEST_F(ScopeTest, AZoomShowsTheScopeAndFadesTheLensInThenOutAndHidesItAtTheEnd) {
    auto* scope = AddScope<VeloranFPSRuntime::WeaponModules::ScopeUtility>(0.5f, 0.25f);
    gun->SetActive(true);
    engine.RunFrames(1);
    EXPECT_TRUE(Hidden(*scope));

    ZoomIn();
    EXPECT_TRUE(Shown(*scope));
    // Each step moves the colour by the curve's value from where the last step left it: brighter every frame,
    // white once the curve reaches 1 after 0.5 s.
    float last = Brightness();
    for (int frame = 0; frame < 10; ++frame) {
        engine.RunFrames(1);
        EXPECT_GT(Brightness(), last) << "frame " << frame;
        last = Brightness();
    }
    EXPECT_LT(Brightness(), 1.0f);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(Brightness(), 1.0f);
    EXPECT_FALSE(scope->IsFading());

    ZoomOut();
    RunSeconds(0.1);
    EXPECT_TRUE(Shown(*scope)) << "shown while fading out";
    EXPECT_LT(Brightness(), 1.0f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Brightness(), 0.0f);
    EXPECT_TRUE(Hidden(*scope));
}

TEST_F(ScopeTest, ZoomingOutDuringTheFadeInReplacesItAndHidesTheScopeAtItsEnd) {
    auto* scope = AddScope<VeloranFPSRuntime::WeaponModules::ScopeUtility>(1.0f, 0.2f);
    gun->SetActive(true);
    ZoomIn();
    RunSeconds(0.3);
    ZoomOut();
    RunSeconds(0.25);
    EXPECT_TRUE(Hidden(*scope));
    EXPECT_FLOAT_EQ(Brightness(), 0.0f);
    RunSeconds(1.0); // the replaced fade in never comes back
    EXPECT_TRUE(Hidden(*scope));
}

TEST_F(ScopeTest, ZeroDurationsSnapToWhiteAndToBlackAndHidden) {
    auto* scope = AddScope<VeloranFPSRuntime::WeaponModules::ScopeUtility>(0.0f, 0.0f);
    gun->SetActive(true);
    ZoomIn();
    EXPECT_TRUE(Shown(*scope));
    EXPECT_FLOAT_EQ(Brightness(), 1.0f);
    EXPECT_FALSE(scope->IsFading());
    ZoomOut();
    EXPECT_FLOAT_EQ(Brightness(), 0.0f);
    EXPECT_TRUE(Hidden(*scope));
}

TEST_F(ScopeTest, AScopeEnabledWhileZoomedFadesInAndDisablingHidesItAtOnce) {
    auto* scope = AddScope<VeloranFPSRuntime::WeaponModules::ScopeUtility>(0.2f, 0.2f);
    ZoomIn();
    gun->SetActive(true); // drawn while aiming
    EXPECT_TRUE(Shown(*scope));
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Brightness(), 1.0f);
    scope->SetEnabled(false);
    EXPECT_TRUE(Hidden(*scope));
    // Disabled, the toolkit's scope no longer follows the camera.
    ZoomOut();
    ZoomIn();
    RunSeconds(0.3);
    EXPECT_TRUE(Hidden(*scope));
}

TEST_F(ScopeTest, TheGamesScopeFollowsTheCameraWhileDisabledButNotWithoutItsMaterials) {
    auto* scope = AddScope<::ScopeUtility>(0.2f, 0.2f);
    gun->SetActive(true);
    ASSERT_TRUE(scope->IsSetUp());
    scope->SetEnabled(false);
    ZoomIn();
    EXPECT_TRUE(Shown(*scope)) << "its subscriptions stay while it is disabled";
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(Brightness(), 1.0f);
    ZoomOut();
    RunSeconds(0.3);
    EXPECT_TRUE(Hidden(*scope));

    // Without a renderer on its quads it does nothing at all.
    engine::GameObject* other = engine::GameObject::Create("Other gun");
    other->SetActive(false);
    other->GetTransform().SetParent(gun->GetTransform().GetParent(), false);
    gun = other;
    auto* bare = AddScope<::ScopeUtility>(0.2f, 0.2f, false);
    gun->SetActive(true);
    EXPECT_FALSE(bare->IsSetUp());
    ZoomIn();
    EXPECT_TRUE(Hidden(*bare));
}

} // namespace
} // namespace weapons_test
