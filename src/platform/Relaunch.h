#pragma once

// Starting the application again after this process ends.
namespace relaunch {

// Starts this executable again, detached and without a shell, asking the new
// process to wait delayMs before it starts (so that this one is gone by then).
// A failure to start it is ignored.
void startAgainAfter(int delayMs);

// Called first thing in main(): honours the wait asked by startAgainAfter.
void waitIfAsked();

} // namespace relaunch
