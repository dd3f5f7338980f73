#include "MyLookAndFeelV2.h"

#include <gtest/gtest.h>
