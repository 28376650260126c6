/*
 * Judges a paint probe's colour when its ColorReader reports one. The hitter starts switched off,
 * so a reading waits until other code enables it, and Read stores the verdict through SetIsRight.
 */
#include "game/painting/paint_reader.h"

#include <glm/geometric.hpp>

#include "platform/object/component_registry.h"
#include "platform/object/scene_object.h"
#include "platform/paint/color_reader.h"
#include "platform/paint/two_point_hitter.h"

REGISTER_COMPONENT(PaintReader);

void PaintReader::Awake() {
    _colorReader.Reset(GetComponent<ColorReader>());
    _hitter.Reset(GetComponent<TwoPointHitter>());
    if (_hitter) _hitter->SetEnabled(false);
}

void PaintReader::OnEnable() { Listen(); }

void PaintReader::Listen() {
    // A nonzero handle means already listening, which prevents a second subscription.
    if (_colorListener || !_colorReader) return;
    _colorListener = _colorReader->OnColor.Add([this](Color) { Read(); });
}

void PaintReader::OnDisable() {
    if (_colorReader && _colorListener) _colorReader->OnColor.Remove(_colorListener);
    _colorListener = 0;
}

void PaintReader::Read() {
    if (!_hasRightColor) {
        SetIsRight(true);
    } else {
        const Color read = _colorReader ? _colorReader->color() : Color::Clear();
        const float d = glm::length(Vec3(_rightColor.r, _rightColor.g, _rightColor.b) - Vec3(read.r, read.g, read.b));
        // With the default tolerance of 25, a difference of 0.2 in one channel gives 20 and
        // passes; 0.3 gives 30 and fails.
        SetIsRight(_tolerance > d * 100.f);
    }
    if (_hitter) _hitter->SetEnabled(false);
}
