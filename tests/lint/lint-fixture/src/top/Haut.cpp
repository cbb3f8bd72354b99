#include "left/Gauche.h"
#include "low/Bas.h"
