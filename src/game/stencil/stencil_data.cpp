/*
 * Passes the stencil's apply and cancel presses on to listeners as this component's events.
 */
#include "game/stencil/stencil_data.h"

#include "platform/log/log.h"
#include "platform/object/component_registry.h"

REGISTER_COMPONENT(StencilData);

void StencilData::Apply() {
    OnClickApplyButton.Raise();
    Log::Error("APPLY");
}

void StencilData::Cancel() { OnClickCancelButton.Raise(); }
