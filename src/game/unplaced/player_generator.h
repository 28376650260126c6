#pragma once
#include <string>
#include <vector>

#include "game/unplaced/danfel_player.h"
#include "platform/object/text_asset.h"
#include "platform/object/component.h"
#include "platform/object/object.h"
#include "platform/render/sprite.h"

namespace DanfelHub {

// Makes up opponents from a list of nicknames (one a line) and flags.
class PlayerGenerator : public Component {
public:
    // The last one created.
    static inline Ref<PlayerGenerator> Instance;

    Ref<TextAsset> nicknameAsset;
    std::vector<std::string> nicknames;
    std::vector<Ref<Sprite>> flags;
    FIELDS(nicknameAsset, nicknames, flags)

    void Awake() override;

    // A uniformly random nickname; empty when there are none.
    std::string GetPlayerName() const;
    // A uniformly random flag; null when there are none.
    Sprite* GetPlayerFlag() const;
    DanfelPlayer GetPlayer() const;

    // Every piece between line feeds, empty ones too; a carriage return stays
    // part of its name.
    static std::vector<std::string> SplitLines(const std::string& text);
};

}  // namespace DanfelHub
