#include "model/TavronikModel.h"

#include "model/Client.h"
#include "model/Reservation.h"
#include "model/Settings.h"

const ObjectModel& tavronikModel()
{
    static const ObjectModel model = [] {
        ObjectModel m;
        m.name = QStringLiteral("Tavronik");
        // Schema version 1. A later version adds attributes; opening an older
        // store adds their columns with the default values.
        m.version = 1;
        m.entities.push_back(Client::description());       // 0, destination of Reservation.client
        m.entities.push_back(Reservation::description(0)); // 1
        m.entities.push_back(Settings::description());     // 2
        return m;
    }();
    return model;
}
