#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"
