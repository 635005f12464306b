#include "voice/full_screen.h"

namespace zentick::voice {
namespace {

bool ShellSaysFullScreen(ForegroundState::Shell shell) {
  using Shell = ForegroundState::Shell;
  return shell == Shell::kBusy || shell == Shell::kDirect3DFullScreen ||
         shell == Shell::kPresentationMode;
}

// An unknown (empty) monitor is covered by nothing: without it any window
// would count.
bool Covers(const Rect& client, const Rect& monitor) {
  return monitor.Width() > 0 && monitor.Height() > 0 && client.left <= monitor.left &&
         client.top <= monitor.top && client.right >= monitor.right &&
         client.bottom >= monitor.bottom;
}

}  // namespace

bool IsFullScreen(const ForegroundState& state) {
  if (ShellSaysFullScreen(state.shell)) return true;
  return state.has_window && !state.desktop_or_shell && !state.ours &&
         Covers(state.client, state.monitor);
}

}  // namespace zentick::voice
