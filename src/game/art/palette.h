#pragma once
#include "platform/math/math.h"

// Every named colour of the game in one place: soft pastels for what is
// seen, a deep plum and inks that read on white and on the green map. A
// colour used in two places is one entry here, so the two cannot drift apart.
namespace Art::Palette {

// The room and the wall tools.
inline constexpr Color kWall{1.f, 1.f, 1.f, 1.f};
inline constexpr Color kFloor{0.86f, 0.74f, 0.6f, 1.f};        // light oak
inline constexpr Color kSkirting{0.97f, 0.95f, 0.92f, 1.f};    // painted wood
inline constexpr Color kSideWall{0.84f, 0.88f, 0.95f, 1.f};    // powder blue
inline constexpr Color kCornice{0.95f, 0.93f, 0.9f, 1.f};
inline constexpr Color kRoomBackground{0.93f, 0.9f, 0.85f, 1.f};  // what the camera shows around the room
inline constexpr Color kHandle{0.96f, 0.66f, 0.62f, 1.f};      // coral
inline constexpr Color kHandleEnd{0.98f, 0.82f, 0.55f, 1.f};   // butter
inline constexpr Color kFerrule{0.82f, 0.84f, 0.88f, 1.f};     // soft steel
inline constexpr Color kBristles{0.98f, 0.93f, 0.82f, 1.f};    // cream
inline constexpr Color kDispenser{0.55f, 0.78f, 0.95f, 1.f};   // sky blue
inline constexpr Color kDispenserBase{0.45f, 0.66f, 0.86f, 1.f};
inline constexpr Color kMaskingTape{0.93f, 0.86f, 0.66f, 1.f}; // crepe paper
inline constexpr Color kTapeCore{0.78f, 0.62f, 0.45f, 1.f};    // cardboard
inline constexpr Color kCutter{0.7f, 0.72f, 0.78f, 1.f};
inline constexpr Color kOutlineInk{0.27f, 0.22f, 0.38f, 1.f};  // a stencil's outline

// Furniture of the finished rooms.
inline constexpr Color kBulbGlow{1.f, 0.96f, 0.82f, 1.f};
inline constexpr Color kLampMetal{0.8f, 0.74f, 0.7f, 1.f};  // warm taupe, seen against a white wall
inline constexpr Color kLeafDark{0.52f, 0.76f, 0.58f, 1.f};  // sage
inline constexpr Color kLeafLight{0.66f, 0.86f, 0.64f, 1.f};
inline constexpr Color kSoil{0.66f, 0.53f, 0.44f, 1.f};      // pots and flower beds

// Text, panels and buttons.
inline constexpr Color kHudPill{0.33f, 0.27f, 0.46f, 0.9f};  // the top bar's pills and small buttons
inline constexpr Color kHudText{1.f, 1.f, 1.f, 1.f};         // the white text they carry
inline constexpr Color kInk{0.2f, 0.2f, 0.25f, 1.f};         // text on light panels
inline constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr Color kCurtain{0.12f, 0.1f, 0.16f, 1.f};
inline constexpr Color kCover{0.2f, 0.2f, 0.25f, 1.f};       // the screen cover between scenes
inline constexpr Color kPanel{0.97f, 0.95f, 0.9f, 1.f};
inline constexpr Color kGreen{0.2f, 0.7f, 0.35f, 1.f};
inline constexpr Color kRed{0.85f, 0.3f, 0.25f, 1.f};
inline constexpr Color kBlue{0.35f, 0.55f, 0.9f, 1.f};
inline constexpr Color kGold{1.f, 0.84f, 0.35f, 1.f};
inline constexpr Color kLabelGold{0.86f, 0.56f, 0.08f, 1.f};
inline constexpr Color kHighlight{1.f, 0.72f, 0.3f, 1.f};
inline constexpr Color kStoreBackdrop{0.93f, 0.9f, 0.97f, 1.f};
inline constexpr Color kPedestal{0.99f, 0.93f, 0.84f, 1.f};
inline constexpr Color kTab{1.f, 1.f, 1.f, 0.85f};
inline constexpr Color kCardCream{0.99f, 0.96f, 0.88f, 1.f};  // the reference picture's card
inline constexpr Color kCardEdge{0.22f, 0.2f, 0.3f, 1.f};
inline constexpr Color kPopupBack{0.90f, 0.60f, 0.58f, 1.f};
inline constexpr Color kPopupCaption{0.45f, 0.47f, 0.53f, 1.f};
inline constexpr Color kPopupCard{1.f, 0.98f, 0.95f, 1.f};
inline constexpr Color kPopupFrame{0.93f, 0.89f, 0.84f, 1.f};
inline constexpr Color kPopupReward{0.2f, 0.55f, 0.3f, 1.f};
inline constexpr Color kPopupShade{0.15f, 0.17f, 0.22f, 0.45f};
inline constexpr Color kPopupStart{0.45f, 0.78f, 0.55f, 1.f};

// The map: its sky, zones, pads and markers.
inline constexpr Color kSky{0.80f, 0.89f, 0.96f, 1.f};
inline constexpr Color kHint{0.25f, 0.27f, 0.33f, 0.85f};
inline constexpr Color kMapText{0.2f, 0.22f, 0.28f, 1.f};
inline constexpr Color kLevelPad{0.99f, 0.82f, 0.68f, 1.f};    // apricot, under a white ring
inline constexpr Color kNextMapPad{0.62f, 0.86f, 0.72f, 1.f};  // mint
inline constexpr Color kPadRim{0.99f, 0.95f, 0.88f, 1.f};      // cream
inline constexpr Color kZoneRing{1.f, 1.f, 1.f, 0.95f};
inline constexpr Color kZoneBlock{0.32f, 0.34f, 0.42f, 0.75f};
inline constexpr Color kCursor{1.f, 0.78f, 0.35f, 1.f};
inline constexpr Color kTarget{0.55f, 0.85f, 0.6f, 1.f};
inline constexpr Color kAwning{0.95f, 0.55f, 0.55f, 1.f};
inline constexpr Color kStall{0.96f, 0.82f, 0.62f, 1.f};

// Houses, gardens and the seaside.
inline constexpr Color kTrim{0.99f, 0.98f, 0.96f, 1.f};  // window frames, bars and sills
inline constexpr Color kDoor{0.58f, 0.74f, 0.93f, 1.f};  // cornflower
inline constexpr Color kGlass{0.72f, 0.86f, 0.98f, 1.f};
inline constexpr Color kKnob{0.98f, 0.84f, 0.5f, 1.f};
inline constexpr Color kRoofCoral{0.93f, 0.6f, 0.56f, 1.f};
inline constexpr Color kStone{0.9f, 0.88f, 0.84f, 1.f};  // border stones and plinths
inline constexpr Color kBark{0.7f, 0.55f, 0.45f, 1.f};
inline constexpr Color kBlossom{1.f, 0.97f, 0.97f, 1.f};
inline constexpr Color kStem{0.5f, 0.72f, 0.5f, 1.f};
inline constexpr Color kFlowerHeart{0.99f, 0.9f, 0.5f, 1.f};
inline constexpr Color kFlowerColors[] = {
    {0.98f, 0.7f, 0.8f, 1.f},   // rose
    {0.99f, 0.9f, 0.55f, 1.f},  // lemon
    {0.8f, 0.72f, 0.95f, 1.f},  // lilac
    {1.f, 0.97f, 0.95f, 1.f},   // white
};
inline constexpr Color kLantern{1.f, 0.95f, 0.7f, 1.f};
inline constexpr Color kRail{0.45f, 0.5f, 0.58f, 1.f};

// The people: the player's character and the shopkeeper.
inline constexpr Color kPlayerSkin{1.f, 0.86f, 0.74f, 1.f};
inline constexpr Color kPlayerHair{0.62f, 0.45f, 0.38f, 1.f};
inline constexpr Color kPlayerEyes{0.22f, 0.22f, 0.3f, 1.f};
inline constexpr Color kPlayerCheeks{1.f, 0.7f, 0.7f, 1.f};
inline constexpr Color kPlayerShirt{0.5f, 0.68f, 0.96f, 1.f};   // cornflower
inline constexpr Color kPlayerShorts{0.98f, 0.76f, 0.5f, 1.f};  // apricot
inline constexpr Color kPlayerShoes{0.98f, 0.98f, 0.98f, 1.f};
inline constexpr Color kShopkeeperSkin{0.99f, 0.86f, 0.76f, 1.f};
inline constexpr Color kShopkeeperHair{0.45f, 0.31f, 0.24f, 1.f};
inline constexpr Color kShopkeeperEyes{0.2f, 0.18f, 0.26f, 1.f};
inline constexpr Color kShopkeeperCheek{0.98f, 0.66f, 0.66f, 1.f};
inline constexpr Color kShopkeeperSmile{0.86f, 0.42f, 0.42f, 1.f};
inline constexpr Color kShopkeeperApron{0.6f, 0.84f, 0.74f, 1.f};
inline constexpr Color kShopkeeperPocket{0.72f, 0.9f, 0.82f, 1.f};
inline constexpr Color kShopkeeperTrousers{0.36f, 0.4f, 0.55f, 1.f};
inline constexpr Color kShopkeeperShoes{0.42f, 0.3f, 0.24f, 1.f};

}  // namespace Art::Palette
