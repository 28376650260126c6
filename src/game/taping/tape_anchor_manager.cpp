/*
 * Steps an index through the anchor pairs as strips are pasted. Awake hides every pair and opens
 * the current one; each paste event then closes that pair if it is fully lit and opens the next.
 * The chosen menu item switches only the common parent, so changing tools does not disturb the
 * progress.
 */
#include "game/taping/tape_anchor_manager.h"

#include "game/ui/tape_item.h"
#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(TapeAnchorManager);

void TapeAnchorManager::Awake() {
    for (auto& pair : _tapeAncors) pair.ClosePair();
    if (AnchorPair* pair = CurrentPair()) pair->OpenPair();
    else if (!_tapeAncors.empty())
        Log::Error("TapeAnchorManager on '" + sceneObject()->name() + "' starts at pair " +
                   std::to_string(_currentAnchorPairIndex) + " of " + std::to_string(_tapeAncors.size()));
}

void TapeAnchorManager::OnEnable() {
    Item::MenuItem::OnClick.Add(this, &TapeAnchorManager::OpenCloseAnchors);
    Tape::OnPasted.Add(this, &TapeAnchorManager::UpdateCurrentAnchorPair);
}

void TapeAnchorManager::OnDisable() {
    Item::MenuItem::OnClick.Remove(this, &TapeAnchorManager::OpenCloseAnchors);
    Tape::OnPasted.Remove(this, &TapeAnchorManager::UpdateCurrentAnchorPair);
}

AnchorPair* TapeAnchorManager::CurrentPair() {
    // The index is a settable field and may lie outside the list: with three pairs only 0 to 2
    // give a pair.
    if (_currentAnchorPairIndex < 0 || _currentAnchorPairIndex >= static_cast<int>(_tapeAncors.size())) return nullptr;
    return &_tapeAncors[_currentAnchorPairIndex];
}

void TapeAnchorManager::OpenCloseAnchors(const Item::MenuItem::DTO* dto) {
    if (!_anchorsParent) return;
    // The type of the item's data tells the tool; null data counts as another tool and hides the
    // anchors.
    const bool tape = dynamic_cast<const Item::TapeItem::TapeItemDTO*>(dto) != nullptr;
    _anchorsParent->SetActive(tape);
}

void TapeAnchorManager::UpdateCurrentAnchorPair(const Tape::DTO&) {
    AnchorPair* pair = CurrentPair();
    if (!pair || !pair->IsActivePair()) return;
    pair->ClosePair();
    // After the last pair the index stays where it is.
    if (_currentAnchorPairIndex + 1 < static_cast<int>(_tapeAncors.size())) {
        ++_currentAnchorPairIndex;
        _tapeAncors[_currentAnchorPairIndex].OpenPair();
    }
}
