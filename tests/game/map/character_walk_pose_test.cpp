/*
 * Builds a small scene around the map character, pushes a scripted touch up the screen, and reads
 * the swing of its limb pivots frame by frame. The fixture owns the engine and the scene, and each
 * test calls Push, Run and Release in the order a player would. One test checks how legs and arms
 * move against each other and settle after release, the other that the stride grows alike at two
 * frame lengths.
 */
#include "game/map/character_walk_pose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/map/map_character_builder.h"
#include "platform/input/input_system.h"
#include "platform/input/joystick.h"
#include "platform/input/scripted_input_source.h"
#include "platform/loop/engine.h"
#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/screen.h"

namespace {

// The map character on open ground, its stick pushed up the screen after
// a short rest; `dt` is the frame's length.
class WalkPose {
public:
    explicit WalkPose(float dt) : _dt(dt) {
        Screen::ResetSize();
        SceneObject::Create("Joystick")->AddComponent<Joystick>();
        auto* ground = SceneObject::Create("Ground");
        ground->SetLayer(LayerMask::NameToLayer("Ground"));
        ground->transform().SetPosition({0.f, -0.1f, 0.f});
        ground->transform().SetLocalScale({60.f, 0.2f, 60.f});
        ground->AddComponent<BoxCollider>();
        character = BuildMapCharacter({0.f, 0.02f, 0.f});
        pose = character->GetComponent<CharacterWalkPose>();
    }
    void Push() {
        const Vec2 centre(Screen::width() / 2.f, Screen::height() / 2.f);
        auto& script = InputSystem::Current().Scripted();
        script.QueueDown(centre);
        script.QueueMovePath(centre, centre + Vec2(0.f, 300.f), 3, 1);
    }
    void Release() { InputSystem::Current().Scripted().QueueUp(); }
    void Run(float seconds) { engine.RunSeconds(seconds, _dt); }
    // A limb pivot's swing about the character's across axis, in degrees.
    float Swing(const char* limb) const {
        // Arms hang from the body, legs from the character itself.
        Transform* from = std::string(limb).rfind("Arm", 0) == 0 ? character->transform().Find("Body")
                                                                  : &character->transform();
        const Quat q = from->Find(limb)->localRotation();
        // For a turn about x alone, q.x is sin(a/2) and q.w is cos(a/2), so doubling the atan2
        // gives the angle with its sign: 0.259 and 0.966 give 30 degrees. The sign is what lets
        // the tests compare the limbs' directions.
        return glm::degrees(2.f * std::atan2(q.x, q.w));
    }

    // As a member it exists before the constructor body creates the scene objects, and each
    // WalkPose brings its own.
    Engine engine;
    SceneObject* character = nullptr;
    CharacterWalkPose* pose = nullptr;

private:
    float _dt;
};

TEST(CharacterWalkPose, WalkingSwingsLegsAndArmsInTurnAndStandingLetsThemHang) {
    WalkPose walk(1.f / 60.f);
    ASSERT_NE(walk.pose, nullptr);
    walk.Run(0.3f);
    EXPECT_EQ(walk.Swing("Leg Left"), 0.f) << "standing still";
    walk.Push();
    walk.Run(0.5f);
    float widest = 0.f;
    for (int frame = 0; frame < 40; ++frame) {
        walk.Run(1.f / 60.f);
        const float left = walk.Swing("Leg Left");
        widest = std::max(widest, std::abs(left));
        EXPECT_NEAR(walk.Swing("Leg Right"), -left, 0.01f) << "the legs step in turn";
        // Opposite signs give a negative product; zero is allowed because both limbs pass through
        // the hanging pose.
        EXPECT_LE(walk.Swing("Arm Left") * left, 0.f) << "an arm swings against its leg";
    }
    EXPECT_GT(widest, 20.f);
    EXPECT_LE(widest, walk.pose->_swing + 0.01f);

    walk.Release();
    walk.Run(1.f);
    EXPECT_LT(std::abs(walk.Swing("Leg Left")), 0.5f);
    EXPECT_LT(std::abs(walk.Swing("Arm Right")), 0.5f);
    EXPECT_EQ(walk.pose->stride(), 0.f);
}

TEST(CharacterWalkPose, TheStrideEasesInTheSameAtAnyFrameRate) {
    float stride[2];
    int i = 0;
    for (float dt : {1.f / 30.f, 1.f / 120.f}) {
        WalkPose walk(dt);
        walk.Run(0.3f);
        walk.Push();
        // About 0.233 s, which is 7 frames at 1/30 and 28 at 1/120, so both runs are sampled at
        // the same moment.
        walk.Run(0.1f + 4.f * (1.f / 30.f));  // the stick is full by then at either rate
        stride[i++] = walk.pose->stride();
    }
    // Without this, two strides that never left zero would pass the comparison below.
    EXPECT_GT(stride[0], 0.3f);
    EXPECT_NEAR(stride[0], stride[1], 0.08f);
}

}  // namespace
