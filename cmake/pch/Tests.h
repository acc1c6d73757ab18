// The test programs' precompiled headers: the common ones and GoogleTest with its mocks.
#pragma once

#include "Common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
