/*
 * Builds the win and fail panels and the scoreboard out of the BootUi helpers, then hands the
 * pieces to the components that drive them. Both panels start from the same centred, inactive
 * base, get a title and hidden bottom buttons, and return their scene object. The win panel also
 * carries the row of level boxes and the scoreboard. Nothing is animated or filled in here: the
 * components keep references to the texts, images and buttons, so a piece left unassigned is one
 * they cannot reach.
 */
#include <string>

#include "game/boot/boot_layout.h"
#include "game/boot/boot_parts.h"
#include "game/boot/boot_ui.h"
#include "game/boot/panel_fit.h"
#include "game/extras/df_scoreboard_helper.h"
#include "game/extras/df_scoreboard_item.h"
#include "game/extras/fail_normal_pass.h"
#include "game/extras/fail_panel_controller.h"
#include "game/extras/level_complete_show.h"
#include "game/extras/win_panel_control.h"
#include "game/extras/win_panel_manuel_pass.h"
#include "platform/object/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace BootBuild {

namespace L = BootLayout;
using namespace BootUi;

namespace {

const Color kPanelColor{0.97f, 0.95f, 0.9f, 1.f};
const Color kInk{0.2f, 0.2f, 0.25f, 1.f};
const Color kGreen{0.2f, 0.7f, 0.35f, 1.f};
const Color kRed{0.85f, 0.3f, 0.25f, 1.f};

// Returns the panel switched off, so what the callers add to it is added while it is inactive.
Image* CentredPanel(const std::string& name, Transform* screen) {
    Image* panel = Panel(name, screen, kCentre, {0.f, 0.f}, L::kPanelSize, kPanelColor);
    FitToScreen(panel->sceneObject(), true);
    // Shown by the end-game screen after its delay.
    panel->sceneObject()->SetActive(false);
    return panel;
}

Button* BottomButton(const std::string& name, Transform* panel, const std::string& caption, const Color& color,
                     bool active) {
    // The layout value is the height of the button's centre, but a bottom anchor is also the
    // pivot, so the position wanted is the bottom edge. Half the height comes off: a centre at 150
    // with a height of 100 gives 100.
    Button* button = TextButton(name, panel, kBottomCentre, {0.f, L::kPanelButtonFromBottom - L::kPanelButtonSize.y / 2.f},
                                L::kPanelButtonSize, caption, color);
    button->sceneObject()->SetActive(active);
    return button;
}

// Seven level boxes, the middle one (the level just won) large; each fades
// toward the ends of the row.
void LevelCompleteRow(Transform* panel) {
    SceneObject* row = Element("Level Complete Show", panel, kTopCentre, {0.f, -260.f}, {860.f, 140.f});
    auto* show = row->AddComponent<LevelCompleteShow>();
    // One alpha per box, left to right. The ends differ: box 0 starts fully clear, box 6 at 0.35.
    // A larger kBoxCount would give the extra boxes alpha 0, and the middle index 3 used below
    // would have to move too.
    const float alphas[LevelCompleteShow::kBoxCount] = {0.f, 0.35f, 0.7f, 1.f, 1.f, 0.7f, 0.35f};
    for (int i = 0; i < LevelCompleteShow::kBoxCount; ++i) {
        bool current = i == 3;
        Image* box = Panel("Level Box " + std::to_string(i), &row->transform(), kCentre,
                           {(i - 3) * L::kLevelBoxPitch, 0.f}, L::kLevelBoxSize, current ? kGreen : Color(0.85f, 0.85f, 0.8f, 1.f));
        box->SetAlpha(alphas[i]);
        box->SetRaycastTarget(false);
        // The scale reaches the label as well, being a child. The box grows by an eighth of its
        // width on each side while the pitch stays the same, so the gaps must have room for it.
        if (current) box->transform().SetLocalScale(Vec3(1.25f));
        Text* label = Caption("Level Box Text " + std::to_string(i), &box->transform(), current ? "OK" : "", 44,
                              current ? Color(1.f, 1.f, 1.f, 1.f) : kInk);
        // Set after Caption, whose colour brings an alpha of 1, so the text starts as faint as its
        // box.
        label->SetAlpha(alphas[i]);
        show->textsList.emplace_back(label);
    }
}

}  // namespace

SceneObject* WinPanel(Transform* screen) {
    Image* panel = CentredPanel("Win Panel", screen);
    Transform* t = &panel->transform();
    Label("Win Title", t, kTopCentre, {0.f, -60.f}, {800.f, 120.f}, "Level Complete!", 76, kGreen)->SetFont(kDisplayFont);
    LevelCompleteRow(t);
    Scoreboard(t, {0.f, -40.f});
    // Both buttons take the same spot and start hidden. Shown together, the rewarded one, created
    // later, would lie over this one.
    Button* next = BottomButton("Next Button", t, "Next", kGreen, false);
    // What a rewarded pass pays is not settled; the button stays hidden.
    Button* rewarded = BottomButton("Rewarded Next Button", t, "Next x2", Color(0.95f, 0.6f, 0.1f, 1.f), false);
    panel->sceneObject()->AddComponent<WinPanelControl>();
    auto* pass = panel->sceneObject()->AddComponent<WinPanelManuelPass>();
    pass->nextButton.Reset(next);
    pass->rwNextButton.Reset(rewarded);
    return panel->sceneObject();
}

SceneObject* FailPanel(Transform* screen) {
    Image* panel = CentredPanel("Fail Panel", screen);
    Transform* t = &panel->transform();
    Label("Fail Title", t, kTopCentre, {0.f, -60.f}, {800.f, 120.f}, "Level Failed", 80, kRed)->SetFont(kDisplayFont);
    Label("Fail Hint", t, kCentre, {0.f, 0.f}, {800.f, 300.f}, "Mask the edges before you paint!", 48, kInk);
    Button* restart = BottomButton("Restart Button", t, "Try Again", kRed, false);
    panel->sceneObject()->AddComponent<FailPanelController>();
    // The restart button was built hidden, so a panel that has just been switched on shows no
    // button until something activates it.
    panel->sceneObject()->AddComponent<FailNormalPass>()->restartButton.Reset(restart);
    return panel->sceneObject();
}

namespace {

// Builds one row with empty texts and stores each part in its item. Left-hand parts are placed by
// their left edge: rank at 20, flag at 110, name from 200 to 580. The score takes the last 180
// units, its right margin of 20 included, so a row narrower than 760 would run the name into the
// score.
DF::Helpers::DF_ScoreboardItem* ScoreboardRow(const std::string& name, Transform* parent, Vec2 anchor, Vec2 position,
                                              const Color& color) {
    Image* back = Panel(name, parent, anchor, position, L::kScoreboardRowSize, color);
    back->SetRaycastTarget(false);
    Transform* t = &back->transform();
    auto* item = back->sceneObject()->AddComponent<DF::Helpers::DF_ScoreboardItem>();
    Image* leader = Panel("Leader", t, {0.f, 0.5f}, {20.f, 0.f}, {70.f, 70.f}, Color(1.f, 0.8f, 0.15f, 1.f));
    leader->SetRaycastTarget(false);
    item->leaderImage.Reset(leader);
    // Same spot as the leader image and created after it, so the rank is drawn on top.
    item->rankText.Reset(Label("Rank", t, {0.f, 0.5f}, {20.f, 0.f}, {70.f, 80.f}, "", 40, kInk));
    Image* flag = Panel("Flag", t, {0.f, 0.5f}, {110.f, 0.f}, {70.f, 50.f}, Color(1.f, 1.f, 1.f, 1.f));
    flag->SetRaycastTarget(false);
    item->flag.Reset(flag);
    Text* playerName = Label("Name", t, {0.f, 0.5f}, {200.f, 0.f}, {380.f, 80.f}, "", 40, kInk);
    playerName->SetAlignment(TextAnchor::MiddleLeft);
    item->playerNameText.Reset(playerName);
    Text* score = Label("Score", t, {1.f, 0.5f}, {-20.f, 0.f}, {160.f, 80.f}, "", 40, kInk);
    score->SetAlignment(TextAnchor::MiddleRight);
    item->scoreText.Reset(score);
    return item;
}

}  // namespace

void Scoreboard(Transform* panel, Vec2 centre) {
    // The extra 80 is the strip for the league name, 70 high with a gap of 10 below. Content
    // starts 80 down and is 80 shorter, which leaves exactly the rows' height: five rows of 90
    // would make a board of 530 and a content of 450.
    const float height = L::kScoreboardRows * L::kScoreboardRowSize.y + 80.f;
    SceneObject* board = Element("Scoreboard", panel, kCentre, centre, {L::kScoreboardRowSize.x, height});
    auto* helper = board->AddComponent<DF::Helpers::DF_ScoreboardHelper>();
    helper->leagues.push_back({"Bronze League", {0.f, 3000.f}, 9});
    helper->leagues.push_back({"Silver League", {0.f, 6000.f}, 12});
    helper->leagueNameText.Reset(Label("League Name", &board->transform(), kTopCentre, {0.f, 0.f}, {600.f, 70.f}, "", 44, kInk));

    SceneObject* content = Element("Content", &board->transform(), kTopCentre, {0.f, -80.f},
                                   {L::kScoreboardRowSize.x, height - 80.f});
    helper->content.Reset(&content->transform());
    SceneObject* rows = Stretch("Rows", &content->transform());
    // A window on the list: the roll's shake moves the rows up and down
    // behind it instead of over the level boxes above. The player does not
    // drag it.
    auto* window = content->AddComponent<ScrollView>();
    window->SetContent(rows->GetComponent<RectTransform>());
    window->SetHorizontal(false);
    window->SetVertical(false);
    // The layout group stacks the rows, so the zero position each is created with is no more than
    // a starting value.
    auto* layout = rows->AddComponent<VerticalLayoutGroup>();
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    for (int i = 0; i < L::kScoreboardRows; ++i) {
        auto* row =
            ScoreboardRow("Row " + std::to_string(i), &rows->transform(), kTopCentre, {0.f, 0.f}, Color(0.9f, 0.9f, 0.85f, 1.f));
        // The floating player's row flies to a row's position: both must
        // name their centre by it, or it lands half a row off, over the next.
        row->sceneObject()->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        // Stored from first to last, the order in which they are stacked. The player's row below
        // is not in this list, and it hangs from the board, outside the layout group and the
        // window.
        helper->scoreboardItems.emplace_back(row);
    }
    // Last, so the player's row flies over the list.
    helper->floatingPlayerItem.Reset(
        ScoreboardRow("Player Row", &board->transform(), kCentre, {0.f, 0.f}, Color(0.55f, 0.85f, 1.f, 1.f)));
}

}  // namespace BootBuild
