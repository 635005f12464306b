/*
 * Finds rows of the settings table by control id or by model control, and makes the dialog's fonts
 * at a given DPI.
 */
#include "win32/settings_dialog_layout.h"

namespace zentick::win32 {

OwnedFont DialogFontAt(DialogFont font, int dpi) {
  const FontSpec spec = SpecOf(font);
  // A negative height asks for the character height in pixels rather than the cell height.
  return OwnedFont(CreateFontW(-ScaleBy(dpi, spec.height), 0, 0, 0, spec.weight, FALSE, FALSE,
                               FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                               CLEARTYPE_QUALITY, DEFAULT_PITCH, spec.face));
}

const ControlSpec* SpecOfControl(int id) {
  for (const ControlSpec& spec : kSettingsControls) {
    if (spec.id == id) return &spec;
  }
  return nullptr;
}

Control ModelControl(int id) {
  const ControlSpec* spec = SpecOfControl(id);
  return spec ? spec->model : Control::kNone;
}

int ControlId(Control control, int radio_gb) {
  if (control == Control::kNone) return 0;
  // The voice group's buttons share one control of the model.
  int skip = control == Control::kRadioGB ? radio_gb : 0;
  for (const ControlSpec& spec : kSettingsControls) {
    // For kRadioGB with radio_gb 1, skip starts at 1, so kIdVoiceMale only takes it to 0 and
    // kIdVoiceFemale is returned; other controls get their first row, so kSpinEdit gives
    // kIdSpinEdit, not its buttons.
    if (spec.model == control && skip-- == 0) return spec.id;
  }
  return 0;
}

}  // namespace zentick::win32
