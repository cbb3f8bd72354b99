#pragma once

#include "platform/ObjectModel.h"

// The object model "Tavronik": Client, Reservation and Settings.
const ObjectModel& tavronikModel();
