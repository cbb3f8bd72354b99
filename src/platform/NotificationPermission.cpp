/*
 * Completes at once: the one function has an empty body.
 */
#include "platform/NotificationPermission.h"

namespace notifications {

void demanderAutorisation()
{}

} // namespace notifications
