#pragma once
#include "top/Haut.h"
