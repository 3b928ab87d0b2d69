#pragma once

#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"  // DefaultPlayScene

namespace app {

/// The size the play window opens at: portrait, like a phone. It can be resized afterwards.
inline constexpr int kPlayWindowWidth = 540;
inline constexpr int kPlayWindowHeight = 960;

/// `ostrevant play`: the game in a window, from `--scene` or the default scene (the launcher
/// "0" when the levels folder has one, else level "1"). Returns the exit status: 0 when the
/// window is closed (or the capture is saved), 1 when the window, the GL context, the scene,
/// the input file, a scripted call, the capture or the recording cannot be used; the reason
/// goes to `error`.
///
/// With `--input FILE` it plays the script's touches instead of the real pointer's and runs its
/// calls as `simulate` does, at a fixed frame length of 1/60 s; a failing call ends play with 1.
/// With `--capture FILE --after SECONDS` it plays at that fixed frame length as fast as it can
/// (so the same options give the same image), saves the frame reached after SECONDS as a PNG of
/// the window's size, and exits.
///
/// With `--record FILE` it runs at the fixed frame length too and writes the run's input to FILE
/// as an input script when play ends, however it ends (see PlayRecording); SIGINT and SIGTERM
/// then end the run as closing the window does. With `--watch` it reloads the running scene
/// when one of its files changes (see LiveReload).
///
/// In a build without the window backend it simulates the scene headless for a while and prints
/// the simulation report instead (and refuses --capture).
int RunPlay(const CommandLine& options, std::ostream& out, std::ostream& error);

}  // namespace app
