#pragma once

#include <QString>

// Fills a store file with `stays` stays across `gites` accommodations and
// `guests` guests, with realistic values in every attribute.
void fillStore(const QString& path, int stays, int gites, int guests);
