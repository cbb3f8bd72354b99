#include "low/Bas.h"
#include "right/Droite.h"
#include <QString>
