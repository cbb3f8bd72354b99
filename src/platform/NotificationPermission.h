#pragma once

// Permission to show notifications with sound.
namespace notifications {

// Asks the notification service for permission to show alerts and play
// sounds; the answer is not used. The freedesktop notification service has
// no permission to ask for (every client may notify), so this does nothing
// on Linux; it keeps its place in the start-up sequence.
void demanderAutorisation();

} // namespace notifications
