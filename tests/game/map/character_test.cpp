/*
 * Drives the map's walking character with scripted pointer drags and checks its speed, facing,
 * animation blend, height and camera. A drag deflects the joystick, the movement turns that
 * deflection into a rigidbody velocity and a facing, and the animator's blend follows it, while a
 * separate height setter keeps the character just above the ground layer. The fixture assembles
 * these parts by hand with known numbers, and the later tests take the character from the map's
 * own builder instead. In each test an engine exists before any object is created, and queued
 * input takes effect only as frames are run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/map/character_animation.h"
#include "game/map/character_height_setter.h"
#include "game/map/character_movement.h"
#include "game/map/map_character_builder.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/virtual_camera.h"
#include "platform/input/input_system.h"
#include "platform/input/joystick.h"
#include "platform/input/scripted_input_source.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/screen.h"

namespace {

// The floor's layer and the height setter's mask both come from this number, so they must change
// together; the tests of the built character find their layer by name instead.
constexpr int kGroundLayer = 8;

// The character on a floor, walked by the floating joystick: a drag from
// the middle of the screen, in pixels (y up), scripted.
class CharacterTest : public testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        Screen::ResetSize();
        // The radius sets the scale of every drag in the fixture's tests: 75 pixels is a half
        // push, 150 a full one, and anything longer is held at full.
        SceneObject::Create("Joystick")->AddComponent<Joystick>()->_radius = 150.f;
        auto* ground = SceneObject::Create("Ground");
        ground->SetLayer(kGroundLayer);
        // A box 1 unit high centred at -0.5 has its top at y = 0, the floor height the tests count
        // from.
        ground->transform().SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {40.f, 1.f, 40.f};

        character = SceneObject::Create("Character");
        character->SetTag("Player");
        character->transform().SetPosition({0.f, 0.3f, 0.f});
        character->AddComponent<BoxCollider>()->size = Vec3(0.5f);
        body = character->AddComponent<Rigidbody>();
        // Contacts and friction cannot tip or spin the box, so a change of facing comes from the
        // character's own turning.
        body->constraints = RigidbodyConstraints::FreezeRotation;
        movement = character->AddComponent<CharacterMovement>();
        movement->_rigidbody.Reset(body);
        movement->_speed = 4.f;
        animator = character->AddComponent<Animator>();
        character->AddComponent<CharacterAnimation>()->_animator.Reset(animator);
        character->AddComponent<CharacterHeightSetter>()->_groundLayer = LayerMask(1u << kGroundLayer);
        engine.RunSeconds(0.5f, kDt);  // settle on the floor
    }

    // Pointer pressed mid-screen, then dragged by `offset` pixels over 5 frames.
    void Stick(Vec2 offset) {
        const Vec2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
        auto& script = InputSystem::Current().Scripted();
        script.QueueDown(centre);
        script.QueueMovePath(centre, centre + offset, 5, 1);
        // One frame for the press and five for the drag leave one more for the full push to act.
        // The pointer is still down on return, so the character goes on walking in later frames
        // until Release.
        engine.RunFrames(7, kDt);
    }
    void Release() {
        InputSystem::Current().Scripted().QueueUp();
        engine.RunFrames(2, kDt);
    }
    // The result's y holds the world's z, the other ground axis; the fall speed is left out.
    Vec2 HorizontalVelocity() const { return {body->velocity().x, body->velocity().z}; }
    Vec3 Facing() const { return character->transform().forward(); }

    LogCapture log;
    // Built with the fixture, before SetUp runs, so the engine is there when SetUp creates the
    // first object.
    Engine engine;
    SceneObject* character = nullptr;
    Rigidbody* body = nullptr;
    CharacterMovement* movement = nullptr;
    Animator* animator = nullptr;
};

TEST_F(CharacterTest, AFullPushRightWalksAtItsSpeedAndTurnsTowardsItsWay) {
    const Vec3 facingBefore = Facing();
    // Starting out facing +z makes the push to the right a quarter turn, with Facing().x rising
    // from 0 to 1 as it goes.
    ASSERT_NEAR(facingBefore.z, 1.f, 1e-4f);
    Stick({300.f, 0.f});
    EXPECT_NEAR(movement->_inputDelta.x, 1.f, 1e-5f);
    // Each step sets the speed afresh; the floor's friction takes a little
    // off within the step itself.
    EXPECT_NEAR(HorizontalVelocity().x, 4.f, 0.1f);
    EXPECT_NEAR(HorizontalVelocity().y, 0.f, 1e-3f);
    const float turnedEarly = Facing().x;
    EXPECT_GT(turnedEarly, 0.f);
    EXPECT_LT(turnedEarly, 0.999f) << "it turns over several physics steps, not at once";
    engine.RunSeconds(0.5f, kDt);
    EXPECT_NEAR(Facing().x, 1.f, 1e-3f);
    // Half a second at 4 units a second is about 2 units; the steps already walked inside Stick
    // carry it past that.
    EXPECT_GT(character->transform().position().x, 2.f);
    EXPECT_NEAR(animator->GetFloat("Blend"), 1.f, 1e-4f);
}

TEST_F(CharacterTest, MoveSetsTheGroundVelocityFromTheStickAndKeepsTheFall) {
    struct Case {
        Vec3 direction;
        float fall;
        Vec3 expected;
    };
    // Ground axes are multiplied by the speed of 4 and the fall is passed through: (0.5, -0.5)
    // with a fall of -2 gives (2, -2, -2). A zero direction stops the walk but not the fall.
    for (auto c : {Case{{1.f, 0.f, 0.f}, 0.f, {4.f, 0.f, 0.f}}, Case{{0.5f, 0.f, -0.5f}, -2.f, {2.f, -2.f, -2.f}},
                   Case{{0.f, 0.f, 0.f}, -1.f, {0.f, -1.f, 0.f}}}) {
        SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.z);
        // The leftover 9s show that the old ground velocity is replaced, not added to. No frame
        // runs between Move and the check, so neither gravity nor friction blurs the result.
        body->SetVelocity({9.f, c.fall, 9.f});
        movement->Move(c.direction);
        EXPECT_NEAR(glm::distance(body->velocity(), c.expected), 0.f, 1e-5f);
    }
}

TEST_F(CharacterTest, ReleasingStopsAtOnceAndKeepsTheLastFacing) {
    Stick({0.f, 300.f});  // up the screen: away from the camera, +z
    engine.RunSeconds(0.2f, kDt);
    Stick({-300.f, 0.f});
    Release();
    // Read after the release, when the turn to the left has had only a few frames: turning on
    // towards the left, or swinging back to +z, would show in the comparison half a second later.
    const Vec3 facing = Facing();
    EXPECT_NEAR(glm::length(HorizontalVelocity()), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), 0.f);
    engine.RunSeconds(0.5f, kDt);
    EXPECT_NEAR(glm::distance(Facing(), facing), 0.f, 1e-4f);
}

TEST_F(CharacterTest, BlendFollowsTheStickDeflection) {
    struct Case {
        Vec2 offset;
        float blend;
    };
    // The blend is the length of the deflection whatever its direction: 75 / 150 = 0.5, and
    // straight down still gives +1. The diagonal is about 424 pixels long and is capped at 1, so
    // slanting pushes are no faster.
    for (auto c : {Case{{75.f, 0.f}, 0.5f}, Case{{0.f, -150.f}, 1.f}, Case{{300.f, 300.f}, 1.f}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        Stick(c.offset);
        EXPECT_NEAR(animator->GetFloat("Blend"), c.blend, 1e-3f);
        Release();
    }
}

TEST(CharacterHeight, SettlesJustAboveTheGroundAndNotOverAGapBeyondTheRay) {
    struct Case {
        float startHeight;
        float groundTop;  // NaN: no ground in reach
        float expected;
    };
    constexpr float kDt = 1.f / 60.f;
    // There is no rigidbody here, so only the height setter can move the character. The first case
    // is brought down from 3, the second starts inside the ground box and is lifted on top of it,
    // and the third is too far up to find the floor and stays at 12.
    for (auto c : {Case{3.f, 0.f, 0.018f}, Case{0.5f, 1.f, 1.018f}, Case{12.f, 0.f, 12.f}}) {
        SCOPED_TRACE(c.startHeight);
        Engine engine;
        auto* ground = SceneObject::Create("Ground");
        ground->SetLayer(kGroundLayer);
        ground->transform().SetPosition({0.f, c.groundTop - 0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {10.f, 1.f, 10.f};
        auto* other = SceneObject::Create("NotGround");  // on another layer: looked through
        other->transform().SetPosition({0.f, c.groundTop + 0.5f, 0.f});
        // This slab spans 0.4 to 0.6 above the ground's top, so a setter that ignored its layer
        // mask would rest the character on the slab, well outside the tolerance.
        other->AddComponent<BoxCollider>()->size = {10.f, 0.2f, 10.f};
        auto* character = SceneObject::Create("Character");
        character->transform().SetPosition({0.f, c.startHeight, 0.f});
        character->AddComponent<CharacterHeightSetter>()->_groundLayer = LayerMask(1u << kGroundLayer);
        engine.RunSeconds(0.5f, kDt);
        EXPECT_NEAR(character->transform().position().y, c.expected, 1e-3f);
    }
}

}  // namespace

namespace {

// The character the game scene is given, on a ground of the "Ground" layer.
TEST(MapCharacter, TheBuiltCharacterWalksOnTheGroundAndItsCameraFollows) {
    constexpr float kDt = 1.f / 60.f;
    Screen::ResetSize();
    LogCapture log;
    Engine engine;
    SceneObject::Create("Joystick")->AddComponent<Joystick>();
    auto* ground = SceneObject::Create("Ground");
    // The test gives the built character no mask of its own, so the ground has to be on the layer
    // the builder's character looks for.
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->transform().SetPosition({0.f, -0.1f, 0.f});
    ground->transform().SetLocalScale({40.f, 0.2f, 40.f});
    ground->AddComponent<BoxCollider>();
    SceneObject* character = BuildMapCharacter({0.f, 0.5f, 0.f});
    VirtualCamera* camera = BuildCharacterCamera(character->transform());
    EXPECT_TRUE(character->CompareTag("Player"));
    engine.RunSeconds(0.5f, kDt);
    EXPECT_NEAR(character->transform().position().y, 0.018f, 1e-3f);

    const Vec2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
    auto& script = InputSystem::Current().Scripted();
    script.QueueDown(centre);
    script.QueueMovePath(centre, centre + Vec2(0.f, 300.f), 5, 1);  // up the screen
    engine.RunSeconds(1.f, kDt);
    const Vec3 at = character->transform().position();
    // A full second at 4 units a second would be 4 units; the bound of 3 leaves room for the press
    // and the drag's ramp-up.
    EXPECT_GT(at.z, 3.f);
    EXPECT_NEAR(at.x, 0.f, 1e-3f);
    EXPECT_NEAR(at.y, 0.018f, 1e-3f);
    EXPECT_NEAR(character->transform().forward().z, 1.f, 1e-3f);
    // The pointer is still held, so this compares the camera with a character in mid-walk: it must
    // keep its exact offset without trailing behind.
    EXPECT_NEAR(glm::distance(camera->Pose().position, at + MapCharacterBuild::kCameraOffset), 0.f, 1e-4f);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace

namespace {

// A walk is as long at any frame rate: the same drag held as long moves
// the game's character as far, and turns it the same way.
TEST(MapCharacter, WalksAsFarAtAnyFrameRate) {
    std::vector<float> distances;
    for (int fps : {30, 60, 240}) {
        SCOPED_TRACE(fps);
        const float dt = 1.f / static_cast<float>(fps);
        Screen::ResetSize();
        Engine engine;
        auto* ground = SceneObject::Create("Ground");
        ground->SetLayer(LayerMask::NameToLayer("Ground"));
        ground->transform().SetPosition({0.f, -0.1f, 0.f});
        // The floor reaches 40 units each way, far beyond the six or so walked, so the edge cannot
        // cut a walk short.
        ground->transform().SetLocalScale({80.f, 0.2f, 80.f});
        ground->AddComponent<BoxCollider>();
        SceneObject* character = BuildMapCharacter({0.f, 0.02f, 0.f});
        SceneObject::Create("Joystick", &character->transform())->AddComponent<Joystick>();
        engine.RunSeconds(0.5f, dt);

        const Vec2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
        auto& script = InputSystem::Current().Scripted();
        script.QueueDown(centre);
        // The number of one-frame steps grows with the rate, 3, 6 and 24, so the drag takes 0.1 s
        // each time; a fixed count would make the ramp-up itself depend on the frame rate.
        script.QueueMovePath(centre, centre + Vec2(300.f, 0.f), fps / 10, 1);  // right, over 0.1 s
        engine.RunSeconds(0.1f + 1.5f, dt);
        script.QueueUp();
        engine.RunSeconds(0.5f, dt);
        const Vec3 at = character->transform().position();
        // Measured half a second after the release, so any slide past the stopping point counts as
        // well.
        distances.push_back(at.x);
        EXPECT_NEAR(at.z, 0.f, 1e-3f);
        EXPECT_NEAR(character->transform().forward().x, 1.f, 1e-2f);
    }

    // 4 units a second for about 1.6 s; the frame rate changes it by less
    // than one frame's walk at 30 frames a second.
    EXPECT_NEAR(distances[0], distances[1], 4.f / 30.f) << distances[0] << " " << distances[1];
    // Index 1 is the 60 frames a second run, the reference for both others; the allowance of 4 /
    // 30 is about 0.13 units.
    EXPECT_NEAR(distances[2], distances[1], 4.f / 30.f) << distances[2] << " " << distances[1];
}

}  // namespace
